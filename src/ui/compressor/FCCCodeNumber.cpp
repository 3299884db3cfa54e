/*
 * Shows a component's code numbers above tabs with its spare parts and attribute categories, and
 * lets the user choose a code number and collect spare parts for the report. The presenter holds
 * the data and the choice; the widgets are made on first show or first need and then filled from
 * it, so a model can be set before they exist. Each change goes to the presenter first, is kept
 * through KeepChoice where it alters the choice, and then the grids are refreshed. FInternalCall
 * is up while the frame itself changes the grids, and the click handlers return while it is.
 */
#include "ui/compressor/FCCCodeNumber.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "model/UUserInteraction.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UCellTableModel.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/UQtText.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

namespace {

constexpr int RowHeight = 22;
constexpr int ColumnMargin = 8;


// The radio mark of the code-number grid's first column.
class TRadioDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base class paints the cell's background and selection first, and the mark goes on top of
  // it. A cell without a value for CodeNumberChosenRole, such as the one in the empty row of an
  // empty list, gets no mark.
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::paint(Painter, Option, Index);
    const QVariant checked = Index.data(CodeNumberChosenRole);
    if (!checked.isValid())
      return;
    QStyleOptionButton radio;
    const QWidget* widget = Option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const int size = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, widget);
    // The square is centred in the cell: with a centre at x 50 and a mark of 16 pixels it starts
    // at x 42.
    radio.rect = QRect(Option.rect.center().x() - size / 2, Option.rect.center().y() - size / 2, size, size);
    radio.state = QStyle::State_Enabled | (checked.toBool() ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &radio, Painter, widget);
  }
};

// Makes a grid the user can select in but not edit, by whole rows of one fixed height. The caller
// sets the selection mode, the model and the delegates.
QTableView* NewGrid(QWidget* Parent, bool ShowHeader) {
  auto* grid = new QTableView(Parent);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setDefaultSectionSize(RowHeight);
  grid->horizontalHeader()->setVisible(ShowHeader);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setWordWrap(false);
  return grid;
}

// The number of rows for which FitColumns and FitCodeNumberHeight both reserve height; they must
// agree, as the second corrects what the first has set.
constexpr int LeastRows = 6;

// The columns as wide as their texts, and room for the first rows: Qt's least height showed
// three of a compressor's five code numbers.
void FitColumns(QTableView& Grid) {
  // Resizing to the contents starts from fresh widths each time, so the margin added below does
  // not pile up over repeated calls: a text column of 60 pixels becomes 68, and 68 again on the
  // next refresh.
  Grid.resizeColumnsToContents();
  for (int c = 0; Grid.model() != nullptr && c < Grid.model()->columnCount(); ++c)
    Grid.setColumnWidth(c, Grid.columnWidth(c) + ColumnMargin);
  Grid.setMinimumHeight(TableHeightForRows(Grid, LeastRows));
}

} // namespace

// ---- the attribute grid ----

TFrameCCDataCategoriesGrid::TFrameCCDataCategoriesGrid(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FSGCategory = new QTableView(this);
  SetUpResultGrid(*FSGCategory, RowHeight);
  FModel = new TCellTableModel(this);
  FSGCategory->setModel(FModel);
  layout->addWidget(FSGCategory);
  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(FSGCategory);
}

// Defined where the export menu's type is complete, as its unique_ptr needs.
TFrameCCDataCategoriesGrid::~TFrameCCDataCategoriesGrid() = default;

void TFrameCCDataCategoriesGrid::AddAttributes(const TResultTable* Table) {
  // The table goes in before the fit, because the fit measures the cells the model now gives.
  FModel->SetTable(Table);
  FitResultGrid(*FSGCategory, ColumnMargin);
}

// One tab page for one category: a margin around an attribute grid, which RebuildCategories
// reaches through CatFrame to fill it.
TCategorySheet::TCategorySheet(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  CatFrame = new TFrameCCDataCategoriesGrid(this);
  layout->addWidget(CatFrame);
}

