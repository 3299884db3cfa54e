/*
 * Turns a kind of result column into a grid item that captions, shows and sometimes edits one
 * figure of a component. AddColumnDefinition finds the kind's row in a constant table, builds the
 * captions in the user's language and units, and hands the row's getter, setter and converter to
 * the item. A getter narrows the component to the class that has the figure, and writes it in the
 * user's unit or as "-" where there is none. Setters go the opposite way and can also be asked
 * whether they apply. The rows must stand in the order of the enumeration.
 */
#include "session/UResultColumnDefinitions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "compressors/CCCComponent.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCapacityStep.h"
#include "compressors/CCompressorModel.h"
#include "equations/CBasicValve.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CEjector.h"
#include "equations/CExpansionValve.h"
#include "equations/CFilterBurnout.h"
#include "equations/CFilterDrier.h"
#include "equations/CFixedDPComponent.h"
#include "equations/CInternalHX.h"
#include "equations/CNQValve.h"
#include "equations/CTXV.h"
#include "equations/CWKBControlValve.h"
#include "equations/CWaterValve.h"
#include "model/CConnector.h"
#include "model/CFitting.h"
#include "model/CLineComponent.h"
#include "model/CPipe.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UCatalogueText.h"
#include "properties/UExceptions.h"
#include "properties/UMath.h"
#include "properties/UMessageFormat.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/UCommonFunctions.h"
#include "session/CResultColumns.h"
#include "session/CStandardConverters.h"
#include "units/CUnitController.h"
#include "units/UStdConvs.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// ---- conventions of the getters ----

const std::string Dash = "-";
// Flow coefficients are kept in m3/h (Kv); the family's SI quantity is the Av value in m2.
constexpr double KvToAv = 2.78e-5;
// Turns a quantity per hour into one per second, as the converters expect SI: 3600 kg/h times this
// factor is 1 kg/s.
constexpr double PerHour = 1.0 / 3600.0;
// Temperatures at or below this are no result of a compressor calculation.
constexpr double LowestResultTemperature = 73.15;

// Gives null when the component is not a T. The getters use that null as their test for whether a
// figure applies to the component, so each of them can be called with a component of any class.
template <class T>
T* As(TFrostplannerComponent& C) {
  return dynamic_cast<T*>(&C);
}

// NaN and the infinities are ruled out first; IsDefined is asked only about finite numbers. Both
// tests must pass before a value is shown.
bool Defined(double X) { return std::isfinite(X) && IsDefined(X); }
// A magnitude up to 1e-12 counts as zero, so a rounding remainder such as 1e-15 is treated like a
// missing figure, while -0.5 still counts as a figure.
bool NonZero(double X) { return Defined(X) && std::fabs(X) > 1e-12; }

TStandardConverters& Conv() { return GetStandardConverters(); }

// The value in SI through a converter: the user's unit and digits; "-" for a missing value.
std::string Show(TNumericValueHandler& Converter, double SI) {
  if (!Defined(SI))
    return Dash;
  std::string text = Converter.SIValueToText(SI);
  // A converter that returns an empty text must not leave the cell blank, so the dash stands in
  // for it too.
  return text.empty() ? Dash : text;
}

// For figures that have no convertible unit, such as percentages and the Reynolds number: written
// as whole numbers, the same in every unit system.
std::string Fixed0(double X) { return Defined(X) ? FormatFixed0(X) : Dash; }

// The main function the product serves in its current use.
int MainFunctionOf(const TACComponent& C) { return GetMainFunction(C.ComponentFunction()); }

// Solenoid valves (main function 100) that are direct-operated or servo-operated without
// partly-open operation show no load.
bool HidesLoad(const TBasicValve& V) { return MainFunctionOf(V) == 100 && V.SupportsOneOfFunction({101, 102}); }

// Follows the user's choice of diameter unit by asking the controller behind the diameter
// converter. Without a controller or a selected unit the answer is false, and GetNS then shows the
// millimetre size alone.
bool DiameterShownInInches() {
  const TNumericValueHandler& d = Conv().D();
  if (d.UnitController() == nullptr)
    return false;
  const TUnitConv* unit = d.UnitController()->DiameterUnit().SelectedUnit();
  return unit != nullptr && unit->ConvType() == StdConvType(TStdUnit::DistanceInches);
}

// Null has two causes: the component is no compressor product, or the product has no capacity
// result at present. Callers show the dash for both, so a column can be drawn before anything was
// calculated.
TCapacityStepResult* CapResultOf(TFrostplannerComponent& C) {
  if (auto* product = As<TCCComponent>(C))
    return product->CapResult();
  return nullptr;
}

// The capacity result is checked along with the economizer because EconomizerResult dereferences
// CapResultOf without a test of its own once this has returned true.
bool ActiveEconomizerOf(TFrostplannerComponent& C) {
  auto* product = As<TCCComponent>(C);
  return product != nullptr && product->ActiveEconomizer() && product->CapResult() != nullptr;
}

// An ejector whose rating left the envelope shows none of its figures.
TMultiEjector* RatedEjector(TFrostplannerComponent& C) {
  auto* ejector = As<TMultiEjector>(C);
  // Null stands both for a component that is no ejector and for one with these warnings, so the
  // getters of the ejector's figures need a single test for the two cases.
  if (ejector == nullptr || ejector->WarnValue().HasWarnings({91, 92, 93}))
    return nullptr;
  return ejector;
}

// The velocity of a side; a valve-station house with a chosen connection is measured in the
// bore of that connection's inlet connector.
std::string VelocityOf(TFrostplannerComponent& C, int Side) {
  auto* lc = As<TLineComponent>(C);
  if (lc == nullptr)
    return Dash;
  if (lc->SupportsFunction(501)) {
    // The chosen connection is an index into the component's list. A negative index, one past the
    // end, or a connection whose inlet has no connector falls through to the component's own
    // velocity at the end.
    const int index = lc->ComponentConnection();
    // The connector's bore is in millimetres, the calculation wants metres: an ID of 50 goes in as
    // 0.05. The density is that of the asked side, so inlet and outlet can show different
    // velocities although both use the same bore.
    if (index >= 0 && index < lc->ComponentConnections().Count())
      if (const TConnector* connector = lc->ComponentConnections()[index].Inlet().Reference)
        return Show(Conv().Velocity(), lc->CalcVelocity(connector->ID / 1000.0, lc->Rho(Side)));
  }
  return Show(Conv().Velocity(), Side == InletSide ? lc->Velocity_1() : lc->Velocity_2());
}

// ---- getters, in the order of the definitions ----

std::string GetNS(TFrostplannerComponent& C, const TGetterContext&) {
  auto* lc = As<TLineComponent>(C);
  if (lc == nullptr || !Defined(lc->NS_mm_1()))
    return Dash;
  // The millimetre size is always shown, whatever unit the user has chosen; inches only add to it.
  // With inches selected, 25 may read 25 (1").
  std::string text = FormatGeneral(lc->NS_mm_1());
  if (DiameterShownInInches())
    text += " (" + InchSizeToFractionStr(lc->NS_inch_1(), ProgramFormatSettings()) + "\")";
  return text;
}

// Three kinds of product are tried in turn, and a filter drier gives its calculated coefficient.
// Each is multiplied by KvToAv before conversion: a Kv of 10 m3/h reaches the converter as 2.78e-4
// m2.
std::string GetKvFullyOpen(TFrostplannerComponent& C, const TGetterContext&) {
  if (auto* valve = As<TBasicValve>(C))
    return Show(Conv().Kv(), valve->Kv_100() * KvToAv);
  if (auto* water = As<TWaterValve>(C))
    return Show(Conv().Kv(), water->Kv_100() * KvToAv);
  if (auto* drier = As<TFilterDrier>(C))
    return Show(Conv().Kv(), drier->KvCalculated() * KvToAv);
  return Dash;
}

// Valves give pressure drops in bar while the converter takes pascals; PaPerBar bridges the two
// here and in the other pressure getters. A drop of 0.05 bar goes in as 5000 Pa.
std::string GetDP100(TFrostplannerComponent& C, const TGetterContext&) {
  auto* valve = As<TBasicValve>(C);
  return valve ? Show(Conv().DP(), valve->DP_100() * PaPerBar) : Dash;
}

