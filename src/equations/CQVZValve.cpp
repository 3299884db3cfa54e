#include "equations/CQVZValve.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "equations/CDirectOperatedControlValve.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/UQVZCatalogue.h"
#include "equations/UQVZUtilities.h"
#include "model/COperatingConditions.h"
#include "model/CRefrigerationSystem.h"
#include "model/UModelSettings.h"
#include "model/UStoredNumber.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UExceptions.h"
#include "properties/UFloatGuard.h"
#include "properties/UText.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

using LT = TLineType;

// A drop counts as over the allowance only when it exceeds it by more than this (bar).
constexpr double AllowanceTolerance = 1e-5;
constexpr std::string_view StationProductFamily = "QVZ";

// What the cycle wants of the expansion module in a line type that expands: the line types the
// elements before and after it work with, whether it is rated for a capacity (otherwise for the
// line's mass flow), and which capacity.
enum class TWantedCapacity { Qe, QeLessPartLoad, QeLowTemperature };
struct TExpansionLine {
  LT In;
  LT Out;
  bool ByCapacity;
  TWantedCapacity Capacity;
};

std::optional<TExpansionLine> ExpansionLineOf(LT LineType) {
  using enum TWantedCapacity;
  switch (LineType) {
  case LT::ltLiquidLine: return TExpansionLine{LT::ltIntSinglePhaseLiquidLine, LT::ltIntTwoPhaseLine, true, Qe};
  case LT::ltHotgasBypassLine:
    return TExpansionLine{LT::ltIntHotgasBypassInLine, LT::ltIntHotgasBypassOutLine, false, QeLessPartLoad};
  case LT::ltTCReceiverInLine: return TExpansionLine{LT::ltTCIntHPValveInLine, LT::ltTCIntHPValveOutLine, true, Qe};
  case LT::ltTCBypassLine: return TExpansionLine{LT::ltTCIntBPValveInLine, LT::ltTCIntBPValveOutLine, false, Qe};
  case LT::ltTCLiquidLineMT: return TExpansionLine{LT::ltTCCommonLiquidLine, LT::ltTCIntTwoPhaseLineMT, true, Qe};
  case LT::ltTCLiquidLineLT:
    return TExpansionLine{LT::ltTCIntLiquidIHXOutLineLT, LT::ltTCIntTwoPhaseLineLT, true, QeLowTemperature};
  case LT::ltCommonHGDefrostLine:
    return TExpansionLine{LT::ltCommonHGDefrostIntInLine, LT::ltCommonHGDefrostIntOutLine, false, Qe};
  case LT::ltHGDefrostDrainLine: return TExpansionLine{LT::ltHGDefIntDrainInLine, LT::ltHGDefIntDrainOutLine, true, Qe};
  default: return std::nullopt;
  }
}

double WantedCapacity(TWantedCapacity Capacity, const TRefrigerationSystem& RefSystem) {
  switch (Capacity) {
  case TWantedCapacity::QeLessPartLoad: return RefSystem.Qe() - RefSystem.QePL();
  case TWantedCapacity::QeLowTemperature: return RefSystem.Qe_LT();
  case TWantedCapacity::Qe: break;
  }
  return RefSystem.Qe();
}

// The pressure difference (Pa) the cycle gives a line type; none for line types that have none.
std::optional<double> PressureDifferencePa(LT LineType, TRefrigerationSystem& RefSystem) {
  TOperatingConditions& oc = RefSystem.OperatingConditions();
  switch (LineType) {
  case LT::ltDischargeLine:
  case LT::ltLiquidLine:
  case LT::ltHotgasBypassLine:
  case LT::ltCommonHGDefrostIntInLine:
  case LT::ltCommonHGDefrostLine:
  case LT::ltCommonHGDefrostIntOutLine:
  case LT::ltHGDefrostLine: return oc.CondOpCond().Pc() - oc.EvapOpCond().Pe();
  case LT::ltLiquidFeedLine: return RefSystem.P(11) - RefSystem.P(10);
  case LT::ltWetReturnLine:
  case LT::ltSuctionLine: return oc.EvapOpCond().Pe();
  case LT::ltTCDischargeLine:
  case LT::ltTCGascoolerOutLine:
  case LT::ltTCReceiverInLine: return oc.TCHPOpCond().Pgc() - oc.TCHPOpCond().PIntermediate();
  case LT::ltTCBypassLine:
  case LT::ltTCCommonLiquidLine:
  case LT::ltTCLiquidLineMT: return oc.TCHPOpCond().PIntermediate() - oc.TCEvapOpCond_MT().Pe();
  case LT::ltTCSuctionLineMT:
  case LT::ltTCSuctionIHXInLine:
  case LT::ltTCDischargeLineLT:
  case LT::ltTCIntEvapTotalLine: return oc.TCEvapOpCond_MT().Pe();
  case LT::ltTCLiquidLineLT: return oc.TCHPOpCond().PIntermediate() - oc.TCEvapOpCond_LT().Pe();
  case LT::ltTCEvaporatorOutLineLT:
  case LT::ltTCSuctionLineLT: return oc.TCEvapOpCond_LT().Pe();
  case LT::ltHGDefIntDrainInLine:
  case LT::ltHGDefrostDrainLine:
  case LT::ltHGDefIntDrainOutLine: return oc.DefrostOpCond().PDefrost() - oc.EvapOpCond().Pe();
  default: return std::nullopt;
  }
}

