/*
 * Turns a selection into a list of named rows and formats the cells of the overview that compares
 * unit systems. OpCondOverviewRows picks one source of results, either a line's calculated
 * refrigeration system or the chosen compressor model, and falls back to the operating conditions
 * or a dash where neither has a figure. Quantities stay in SI within the rows. OverviewCellText
 * converts them only when a cell is asked for, so one row serves all the unit columns. The column
 * functions at the end name the columns and check their stored order.
 */
#include "app/COpCondOverview.h"

#include <algorithm>

#include "compressors/CCapacityStep.h"
#include "compressors/CCCComponent.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/CRefrigerationSystem.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/CCCSelection.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/UCommonFunctions.h"
#include "session/CUnitConvSet.h"
#include "units/CUnitController.h"

namespace fp {

namespace {

using UF = TUnitConvFamilyType;

// Collects the rows in the order of the calls, which is the order the overview shows. Value, Text
// and Fixed2 translate the name they get; TranslatedValue takes a name that is already translated.
class TRows {
public:
  void Value(const std::string& Name, UF Family, double SI) { TranslatedValue(fp::tr(Name), Family, SI); }
  void TranslatedValue(std::string Name, UF Family, double SI) { FRows.push_back({std::move(Name), Family, SI, {}}); }
  void Text(const std::string& Name, std::string Text) {
    // Without a family, OverviewCellText returns this text unchanged for any column, so a dash or
    // a name is never converted.
    FRows.push_back({fp::tr(Name), std::nullopt, 0.0, std::move(Text)});
  }
  // A number without a unit, with two decimals.
  void Fixed2(const std::string& Name, double Value) { Text(Name, FloatToStrFixed(Value, 2, ProgramFormatSettings())); }
  // Moves the rows out, so it has to be the last call on the object.
  std::vector<TOpCondOverviewRow> Take() { return std::move(FRows); }

private:
  std::vector<TOpCondOverviewRow> FRows;
};

// The defrost variants count as flooded too, so a defrost system gets the circulation rows as well
// as the defrost rows.
bool IsFlooded(TSystemType Type) {
  return Type == TSystemType::stPump || Type == TSystemType::stPumpDefrost || Type == TSystemType::stGravity ||
         Type == TSystemType::stGravityDefrost;
}

bool IsDefrost(TSystemType Type) {
  return Type == TSystemType::stPumpDefrost || Type == TSystemType::stGravityDefrost;
}

// The line whose calculated system the overview shows: the line itself, or a valve station's
// hot-gas line (its second nested line).
const TACSelectionLine* SourceLine(const TFrostplannerSelection& Selection) {
  if (const auto* line = dynamic_cast<const TACSelectionLine*>(&Selection))
    return line;
  // The count is checked first because the hot-gas line has index 1, which needs at least two
  // nested lines. If that nested selection is not a line, the cast gives nullptr and the caller
  // goes on as without a line.
  if (Selection.SelectionKind() == TSelectionKind::skIndEvapValveStation && Selection.SubSystem().Count() > 1)
    return dynamic_cast<const TACSelectionLine*>(&Selection.SubSystem().Items(1));
  return nullptr;
}

// The result of the chosen model of a compressor or condensing-unit selection.
const TCapacityStepResult* CapacityResult(const TFrostplannerSelection& Selection) {
  const auto* cc = dynamic_cast<const TCCSelection*>(&Selection);
  if (cc == nullptr)
    return nullptr;
  // A selection may have no chosen model yet. The caller then gets nullptr, just as for a
  // selection of another kind, and shows dashes or the operating conditions.
  const TCCComponent* selected = cc->Selected();
  return selected != nullptr ? selected->CapResult() : nullptr;
}

// Level is the evaporator's level as the user reads it ("LT" or "MT", translated).
void AddEvaporator(TRows& Rows, const TEvaporatorOpCond& Evap, double Tdisc, const std::string& Level) {
  // Translates the pattern first and then puts the level in. The result goes to TranslatedValue,
  // since a finished name such as "Useful superheat, LT:" must not be looked up for translation
  // again.
  const auto name = [&Level](const char* Pattern) { return TrFormat(Pattern, {Level}); };
  Rows.TranslatedValue(name(trNoop("Evaporating temperature, %s:")), UF::ufTemperature, Evap.Te());
  Rows.TranslatedValue(name(trNoop("Evaporating pressure, %s:")), UF::ufPressure, Evap.Pe());
  Rows.TranslatedValue(name(trNoop("Useful superheat, %s:")), UF::ufTemperatureDifference, Evap.DT_sh_evap);
  Rows.TranslatedValue(name(trNoop("Additional superheat, %s:")), UF::ufTemperatureDifference, Evap.DT_sh_suc);
  // The total is not stored but added here: 8 K useful and 2 K additional superheat give 10 K.
  Rows.TranslatedValue(name(trNoop("Total superheat, %s:")), UF::ufTemperatureDifference, Evap.DT_sh_evap + Evap.DT_sh_suc);
  Rows.TranslatedValue(name(trNoop("Discharge temperature, %s:")), UF::ufTemperature, Tdisc);
}

} // namespace

// The rows come in blocks: system and line, capacities, temperatures and pressures, then the
// extras of flooded and defrost systems. The first block is the same for any selection; the others
// depend on the system type and on which result is available.
std::vector<TOpCondOverviewRow> OpCondOverviewRows(const TFrostplannerSelection& Selection) {
  TRows rows;
  TOperatingConditions& op = Selection.OperatingConditions();
  const TSystemType system = op.SystemType;
  const TSelectionKind kind = Selection.SelectionKind();

  std::string systemText = SystemTypeToShortString(system);
  // For these two kinds the caption of the selection kind replaces the name of the system type.
  if (kind == TSelectionKind::skIndEvapValveStation || kind == TSelectionKind::skColdRoom)
    SelectionKindCaption(kind, systemText);
  rows.Text(trNoop("System:"), systemText);
  // Only a selection that is itself a line shows a line type. A valve station gets a dash here,
  // although its figures below may come from its nested hot-gas line.
  const auto* ownLine = dynamic_cast<const TACSelectionLine*>(&Selection);
  rows.Text(trNoop("Line"), ownLine != nullptr ? LineTypeToString(ownLine->Line().LineType()) : "-");

  const TACSelectionLine* sourceLine = SourceLine(Selection);
  const TRefrigerationSystem* refSystem = sourceLine != nullptr ? &sourceLine->RefrigerationSystem() : nullptr;
  // The compressor result is looked up only when there is no line, so refSystem and cap are never
  // both set. The tests of cap further down rely on this: a non-null cap means that the figures
  // belong to a compressor or condensing unit.
  const TCapacityStepResult* cap = refSystem == nullptr ? CapacityResult(Selection) : nullptr;
  const bool transcritical = system == TSystemType::stTranscritical;

  if (refSystem != nullptr) {
    rows.Text(trNoop("Refrigerant"), op.Refrigerant());
    // A transcritical system has three capacities, taken from the two-stage data of the operating
    // conditions; other systems have the single one of the calculated system.
    if (transcritical) {
      rows.Value(trNoop("Cooling capacity, LT:"), UF::ufCoolingCapacity, op.TwoStage().Qe_LT);
      rows.Value(trNoop("Cooling capacity, MT:"), UF::ufCoolingCapacity, op.TwoStage().Qe_MT);
      rows.Value(trNoop("Cooling capacity, AC:"), UF::ufCoolingCapacity, op.TwoStage().Qe_AC);
    } else {
      rows.Value(trNoop("Cooling capacity:"), UF::ufCoolingCapacity, refSystem->Qe());
    }
    rows.Value(trNoop("Heating capacity:"), UF::ufHeatingCapacity, refSystem->Qc());
    rows.Value(trNoop("Mass flow in line:"), UF::ufMassFlow, refSystem->MdotLine());
  } else if (cap != nullptr) {
    // The unchecked cast and the use of Selected() hold because cap is non-null only if
    // CapacityResult found a TCCSelection with a chosen model. Loosening that condition would
    // break this line.
    rows.Text(trNoop("Refrigerant"), static_cast<const TCCSelection&>(Selection).Selected()->Refrigerant);
    rows.Value(trNoop("Cooling capacity:"), UF::ufCoolingCapacity, cap->Qe);
    rows.Value(trNoop("Heating capacity:"), UF::ufHeatingCapacity, cap->Qc);
    // The name differs from the line's "Mass flow in line:", since this is the flow through the
    // compressor.
    rows.Value(trNoop("Mass flow in compressor:"), UF::ufMassFlow, cap->m_comp);
  } else {
    // With neither a line nor a chosen model the rows still appear, each with a dash, so that the
    // top of the overview keeps its shape.
    for (const char* name :
         {trNoop("Refrigerant"), trNoop("Cooling capacity:"), trNoop("Heating capacity:"), trNoop("Mass flow in line:")})
      rows.Text(name, "-");
  }

  // The transcritical layout needs a calculated line. A transcritical selection without one takes
  // the other branch, with single evaporator and condenser rows.
  if (transcritical && refSystem != nullptr) {
    AddEvaporator(rows, op.TCEvapOpCond_LT(), op.TwoStage().Tdisc_LT, fp::tr("LT"));
    AddEvaporator(rows, op.TCEvapOpCond_MT(), op.TwoStage().Tdisc_MT, fp::tr("MT"));
    TTCHighPressureOpCond& hp = op.TCHPOpCond();
    rows.Value(trNoop("Gas cooler pressure:"), UF::ufPressure, hp.Pgc());
    rows.Value(trNoop("Gas cooler outlet temperature:"), UF::ufTemperature, hp.Tgco);
    // The outlet cooling is a quantity of the ejector variant only; the other variants have none.
    if (hp.SystemVariant == TTCSystemVariant::svHPEjector)
      rows.Value(trNoop("Gas cooler outlet cooling:"), UF::ufTemperatureDifference, hp.DTgco);
    else
      rows.Text(trNoop("Gas cooler outlet cooling:"), "-");
    rows.Value(trNoop("Receiver temperature:"), UF::ufTemperature, hp.TIntermediate());
    rows.Value(trNoop("Receiver pressure:"), UF::ufPressure, hp.PIntermediate());
    rows.Value(trNoop("Receiver subcooling:"), UF::ufTemperatureDifference, hp.DTscIntermediate);
  } else {
    // From here on cap, if present, overrides the evaporating, condensing and discharge figures,
    // because the model's result was calculated at its own state. The superheats and subcoolings
    // come from the operating conditions in either case.
    const TEvaporatorOpCond& evap = op.EvapOpCond();
    const TCondenserOpCond& cond = op.CondOpCond();
    rows.Value(trNoop("Evaporating temperature:"), UF::ufTemperature, cap != nullptr ? cap->Te : evap.Te());
    rows.Value(trNoop("Evaporating pressure:"), UF::ufPressure, cap != nullptr ? cap->Pe : evap.Pe());
    // Only a dry system splits the superheat into a useful part and an additional part. The others
    // show DT_sh_suc alone, as the superheat before the compressor.
    if (system == TSystemType::stDry) {
      rows.Value(trNoop("Useful superheat:"), UF::ufTemperatureDifference, evap.DT_sh_evap);
      rows.Value(trNoop("Additional superheat:"), UF::ufTemperatureDifference, evap.DT_sh_suc);
      rows.Value(trNoop("Total superheat:"), UF::ufTemperatureDifference, evap.DT_sh_evap + evap.DT_sh_suc);
    } else {
      rows.Value(trNoop("Superheat before compressor:"), UF::ufTemperatureDifference, evap.DT_sh_suc);
    }
    // The suction temperature needs the calculated system, so a compressor result gives a dash
    // here, unlike the liquid temperature below, for which cap has a value.
    if (refSystem != nullptr)
      rows.Value(trNoop("Suction temperature:"), UF::ufTemperature, refSystem->T(2));
    else
      rows.Text(trNoop("Suction temperature:"), "-");
    rows.Value(trNoop("Discharge temperature:"), UF::ufTemperature, cap != nullptr ? cap->T_disc : op.OneStage().Tdisc);
    rows.Value(trNoop("Condensing temperature:"), UF::ufTemperature, cap != nullptr ? cap->Tc : cond.Tc());
    rows.Value(trNoop("Condensing pressure:"), UF::ufPressure, cap != nullptr ? cap->Pc : cond.Pc());
    rows.Value(trNoop("Subcooling:"), UF::ufTemperatureDifference, cond.DT_sc_cond);
    rows.Value(trNoop("Additional subcooling:"), UF::ufTemperatureDifference, cond.DT_sc_liq);
    rows.Value(trNoop("Total subcooling:"), UF::ufTemperatureDifference, cond.DT_sc_cond + cond.DT_sc_liq);
    // Three sources in order of preference: the calculated system, the compressor result, and a
    // dash if there is neither.
    if (refSystem != nullptr)
      rows.Value(trNoop("Liquid temperature:"), UF::ufTemperature, refSystem->T(6));
    else if (cap != nullptr)
      rows.Value(trNoop("Liquid temperature:"), UF::ufTemperature, cap->T_liq);
    else
      rows.Text(trNoop("Liquid temperature:"), "-");
  }

  if (IsFlooded(system)) {
    const TFloodedOpCond& flooded = op.FloodedOpCond();
    rows.Fixed2(trNoop("Circulation rate:"), flooded.CirculationRate);
    // Gravity systems are driven by a liquid column, shown as a length; pump systems show a
    // pressure difference instead.
    if (system == TSystemType::stGravity || system == TSystemType::stGravityDefrost)
      rows.Value(trNoop("Liquid height:"), UF::ufLength, flooded.DP_height);
    else
      rows.Value(trNoop("DP pump:"), UF::ufPressureDifference, flooded.DP_pump);
  }
  // These rows follow the flooded ones, because both defrost types also pass IsFlooded.
  if (IsDefrost(system)) {
    const TDefrostOpCond& defrost = op.DefrostOpCond();
    rows.Value(trNoop("T main hot gas:"), UF::ufTemperature, defrost.TMainHotgasSupply);
    rows.Value(trNoop("T reduced hot gas:"), UF::ufTemperature, defrost.TReducedHotgasSupply());
    rows.Value(trNoop("P reduced hot gas:"), UF::ufPressure, defrost.PReducedHotgasSupply());
    rows.Value(trNoop("T defrost:"), UF::ufTemperature, defrost.TDefrost());
    rows.Value(trNoop("P defrost:"), UF::ufPressure, defrost.PDefrost());
    rows.Fixed2(trNoop("Capacity factor:"), defrost.mHotGasFac);
    // The row is left out altogether, not shown as a dash, when ValveDimXZero is set.
    if (!defrost.ValveDimXZero)
      rows.Fixed2(trNoop("Dimensioning quality:"), defrost.ValveDimX);
  }
  return rows.Take();
}

std::string OverviewColumnHeader(int ColKind) {
  switch (ColKind) {
    case ockValue:
      return fp::tr("Value");
    case ockCurrent:
      // The text to translate ends with a blank, which is part of the lookup key and must stay.
      // Trim takes the blank off the header only after the translation.
      return Trim(fp::tr("Current "));
    case ockAmerican:
      return fp::tr("American");
    case ockInternational:
      return fp::tr("International");
    case ockSI:
      return fp::tr("SI");
    default:
      return {};
  }
}

std::string OverviewCellText(const TOpCondOverviewRow& Row, int ColKind, const TUnitController& Units,
                             const TUnitConvSetList& UnitSets) {
  // A row without a family holds plain text, and the dereferences of Row.Family below depend on
  // this early return.
  if (!Row.Family)
    return Row.Text;
  const TUnitConvFamily& family = Units.UnitFamilies().GetUnitConvFamily(*Row.Family);
  int setIndex = -1;
  switch (ColKind) {
    case ockAmerican:
      setIndex = AmericanUnitSetIndex;
      break;
    case ockInternational:
      setIndex = InternationalUnitSetIndex;
      break;
    case ockSI:
      setIndex = SIUnitSetIndex;
      break;
    default:
      // Any other kind, ockCurrent among them, uses the unit that the family has selected at the
      // moment.
      return family.SIToString(Row.ValueSI, ProgramFormatSettings()) + " " + family.UnitString();
  }
  // A list shorter than expected falls back to the current units instead of reading past its end.
  // With two sets, SI (0) and International (1) are found, while American (2) takes this path.
  if (setIndex >= UnitSets.Count())
    return family.SIToString(Row.ValueSI, ProgramFormatSettings()) + " " + family.UnitString();
  const int unit = UnitSets.Items(setIndex).GetSelectedUnit(*Row.Family);
  // The unit is passed on explicitly, so the comparison column leaves the user's selected unit
  // alone.
  return family.SIToString(unit, Row.ValueSI, ProgramFormatSettings()) + " " + family.UnitString(unit);
}

std::array<int, 4> ValidOverviewColumnOrder(const std::array<int, 4>& Stored) {
  std::array<int, 4> sorted = Stored;
  std::sort(sorted.begin(), sorted.end());
  // Sorting a copy makes any arrangement of the four kinds equal to this list: 4, 1, 3, 2 sorts to
  // 1, 2, 3, 4 and is returned as stored. 1, 1, 3, 4 differs and gives the default, as does any
  // order containing ockValue (0). The list has to stand in ascending enum values, so renumbering
  // the kinds means reordering it here.
  if (sorted == std::array<int, 4>{ockCurrent, ockAmerican, ockInternational, ockSI})
    return Stored;
  return {ockCurrent, ockAmerican, ockInternational, ockSI};
}

} // namespace fp
