/*
 * Turns a selection line into a table of display cells, and entered cell texts back into component
 * values. Fill rebuilds everything: column 0 holds the row names, each further column one position
 * of the line, and a separate strip on the right the totals. It also stores the line, its type and
 * the row items, on which the reading and editing methods depend, so it has to run before them.
 * The result, connection and drop rows are found by counting back from the last row, and Fill and
 * the row lookups must agree on these offsets. The free functions at the end hold rules of the
 * screen that need no grid.
 */
#include "ui/line/ULineGrid.h"

#include <algorithm>
#include <cmath>

#include "catalogue/CPerformanceDB.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CNQValve.h"
#include "equations/CQVZValve.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "model/CPipe.h"
#include "model/UUserInteraction.h"
#include "properties/UCatalogueText.h"
#include "properties/UMessageFormat.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACProductSelector.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "session/CPreferences.h"
#include "session/CResultColumns.h"
#include "session/CStandardConverters.h"
#include "session/UWarningTexts.h"
#include "ui/foundation/UPictureIndexes.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/UHolderResultGrid.h"
#include "units/CNumericValueHandler.h"
#include "properties/UPhysicalUnits.h"
#include "ui/foundation/UNumericInputLogic.h"

namespace fp {

namespace {

// The warning codes of the line itself that LineHasWarning looks for; other codes leave the totals
// strip unmarked.
constexpr int LineWarningCodes[] = {29, 52, 53};

std::string ShowSI(TNumericValueHandler& Converter, double SI) {
  // An undefined value and one the converter has no text for both show as a dash, so a total is
  // never blank.
  if (!IsDefined(SI))
    return "-";
  std::string text = Converter.SIValueToText(SI);
  return text.empty() ? std::string("-") : text;
}

// The transcritical high-pressure side has no saturation-temperature drop.
bool HighPressureTC(TLineType LineType) { return LineTypeTraits(LineType).TranscriticalHighPressure; }

int ResultIcon(const TLineComponent& C) {
  // Errors outrank warnings: 2 stands for an error, 1 for a warning alone, 0 for neither. Fill
  // treats a number above 0 as a reason to paint the column red.
  if (!C.ErrValue().Empty())
    return 2;
  return C.WarnValue().Empty() ? 0 : 1;
}

std::string Description(TLineComponent& S) {
  if (const auto* station = dynamic_cast<const TQVZValve*>(&S))
    return GetQVZValveDisplayName(*station);
  return GetComponentDescription(S, true);
}

int PictureOf(const TLineComponent& S) {
  const TPerformanceDB& db = GetPerformanceDB();
  const TCommercialIndustrial design = db.ComponentUsage().IsIndustrial(S.ProductFamily())
                                           ? TCommercialIndustrial::ciIndustrial
                                           : TCommercialIndustrial::ciCommercial;
  const auto* pipe = dynamic_cast<const TPipe*>(&S);
  // A pipe's picture also depends on its angle; other components pass 0.
  return ProductImageIndex(S.ComponentFunction(), design, S.ProductFamily(), pipe != nullptr ? pipe->Angle() : 0.0);
}

// An SI value in the unit the converter shows (SI when it has no unit controller).
double InShownUnit(TNumericValueHandler& Converter, double SI) {
  if (Converter.UnitController() == nullptr)
    return SI;
  const double shown = Converter.UnitController()->UnitFamilies().GetUnitConvFamily(Converter.UnitFamily()).SIToUnit(SI);
  return IsDefined(shown) ? shown : SI;
}

TLineComponent* SelectedOf(const TACSelectionLine& Line, int Index) {
  // Null both for a position without a selection and for a selected component of another class, so
  // callers test the result before using it.
  return dynamic_cast<TLineComponent*>(Line.Selected(Index));
}

TLineGridCell TextCell(std::string Text, TLineCellAlign Align) {
  TLineGridCell cell;
  cell.Text = std::move(Text);
  cell.Align = Align;
  return cell;
}

} // namespace

// ---- filling ----

void TLineGrid::Fill(TACSelectionLine* Line, bool ReCalc) {
  // The pointer is kept and used by the later reading and editing calls, so the line must stay
  // alive until the next Fill replaces it.
  FLine = Line;
  FItemsInGrid.Clear();
  FHasCodeNumbers = false;
  if (Line != nullptr) {
    FLineType = Line->Line().LineType();
    FColumns.SetupSelectionGridItems(FItemsInGrid, *Line, -1);
    // Recalculation comes before the sums and cells below, which read the results straight from
    // the components.
    if (ReCalc)
      Line->ReCalculate(true);
  }
  const int items = Line != nullptr ? Line->Count() : 0;
  const int rows = FixedRows + FItemsInGrid.Count();
  // An empty line still gets one blank column beside the names (2 columns in all), while three
  // positions give 4. ItemOfColumn answers -1 for that blank column.
  const int cols = std::max(items, 1) + 1;
  // Assigning fresh cells drops the icons, colours and bars of the previous fill; the code below
  // sets just what applies now.
  FCells.assign(static_cast<std::size_t>(rows), std::vector<TLineGridCell>(static_cast<std::size_t>(cols)));
  FRight.assign(static_cast<std::size_t>(rows), TLineGridCell());

  At(0, DistributionRow).Text = tr("DP distribution") + ":";
  for (int k = 0; k < FItemsInGrid.Count(); ++k)
    At(0, FixedRows + k).Text = FItemsInGrid[k].Name() + ":";
  if (Line == nullptr)
    return;

  double sumPos = 0.0;
  double sumNeg = 0.0;
  for (int i = 0; i < items; ++i)
    if (TLineComponent* s = SelectedOf(*Line, i)) {
      // Drops and gains are summed apart because each bar is a share of its own sign's sum. Drops
      // of 0.3 and 0.1 beside a gain of -0.2 give bars of 75, 25 and 100.
      const double dp = s->PressureDrop();
      (dp > 0.0 ? sumPos : sumNeg) += dp;
    }

  const TPerformanceDB& db = GetPerformanceDB();
  const std::string refrigerant = Line->OperatingConditions().Refrigerant();
  // The last row is the result and the one above it the connection check; both come out of the
  // item list, so they move with its length.
  const int last = rows - 1;
  const int connection = rows - 2;
  for (int i = 0; i < items; ++i) {
    const int c = i + 1;
    TLineComponent* s = SelectedOf(*Line, i);
    if (s == nullptr)
      continue;
    // Looked up until one family with code numbers is found; after that the flag stays true for
    // the whole line.
    if (!FHasCodeNumbers)
      if (const TComponentUsage* usage = db.ComponentUsage().Find(s->ProductFamily()))
        FHasCodeNumbers = usage->HasCodeNumber();
    At(c, HeaderRow) = TLineGridCell();
    At(c, HeaderRow).Icon = 3;
    TLineGridCell& picture = At(c, PictureRow);
    picture.Text = Description(*s);
    picture.Align = TLineCellAlign::caCentre;
    picture.Picture = PictureOf(*s);

    bool notReleased = false;
    if (const TComponentUsage* usage = db.GetCompUsageInfo(s->ProductFamily(), s->ComponentFunction())) {
      const auto found = usage->RefUsage.find(refrigerant);
      // A refrigerant without an entry is not marked. An entry other than ruAllowed marks the
      // column, which is wider than RefrigerantRefusal, where only ruNotAllowed counts.
      notReleased = found != usage->RefUsage.end() && found->second != TRefrigerantUsage::ruAllowed;
    }

    bool red = false;
    if (!s->ErrValue().Empty()) {
      At(c, DistributionRow) = TextCell("0", TLineCellAlign::caRight);
      // The dashes also replace entered values. ApplyShownValues cannot read a dash as a number
      // and therefore leaves the components' values alone.
      for (int row = FixedRows; row < last; ++row)
        At(c, row) = TextCell("-", TLineCellAlign::caRight);
      At(c, last).Icon = 2;
      red = true;
    } else {
      // A component the line's march did not reach (one before it failed) has no figures: its
      // zeros would read as a drop and a velocity of nothing. What the engineer entered stays.
      const bool reached = s->HasFigures();
      TLineGridCell& bar = At(c, DistributionRow);
      const double dp = s->PressureDrop();
      if (reached) {
        bar.Bar = PressureDropShare(dp, sumPos, sumNeg);
        bar.BarGain = dp <= 0.0;
      } else {
        bar = TextCell("-", TLineCellAlign::caRight);
      }
      // Stops before the connection row, as the last two rows are filled by their own rules below.
      for (int row = FixedRows; row < connection; ++row) {
        TLineGridCell& cell = At(c, row);
        const TSelectionGridItem& item = FItemsInGrid[row - FixedRows];
        cell.Text = reached || item.HasSetter(*s) ? item.GetValue(*s, FLineType) : "-";
        cell.Align = TLineCellAlign::caRight;
        FRight[static_cast<std::size_t>(row)].Align = TLineCellAlign::caRight;
      }
      if (connection >= FixedRows) {
        const int warning = Line->Items(i).ConnectionWarning;
        TLineGridCell& cell = At(c, connection);
        // A code without a text leaves the cell blank, though still right-aligned.
        if (const auto text = ConnectionWarningText(warning))
          cell.Text = *text;
        cell.Align = TLineCellAlign::caRight;
        if (warning == 60)
          cell.Background = LineCellNoFit;
        else if (warning >= 61 && warning <= 64)
          cell.Background = LineCellMaybeFit;
      }
      // A component that was not reached gets no result icon here and stays unmarked, since it has
      // no result to judge.
      if (last >= FixedRows && reached) {
        const int icon = ResultIcon(*s);
        At(c, last).Icon = icon;
        red = icon > 0;
      }
    }
    // Runs after the cells are filled: TextCell replaces a whole cell, so a colour set earlier
    // would be lost.
    for (int row = 0; row < rows; ++row) {
      At(c, row).Red = red;
      if (row >= FixedRows && CellIsEditable(c, row))
        At(c, row).Background = LineCellEditable;
    }
    // Has to follow the loop above, which sets Red on the header cell too and would clear this
    // mark for a component without messages. Balloon later reads the refrigerant back from this
    // header text.
    if (notReleased) {
      TLineGridCell& header = At(c, HeaderRow);
      header.Text = refrigerant;
      header.Align = TLineCellAlign::caCentre;
      header.Red = true;
    }
  }

  // The totals.
  FRight[DistributionRow] = TextCell(tr("Total"), TLineCellAlign::caRight);
  // The drop totals sit five and six rows from the end, so at least six item rows are needed; with
  // fewer, these offsets would land in the fixed rows.
  if (StandardConvertersExist() && rows - 6 >= FixedRows) {
    TStandardConverters& conv = GetStandardConverters();
    // A line with a component whose calculation failed has no totals to show: its pressures
    // are not known, and 0 would read as a line without drop.
    const bool failed = Line->Line().CompErrCnt() > 0;
    // The converter takes SI values, hence the factor from bar to Pa.
    const std::string dp = ShowSI(conv.DP(), failed ? UndefinedValue : Line->Line().DP_line() * PaPerBar);
    // Without a saturation-temperature row the pressure drop moves down one place. With 14 rows it
    // stands in row 9 here, otherwise in row 8 with the temperature drop in row 9. PressureDropRow
    // and SatTempDropRow repeat this choice.
    if (HighPressureTC(FLineType)) {
      FRight[static_cast<std::size_t>(rows - 5)] = TextCell(dp, TLineCellAlign::caRight);
    } else {
      FRight[static_cast<std::size_t>(rows - 5)] =
          TextCell(ShowSI(conv.DT(), failed ? UndefinedValue : Line->Line().DTsat_line()), TLineCellAlign::caRight);
      FRight[static_cast<std::size_t>(rows - 6)] = TextCell(dp, TLineCellAlign::caRight);
    }
  }
  const bool warned = LineHasWarning();
  // Comes after the totals are written, because each TextCell assignment resets Red.
  for (int row = DistributionRow; row < rows; ++row)
    FRight[static_cast<std::size_t>(row)].Red = warned;
  if (last >= FixedRows) {
    FRight[static_cast<std::size_t>(last)].Text.clear();
    FRight[static_cast<std::size_t>(last)].Icon = warned ? 1 : 0;
  }
}

// ---- reading ----

const TLineGridCell& TLineGrid::Cell(int Col, int Row) const {
  // Cells are stored row by row, so Row is the outer index. A negative index becomes a huge
  // unsigned one, and at() throws instead of reading outside the table.
  return FCells.at(static_cast<std::size_t>(Row)).at(static_cast<std::size_t>(Col));
}

const TLineGridCell& TLineGrid::RightCell(int Row) const { return FRight.at(static_cast<std::size_t>(Row)); }

int TLineGrid::ItemOfColumn(int Col) const {
  // Column 1 is position 0 and column Count() the last position. The name column and the filler
  // column of an empty line give -1.
  if (FLine == nullptr || Col < 1 || Col > FLine->Count())
    return -1;
  return Col - 1;
}

int TLineGrid::PressureDropRow() const { return HighPressureTC(FLineType) ? RowCount() - 5 : RowCount() - 6; }

// -1 says that this line type has no such row; it must be checked before the result is used as a
// row index.
int TLineGrid::SatTempDropRow() const { return HighPressureTC(FLineType) ? -1 : RowCount() - 5; }

bool TLineGrid::LineHasWarning() const {
  if (FLine == nullptr)
    return false;
  const TWarnList& warnings = FLine->Line().WarnValue();
  for (int k = 0; k < warnings.Count(); ++k)
    for (int code : LineWarningCodes)
      if (warnings.GetCode(k) == code)
        return true;
  return false;
}

const TSelectionGridItem* TLineGrid::RowItem(int Row) const {
  const int k = Row - FixedRows;
  // Null for the fixed rows above the items, which callers take as a row that has neither a name
  // nor an editor.
  return k >= 0 && k < FItemsInGrid.Count() ? &FItemsInGrid[k] : nullptr;
}

std::string TLineGrid::RowName(int Row) const {
  const TSelectionGridItem* gridItem = RowItem(Row);
  return gridItem != nullptr ? gridItem->OnlyName() : std::string();
}

int TLineGrid::RowNamed(const std::string& Name) const {
  // An empty name ends the loop at once and finds nothing. When two rows share a name, the upper
  // one is returned.
  for (int k = 0; k < FItemsInGrid.Count() && !Name.empty(); ++k)
    if (FItemsInGrid[k].OnlyName() == Name)
      return FixedRows + k;
  return -1;
}

TLineBalloon TLineGrid::Balloon(int Col, int Row) const {
  if (Row < 0 || Row >= RowCount() || Col < 0 || Col >= ColumnCount())
    return {};
  const int item = ItemOfColumn(Col);
  // The header carries text only when Fill marked the refrigerant as not released, so an empty
  // header needs no balloon.
  if (Row == HeaderRow && item >= 0) {
    const std::string text = Trim(Cell(Col, Row).Text);
    if (!text.empty())
      return {tr("Warning"), TrFormat("Product not released for %s", {text}), true};
    return {};
  }
  if (Row == ResultRow() && Row >= FixedRows && item >= 0) {
    const TLineComponent* s = SelectedOf(*FLine, item);
    // A family none of whose products fits is said so beside the reason of the one shown.
    const TACComponentSelection& position = FLine->Items(item);
    const std::string noneFits = !position.QVZValve && position.NoCandidateFits() ? "\n" + NoCandidateFitsText() : "";
    // A component whose calculation failed shows the error sign: its balloon names the error.
    if (s != nullptr && !s->ErrValue().Empty())
      return {tr("Error"), ErrorToString(s->ErrValue()[0]) + noneFits, true};
    if (s != nullptr && !s->WarnValue().Empty())
      return {tr("Warning"), WarningToString(s->WarnValue()[0]) + noneFits, true};
    return {};
  }
  // Row hints belong to the name column alone; the value cells of the item rows show no balloon.
  if (Col == 0)
    if (const TSelectionGridItem* gridItem = RowItem(Row))
      return {Cell(0, Row).Text, gridItem->Hint(), false};
  return {};
}

TLineBalloon TLineGrid::RightBalloon(int Row) const {
  // The checks go from left to right: the line must exist before its count is read, and hold a
  // warning before the first one is fetched.
  if (FLine == nullptr || FLine->Count() == 0 || Row != ResultRow() || !LineHasWarning())
    return {};
  return {tr("Warning"), WarningToString(FLine->Line().WarnValue()[0]), true};
}

// ---- editing ----

bool TLineGrid::CellIsEditable(int Col, int Row) const {
  const int item = ItemOfColumn(Col);
  const TSelectionGridItem* gridItem = RowItem(Row);
  if (item < 0 || gridItem == nullptr)
    return false;
  TLineComponent* s = SelectedOf(*FLine, item);
  return s != nullptr && gridItem->HasSetter(*s);
}

TLineEditRange TLineGrid::EditRange(int Col, int Row) const {
  // A maximum below the minimum marks an empty range, which is what a cell that cannot be edited
  // returns. The third number is the step.
  TLineEditRange range{0.0, -1.0, 1.0};
  if (!CellIsEditable(Col, Row))
    return range;
  TLineComponent* s = SelectedOf(*FLine, ItemOfColumn(Col));
  const bool converters = StandardConvertersExist();
  switch (RowItem(Row)->InputType()) {
  case TPossibleInput::piLength:
    // The limit is 10000 in SI, given in the unit the user sees: with feet shown it becomes about
    // 32808. Without converters the SI figure itself is used.
    range = {0.0, converters ? InShownUnit(GetStandardConverters().L(), 10000.0) : 10000.0, 1.0};
    break;
  case TPossibleInput::piAngle:
    range = {-90.0, 90.0, 15.0};
    break;
  case TPossibleInput::piOpeningDegree: {
    const auto* valve = dynamic_cast<const TDirectOperatedControlValve*>(s);
    // H_min is a fraction and the cell takes percent: 0.1 gives a range from 10 to 100 in steps of
    // 5. The clamp keeps the lower end within 0 to 100.
    range = {valve != nullptr ? std::clamp(valve->H_min() * 100.0, 0.0, 100.0) : 0.0, 100.0, 5.0};
    break;
  }
  case TPossibleInput::piOffset: {
    const auto* valve = dynamic_cast<const TNQValve*>(s);
    // The offset limit is held in bar and goes through Pa to the shown unit. A component that is
    // not a TNQValve gets 0 to 0, so an entry ends as 0.
    const double pa = valve != nullptr ? valve->OffsetMax() * PaPerBar : 0.0;
    range = {0.0, converters ? InShownUnit(GetStandardConverters().DP(), pa) : pa, 0.1};
    break;
  }
  case TPossibleInput::piPressureDrop: {
    // A limit of 1.5 bar becomes 150000 Pa, and 1.5 again when the converter shows bar.
    const double pa = FLine->Line().MaxPressureDrop() * PaPerBar;
    range = {0.0, converters ? InShownUnit(GetStandardConverters().DP(), pa) : pa, 0.1};
    break;
  }
  case TPossibleInput::piNumber:
    range = {1.0, 1000.0, 1.0};
    break;
  }
  return range;
}

bool TLineGrid::EditCell(int Col, int Row, const std::string& Text, const std::string& Typed) {
  // False means that nothing was changed, either because the cell takes no input or because the
  // text is no number; the latter also brings up the error box.
  if (!CellIsEditable(Col, Row))
    return false;
  const std::optional<double> typed = ReadEnteredNumber(Trim(Text));
  const TLineEditRange range = EditRange(Col, Row);
  if (!typed) {
    // The cell names its row and what it takes, as a field does.
    const TSelectionGridItem& item = *RowItem(Row);
    UserInteraction().Notify(
        TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
        NotANumberMessage(Typed.empty() ? Text : Typed, Text,
                          RangeSentence(item.OnlyName(), range.Min, std::max(range.Min, range.Max), item.OnlyUnit())));
    return false;
  }
  // A number outside the range is moved to the nearest limit without a message, so 120 in an angle
  // cell becomes 90. The inner max keeps the upper bound from falling below the lower one, for
  // which std::clamp has no defined result.
  const double value = std::clamp(*typed, range.Min, std::max(range.Min, range.Max));
  const TSelectionGridItem& gridItem = *RowItem(Row);
  TACComponentSelection& position = FLine->Items(ItemOfColumn(Col));
  // Written to each candidate of the position, not just the selected one, so the entry still holds
  // when another candidate is chosen.
  for (int k = 0; k < position.Count(); ++k)
    gridItem.SetValue(position.Items(k), value);
  // Shows the value actually stored, which may differ from the text entered. The other cells keep
  // their old figures until the next Fill.
  At(Col, Row).Text = FormatGeneral(value);
  return true;
}

// Carries the values on show over to the candidates of each position. It reads the cell texts, so
// it must run before a Fill replaces them; texts that are no numbers are skipped.
void TLineGrid::ApplyShownValues() {
  for (int col = 1; col < ColumnCount(); ++col)
    for (int row = FixedRows; row < RowCount(); ++row)
      if (CellIsEditable(col, row))
        if (const std::optional<double> shown = TryStrToFloat(Trim(Cell(col, row).Text), ProgramFormatSettings())) {
          TACComponentSelection& position = FLine->Items(ItemOfColumn(col));
          // The shown text is the value rounded to the unit's digits: a candidate that shows it
          // already (the selected one, whose value it is) keeps its exact value, or the rounding
          // would move every result after it, and by another amount in each unit set.
          for (int k = 0; k < position.Count(); ++k)
            if (RowItem(row)->GetValue(position.Items(k), FLineType) != Cell(col, row).Text)
              RowItem(row)->SetValue(position.Items(k), *shown);
        }
}

// ---- the screen's rules ----

double PressureDropShare(double Drop, double SumPos, double SumNeg) {
  // Drop and its sum have the same sign, so the share of a gain comes out positive too: -0.2 of
  // -0.8 is 25.
  const double sum = Drop > 0.0 ? SumPos : SumNeg;
  if (sum == 0.0 || !std::isfinite(Drop))
    return 0.0;
  return Drop / sum * 100.0;
}

std::optional<std::string> ConnectionWarningText(int Warning) {
  switch (Warning) {
  case 0: return tr("OK");
  case 60: return tr("No");
  case 61: return tr("Maybe");
  case 62: return tr("Larger than pipe");
  case 63: return tr("No reducer found");
  case 64: return tr("No expander found");
  // No value, unlike an empty text, tells Fill that the code is unknown and the cell is to be left
  // as it is.
  default: return std::nullopt;
  }
}

const std::vector<TLineProductType>& LineProductTypes() {
  using T = TACComponentSelectionType;
  // Built at the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<TLineProductType> types{
      {T::stControlValve, 300},         {T::stSolenoidValve, 100},       {T::stCheckValve, 200},
      {T::stStopValve, 1000},           {T::stExpansionElectronic, 404}, {T::stExpansionThermostatic, 402},
      {T::stExpansionManual, 401},      {T::stDistributer, 900},         {T::stConstantDP, 4100},
      {T::stExpansionFloat, 405},       {T::stTCHighPressure, 1501},     {T::stTCGasBypass, 1502},
      {T::stFilterStrainer, 1400},      {T::stFilterDrier, 1200},        {T::stBurnOutFilter, 1300},
      {T::stSightGlass, 1100},          {T::stPiping, 2100},             {T::stMultifunction, 500}};
  return types;
}