std::string GetDPMin(TFrostplannerComponent& C, const TGetterContext&) {
  auto* valve = As<TBasicValve>(C);
  return valve ? Show(Conv().DP(), valve->GetDP_min() * PaPerBar) : Dash;
}

// Answers for a TBasicValve only; water valves and filter driers, which GetKvFullyOpen does serve,
// show the dash in this column.
std::string GetKvCalc(TFrostplannerComponent& C, const TGetterContext&) {
  auto* valve = As<TBasicValve>(C);
  return valve ? Show(Conv().Kv(), valve->KvCalculated() * KvToAv) : Dash;
}

std::string GetDP(TFrostplannerComponent& C, const TGetterContext&) {
  // The qualified name calls TLineComponent's own PressureDrop even where a derived class
  // overrides it. Without the qualifier the call would be an ordinary one, and the figure of such
  // classes could change.
  if (auto* lc = As<TLineComponent>(C))
    return Show(Conv().DP(), lc->TLineComponent::PressureDrop() * PaPerBar);
  if (auto* water = As<TWaterValve>(C))
    return Show(Conv().DP(), water->DP() * PaPerBar);
  return Dash;
}

// The line type comes from the getter context and not from the component, so the same component
// can give different temperature drops in different lines.
std::string GetDTSat(TFrostplannerComponent& C, const TGetterContext& X) {
  auto* lc = As<TLineComponent>(C);
  return lc ? Show(Conv().DT(), lc->DT_sat(X.LineType)) : Dash;
}

std::string GetDTSatPerLength(TFrostplannerComponent& C, const TGetterContext& X) {
  auto* pipe = As<TPipe>(C);
  if (pipe == nullptr)
    return Dash;
  // A pipe of zero length shows a drop of zero rather than the dash, and the test keeps the
  // division away from zero. Otherwise 0.5 K over 10 m gives 0.05 K/m.
  const double length = pipe->Length();
  return Show(Conv().DTm(), length > 0.0 ? pipe->DT_sat(X.LineType) / length : 0.0);
}

std::string GetOpeningDegree(TFrostplannerComponent& C, const TGetterContext&) {
  // Water valves are answered first and with a fixed text; no opening is read from the component.
  if (As<TWaterValve>(C) != nullptr)
    return "85";
  auto* valve = As<TBasicValve>(C);
  if (valve == nullptr)
    return Dash;
  bool shown = false;
  // Which valves show an opening depends on their role. One that can be an expansion valve must be
  // a TWKBControlValve, or a direct-operated valve with the epsilon model; any other valve must
  // support one of the listed functions. A valve that passes neither test shows the dash although
  // it could return an opening.
  if (valve->CanBeExpansionValve()) {
    auto* direct = As<TDirectOperatedControlValve>(C);
    shown = As<TWKBControlValve>(C) != nullptr || (direct != nullptr && direct->EpsilonModel());
  } else {
    shown = valve->SupportsOneOfFunction({103, 301, 303, 304});
  }
  // The valve gives its opening as a share of the full one, the column shows percent: 0.453
  // becomes 45. SetOpeningDegree divides by 100 again, so the two factors have to stay in step.
  return shown ? Fixed0(valve->GetOpeningDegree() * 100.0) : Dash;
}

std::string GetTurns(TFrostplannerComponent& C, const TGetterContext&) {
  // The turns are written without a converter, since they are the same in every unit system.
  // Without function 301 the dash is shown even if the valve holds a number of turns.
  auto* valve = As<TDirectOperatedControlValve>(C);
  if (valve == nullptr || !valve->SupportsFunction(301) || !Defined(valve->SpindleTurns()))
    return Dash;
  return QuarterTurnsToStr(valve->SpindleTurns());
}

// PossiblePL is shown as the valve gives it, under the unit %, without the factor 100 that the
// opening degree needs. Solenoid valves caught by HidesLoad show the dash, as they do in
// GetValveLoad.
std::string GetPossiblePartload(TFrostplannerComponent& C, const TGetterContext&) {
  auto* valve = As<TBasicValve>(C);
  return valve && !HidesLoad(*valve) ? Fixed0(valve->PossiblePL()) : Dash;
}

std::string GetVelocityIn(TFrostplannerComponent& C, const TGetterContext&) { return VelocityOf(C, InletSide); }
std::string GetVelocityOut(TFrostplannerComponent& C, const TGetterContext&) { return VelocityOf(C, OutletSide); }

// Inside diameters are kept in millimetres and handed over in metres: 54.5 becomes 0.0545 before
// the converter turns it into the user's unit. GetDiameterOut does the same for the outlet.
std::string GetDiameterIn(TFrostplannerComponent& C, const TGetterContext&) {
  auto* lc = As<TLineComponent>(C);
  return lc ? Show(Conv().D(), lc->ID_1() / 1000.0) : Dash;
}

std::string GetDiameterOut(TFrostplannerComponent& C, const TGetterContext&) {
  auto* lc = As<TLineComponent>(C);
  return lc ? Show(Conv().D(), lc->ID_2() / 1000.0) : Dash;
}

std::string GetReynolds(TFrostplannerComponent& C, const TGetterContext&) {
  auto* pipe = As<TPipe>(C);
  // Zero and negative numbers give the dash. A NaN does too, because it fails the comparison; an
  // infinite value is caught by Fixed0.
  return pipe && pipe->Re() > 0.0 ? Fixed0(pipe->Re()) : Dash;
}

std::string GetCharge(TFrostplannerComponent& C, const TGetterContext&) {
  auto* pipe = As<TPipe>(C);
  // A pipe with wet two-phase flow shows no charge, whatever figure the pipe itself would return.
  if (pipe == nullptr || pipe->FluidFlow() == TFluidFlow::ffTwoPhaseWet)
    return Dash;
  return Show(Conv().Mass(), pipe->Charge());
}

std::string GetTDewOut(TFrostplannerComponent& C, const TGetterContext&) {
  auto* valve = As<TBasicValve>(C);
  return valve ? Show(Conv().T(), valve->TDew(OutletSide)) : Dash;
}

std::string GetValveState(TFrostplannerComponent& C, const TGetterContext&) {
  auto* valve = As<TBasicValve>(C);
  // Valves that support one of these functions show no state, although they are basic valves like
  // the rest and have a ValveState to read.
  if (valve == nullptr || valve->SupportsOneOfFunction({1100, 1400, 1300}))
    return Dash;
  return ValveStateToString(valve->ValveState());
}

std::string GetValveLoad(TFrostplannerComponent& C, const TGetterContext&) {
  auto* valve = As<TBasicValve>(C);
  return valve && !HidesLoad(*valve) ? Fixed0(valve->m_dot_max_pct()) : Dash;
}

// The offset is kept in bar like the pressure drops. SetOffset runs the same path backwards, so
// both must use the same converter and the same factor, or an edited cell would show another
// number than the one typed.
std::string GetOffset(TFrostplannerComponent& C, const TGetterContext&) {
  auto* valve = As<TNQValve>(C);
  return valve ? Show(Conv().DP(), valve->Offset() * PaPerBar) : Dash;
}

// An expansion valve the line calculates as its expansion device.
TExpansionValve* ActingExpansionValve(TFrostplannerComponent& C) {
  auto* valve = As<TExpansionValve>(C);
  return valve != nullptr && valve->CanBeExpansionValve() ? valve : nullptr;
}

// Serves two kinds of column, the maximum and the nominal capacity, which differ in their captions
// only. A change here shows in both.
std::string GetMaxCapacity(TFrostplannerComponent& C, const TGetterContext&) {
  auto* valve = ActingExpansionValve(C);
  return valve ? Show(Conv().Qe(), valve->MaxCapacity()) : Dash;
}

std::string GetMinCapacity(TFrostplannerComponent& C, const TGetterContext&) {
  auto* valve = ActingExpansionValve(C);
  return valve ? Show(Conv().Qe(), valve->MinCapacity()) : Dash;
}

// The valve's flow is per hour, the converter takes it per second: 720 kg/h goes in as 0.2 kg/s.
// GetMinMassFlow needs the same factor.
std::string GetMaxMassFlow(TFrostplannerComponent& C, const TGetterContext&) {
  auto* valve = ActingExpansionValve(C);
  return valve ? Show(Conv().mDot(), valve->m_dot_max() * PerHour) : Dash;
}