// The liquid parts of lines, where flash gas at an element's inlet deserves a warning.
bool IsLiquidPartOfLine(LT LineType) {
  switch (LineType) {
  case LT::ltIntSinglePhaseLiquidLine:
  case LT::ltLiquidFeedLine:
  case LT::ltTCCommonLiquidLine:
  case LT::ltTCIntLiquidIHXInLineLT:
  case LT::ltTCIntLiquidIHXOutLineLT: return true;
  default: return false;
  }
}

// The connection code of the station's ends for its connection kind.
int ConnectionCodeOf(TQVZConnectionType Type) {
  switch (Type) {
  case TQVZConnectionType::ctD: return 2001;
  case TQVZConnectionType::ctA: return 2002;
  case TQVZConnectionType::ctS: return 2003;
  case TQVZConnectionType::ctK: return 2501;
  case TQVZConnectionType::ctF: return 2004;
  case TQVZConnectionType::ctZ: return 3001;
  case TQVZConnectionType::ctX: return 3002;
  }
  return 2000;
}

// Module codes that make a position the expansion module; MB only in the size-20 house.
bool IsExpansionModuleCode(TModuleCode Code, int HouseSize) {
  using enum TModuleCode;
  switch (Code) {
  case mcAX:
  case mcRA:
  case mcRB:
  case mcMA:
  case mcM1:
  case mcM2:
  case mcMC:
  case mcD1:
  case mcD2: return true;
  case mcMB: return HouseSize == 20;
  default: return false;
  }
}

// An element that can act as expansion device.
TExpansionValve* ExpandingElement(TLineComponent& Element) {
  auto* valve = dynamic_cast<TExpansionValve*>(&Element);
  return valve != nullptr && valve->CanBeExpansionValve() ? valve : nullptr;
}

bool HasDefinedPressures(const TLineComponent& Element) {
  return IsDefined(Element.P(InletSide)) && IsDefined(Element.P(OutletSide));
}

// A copy of a catalogue product for a station position, as the line element it is.
std::unique_ptr<TLineComponent> ElementFor(const TACComponent& Product, TACComponentSelectionType SelType) {
  std::unique_ptr<TACComponent> copy = CopyComponentForSelectionType(Product, SelType);
  auto* element = dynamic_cast<TLineComponent*>(copy.get());
  if (element == nullptr)
    throw EFrostplannerError("The product \"" + Product.ProductID() + "\" is no line element");
  copy.release();
  return std::unique_ptr<TLineComponent>(element);
}

} // namespace

// ---- TModuleList ----

TLineComponent& TModuleList::operator[](int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Valve station element index out of bounds (" + std::to_string(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

void TModuleList::Add(std::unique_ptr<TLineComponent> Value) {
  if (!Value)
    throw EListError("A valve station's line takes no empty element");
  FItems.push_back(std::move(Value));
}

double TModuleList::GetMaxPressureDrop(TLineType LineType, TRefrigerationSystem& RefSystem) const {
  return PressureDifferencePa(LineType, RefSystem).value_or(0.0) / PaPerBar;
}

// ---- TQVZValve: component operations ----

TQVZValve::TQVZValve() {
  SetProductFamily(StationProductFamily);
  for (int i = MinModuleIndex; i <= MaxModuleIndex; ++i)
    FModuleHandler[ModuleSlot(i)] = std::make_unique<TQVZCategoriesInModule>(i);
  FCategories.fill(TQVZModuleCategory::mcControlValve);
  SetComponentFunction(StationFunction);
  FCatalogueGeneration = QVZCatalogueGeneration();
}

TQVZValve::~TQVZValve() = default;

void TQVZValve::ClearWarnings() {
  TExpansionValve::ClearWarnings();
  if (FCancelInit)
    return;
  FOwnWarnings.Clear();
  FOwnErrors.Clear();
}

std::unique_ptr<TFrostplannerComponent> TQVZValve::Create() const { return std::make_unique<TQVZValve>(); }

void TQVZValve::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TExpansionValve::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteString(Section, key + "TypeCode", FUnreadableTypeCode.empty() ? TypeCodeStr() : FUnreadableTypeCode);
  for (int i = MinModuleIndex; i <= MaxModuleIndex; ++i)
    AStorage.WriteDouble(Section, key + "_Opening_" + std::to_string(i), GetQVZOpeningDegree(i));
}

void TQVZValve::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TExpansionValve::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  TQVZOpeningDegrees openings{};
  for (int i = MinModuleIndex; i <= MaxModuleIndex; ++i) {
    const std::string openingKey = key + "_Opening_" + std::to_string(i);
    openings[ModuleSlot(i)] = ReadNumberIn(AStorage, Section, openingKey, 1.0, ShareSpan);
  }
  const std::string code = AStorage.ReadString(Section, key + "TypeCode", "");
  TTypeCode parsed;
  parsed.SetTypeCode(code);
  // An empty code and the one a station without code composes are a new station's.
  if (parsed.ValidTypeCode() || Trim(code).empty() || code == TTypeCode().TypeCode()) {
    SetTypeCodeStr(code);
  } else {
    // The fields read before the fault would make a station of modules the code never named.
    AStorage.LoadErrors().Add("TQVZValve.LoadFromStorage - the type code \"" + code + "\" in section \"" +
                              std::string(Section) + "\" cannot be read");
    FTypeCode = TTypeCode();
    Rebuild(false);
    FUnreadableTypeCode = code;
  }
  FOpeningDegrees = openings;
  // The modules are rebuilt at every calculation from what they hold: they take the loaded
  // openings now, or the first calculation would replace them by the catalogue's.
  UpdateOpeningDegree();
}