std::string SecondExpansionDeviceMessage(TLineType LineType) {
  using L = TLineType;
  switch (LineType) {
  case L::ltIntSinglePhaseLiquidLine: case L::ltLiquidLine: case L::ltIntTwoPhaseLine: case L::ltTCLiquidLineMT:
  case L::ltTCIntTwoPhaseLineMT: case L::ltTCIntLiquidIHXInLineLT: case L::ltTCIntLiquidIHXOutLineLT:
  case L::ltTCLiquidLineLT: case L::ltTCIntTwoPhaseLineLT:
    return tr("There can only be one expansion valve in a line");
  case L::ltTCBypassLine: return tr("There can only be one gas bypass valve in the line");
  case L::ltCommonHGDefrostLine: return tr("There can only be one pressure control valve in the line");
  case L::ltHGDefrostDrainLine: return tr("There can only be one drain valve in the line");
  // Line types without a case of their own get this text, so a new type with another kind of valve
  // needs its own case above.
  default: return tr("There can only be one high pressure valve in the line");
  }
}

bool IsExpansionDeviceFunction(TACComponentFunction CF) {
  const int main = GetMainFunction(CF);
  return main == 400 || main == 1500 || main == 1600;
}

void ApplyLineSelectionDefaults(TACLineComponentSelectionInfo& Info, TACComponentSelectionType CompType,
                                TLineSelectionCriteria LineSelCriteria, const std::vector<int>& Functions,
                                const TPreferences* Preferences) {
  // Under lscFittingsSize the fittings keep their criterion and target while the other functions
  // fall back to the default; under lscAllDefault the fittings fall back as well.
  if (LineSelCriteria == TLineSelectionCriteria::lscAllDefault ||
      (LineSelCriteria == TLineSelectionCriteria::lscFittingsSize && !IsFittingFunction(Info.ComponentFunction))) {
    Info.SelectionCriteria = TSelectionCriteria::scDefault;
    Info.SelectionTarget = -1.0;
  }
  if (CompType != TACComponentSelectionType::stControlValve || Preferences == nullptr)
    return;
  const auto has = [&Functions](int Code) { return std::find(Functions.begin(), Functions.end(), Code) != Functions.end(); };
  // The order decides when both codes are present: 302 wins over 303. The default offset is turned
  // from Pa into bar, so 20000 becomes 0.2.
  if (has(302))
    Info.AdditionalData1 = Preferences->FDefaultOffset / PaPerBar;
  else if (has(303))
    Info.AdditionalData1 = 1.0;
  else
    Info.AdditionalData1 = Preferences->FDefaultOpeningDegree;
}

