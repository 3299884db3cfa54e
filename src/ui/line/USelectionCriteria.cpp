#include "ui/line/USelectionCriteria.h"

#include "catalogue/CPerformanceDB.h"
#include "catalogue/UCatalogueLists.h"
#include "selections/UCommonFunctions.h"
#include "session/CPreferences.h"
#include "properties/UPhysicalUnits.h"

#include <iterator>

namespace fp {

namespace {


// The constant-pressure valves: a control-valve position of these functions is selected by
// capacity.
bool IsConstantPressureFunction(TACComponentFunction CF) { return CF >= 1601 && CF <= 1603; }

// Whether the catalogue's pipe usage of a material allows the line and the refrigerant: true
// without a record; a record must allow the line and must not refuse the refrigerant.
bool MaterialAllowed(const TPerformanceDB& Catalogue, const char* Record, TLineType LineType,
                     const std::string& Refrigerant) {
  const TComponentUsage* usage = Catalogue.ComponentUsage().Find(Record);
  if (usage == nullptr)
    return true;
  if (!usage->AllowedLines(LineType))
    return false;
  const auto found = usage->RefUsage.find(Refrigerant);
  return found == usage->RefUsage.end() || found->second != TRefrigerantUsage::ruNotAllowed;
}

} // namespace

void GetSelectionInfo(const TSelectionCriteriaInputs& Inputs, TACLineComponentSelectionInfo& Info,
                      TACComponentSelectionType CompType, TACComponentFunction CF) {
  using T = TACComponentSelectionType;
  const bool controlValve = CompType == T::stControlValve;
  // 1. The function the position is selected for.
  bool byCapacity = false;
  if (CompType == T::stPiping) {
    Info.ComponentFunction = CF;
  } else if (controlValve && IsConstantPressureFunction(CF)) {
    Info.ComponentFunction = CF;
    byCapacity = true;
  } else {
    TACComponentFunction function = SelectionTypeToComponentFunction(CompType);
    if (function == 300 && Inputs.HasOffset)
      function = 302;
    Info.ComponentFunction = function;
  }

  // 2. Expansion devices and constant-pressure valves by their load.
  Info.IncDistrib = false;
  if (Inputs.OnlySize)
    byCapacity = false;
  if (byCapacity || Inputs.Expansion) {
    Info.SelectionCriteria = TSelectionCriteria::scCapacity;
    Info.SelectionTarget = Inputs.Load;
    if (CompType == T::stExpansionFloat) {
      Info.AdditionalData2 = 0.0;
    } else {
      Info.IncDistrib = true;
      Info.AdditionalData2 = Inputs.DistributorDP / PaPerBar;
    }
  } else {
    // 3. Everything else by the checked criterion.
    switch (Inputs.Criterion) {
    case TCriterionButton::cbPressureDrop:
      Info.SelectionCriteria = TSelectionCriteria::scPressureDrop;
      Info.SelectionTarget = Inputs.PressureDropDefault ? -1.0 : Inputs.PressureDrop / PaPerBar;
      break;
    case TCriterionButton::cbVelocity:
      Info.SelectionCriteria = TSelectionCriteria::scVelocity;
      Info.SelectionTarget = Inputs.VelocityDefault ? -1.0 : Inputs.Velocity;
      break;
    case TCriterionButton::cbSize:
      Info.SelectionCriteria = TSelectionCriteria::scSize;
      Info.SizeName = Inputs.SizeName;
      Info.SelectionTarget = Inputs.ConnectorID;
      break;
    case TCriterionButton::cbSatTempDrop:
      Info.SelectionCriteria = TSelectionCriteria::scSatTempDrop;
      Info.SelectionTarget = Inputs.DTSatDefault ? -1.0 : Inputs.DTSat;
      break;
    }
  }

  // The targets of the criteria not chosen are kept with the request: a target typed, then left
  // for another criterion, is shown again when the request is.
  Info.PressureDropTarget = Inputs.PressureDropDefault ? -1.0 : Inputs.PressureDrop / PaPerBar;
  Info.VelocityTarget = Inputs.VelocityDefault ? -1.0 : Inputs.Velocity;
  Info.SatTempDropTarget = Inputs.DTSatDefault ? -1.0 : Inputs.DTSat;

  // The connection type the page shows is kept under every criterion: it is the type a choice of
  // size starts from, and the page shows it again once the project is reopened.
  Info.ConnectionName = Inputs.ConnectionName;

  // 4. Candidates from the smallest inlet up.
  Info.SortBy = TSortBy::sbInletSize;
  Info.SortSmallToLarge = true;

  // 5. The extra data of the kind.
  switch (CompType) {
  case T::stControlValve:
    if (Inputs.HasOffset)
      Info.AdditionalData1 = Inputs.Offset / PaPerBar;
    else if (Inputs.HasOD)
      Info.AdditionalData1 = Inputs.OpeningDegree / 100.0;
    else
      Info.AdditionalData1 = 1.0;
    break;
  case T::stPiping:
    if (IsPipeCode(CF)) {
      Info.AdditionalData1 = Inputs.PipeLength;
      Info.AdditionalData2 = PositivePipeAngle(Inputs.PipeAngle);
    }
    break;
  case T::stConstantDP:
    Info.AdditionalData1 = 0.2;
    break;
  case T::stDistributer:
    Info.AdditionalData1 = 1.0;
    break;
  default:
    break;
  }
}

double DistributorMaxDP(double MaxDP) { return MaxDP >= 50000.0 ? MaxDP - 50000.0 : MaxDP / 2.0; }

int PositivePipeAngle(int Angle) {
  while (Angle < 0)
    Angle += 360;
  return Angle;
}

TControlValveInputs ControlValveInputs(const TComponentFunctionList& Functions) {
  const bool mechanical = Functions.IndexOf(302) >= 0;
  const bool servo = Functions.IndexOf(303) >= 0;
  return {mechanical, !mechanical && !servo};
}

bool IsPipeCode(int CF) {
  return (CF >= 2100 && CF <= 2102) || (CF >= 2600 && CF <= 2602) || (CF >= 3100 && CF <= 3102);
}

bool LineHasSatTempDrop(TLineType LineType) {
  return LineType < TLineType::ltTCDischargeLine || LineType > TLineType::ltTCIntHPValveOutLine;
}

namespace {

// Every connection type in the order a line offers them.
constexpr struct {
  TACComponentFunction Function;
  const char* Family;
} ConnectionTypes[] = {
    {2001, "DIN-EN Butt weld"}, {2501, "DIN-EN SS Butt weld"}, {2002, "ANSI Butt weld"},
    {2003, "ANSI Socket weld"}, {3001, "DIN-EN Soldering"},    {3002, "ANSI Soldering"},
};

} // namespace

std::optional<TConnectionCodeRecord> ConnectionTypeOf(int ComponentFunction) {
  for (const auto& type : ConnectionTypes)
    if (type.Function == ComponentFunction)
      return TConnectionCodeRecord{type.Function, type.Family};
  return std::nullopt;
}

std::optional<TConnectionCodeRecord> ConnectionTypeNamed(const std::string& Family) {
  for (const auto& type : ConnectionTypes)
    if (type.Family == Family)
      return TConnectionCodeRecord{type.Function, type.Family};
  return std::nullopt;
}

std::vector<TConnectionCodeRecord> OfferedConnectionTypes(const TPreferences* Preferences,
                                                          const TPerformanceDB& Catalogue, TLineType LineType,
                                                          const std::string& Refrigerant) {
  std::vector<TConnectionCodeRecord> offered;
  if (Preferences != nullptr) {
    const bool steel = MaterialAllowed(Catalogue, "SteelPipeAndFitting", LineType, Refrigerant);
    const bool copper = MaterialAllowed(Catalogue, "CopperPipeAndFitting", LineType, Refrigerant);
    const bool included[] = {Preferences->FSteelDINButtWeld,  Preferences->FStainlessDINButtWeld,
                             Preferences->FSteelANSIButtWeld, Preferences->FSteelANSISocketWeld,
                             Preferences->FCopperDINSoldering, Preferences->FCopperANSISoldering};
    const bool material[] = {steel, steel, steel, steel, copper, copper};
    for (std::size_t i = 0; i < std::size(ConnectionTypes); ++i)
      if (included[i] && material[i])
        offered.push_back({ConnectionTypes[i].Function, ConnectionTypes[i].Family});
  }
  if (offered.empty())
    offered.push_back({2501, "DIN-EN SS Butt weld"});
  return offered;
}

} // namespace fp