void TQVZValve::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TExpansionValve::Assign(AComponent);
  if (const auto* source = dynamic_cast<const TQVZValve*>(&AComponent)) {
    FStationLineType = source->FStationLineType;
    // The categories and the favourite flag decide the modules: they come before the rebuild.
    FCategories = source->FCategories;
    FCreatedFromFavorite = source->FCreatedFromFavorite;
    SetTypeCodeStr(source->TypeCodeStr());
    FUnreadableTypeCode = source->FUnreadableTypeCode;
    FOpeningDegrees = source->FOpeningDegrees;
    UpdateOpeningDegree();
  }
  SetComponentFunction(StationFunction);
}

std::string TQVZValve::ClassName() const { return "TQVZValve"; }

// ---- the inner line ----

void TQVZValve::SetTypeCodeStr(std::string_view Value) {
  FUnreadableTypeCode.clear();
  const bool wasValid = FTypeCode.ValidTypeCode();
  FTypeCode.SetTypeCode(Value);
  Rebuild(wasValid);
}

void TQVZValve::SetModulesFromFavorite(const TQVZFavorite& AFavorite) {
  for (int i = MinModuleIndex; i <= MaxModuleIndex; ++i)
    FCategories[ModuleSlot(i)] = AFavorite.GetModuleCategory(i);
  FCreatedFromFavorite = true;
  SetTypeCodeStr(AFavorite.TypeCode());
}

int TQVZValve::FindExpansionModule(TLineType ALineType) const {
  if (!IsQVZExpansionLineType(ALineType))
    return -1;
  const int positions = std::min(FTypeCode.NumModules(), MaxModuleIndex);
  int found = -1;
  for (int i = positions; i >= MinModuleIndex; --i) {
    if (FCreatedFromFavorite) {
      // Every expansion category is taken in turn: the lowest position wins.
      if (IsExpansionCategory(FCategories[ModuleSlot(i)]))
        found = i;
    } else if (IsExpansionModuleCode(FTypeCode.GetModuleCode(i), FTypeCode.Size())) {
      return i;
    }
  }
  return found;
}

void TQVZValve::TakeModuleOpeningDegrees() {
  for (int i = 1; i <= FLine.Count() - 2; ++i)
    if (const auto* module = dynamic_cast<const TBasicValve*>(&FLine[i]))
      FOpeningDegrees[ModuleSlot(i)] = module->OpeningDegree();
}

void TQVZValve::Rebuild(bool KeepOpeningDegrees) {
  // The stored openings are the ones given to the station (by the user, a favourite or the
  // defaults), never what a module's last calculation found: taken back from the modules here,
  // every calculation started from the one before it, and the saved station depended on what had
  // been calculated last (a chart's sweep left the opening of its last flow).
  FLine.Clear();
  FQVZHouse = nullptr;
  FCatalogueGeneration = QVZCatalogueGeneration();
  // Findings of the old modules do not hold for the new ones.
  FOwnWarnings.Clear();
  FOwnErrors.Clear();
  FExpansionModule = FindExpansionModule(FStationLineType);
  SetCanBeExpansionValve(FExpansionModule >= 0);

  // A code that never named a house (a new station, one stored without code) has no house to look
  // for: the station stays empty without asking the catalogue.
  if (Trim(FTypeCode.HouseStr()).empty())
    return;
  const TQVZDBHouseList& houses = QVZCatalogue().QVZHouses();
  const int index = houses.IndexOfHouse(FTypeCode.HouseName(), FTypeCode.NumModules());
  if (index < 0 || houses[index]->Component() == nullptr)
    return;
  const TQVZDBHouse& house = *houses[index];
  FQVZHouse = &house;
  FLine = BuildModules(house);
  TakeHouseData(house);
  if (KeepOpeningDegrees)
    UpdateOpeningDegree();
  else
    TakeModuleOpeningDegrees();
}

