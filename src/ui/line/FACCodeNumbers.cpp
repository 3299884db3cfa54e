/*
 * Shows the rows of a code number selection in stacked tables, each with header filters and a side
 * table of common values, and carries the row picked back into that selection. FSelection holds
 * the state; the models read it, and a filter proxy stands between each main model and its view.
 * AddProduct fills the selection, then FinishGrids resets the models and ShowGrids lays the tables
 * out. The widgets are made at the first show, so the layout methods return early while Splitter
 * is null. FInternalCall is raised while code moves rows, so that this is not taken for a choice.
 */
#include "ui/line/FACCodeNumbers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "model/CFrostplannerComponent.h"
#include "model/CSQLiteConnectionHandler.h"
#include "properties/UTranslate.h"
#include "ui/foundation/DMCodeNumberData.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/ULinePictures.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// The header panels keep their own look whatever the visual style: white bold on grey.
QLabel* HeaderPanel(const QString& Caption, QWidget* Parent) {
  auto* header = new QLabel(Caption, Parent);
  header->setContentsMargins(4, 2, 4, 2);
  header->setStyleSheet(QStringLiteral("background-color:#7f7f7f; color:white; font-weight:bold;"));
  return header;
}

QTableView* Grid(QWidget* Parent) {
  auto* grid = new QTableView(Parent);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->hide();
  // The hidden vertical header still sets the row height; RedistributeGrids reads the same figure
  // back to work out how high a table wants to be.
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  grid->horizontalHeader()->setDefaultSectionSize(60);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->setWordWrap(false);
  return grid;
}

// The panel as wide as the grid's columns and a scroll bar.
int CommonWidth(const QTableView& Grid) {
  int width = 0;
  for (int column = 0; column < Grid.model()->columnCount(); ++column)
    width += Grid.columnWidth(column);
  // The scroll bar is counted whether or not it shows, so one that appears later covers no values:
  // columns of 70 and 90 with a 16 px bar give 178.
  return width + Grid.verticalScrollBar()->sizeHint().width() + 2;
}

} // namespace

// ---- models ----

TCodeNumberGridModel::TCodeNumberGridModel(TCodeNumberSelection& Selection, int Grid, QObject* Parent)
    : QAbstractTableModel(Parent), FSelection(Selection), FGrid(Grid) {}

// A valid parent is a cell, and the cells of a flat table have no children.
int TCodeNumberGridModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : FSelection.Grid(FGrid).RowCount();
}

int TCodeNumberGridModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : FSelection.Grid(FGrid).ColumnCount();
}

QVariant TCodeNumberGridModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid())
    return {};
  switch (Role) {
  case Qt::DisplayRole:
    return Q(FSelection.Grid(FGrid).Cell(Index.row(), Index.column()));
  case Qt::TextAlignmentRole:
    return Index.column() == 0 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  case Qt::BackgroundRole:
    // The code number stands in a fixed column.
    return Index.column() == 0 ? QVariant(QColor(0xf0, 0xf0, 0xf0)) : QVariant();
  // Apart from measuring, a mark needs all of these: a choice marked as made, data in the first
  // grid, this grid enabled and this row current. The row compared is the source row, so filtering
  // does not shift the mark.
  case Qt::DecorationRole: {
    // Icon 0 marks the code numbers chosen.
    const bool chosen = Index.column() == 0 &&
                        (FMarkEveryRow || (FSelection.HasSelectedCodeNumber() && FSelection.Grid(0).HasData() &&
                                           FSelection.GridEnabled(FGrid) && FSelection.CurrentRow(FGrid) == Index.row()));
    return chosen ? QVariant(GridIcon(0)) : QVariant();
  }
  default:
    return {};
  }
}

QVariant TCodeNumberGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole && Section >= 0 &&
      Section < FSelection.Grid(FGrid).ColumnCount())
    return Q(FSelection.Grid(FGrid).Headers()[static_cast<std::size_t>(Section)]);
  return QAbstractTableModel::headerData(Section, Orientation, Role);
}

