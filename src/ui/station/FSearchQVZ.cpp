/*
 * Searches the stations with two layers of filters and shows the hits in a sortable table. The
 * combo boxes, radios and check boxes act on the presenter, which answers through OnChanged and
 * SyncFromPresenter; the header menu acts only on the proxy, which filters and sorts what the
 * presenter lists. View rows are therefore proxy rows and have to be mapped before the presenter
 * is asked for a station. FSyncing is set while the controls are filled, so that their change
 * signals do not run back into the presenter.
 */
#include "ui/station/FSearchQVZ.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <map>
#include <set>

#include "equations/CQVZHouseAndModule.h"
#include "properties/UTranslate.h"
#include "session/CSessionHandler.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/UFlowLayout.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// A role of its own lets the proxy sort by values prepared for comparing while the display role
// keeps the text for the user.
constexpr int SortRole = Qt::UserRole + 1;
// Serves both as menu entry and as the mark for no filter. ChooseColumnFilter recognises it by its
// text, so both uses have to keep the same wording.
constexpr const char* AllValues = "(All)";

// The running session keeps the two display choices; without one they last for the run.
TQVZSearchPresenter::TDisplayStore SessionStore() {
  TQVZSearchPresenter::TDisplayStore store;
  if (!Session::exists())
    return store;
  store.ShowDiagram = [] { return Session::get().QVZSearchShowDiagram(); };
  store.ShowTypecode = [] { return Session::get().QVZSearchShowTypecode(); };
  store.Store = [](bool Diagram, bool Typecode) {
    // Asked again at the time of the call, because the session may have ended since the store was
    // made.
    if (!Session::exists())
      return;
    Session::get().SetQVZSearchShowDiagram(Diagram);
    Session::get().SetQVZSearchShowTypecode(Typecode);
  };
  return store;
}

// Clearing, filling and selecting raise currentIndexChanged, so the caller has to hold FSyncing.
// The entries' order matters: Index and later the user's choice are positions in it.
void FillCombo(QComboBox* Box, const std::vector<TQVZFilterEntry>& Entries, int Index) {
  Box->clear();
  for (const TQVZFilterEntry& entry : Entries)
    Box->addItem(Q(entry.Text));
  // Keeps the drop-down between 1 and 20 lines: 35 entries show 20 and scroll, an empty list still
  // gives 1.
  Box->setMaxVisibleItems(std::min(20, std::max(1, Box->count())));
  Box->setCurrentIndex(Index);
  SetComboDropDownWidth(*Box);
}

} // namespace