// ---- grid models ----

TCCCodeNumberGridModel::TCCCodeNumberGridModel(const TCCCodeNumberPresenter& Presenter, QObject* Parent)
    : QAbstractTableModel(Parent), FPresenter(Presenter) {}

// A full reset makes the views ask again for rows, columns and cells. It also drops their
// selection, which is why RefreshCodeNumbers selects the chosen row again afterwards.
void TCCCodeNumberGridModel::Refresh() {
  beginResetModel();
  endResetModel();
}

int TCCCodeNumberGridModel::rowCount(const QModelIndex& Parent) const {
  // An empty list keeps one empty row under the heads.
  return Parent.isValid() ? 0 : std::max(1, static_cast<int>(FPresenter.CodeNumberRows().size()));
}

int TCCCodeNumberGridModel::columnCount(const QModelIndex& Parent) const {
  // A condensing unit keeps only "Select" and "Code number".
  return Parent.isValid() ? 0 : (FPresenter.IsCompressor() ? 5 : 2);
}

QVariant TCCCodeNumberGridModel::data(const QModelIndex& Index, int Role) const {
  const auto& rows = FPresenter.CodeNumberRows();
  // The empty row kept by rowCount has no data behind it: with no code numbers row 0 is asked for,
  // 0 >= 0 holds, and the cell stays blank instead of reading past the list.
  if (!Index.isValid() || Index.row() >= static_cast<int>(rows.size()))
    return {};
  const TCCCodeNumberRow& row = rows[static_cast<std::size_t>(Index.row())];
  // This column has no text; it answers only the delegate's role, with true for the presenter's
  // selected row and false for the others.
  if (Index.column() == cncSelect)
    return Role == CodeNumberChosenRole ? QVariant(Index.row() == FPresenter.SelectedRow()) : QVariant();
  if (Role != Qt::DisplayRole)
    return {};
  switch (Index.column()) {
  case cncCodeNumber: return Q(row.CodeNumber);
  case cncModelNumber: return Q(row.ModelNumber);
  case cncPackingFormat: return Q(row.PackingFormat);
  case cncPackingQuantity: return Q(row.PackingQuantity);
  default: return {};
  }
}

QVariant TCCCodeNumberGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole)
    return {};
  // The heads are stored untranslated and translated at each request, so they follow the language
  // in use at that moment.
  static const char* heads[] = {trNoop("Select"), trNoop("Code number"), trNoop("Model number"), trNoop("Packing format"), trNoop("Packing quantity")};
  return Section >= 0 && Section < 5 ? Q(fp::tr(heads[Section])) : QVariant();
}

TSparePartsModel::TSparePartsModel(const std::vector<TSparePartRow>& Parts, QObject* Parent)
    : QAbstractTableModel(Parent), FParts(Parts) {}

void TSparePartsModel::Refresh() {
  beginResetModel();
  endResetModel();
}

int TSparePartsModel::rowCount(const QModelIndex& Parent) const {
  // As with the code numbers, an empty list still shows one blank row, and a valid parent has no
  // rows because the table is flat.
  return Parent.isValid() ? 0 : std::max(1, static_cast<int>(FParts.size()));
}

int TSparePartsModel::columnCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : 3; }

QVariant TSparePartsModel::data(const QModelIndex& Index, int Role) const {
  // The row check also covers the blank row of an empty list, which has no part to read.
  if (!Index.isValid() || Role != Qt::DisplayRole || Index.row() >= static_cast<int>(FParts.size()))
    return {};
  const TSparePartRow& part = FParts[static_cast<std::size_t>(Index.row())];
  switch (Index.column()) {
  case 0: return Q(part.Type);
  case 1: return Q(part.Description);
  case 2: return Q(part.Code);
  default: return {};
  }
}

