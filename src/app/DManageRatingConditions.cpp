/*
 * Builds the dialog around one tree of categories and conditions and keeps it a thin view of
 * FPresenter. Ticks, selection and button clicks go to the presenter; when it reports a change
 * through OnChanged, Refresh reads its state back into the tree, the value labels and the buttons.
 * Tree items and presenter nodes are tied by index: FillTree stores the index in each item, and
 * the handlers and Refresh use it to find the node again. FInternalCall is up while Refresh
 * writes, so the tree's own signals are not taken for user input.
 */
#include "app/DManageRatingConditions.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/DNewRating.h"
#include "app/UDialogParts.h"
#include "properties/UTranslate.h"
#include "ui/foundation/CNumericalLabel.h"
#include "units/CNumericValueHandler.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// Holds an item's index in FPresenter.Nodes(). The index is good just as long as the node list it
// was taken from, so Refresh checks it before use.
constexpr int NodeRole = Qt::UserRole;

// The unchecked case leaves the switch for the final return, so a value outside the three
// enumerators also shows as unchecked.
Qt::CheckState QtState(TCheckState State) {
  switch (State) {
  case TCheckState::csChecked:
    return Qt::Checked;
  case TCheckState::csMixed:
    return Qt::PartiallyChecked;
  case TCheckState::csUnchecked:
    break;
  }
  return Qt::Unchecked;
}

} // namespace

TManageRatingConditionsDlg::TManageRatingConditionsDlg(TUnitController* Units, QWidget* Parent)
    : QDialog(Parent), FUnits(Units) {
  setObjectName(QStringLiteral("ManageRatingConditionsDlg"));
  setWindowTitle(Q(fp::tr("Manage Rating Conditions")));
  auto* main = new QVBoxLayout(this);
  auto* intro = new QLabel(Q(fp::tr("Rating conditions (uncheck to hide condition in current preferences):")), this);
  intro->setWordWrap(true);
  main->addWidget(intro);
  auto* columns = new QHBoxLayout();
  main->addLayout(columns, 1);

  VSTConditions = new QTreeWidget(this);
  VSTConditions->setObjectName(QStringLiteral("VSTConditions"));
  VSTConditions->setHeaderHidden(true);
  VSTConditions->setColumnCount(1);
  VSTConditions->setMinimumSize(260, 240);
  columns->addWidget(VSTConditions, 1);

  auto* right = new QVBoxLayout();
  auto* selected = new QGroupBox(Q(fp::tr("Selected condition:")), this);
  selected->setObjectName(QStringLiteral("GBSelected"));
  auto* form = new QFormLayout(selected);
  // Makes one value label with its unit label beside it and adds both to the form under Caption.
  // The caption is passed in as a widget because two of them, LblSuperheat and LblTc, are reworded
  // later by Refresh.
  const auto valueRow = [&](QLabel* Caption, TUnitConvFamilyType Family) {
    auto* value = new TLabeledNumericalLabel(selected);
    value->SetUnitController(FUnits);
    value->SetUnitFamily(Family);
    value->NumericValueHandler().SetDecimals(1);
    // Stands for "no value" until Refresh finds a selected rating.
    value->SetValueInSI(NoValueMarker);
    auto* row = new QWidget(selected);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(value);
    layout->addWidget(value->EditLabel());
    layout->addStretch(1);
    form->addRow(Caption, row);
    return value;
  };
  LblTeValue = valueRow(new QLabel(Q(fp::tr("Evaporating temperature:")), selected), TUnitConvFamilyType::ufTemperature);
  LblSuperheat = new QLabel(Q(fp::tr("Superheat:")), selected);
  LblDTshValue = valueRow(LblSuperheat, TUnitConvFamilyType::ufTemperatureDifference);
  LblTc = new QLabel(Q(fp::tr("Condensing temperature:")), selected);
  LblTcValue = valueRow(LblTc, TUnitConvFamilyType::ufTemperature);
  LblDTscValue = valueRow(new QLabel(Q(fp::tr("Subcooling:")), selected), TUnitConvFamilyType::ufTemperatureDifference);
  right->addWidget(selected);
  BtnAddCondition = new QPushButton(Q(fp::tr("Add rating condition...")), this);
  BtnAddCondition->setObjectName(QStringLiteral("BtnAddCondition"));
  BtnDeleteCondition = new QPushButton(Q(fp::tr("Delete rating condition...")), this);
  BtnDeleteCondition->setObjectName(QStringLiteral("BtnDeleteCondition"));
  BtnEditCondition = new QPushButton(Q(fp::tr("Edit rating condition...")), this);
  BtnEditCondition->setObjectName(QStringLiteral("BtnEditCondition"));
  for (QPushButton* button : {BtnAddCondition, BtnDeleteCondition, BtnEditCondition})
    right->addWidget(button);
  right->addStretch(1);
  columns->addLayout(right);

  OKBtn = AddOKButtonRow(*main, *this);

  // itemChanged also fires when code sets a text or a check mark, hence the guard. A partly
  // checked item counts as checked here, as the test is against Qt::Unchecked.
  connect(VSTConditions, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Item, int) {
    if (FInternalCall)
      return;
    FPresenter.SetChecked(Item->data(0, NodeRole).toInt(), Item->checkState(0) != Qt::Unchecked);
  });
  // Losing the current item is reported as node -1, the same "nothing selected" that Refresh tests
  // for with SelectedNode() < 0.
  connect(VSTConditions, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Item, QTreeWidgetItem*) {
    if (!FInternalCall)
      FPresenter.Select(Item != nullptr ? Item->data(0, NodeRole).toInt() : -1);
  });
  connect(BtnAddCondition, &QPushButton::clicked, this, [this] { FPresenter.AddClicked(); });
  connect(BtnEditCondition, &QPushButton::clicked, this, [this] { FPresenter.EditClicked(); });
  connect(BtnDeleteCondition, &QPushButton::clicked, this, [this] { FPresenter.DeleteClicked(); });
  connect(OKBtn, &QPushButton::clicked, this, &TManageRatingConditionsDlg::OKBtnClick);

  // The presenter asks for the entry dialog through this callback, so it needs no widgets itself.
  // exec blocks until the user is done, and true means the entry was accepted.
  FPresenter.RunNewRating = [this](TNewRatingPresenter& Rating) {
    TNewRatingDlg dialog(FUnits, this);
    dialog.SetPresenter(Rating);
    return dialog.exec() == QDialog::Accepted;
  };
  FPresenter.OnChanged = [this] { Refresh(); };
}