std::string GetMinMassFlow(TFrostplannerComponent& C, const TGetterContext&) {
  auto* valve = ActingExpansionValve(C);
  return valve ? Show(Conv().mDot(), valve->m_dot_min() * PerHour) : Dash;
}

std::string GetExpansionLoad(TFrostplannerComponent& C, const TGetterContext&) {
  auto* valve = ActingExpansionValve(C);
  return valve ? Fixed0(valve->CapacityPct()) : Dash;
}

std::string GetRange(TFrostplannerComponent& C, const TGetterContext&) {
  auto* txv = As<TTXV>(C);
  // The range is a text of the valve and goes into the cell as it is; an empty one is not replaced
  // by the dash.
  return txv ? txv->Range() : Dash;
}

std::string GetPipeLength(TFrostplannerComponent& C, const TGetterContext&) {
  auto* pipe = As<TPipe>(C);
  return pipe ? Show(Conv().L(), pipe->Length()) : Dash;
}

std::string GetNumFittings(TFrostplannerComponent& C, const TGetterContext&) {
  auto* fitting = As<TFitting>(C);
  return fitting ? std::to_string(fitting->NumFittings()) : Dash;
}

// No converter is involved: the angle is shown in degrees in every unit system, and SetAngle takes
// the typed number over unchanged.
std::string GetAngle(TFrostplannerComponent& C, const TGetterContext&) {
  auto* pipe = As<TPipe>(C);
  return pipe && Defined(pipe->Angle()) ? FormatGeneral(pipe->Angle()) : Dash;
}

// Water flow is per hour as well: 36 m3/h reaches the converter as 0.01 m3/s.
std::string GetVolumeFlow(TFrostplannerComponent& C, const TGetterContext&) {
  auto* water = As<TWaterValve>(C);
  return water ? Show(Conv().VDot(), water->V_dot() * PerHour) : Dash;
}

std::string GetResult(TFrostplannerComponent& C, const TGetterContext&) {
  // The cell holds a code instead of a wording: 2 for an error, 1 for a warning, 0 for neither.
  // Errors are asked first, so a component with both an error and a warning gives 2.
  if (!C.ErrValue().Empty())
    return "2";
  return C.WarnValue().Empty() ? "0" : "1";
}

std::string GetMaxWorkingPressure(TFrostplannerComponent& C, const TGetterContext&) {
  double gauge = 0.0;
  if (auto* valve = As<TBasicValve>(C))
    gauge = valve->MaxWorkingPressureGauge();
  else if (auto* drier = As<TFilterDrier>(C))
    gauge = drier->MaxWorkingPressureGauge();
  else
    return Dash;
  // This is a gauge pressure and must go through PGauge, not through the converter P that
  // GetPIntermediate uses. Zero, a negative value and a missing one all end as the dash, whichever
  // of the two classes supplied them.
  return Defined(gauge) && gauge > 0.0 ? Show(Conv().PGauge(), gauge * PaPerBar) : Dash;
}

std::string GetDryingCapacity1(TFrostplannerComponent& C, const TGetterContext& X) {
  auto* drier = As<TFilterDrier>(C);
  if (drier == nullptr)
    return Dash;
  // Reading this column changes the drier: its capacity is first recalculated for the refrigerant
  // of the context. The update has to come before RefrigCap1 is read, or the cell could show the
  // figure of an earlier refrigerant. Without a refrigerant in the context the stored figure is
  // shown.
  if (X.Refrigerant != nullptr)
    drier->UpdateDryingCapacity1(*X.Refrigerant);
  return Defined(drier->RefrigCap1()) && drier->RefrigCap1() > 0.0 ? Show(Conv().Mass(), drier->RefrigCap1()) : Dash;
}

std::string GetDryingCapacity2(TFrostplannerComponent& C, const TGetterContext& X) {
  auto* drier = As<TFilterDrier>(C);
  if (drier == nullptr)
    return Dash;
  // The second capacity has an update of its own. As each of the two columns refreshes its figure
  // right before reading it, neither relies on the other having been drawn first.
  if (X.Refrigerant != nullptr)
    drier->UpdateDryingCapacity2(*X.Refrigerant);
  return Defined(drier->RefrigCap2()) && drier->RefrigCap2() > 0.0 ? Show(Conv().Mass(), drier->RefrigCap2()) : Dash;
}

std::string GetAcidCapacity(TFrostplannerComponent& C, const TGetterContext&) {
  double capacity = 0.0;
  if (auto* drier = As<TFilterDrier>(C))
    capacity = drier->AcidCapacity();
  else if (auto* burnout = As<TFilterBurnout>(C))
    capacity = burnout->AcidCapacity();
  else
    return Dash;
  // The component's figure is divided by 1000 before conversion, so 12 is passed on as 0.012. Zero
  // or less is shown as the dash.
  return Defined(capacity) && capacity > 0.0 ? Show(Conv().AcidCapacity(), capacity / 1000.0) : Dash;
}

std::string GetEjectorNumber(TFrostplannerComponent& C, const TGetterContext&) {
  auto* ejector = RatedEjector(C);
  return ejector ? std::to_string(ejector->Number()) : Dash;
}

std::string GetEjectorCapacity(TFrostplannerComponent& C, const TGetterContext&) {
  auto* ejector = RatedEjector(C);
  return ejector ? Fixed0(ejector->CapacityPct()) : Dash;
}

// Serves the six mass flow columns of the ejector. The member function is a template argument, so
// each instance is a plain function that fits the getter pointer of the table. The flows go to the
// converter as they are, without the hourly factor the expansion valves need.
template <double (TMultiEjector::*Flow)() const>
std::string GetEjectorFlow(TFrostplannerComponent& C, const TGetterContext&) {
  auto* ejector = RatedEjector(C);
  return ejector ? Show(Conv().mDot(), (ejector->*Flow)()) : Dash;
}

// A ratio has no unit and is written with two decimals directly. Since it does not pass through
// Show, a missing value has to be caught here.
std::string GetEntrainmentRatio(TFrostplannerComponent& C, const TGetterContext&) {
  auto* ejector = RatedEjector(C);
  return ejector && Defined(ejector->EntrainmentRatio()) ? FormatFixed2(ejector->EntrainmentRatio()) : Dash;
}

std::string GetEjectorHeating(TFrostplannerComponent& C, const TGetterContext&) {
  auto* ejector = RatedEjector(C);
  return ejector ? Show(Conv().Qc(), ejector->Qc()) : Dash;
}

std::string GetEjectorCodeNumber(TFrostplannerComponent& C, const TGetterContext&) {
  auto* ejector = As<TMultiEjector>(C);
  // This goes past RatedEjector on purpose of the column: a code number names the product and is
  // shown even when the rating is not. The count is tested before the first entry is read; further
  // code numbers are not shown.
  if (ejector == nullptr || ejector->SelectedCodeNumbers().Count() == 0)
    return Dash;
  return ejector->SelectedCodeNumbers()[0];
}

std::string GetDTGas(TFrostplannerComponent& C, const TGetterContext&) {
  auto* ihx = As<TInternalHX>(C);
  return ihx ? Show(Conv().DT(), ihx->DT_gas()) : Dash;
}

std::string GetDTLiquid(TFrostplannerComponent& C, const TGetterContext&) {
  auto* ihx = As<TInternalHX>(C);
  return ihx ? Show(Conv().DT(), ihx->DT_liq()) : Dash;
}

std::string GetDPGas(TFrostplannerComponent& C, const TGetterContext&) {
  auto* ihx = As<TInternalHX>(C);
  return ihx ? Show(Conv().DP(), ihx->DP_gas() * PaPerBar) : Dash;
}

std::string GetDPLiquid(TFrostplannerComponent& C, const TGetterContext&) {
  auto* ihx = As<TInternalHX>(C);
  return ihx ? Show(Conv().DP(), ihx->DP_liq() * PaPerBar) : Dash;
}

std::string GetHeatTransfer(TFrostplannerComponent& C, const TGetterContext&) {
  auto* ihx = As<TInternalHX>(C);
  return ihx ? Show(Conv().Qe(), ihx->Q_ihx()) : Dash;
}

