/*
 * Rates multi ejectors for a transcritical R744 plant and prepares the results for display:
 * verdict, envelope chart, state-point table, report items and order list. Init fixes system type,
 * refrigerant and variant; Search then recalculates the plant, asks the selection for ejectors,
 * fills the grid and renews the verdict. The chosen block in position 0 is the common source of
 * verdict, chart and order list, and a change of choice in the grid renews the verdict through a
 * hooked handler. Chart and table values are calculated in SI and converted to the user's units at
 * the end.
 */
#include "ui/line/UEjectorScreen.h"

#include <algorithm>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/UCatalogueLists.h"
#include "equations/CEjector.h"
#include "model/CRefrigerationSystem.h"
#include "model/COperatingConditions.h"
#include "model/UUserInteraction.h"
#include "properties/UCatalogueText.h"
#include "properties/CStringList.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACProductSelector.h"
#include "selections/CACSelectionLine.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/UCommonFunctions.h"
#include "session/CStandardConverters.h"
#include "session/UWarningTexts.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/UHolderResultGrid.h"

namespace fp {

namespace {

// The rows of the state-point table: the point's name on the P&I picture, its description and
// the refrigeration system's state point.
struct TEjectorPointRow {
  const char* Point;
  // Kept untranslated here; StatePoints translates it on each call, so the table follows the
  // current language.
  const char* Description;
  // The index handed to the system's T, P, D, H and S. It is not the number in Point: point "4"
  // reads state 15, point "5" reads state 5.
  int SystemPoint;
};
// The order here is the order of the rows in the table.
constexpr TEjectorPointRow EjectorPointRows[] = {
    {"1", trNoop("MT compressor suction"), 2},
    {"2", trNoop("MT compressor discharge (estimated)"), 3},
    {"3", trNoop("IT and MT compressor discharge (estimated)"), 4},
    {"4", trNoop("Gas cooler out"), 15},
    {"5", trNoop("Gas cooler out, additional cooling"), 5},
    {"6", trNoop("Ejector out, inlet receiver"), 10},
    {"7", trNoop("Gas, receiver out"), 12},
    {"8", trNoop("IT compressor discharge (estimated)"), 13},
    {"9s", trNoop("Liquid, receiver saturated"), 29},
    {"9", trNoop("Liquid, receiver out"), 11},
    {"10", trNoop("After MT expansion valve"), 7},
    {"10s", trNoop("MT evaporation bubble point"), 9},
    {"11s", trNoop("MT evaporation dew point"), 1},
    {"11a", trNoop("MT evaporator out"), 16},
    {"11", trNoop("MT suction line"), 8},
    {"12", trNoop("After ejector suction"), 28},
    {"13", trNoop("LT liquid line"), 23},
    {"14", trNoop("After LT expansion valve"), 24},
    {"14s", trNoop("LT evaporation bubble point"), 25},
    {"15s", trNoop("LT evaporation dew point"), 20},
    {"15a", trNoop("LT evaporator out"), 26},
    {"15", trNoop("LT after internal HX"), 27},
    {"16", trNoop("LT compressor suction"), 21},
    {"17", trNoop("LT compressor discharge (estimated)"), 22},
};

// Whether the block's family is released for the refrigerant (a family the catalogue has no usage
// record of counts as released: nothing says otherwise).
bool ReleasedFor(const TMultiEjector& Block, const std::string& Refrigerant) {
  const TComponentUsage* usage = GetPerformanceDB().GetCompUsageInfo(Block.ProductFamily(), TEjectorScreen::EjectorFunction);
  if (usage == nullptr)
    return true;
  // A usage record that does not name the refrigerant counts as not released, unlike a missing
  // record. Any usage other than "allowed" fails as well.
  const auto found = usage->RefUsage.find(Refrigerant);
  return found != usage->RefUsage.end() && found->second == TRefrigerantUsage::ruAllowed;
}

// A value in SI as the chart plots it: in the user's unit of the converter.
double Shown(TNumericValueHandler& Converter, double ValueInSI) {
  // This overwrites the value held by the converter, so the result has to be read back before the
  // converter is used for the next value.
  Converter.SetValueInSI(ValueInSI);
  return Converter.Value();
}

} // namespace

// The comparisons are strict, so boxes that only touch do not intersect: one from 0 to 10 and one
// starting at 10 are apart.
bool TMarkBox::Intersects(const TMarkBox& Other) const {
  return Left < Other.Left + Other.Width && Other.Left < Left + Width && Top < Other.Top + Other.Height &&
         Other.Top < Top + Height;
}

// Places each mark centred above its point, with Y growing downwards. A mark of 40 x 10 at point
// (100, 50) with a distance of 5 gets Left 80 and Top 35, so its lower edge is at 45.
TSuctionMarkPlaces PlaceSuctionMarks(TEjectorChartPoint MinAt, TEjectorChartPoint MaxAt, TEjectorChartPoint ReceiverAt,
                                     TEjectorChartPoint MinSize, TEjectorChartPoint MaxSize,
                                     TEjectorChartPoint ReceiverSize, double Arrow, double Gap) {
  const auto above = [](TEjectorChartPoint At, TEjectorChartPoint Size, double Distance) {
    return TMarkBox{At.X - Size.X / 2.0, At.Y - Distance - Size.Y, Size.X, Size.Y};
  };
  TSuctionMarkPlaces places;
  places.Min = above(MinAt, MinSize, Arrow);
  places.Max = above(MaxAt, MaxSize, Arrow);
  places.Receiver = above(ReceiverAt, ReceiverSize, Gap);
  // Only the receiver mark gives way. It keeps its horizontal place and drops below its point by
  // the same gap; ReceiverBelow tells the caller which side it is on.
  if (places.Receiver.Intersects(places.Min) || places.Receiver.Intersects(places.Max)) {
    places.ReceiverBelow = true;
    places.Receiver.Top = ReceiverAt.Y + Gap;
  }
  return places;
}

// The earlier handler is copied into the new one before it is replaced, so it still gets called.
// The handler holds this, so the grid must not fire it once the screen is gone.
TEjectorScreen::TEjectorScreen(TCandidateGrid& Grid) : FGrid(Grid) {
  // The verdict follows the choice before whoever else listens to the grid hears of it.
  FGrid.OnSelectionChanged = [this, others = FGrid.OnSelectionChanged] {
    UpdateSelectionLabel();
    if (others)
      others();
  };
}

void TEjectorScreen::Init(TACSelectionLine& Selection) {
  FSelection = &Selection;
  FGrid.SetSelectionLine(&Selection);
  TOperatingConditions& conditions = Selection.OperatingConditions();
  conditions.SystemType = TSystemType::stTranscritical;
  // Set only when it differs, so that conditions already on R744 are not touched.
  if (conditions.Refrigerant() != "R744")
    conditions.SetRefrigerant("R744");
  conditions.TCHPOpCond().SystemVariant = TTCSystemVariant::svHPEjector;
  // A selection that comes with a position, such as a reopened one, shows its results without a
  // new search.
  FSelectionVisible = FSelection->Count() > 0;
}

void TEjectorScreen::UpdateSystem() {
  if (FSelection == nullptr)
    return;
  if (ReadConditions)
    ReadConditions();
  // The page rates ejectors only: every reading of the conditions sets the variant again.
  FSelection->OperatingConditions().TCHPOpCond().SystemVariant = TTCSystemVariant::svHPEjector;
  // Calculated last, after the page's conditions are read and the variant is restored, so that the
  // plant state matches both.
  FSelection->SystemCalculate();
}

// Without a display name the catalogue text of the family name is shown instead; the search itself
// uses Name.
void TEjectorScreen::SetFamily(const std::string& Name, const std::string& DisplayName) {
  FFamily = Name;
  FFamilyDisplay = DisplayName.empty() ? CatalogueText(Name) : DisplayName;
}

void TEjectorScreen::Search(bool AChangeSelected) {
  if (FSelection == nullptr || Trim(FFamily).empty())
    return;
  FSelectionVisible = false;
  // The old candidates go before the plant is recalculated, since they were rated at the previous
  // conditions.
  FSelection->Clear();
  UpdateSystem();
  TACLineComponentSelectionInfo info;
  InitLineComponentSelectionInfo(info);
  info.ProductFamily = FFamily;
  info.ComponentFunction = EjectorFunction;
  // A negative result means that no ejector was placed. The grid's flag is set from it before the
  // grid is filled.
  const bool found = FSelection->SelectEjector(info) >= 0;
  FGrid.InvalidSelection = !found;
  if (found)
    FSelectionVisible = true;
  else
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             NoCandidateText(TACComponentSelectionType::stEjector, FFamilyDisplay));
  // Also runs when nothing was found, so that the grid follows the selection.
  if (FillGrid)
    FillGrid(AChangeSelected);
  else
    FGrid.AddAllComponentsToGrid(0, AChangeSelected, false, false);
  // Comes after the filling, because that is where the grid settles which candidate is chosen.
  UpdateSelectionLabel();
}

