/*
 * Keeps a check list as three pieces of state that move together, a flag for each item, the
 * checked texts joined by a delimiter, and a count, and shows them in a Qt box with a popup list.
 * Changes made in the presenter come back to the widget through OnChecksChanged, which redraws
 * rows and edit. A click travels the other way, from the list's itemChanged to ItemClicked, and
 * FShowing keeps the redraw from being taken for another click. Hiding the popup by whatever route
 * runs the presenter's CloseUp before closedUp is emitted.
 */
#include "ui/foundation/CheckCombo.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

namespace {

// The display text may not grow to this length.
constexpr std::size_t MaxDisplayLength = 5000;

// An empty text gives no parts rather than one empty part, so an empty selection has nothing to
// find or remove. Empty parts inside a text are kept: "a,,b" gives "a", "" and "b".
std::vector<std::string> Split(const std::string& Text, char Delimit) {
  std::vector<std::string> parts;
  if (Text.empty())
    return parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = Text.find(Delimit, start);
    parts.push_back(Text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos)
      break;
    start = at + 1;
  }
  return parts;
}

// Reverses Split for a non-empty text, as long as no part holds the delimiter itself.
std::string Join(const std::vector<std::string>& Parts, char Delimit) {
  std::string text;
  for (std::size_t i = 0; i < Parts.size(); ++i)
    text += (i > 0 ? std::string(1, Delimit) : std::string()) + Parts[i];
  return text;
}

} // namespace

TCheckedComboPresenter::TCheckedComboPresenter(char Delimit) : FDelimit(Delimit) {}

void TCheckedComboPresenter::SetItems(std::vector<std::string> Items) {
  FItems = std::move(Items);
  // FChecked must keep the same length as FItems, because the other methods test an index against
  // FItems and then use it on FChecked.
  FChecked.assign(FItems.size(), false);
  FStrResult.clear();
  FCheckedCount = 0;
  if (OnChecksChanged)
    OnChecksChanged();
}

// An index outside the list, negative ones included, reads as unchecked.
bool TCheckedComboPresenter::GetChecked(int Index) const {
  return Index >= 0 && static_cast<std::size_t>(Index) < FChecked.size() && FChecked[static_cast<std::size_t>(Index)];
}

std::vector<std::string> TCheckedComboPresenter::Parts() const { return Split(FStrResult, FDelimit); }

void TCheckedComboPresenter::AddText(const std::string& Text) {
  // The 1 stands for the delimiter and is counted even for the first text. With 4990 characters
  // held, a text of 8 is added (4999) and one of 9 is refused (5000).
  if (Text.size() + FStrResult.size() + 1 >= MaxDisplayLength)
    return;
  // Whole parts are compared, not substrings, so "R40" is still added when the text already holds
  // "R407C". A text already present is not added twice.
  const std::vector<std::string> parts = Parts();
  if (std::find(parts.begin(), parts.end(), Text) != parts.end())
    return;
  FStrResult = FStrResult.empty() ? Text : FStrResult + FDelimit + Text;
}

void TCheckedComboPresenter::RemoveText(const std::string& Text) {
  std::vector<std::string> parts = Parts();
  const auto hit = std::find(parts.begin(), parts.end(), Text);
  if (hit == parts.end())
    return;
  // Only the first match goes and the others keep their order: "a,b,c" without "b" becomes "a,c".
  parts.erase(hit);
  FStrResult = Join(parts, FDelimit);
}

void TCheckedComboPresenter::Changed() {
  // The check boxes are brought up to date first, so an OnChange listener finds the screen and the
  // presenter in agreement.
  if (OnChecksChanged)
    OnChecksChanged();
  if (OnChange)
    OnChange();
}

void TCheckedComboPresenter::SetChecked(int Index, bool Checked) {
  if (Index < 0 || static_cast<std::size_t>(Index) >= FItems.size())
    return;
  const auto i = static_cast<std::size_t>(Index);
  // Setting the state an item already has must stop here: CheckOne would step the count a second
  // time, and listeners would be told of a change that did not happen.
  if (FChecked[i] == Checked)
    return;
  CheckOne(i, Checked);
  Changed();
}