QVariant TSparePartsModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole)
    return {};
  static const char* heads[] = {trNoop("Type"), trNoop("Description"), trNoop("Code number")};
  return Section >= 0 && Section < 3 ? Q(fp::tr(heads[Section])) : QVariant();
}

// ---- the frame ----

TFrameCCCodeNumber::TFrameCCCodeNumber(QWidget* Parent, const TCCCodeNumberSource* Source)
    : QWidget(Parent), FPresenter(Source != nullptr ? *Source : CCCodeNumberSourceFromDataModule()) {
  // Only an empty layout is made here; MakeWidgets puts the splitter into it later. Without a
  // given source the presenter reads from the data module.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

TFrameCCCodeNumber::~TFrameCCCodeNumber() = default;

// Builds the whole content once; later calls return at the first check, so a handler can call it
// freely before it touches a grid. The presenter may already hold a model by then, and ShowModel
// at the end brings it to the screen.
void TFrameCCCodeNumber::MakeWidgets() {
  if (FSplitterTop != nullptr)
    return;
  FSplitterTop = new QSplitter(Qt::Vertical, this);

  FPanelTop = new QWidget(FSplitterTop);
  // Narrow margins: the code numbers and the spare parts below them share the height the
  // compressor page leaves its details at 800 lines.
  auto* top = new QVBoxLayout(FPanelTop);
  top->setContentsMargins(4, 2, 4, 2);
  top->setSpacing(2);
  FLblSelCodeNumber = new QLabel(Q(fp::tr("Select code number:")), FPanelTop);
  top->addWidget(FLblSelCodeNumber);
  FSGCodeNumbers = NewGrid(FPanelTop, true);
  FSGCodeNumbers->setSelectionMode(QAbstractItemView::SingleSelection);
  FCodeNumberModel = new TCCCodeNumberGridModel(FPresenter, this);
  FSGCodeNumbers->setModel(FCodeNumberModel);
  // A view does not own its delegate, so the grid is given as the parent that deletes it.
  FSGCodeNumbers->setItemDelegateForColumn(cncSelect, new TRadioDelegate(FSGCodeNumbers));
  FSGCodeNumbers->horizontalHeader()->setSectionsClickable(true);
  top->addWidget(FSGCodeNumbers, 1);
  FSplitterTop->addWidget(FPanelTop);

  FPCExtra = new QTabWidget(FSplitterTop);
  FSplitterTop->addWidget(FPCExtra);
  FSplitterTop->setStretchFactor(0, 1);
  FSplitterTop->setStretchFactor(1, 3);

  // Made without a parent; addTab below hands it to the tab widget. It stays the first tab, which
  // RebuildCategories relies on when it removes the others.
  FTSSpareParts = new QWidget();
  auto* parts = new QHBoxLayout(FTSSpareParts);
  parts->setContentsMargins(4, 2, 4, 2);
  parts->setSpacing(6);
  FPanelAvailable = new QWidget(FTSSpareParts);
  auto* available = new QVBoxLayout(FPanelAvailable);
  available->setContentsMargins(0, 0, 0, 0);
  available->setSpacing(2);
  FLblAvailableCap = new QLabel(Q(fp::tr("Available spare parts (double-click will add to Report):")), FPanelAvailable);
  available->addWidget(FLblAvailableCap);
  FSGSpareParts = NewGrid(FPanelAvailable, true);
  // One unbroken run of rows can be added at a time here, while the chosen parts below allow
  // separate rows to be picked for removal.
  FSGSpareParts->setSelectionMode(QAbstractItemView::ContiguousSelection);
  // The panel asks for its columns' width and is given it where the tab has the room (see
  // FrameResize for the most it takes).
  FSGSpareParts->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  FAvailableModel = new TSparePartsModel(FPresenter.AvailableSpareParts(), this);
  FSGSpareParts->setModel(FAvailableModel);
  available->addWidget(FSGSpareParts, 1);
  parts->addWidget(FPanelAvailable);

  // The chosen parts' caption stands over the buttons and the chosen parts together: German
  // captions side by side, each over its grid alone, took the available parts' columns at a
  // laptop's width and made the page wider than the window.
  FPanelSelected = new QWidget(FTSSpareParts);
  auto* selected = new QVBoxLayout(FPanelSelected);
  selected->setContentsMargins(0, 0, 0, 0);
  selected->setSpacing(2);
  FLblTableCap = new QLabel(Q(fp::tr("Selected spare parts (double-click will remove from Report):")), FPanelSelected);
  selected->addWidget(FLblTableCap);
  auto* below = new QHBoxLayout();
  below->setSpacing(parts->spacing());
  selected->addLayout(below, 1);

  FPanelActions = new QWidget(FPanelSelected);
  auto* actions = new QVBoxLayout(FPanelActions);
  actions->setContentsMargins(0, 0, 0, 0);
  actions->addStretch(1);
  FBtnAddSparePart = new QPushButton(Q(fp::tr("Add to Report ->")), FPanelActions);
  FBtnDeleteSparePart = new QPushButton(Q(fp::tr("Remove from report")), FPanelActions);
  actions->addWidget(FBtnAddSparePart);
  actions->addWidget(FBtnDeleteSparePart);
  actions->addStretch(1);
  below->addWidget(FPanelActions);

  FSGSelectedSpareParts = NewGrid(FPanelSelected, true);
  FSGSelectedSpareParts->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FSelectedModel = new TSparePartsModel(FPresenter.SelectedSpareParts(), this);
  FSGSelectedSpareParts->setModel(FSelectedModel);
  below->addWidget(FSGSelectedSpareParts, 1);
  parts->addWidget(FPanelSelected, 1);
  FPCExtra->addTab(FTSSpareParts, Q(fp::tr("Spare parts")));
  // The filters come after the widgets they measure have been made, since a resize of either leads
  // to FrameResize or FitCodeNumberHeight.
  FTSSpareParts->installEventFilter(this);
  FSGCodeNumbers->installEventFilter(this);
  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(FSGSpareParts);

  connect(FSGCodeNumbers, &QTableView::clicked, this, [this](const QModelIndex& Index) { CodeNumberClicked(Index.row()); });
  connect(FSGCodeNumbers->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int Column) { CodeNumberHeaderClicked(Column); });
  connect(FBtnAddSparePart, &QPushButton::clicked, this, [this] { BtnAddSparePartClick(); });
  connect(FBtnDeleteSparePart, &QPushButton::clicked, this, [this] { BtnDeleteSparePartClick(); });
  // A double-click runs the button's handler, which works on the grid's selection and not on the
  // clicked index.
  connect(FSGSpareParts, &QTableView::doubleClicked, this, [this](const QModelIndex&) { BtnAddSparePartClick(); });
  connect(FSGSelectedSpareParts, &QTableView::doubleClicked, this,
          [this](const QModelIndex&) { BtnDeleteSparePartClick(); });
  layout()->addWidget(FSplitterTop);
  // Set once everything above exists and before ShowModel, whose last step, FrameResize, does
  // nothing while WidgetsMade() is false.
  FWidgetsMade = true;
  // The former value is put back instead of false, so that a call already under way keeps its
  // guard when the widgets are made in the middle of it.
  const bool internal = FInternalCall;
  FInternalCall = true;
  ShowModel();
  FInternalCall = internal;
  // Made while the frame comes into view: shown with it, not an event later.
  if (isVisible())
    FSplitterTop->show();
}

