/*
 * Holds and edits the default selection criteria, velocities and saturation temperature drops per
 * component row and line-type column, for subcritical and transcritical systems. LoadPreferences
 * copies the stored sets into one cell table per system, and the three grids of a system show
 * different fields of those same cells. The Qt model keeps no data: it asks Text and Editable for
 * what to show and passes edits to SetText, which converts them to SI and marks the cell.
 * SavePreferences writes the cells back by line type and function number. Loading calls OnChanged,
 * through which an existing view resets its models and sizes its columns anew.
 */
#include "app/CPreferencesCriteriaGrids.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/UCommonFunctions.h"
#include "ui/foundation/UGridExportMenu.h"
#include "units/CUnitController.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {

using TS = TSelectionCriteriaGrids;

// A grid row: the function number under which its values are stored, and its name as untranslated
// source text. Text translates the name at each call, so the table itself holds no language.
struct TRowDef {
  int Function;
  const char* Name;
};

// The position in this table is the grid row minus one, and the row enums below repeat these
// positions: "Expansion valves" at index 4 is scExpansion = 5. Moving or inserting a row means
// changing those enums too, or Applies and LoadRow will test the wrong products.
constexpr std::array<TRowDef, 15> SubcriticalRows{{
    {300, trNoop("Control and Regulating valves")},
    {100, trNoop("Solenoid valves")},
    {200, trNoop("Check valves")},
    {1000, trNoop("Stop and shut off valves")},
    {400, trNoop("Expansion valves")},
    {1600, trNoop("Constant pressure valves")},
    {1400, trNoop("Filters and strainers")},
    {1200, trNoop("Filter driers")},
    {1300, trNoop("Burnout filters")},
    {1100, trNoop("Sight glasses")},
    {2100, trNoop("Steel pipes")},
    {2200, trNoop("Steel fittings")},
    {3100, trNoop("Copper pipes")},
    {3200, trNoop("Copper fittings")},
    {500, trNoop("QVZ Valve station")},
}};

// The transcritical valves, then the subcritical rows without the constant-pressure valves.
const std::array<TRowDef, 15>& TranscriticalRows() {
  // Built once, on first use, and kept for the whole run, so the references that Row hands out
  // stay valid.
  static const std::array<TRowDef, 15> rows = [] {
    std::array<TRowDef, 15> result{};
    result[0] = {1500, trNoop("Transcritical valves")};
    // Index 0 is taken by the transcritical valves; dropping the one row with 1600 leaves 14 rows
    // for the other 14 places. The fixed size of 15 depends on that balance. The shift also moves
    // the expansion valves from row 5 to row 6, while from row 7 on both systems have the same
    // rows.
    std::size_t next = 1;
    for (const TRowDef& row : SubcriticalRows)
      if (row.Function != 1600)
        result[next++] = row;
    return result;
  }();
  return rows;
}

// The order is the column order of the grid, column 1 being index 0. The sc constants below name
// columns by this position: ltLiquidFeedLine at index 4 is scLiquidFeed = 5.
constexpr std::array<TLineType, 10> SubcriticalColumns{
    TLineType::ltDischargeLine,       TLineType::ltLiquidLine,    TLineType::ltIntTwoPhaseLine,
    TLineType::ltSuctionLine,         TLineType::ltLiquidFeedLine, TLineType::ltWetReturnLine,
    TLineType::ltCommonHGDefrostLine, TLineType::ltHGDefrostLine, TLineType::ltHGDefrostDrainLine,
    TLineType::ltHGDefIntDrainOutLine};

// The tc constants below follow this order in the same way: tcGasCooler = 2 is ltTCReceiverInLine,
// tcLiquidMT = 5 is ltTCLiquidLineMT.
constexpr std::array<TLineType, 8> TranscriticalColumns{
    TLineType::ltTCDischargeLine,    TLineType::ltTCReceiverInLine, TLineType::ltTCBypassLine,
    TLineType::ltTCCommonLiquidLine, TLineType::ltTCLiquidLineMT,   TLineType::ltTCSuctionLineMT,
    TLineType::ltTCLiquidLineLT,     TLineType::ltTCSuctionLineLT};