// Index must be in range and the flag must differ from Checked, which both callers test first. The
// count is stepped rather than recounted, so a call without a real change would make it drift.
void TCheckedComboPresenter::CheckOne(std::size_t Index, bool Checked) {
  FChecked[Index] = Checked;
  if (Checked) {
    AddText(FItems[Index]);
    ++FCheckedCount;
  } else {
    RemoveText(FItems[Index]);
    --FCheckedCount;
  }
}

// True for an empty list, as is NoneChecked, so a caller that cares has to test for items
// separately.
bool TCheckedComboPresenter::AllChecked() const {
  return std::all_of(FChecked.begin(), FChecked.end(), [](bool C) { return C; });
}

bool TCheckedComboPresenter::NoneChecked() const {
  return std::none_of(FChecked.begin(), FChecked.end(), [](bool C) { return C; });
}

void TCheckedComboPresenter::CheckAll() {
  std::fill(FChecked.begin(), FChecked.end(), true);
  // Every flag is set in both cases; only text and count differ. For the items All, A, B the text
  // is "All" with a count of 1, while without the "All" rule it is all three joined with a count
  // of 3. The empty test guards front().
  if (FAllIsFirst) {
    FStrResult = FItems.empty() ? std::string() : FItems.front();
    FCheckedCount = FItems.empty() ? 0 : 1;
  } else {
    FStrResult = Join(FItems, FDelimit);
    FCheckedCount = static_cast<int>(FItems.size());
  }
  Changed();
}

void TCheckedComboPresenter::UnCheckAll() {
  std::fill(FChecked.begin(), FChecked.end(), false);
  FStrResult.clear();
  FCheckedCount = 0;
  Changed();
}

void TCheckedComboPresenter::SetCheckedAll() {
  std::fill(FChecked.begin(), FChecked.end(), true);
  FStrResult = Join(FItems, FDelimit);
  FCheckedCount = static_cast<int>(FItems.size());
  Changed();
}

void TCheckedComboPresenter::Clear() {
  FItems.clear();
  FChecked.clear();
  FStrResult.clear();
  FCheckedCount = 0;
  // Only the redraw is told. OnChange stays silent, so emptying the list does not count as a
  // change of the selection.
  if (OnChecksChanged)
    OnChecksChanged();
}

// Applies a click and then tells both callbacks, even when the flag already had that value.
// Example with All, A, B all checked: unchecking A leaves the flags off, off, on, the text "B" and
// the count 1.
void TCheckedComboPresenter::ItemClicked(int Index, bool Checked) {
  if (Index < 0 || static_cast<std::size_t>(Index) >= FItems.size())
    return;
  const auto i = static_cast<std::size_t>(Index);
  if (!FAllIsFirst) {
    if (FChecked[i] != Checked)
      CheckOne(i, Checked);
    Changed();
    return;
  }
  FChecked[i] = Checked;
  // The first item carries all others with it, on or off.
  if (i == 0) {
    std::fill(FChecked.begin(), FChecked.end(), Checked);
    FStrResult = Checked ? FItems.front() : std::string();
    FCheckedCount = Checked ? 1 : 0;
  } else if (AllChecked()) {
    FStrResult = FItems.front();
    FCheckedCount = 1;
  } else {
    // A click rebuilds the text in item order, "All" unchecked.
    FChecked[0] = false;
    std::vector<std::string> picked;
    for (std::size_t k = 1; k < FItems.size(); ++k)
      if (FChecked[k])
        picked.push_back(FItems[k]);
    FStrResult = Join(picked, FDelimit);
    FCheckedCount = static_cast<int>(picked.size());
  }
  Changed();
}

void TCheckedComboPresenter::CloseUp() {
  // CheckAll tells OnChange, so merely closing an unchecked list can announce a change.
  if (FAllIsFirst && NoneChecked())
    CheckAll();
}

// Quoting puts a quote on both sides of each delimiter and one at each end, so A,B in single
// quotes reads 'A','B'. With nothing checked, a quoted style still gives the bare pair of quotes.
std::string TCheckedComboPresenter::GetText() const {
  switch (FQuoteStyle) {
  case TCHBQuoteStyle::qsSingle:
    return "'" + ReplaceAll(FStrResult, std::string(1, FDelimit), std::string("'") + FDelimit + "'") + "'";
  case TCHBQuoteStyle::qsDouble:
    return "\"" + ReplaceAll(FStrResult, std::string(1, FDelimit), std::string("\"") + FDelimit + "\"") + "\"";
  case TCHBQuoteStyle::qsNone:
    break;
  }
  return FStrResult;
}