// The rows live in the selection and have changed by the time this is called; the empty reset
// makes the proxy and the view read everything anew. It also drops the view's current row, which
// ShowCurrentRows sets again.
void TCodeNumberGridModel::Refresh() {
  beginResetModel();
  endResetModel();
}

// Announces only the icons of column 0, so a mark can move without a reset and the loss of the
// current row. An empty grid has no last row to name, hence the check.
void TCodeNumberGridModel::RefreshMarks() {
  if (rowCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

TCommonValuesModel::TCommonValuesModel(const TCodeNumberGrid& Grid, QObject* Parent)
    : QAbstractTableModel(Parent), FGrid(Grid) {}

int TCommonValuesModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : static_cast<int>(FGrid.CommonValues().size());
}

int TCommonValuesModel::columnCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : 2; }

QVariant TCommonValuesModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid() || Role != Qt::DisplayRole)
    return {};
  const auto& [attribute, value] = FGrid.CommonValues()[static_cast<std::size_t>(Index.row())];
  return Q(Index.column() == 0 ? attribute : value);
}

QVariant TCommonValuesModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole)
    return Section == 0 ? Tr("Attribute") : Tr("Value");
  return QAbstractTableModel::headerData(Section, Orientation, Role);
}

void TCommonValuesModel::Refresh() {
  beginResetModel();
  endResetModel();
}

// A column holds at most one value, a later one replacing it; invalidateFilter then has every
// source row tested again.
void THeaderFilterProxy::SetColumnFilter(int Column, const QString& Value) {
  if (Value.isEmpty())
    FFilters.erase(Column);
  else
    FFilters[Column] = Value;
  invalidateFilter();
}

void THeaderFilterProxy::ClearFilters() {
  FFilters.clear();
  invalidateFilter();
}

// Reads the source model, not the filtered rows, so the header menu still offers values that a
// filter hides at the moment. Spellings that differ only in case count as one and the first met is
// kept: "Yes", "YES", "No" give "No", "Yes".
QStringList THeaderFilterProxy::ColumnValues(int Column) const {
  QStringList values;
  const QAbstractItemModel* source = sourceModel();
  for (int row = 0; source != nullptr && row < source->rowCount(); ++row) {
    const QString value = source->index(row, Column).data().toString();
    if (!values.contains(value, Qt::CaseInsensitive))
      values.append(value);
  }
  values.sort(Qt::CaseInsensitive);
  return values;
}

// Filters on several columns must all match, each against the whole cell text without regard to
// case: "12" does not let "120" through. With no filter set every row passes.
bool THeaderFilterProxy::filterAcceptsRow(int SourceRow, const QModelIndex& SourceParent) const {
  for (const auto& [column, value] : FFilters)
    if (sourceModel()->index(SourceRow, column, SourceParent).data().toString().compare(value, Qt::CaseInsensitive) != 0)
      return false;
  return true;
}

// ---- the frame ----