// The listed stations as the grid shows them.
class TQVZSearchModel : public QAbstractTableModel {
public:
  TQVZSearchModel(const TQVZSearchPresenter& Presenter, QObject* Parent)
      : QAbstractTableModel(Parent), FPresenter(Presenter) {}
  // The rows and captions are read from the presenter on demand, so an empty begin and end pair is
  // enough to make the views read everything again. The scaled diagrams stay, since they depend
  // only on the picture index.
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  // Other units: the same rows, every text and caption worded again.
  void Reword() {
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // With no rows there is no valid last index to announce. Plain change signals instead of a
    // reset let selection and sort order live on.
    if (rowCount() > 0)
      Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }
  int rowCount(const QModelIndex& Parent = QModelIndex()) const override {
    return Parent.isValid() ? 0 : static_cast<int>(FPresenter.Rows().size());
  }
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override {
    return Parent.isValid() ? 0 : scColumnCount;
  }
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole)
      return QAbstractTableModel::headerData(Section, Orientation, Role);
    // Built on each request, so changed units need only the signal from Reword and no stored
    // captions to renew.
    const std::vector<std::string> headers = TQVZSearchPresenter::Headers();
    QString text = Section >= 0 && Section < static_cast<int>(headers.size()) ? Q(headers[static_cast<std::size_t>(Section)])
                                                                              : QString();
    // The triangle marks a column that has a filter menu, whether or not a filter is set in it.
    if (TFrameSearchQVZ::ColumnFiltered(Section))
      text += QStringLiteral(" \u25BE");
    return text;
  }
  QVariant data(const QModelIndex& Index, int Role) const override {
    if (!Index.isValid() || Index.row() >= rowCount())
      return {};
    const TQVZStationCells& cells = FPresenter.Cells(Index.row());
    const int col = Index.column();
    if (Role == Qt::DisplayRole || Role == SortRole) {
      // Sorting gets the number itself, since as text 10 would come before 9.
      if (col == scKv && Role == SortRole)
        return cells.Kv;
      switch (col) {
      case scDiagram:
        return {};
      case scHouse:
        return Q(cells.House);
      case scConnection:
        // For sorting, the text is filled with zeros on the left to six characters: 25 becomes
        // 000025 and 100 becomes 000100, so 25 comes first, whereas as plain text 100 would.
        // Longer texts are not cut.
        return Role == SortRole ? QVariant(QStringLiteral("%1").arg(Q(cells.Connection), 6, QLatin1Char('0')))
                                : QVariant(Q(cells.Connection));
      case scTypeCode:
        return Q(cells.TypeCode);
      case scCodeNumber:
        return Q(cells.CodeNumber);
      case scKv:
        return Q(QVZKvText(cells.Kv));
      default:
        // Every column not named above is taken for a module, with scM1 as element 0. The module
        // columns have to stay consecutive, and a new column needs its own case.
        return Q(cells.Modules[static_cast<std::size_t>(col - scM1)]);
      }
    }
    if (Role == Qt::DecorationRole && col == scDiagram && ImagesDataModuleExists()) {
      const TQVZDBPredefined* station = FPresenter.PreDefSelected(Index.row());
      if (station == nullptr)
        return {};
      // The drawings are made for the station's own page; in the list they stand a few rows high.
      auto cached = FDiagrams.find(station->ImageIndex());
      if (cached == FDiagrams.end()) {
        const QImage& picture = ImagesDataModule().ILQVZDiagrams.Picture(station->ImageIndex());
        cached = FDiagrams
                     .emplace(station->ImageIndex(), picture.isNull() ? QImage()
                                                                      : picture.scaledToHeight(DiagramHeight,
                                                                                               Qt::SmoothTransformation))
                     .first;
      }
      return cached->second.isNull() ? QVariant() : QVariant(cached->second);
    }
    if (Role == Qt::TextAlignmentRole) {
      if (col >= scM1 && col <= scM6)
        return int(Qt::AlignCenter);
      if (col == scKv)
        return int(Qt::AlignRight | Qt::AlignVCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
  }

private:
  static constexpr int DiagramHeight = 64;
  const TQVZSearchPresenter& FPresenter;
  // Mutable because data() is const yet fills this cache on first use.
  mutable std::map<int, QImage> FDiagrams;
};

// ---- the proxy ----

void TQVZColumnFilterProxy::SetColumnFilter(int Column, const QString& Value) {
  // An empty value means no filter, so it removes the entry instead of asking for empty cells.
  // ColumnFilter uses the same convention when it answers.
  if (Value.isEmpty())
    FFilters.erase(Column);
  else
    FFilters[Column] = Value;
  invalidateFilter();
}

void TQVZColumnFilterProxy::ClearColumnFilters() {
  FFilters.clear();
  invalidateFilter();
}

QString TQVZColumnFilterProxy::ColumnFilter(int Column) const {
  const auto found = FFilters.find(Column);
  return found != FFilters.end() ? found->second : QString();
}

// A row has to match in every filtered column: with a code number and a Kv value set, both texts
// must agree. The comparison is exact and uses the display text, so filter values must be taken
// from that text, as ColumnFilterValues does. Without filters each row passes.
bool TQVZColumnFilterProxy::filterAcceptsRow(int SourceRow, const QModelIndex& SourceParent) const {
  for (const auto& [column, value] : FFilters)
    if (sourceModel()->index(SourceRow, column, SourceParent).data(Qt::DisplayRole).toString() != value)
      return false;
  return true;
}

bool TQVZColumnFilterProxy::lessThan(const QModelIndex& Left, const QModelIndex& Right) const {
  const QVariant left = Left.data(SortRole);
  const QVariant right = Right.data(SortRole);
  // Numbers are compared as such only when both sides are doubles; anything else is ordered as
  // text by the rules of the user's locale.
  if (left.typeId() == QMetaType::Double && right.typeId() == QMetaType::Double)
    return left.toDouble() < right.toDouble();
  return QString::localeAwareCompare(left.toString(), right.toString()) < 0;
}

// ---- the frame ----

TFrameSearchQVZ::TFrameSearchQVZ(QWidget* Parent) : TFrameSearchQVZ(Parent, SessionStore()) {}

TFrameSearchQVZ::TFrameSearchQVZ(QWidget* Parent, TQVZSearchPresenter::TDisplayStore Store)
    : QWidget(Parent), FPresenter(std::move(Store)) {
  // The order counts: the sync writes to the controls and the model, so they are built first, and
  // the callback is set only when it has something to fill.
  BuildControls();
  FPresenter.OnChanged = [this] { SyncFromPresenter(); };
  SyncFromPresenter();
}

// The presenter is destroyed after this body has run; without its callback it can no longer call
// into the frame.
TFrameSearchQVZ::~TFrameSearchQVZ() { FPresenter.OnChanged = nullptr; }

// The one place that decides which columns can be filtered. The header triangle, the header menu
// and ChooseColumnFilter all ask here, so they cannot disagree.
bool TFrameSearchQVZ::ColumnFiltered(int Column) {
  return (Column >= scM1 && Column <= scM6) || Column == scCodeNumber || Column == scKv;
}

void TFrameSearchQVZ::BuildControls() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  // The filters wrap: side by side (in German, with the longest application code) they are wider
  // than the room the station page leaves beside its left column, and the whole page would scroll
  // sideways.
  auto* filtersPanel = new QWidget(this);
  auto* filters = new TFlowLayout(filtersPanel);
  filters->setContentsMargins(0, 0, 0, 0);

  auto* applicationPanel = new QWidget(filtersPanel);
  auto* application = new QVBoxLayout(applicationPanel);
  application->setContentsMargins(0, 0, 0, 0);
  application->addWidget(new QLabel(Tr("Application code:"), applicationPanel));
  CBApplicationCode = new QComboBox(applicationPanel);
  application->addWidget(CBApplicationCode);
  application->addStretch(1);
  filters->addWidget(applicationPanel);

  auto* housing = new QGroupBox(Tr("Housing:"), this);
  auto* housingGrid = new QGridLayout(housing);
  auto* housingGroup = new QButtonGroup(this);
  for (int i = 0; i < QVZSearchHousingCount; ++i) {
    const std::string caption = QVZSearchHousingCaption(static_cast<TQVZSearchHousing>(i));
    RBHousing[i] = new QRadioButton(i == 0 ? Tr("All") : Q(caption), housing);
    // The id is the housing's enumeration value, which the click handler casts back and
    // SyncFromPresenter uses as index in RBHousing.
    housingGroup->addButton(RBHousing[i], i);
    // Fills columns of four from top to bottom: number 5 lands in row 1 of column 1.
    housingGrid->addWidget(RBHousing[i], i % 4, i / 4);
  }
  filters->addWidget(housing);

  auto* modules = new QGroupBox(Tr("Modules:"), this);
  auto* modulesLayout = new QVBoxLayout(modules);
  RBModuleAll = new QRadioButton(Tr("All"), modules);
  RBModule4 = new QRadioButton(QStringLiteral("4"), modules);
  RBModule6 = new QRadioButton(QStringLiteral("6"), modules);
  auto* moduleGroup = new QButtonGroup(this);
  // The ids are the module counts themselves, with 0 for all, so SetModules can take an id as it
  // comes.
  moduleGroup->addButton(RBModuleAll, 0);
  moduleGroup->addButton(RBModule4, 4);
  moduleGroup->addButton(RBModule6, 6);
  for (QRadioButton* button : {RBModuleAll, RBModule4, RBModule6})
    modulesLayout->addWidget(button);
  modulesLayout->addStretch(1);
  filters->addWidget(modules);

  auto* connection = new QGroupBox(Tr("Connection:"), this);
  auto* connectionGrid = new QGridLayout(connection);
  connectionGrid->addWidget(new QLabel(Tr("Type:"), connection), 0, 0);
  CBConnectionType = new QComboBox(connection);
  connectionGrid->addWidget(CBConnectionType, 0, 1);
  connectionGrid->addWidget(new QLabel(Tr("Size:"), connection), 1, 0);
  CBConnectionSizes = new QComboBox(connection);
  connectionGrid->addWidget(CBConnectionSizes, 1, 1);
  connectionGrid->setRowStretch(2, 1);
  filters->addWidget(connection);

  auto* displayPanel = new QWidget(filtersPanel);
  auto* display = new QVBoxLayout(displayPanel);
  display->setContentsMargins(0, 0, 0, 0);
  BtnResetFilters = new QPushButton(Tr("Reset all filters"), displayPanel);
  CBShowDiagram = new QCheckBox(Tr("Show diagram"), displayPanel);
  CBShowTypecode = new QCheckBox(Tr("Show type code"), displayPanel);
  display->addWidget(BtnResetFilters);
  display->addWidget(CBShowDiagram);
  display->addWidget(CBShowTypecode);
  display->addStretch(1);
  filters->addWidget(displayPanel);
  root->addWidget(filtersPanel);

  SGStandardQVZ = new QTableView(this);
  FModel = new TQVZSearchModel(FPresenter, this);
  FProxy = new TQVZColumnFilterProxy(this);
  FProxy->setSourceModel(FModel);
  SGStandardQVZ->setModel(FProxy);
  SGStandardQVZ->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGStandardQVZ->setSelectionMode(QAbstractItemView::SingleSelection);
  SGStandardQVZ->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGStandardQVZ->setSortingEnabled(true);
  // Switching sorting on sorts at once by the header's current column. Column -1 undoes that, and
  // the stations stand in the presenter's order until the user clicks a header.
  SGStandardQVZ->sortByColumn(-1, Qt::AscendingOrder);
  SGStandardQVZ->setMouseTracking(true);
  SGStandardQVZ->verticalHeader()->setVisible(false);
  SGStandardQVZ->horizontalHeader()->setMinimumHeight(22);
  // The custom policy makes the header emit customContextMenuRequested, which opens the filter
  // menu.
  SGStandardQVZ->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  root->addWidget(SGStandardQVZ, 1);
  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(SGStandardQVZ);

  // A combo box reports changes made by code as well, hence the test of FSyncing. The radio groups
  // below do without it, because idClicked comes from the user's clicks only.
  connect(CBApplicationCode, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (!FSyncing)
      FPresenter.SetApplicationCode(Index);
  });
  connect(housingGroup, &QButtonGroup::idClicked, this,
          [this](int Id) { FPresenter.SetHousing(static_cast<TQVZSearchHousing>(Id)); });
  connect(moduleGroup, &QButtonGroup::idClicked, this, [this](int Id) { FPresenter.SetModules(Id); });
  connect(CBConnectionType, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (!FSyncing)
      FPresenter.SetConnectionType(Index);
  });
  connect(CBConnectionSizes, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (!FSyncing)
      FPresenter.SetConnectionSize(Index);
  });
  connect(BtnResetFilters, &QPushButton::clicked, this, &TFrameSearchQVZ::ResetFilters);
  for (QCheckBox* box : {CBShowDiagram, CBShowTypecode})
    connect(box, &QCheckBox::toggled, this, [this] {
      // toggled also fires when SyncFromPresenter sets the boxes. Both states are passed together,
      // so the sync must not be answered while only the first box has been set.
      if (!FSyncing)
        FPresenter.SetDisplay(CBShowDiagram->isChecked(), CBShowTypecode->isChecked());
    });
  connect(SGStandardQVZ, &QTableView::doubleClicked, this, [this] {
    if (OnSelected)
      OnSelected();
  });
  connect(SGStandardQVZ->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
          [this](const QPoint& Position) { ShowHeaderMenu(Position); });
}