void TFrameCCCodeNumber::showEvent(QShowEvent* Event) {
  // Made before the base class handles the event, so that the first showing already has its
  // content.
  MakeWidgets();
  QWidget::showEvent(Event);
}

// Hands the component and the kept choice to the presenter, then stores the choice that results.
// If the widgets do not exist yet, only the presenter changes, and MakeWidgets shows the model
// later.
void TFrameCCCodeNumber::SetSelectedModel(TCCComponent* ACCComp, bool IncInActive, bool IsCompressor) {
  FInternalCall = true;
  FPresenter.SetSelectedModel(ACCComp, IncInActive, IsCompressor, FKeptChoice);
  KeepChoice();
  // No column counts as sorted for the new list, so the first click on any sortable head sorts
  // ascending.
  FSortColumn = -1;
  if (WidgetsMade())
    ShowModel();
  FInternalCall = false;
  // The message comes last, when the grids show the new state and the guard is down again.
  ReportDataError();
}

void TFrameCCCodeNumber::ShowModel() {
  // Only a compressor has a code number to choose here; for a condensing unit the whole upper
  // panel is hidden and the tabs take the height.
  FPanelTop->setVisible(FPresenter.IsCompressor());
  FSGCodeNumbers->horizontalHeader()->setSortIndicatorShown(false);
  RefreshCodeNumbers();
  RebuildCategories();
}