TModuleList TQVZValve::BuildModules(const TQVZDBHouse& House) {
  TModuleList line;
  line.Add(ElementFor(*House.Component(), TACComponentSelectionType::stQVZHouse));
  const int positions = std::min(FTypeCode.NumModules(), MaxModuleIndex);
  for (int i = MinModuleIndex; i <= positions; ++i) {
    TQVZCategoriesInModule& handler = *FModuleHandler[ModuleSlot(i)];
    handler.UpdateHouse(House, FStationLineType, TModuleValidator());
    if (FCreatedFromFavorite)
      handler.SetSelectedModuleCategory(FCategories[ModuleSlot(i)], FTypeCode.GetModuleCode(i), FStationLineType);
    else
      handler.SetSelectedModuleCode(FTypeCode.GetModuleCode(i), i == FExpansionModule, FStationLineType);
    const TQVZDBModule* module = handler.SelectedModule();
    // A position the catalogue has no module for cannot be calculated: no half station.
    if (module == nullptr || module->ModuleComponent() == nullptr)
      return TModuleList();
    std::unique_ptr<TLineComponent> element = ElementFor(*module->ModuleComponent(), handler.SelectedCompSelType());
    if (i == FExpansionModule)
      if (auto* valve = dynamic_cast<TExpansionValve*>(element.get()))
        valve->SetCanBeExpansionValve(true);
    line.Add(std::move(element));
  }
  line.Add(ElementFor(*House.Component(), TACComponentSelectionType::stQVZHouse));
  return line;
}

void TQVZValve::TakeHouseData(const TQVZDBHouse& House) {
  // The user's and the line's data of the station stay; the rest is the house product's.
  const std::string customName = CustomName();
  const TStringList codeNumbers = SelectedCodeNumbers();
  const bool notInDB = NotInDB();
  const int compID = CompID();
  Assign(*House.Component());
  SetProductID(FTypeCode.ShortCode());
  SetProductFamily(StationProductFamily);
  SetCustomName(customName);
  SelectedCodeNumbers() = codeNumbers;
  SetNotInDB(notInDB);
  SetCompID(compID);
  SetCanBeExpansionValve(FExpansionModule >= 0);

  KeepConnectionsOfTypeCode(*this);
  if (!FLine.Empty()) {
    KeepConnectionsOfTypeCode(FLine.First());
    KeepConnectionsOfTypeCode(FLine.Last());
  }
}

void TQVZValve::KeepConnectionsOfTypeCode(TACComponent& Component) const {
  const int code = ConnectionCodeOf(FTypeCode.ConnectionType());
  const int size = FTypeCode.ConnectionSize();
  TComponentConnections& connections = Component.ComponentConnections();
  for (int i = connections.Count() - 1; i >= 0; --i)
    if (connections[i].Inlet().Code != code || connections[i].Inlet().NS != size)
      connections.Delete(i);
  Component.SetComponentConnection(connections.Count() - 1);
}

// ---- opening degrees and categories ----

double TQVZValve::GetQVZOpeningDegree(TModuleIndex Index) const { return FOpeningDegrees[ModuleSlot(Index)]; }

void TQVZValve::SetQVZOpeningDegree(TModuleIndex Index, double Value) { FOpeningDegrees[ModuleSlot(Index)] = Value; }

void TQVZValve::UpdateOpeningDegree() {
  for (int i = 1; i <= FLine.Count() - 2; ++i)
    if (auto* module = dynamic_cast<TBasicValve*>(&FLine[i]))
      module->SetOpeningDegree(FOpeningDegrees[ModuleSlot(i)]);
}

TQVZModuleCategory TQVZValve::GetModuleCategory(TModuleIndex Index) const { return FCategories[ModuleSlot(Index)]; }

const TQVZCategoriesInModule& TQVZValve::ModuleHandler(TModuleIndex Index) const {
  FollowCatalogue();
  return *FModuleHandler[ModuleSlot(Index)];
}

const TQVZDBHouse* TQVZValve::QVZHouse() const {
  FollowCatalogue();
  return FQVZHouse;
}

void TQVZValve::FollowCatalogue() const {
  if (FCatalogueGeneration == QVZCatalogueGeneration())
    return;
  // The house and the categories' modules belong to lists that were replaced: build the station
  // again from the current ones, keeping its opening degrees. The station's content does not
  // change, only where it finds its catalogue data.
  const_cast<TQVZValve*>(this)->Rebuild(true);
}

