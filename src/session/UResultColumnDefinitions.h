#pragma once
// The 87 column definitions of the result grids, one table row each: the captions, the unit (a
// literal or the unit of one of the standard converters), the routine that turns a component
// into its cell text and, for the six editable columns, the routine that writes an edit back and
// the input control it uses.
//
// A getter answers "-" for a component of a class it does not show and for a value that is
// missing; it never raises for a component of another class. Its context (line type, refrigerant
// record) comes in as an argument of each call, so nothing of one grid's set-up leaks into
// another's. Numbers go through the process-wide standard converters in the user's units.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "properties/UEnumNames.h"
#include "session/CSelectionGridItem.h"

namespace fp {

class TResultColumn;
class TVarnoltRefrigerant;

enum class TResultColumnKind {
  rcNS, rcKvFullyOpen, rcDP100, rcDPMin, rcKvCalc, rcDP, rcDTSat, rcDTSatPerLength, rcOpeningDegree, rcTurns,
  rcPossiblePartload, rcVelocityIn, rcVelocityOut, rcDiameterIn, rcDiameterOut, rcReynolds, rcCharge, rcTDewOut,
  rcValveState, rcValveLoad, rcOffset, rcMaxCapacity, rcNominalCapacity, rcMinCapacity, rcMaxMassFlow,
  rcMinMassFlow, rcExpansionLoad, rcRange, rcPipeLength, rcNumFittings, rcAngle, rcVolumeFlow, rcResult,
  rcConnection, rcMaxWorkingPressure, rcDryingCapacity1, rcDryingCapacity2, rcAcidCapacity, rcEjectorNumber,
  rcEjectorCapacity, rcMassFlowEvapLT, rcMassFlowEvapMT, rcMassFlowCompMT, rcMassFlowCompIT, rcMotiveMassFlow,
  rcSuctionMassFlow, rcEntrainmentRatio, rcEjectorHeating, rcEjectorCodeNumber, rcDTGas, rcDTLiquid, rcDPGas,
  rcDPLiquid, rcHeatTransfer, rcNSGas, rcNSLiquid, rcTechnology, rcRefrigerant, rcCapacityControl, rcSpeed,
  rcCooling, rcCOPCooling, rcHeating, rcCOPHeating, rcPower, rcCurrent, rcFrequency, rcPowerSupply, rcMassFlow,
  rcEtaIs, rcConfiguration, rcTIntermediate, rcPIntermediate, rcInjectionMassFlow, rcTLiquidEco, rcTVapourEco,
  rcEconomizerLoad, rcTe, rcTc, rcFanPower, rcFanCurrent, rcTotalCurrent, rcTotalPower, rcCompressorModel,
  rcCodeNumbers, rcProductRange, rcProductVersion,
};

template <>
struct TEnumInfo<TResultColumnKind> {
  static constexpr std::array<std::string_view, 87> Names{
      "rcNS", "rcKvFullyOpen", "rcDP100", "rcDPMin", "rcKvCalc", "rcDP", "rcDTSat", "rcDTSatPerLength",
      "rcOpeningDegree", "rcTurns", "rcPossiblePartload", "rcVelocityIn", "rcVelocityOut", "rcDiameterIn",
      "rcDiameterOut", "rcReynolds", "rcCharge", "rcTDewOut", "rcValveState", "rcValveLoad", "rcOffset",
      "rcMaxCapacity", "rcNominalCapacity", "rcMinCapacity", "rcMaxMassFlow", "rcMinMassFlow", "rcExpansionLoad",
      "rcRange", "rcPipeLength", "rcNumFittings", "rcAngle", "rcVolumeFlow", "rcResult", "rcConnection",
      "rcMaxWorkingPressure", "rcDryingCapacity1", "rcDryingCapacity2", "rcAcidCapacity", "rcEjectorNumber",
      "rcEjectorCapacity", "rcMassFlowEvapLT", "rcMassFlowEvapMT", "rcMassFlowCompMT", "rcMassFlowCompIT",
      "rcMotiveMassFlow", "rcSuctionMassFlow", "rcEntrainmentRatio", "rcEjectorHeating", "rcEjectorCodeNumber",
      "rcDTGas", "rcDTLiquid", "rcDPGas", "rcDPLiquid", "rcHeatTransfer", "rcNSGas", "rcNSLiquid", "rcTechnology",
      "rcRefrigerant", "rcCapacityControl", "rcSpeed", "rcCooling", "rcCOPCooling", "rcHeating", "rcCOPHeating",
      "rcPower", "rcCurrent", "rcFrequency", "rcPowerSupply", "rcMassFlow", "rcEtaIs", "rcConfiguration",
      "rcTIntermediate", "rcPIntermediate", "rcInjectionMassFlow", "rcTLiquidEco", "rcTVapourEco",
      "rcEconomizerLoad", "rcTe", "rcTc", "rcFanPower", "rcFanCurrent", "rcTotalCurrent", "rcTotalPower",
      "rcCompressorModel", "rcCodeNumbers", "rcProductRange", "rcProductVersion"};
};

inline constexpr int ResultColumnKindCount = static_cast<int>(TEnumInfo<TResultColumnKind>::Names.size());

// Runs the definition of Kind: when Column is given its column name becomes the definition's
// name (also while it is hidden), and a hidden column adds nothing (-1). Otherwise a new grid item
// is appended to AList and its index answered. Refrigerant is the line's record in the
// catalogue (none when it has none); the drying-capacity columns keep it and take their
// reference temperatures from it.
int AddColumnDefinition(TResultColumnKind Kind, TSelectionGridItemList& AList, TResultColumn* Column,
                        const std::shared_ptr<const TVarnoltRefrigerant>& Refrigerant = {});

// The reference temperatures (K) of the drying capacities for a refrigerant record: the record's
// water-solubility temperatures, or 297.15 K and 325.15 K without a record (or one that gives no
// temperature).
double DryingReferenceTemperature1(const TVarnoltRefrigerant* Refrigerant);
double DryingReferenceTemperature2(const TVarnoltRefrigerant* Refrigerant);

} // namespace fp