// Moves the choice to the clicked row and rebuilds what depends on it. The range check also turns
// away a click on the blank row of an empty list, and a click on the row already chosen ends
// before the costly rebuilding of the tabs.
void TFrameCCCodeNumber::CodeNumberClicked(int Row) {
  MakeWidgets();
  if (FInternalCall || Row < 0 || Row >= static_cast<int>(FPresenter.CodeNumberRows().size()))
    return;
  if (Row == FPresenter.SelectedRow())
    return;
  FInternalCall = true;
  FPresenter.ChooseCodeNumber(Row);
  KeepChoice();
  RefreshCodeNumbers();
  RebuildCategories();
  FInternalCall = false;
  ReportDataError();
}

void TFrameCCCodeNumber::CodeNumberHeaderClicked(int Column) {
  MakeWidgets();
  // The last column shown is refused besides those the presenter cannot sort by: column 4 of a
  // compressor's five, column 1 of a condensing unit's two.
  if (FInternalCall || !TCCCodeNumberPresenter::Sortable(static_cast<TCodeNumberColumn>(Column)) ||
      Column >= FCodeNumberModel->columnCount() - 1)
    return;
  FInternalCall = true;
  // The direction is worked out before FSortColumn takes the new column, since it compares the
  // two. Clicking heads 1, 1 and 2 in turn sorts ascending, descending, then ascending by the
  // other column.
  FSortAscending = Column == FSortColumn ? !FSortAscending : true;
  FSortColumn = Column;
  FPresenter.SortCodeNumbers(static_cast<TCodeNumberColumn>(Column), FSortAscending);
  QHeaderView* header = FSGCodeNumbers->horizontalHeader();
  header->setSortIndicatorShown(true);
  header->setSortIndicator(Column, FSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
  RefreshCodeNumbers();
  // Sorting moves the rows, so the chosen one is brought back to the middle of the view at its new
  // place.
  if (FPresenter.SelectedRow() >= 0)
    FSGCodeNumbers->scrollTo(FCodeNumberModel->index(FPresenter.SelectedRow(), cncCodeNumber),
                             QAbstractItemView::PositionAtCenter);
  FInternalCall = false;
}

// The order matters: the reset comes first so that the new texts are measured, FitColumns sets a
// least height that FitCodeNumberHeight then corrects, and the row is selected last because the
// reset cleared the selection. Selecting by code emits no clicked signal, so CodeNumberClicked is
// not entered again.
void TFrameCCCodeNumber::RefreshCodeNumbers() {
  FCodeNumberModel->Refresh();
  FitColumns(*FSGCodeNumbers);
  FitCodeNumberHeight();
  if (FPresenter.SelectedRow() >= 0)
    FSGCodeNumbers->selectRow(FPresenter.SelectedRow());
}

void TFrameCCCodeNumber::RebuildCategories() {
  // The caption is read before the tabs go, because the new categories may stand at other
  // positions or be missing.
  const QString remembered = FPCExtra->tabText(FPCExtra->currentIndex());
  // The tabs are hidden while they are replaced, so that the steps between are not painted; they
  // are shown again below under the same condition.
  if (FIsInFocus)
    FPCExtra->hide();
  // Removed from the end, so the positions of the remaining tabs do not shift, down to the spare
  // parts at position 0. removeTab only detaches a page, hence the delete.
  while (FPCExtra->count() > 1) {
    QWidget* sheet = FPCExtra->widget(FPCExtra->count() - 1);
    FPCExtra->removeTab(FPCExtra->count() - 1);
    delete sheet;
  }
  const TCCDataCategoryList& categories = FPresenter.Categories();
  for (int c = 0; c < categories.Count(); ++c) {
    auto* sheet = new TCategorySheet();
    FPCExtra->addTab(sheet, Q(categories[c].CategoryName()));
    sheet->CatFrame->AddAttributes(&FPresenter.CategoryTable(c));
  }
  RefreshSpareParts();
  // A category's tab stands one place after its index, behind the spare parts: index 2 is tab 3. A
  // caption that matches no category gives a negative index and so tab 0.
  const int again = FPresenter.CategoryIndexOf(remembered.toStdString());
  // The tab of the same caption comes to the front again; without one, the spare parts.
  FPCExtra->setCurrentIndex(again >= 0 ? 1 + again : 0);
  if (FIsInFocus)
    FPCExtra->show();
  // Last, because the width allowed to the available parts depends on the columns
  // RefreshSpareParts has just fitted.
  FrameResize();
}

void TFrameCCCodeNumber::RefreshSpareParts() {
  FAvailableModel->Refresh();
  FSelectedModel->Refresh();
  FitColumns(*FSGSpareParts);
  FitColumns(*FSGSelectedSpareParts);
}

// Writes the presenter's choice back to the caller's record, if one was given. Without data or
// after a data error the record stays as it was, so a failed load does not overwrite an earlier
// choice.
void TFrameCCCodeNumber::KeepChoice() {
  if (FKeptChoice != nullptr && FPresenter.HasData() && FPresenter.LastDataError().empty())
    *FKeptChoice = FPresenter.Choice();
}

// The selection lists cells, not rows, so a selected row comes once for each column. The set folds
// these together and sorts them: rows 4 and 2 of three columns give six indexes and the result 2,
// 4.
std::vector<int> TFrameCCCodeNumber::SelectedRows(QTableView& Grid) const {
  std::set<int> rows;
  for (const QModelIndex& index : Grid.selectionModel()->selectedIndexes())
    rows.insert(index.row());
  return {rows.begin(), rows.end()};
}

void TFrameCCCodeNumber::BtnAddSparePartClick() {
  MakeWidgets();
  if (FInternalCall)
    return;
  // Only the chosen parts are refreshed afterwards; the available grid is not reset, so its
  // selection stays for a further addition.
  FPresenter.AddSpareParts(SelectedRows(*FSGSpareParts));
  KeepChoice();
  FSelectedModel->Refresh();
  FitColumns(*FSGSelectedSpareParts);
}

void TFrameCCCodeNumber::BtnDeleteSparePartClick() {
  MakeWidgets();
  if (FInternalCall)
    return;
  // The rows are gathered before the presenter changes its list, as they are positions in the list
  // still on the screen; the refresh then clears the selection that no longer fits.
  FPresenter.RemoveSpareParts(SelectedRows(*FSGSelectedSpareParts));
  KeepChoice();
  FSelectedModel->Refresh();
  FitColumns(*FSGSelectedSpareParts);
}

void TFrameCCCodeNumber::AddTechnicalData(TBaseReportBandList& BandList, bool PageShift) const {
  // The report is filled from the presenter alone, so it can be made without the widgets ever
  // having been shown.
  FPresenter.AddTechnicalData(BandList, PageShift);
}

std::vector<TCategorySheet*> TFrameCCCodeNumber::CategorySheets() {
  // The sheets exist only as tabs, so the widgets must be made before they can be listed; tab 0,
  // the spare parts, is passed over.
  MakeWidgets();
  std::vector<TCategorySheet*> sheets;
  for (int i = 1; i < FPCExtra->count(); ++i)
    sheets.push_back(qobject_cast<TCategorySheet*>(FPCExtra->widget(i)));
  return sheets;
}

// Works out the greatest width of the available parts' panel from its columns, the tab's width and
// the needs of the chosen side. It runs after each rebuilding of the tabs and each resize of the
// spare-parts tab.
void TFrameCCCodeNumber::FrameResize() {
  if (!WidgetsMade())
    return;
  int columns = 0;
  for (int c = 0; c < FAvailableModel->columnCount(); ++c)
    columns += FSGSpareParts->columnWidth(c);
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FSGSpareParts);
  // The two sides share the tab's row inside its margins and beside their gap.
  const QLayout& row = *FTSSpareParts->layout();
  const QMargins margins = row.contentsMargins();
  // A tab 900 pixels wide with margins of 4 and a gap of 6 leaves 886 for both sides. A layout's
  // spacing can be negative when none is set, and then counts as 0.
  const int room = FTSSpareParts->width() - margins.left() - margins.right() - std::max(0, row.spacing());
  // The chosen side needs its caption's width, or its buttons beside a grid's least width.
  const int width = AvailablePartsPanelWidth(columns, scrollBar, room, FPanelSelected->minimumSizeHint().width(), 0,
                                             FLblAvailableCap->minimumSizeHint().width());
  // At most that wide, never held at it: a width fixed from the tab's width held the tab at its
  // widest layout (the page once wider keeps it wider).
  FPanelAvailable->setMaximumWidth(std::max(0, width));
  FitCodeNumberHeight();
}