// Subcritical columns and transcritical columns by their number in the grid.
enum { scDischarge = 1, scLiquidFeed = 5, scWetReturn = 6 };
enum { tcDischarge = 1, tcGasCooler = 2, tcLiquidMT = 5, tcLiquidLT = 7 };
// Rows of the grids.
enum { scExpansion = 5, scConstantPressure = 6, scFilterDrier = 8, scBurnout = 9, scSightGlass = 10 };
enum { tcValves = 1, tcExpansion = 6, tcFilterDrier = 8, tcBurnout = 9, tcSightGlass = 10 };

// Takes grid rows from 1 on. Row 0, the heading, would turn into a huge index, which at() answers
// with std::out_of_range, so callers sort out the heading first.
const TRowDef& Row(TS::TSystemKind System, int Row) {
  return (System == TS::skSubcritical ? SubcriticalRows : TranscriticalRows()).at(static_cast<std::size_t>(Row - 1));
}

// Rows whose products are chosen by their load, whatever the table says.
bool LoadRow(TS::TSystemKind System, int Row) {
  return System == TS::skSubcritical ? (Row == scExpansion || Row == scConstantPressure)
                                     : (Row == tcValves || Row == tcExpansion);
}

// Uses the same program format settings with which SetText parses, so the decimal sign shown is
// the one accepted on input.
std::string NumberText(double Value, int SignificantDigits, int MaxDecimals) {
  return FormatSignificantFixed(SignificantDigits, MaxDecimals, 12, Value, ProgramFormatSettings());
}


// ---- the widgets ----

// One grid of one system over the page's cells; row 0 and column 0 are its fixed cells.
class TCriteriaModel final : public QAbstractTableModel {
public:
  TCriteriaModel(TS& Grids, TS::TSystemKind System, TS::TGridKind Grid, QObject* Parent)
      : QAbstractTableModel(Parent), FGrids(Grids), FSystem(System), FGrid(Grid) {}