TFrameACCodeNumbers::TFrameACCodeNumbers(QWidget* Parent, TSQLiteConnectionHandler* Database)
    : QWidget(Parent), FDatabase(Database) {
  // Without a connection from the caller the data module's is taken, if the module exists and has
  // data; otherwise FDatabase stays null and is passed on to the selection like that.
  if (FDatabase == nullptr && DataModuleACDataExists() && DataModuleACData().HasData())
    FDatabase = &DataModuleACData().Connection();

  // Made here and not in MakeGrids, so that FinishGrids can clear and refresh them for a product
  // added before the frame is first shown.
  for (int i = 0; i < TCodeNumberSelection::GridCount; ++i) {
    const auto n = static_cast<std::size_t>(i);
    FModels[n] = new TCodeNumberGridModel(FSelection, i, this);
    FProxies[n] = new THeaderFilterProxy(this);
    FProxies[n]->setSourceModel(FModels[n]);
    FCommonModels[n] = new TCommonValuesModel(FSelection.Grid(i), this);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  FSelection.OnCodeNumberChanged = [this] { CodeNumberChanged(); };
}

// Builds the widgets once. Splitter doubles as the sign that they exist, here and in the methods
// that return early without it.
void TFrameACCodeNumbers::MakeGrids() {
  if (Splitter != nullptr)
    return;
  // Each part is made inside the part that holds it: a part moved in after it is made would
  // have every one of its widgets restyled again under the program's style sheet.
  PanelSelected = new QLabel(this);
  PanelSelected->setFixedHeight(29);
  BtnClearFilters = new QPushButton(Tr("Clear filters"), this);
  auto* top = new QHBoxLayout();
  top->setContentsMargins(0, 0, 4, 0);
  top->addWidget(PanelSelected, 1);
  top->addWidget(BtnClearFilters);

  Splitter = new QSplitter(Qt::Vertical, this);
  Splitter->setChildrenCollapsible(false);
  for (int i = 0; i < TCodeNumberSelection::GridCount; ++i) {
    const auto n = static_cast<std::size_t>(i);
    Panel[n] = new QWidget(Splitter);
    PanelH[n] = HeaderPanel(QString(), Panel[n]);
    SGPartsProgramme[n] = Grid(Panel[n]);
    SGPartsProgramme[n]->setModel(FProxies[n]);
    PanelCommon[n] = new QWidget(Panel[n]);
    PanelCommon[n]->setFixedWidth(185);
    PanelCommonH[n] = HeaderPanel(Tr("Common values:"), PanelCommon[n]);
    SGCommon[n] = Grid(PanelCommon[n]);
    SGCommon[n]->setModel(FCommonModels[n]);
    auto* common = new QVBoxLayout(PanelCommon[n]);
    common->setContentsMargins(0, 0, 0, 0);
    common->setSpacing(0);
    common->addWidget(PanelCommonH[n]);
    common->addWidget(SGCommon[n], 1);
    auto* body = new QHBoxLayout();
    body->setSpacing(2);
    body->addWidget(SGPartsProgramme[n], 1);
    body->addWidget(PanelCommon[n]);
    auto* area = new QVBoxLayout(Panel[n]);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    area->addWidget(PanelH[n]);
    area->addLayout(body, 1);
    Splitter->addWidget(Panel[n]);
    FSGExport[n] = std::make_unique<TAdvSGExportToExcelMenu>(SGPartsProgramme[n]);

    // The selection model belongs to the model set above: setting another model on the view would
    // replace it, and this connection would no longer hear the view.
    connect(SGPartsProgramme[n]->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, i](const QModelIndex& Current) { CurrentRowChanged(i, Current); });
    // A click is the engineer's choice, also of the row already current and on a frame whose
    // choice was not marked yet.
    connect(SGPartsProgramme[n], &QTableView::clicked, this, [this, i](const QModelIndex& Index) {
      // currentRowChanged stays silent when the row clicked is already current, so the row is
      // stored here before the choice is marked. Once a choice is marked, currentRowChanged alone
      // carries the later ones.
      if (Index.isValid() && !FSelection.HasSelectedCodeNumber()) {
        CurrentRowChanged(i, Index);
        SetHasSelectedCodeNumber(true);
      }
    });
    connect(SGPartsProgramme[n]->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, i](int Column) { HeaderClicked(i, Column); });
  }

  // The cast is unchecked and relies on the constructor having set a QVBoxLayout.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  layout->addLayout(top);
  layout->addWidget(Splitter, 1);

  connect(BtnClearFilters, &QPushButton::clicked, this, &TFrameACCodeNumbers::ClearFilters);
  // Calls of these two before the first show returned without effect; here they catch up with the
  // state gathered since.
  RefreshStyle();
  ShowGrids();
  // Made while the frame comes into view: the parts show with it.
  PanelSelected->show();
  Splitter->show();
}

void TFrameACCodeNumbers::showEvent(QShowEvent* Event) {
  MakeGrids();
  QWidget::showEvent(Event);
}