void TFrameSearchQVZ::SyncFromPresenter() {
  // Stays set to the end of the method. Without it, filling the first combo box would change the
  // presenter's filter and start a nested sync while the other controls still show old values.
  FSyncing = true;
  FillCombo(CBApplicationCode, FPresenter.ApplicationCodes(), FPresenter.ApplicationCodeIndex());
  FillCombo(CBConnectionType, FPresenter.ConnectionTypes(), FPresenter.ConnectionTypeIndex());
  FillCombo(CBConnectionSizes, FPresenter.ConnectionSizes(), FPresenter.ConnectionSizeIndex());
  RBHousing[static_cast<int>(FPresenter.Housing())]->setChecked(true);
  (FPresenter.Modules() == 4 ? RBModule4 : FPresenter.Modules() == 6 ? RBModule6 : RBModuleAll)->setChecked(true);
  CBShowDiagram->setChecked(FPresenter.ShowDiagram());
  CBShowTypecode->setChecked(FPresenter.ShowTypecode());
  FModel->Reset();
  // Visibility follows the display choices, so it is set before the columns and rows are measured.
  for (int col = 0; col < scColumnCount; ++col)
    SGStandardQVZ->setColumnHidden(col, !FPresenter.ColumnVisible(col));
  SGStandardQVZ->resizeColumnsToContents();
  for (int col = 0; col < scColumnCount; ++col)
    SGStandardQVZ->setColumnWidth(col, SGStandardQVZ->columnWidth(col) + 4);
  // Has to come before KeepRoomForStations, which derives the table's minimum height from the
  // actual row heights.
  SGStandardQVZ->resizeRowsToContents();
  KeepRoomForStations();
  // Counts the proxy's rows, since a header filter may hide all that the presenter lists. Row 0 is
  // the first in the order shown, not necessarily the presenter's first.
  if (FProxy->rowCount() > 0)
    SGStandardQVZ->selectRow(0);
  FSyncing = false;
}