// In a TInternalHX side 1 is the gas side and side 2 the liquid side, which is why this reads
// NS_mm_1 and GetNSLiquid reads NS_mm_2. Both sizes stay in millimetres, with no inch addition as
// in GetNS.
std::string GetNSGas(TFrostplannerComponent& C, const TGetterContext&) {
  auto* ihx = As<TInternalHX>(C);
  return ihx ? Fixed0(ihx->NS_mm_1()) : Dash;
}

std::string GetNSLiquid(TFrostplannerComponent& C, const TGetterContext&) {
  auto* ihx = As<TInternalHX>(C);
  return ihx ? Fixed0(ihx->NS_mm_2()) : Dash;
}

std::string GetTechnology(TFrostplannerComponent& C, const TGetterContext&) {
  auto* product = As<TCCComponent>(C);
  if (product == nullptr)
    return Dash;
  std::string text = CompressorTypeToString(product->CompressorType);
  // The two additions are independent and may both follow the type. The leading blank stays
  // outside tr, so that the translation is looked up for the words alone.
  if (product->ActiveEconomizer())
    text += " " + tr("economizer");
  if (product->ActiveLiquidInjection())
    text += " " + tr("liquid injection");
  return text;
}

std::string GetRefrigerant(TFrostplannerComponent& C, const TGetterContext&) {
  auto* product = As<TCCComponent>(C);
  return product ? product->Refrigerant : Dash;
}

std::string GetCapacityControl(TFrostplannerComponent& C, const TGetterContext&) {
  auto* product = As<TCCComponent>(C);
  return product ? CapacityControlToString(product->CapacityControl) : Dash;
}

std::string GetSpeed(TFrostplannerComponent& C, const TGetterContext&) {
  const TCapacityStepResult* result = CapResultOf(C);
  // The limit is compared in SI, before conversion, so it does not depend on the user's unit. A
  // speed of 0.1 or less is taken as none and shows the dash.
  if (result == nullptr || !Defined(result->SpeedSI()) || result->SpeedSI() <= 0.1)
    return Dash;
  return Show(Conv().Rpm(), result->SpeedSI());
}

// A figure of the shown capacity result through a converter, when it is not zero.
template <double TCapacityStepResult::*Field>
std::string NonZeroResult(TFrostplannerComponent& C, TNumericValueHandler& (TStandardConverters::*Converter)() const) {
  const TCapacityStepResult* result = CapResultOf(C);
  if (result == nullptr || !NonZero(result->*Field))
    return Dash;
  // Field is fixed at compile time, the converter is picked at the call and applied to the shared
  // set. The compiler accepts any field with any converter, so each caller must pair a figure with
  // the converter of its own quantity.
  return Show((Conv().*Converter)(), result->*Field);
}

// This getter and the similar ones after it just name a field and its converter. They are separate
// functions because the table stores plain pointers of the TGetter form, which have no room for
// further arguments.
std::string GetCooling(TFrostplannerComponent& C, const TGetterContext&) {
  return NonZeroResult<&TCapacityStepResult::Qe>(C, &TStandardConverters::Qe);
}
std::string GetCOPCooling(TFrostplannerComponent& C, const TGetterContext&) {
  return NonZeroResult<&TCapacityStepResult::COP>(C, &TStandardConverters::COP);
}
std::string GetHeating(TFrostplannerComponent& C, const TGetterContext&) {
  return NonZeroResult<&TCapacityStepResult::Qc>(C, &TStandardConverters::Qc);
}
// The heating figure has a field of its own but shares the COP converter with cooling, so both
// columns follow the same unit choice.
std::string GetCOPHeating(TFrostplannerComponent& C, const TGetterContext&) {
  return NonZeroResult<&TCapacityStepResult::COPH>(C, &TStandardConverters::COP);
}
std::string GetPower(TFrostplannerComponent& C, const TGetterContext&) {
  return NonZeroResult<&TCapacityStepResult::W_comp>(C, &TStandardConverters::W);
}
std::string GetCurrent(TFrostplannerComponent& C, const TGetterContext&) {
  return NonZeroResult<&TCapacityStepResult::I_comp>(C, &TStandardConverters::I);
}
std::string GetMassFlow(TFrostplannerComponent& C, const TGetterContext&) {
  return NonZeroResult<&TCapacityStepResult::m_comp>(C, &TStandardConverters::mDot);
}

std::string GetFrequency(TFrostplannerComponent& C, const TGetterContext&) {
  auto* product = As<TCCComponent>(C);
  if (product == nullptr)
    return Dash;
  // A fixed supply overrides the stored frequency: with ps60Hz the column shows 60 even if
  // WorkingFrequency holds something else. Every other supply shows WorkingFrequency, or the dash
  // when that is zero or missing.
  double frequency = product->WorkingFrequency;
  switch (product->PowerSupply()) {
  case TPowerSupply::ps50Hz: frequency = 50.0; break;
  case TPowerSupply::ps60Hz: frequency = 60.0; break;
  default: break;
  }
  return NonZero(frequency) ? FormatFixed0(frequency) : Dash;
}

std::string GetPowerSupply(TFrostplannerComponent& C, const TGetterContext&) {
  auto* product = As<TCCComponent>(C);
  return product ? GetCCPerformanceDB().PowerToCodeStr(product->WorkingFrequency, product->DLLP, false) : Dash;
}

// An efficiency of zero is shown as a figure here; only a missing result or value gives the dash,
// unlike the columns that go through NonZeroResult.
std::string GetEtaIs(TFrostplannerComponent& C, const TGetterContext&) {
  const TCapacityStepResult* result = CapResultOf(C);
  return result ? Show(Conv().EtaIs(), result->EtaIs) : Dash;
}

std::string GetConfiguration(TFrostplannerComponent& C, const TGetterContext&) {
  auto* product = As<TCCComponent>(C);
  return product ? CompressorConfigurationToString(product->CompressorConfig) : Dash;
}

// A figure of the economizer, shown only while the economizer is active.
template <double TCapacityStepResult::*Field>
std::string EconomizerResult(TFrostplannerComponent& C, TNumericValueHandler& (TStandardConverters::*Converter)() const) {
  if (!ActiveEconomizerOf(C))
    return Dash;
  // Only a missing value gives the dash. A zero stays a zero, unlike in NonZeroResult, because
  // with the economizer active a zero load or flow is a figure too.
  return Show((Conv().*Converter)(), CapResultOf(C)->*Field);
}

std::string GetTIntermediate(TFrostplannerComponent& C, const TGetterContext&) {
  return EconomizerResult<&TCapacityStepResult::TIntermediate>(C, &TStandardConverters::T);
}
std::string GetPIntermediate(TFrostplannerComponent& C, const TGetterContext&) {
  return EconomizerResult<&TCapacityStepResult::PIntermediate>(C, &TStandardConverters::P);
}
std::string GetInjectionMassFlow(TFrostplannerComponent& C, const TGetterContext&) {
  return EconomizerResult<&TCapacityStepResult::InjectionMassFlow>(C, &TStandardConverters::mDot);
}
std::string GetTLiquidEco(TFrostplannerComponent& C, const TGetterContext&) {
  return EconomizerResult<&TCapacityStepResult::TEcoLiquid>(C, &TStandardConverters::T);
}
std::string GetTVapourEco(TFrostplannerComponent& C, const TGetterContext&) {
  return EconomizerResult<&TCapacityStepResult::TEcoCompIn>(C, &TStandardConverters::T);
}
std::string GetEconomizerLoad(TFrostplannerComponent& C, const TGetterContext&) {
  return EconomizerResult<&TCapacityStepResult::EconomizerLoad>(C, &TStandardConverters::Qe);
}

std::string GetTe(TFrostplannerComponent& C, const TGetterContext&) {
  const TCapacityStepResult* result = CapResultOf(C);
  // The temperatures are in kelvin, and the limit of 73.15 K is -200 °C. A field left at zero thus
  // shows the dash and not -273 °C. GetTc applies the same limit.
  return result && Defined(result->Te) && result->Te > LowestResultTemperature ? Show(Conv().T(), result->Te) : Dash;
}

std::string GetTc(TFrostplannerComponent& C, const TGetterContext&) {
  const TCapacityStepResult* result = CapResultOf(C);
  return result && Defined(result->Tc) && result->Tc > LowestResultTemperature ? Show(Conv().T(), result->Tc) : Dash;
}