// ---- what the modules are ----

int TQVZValve::ExpansionElementIndex() const {
  if (FExpansionModule >= 0 && FExpansionModule < FLine.Count() && ExpandingElement(FLine[FExpansionModule]))
    return FExpansionModule;
  for (int i = FLine.Count() - 1; i >= 0; --i)
    if (ExpandingElement(FLine[i]))
      return i;
  return -1;
}

int TQVZValve::ExpansionElementCount() const {
  int count = 0;
  for (int i = 0; i < FLine.Count(); ++i)
    if (ExpandingElement(FLine[i]))
      ++count;
  return count;
}

bool TQVZValve::HasExpValve() const { return ExpansionElementIndex() >= 0; }

TExpansionValve* TQVZValve::ExpValve() const {
  const int index = ExpansionElementIndex();
  return index < 0 ? nullptr : ExpandingElement(FLine[index]);
}

bool TQVZValve::HasExpValveWithOD() const {
  const auto* valve = dynamic_cast<const TDirectOperatedControlValve*>(ExpValve());
  return valve != nullptr && valve->EpsilonModel();
}

double TQVZValve::ExpOpeningDegree() const {
  const TExpansionValve* valve = ExpValve();
  return valve != nullptr ? valve->OpeningDegree() : FOpeningDegree;
}

double TQVZValve::GetOpeningDegree() const { return ExpOpeningDegree(); }

bool TQVZValve::IsExpansionDevice() const {
  return HasExpValve() || (FQVZHouse != nullptr && FindExpansionModule(TLineType::ltLiquidLine) >= 0);
}

template <class F>
TBasicValve* TQVZValve::FirstModuleWhere(F&& Accepts) const {
  for (int i = 0; i < FLine.Count(); ++i)
    if (auto* valve = dynamic_cast<TBasicValve*>(&FLine[i]); valve != nullptr && Accepts(*valve))
      return valve;
  return nullptr;
}

TBasicValve* TQVZValve::NormalCtrlValve() const {
  return FirstModuleWhere([](const TBasicValve& Valve) { return Valve.SupportsFunction(300); });
}

TBasicValve* TQVZValve::DirectCtrlValve() const {
  return FirstModuleWhere([](const TBasicValve& Valve) {
    return Valve.SupportsFunction(300) && (Valve.SupportsFunction(301) || Valve.SupportsFunction(304));
  });
}

bool TQVZValve::CanBeSolenoidValve() const {
  return FirstModuleWhere([](const TBasicValve& Valve) { return Valve.SupportsFunction(100); }) != nullptr;
}

TBasicValve* TQVZValve::DiaphragmValve() const {
  return FirstModuleWhere([](const TBasicValve& Valve) { return Valve.SupportsFunction(102); });
}

bool TQVZValve::CanBeCheckValve() const {
  return FirstModuleWhere([](const TBasicValve& Valve) { return Valve.SupportsFunction(200); }) != nullptr;
}

// ---- figures of the inner line ----

double TQVZValve::DP_line() const {
  if (FLine.Empty())
    return 0.0;
  return FLine.First().P(InletSide) - FLine.Last().P(OutletSide);
}

double TQVZValve::DTsat_line() const {
  if (FLine.Empty())
    return 0.0;
  if (IsGasLineType(FStationLineType))
    return FLine.First().TDew(InletSide) - FLine.Last().TDew(OutletSide);
  return FLine.First().TBub(InletSide) - FLine.Last().TBub(OutletSide);
}

// ---- type string and code number ----

std::string TQVZValve::GeneratedTypeString() const {
  FollowCatalogue();
  std::string text = FTypeCode.BaseTypeString();
  if (FTypeCode.ApplicationCode() == TQVZApplicationCode::acX || FQVZHouse == nullptr)
    return text;
  const int positions = std::min(FQVZHouse->NumPorts(), MaxModuleIndex);
  for (int i = MinModuleIndex; i <= positions; ++i)
    if (const TQVZDBModule* module = FModuleHandler[ModuleSlot(i)]->SelectedModule())
      text += module->TypeStringModifier();
  return text;
}