  // The table is flat, so a valid parent has no children. The counts include the heading row and
  // column, which are ordinary cells of the model here; the view hides Qt's own headers for that
  // reason.
  int rowCount(const QModelIndex& Parent) const override { return Parent.isValid() ? 0 : TS::RowCount(FSystem); }
  int columnCount(const QModelIndex& Parent) const override {
    return Parent.isValid() ? 0 : TS::ColumnCount(FSystem);
  }
  QVariant data(const QModelIndex& Index, int Role) const override {
    const bool fixed = Index.row() == 0 || Index.column() == 0;
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      // Editing starts from exactly the displayed text. The delegate relies on this when it looks
      // up the current criterion among the entries of its list.
      return Q(FGrids.Text(FSystem, FGrid, Index.row(), Index.column()));
    case Qt::ToolTipRole:
      // A line or product name in full, also where its cell is narrower than the name.
      return fixed ? Q(FGrids.Text(FSystem, FGrid, Index.row(), Index.column())) : QVariant();
    case Qt::BackgroundRole:
      if (fixed)
        return QApplication::palette().button();
      // Cells that cannot be edited take the window colour, so "-" in a locked cell looks
      // different from "-" in a cell that merely has no value yet.
      if (!FGrids.Editable(FSystem, FGrid, Index.row(), Index.column()))
        return QApplication::palette().window();
      return {};
    case Qt::TextAlignmentRole:
      if (fixed)
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
      return QVariant((FGrid == TS::gkCriteria ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    default:
      return {};
    }
  }
  Qt::ItemFlags flags(const QModelIndex& Index) const override {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (FGrids.Editable(FSystem, FGrid, Index.row(), Index.column()))
      flags |= Qt::ItemIsEditable;
    return flags;
  }
  // Returning false tells Qt that nothing changed. SetText does not call OnChanged, so a single
  // edit repaints its own cell through dataChanged and does not reset the grids, which would lose
  // the selection.
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override {
    if (Role != Qt::EditRole ||
        !FGrids.SetText(FSystem, FGrid, Index.row(), Index.column(), Value.toString().toStdString()))
      return false;
    emit dataChanged(Index, Index);
    return true;
  }
  // The model has no copy to renew; the reset only makes the view ask for every text again.
  void Reload() {
    beginResetModel();
    endResetModel();
  }

  TS::TSystemKind System() const { return FSystem; }
  TS::TGridKind Grid() const { return FGrid; }

private:
  TS& FGrids;
  TS::TSystemKind FSystem;
  TS::TGridKind FGrid;
};

// A drop-down list for criterion cells, a plain line edit for velocities and drops.
class TCriteriaDelegate final : public QStyledItemDelegate {
public:
  TCriteriaDelegate(TS& Grids, QObject* Parent) : QStyledItemDelegate(Parent), FGrids(Grids) {}

  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // Valid only while the delegate sits on a view whose model is a TCriteriaModel itself. With a
    // proxy model in between, Index.model() would be the proxy and this cast would be wrong.
    const auto* model = static_cast<const TCriteriaModel*>(Index.model());
    if (model->Grid() != TS::gkCriteria) {
      auto* edit = new QLineEdit(Parent);
      edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      return edit;
    }
    auto* combo = new QComboBox(Parent);
    // The choices depend on the column, as some transcritical lines offer no saturation
    // temperature drop.
    for (const std::string& choice : FGrids.CriterionChoices(model->System(), Index.column()))
      combo->addItem(Q(choice));
    return combo;
  }
  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
    const QString text = Index.data(Qt::EditRole).toString();
    // If the cell's text is not among the choices, findText gives -1 and the list opens with
    // nothing selected, instead of on its first entry.
    if (auto* combo = qobject_cast<QComboBox*>(Editor))
      combo->setCurrentIndex(combo->findText(text));
    else if (auto* edit = qobject_cast<QLineEdit*>(Editor))
      edit->setText(text);
  }
  void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(Editor)) {
      // With nothing selected the cell keeps its criterion. Without this test, opening and leaving
      // a cell whose criterion is not offered would overwrite it with an empty text.
      if (combo->currentIndex() >= 0)
        Model->setData(Index, combo->currentText(), Qt::EditRole);
    } else if (auto* edit = qobject_cast<QLineEdit*>(Editor)) {
      Model->setData(Index, edit->text(), Qt::EditRole);
    }
  }

private:
  TS& FGrids;
};

