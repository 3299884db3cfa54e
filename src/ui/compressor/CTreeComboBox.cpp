/*
 * Builds a closed box from a read-only edit and an arrow button, with a tree in a popup frame
 * below it. Each node stores its family and model index, so a click is turned into nodeSelected
 * without searching the tree. Choosing a node, Escape or a click elsewhere hides the popup, and
 * the event filter turns that one Hide event into closedUp. SetIcons must come before SetTree,
 * which takes the icons as it makes the nodes.
 */
#include "ui/compressor/CTreeComboBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "ui/foundation/UViewUtilities.h"

namespace fp {

namespace {

constexpr int FamilyRole = Qt::UserRole;
constexpr int ModelRole = Qt::UserRole + 1;

} // namespace

TTreeComboBox::TTreeComboBox(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  FEdit = new QLineEdit(this);
  FEdit->setReadOnly(true);
  FEdit->installEventFilter(this);
  FButton = new QToolButton(this);
  FButton->setArrowType(Qt::DownArrow);
  // Without focus the button leaves the keyboard with the edit, whose keys the event filter
  // handles.
  FButton->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(FEdit, 1);
  layout->addWidget(FButton);
  setFocusProxy(FEdit);

  // A Qt::Popup frame is a window of its own that closes on a press outside it; the parent only
  // owns it.
  FPopup = new QFrame(this, Qt::Popup);
  FPopup->setFrameShape(QFrame::Box);
  auto* popupLayout = new QVBoxLayout(FPopup);
  popupLayout->setContentsMargins(1, 1, 1, 1);
  FTree = new QTreeWidget(FPopup);
  FTree->setFrameShape(QFrame::NoFrame);
  FTree->setHeaderHidden(true);
  FTree->setColumnCount(1);
  FTree->header()->setStretchLastSection(true);
  popupLayout->addWidget(FTree);
  FPopup->installEventFilter(this);

  connect(FTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* Item) { ItemClicked(Item); });
  connect(FTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* Item) { ItemClicked(Item); });
  connect(FButton, &QToolButton::clicked, this, [this] {
    // A press on the button while the tree is open already closes the popup; the flag set in the
    // Hide event swallows the click that follows, which would otherwise open the tree again.
    if (std::exchange(FClosedOnButton, false))
      return;
    DropDown();
  });
}

void TTreeComboBox::SetTree(const std::vector<TTreeComboFamily>& Families) {
  const QSignalBlocker blocker(FTree);
  FTree->clear();
  // An index outside the icon list gives an empty icon rather than an error.
  const auto icon = [this](int Index) { return Index >= 0 && Index < static_cast<int>(FIcons.size()) ? FIcons[static_cast<std::size_t>(Index)] : QIcon(); };
  for (std::size_t f = 0; f < Families.size(); ++f) {
    auto* family = new QTreeWidgetItem(FTree, QStringList{Families[f].Text});
    family->setIcon(0, icon(Families[f].IconIndex));
    family->setData(0, FamilyRole, static_cast<int>(f));
    // Model -1 marks a family node; the third model of the second family carries 1 and 2.
    family->setData(0, ModelRole, -1);
    for (std::size_t m = 0; m < Families[f].Children.size(); ++m) {
      auto* model = new QTreeWidgetItem(family, QStringList{Families[f].Children[m]});
      model->setIcon(0, icon(m < Families[f].ChildIconIndexes.size() ? Families[f].ChildIconIndexes[m] : -1));
      model->setData(0, FamilyRole, static_cast<int>(f));
      model->setData(0, ModelRole, static_cast<int>(m));
    }
  }
}

// An index out of range falls back one level: with three models, family 1 and model 7 select the
// node of family 1, and a family out of range selects nothing. The text is set as given, even if
// it differs from the node's.
void TTreeComboBox::SetSelection(int Family, int Model, const QString& Text) {
  const QSignalBlocker blocker(FTree);
  QTreeWidgetItem* item = nullptr;
  if (Family >= 0 && Family < FTree->topLevelItemCount()) {
    item = FTree->topLevelItem(Family);
    if (Model >= 0 && Model < item->childCount())
      item = item->child(Model);
  }
  FTree->setCurrentItem(item);
  if (item != nullptr)
    FTree->scrollToItem(item);
  else
    FTree->clearSelection();
  FEdit->setText(Text);
}

QString TTreeComboBox::Text() const { return FEdit->text(); }

void TTreeComboBox::SetDropDownHeight(int Height) { FDropDownHeight = std::max(Height, 100); }

bool TTreeComboBox::IsDroppedDown() const { return FPopup->isVisible(); }

void TTreeComboBox::DropDown() {
  ShowPopupBelow(*this, *FPopup, FDropDownHeight);
  FTree->setFocus();
}

void TTreeComboBox::CloseUp() {
  if (FPopup->isVisible())
    FPopup->hide();
}

void TTreeComboBox::ItemClicked(QTreeWidgetItem* Item) {
  if (Item == nullptr)
    return;
  // The text is set and the popup closed first, so closedUp is emitted before nodeSelected and a
  // receiver of either already reads the new text.
  FEdit->setText(Item->text(0));
  CloseUp();
  emit nodeSelected(Item->data(0, FamilyRole).toInt(), Item->data(0, ModelRole).toInt());
}

bool TTreeComboBox::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FEdit && Event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(Event);
    // The box takes no typing; Alt+Down and F4 open the tree, Tab moves on.
    if ((key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)) || key->key() == Qt::Key_F4) {
      DropDown();
      return true;
    }
    // True swallows the key, so the edit never sees it; Tab and Backtab go through to move the
    // focus.
    return key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
  }
  if (Watched == FPopup) {
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
      FPopup->hide();
      return true;
    }
    if (Event->type() == QEvent::Hide) {
      FClosedOnButton = PopupClosedOnButton(*FButton);
      emit closedUp(FTree->currentItem() != nullptr && FTree->currentItem()->isSelected());
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

} // namespace fp