// A chosen component of another class gives null as well, so callers treat it like no choice.
TMultiEjector* TEjectorScreen::ChosenBlock() const {
  if (FSelection == nullptr || FSelection->Count() == 0)
    return nullptr;
  return dynamic_cast<TMultiEjector*>(FSelection->Selected(0));
}

void TEjectorScreen::UpdateSelectionLabel() {
  const TMultiEjector* block = ChosenBlock();
  FSelectionTexts.clear();
  // Without a block the label is emptied and the red mark taken back, so nothing of an earlier
  // choice stays.
  if (block == nullptr) {
    FSelectionLabel.clear();
    FSelectionLabelRed = false;
    return;
  }
  // The description is always text 0; the label, the red mark and the order list depend on that
  // place.
  FSelectionTexts.push_back(GetComponentDescription(*block, false));
  const std::string refrigerant = FSelection->OperatingConditions().Refrigerant();
  if (!ReleasedFor(*block, refrigerant))
    FSelectionTexts.push_back(TrFormat("Product not released for %s", {refrigerant}));
  // One message at most: the first error, or the first warning when there is no error.
  if (!block->ErrValue().Empty())
    FSelectionTexts.push_back(TrFormat("Error: %s", {ErrorToString(block->ErrValue()[0])}));
  else if (!block->WarnValue().Empty())
    FSelectionTexts.push_back(WarningToString(block->WarnValue()[0]));
  const std::string heading =
      FSelection->Items(0).NotInDB() ? tr("Selection (not found in current database):") : tr("Selection:");
  FSelectionLabel = heading + " " + FSelectionTexts[0];
  for (std::size_t i = 1; i < FSelectionTexts.size(); ++i)
    FSelectionLabel += ". " + FSelectionTexts[i];
  // Anything beyond the description turns the label red. A released block with one warning has two
  // texts and is red; without the warning it has one and is not.
  FSelectionLabelRed = FSelectionTexts.size() > 1;
}