// The widget over the cells: a tab per system, and in each a tab per grid. It keeps a reference to
// the grids object and writes to it in its destructor, so that object has to outlive the view.
class TCriteriaView final : public QWidget {
public:
  TCriteriaView(TS& Grids, QWidget* Parent) : QWidget(Parent), FGrids(Grids) {
    setObjectName(QStringLiteral("TSSelectionCriteria"));
    auto* layout = new QVBoxLayout(this);
    auto* systems = new QTabWidget(this);
    systems->setObjectName(QStringLiteral("PCSelectionCriteria"));
    layout->addWidget(systems);
    auto* delegate = new TCriteriaDelegate(FGrids, this);
    const std::array<std::array<const char*, 3>, 2> names{
        {{"SGSel", "SGDefVel", "SGDefTemp"}, {"SGSelTrans", "SGDefVelTrans", "SGDefTempTrans"}}};
    const std::array<const char*, 2> systemCaptions{trNoop("Subcritical systems"), trNoop("Transcritical systems")};
    const std::array<const char*, 3> gridCaptions{trNoop("Default selection criteria"), trNoop("Default velocities"),
                                                  trNoop("Default saturation temperature drops")};
    // The loop counters are cast to TSystemKind and TGridKind further down, so the names and
    // captions above must stay in the order of those enums.
    for (int s = 0; s < 2; ++s) {
      auto* grids = new QTabWidget();
      grids->setObjectName(s == 0 ? QStringLiteral("PCSubcritical") : QStringLiteral("PCTranscritical"));
      systems->addTab(grids, Q(fp::tr(systemCaptions[static_cast<std::size_t>(s)])));
      for (int g = 0; g < 3; ++g) {
        auto* page = new QWidget();
        auto* pageLayout = new QVBoxLayout(page);
        if (g == TS::gkVelocity) {
          auto* header = new QLabel(Q(FGrids.VelocityHeader()), page);
          header->setObjectName(s == 0 ? QStringLiteral("LblVelocities") : QStringLiteral("LblVelocitiesTrans"));
          pageLayout->addWidget(header);
        } else if (g == TS::gkDrop) {
          auto* header = new QLabel(Q(FGrids.DropHeader()), page);
          header->setObjectName(s == 0 ? QStringLiteral("LblDrops") : QStringLiteral("LblDropsTrans"));
          header->setWordWrap(true);
          pageLayout->addWidget(header);
        }
        auto* view = new QTableView(page);
        view->setObjectName(QString::fromLatin1(names[static_cast<std::size_t>(s)][static_cast<std::size_t>(g)]));
        auto* model =
            new TCriteriaModel(FGrids, static_cast<TS::TSystemKind>(s), static_cast<TS::TGridKind>(g), view);
        view->setModel(model);
        view->setItemDelegate(delegate);
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->setWordWrap(true);
        view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                              QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        // "Export to Excel..." on the grid's right-click menu.
        (new TAdvSGExportToExcelMenu(view))->setParent(view);
        pageLayout->addWidget(view, 1);
        grids->addTab(page, Q(fp::tr(gridCaptions[static_cast<std::size_t>(g)])));
        // FModels and FViews are filled in step; Refresh pairs them by index.
        FModels.push_back(model);
        FViews.push_back(view);
      }
    }
    // There is one callback slot, so the grids object serves one view at a time: a second view
    // would take the slot from the first.
    FGrids.OnChanged = [this] { Refresh(); };
    Refresh();
  }
  // The callback captures this view. Left in place, the next LoadPreferences would call into a
  // destroyed widget.
  ~TCriteriaView() override { FGrids.OnChanged = nullptr; }

private:
  void Refresh() {
    for (std::size_t i = 0; i < FModels.size(); ++i) {
      FModels[i]->Reload();
      SizeColumns(*FViews[i]);
    }
  }

  // The columns to their contents; a line name longer than the longest criterion wraps in the
  // taller fixed row, but only between its words: a column is never narrower than the longest
  // word of its line name ("Flüssigkeitszuleitung" in German), which was cut to "Flüssigke...".
  static void SizeColumns(QTableView& View) {
    View.resizeColumnsToContents();
    const QFontMetrics metrics = View.fontMetrics();
    const QAbstractItemModel& model = *View.model();
    // The sample number sets a least width for the limit, so that grids full of "-" still leave
    // room to type a value.
    int cells = metrics.horizontalAdvance(QStringLiteral("00000.000"));
    // Starts at row 1 because the line names are what has to wrap; counting them here would raise
    // the limit to the longest name.
    for (int r = 1; r < model.rowCount(); ++r)
      for (int c = 1; c < model.columnCount(); ++c)
        cells = std::max(cells, metrics.horizontalAdvance(model.index(r, c).data().toString()));
    constexpr int Padding = 12;
    cells += Padding;
    for (int c = 1; c < model.columnCount(); ++c) {
      int word = 0;
      for (const QString& part : model.index(0, c).data().toString().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        word = std::max(word, metrics.horizontalAdvance(part) + Padding);
      // The content width is capped at the widest cell, then raised to the longest heading word.
      // With a content width of 150, cells of 92 and a longest word of 72 the column gets 92 and
      // the name wraps; with a word of 132 it gets 132.
      View.setColumnWidth(c, std::max(std::min(View.columnWidth(c), cells), word));
    }
    // Has to come after the column widths, since the height of a wrapped heading depends on them.
    View.resizeRowsToContents();
  }

  TS& FGrids;
  std::vector<TCriteriaModel*> FModels;
  std::vector<QTableView*> FViews;
};

} // namespace