void TQVZValve::GetTypeStringAndCodeNumber(std::string& TypeString, std::string& CodeNumber) const {
  const TQVZCatalogue& catalogue = QVZCatalogue();
  const TQVZDBPredefinedList& predefined = catalogue.QVZPredefined();
  bool validAppCode = false;
  const int index =
      predefined.IndexOfTypeCode(FTypeCode, FStationLineType, catalogue.QVZApplicationCodes(), validAppCode, true);
  if (index >= 0) {
    TypeString = predefined[index]->TypeString();
    CodeNumber = predefined[index]->CodeNumber();
    return;
  }
  TypeString = GeneratedTypeString();
  if (FTypeCode.Size() != 50) {
    CodeNumber = "-";
    return;
  }
  // A size-50 station is the predefined station of its other modules with another module in
  // position 2, which has a code number of its own.
  const int similar =
      predefined.IndexOfTypeCode(FTypeCode, FStationLineType, catalogue.QVZApplicationCodes(), validAppCode, false);
  if (similar >= 0)
    CodeNumber = predefined[similar]->CodeNumber() + "," + catalogue.QVZModules().ModuleCodeNumber(FTypeCode);
}

// ---- taking states from the neighbours ----

// In a line that expands, the elements up to the expansion module work with the part before the
// expansion and those behind it with the part after it; a station without expansion module lies
// wholly before the expansion.
TLineType TQVZValve::InletLineType(TLineType ALineType) const {
  if (const auto expansion = ExpansionLineOf(ALineType))
    return expansion->In;
  return ALineType;
}

TLineType TQVZValve::OutletLineType(TLineType ALineType) const {
  if (const auto expansion = ExpansionLineOf(ALineType))
    return HasExpValve() ? expansion->Out : expansion->In;
  return ALineType;
}

void TQVZValve::CalculationStart(TRefrigerationSystem& RefSystem, TLineType ALineType) {
  // The rebuild takes the house's product data, which would overwrite the fluid properties the
  // set-up gives: rebuild first, then set up with the line types of the rebuilt line.
  FStationLineType = ALineType;
  Rebuild(true);
  const TLineType in = InletLineType(ALineType);
  const TLineType out = OutletLineType(ALineType);
  TExpansionValve::CalculationStart(RefSystem, in);
  if (FLine.Empty())
    return;
  FLine.First().CalculationStart(RefSystem, in);
  FLine.Last().CalculationStart(RefSystem, out);
}

void TQVZValve::InletFromComponentOutlet(TRefrigerationSystem& RefSystem, const TLineComponent& AComponent,
                                         TLineType ALineType) {
  const TLineType in = InletLineType(ALineType);
  TExpansionValve::InletFromComponentOutlet(RefSystem, AComponent, in);
  if (!FLine.Empty())
    FLine.First().InletFromComponentOutlet(RefSystem, AComponent, in);
}

void TQVZValve::OutletFromComponentInlet(TRefrigerationSystem& RefSystem, const TLineComponent& AComponent,
                                         TLineType ALineType) {
  const TLineType out = OutletLineType(ALineType);
  TExpansionValve::OutletFromComponentInlet(RefSystem, AComponent, out);
  if (!FLine.Empty())
    FLine.Last().OutletFromComponentInlet(RefSystem, AComponent, out);
}

// ---- marches ----

bool TQVZValve::ForwardMarch(int From, int To, TLineType ALineType) {
  TRefrigerationSystem& refSystem = RequireRefSystem();
  for (int i = From; i <= To; ++i) {
    TLineComponent& element = FLine[i];
    const bool calculated = element.GuardedCalculation([&](const TFloatGuard&) {
      if (i > From)
        element.InletFromComponentOutlet(refSystem, FLine[i - 1], TLineType::ltNone);
      element.CalcPout();
    });
    if (!calculated || !element.ErrValue().Empty() ||
        !element.GuardedCalculation([&](const TFloatGuard&) { element.UpdateInOutProperties(&refSystem); })) {
      ForgetModules(i + 1, To);
      return false;
    }
    if (IsLiquidPartOfLine(ALineType) && element.FluidFlow() == TFluidFlow::ffTwoPhaseHomogeneous)
      element.AddWarning(WarnTwoPhaseAtInlet, 0.0, 0.0);
  }
  return true;
}

bool TQVZValve::BackwardMarch(int From, int To) {
  TRefrigerationSystem& refSystem = RequireRefSystem();
  FH2 = FLine[From].H(OutletSide);
  // A valve solving for its inlet pressure sees the density at the pressure it tries.
  TGetDensityFunction density = [this](TLineComponent&, double P1) {
    return RequireRefSystem().OperatingConditions().Refrig().RhoPH(P1 * PaPerBar, FH2);
  };
  for (int i = From; i >= To; --i) {
    TLineComponent& element = FLine[i];
    const bool calculated = element.GuardedCalculation([&](const TFloatGuard&) {
      if (i < From)
        element.OutletFromComponentInlet(refSystem, FLine[i + 1], TLineType::ltNone);
      element.SetOnGetDensity(density);
      element.CalcPin();
    });
    if (!calculated || !element.ErrValue().Empty() ||
        !element.GuardedCalculation([&](const TFloatGuard&) { element.UpdateInOutProperties(&refSystem); })) {
      ForgetModules(To, i - 1);
      return false;
    }
  }
  return true;
}