void TFrameSearchQVZ::ResetFilters() {
  // The header filters live in the proxy and are unknown to the presenter, so they outlast an
  // ordinary sync and need clearing here. Clearing them first lets a sync started by the
  // presenter's reset measure and select over the whole list.
  FProxy->ClearColumnFilters();
  FPresenter.ResetFilters();
}

void TFrameSearchQVZ::RefreshUnits() {
  FModel->Reword();
  // Texts in other units have other lengths, so the widths are measured again; sorting and
  // selection are left alone.
  SGStandardQVZ->resizeColumnsToContents();
  for (int col = 0; col < scColumnCount; ++col)
    SGStandardQVZ->setColumnWidth(col, SGStandardQVZ->columnWidth(col) + 4);
}

void TFrameSearchQVZ::KeepRoomForStations() {
  // Below the filters the table keeps room for eight stations as tall as their rows are (a row
  // with the station's diagram is several lines high), however little room the page has: the
  // page scrolls instead of the table becoming a slit. The columns are wide (type code, diagram):
  // where the page is narrower the table scrolls sideways, and the room for that scroll bar is
  // kept too.
  constexpr int ShownStations = 8;
  int height = TableHeightForRows(*SGStandardQVZ, ShownStations);
  // Filters that leave no station keep the room of eight plain rows: the page does not jump.
  if (FProxy->rowCount() == 0)
    height += ShownStations * SGStandardQVZ->verticalHeader()->defaultSectionSize();
  SGStandardQVZ->setMinimumHeight(height);
}