// Without a unit controller from the caller the object creates and owns one, so Units() can be
// dereferenced in either case. A controller passed in is not owned and must live as long as this
// object.
TSelectionCriteriaGrids::TSelectionCriteriaGrids(TUnitController* Units) : FUnits(Units) {
  if (FUnits == nullptr) {
    FOwnUnits = std::make_unique<TUnitController>();
    FUnits = FOwnUnits.get();
  }
  // Only the inner cells are stored, without the heading row and column; Cell computes its index
  // on the same basis.
  for (TSystemKind system : {skSubcritical, skTranscritical})
    FCells[system].resize(static_cast<std::size_t>((RowCount(system) - 1) * (ColumnCount(system) - 1)));
}

TSelectionCriteriaGrids::~TSelectionCriteriaGrids() = default;

TUnitController& TSelectionCriteriaGrids::Units() const { return *FUnits; }

TLineType TSelectionCriteriaGrids::ColumnLineType(TSystemKind System, int Col) {
  return System == skSubcritical ? SubcriticalColumns.at(static_cast<std::size_t>(Col - 1))
                                 : TranscriticalColumns.at(static_cast<std::size_t>(Col - 1));
}

int TSelectionCriteriaGrids::RowFunction(TSystemKind System, int RowIdx) { return Row(System, RowIdx).Function; }

// Whether the user has a choice in this cell. Load rows never apply. Otherwise only filter driers,
// burnout filters and sight glasses have exceptions: in subcritical systems a filter drier is left
// out of discharge and wet return lines, a sight glass out of the liquid feed line as well; in
// transcritical systems all three are left out of the discharge line only.
bool TSelectionCriteriaGrids::Applies(TSystemKind System, int Row, int Col) {
  if (LoadRow(System, Row))
    return false;
  if (System == skSubcritical) {
    if (Row == scFilterDrier)
      return Col != scDischarge && Col != scWetReturn;
    if (Row == scBurnout || Row == scSightGlass)
      return Col != scDischarge && Col != scLiquidFeed && Col != scWetReturn;
    return true;
  }
  if (Row == tcFilterDrier || Row == tcBurnout || Row == tcSightGlass)
    return Col != tcDischarge;
  return true;
}

// Pipe rows, such as 11 and 13 in both grids, hold their drop per length, the others as a plain
// temperature difference. Text, SetText and SavePreferences all have to ask here, or a value would
// be converted with the wrong unit.
bool TSelectionCriteriaGrids::PipeRow(TSystemKind System, int Row) {
  const int function = RowFunction(System, Row);
  return function == 2100 || function == 2600 || function == 3100;
}

// Row by row, from grid row and column 1 on. With the ten subcritical lines, row 2, column 3 is
// index 1 * 10 + 2 = 12.
TSelectionCriteriaGrids::TCell& TSelectionCriteriaGrids::Cell(TSystemKind System, int Row, int Col) {
  return FCells[System].at(static_cast<std::size_t>((Row - 1) * (ColumnCount(System) - 1) + (Col - 1)));
}

const TSelectionCriteriaGrids::TCell& TSelectionCriteriaGrids::Cell(TSystemKind System, int Row, int Col) const {
  return FCells[System].at(static_cast<std::size_t>((Row - 1) * (ColumnCount(System) - 1) + (Col - 1)));
}

void TSelectionCriteriaGrids::LoadPreferences(const TDefaultSelectionValues& Values) {
  for (TSystemKind system : {skSubcritical, skTranscritical})
    for (int row = 1; row < RowCount(system); ++row)
      for (int col = 1; col < ColumnCount(system); ++col) {
        const TDefaultSelectionSet stored =
            Values.DefaultSelectionSet(ColumnLineType(system, col), RowFunction(system, row));
        // Load rows are read too, because Text looks at their stored criterion in subcritical
        // systems. Edited starts as false, so loading discards the marks of earlier edits.
        Cell(system, row, col) = {stored.SelectionCriteria, stored.Velocity, stored.DTSat, false};
      }
  if (OnChanged)
    OnChanged();
}