void TQVZValve::ForgetModules(int First, int Last) {
  for (int i = std::max(First, 0); i <= Last && i < FLine.Count(); ++i)
    FLine[i].ForgetCalculation();
}

void TQVZValve::CalcPout() {
  ClearWarnings();
  if (FLine.Empty()) {
    NoInnerLine(OutletSide);
    return;
  }
  const bool reached = ForwardMarch(0, FLine.Count() - 1, FStationLineType);
  CopyFlowState(FLine.Last(), true);
  RunChecks();
  // A module that failed is the station's failure at once: the line stops at the station as at
  // any component that fails, instead of marching on from an outlet the station never reached.
  if (!reached)
    UpdateInOutProperties(nullptr);
}

void TQVZValve::CalcPin() {
  ClearWarnings();
  if (FLine.Empty()) {
    NoInnerLine(InletSide);
    return;
  }
  const bool reached = BackwardMarch(FLine.Count() - 1, 0);
  CopyFlowState(FLine.First(), true);
  RunChecks();
  if (!reached)
    UpdateInOutProperties(nullptr);
}

void TQVZValve::RateCapacity(bool CapAsMassFlow) {
  ClearWarnings();
  FCapAsMassFlow = CapAsMassFlow;
  if (FLine.Empty()) {
    NoInnerLine(OutletSide);
    FCapacityPct = UndefinedValue;
    FMaxCapacity = UndefinedValue;
    FMinCapacity = UndefinedValue;
    return;
  }
  // A failure of the station's own steps is its own finding: it must survive the gathering of the
  // elements' lists that follows in the line.
  const bool rated = GuardedCalculation([this](const TFloatGuard&) {
    TRefrigerationSystem& refSystem = RequireRefSystem();
    if (const auto expansion = ExpansionLineOf(FStationLineType))
      CapacityRun(FStationLineType, expansion->In, expansion->ByCapacity,
                  WantedCapacity(expansion->Capacity, refSystem), refSystem.MdotLine() * 3600.0);
    RunChecks();
  });
  if (!rated)
    FOwnErrors.Add(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
}

void TQVZValve::CapacityRun(TLineType ALineType, TLineType In, bool ByCapacity, double Q, double M) {
  TRefrigerationSystem& refSystem = RequireRefSystem();
  const int count = FLine.Count();
  const int k = ExpansionElementIndex();
  if (k < 0) {
    AddOwnWarning(WarnNoExpansionModule, UndefinedValue, UndefinedValue);
    ForwardMarch(0, count - 1, In);
    return;
  }
  if (ExpansionElementCount() > 1)
    AddOwnWarning(WarnSeveralExpansionModules, UndefinedValue, UndefinedValue);
  TExpansionValve& valve = *ExpandingElement(FLine[k]);
  valve.SetQe_wanted(Q);
  if (k > 0)
    ForwardMarch(0, k - 1, In);
  if (k < count - 1)
    BackwardMarch(count - 1, k + 1);
  valve.GuardedCalculation([&](const TFloatGuard&) {
    valve.CalculationStart(refSystem, ALineType);
    if (k > 0)
      valve.InletFromComponentOutlet(refSystem, FLine[k - 1], ALineType);
    if (k < count - 1)
      valve.OutletFromComponentInlet(refSystem, FLine[k + 1], ALineType);
    valve.CalculationInit();
    if (ByCapacity)
      valve.CalcCap(FCapAsMassFlow);
    else
      valve.CalcMdot(M);
    valve.CheckInlet(refSystem, ALineType);
    valve.UpdateInOutProperties(&refSystem);
  });
  SetCanBeExpansionValve(true);
  FMinCapacityPct = valve.MinCapacityPct();
  FCapacityPct = valve.CapacityPct();
  FMaxCapacity = valve.MaxCapacity();
  FMinCapacity = valve.MinCapacity();
  Fm_dot_max = valve.m_dot_max();
  Fm_dot_min = valve.m_dot_min();
}

// ---- checks and gathering ----

void TQVZValve::RunChecks() {
  TRefrigerationSystem& refSystem = RequireRefSystem();
  // A line type the cycle gives no pressure difference has no allowance to hold the drops
  // against: only the velocities are checked there.
  const std::optional<double> difference = PressureDifferencePa(FStationLineType, refSystem);
  double allowed = difference.value_or(0.0) / PaPerBar;
  for (int i = 0; i < FLine.Count(); ++i) {
    const TLineComponent& element = FLine[i];
    if (element.ErrValue().Empty() && HasDefinedPressures(element) && element.PressureDrop() < 0.0)
      allowed -= element.PressureDrop();  // a gain widens the allowance
  }
  const double limit = allowed + AllowanceTolerance;
  const double maximumVelocity = ModelSettings().MaximumVelocity;
  for (int i = 0; i < FLine.Count(); ++i) {
    TLineComponent& element = FLine[i];
    if (difference && HasDefinedPressures(element) && element.PressureDrop() > limit)
      element.AddWarning(WarnDropOverAllowance, element.PressureDrop() * PaPerBar, allowed * PaPerBar);
    if (element.VelocityLimitApplies()) {
      const double velocity = element.Velocity_2();
      if (velocity > maximumVelocity)
        element.AddWarning(WarnVelocityTooHigh, velocity, maximumVelocity);
    }
  }
  if (difference && HasDefinedPressures(FLine.First()) && HasDefinedPressures(FLine.Last()) && DP_line() > limit)
    AddOwnWarning(WarnDropOverAllowance, DP_line() * PaPerBar, allowed * PaPerBar);
  if (refSystem.LiquidTCWarning())
    AddOwnWarning(WarnLiquidAtMTSuction, refSystem.X(2) * 100.0, 100.0);
}

void TQVZValve::UpdateInOutProperties(TRefrigerationSystem* /*RefSystem*/) {
  ErrValue().Clear();
  WarnValue().Clear();
  if (FLine.Empty()) {
    if (!FOwnErrors.HasWarning(ErrorCalculatingComponent))
      FOwnErrors.Add(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
    ErrValue().AddWarnErrors(FOwnErrors);
    WarnValue().AddWarnErrors(FOwnWarnings);
    return;
  }
  auto takeSide = [this](int Side, const TLineComponent& Source) {
    FT[Side] = Source.T(Side);
    FP[Side] = Source.P(Side);
    FH[Side] = Source.H(Side);
    FX[Side] = Source.X(Side);
    FRho[Side] = Source.Rho(Side);
    FTDew[Side] = Source.TDew(Side);
    FTBub[Side] = Source.TBub(Side);
    FFluidState[Side] = Source.FluidState(Side);
  };
  takeSide(InletSide, FLine.First());
  takeSide(OutletSide, FLine.Last());

  FChoked = false;
  FP_2_choked = 0.0;
  FDP_min = 0.0;
  FDPr_choked = 1e100;
  FmDot_choked = 1e100;
  FDPr = 1e100;
  Fm_dot_min = 0.0;
  Fm_dot_max = 1e100;
  FValveState = TValveState::vsOpen;
  FDP_100 = 0.0;
  const int expansion = ExpansionElementIndex();
  bool expansionPassed = false;
  for (int i = 0; i < FLine.Count(); ++i) {
    TLineComponent& element = FLine[i];
    ErrValue().AddWarnErrors(element.ErrValue());
    WarnValue().AddWarnErrors(element.WarnValue());
    const auto* valve = dynamic_cast<const TBasicValve*>(&element);
    if (valve == nullptr)
      continue;
    FChoked = FChoked || valve->Choked();
    FP_2_choked = std::max(FP_2_choked, valve->P_2_choked());
    FDPr_choked = std::min(FDPr_choked, valve->DPr_choked());
    FmDot_choked = std::min(FmDot_choked, valve->mDot_choked());
    FDPr = std::min(FDPr, valve->DPr());
    if (i == expansion) {
      // Behind the expansion module the flow is the module's: the limits are its own.
      expansionPassed = true;
      Fm_dot_min = valve->m_dot_min();
      Fm_dot_max = valve->m_dot_max();
    } else if (!expansionPassed) {
      if (valve->GetDP_min() != 0.0)
        Fm_dot_min = std::max(Fm_dot_min, valve->m_dot_min());
      if (valve->DP_100() != 0.0 || valve->m_dot_max() != 0.0)
        Fm_dot_max = std::min(Fm_dot_max, valve->m_dot_max());
    }
    FValveState = std::max(FValveState, valve->ValveState());
    FDP_min = std::max(FDP_min, valve->GetDP_min());
    FDP_100 = std::max(FDP_100, valve->DP_100());
  }
  ErrValue().AddWarnErrors(FOwnErrors);
  WarnValue().AddWarnErrors(FOwnWarnings);
}

void TQVZValve::AddOwnWarning(int Code, double Value, double Limit) {
  const int before = WarnValue().Count();
  AddWarning(Code, Value, Limit);
  if (WarnValue().Count() > before)
    FOwnWarnings.Add(Code, Value, Limit);
}

void TQVZValve::AddOwnError(int Code, double Value, double Limit) {
  AddError(Code, Value, Limit);
  FOwnErrors.Add(Code, Value, Limit);
}

void TQVZValve::NoInnerLine(int ComputedSide) {
  AddOwnError(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
  for (TComponentProperties* values : {&FT, &FP, &FH, &FX, &FRho, &FTDew, &FTBub})
    (*values)[ComputedSide] = UndefinedValue;
}

} // namespace fp