TEjectorEnvelopeData TEjectorScreen::Envelope() const {
  TEjectorEnvelopeData data;
  const TMultiEjector* block = ChosenBlock();
  if (block == nullptr)
    return data;
  TStandardConverters& converters = GetStandardConverters();
  TNumericValueHandler& p = converters.P();
  TNumericValueHandler& t = converters.T();
  // Temperature differences need a converter of their own, as a unit with an offset would shift
  // them: a difference of 10 K is 18 degrees Fahrenheit, not 50.
  TNumericValueHandler& dt = converters.DT();
  const TMultiEjectorEnvelope& envelope = block->Envelope();
  TOperatingConditions& conditions = FSelection->OperatingConditions();
  data.Valid = true;
  for (int i = 0; i < envelope.MaxMotivePoints(); ++i) {
    double pressure = 0.0, temperature = 0.0;
    envelope.GetMotivePt(i, pressure, temperature);
    data.Motive.push_back({Shown(p, pressure), Shown(t, temperature)});
  }
  // The first point is repeated to close the outline, so four motive points become five; an empty
  // list stays empty.
  if (!data.Motive.empty())
    data.Motive.push_back(data.Motive.front());
  const TEvaporatorOpCond& mt = conditions.TCEvapOpCond_MT();
  // The superheat of the evaporator and that of the suction line add up to what the ejector sees
  // at its suction side.
  const double superheat = mt.DT_sh_evap + mt.DT_sh_suc;
  const double shownSuperheat = Shown(dt, superheat);
  // The lift is a pressure difference, so it is added to the evaporation pressure in SI and only
  // the sum is converted. All three marks share one superheat and so lie at the same height.
  data.LiftMin = {Shown(p, mt.Pe() + envelope.DP_lift_min), shownSuperheat};
  data.LiftMax = {Shown(p, mt.Pe() + envelope.DP_lift_max), shownSuperheat};
  data.Receiver = {Shown(p, conditions.TCHPOpCond().PIntermediate()), shownSuperheat};
  const double left = Shown(p, envelope.P_suction_min);
  const double right = Shown(p, envelope.P_suction_max);
  const double top = Shown(dt, envelope.DTsh_suction_max);
  const double bottom = Shown(dt, 0.0);
  // A closed rectangle of five points, starting and ending at the lower left corner.
  data.Suction = {{left, bottom}, {left, top}, {right, top}, {right, bottom}, {left, bottom}};
  TTCHighPressureOpCond& hp = conditions.TCHPOpCond();
  // The subcooling-side difference DTgco is taken off the gas cooler outlet temperature before
  // conversion: 35 and 2 give 33.
  data.MotiveOperating = {Shown(p, hp.Pgc()), Shown(t, hp.Tgco - hp.DTgco)};
  data.SuctionOperating = {Shown(p, mt.Pe()), shownSuperheat};
  // Tested with the SI values; the converted ones would depend on the user's choice of units.
  data.SuctionInside = envelope.PtInSuctionEnvelope(mt.Pe(), superheat);
  data.PressureUnit = p.UnitStr();
  data.TemperatureUnit = t.UnitStr();
  data.SuperheatUnit = dt.UnitStr();
  return data;
}