std::string TCheckedComboPresenter::DisplayText() const {
  if (FStrResult.empty())
    return FEmptyValue;
  if (!FSortDisplay && !ItemCaption)
    return FStrResult;
  std::vector<std::string> parts = Parts();
  // Walking FItems instead of the parts turns check order into list order: "B,A" becomes "A,B" for
  // the items A, B. This has to come before the captions, since the match is made on the items
  // themselves.
  if (FSortDisplay) {
    std::vector<std::string> ordered;
    for (const std::string& item : FItems)
      if (std::find(parts.begin(), parts.end(), item) != parts.end())
        ordered.push_back(item);
    parts = std::move(ordered);
  }
  for (std::string& part : parts)
    part = ItemText(part);
  return Join(parts, FDelimit);
}

void TCheckedComboPresenter::SetDropDownLines(int Value) {
  if (Value >= 6 && Value <= 50)
    FDropDownLines = Value;
}

// Fill gets a list that already starts with "All" and must only append to it, because index 0 is
// skipped both when checks are saved and when they are looked up again. Each restored check tells
// OnChange by itself: three different kept texts mean four calls, the first from UnCheckAll.
void RefillCheckedCombo(TCheckedComboPresenter& Combo, const std::function<void(std::vector<std::string>&)>& Fill) {
  std::vector<std::string> kept;
  const bool remember = !Combo.Items().empty() && !Combo.AllChecked();
  if (remember)
    for (std::size_t i = 1; i < Combo.Items().size(); ++i)
      if (Combo.GetChecked(static_cast<int>(i)))
        kept.push_back(Combo.Items()[i]);
  // The kept texts are copies taken before this, as Clear drops the items they come from.
  Combo.Clear();
  std::vector<std::string> items{tr("All")};
  Fill(items);
  Combo.SetItems(items);
  if (remember && !kept.empty()) {
    Combo.UnCheckAll();
    for (const std::string& text : kept) {
      const auto hit = std::find(items.begin() + 1, items.end(), text);
      if (hit != items.end())
        Combo.SetChecked(static_cast<int>(hit - items.begin()), true);
    }
    if (Combo.NoneChecked())
      Combo.CheckAll();
  } else {
    Combo.RuntimeInitialize();
  }
  // SetDropDownLines ignores values under 6, so a list of 4 items leaves the earlier line count in
  // place, while 35 items give 20.
  Combo.SetDropDownLines(std::min(static_cast<int>(items.size()), 20));
}

// ---- the widget ----

TCheckedComboBox::TCheckedComboBox(QWidget* Parent)
    : QWidget(Parent), FPresenter(ProgramFormatSettings().ListSeparator) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  FEdit = new QLineEdit(this);
  FEdit->setReadOnly(true);
  // Neither edit nor button takes the focus; the box as a whole does, through StrongFocus below.
  FEdit->setFocusPolicy(Qt::NoFocus);
  FButton = new QToolButton(this);
  FButton->setArrowType(Qt::DownArrow);
  FButton->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(FEdit, 1);
  layout->addWidget(FButton);
  setFocusPolicy(Qt::StrongFocus);

  FPopup = new QFrame(this, Qt::Popup);
  FPopup->setFrameShape(QFrame::Box);
  auto* popupLayout = new QVBoxLayout(FPopup);
  popupLayout->setContentsMargins(1, 1, 1, 1);
  FListBox = new QListWidget(FPopup);
  FListBox->setFrameShape(QFrame::NoFrame);
  popupLayout->addWidget(FListBox);
  // The popup can close without a call to CloseUp, for instance on a click outside it, so its
  // events are watched to catch each hide.
  FPopup->installEventFilter(this);

  FSelectionMenu = new QMenu(FListBox);
  FSelectAll = FSelectionMenu->addAction(QString::fromStdString(fp::tr("Select all")));
  FDeSelectAll = FSelectionMenu->addAction(QString::fromStdString(fp::tr("Deselect all")));
  connect(FSelectAll, &QAction::triggered, this, [this] { FPresenter.SetCheckedAll(); });
  connect(FDeSelectAll, &QAction::triggered, this, [this] { FPresenter.UnCheckAll(); });
  FListBox->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FListBox, &QWidget::customContextMenuRequested, this, &TCheckedComboBox::ListMenuRequested);

  FPresenter.OnChecksChanged = [this] { ShowChecks(); };
  FPresenter.OnChange = [this] { emit changed(); };
  connect(FListBox, &QListWidget::itemChanged, this, &TCheckedComboBox::ItemChanged);
  connect(FButton, &QToolButton::clicked, this, &TCheckedComboBox::ButtonClicked);
  Refresh();
}