void TManageRatingConditionsDlg::SetRatings(TRatingCategories& ARatings, bool IsCondUnit) {
  FPresenter.SetRatings(ARatings, IsCondUnit);
}

// Rebuilds the tree from the flat node list: a category becomes a top item and the nodes after it
// hang below it until the next category. Nodes A, a1, a2, B, b1 give A with items 1 and 2, and B
// (index 3) with item 4. The list must therefore start with a category. Clearing and setting texts
// raises tree signals, so call this with FInternalCall set, as Refresh does.
void TManageRatingConditionsDlg::FillTree() {
  VSTConditions->clear();
  QTreeWidgetItem* category = nullptr;
  const auto& nodes = FPresenter.Nodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    auto* item = nodes[i].IsCategory ? new QTreeWidgetItem(VSTConditions) : new QTreeWidgetItem(category);
    item->setText(0, Q(nodes[i].Text));
    item->setData(0, NodeRole, static_cast<int>(i));
    // The box itself appears once Refresh gives the item a check state.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    if (nodes[i].IsCategory)
      category = item;
  }
  VSTConditions->expandAll();
}

// Brings every widget in line with the presenter. The tree is kept when its texts still match, so
// a tick does not reopen categories the user has collapsed; a rename, an added or a deleted
// condition fails the match and rebuilds it.
void TManageRatingConditionsDlg::Refresh() {
  FInternalCall = true;
  // The tree is rebuilt when the presenter refilled its nodes, otherwise only its marks change.
  const auto& nodes = FPresenter.Nodes();
  // The iterator walks all levels, so categories and conditions are counted together, just as they
  // share the node list.
  int shown = 0;
  for (QTreeWidgetItemIterator it(VSTConditions); *it != nullptr; ++it)
    ++shown;
  // Equal counts alone are not enough: deleting one condition and adding another keeps the number,
  // and the text comparison catches that.
  bool same = shown == static_cast<int>(nodes.size());
  for (QTreeWidgetItemIterator it(VSTConditions); same && *it != nullptr; ++it) {
    const int node = (*it)->data(0, NodeRole).toInt();
    // The range test comes first because a stored index may belong to an earlier, longer list.
    same = node >= 0 && node < static_cast<int>(nodes.size()) &&
           (*it)->text(0) == Q(nodes[static_cast<std::size_t>(node)].Text);
  }
  if (!same)
    FillTree();
  // Marks are set in a pass of their own, after a possible rebuild, as new items start without
  // one. Setting the current item here would reach the selection handler if FInternalCall were
  // down.
  for (QTreeWidgetItemIterator it(VSTConditions); *it != nullptr; ++it) {
    const int node = (*it)->data(0, NodeRole).toInt();
    (*it)->setCheckState(0, QtState(FPresenter.CheckState(node)));
    if (node == FPresenter.SelectedNode())
      VSTConditions->setCurrentItem(*it);
  }
  if (FPresenter.SelectedNode() < 0)
    VSTConditions->setCurrentItem(nullptr);

  // Null when no single rating is selected; the four value labels then show the no-value marker,
  // and SecondValue is not asked.
  const TRating* rating = FPresenter.CurrentRating();
  LblTc->setText(Q(FPresenter.TcCaption()));
  LblSuperheat->setText(Q(FPresenter.SuperheatCaption()));
  // The second value is either a temperature or a difference, and the family must be set before
  // the value. The two convert differently: a difference of 10 K is 18 °F, while a temperature of
  // 10 °C is 50 °F.
  LblDTshValue->SetUnitFamily(FPresenter.SecondValueIsTemperature() ? TUnitConvFamilyType::ufTemperature
                                                                     : TUnitConvFamilyType::ufTemperatureDifference);
  LblDTshValue->NumericValueHandler().SetDecimals(1);
  LblTeValue->SetValueInSI(rating != nullptr ? rating->Te : NoValueMarker);
  LblDTshValue->SetValueInSI(rating != nullptr ? FPresenter.SecondValue() : NoValueMarker);
  LblTcValue->SetValueInSI(rating != nullptr ? rating->Tc : NoValueMarker);
  LblDTscValue->SetValueInSI(rating != nullptr ? rating->DTsc_cond : NoValueMarker);
  BtnEditCondition->setEnabled(FPresenter.EditEnabled());
  BtnDeleteCondition->setEnabled(FPresenter.DeleteEnabled());
  // Reached on every normal path. An early return added above would leave the flag up and the tree
  // deaf to the user.
  FInternalCall = false;
}

// The presenter finishes its work before the dialog closes, so a caller waiting in exec finds it
// done. Escape rejects the dialog and does not come through here.
void TManageRatingConditionsDlg::OKBtnClick() {
  FPresenter.OKClicked();
  accept();
}

} // namespace fp