// The fan's figures belong to TCondensingUnitModel, so any other compressor product shows the dash
// here and in GetFanCurrent, and so does a unit whose fan power is zero.
std::string GetFanPower(TFrostplannerComponent& C, const TGetterContext&) {
  auto* unit = As<TCondensingUnitModel>(C);
  return unit && NonZero(unit->W_fan) ? Show(Conv().W(), unit->W_fan) : Dash;
}

std::string GetFanCurrent(TFrostplannerComponent& C, const TGetterContext&) {
  auto* unit = As<TCondensingUnitModel>(C);
  return unit && NonZero(unit->I_fan) ? Show(Conv().I(), unit->I_fan) : Dash;
}

// The total is asked of the product and not added up from the compressor and fan columns. It is
// therefore available for every TCCComponent, also one for which the fan columns show the dash.
// GetTotalPower works alike.
std::string GetTotalCurrent(TFrostplannerComponent& C, const TGetterContext&) {
  auto* product = As<TCCComponent>(C);
  if (product == nullptr)
    return Dash;
  const double current = product->I_tot();
  return NonZero(current) ? Show(Conv().I(), current) : Dash;
}

std::string GetTotalPower(TFrostplannerComponent& C, const TGetterContext&) {
  auto* product = As<TCCComponent>(C);
  if (product == nullptr)
    return Dash;
  const double power = product->W_tot();
  return NonZero(power) ? Show(Conv().W(), power) : Dash;
}

std::string GetCompressorModel(TFrostplannerComponent& C, const TGetterContext&) {
  auto* unit = As<TCondensingUnitModel>(C);
  return unit ? unit->CompressorModel : Dash;
}

// Joins all code numbers of the unit into one cell as comma text, where GetEjectorCodeNumber shows
// just the first of its list.
std::string GetCodeNumbers(TFrostplannerComponent& C, const TGetterContext&) {
  auto* unit = As<TCondensingUnitModel>(C);
  return unit ? unit->CodeNumbers().CommaText() : Dash;
}

std::string GetProductRange(TFrostplannerComponent& C, const TGetterContext&) {
  auto* unit = As<TCondensingUnitModel>(C);
  // The range is the catalogue's name of a series ("Outdoor"): shown in the user's language.
  return unit ? CatalogueText(unit->Range) : Dash;
}

std::string GetProductVersion(TFrostplannerComponent& C, const TGetterContext&) {
  auto* unit = As<TCondensingUnitModel>(C);
  return unit ? unit->Version : Dash;
}

// ---- setters: TryMode true asks only whether the component is one the setter edits ----

// An edited cell's value, in the display unit of Converter, in SI.
double DisplayToSI(TNumericValueHandler& Converter, double Value) {
  // The value passes through the shared converter itself, so it has to be read back at once,
  // before other code sets the same converter.
  Converter.SetValue(Value);
  return Converter.ValueInSI();
}

// TryMode is question and answer in one: it comes in true and goes out true only if the component
// is a T, with nothing written. When it comes in false, Write runs on a T with a finite value; in
// every other case the call ends silently.
template <class T, class F>
void Edit(TFrostplannerComponent& C, bool& TryMode, double Value, F Write) {
  T* target = As<T>(C);
  if (TryMode) {
    TryMode = target != nullptr;
    return;
  }
  // An edit that is no number changes nothing.
  if (target != nullptr && std::isfinite(Value))
    Write(*target);
}

// Typed pressure drops are taken by a TFixedDPComponent only, while GetDP shows one for every line
// component; elsewhere the cell can be read but not edited. With kPa as the unit, a typed 20
// becomes 20000 Pa and is stored as 0.2 bar.
void SetDP(TFrostplannerComponent& C, double Value, bool& TryMode) {
  Edit<TFixedDPComponent>(C, TryMode, Value, [Value](TFixedDPComponent& fixed) {
    fixed.SetPressureDrop(DisplayToSI(Conv().DP(), Value) / PaPerBar);
  });
}

void SetOpeningDegree(TFrostplannerComponent& C, double Value, bool& TryMode) {
  auto* valve = As<TDirectOperatedControlValve>(C);
  // Edit is not used here because the class alone does not decide: a direct-operated valve that
  // can be an expansion valve refuses the edit. For the others a typed 45 is stored as 0.45, and
  // 120 as 1.
  const bool edits = valve != nullptr && !valve->CanBeExpansionValve();
  if (TryMode) {
    TryMode = edits;
    return;
  }
  // An opening is a share of the full opening: never below closed, never beyond fully open.
  if (edits && std::isfinite(Value))
    valve->SetOpeningDegree(std::clamp(Value / 100.0, 0.0, 1.0));
}

void SetOffset(TFrostplannerComponent& C, double Value, bool& TryMode) {
  Edit<TNQValve>(C, TryMode, Value,
                 [Value](TNQValve& valve) { valve.SetOffset(DisplayToSI(Conv().DP(), Value) / PaPerBar); });
}

void SetPipeLength(TFrostplannerComponent& C, double Value, bool& TryMode) {
  Edit<TPipe>(C, TryMode, Value, [Value](TPipe& pipe) { pipe.SetLength(DisplayToSI(Conv().L(), Value)); });
}

void SetNumFittings(TFrostplannerComponent& C, double Value, bool& TryMode) {
  Edit<TFitting>(C, TryMode, Value, [Value](TFitting& fitting) {
    // Clamping while the number is still a double keeps the later cast within the range of int,
    // however large the typed value. A typed 2.6 gives 3 fittings and -1 gives 0; NaN was already
    // kept out by Edit.
    const double count = std::clamp(Value, 0.0, static_cast<double>(MaxNumFittings));
    fitting.SetNumFittings(static_cast<int>(Round(count)));
  });
}

void SetAngle(TFrostplannerComponent& C, double Value, bool& TryMode) {
  Edit<TPipe>(C, TryMode, Value, [Value](TPipe& pipe) { pipe.SetAngle(Value); });
}

// ---- the table ----

using TGetter = std::string (*)(TFrostplannerComponent&, const TGetterContext&);
using TSetter = void (*)(TFrostplannerComponent&, double, bool&);

// The standard converter whose unit a column shows.
enum class TConv { cNone, cP, cPGauge, cT, cDP, cDT, cDTm, cKv, cVelocity, cQe, cQc, cW, cI, cmDot, cVDot, cL, cD, cRpm, cCOP, cEtaIs, cMass, cAcidCapacity };

// Captions built from the user's units when the items are built.
enum class TCaption {
  cpPlain,          // Name, LongName and Hint translated
  cpUntranslated,   // used as they stand
  cpKvFullyOpen,    // the Kv unit's description
  cpKvCalc,
  cpCOPCooling,     // the COP unit's description and "cooling" / "heating"
  cpCOPHeating,
  cpDrying1,        // the drying capacities' reference temperatures
  cpDrying2,
};

// One row of the table: what a column needs apart from the user's language and units, which are
// applied when an item is built. A null Getter means the row supplies no value, a null Setter that
// the column cannot be edited.
struct TDefinition {
  // Has to equal the position of the row in Definitions; DefinitionOf checks it at each lookup.
  TResultColumnKind Kind;
  const char* Name;
  const char* LongName;
  const char* Hint;
  // With cNone the item gets no converter, and Unit is what names the column's unit.
  TConv Converter;
  const char* Unit;  // the unit literal where no converter is named
  TGetter Getter;
  TSetter Setter;
  TPossibleInput Input;
  TCaption Caption;
};

using K = TResultColumnKind;
using C_ = TConv;
// A filler for rows without a setter. It has the value of a real input type, but
// AddColumnDefinition passes Input on only where there is a setter, so the filler does not reach
// an item. A new editable row must name its own input type.
constexpr TPossibleInput NoInput = TPossibleInput::piLength;
constexpr TCaption Plain = TCaption::cpPlain;