TFrameACCodeNumbers::~TFrameACCodeNumbers() {
  // Taken off first, as the callback holds this frame and reaches for widgets and models deleted
  // below.
  FSelection.OnCodeNumberChanged = nullptr;
  // The grids and their models read the selection's rows to the last: they go before it does.
  for (auto& menu : FSGExport)
    menu.reset();
  // Takes the views with it before their models go. Left to the frame as their parent, the models
  // would be deleted only after its members, FSelection among them.
  delete Splitter;
  for (auto* model : FModels)
    delete model;
  for (auto* model : FCommonModels)
    delete model;
}

// The product is compared, without regard to case, before the selection takes it over, as the
// former ID is gone afterwards. The selection is told either way, but the same product again keeps
// its filters and column widths. A null product or an empty former ID counts as a change.
void TFrameACCodeNumbers::AddProduct(TACComponent* AProduct, const std::string& RNumber) {
  const bool same = AProduct != nullptr && !FSelection.CurrentProductID().empty() &&
                    QString::fromStdString(AProduct->ProductID())
                            .compare(Q(FSelection.CurrentProductID()), Qt::CaseInsensitive) == 0;
  FSelection.AddProduct(AProduct, RNumber, FDatabase);
  if (!same)
    FinishGrids();
}

void TFrameACCodeNumbers::FinishGrids() {
  for (int i = 0; i < TCodeNumberSelection::GridCount; ++i) {
    const auto n = static_cast<std::size_t>(i);
    // The former product's filters name columns and values of its own tables and could hide all
    // rows of the new one.
    FProxies[n]->ClearFilters();
    FModels[n]->Refresh();
    FCommonModels[n]->Refresh();
  }
  ShowGrids();
}

void TFrameACCodeNumbers::ShowGrids() {
  if (Splitter == nullptr)
    return;
  // Stays raised while sizes, visibility and current rows are set, and is lowered only after
  // ShowCurrentRows.
  FInternalCall = true;
  for (int i = 0; i < TCodeNumberSelection::GridCount; ++i) {
    const auto n = static_cast<std::size_t>(i);
    const TCodeNumberGrid& grid = FSelection.Grid(i);
    // With every row marked while measuring, the first column gets room for the icon whichever row
    // is chosen later; measured without it, the code number could be cut short.
    FModels[n]->SetMarkEveryRow(true);
    SGPartsProgramme[n]->resizeColumnsToContents();
    FModels[n]->SetMarkEveryRow(false);
    for (int column = 0; column < FModels[n]->columnCount(); ++column)
      SGPartsProgramme[n]->setColumnWidth(column, SGPartsProgramme[n]->columnWidth(column) + 4);
    SGCommon[n]->resizeColumnsToContents();
    PanelH[n]->setText(QStringLiteral("%1: %2").arg(i + 1).arg(Q(grid.PanelHCaption())));
    PanelH[n]->setVisible(grid.PanelHVisible());
    PanelCommon[n]->setVisible(grid.HasCommon());
    PanelCommonH[n]->setVisible(grid.PanelHVisible() || grid.HasCommon());
    // The first pane stays even without data, with its table hidden; the others disappear and get
    // size 0 in RedistributeGrids.
    Panel[n]->setVisible(i == 0 || grid.HasData());
    SGPartsProgramme[n]->setVisible(grid.HasData());
    if (grid.HasCommon())
      PanelCommon[n]->setFixedWidth(CommonWidth(*SGCommon[n]));
    // A table keeps room for its first rows: a page too low for them scrolls instead of showing
    // the code numbers through a slit.
    constexpr int LeastRows = 6;
    SGPartsProgramme[n]->setMinimumHeight(grid.HasData() ? TableHeightForRows(*SGPartsProgramme[n], LeastRows) : 0);
    SGCommon[n]->setMinimumHeight(grid.HasCommon() ? TableHeightForRows(*SGCommon[n], LeastRows) : 0);
  }
  // The splitter answers its panes' least heights anew, but does not tell the frame's layout.
  Splitter->updateGeometry();
  AlignCommonPanels();
  BtnClearFilters->setVisible(FSelection.Grid(0).HasData());
  ShowCurrentRows();
  FInternalCall = false;
  UpdateSelectionPanel();
  RedistributeGrids();
}