void TSelectionCriteriaGrids::SavePreferences(TDefaultSelectionValues& Values) const {
  for (TSystemKind system : {skSubcritical, skTranscritical})
    for (int row = 1; row < RowCount(system); ++row)
      for (int col = 1; col < ColumnCount(system); ++col) {
        const TLineType line = ColumnLineType(system, col);
        // Load rows are written with this value unchanged, whatever criterion was loaded for them.
        TDefaultSelectionSet stored{TSelectionCriteria::scCapacity, -1.0, -1.0};
        if (!LoadRow(system, row)) {
          // What the cell shows is what is stored: a cell that does not apply shows "-".
          const TCell& cell = Cell(system, row, col);
          const bool applies = Applies(system, row, col);
          const bool dropShown = applies && !(system == skTranscritical && (col == tcDischarge || col == tcGasCooler));
          stored.SelectionCriteria = applies ? cell.Criterion : TSelectionCriteria::scDefault;
          // Negative means "no value", and each such velocity is stored as exactly -1.0: a typed
          // -3 shows "-" and is saved as -1.0.
          stored.Velocity = applies ? (cell.Velocity < 0.0 ? -1.0 : cell.Velocity) : -1.0;
          // Drops are evened out to -1.0 in the same way, except in pipe rows, where a negative
          // number is shown as a number and so is stored as it stands.
          stored.DTSat = dropShown ? (cell.Drop < 0.0 && !PipeRow(system, row) ? -1.0 : cell.Drop) : -1.0;
        }
        const int function = RowFunction(system, row);
        Values.SetDefaultSelectionSet(line, function, stored);
        // Product functions without a row of their own follow only cells edited since the last
        // load. Copying from unedited cells would overwrite values stored separately for them,
        // although the user changed nothing. Saving leaves the marks set.
        if (system != skSubcritical || !Cell(system, row, col).Edited)
          continue;
        // The steel pipes stand for steel and stainless connectors and stainless pipes, the steel
        // fittings for stainless fittings, the copper pipes for copper connectors.
        const std::vector<int> followers = function == 2100   ? std::vector<int>{2000, 2500, 2600}
                                           : function == 2200 ? std::vector<int>{2700}
                                           : function == 3100 ? std::vector<int>{3000}
                                                              : std::vector<int>{};
        // An edited steel pipe cell of the liquid line is thus stored under 2100 and again, for
        // the same line type, under 2000, 2500 and 2600.
        for (int follower : followers)
          Values.SetDefaultSelectionSet(line, follower, stored);
      }
}

// The headings must be handled first, as Cell and Applies expect real rows and columns. After them
// come cells without a choice, and only then the field that belongs to the grid.
std::string TSelectionCriteriaGrids::Text(TSystemKind System, TGridKind Grid, int RowIdx, int Col) const {
  if (RowIdx == 0)
    return Col == 0 ? fp::tr("Component") : LineTypeToString(ColumnLineType(System, Col));
  if (Col == 0) {
    const TRowDef& def = Row(System, RowIdx);
    return fp::tr(def.Name);
  }
  const TCell& cell = Cell(System, RowIdx, Col);
  if (!Applies(System, RowIdx, Col)) {
    if (Grid != gkCriteria || !LoadRow(System, RowIdx))
      return "-";
    // Load rows show "Load" where the load decides.
    if (System == skSubcritical)
      return cell.Criterion == TSelectionCriteria::scCapacity ? SelectionCriterionToStr(cell.Criterion) : "-";
    // In transcritical systems the column alone decides here; the loaded criterion is not
    // consulted.
    return Col == tcGasCooler || Col == tcLiquidMT || Col == tcLiquidLT
               ? SelectionCriterionToStr(TSelectionCriteria::scCapacity)
               : "-";
  }
  switch (Grid) {
  case gkCriteria:
    return SelectionCriterionToStr(cell.Criterion);
  case gkVelocity:
    if (cell.Velocity < 0.0)
      return "-";
    return Units().VelocityUnit().SIToString(cell.Velocity, ProgramFormatSettings());
  case gkDrop: {
    if (System == skTranscritical && (Col == tcDischarge || Col == tcGasCooler))
      return "-";
    const TUnitConvFamily& perLength = Units().TempDropPerLengthUnit();
    // Tested before the check for negative drops, so a pipe row shows a number whatever its sign.
    if (PipeRow(System, RowIdx))
      return perLength.SIToString(cell.Drop, ProgramFormatSettings());
    if (cell.Drop < 0.0)
      return "-";
    // The value is converted as a temperature difference but takes its digits from the selected
    // per-length unit, so both kinds of drop in this grid show the same precision.
    const TUnitConv& digits = perLength.Items(perLength.SelectedUnitIdx());
    return NumberText(Units().TemperatureDifferenceUnit().SIToUnit(cell.Drop), digits.SignificantDigits(),
                      digits.MaxDecimals());
  }
  }
  return {};
}