// clang-format off
const TDefinition Definitions[] = {
    {K::rcNS, trNoop("NS"), trNoop("Nominal size"), "", C_::cNone, "", GetNS, nullptr, NoInput, Plain},
    {K::rcKvFullyOpen, "", trNoop("Fully open %s value"), "", C_::cKv, "", GetKvFullyOpen, nullptr, NoInput, TCaption::cpKvFullyOpen},
    {K::rcDP100, trNoop("DP_100"), trNoop("Fully open pressure drop"), trNoop("Required pressure drop to fully open the valve"), C_::cDP, "", GetDP100, nullptr, NoInput, Plain},
    {K::rcDPMin, trNoop("DP_min"), trNoop("Minimum pressure drop"), "", C_::cDP, "", GetDPMin, nullptr, NoInput, Plain},
    {K::rcKvCalc, trNoop("%s_calc"), trNoop("Calculated %s value"), trNoop("Calculated %s value based on actual valve opening"), C_::cKv, "", GetKvCalc, nullptr, NoInput, TCaption::cpKvCalc},
    {K::rcDP, trNoop("DP"), trNoop("Pressure drop"), "", C_::cDP, "", GetDP, SetDP, TPossibleInput::piPressureDrop, Plain},
    {K::rcDTSat, trNoop("DT_sat"), trNoop("Saturation temperature drop"), "", C_::cDT, "", GetDTSat, nullptr, NoInput, Plain},
    {K::rcDTSatPerLength, trNoop("DT_sat/L"), trNoop("Saturation temperature drop per unit length"), "", C_::cDTm, "", GetDTSatPerLength, nullptr, NoInput, Plain},
    {K::rcOpeningDegree, trNoop("Opening degree"), "", "", C_::cNone, "%", GetOpeningDegree, SetOpeningDegree, TPossibleInput::piOpeningDegree, Plain},
    {K::rcTurns, trNoop("Turns"), "", "", C_::cNone, "", GetTurns, nullptr, NoInput, Plain},
    {K::rcPossiblePartload, trNoop("Possible partload"), "", trNoop("Possible partload = Minimum load / Actual load"), C_::cNone, "%", GetPossiblePartload, nullptr, NoInput, Plain},
    {K::rcVelocityIn, trNoop("Velocity, in"), "", trNoop("Velocity in valve inlet (upstream)"), C_::cVelocity, "", GetVelocityIn, nullptr, NoInput, Plain},
    {K::rcVelocityOut, trNoop("Velocity, out"), "", trNoop("Velocity in valve outlet (downstream)"), C_::cVelocity, "", GetVelocityOut, nullptr, NoInput, Plain},
    {K::rcDiameterIn, trNoop("Diameter, in"), "", trNoop("Inside diameter, inlet"), C_::cD, "", GetDiameterIn, nullptr, NoInput, Plain},
    {K::rcDiameterOut, trNoop("Diameter, out"), "", trNoop("Inside diameter, outlet"), C_::cD, "", GetDiameterOut, nullptr, NoInput, Plain},
    {K::rcReynolds, trNoop("Reynolds number"), "", "", C_::cNone, "", GetReynolds, nullptr, NoInput, Plain},
    {K::rcCharge, trNoop("Charge"), "", trNoop("Refrigerant charge"), C_::cMass, "", GetCharge, nullptr, NoInput, Plain},
    {K::rcTDewOut, trNoop("T_dew_out"), "", trNoop("Dew point temperature in valve outlet (downstream)"), C_::cT, "", GetTDewOut, nullptr, NoInput, Plain},
    {K::rcValveState, trNoop("Valve state"), "", "", C_::cNone, "", GetValveState, nullptr, NoInput, Plain},
    {K::rcValveLoad, trNoop("Load"), "", trNoop("Load at actual valve opening divided by maximum load at fully open valve"), C_::cNone, "%", GetValveLoad, nullptr, NoInput, Plain},
    {K::rcOffset, trNoop("Offset"), "", "", C_::cDP, "", GetOffset, SetOffset, TPossibleInput::piOffset, Plain},
    {K::rcMaxCapacity, trNoop("Max. capacity"), "", "", C_::cQe, "", GetMaxCapacity, nullptr, NoInput, Plain},
    {K::rcNominalCapacity, trNoop("Nominal capacity"), "", "", C_::cQe, "", GetMaxCapacity, nullptr, NoInput, Plain},
    {K::rcMinCapacity, trNoop("Min. capacity"), "", "", C_::cQe, "", GetMinCapacity, nullptr, NoInput, Plain},
    {K::rcMaxMassFlow, trNoop("Max. capacity"), "", "", C_::cmDot, "", GetMaxMassFlow, nullptr, NoInput, Plain},
    {K::rcMinMassFlow, trNoop("Min. capacity"), "", "", C_::cmDot, "", GetMinMassFlow, nullptr, NoInput, Plain},
    {K::rcExpansionLoad, trNoop("Load"), "", "", C_::cNone, "%", GetExpansionLoad, nullptr, NoInput, Plain},
    {K::rcRange, trNoop("Range"), "", "", C_::cNone, "", GetRange, nullptr, NoInput, Plain},
    {K::rcPipeLength, trNoop("Length"), "", trNoop("Pipe length"), C_::cL, "", GetPipeLength, SetPipeLength, TPossibleInput::piLength, Plain},
    {K::rcNumFittings, trNoop("Number"), "", trNoop("Number of fittings"), C_::cNone, "", GetNumFittings, SetNumFittings, TPossibleInput::piNumber, Plain},
    {K::rcAngle, trNoop("Angle"), "", trNoop("Inclination from horizontal"), C_::cNone, trNoop("deg"), GetAngle, SetAngle, TPossibleInput::piAngle, Plain},
    {K::rcVolumeFlow, trNoop("Volume flow"), "", "", C_::cVDot, "", GetVolumeFlow, nullptr, NoInput, Plain},
    {K::rcResult, trNoop("Result"), "", "", C_::cNone, "", GetResult, nullptr, NoInput, Plain},
    {K::rcConnection, trNoop("Connection"), "", "", C_::cNone, "", nullptr, nullptr, NoInput, Plain},
    {K::rcMaxWorkingPressure, trNoop("PS/MWP"), trNoop("Max. Working Pressure"), trNoop("Maximum Working Pressure, gauge"), C_::cPGauge, "", GetMaxWorkingPressure, nullptr, NoInput, Plain},
    {K::rcDryingCapacity1, trNoop("Drying capacity at %s"), trNoop("Drying capacity at %s"), trNoop("Drying capacity at %s in %s refrigerant"), C_::cMass, "", GetDryingCapacity1, nullptr, NoInput, TCaption::cpDrying1},
    {K::rcDryingCapacity2, trNoop("Drying capacity at %s"), trNoop("Drying capacity at %s"), trNoop("Drying capacity at %s in %s refrigerant"), C_::cMass, "", GetDryingCapacity2, nullptr, NoInput, TCaption::cpDrying2},
    {K::rcAcidCapacity, trNoop("Acid capacity"), "", "", C_::cAcidCapacity, "", GetAcidCapacity, nullptr, NoInput, Plain},
    {K::rcEjectorNumber, trNoop("Number"), trNoop("Number of multi ejectors"), trNoop("Number of multi ejectors needed to handle capacity"), C_::cNone, "", GetEjectorNumber, nullptr, NoInput, Plain},
    {K::rcEjectorCapacity, trNoop("Capacity"), "", trNoop("Needed motive mass flow divided by maximum motive mass flow"), C_::cNone, "%", GetEjectorCapacity, nullptr, NoInput, Plain},
    {K::rcMassFlowEvapLT, trNoop("m_evap_LT"), trNoop("Mass flow, evaporator LT"), trNoop("Refrigerant mass flow in LT evaporator"), C_::cmDot, "", GetEjectorFlow<&TMultiEjector::m_evap_LT>, nullptr, NoInput, Plain},
    {K::rcMassFlowEvapMT, trNoop("m_evap_MT"), trNoop("Mass flow, evaporator MT"), trNoop("Refrigerant mass flow in MT evaporator"), C_::cmDot, "", GetEjectorFlow<&TMultiEjector::m_evap_MT>, nullptr, NoInput, Plain},
    {K::rcMassFlowCompMT, trNoop("m_comp_MT"), trNoop("Mass flow, compressor MT"), trNoop("Refrigerant mass flow in MT compressor"), C_::cmDot, "", GetEjectorFlow<&TMultiEjector::m_comp_MT>, nullptr, NoInput, Plain},
    {K::rcMassFlowCompIT, trNoop("m_comp_IT"), trNoop("Mass flow, compressor IT"), trNoop("Refrigerant mass flow in IT compressor"), C_::cmDot, "", GetEjectorFlow<&TMultiEjector::m_comp_IT>, nullptr, NoInput, Plain},
    {K::rcMotiveMassFlow, trNoop("m_motive"), trNoop("Ejector motive mass flow"), "", C_::cmDot, "", GetEjectorFlow<&TMultiEjector::m_motive_sys>, nullptr, NoInput, Plain},
    {K::rcSuctionMassFlow, trNoop("m_suction"), trNoop("Ejector suction mass flow"), "", C_::cmDot, "", GetEjectorFlow<&TMultiEjector::m_suction_sys>, nullptr, NoInput, Plain},
    {K::rcEntrainmentRatio, trNoop("Entrainment ratio"), trNoop("Ejector entrainment ratio (m_suction/m_motive)"), "", C_::cNone, "", GetEntrainmentRatio, nullptr, NoInput, Plain},
    {K::rcEjectorHeating, trNoop("Heating capacity"), "", "", C_::cQc, "", GetEjectorHeating, nullptr, NoInput, Plain},
    {K::rcEjectorCodeNumber, trNoop("Code number"), "", "", C_::cNone, "", GetEjectorCodeNumber, nullptr, NoInput, Plain},
    {K::rcDTGas, trNoop("DT gas"), trNoop("Temperature difference, gas side"), "", C_::cDT, "", GetDTGas, nullptr, NoInput, Plain},
    {K::rcDTLiquid, trNoop("DT liq"), trNoop("Temperature difference, liquid side"), "", C_::cDT, "", GetDTLiquid, nullptr, NoInput, Plain},
    {K::rcDPGas, trNoop("DP gas"), trNoop("Pressure difference, gas side"), "", C_::cDP, "", GetDPGas, nullptr, NoInput, Plain},
    {K::rcDPLiquid, trNoop("DP liq"), trNoop("Pressure difference, liquid side"), "", C_::cDP, "", GetDPLiquid, nullptr, NoInput, Plain},
    {K::rcHeatTransfer, trNoop("Q"), trNoop("Heat transfer, liquid to gas"), "", C_::cQe, "", GetHeatTransfer, nullptr, NoInput, Plain},
    {K::rcNSGas, trNoop("NS gas"), trNoop("Nominal connection size, gas side"), "", C_::cNone, "", GetNSGas, nullptr, NoInput, Plain},
    {K::rcNSLiquid, trNoop("NS liq"), trNoop("Nominal connection size, liquid side"), "", C_::cNone, "", GetNSLiquid, nullptr, NoInput, Plain},
    {K::rcTechnology, trNoop("Technology"), trNoop("Compressor technology"), "", C_::cNone, "", GetTechnology, nullptr, NoInput, Plain},
    {K::rcRefrigerant, trNoop("Refrigerant"), "", "", C_::cNone, "", GetRefrigerant, nullptr, NoInput, Plain},
    {K::rcCapacityControl, trNoop("Capacity control"), "", "", C_::cNone, "", GetCapacityControl, nullptr, NoInput, Plain},
    {K::rcSpeed, trNoop("Speed"), "", "", C_::cRpm, "", GetSpeed, nullptr, NoInput, Plain},
    {K::rcCooling, trNoop("Cooling"), "", trNoop("Cooling capacity (including only useful superheat)"), C_::cQe, "", GetCooling, nullptr, NoInput, Plain},
    {K::rcCOPCooling, trNoop("cooling"), "", trNoop("Coefficient of Performance (including only useful superheat)"), C_::cCOP, "", GetCOPCooling, nullptr, NoInput, TCaption::cpCOPCooling},
    {K::rcHeating, trNoop("Heating"), "", trNoop("Heating capacity (including only subcooling in condenser)"), C_::cQc, "", GetHeating, nullptr, NoInput, Plain},
    {K::rcCOPHeating, trNoop("heating"), "", trNoop("Coefficient of Performance, heating (including only subcooling in condenser)"), C_::cCOP, "", GetCOPHeating, nullptr, NoInput, TCaption::cpCOPHeating},
    {K::rcPower, trNoop("Power"), "", trNoop("Compressor power consumption"), C_::cW, "", GetPower, nullptr, NoInput, Plain},
    {K::rcCurrent, trNoop("Current"), "", trNoop("Compressor current consumption"), C_::cI, "", GetCurrent, nullptr, NoInput, Plain},
    {K::rcFrequency, trNoop("Frequency"), "", "", C_::cNone, "Hz", GetFrequency, nullptr, NoInput, Plain},
    {K::rcPowerSupply, trNoop("Power supply"), "", "", C_::cNone, "", GetPowerSupply, nullptr, NoInput, Plain},
    {K::rcMassFlow, trNoop("Mass flow"), "", "", C_::cmDot, "", GetMassFlow, nullptr, NoInput, Plain},
    {K::rcEtaIs, "Eta_is", "", "Isentropic efficiency", C_::cNone, "-", GetEtaIs, nullptr, NoInput, TCaption::cpUntranslated},
    {K::rcConfiguration, trNoop("Configuration"), "", trNoop("Compressor configuration"), C_::cNone, "", GetConfiguration, nullptr, NoInput, Plain},
    {K::rcTIntermediate, trNoop("T intermediate"), "", trNoop("Intermediate economizer dew point temperature"), C_::cT, "", GetTIntermediate, nullptr, NoInput, Plain},
    {K::rcPIntermediate, trNoop("P intermediate"), "", trNoop("Intermediate economizer pressure"), C_::cP, "", GetPIntermediate, nullptr, NoInput, Plain},
    {K::rcInjectionMassFlow, trNoop("m injection"), "", trNoop("Economizer injection mass flow"), C_::cmDot, "", GetInjectionMassFlow, nullptr, NoInput, Plain},
    {K::rcTLiquidEco, trNoop("T liquid"), "", trNoop("Liquid temperature after economizer"), C_::cT, "", GetTLiquidEco, nullptr, NoInput, Plain},
    {K::rcTVapourEco, trNoop("T vap outlet"), "", trNoop("Gas temperature after economizer (into compressor economizer port)"), C_::cT, "", GetTVapourEco, nullptr, NoInput, Plain},
    {K::rcEconomizerLoad, trNoop("Economizer load"), "", "", C_::cQe, "", GetEconomizerLoad, nullptr, NoInput, Plain},
    {K::rcTe, trNoop("Te"), trNoop("Evaporating temperature"), "", C_::cT, "", GetTe, nullptr, NoInput, Plain},
    {K::rcTc, trNoop("Tc"), trNoop("Condensing temperature"), "", C_::cT, "", GetTc, nullptr, NoInput, Plain},
    {K::rcFanPower, trNoop("Fan power"), "", trNoop("Fan power consumption"), C_::cW, "", GetFanPower, nullptr, NoInput, Plain},
    {K::rcFanCurrent, trNoop("Fan current"), "", trNoop("Fan current consumption"), C_::cI, "", GetFanCurrent, nullptr, NoInput, Plain},
    {K::rcTotalCurrent, trNoop("Total current"), "", trNoop("Total current consumption (compressor + fan)"), C_::cI, "", GetTotalCurrent, nullptr, NoInput, Plain},
    {K::rcTotalPower, trNoop("Total power"), "", trNoop("Total power consumption (compressor + fan)"), C_::cW, "", GetTotalPower, nullptr, NoInput, Plain},
    {K::rcCompressorModel, trNoop("Compressor model"), "", "", C_::cNone, "", GetCompressorModel, nullptr, NoInput, Plain},
    {K::rcCodeNumbers, trNoop("Code number"), "", "", C_::cNone, "", GetCodeNumbers, nullptr, NoInput, Plain},
    {K::rcProductRange, trNoop("Product range"), "", "", C_::cNone, "", GetProductRange, nullptr, NoInput, Plain},
    {K::rcProductVersion, trNoop("Product version"), "", "", C_::cNone, "", GetProductVersion, nullptr, NoInput, Plain},
};
// clang-format on