// Both callbacks capture this, so they are dropped before the members and child widgets go.
TCheckedComboBox::~TCheckedComboBox() {
  FPresenter.OnChecksChanged = nullptr;
  FPresenter.OnChange = nullptr;
}

void TCheckedComboBox::ShowChecks() {
  // Writing text, data and check state makes the list emit itemChanged; the flag lets ItemChanged
  // tell these from the user's clicks.
  FShowing = true;
  const auto& items = FPresenter.Items();
  // Rows are rebuilt only when their number differs. A click on a row leads back here while that
  // row's signal is still being handled, so the row must not be deleted; a new list of equal
  // length is simply written over the old rows.
  if (FListBox->count() != static_cast<int>(items.size())) {
    FListBox->clear();
    for (const std::string& text : items) {
      auto* item = new QListWidgetItem(QString::fromStdString(FPresenter.ItemText(text)), FListBox);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    }
  }
  for (int i = 0; i < FListBox->count(); ++i) {
    QListWidgetItem* item = FListBox->item(i);
    item->setText(QString::fromStdString(FPresenter.ItemText(items[static_cast<std::size_t>(i)])));
    // The row shows the caption, so the item's own text is kept beside it.
    item->setData(Qt::UserRole, QString::fromStdString(items[static_cast<std::size_t>(i)]));
    item->setCheckState(FPresenter.GetChecked(i) ? Qt::Checked : Qt::Unchecked);
  }
  FShowing = false;
  Refresh();
}

void TCheckedComboBox::Refresh() { FEdit->setText(QString::fromStdString(FPresenter.DisplayText())); }

void TCheckedComboBox::ItemChanged(QListWidgetItem* Item) {
  if (FShowing)
    return;
  FPresenter.ItemClicked(FListBox->row(Item), Item->checkState() == Qt::Checked);
}

void TCheckedComboBox::SetCapSelectAll(const QString& Caption) { FSelectAll->setText(Caption); }

void TCheckedComboBox::SetCapDeSelectAll(const QString& Caption) { FDeSelectAll->setText(Caption); }

void TCheckedComboBox::ListMenuRequested(const QPoint& At) {
  // With "All" first its own check box does what the menu would.
  if (FPresenter.AllIsFirst())
    return;
  FSelectionMenu->popup(FListBox->viewport()->mapToGlobal(At));
}

void TCheckedComboBox::ButtonClicked() {
  // Reads and resets the flag in one step, so just one click is swallowed and the next one opens
  // the list.
  if (std::exchange(FClosedOnButton, false))
    return;
  DropDown();
}

bool TCheckedComboBox::IsDroppedDown() const { return FPopup->isVisible(); }

void TCheckedComboBox::DropDown() {
  // With several columns the lines follow from the items: 30 items in 3 columns give 11. A result
  // outside 6..50 is ignored and the earlier value stays.
  if (FPresenter.Columns() > 1)
    FPresenter.SetDropDownLines(static_cast<int>(FPresenter.Items().size()) / FPresenter.Columns() + 1);
  const int lines = std::clamp(FPresenter.DropDownLines(), 6, 50);
  // No more rows than items, but at least one, so an empty list still opens with some height.
  const int rows = std::max(1, std::min(lines, FListBox->count()));
  const int rowHeight = FListBox->count() > 0 ? FListBox->sizeHintForRow(0) : fontMetrics().height();
  ShowPopupBelow(*this, *FPopup, rows * rowHeight + 4);
  FListBox->setFocus();
}

void TCheckedComboBox::CloseUp() {
  // Only hides; the closing rules run from the Hide event in eventFilter.
  if (FPopup->isVisible())
    FPopup->hide();
}

bool TCheckedComboBox::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FPopup) {
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
      FPopup->hide();
      return true;
    }
    if (Event->type() == QEvent::Hide) {
      FClosedOnButton = PopupClosedOnButton(*FButton);
      // Runs before closedUp, so that a listener already reads the fallback to "All".
      FPresenter.CloseUp();
      emit closedUp();
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

} // namespace fp