// Rows and columns of 0 are ruled out first, which lets SetText go straight to Cell. The drop
// exception covers the same two lines for which CriterionChoices leaves out the saturation
// temperature drop.
bool TSelectionCriteriaGrids::Editable(TSystemKind System, TGridKind Grid, int Row, int Col) const {
  if (Row == 0 || Col == 0 || !Applies(System, Row, Col))
    return false;
  return !(Grid == gkDrop && System == skTranscritical && (Col == tcDischarge || Col == tcGasCooler));
}

std::vector<std::string> TSelectionCriteriaGrids::CriterionChoices(TSystemKind System, int Col) const {
  std::vector<std::string> choices{SelectionCriterionToStr(TSelectionCriteria::scPressureDrop),
                                   SelectionCriterionToStr(TSelectionCriteria::scVelocity),
                                   SelectionCriterionToStr(TSelectionCriteria::scSize)};
  // Discharge and gas cooler lines of transcritical systems carry no saturated refrigerant.
  if (!(System == skTranscritical && (Col == tcDischarge || Col == tcGasCooler)))
    choices.push_back(SelectionCriterionToStr(TSelectionCriteria::scSatTempDrop));
  return choices;
}

// False means only that the cell is locked. Text that is not a number is accepted and clears the
// value.
bool TSelectionCriteriaGrids::SetText(TSystemKind System, TGridKind Grid, int Row, int Col, const std::string& Text) {
  if (!Editable(System, Grid, Row, Col))
    return false;
  TCell& cell = Cell(System, Row, Col);
  // Set before the text is looked at, so entering the same value again also counts as an edit and
  // makes SavePreferences write the follower functions.
  cell.Edited = true;
  if (Grid == gkCriteria) {
    cell.Criterion = StrToSelectionCriterion(Trim(Text));
    return true;
  }
  const std::optional<double> number = TryStrToFloat(Trim(Text), ProgramFormatSettings());
  // Anything unreadable, such as an empty text, becomes -1.0, which the velocity grid and the
  // non-pipe drops show as "-".
  double value = number ? *number : -1.0;
  if (Grid == gkVelocity) {
    // Only positive values are converted. A negative one is a mark and not a quantity, so -1.0
    // stays -1.0 whichever unit is selected.
    cell.Velocity = value > 0.0 ? Units().VelocityUnit().UnitToSI(value) : value;
  } else {
    const TUnitConvFamily& unit =
        PipeRow(System, Row) ? Units().TempDropPerLengthUnit() : Units().TemperatureDifferenceUnit();
    cell.Drop = value > 0.0 ? unit.UnitToSI(value) : value;
  }
  return true;
}

std::string TSelectionCriteriaGrids::VelocityHeader() const {
  return fp::tr("All velocities in") + " [" + Units().VelocityUnit().UnitString() + "]";
}

// Names two units because pipe rows and the other rows of the same grid are shown and read in
// different ones.
std::string TSelectionCriteriaGrids::DropHeader() const {
  return TrFormat("Temperature drop for pipes in [%s]. Temperature drop for other components in [%s].",
                  {Units().TempDropPerLengthUnit().UnitString(), Units().TemperatureDifferenceUnit().UnitString()});
}

QWidget* TSelectionCriteriaGrids::CreateView(QWidget* Parent) { return new TCriteriaView(*this, Parent); }

} // namespace fp