// Brings the visible common panels to the width of the widest: 150 and 185 both become 185.
// ShowGrids must first set each to its own need, or the widths could never shrink. isHidden is
// asked because isVisible is false for all of them until the frame itself is on screen.
void TFrameACCodeNumbers::AlignCommonPanels() {
  int widest = 0;
  for (QWidget* panel : PanelCommon)
    if (!panel->isHidden())
      widest = std::max(widest, panel->width());
  for (QWidget* panel : PanelCommon)
    if (!panel->isHidden() && widest > 0)
      panel->setFixedWidth(widest);
}

void TFrameACCodeNumbers::ShowCurrentRows() {
  if (Splitter == nullptr)
    return;
  // ShowGrids calls this with the flag already raised; restoring the old value instead of clearing
  // it keeps that guard up.
  const bool internal = FInternalCall;
  FInternalCall = true;
  for (int i = 0; i < TCodeNumberSelection::GridCount; ++i) {
    const auto n = static_cast<std::size_t>(i);
    // The selection counts unfiltered rows. A row that is filtered out or out of range maps to an
    // invalid index: the view then shows no current row, while the selection keeps its own.
    const QModelIndex source = FModels[n]->index(FSelection.CurrentRow(i), 0);
    const QModelIndex shown = FProxies[n]->mapFromSource(source);
    if (shown.isValid())
      SGPartsProgramme[n]->setCurrentIndex(shown);
    else
      SGPartsProgramme[n]->selectionModel()->clearCurrentIndex();
    SGPartsProgramme[n]->setEnabled(FSelection.GridEnabled(i));
  }
  FInternalCall = internal;
}

void TFrameACCodeNumbers::CurrentRowChanged(int Index, const QModelIndex& Current) {
  if (FInternalCall || !Current.isValid())
    return;
  // The view counts only the rows shown: with source rows 0 and 1 filtered out, its first row is
  // stored as 2. ShowCurrentRows then reads every grid's row and enabled state back from the
  // selection.
  FSelection.SetCurrentRow(Index, FProxies[static_cast<std::size_t>(Index)]->mapToSource(Current).row());
  ShowCurrentRows();
}

void TFrameACCodeNumbers::SetColumnFilter(int Index, int Column, const QString& Value) {
  if (Index < 0 || Index >= TCodeNumberSelection::GridCount)
    return;
  // Hiding the current row makes the view move to another one, which must not be stored as a
  // choice.
  FInternalCall = true;
  FProxies[static_cast<std::size_t>(Index)]->SetColumnFilter(Column, Value);
  FInternalCall = false;
  // A filter only hides rows: the code number chosen stays chosen, shown or not.
  FSelection.FilterChanged(Index);
  ShowCurrentRows();
}

void TFrameACCodeNumbers::ClearFilters() {
  FInternalCall = true;
  for (THeaderFilterProxy* proxy : FProxies)
    proxy->ClearFilters();
  FInternalCall = false;
  FSelection.FilterChanged(0);
  ShowCurrentRows();
}

void TFrameACCodeNumbers::HeaderClicked(int Index, int Column) {
  THeaderFilterProxy& proxy = *FProxies[static_cast<std::size_t>(Index)];
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addAction(Tr("(All)"), this, [this, Index, Column] { SetColumnFilter(Index, Column, QString()); });
  menu->addSeparator();
  for (const QString& value : proxy.ColumnValues(Column))
    menu->addAction(value.isEmpty() ? Tr("(Empty)") : value, this,
                    [this, Index, Column, value] { SetColumnFilter(Index, Column, value); });
  QHeaderView* header = SGPartsProgramme[static_cast<std::size_t>(Index)]->horizontalHeader();
  // popup returns at once, so the menu deletes itself on closing and its actions hold copies of
  // grid, column and value. The viewport position allows for sideways scrolling and puts the menu
  // under the header clicked.
  menu->popup(header->mapToGlobal(QPoint(header->sectionViewportPosition(Column), header->height())));
}