const TQVZDBPredefined* TFrameSearchQVZ::PreDefSelected() const {
  const QModelIndex current = SGStandardQVZ->currentIndex();
  if (!current.isValid())
    return nullptr;
  // The view's index belongs to the proxy. After sorting or filtering, view row 0 may be source
  // row 7, and the presenter knows only source rows.
  return FPresenter.PreDefSelected(FProxy->mapToSource(current).row());
}

std::string TFrameSearchQVZ::TypeCode() const {
  const TQVZDBPredefined* station = PreDefSelected();
  // Without a selected station the answer is an empty string.
  return station != nullptr ? station->TypeCodeStr() : std::string();
}

// Reads the source model and not the proxy, so values hidden by the present filter are offered too
// and the user can switch directly from one to another. The set drops duplicates and orders the
// rest as plain text. Empty cells are left out, because an empty value stands for no filter.
QStringList TFrameSearchQVZ::ColumnFilterValues(int Column) const {
  std::set<QString> values;
  for (int row = 0; row < FModel->rowCount(); ++row) {
    const QString text = FModel->index(row, Column).data(Qt::DisplayRole).toString();
    if (!text.isEmpty())
      values.insert(text);
  }
  QStringList list{QString::fromLatin1(AllValues)};
  for (const QString& value : values)
    list.append(value);
  return list;
}

void TFrameSearchQVZ::ChooseColumnFilter(int Column, const QString& Value) {
  if (!ColumnFiltered(Column))
    return;
  // The entry for all values turns into the empty string, with which the proxy removes the
  // column's filter.
  FProxy->SetColumnFilter(Column, Value == QLatin1String(AllValues) ? QString() : Value);
  // The new filter may have hidden the selected row, so the first remaining one is selected; with
  // none left there is nothing to select.
  if (FProxy->rowCount() > 0)
    SGStandardQVZ->selectRow(0);
}

void TFrameSearchQVZ::ShowHeaderMenu(const QPoint& Position) {
  // Gives the logical column, which stays right with hidden columns. A click beside the last
  // column gives -1, which is not a filterable column, so no menu opens.
  const int column = SGStandardQVZ->horizontalHeader()->logicalIndexAt(Position);
  if (!ColumnFiltered(column))
    return;
  QMenu menu(this);
  const QString current = FProxy->ColumnFilter(column);
  for (const QString& value : ColumnFilterValues(column)) {
    // Only the menu text has its line feeds replaced. The action keeps the unchanged value, since
    // the proxy compares it exactly with the cell's text.
    QAction* action = menu.addAction(QString(value).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    action->setCheckable(true);
    // With no filter set the entry for all values carries the tick, otherwise the value in force.
    action->setChecked(value == current || (current.isEmpty() && value == QLatin1String(AllValues)));
    connect(action, &QAction::triggered, this, [this, column, value] { ChooseColumnFilter(column, value); });
  }
  // Blocks until the menu closes, which allows the menu to be a local object. Position is relative
  // to the header, so it is mapped from there.
  menu.exec(SGStandardQVZ->horizontalHeader()->mapToGlobal(Position));
}

} // namespace fp