void TFrameCCCodeNumber::FitCodeNumberHeight() {
  // The code numbers' few short columns fit any page the frame is shown on: the room of a
  // sideways scroll bar, which never comes then, cost the compressor page its last lines at 800
  // lines with a title bar. Where the columns do not fit, the bar comes and has its room.
  int columns = 0;
  for (int c = 0; c < FCodeNumberModel->columnCount(); ++c)
    columns += FSGCodeNumbers->columnWidth(c);
  // The frame's two edges are not usable width: a grid of 500 pixels with a frame of 1 has 498 for
  // its columns, so 498 fits and 499 does not.
  const bool fit = columns <= FSGCodeNumbers->width() - 2 * FSGCodeNumbers->frameWidth();
  const int bar = FSGCodeNumbers->horizontalScrollBar()->sizeHint().height();
  const int height = TableHeightForRows(*FSGCodeNumbers, LeastRows) - (fit ? bar : 0);
  // Set only on a real change, since this also runs from the grid's own resize and a new least
  // height asks for another layout.
  if (FSGCodeNumbers->minimumHeight() != height)
    FSGCodeNumbers->setMinimumHeight(height);
}

bool TFrameCCCodeNumber::eventFilter(QObject* Watched, QEvent* Event) {
  // The panel follows the spare-parts tab's own width, known once the tab is laid out.
  if (Watched == FTSSpareParts && Event->type() == QEvent::Resize)
    FrameResize();
  // The code numbers' height follows their grid's width, whichever tab is in front below.
  if (Watched == FSGCodeNumbers && Event->type() == QEvent::Resize)
    FitCodeNumberHeight();
  // The resizes are only observed; the event still goes on to the watched widget.
  return QWidget::eventFilter(Watched, Event);
}

void TFrameCCCodeNumber::ReportDataError() {
  // Does nothing when the presenter holds no error text, so callers need not check before they
  // call it.
  if (!FPresenter.LastDataError().empty())
    UserInteraction().Notify(TMessageKind::mkError, fp::tr("Code numbers"), FPresenter.LastDataError());
}

} // namespace fp