std::vector<std::string> TEjectorScreen::StatePointColumns() {
  return {tr("Point"), tr("Description"), tr("Temperature"), tr("Pressure"), tr("Density"), tr("Enthalpy"),
          tr("Entropy")};
}

std::vector<TEjectorStatePoint> TEjectorScreen::StatePoints() const {
  std::vector<TEjectorStatePoint> rows;
  if (FSelection == nullptr)
    return rows;
  const TRefrigerationSystem& system = FSelection->RefrigerationSystem();
  TStandardConverters& c = GetStandardConverters();
  for (const TEjectorPointRow& row : EjectorPointRows) {
    const int i = row.SystemPoint;
    // The texts follow the order of StatePointColumns after point and description: temperature,
    // pressure, density, enthalpy, entropy. Both places have to change together.
    rows.push_back({row.Point, tr(row.Description),
                    {c.T().SIValueToText(system.T(i)), c.P().SIValueToText(system.P(i)),
                     c.Rho().SIValueToText(system.D(i)), c.H().SIValueToText(system.H(i)),
                     c.S().SIValueToText(system.S(i))}});
  }
  return rows;
}

// With the selection emptied there is no chosen block, so the last call clears label, texts and
// red mark too.
void TEjectorScreen::ClearSelection() {
  if (FSelection != nullptr)
    FSelection->Clear();
  FSelectionVisible = false;
  UpdateSelectionLabel();
}

void TEjectorScreen::UpdateReportItems(TReportItemList& Items, bool ShowPerformanceDetails) {
  if (!ShowPerformanceDetails) {
    Items.Clear();
    return;
  }
  const std::string captions[] = {tr("Envelope"), tr("System performance details")};
  // Two existing items are kept and only their captions renewed, so their other settings survive.
  // Any other count is rebuilt from nothing.
  if (Items.Count() == 2) {
    for (int i = 0; i < 2; ++i)
      Items.Items(i).ReportItemCaption = captions[i];
    return;
  }
  Items.Clear();
  for (const std::string& caption : captions)
    Items.Add(std::make_unique<TReportItem>(caption, false));
}

// Both names are empty unless the ejector variant is set, as these pictures show that plant only.
TSystemPictureNames TEjectorScreen::PictureNames() const {
  if (FSelection == nullptr ||
      FSelection->OperatingConditions().TCHPOpCond().SystemVariant != TTCSystemVariant::svHPEjector)
    return {};
  return {"PIEjector", "LogPHEjector"};
}

void TEjectorScreen::GetBOM(TBomList& AList, const std::string& GroupCaption) const {
  // Init and Search show results only with a selection present, which is why FSelection is used
  // below without a test.
  if (!FSelectionVisible)
    return;
  std::string description =
      GroupCaption + ": " + (FSelectionTexts.empty() ? FSelectionLabel : FSelectionTexts[0]);
  const TMultiEjector* block = ChosenBlock();
  const std::string refrigerant = FSelection->OperatingConditions().Refrigerant();
  if (block != nullptr && !ReleasedFor(*block, refrigerant))
    description += ". " + tr("Check usage with") + " " + refrigerant;
  // A block read from the catalogue without a code number holds an empty one.
  std::string code;
  // Takes the first code number that is not blank and stops there; the trimmed text is what goes
  // on the list.
  if (block != nullptr)
    for (int i = 0; i < block->SelectedCodeNumbers().Count() && code.empty(); ++i)
      code = Trim(block->SelectedCodeNumbers()[i]);
  // Without a code number a single line is written, whatever the number of blocks.
  if (code.empty()) {
    AList.AddBOMItem(description, "", "", -1.0);
    return;
  }
  // One item per block: the list merges them into one line whose quantity is the number of
  // blocks.
  for (int i = 0; i < block->Number(); ++i)
    AList.AddBOMItem(description, code, "", -1.0);
}

} // namespace fp