// The selection can report a change before the first show, when there is neither a panel nor a
// view to repaint. The marks hang on the same choice as the text and are renewed with it.
void TFrameACCodeNumbers::UpdateSelectionPanel() {
  if (PanelSelected == nullptr)
    return;
  PanelSelected->setText(QStringLiteral("   ") + Q(FSelection.SelectedCodeNumber()));
  for (TCodeNumberGridModel* model : FModels)
    model->RefreshMarks();
}

// The panel follows every change reported, but listeners hear nothing of one that comes while
// FInternalCall is raised.
void TFrameACCodeNumbers::CodeNumberChanged() {
  UpdateSelectionPanel();
  if (!FInternalCall)
    emit codeNumberChanged();
}

void TFrameACCodeNumbers::SetHasSelectedCodeNumber(bool Value) {
  FSelection.SetHasSelectedCodeNumber(Value);
  ShowCurrentRows();
}

void TFrameACCodeNumbers::UpdateCodeNumbers(const TStringList& CodeNums) {
  FSelection.UpdateCodeNumbers(CodeNums);
  ShowCurrentRows();
}

void TFrameACCodeNumbers::RefreshStyle() {
  if (Splitter == nullptr)
    return;
  const QColor colour = GridColorForStyle();
  for (QTableView* grid : SGPartsProgramme) {
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Highlight, colour);
    // A selected row keeps its normal text colour, so only its background tells it apart.
    palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
    grid->setPalette(palette);
  }
}

// Shares the splitter's height among the panes by their row counts. d changes its meaning on the
// way: half the height, then the room for both lower panes, at last the second pane's share.
void TFrameACCodeNumbers::RedistributeGrids() {
  const TCodeNumberGrid& g2 = FSelection.Grid(1);
  const TCodeNumberGrid& g3 = FSelection.Grid(2);
  if (Splitter == nullptr || (!g2.HasData() && !g3.HasData()))
    return;
  const int handle = Splitter->handleWidth();
  const int rowHeight = SGPartsProgramme[0]->verticalHeader()->defaultSectionSize();
  const int header = PanelH[0]->sizeHint().height();
  const int h = Splitter->height() - 1;
  int d = h / 2;
  // What the first pane would like; the extra row stands for the column header.
  const int g1 = header + rowHeight * (FSelection.Grid(0).RowCount() + 1);
  const int b = g2.HasData() ? rowHeight * (g2.RowCount() + 1) + handle + header : 0;
  int c = g3.HasData() ? rowHeight * (g3.RowCount() + 1) + handle + header : 0;
  // A first grid needing less than half leaves the rest to the others; a longer one is held to
  // about half. With h 600 and g1 120, d becomes 479; with g1 500 it becomes 299.
  d = g1 < d ? h - g1 - 1 : d - 1;
  if (g3.HasData()) {
    const int e = d / 2;
    // If both want at least half of the room, they split it. If the second wants less, it gets
    // just that and the third the remainder: d 479 and b 105 leave c 373. A second grid without
    // data has b 0 and falls into this case too.
    if (b >= e && c >= e) {
      c = e - 1;
      d = e;
    } else if (b < e) {
      c = d - b - 1;
      d = b;
    } else {
      // Here only the third is short: it keeps its need and the second takes what is left, up to
      // its own. With d 479, b 645 and c 105, f is 373 and c becomes 106.
      const int f = std::min(b, d - c - 1);
      c = d - f;
      d = f;
    }
  }
  // A pane with data gets 40 px or more, so on a low splitter the sizes can add up to more than h;
  // QSplitter then fits them to the room there is.
  const int p3 = g3.HasData() ? std::max(c - handle, 40) : 0;
  const int p2 = g2.HasData() ? std::max(d - handle, 40) : 0;
  Splitter->setSizes({std::max(h - p2 - p3, 40), p2, p3});
}

void TFrameACCodeNumbers::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  // Shares come from the row counts each time, so a handle moved by hand holds only until the next
  // resize or the next ShowGrids.
  RedistributeGrids();
}

} // namespace fp