TIconSpacing ProductIconSpacing(int ListWidth, int ListHeight, int IconWidth) {
  TIconSpacing spacing;
  spacing.Vertical = static_cast<int>(std::nearbyint(std::max(ListHeight, 0) / 3.0));
  if (IconWidth <= 0 || ListWidth <= 0) {
    // At least 1, so a list that has no width yet does not yield a spacing of zero.
    spacing.Horizontal = std::max(ListWidth, 1);
    return spacing;
  }
  // A list 500 wide with icons of 120 gives 4.17, rounded to 4, and a spacing of 500 / 3 = 166.
  // Halves go to the even number in the default rounding mode, so 300 / 120 = 2.5 counts as 2 and
  // the spacing is 300.
  const int n = static_cast<int>(std::nearbyint(static_cast<double>(ListWidth) / IconWidth));
  // With fewer than two icons a row there is nothing to share between them.
  spacing.Horizontal = n >= 2 ? ListWidth / (n - 1) : ListWidth;
  return spacing;
}

int SystemLabelPicture(TLineType LineType) {
  using L = TLineType;
  switch (LineType) {
  case L::ltLiquidLine: case L::ltTCGascoolerOutLine: case L::ltTCReceiverInLine: case L::ltHGDefrostLine: return 2;
  case L::ltSuctionLine: case L::ltTCBypassLine: case L::ltHGDefrostDrainLine: return 3;
  case L::ltLiquidFeedLine: case L::ltTCCommonLiquidLine: return 4;
  case L::ltWetReturnLine: case L::ltTCLiquidLineMT: return 5;
  case L::ltTCSuctionLineMT: return 6;
  case L::ltTCSuctionIHXInLine: case L::ltTCLiquidLineLT: return 7;
  case L::ltTCEvaporatorOutLineLT: case L::ltTCSuctionLineLT: case L::ltTCDischargeLineLT: return 8;
  // Line types not named above share picture 1.
  default: return 1;
  }
}