static_assert(std::size(Definitions) == ResultColumnKindCount, "one definition per kind of column");

// The number of the kind is the index of its row. The static_assert proves that there are as many
// rows as kinds but cannot see two rows swapped, so the kind stored in the row is compared at each
// lookup and a mismatch raises an error instead of showing a wrong column.
const TDefinition& DefinitionOf(TResultColumnKind Kind) {
  const TDefinition& definition = Definitions[static_cast<std::size_t>(Kind)];
  if (definition.Kind != Kind)
    throw EFrostplannerError("The column definitions are out of the order of their kinds at " + EnumName(Kind));
  return definition;
}

// The table holds an enumerator instead of a pointer, and the shared converter is looked up here
// when an item is built. Setting up the constant table thus needs no converters. The item receives
// the address of the shared object, not a copy.
TNumericValueHandler* ConverterOf(TConv Converter) {
  TStandardConverters& c = Conv();
  switch (Converter) {
  case TConv::cNone: return nullptr;
  case TConv::cP: return &c.P();
  case TConv::cPGauge: return &c.PGauge();
  case TConv::cT: return &c.T();
  case TConv::cDP: return &c.DP();
  case TConv::cDT: return &c.DT();
  case TConv::cDTm: return &c.DTm();
  case TConv::cKv: return &c.Kv();
  case TConv::cVelocity: return &c.Velocity();
  case TConv::cQe: return &c.Qe();
  case TConv::cQc: return &c.Qc();
  case TConv::cW: return &c.W();
  case TConv::cI: return &c.I();
  case TConv::cmDot: return &c.mDot();
  case TConv::cVDot: return &c.VDot();
  case TConv::cL: return &c.L();
  case TConv::cD: return &c.D();
  case TConv::cRpm: return &c.Rpm();
  case TConv::cCOP: return &c.COP();
  case TConv::cEtaIs: return &c.EtaIs();
  case TConv::cMass: return &c.Mass();
  case TConv::cAcidCapacity: return &c.AcidCapacity();
  }
  // Every enumerator is handled above, so only a value outside the enumeration gets here. A
  // converter added to TConv needs its own case, or its columns would get none.
  return nullptr;
}

// "24 °C": a reference temperature in the user's temperature unit.
std::string TemperatureCaption(double Kelvin) {
  // Number and unit come from the same converter and so belong together: 297.15 K reads 24 °C, or
  // about 75 °F for a user of Fahrenheit.
  TNumericValueHandler& t = Conv().T();
  return t.SIValueToText(Kelvin) + " " + t.UnitStr();
}

struct TCaptions {
  std::string Name;
  std::string LongName;
  std::string Hint;
};

// The texts are made from the language and units in force at the time of the call and nothing here
// renews them, so a change of either needs the items to be built again.
TCaptions CaptionsOf(const TDefinition& D, const TVarnoltRefrigerant* Refrigerant) {
  // An empty text means that the column has no such caption; it stays empty and is not looked up
  // in the translation.
  auto trOrEmpty = [](const char* Text) { return *Text == '\0' ? std::string() : tr(Text); };
  switch (D.Caption) {
  case TCaption::cpPlain: return {trOrEmpty(D.Name), trOrEmpty(D.LongName), trOrEmpty(D.Hint)};
  case TCaption::cpUntranslated: return {D.Name, D.LongName, D.Hint};
  case TCaption::cpKvFullyOpen: {
    // The row's Name is empty because the unit's description is the whole short name. The long
    // name takes it in place of %s: with "Kv" it reads "Fully open Kv value".
    const std::string kv = Conv().Kv().UnitDescription();
    return {kv, TrFormat(D.LongName, {kv}), ""};
  }
  case TCaption::cpKvCalc: {
    // Here all three texts have a placeholder, so "%s_calc" becomes "Kv_calc" when the unit is
    // described as Kv.
    const std::string kv = Conv().Kv().UnitDescription();
    return {TrFormat(D.Name, {kv}), TrFormat(D.LongName, {kv}), TrFormat(D.Hint, {kv})};
  }
  // The unit's description comes first and the translated word after it, as in "COP cooling". The
  // two kinds differ only in the texts of their rows, and neither has a long name.
  case TCaption::cpCOPCooling:
  case TCaption::cpCOPHeating: return {Conv().COP().UnitDescription() + " " + tr(D.Name), "", trOrEmpty(D.Hint)};
  case TCaption::cpDrying1:
  case TCaption::cpDrying2: {
    // The temperature depends on the refrigerant, so the heading can change with it. A null
    // refrigerant is allowed and gives the default temperatures.
    const double kelvin = D.Caption == TCaption::cpDrying1 ? DryingReferenceTemperature1(Refrigerant)
                                                           : DryingReferenceTemperature2(Refrigerant);
    const std::string temperature = TemperatureCaption(kelvin);
    // Name and long name have one placeholder, the hint has two, filled in this order:
    // temperature, then mass unit. With 24 °C and kg the hint reads "Drying capacity at 24 °C in
    // kg refrigerant".
    return {TrFormat(D.Name, {temperature}), TrFormat(D.LongName, {temperature}),
            TrFormat(D.Hint, {temperature, Conv().Mass().UnitStr()})};
  }
  }
  // Every enumerator of TCaption returns above; a value outside it would get the texts of the row
  // untranslated.
  return {D.Name, D.LongName, D.Hint};
}

// The record's water-solubility temperature, kept in kelvin by the catalogue; Default where the
// record gives none.
double ReferenceTemperature(double RecordKelvin, double Default) {
  // A temperature in kelvin cannot be zero or below, so such a value is taken as no entry, like an
  // undefined one.
  return Defined(RecordKelvin) && RecordKelvin > 0.0 ? RecordKelvin : Default;
}

} // namespace

// The default of 297.15 K is 24 °C. It applies without a refrigerant and for a record that gives
// no usable temperature.
double DryingReferenceTemperature1(const TVarnoltRefrigerant* Refrigerant) {
  return Refrigerant ? ReferenceTemperature(Refrigerant->TMaxPPMWater1(), 297.15) : 297.15;
}

// Works like the first reference temperature, with the record's second entry and a default of
// 325.15 K, which is 52 °C.
double DryingReferenceTemperature2(const TVarnoltRefrigerant* Refrigerant) {
  return Refrigerant ? ReferenceTemperature(Refrigerant->TMaxPPMWater2(), 325.15) : 325.15;
}

// Adds one item for Kind to AList, which takes ownership of it, and returns what Add returns. For
// a hidden column nothing is added and the result is -1, so a caller has to test it before using
// it as a position. Column may be null; the item is then added without any test of visibility.
int AddColumnDefinition(TResultColumnKind Kind, TSelectionGridItemList& AList, TResultColumn* Column,
                        const std::shared_ptr<const TVarnoltRefrigerant>& Refrigerant) {
  const TDefinition& definition = DefinitionOf(Kind);
  const TCaptions captions = CaptionsOf(definition, Refrigerant.get());
  if (Column != nullptr) {
    // The name is set before the visibility is tested, so that a hidden column also carries its
    // caption in the current language and units.
    Column->SetColumnName(captions.Name);
    if (!Column->Visible())
      return -1;
  }
  // Of the unit literals in the table only "deg" is a word to translate; "%", "Hz" and "-" are
  // used as they stand. The string_view makes this a comparison of characters, where two plain
  // pointers would be compared by address.
  const std::string unit =
      definition.Unit == std::string_view("deg") ? tr(definition.Unit) : std::string(definition.Unit);
  // Stays empty for a row without a getter, such as rcConnection. Calling an empty std::function
  // throws, so code that calls the item's getter has to allow for it.
  TGetPropertyValueFunc getter;
  if (definition.Getter != nullptr)
    getter = definition.Getter;
  TSetPropertyValueProc setter;
  if (definition.Setter != nullptr)
    setter = definition.Setter;
  auto item = std::make_unique<TSelectionGridItem>(captions.Name, captions.LongName, captions.Hint, unit,
                                                   std::move(getter), std::move(setter),
                                                   ConverterOf(definition.Converter), Column);
  if (definition.Setter != nullptr)
    item->SetInputType(definition.Input);
  item->SetOpeningDegreeSetter(Kind == TResultColumnKind::rcOpeningDegree);
  // The captions of these two columns name a temperature taken from this refrigerant. The item is
  // given the same one, so that the heading and the figure below it can refer to the same
  // refrigerant.
  if (Kind == TResultColumnKind::rcDryingCapacity1 || Kind == TResultColumnKind::rcDryingCapacity2)
    item->SetVTRefrigerant(Refrigerant);
  return AList.Add(std::move(item));
}

} // namespace fp