TDragScroll DragScrollDirection(int Width, int Height, int X, int Y, int MarginX, int MarginY) {
  TDragScroll scroll;
  // With a width of 200 and a margin of 20, X = 19 scrolls left, 20 to 179 do nothing and 180
  // scrolls right. Points outside the area scroll too, and where the margins overlap, left wins.
  // Both axes are judged separately, so a corner scrolls diagonally.
  if (X < MarginX)
    scroll.Dx = -1;
  else if (X >= Width - MarginX)
    scroll.Dx = 1;
  if (Y < MarginY)
    scroll.Dy = -1;
  else if (Y >= Height - MarginY)
    scroll.Dy = 1;
  return scroll;
}

std::optional<std::string> RefrigerantRefusal(const TACSelectionLine& Line, const std::string& NewR) {
  const TPerformanceDB& db = GetPerformanceDB();
  for (int i = 0; i < Line.Count(); ++i) {
    const TLineComponent* s = SelectedOf(Line, i);
    if (s == nullptr)
      continue;
    const TComponentUsage* usage = db.GetCompUsageInfo(s->ProductFamily(), s->ComponentFunction());
    // A component without usage data raises no objection, nor does one with no entry for the new
    // refrigerant.
    if (usage == nullptr)
      continue;
    const auto found = usage->RefUsage.find(NewR);
    // The first component that forbids the refrigerant ends the search and is the one named; no
    // value at the end means that none objects.
    if (found != usage->RefUsage.end() && found->second == TRefrigerantUsage::ruNotAllowed)
      return TrFormat("Selected refrigerant (%s) cannot be used with selected component %s", {NewR, CatalogueText(s->ProductFamily())});
  }
  return std::nullopt;
}

} // namespace fp
