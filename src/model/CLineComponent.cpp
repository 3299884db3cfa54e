/*
 * Carries the thermodynamic state of a line element from its known side to its computed side.
 * CalculationStart seeds the side named by FCalcIdx from the cycle's state points, a pressure-drop
 * law supplied by a derived class sets the other pressure, and UpdateInOutProperties completes
 * that side from pressure and enthalpy. InletFromComponentOutlet and OutletFromComponentInlet then
 * pass the state on to the neighbour, or to the next step of the same element. FFluidFlow, FDTBase
 * and FCalcIdx steer these steps, so they must be set before a law runs. The last part packs the
 * whole state into bit values so that a calculation can be compared and restored.
 */
#include "model/CLineComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <string>
#include <type_traits>

#include "model/COperatingConditions.h"
#include "model/CRefrigerationSystem.h"
#include "model/UModelSettings.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UExceptions.h"
#include "properties/UMath.h"
#include "properties/UNumericSolvers.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

using LT = TLineType;

// A gas state this close to its dew point is taken 0.01 K above it for viscosity and speed of
// sound, whose vapour branch must not meet the saturated state itself.
constexpr double DewPointMargin = 0.01;
// The cycle's saturated liquid at the evaporating pressure: the liquid the separator holds.
constexpr int SeparatorLiquidPoint = 9;
// Pressures and qualities of the pressure routines and the fluid-state tests.
constexpr double MaxPressureDropBar = 1000.0;
// Added to the outlet pressure when the computed inlet pressure is unusable, so the march can go
// on beside the recorded error: an outlet at 5 bar gives an inlet of 105 bar.
constexpr double ReplacementInletAboveOutletBar = 100.0;
// Stands in for a negative outlet pressure. It is just above zero, and the property calls that
// follow in UpdateFluidState and UpdateInOutProperties raise it to the wrapper's PMin.
constexpr double ReplacementOutletBar = 1e-5;
// Saturation is looked up only below the critical pressure minus this 0.1 bar. With a critical
// pressure of 50 bar, a state at 49.95 bar is already handled as having no two-phase region.
constexpr double CriticalMarginPa = 10000.0;
// Together with GasQualityLimit this sorts a quality into liquid, two-phase and gas where the
// phase of a line depends on its state: 0.005 counts as liquid, 0.5 as two-phase, 0.995 as gas.
constexpr double LiquidQualityLimit = 0.01;
constexpr double GasQualityLimit = 0.99;
// Below these an outlet size counts as unset.
constexpr double UnsetDiameter = 1e-5;
constexpr double UnsetNominalSizeMm = 0.01;
// The same 0.01 mm threshold expressed in inches, about 0.0004, so both size fields count as unset
// at the same physical size.
constexpr double UnsetNominalSizeInch = 0.01 / 25.4;
// The mass-flow search of mDotDP.
constexpr int MassFlowIterations = 50;
constexpr double MassFlowTolerance = 1e-7;
// What mDotDP returns when its search fails; being negative, it cannot be mistaken for a real mass
// flow.
constexpr double NoMassFlow = -5.0;

// The cycle's qualities of exactly saturated liquid and vapour, as the cycle writes them.
bool IsQualityZero(double X) { return std::fabs(X) <= 1e-16; }
// Looser than the zero test, which accepts practically nothing but zero itself: a quality of 1e-12
// is already two-phase for IsQualityZero.
bool IsQualityOne(double X) { return std::fabs(X - 1.0) <= FuzzTolerance; }

// The outlet that the cycle fixes behind an expansion element: state point Outlet, dew and bubble
// temperatures of the points Dew and Bubble, and the pressure (Pa) the element expands to.
struct TExpansionOutlet {
  TDTBase Base;
  int Outlet;
  int Dew;
  int Bubble;
  double Pressure;
};

// Besides giving the outlet data, the result serves as the test for an expansion line type: an
// empty optional means the type has no expansion element. CalculationStart, both neighbour updates
// and CalculationInputs branch on it, so a type added here changes its handling in all of them.
std::optional<TExpansionOutlet> ExpansionOutlet(TRefrigerationSystem& RefSystem, TLineType LineType) {
  TOperatingConditions& oc = RefSystem.OperatingConditions();
  switch (LineType) {
  case LT::ltLiquidLine:
    // The values follow the field order of TExpansionOutlet: for a liquid line the outlet state
    // comes from point 7, its dew temperature from point 1 and its bubble temperature from point
    // 9.
    return TExpansionOutlet{TDTBase::dtTwophase, 7, 1, 9, oc.EvapOpCond().Pe()};
  case LT::ltHotgasBypassLine:
    return TExpansionOutlet{TDTBase::dtDew, 18, 1, 9, oc.EvapOpCond().Pe()};
  case LT::ltTCReceiverInLine:
    return TExpansionOutlet{TDTBase::dtTwophase, 10, 12, 29, oc.TCHPOpCond().PIntermediate()};
  case LT::ltTCBypassLine:
    return TExpansionOutlet{TDTBase::dtTwophase, 13, 1, 9, oc.TCEvapOpCond_MT().Pe()};
  case LT::ltTCLiquidLineMT:
    return TExpansionOutlet{TDTBase::dtTwophase, 7, 1, 9, oc.TCEvapOpCond_MT().Pe()};
  case LT::ltTCLiquidLineLT:
    return TExpansionOutlet{TDTBase::dtTwophase, 24, 20, 25, oc.TCEvapOpCond_LT().Pe()};
  case LT::ltCommonHGDefrostLine:
    return TExpansionOutlet{TDTBase::dtDew, 31, 32, 33, oc.DefrostOpCond().PReducedHotgasSupply()};
  case LT::ltHGDefrostDrainLine: {
    // The drain valve measures its drop by the phase the condensate reaches it in.
    const double x = RefSystem.X(39);
    const TDTBase base = IsQualityZero(x) ? TDTBase::dtBub : IsQualityOne(x) ? TDTBase::dtDew : TDTBase::dtTwophase;
    return TExpansionOutlet{base, 40, 1, 9, oc.EvapOpCond().Pe()};
  }
  default:
    return std::nullopt;
  }
}

// Gas lines whose inlet is taken over from a neighbour in a forward march.
bool IsGasUpdateLineType(TLineType LineType) {
  switch (LineType) {
  case LT::ltDischargeLine:
  case LT::ltSuctionLine:
  case LT::ltIntHotgasBypassInLine:
  case LT::ltHotgasBypassLine:
  case LT::ltTCDischargeLine:
  case LT::ltTCGascoolerOutLine:
  case LT::ltTCIntHPValveInLine:
  case LT::ltTCIntBPValveInLine:
  case LT::ltTCSuctionLineMT:
  case LT::ltTCSuctionIHXInLine:
  case LT::ltTCEvaporatorOutLineLT:
  case LT::ltTCSuctionLineLT:
  case LT::ltTCDischargeLineLT:
  case LT::ltTCIntEvapTotalLine:
  case LT::ltCommonHGDefrostIntInLine:
  case LT::ltHGDefrostLine:
    return true;
  default:
    return false;
  }
}

// The two-phase lines behind an expansion valve, whose outlet is known in a backward march.
bool IsTwoPhaseOutletLineType(TLineType LineType) {
  switch (LineType) {
  case LT::ltIntTwoPhaseLine:
  case LT::ltTCIntHPValveOutLine:
  case LT::ltTCIntBPValveOutLine:
  case LT::ltTCIntTwoPhaseLineMT:
  case LT::ltTCIntTwoPhaseLineLT:
    return true;
  default:
    return false;
  }
}

} // namespace

void ThrowBadSide(int Side) {
  throw EListError("Side " + std::to_string(Side) + " of a line component: only 1 (inlet) and 2 (outlet) exist");
}

// These lines get the liquid update whatever their quality; InletLiquidUpdate then deals with
// flash gas. The drain inlet line is left out because its quality decides between liquid,
// two-phase and gas, and it has its own branch in InletFromComponentOutlet.
bool IsLiquidUpdateLineType(TLineType LineType) {
  switch (LineType) {
  case LT::ltIntSinglePhaseLiquidLine:
  case LT::ltLiquidFeedLine:
  case LT::ltTCCommonLiquidLine:
  case LT::ltTCIntLiquidIHXInLineLT:
  case LT::ltTCIntLiquidIHXOutLineLT:
    return true;
  default:
    return false;
  }
}

TLineComponent::TLineComponent() = default;

std::unique_ptr<TFrostplannerComponent> TLineComponent::Create() const { return std::make_unique<TLineComponent>(); }

// Writes the raw outlet fields, not the values of NS_mm_2() and NS_inch_2(), so an outlet size
// left unset is stored as unset and still follows the inlet after loading.
void TLineComponent::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TACComponent::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "NS_mm_1", FNS_mm_1);
  AStorage.WriteDouble(Section, key + "NS_inch_1", FNS_inch_1);
  AStorage.WriteDouble(Section, key + "ID_1", FID[InletSide]);
  AStorage.WriteDouble(Section, key + "NS_mm_2", FNS_mm_2);
  AStorage.WriteDouble(Section, key + "NS_inch_2", FNS_inch_2);
  AStorage.WriteDouble(Section, key + "ID_2", FID[OutletSide]);
  AStorage.WriteDouble(Section, key + "ModuleSize", FModuleSize);
}

// A missing key reads as 0. For the outlet sizes that means unset, so such an element takes its
// inlet size at both ends.
void TLineComponent::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TACComponent::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FNS_mm_1 = AStorage.ReadNumber(Section, key + "NS_mm_1", 0.0);
  FNS_inch_1 = AStorage.ReadNumber(Section, key + "NS_inch_1", 0.0);
  FID[InletSide] = AStorage.ReadNumber(Section, key + "ID_1", 0.0);
  FNS_mm_2 = AStorage.ReadNumber(Section, key + "NS_mm_2", 0.0);
  FNS_inch_2 = AStorage.ReadNumber(Section, key + "NS_inch_2", 0.0);
  FID[OutletSide] = AStorage.ReadNumber(Section, key + "ID_2", 0.0);
  FModuleSize = AStorage.ReadNumber(Section, key + "ModuleSize", 0.0);
}

// The base class part is copied from any component; the line fields follow only when the source is
// a line component too. The temperatures, pressures and other figures of the two sides are not
// copied here, so a copy has to be set up again before it is calculated.
void TLineComponent::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TACComponent::Assign(AComponent);
  const auto* source = dynamic_cast<const TLineComponent*>(&AComponent);
  if (source == nullptr)
    return;
  FCompID = source->FCompID;
  FNS_mm_1 = source->FNS_mm_1;
  FNS_inch_1 = source->FNS_inch_1;
  FID[InletSide] = source->FID[InletSide];
  // The outlet sizes go through the accessors, which replace an unset value by the inlet's. A
  // source with 25 mm at the inlet and 0 at the outlet gives a copy with 25 mm at both, whose
  // outlet no longer follows a later change of the inlet.
  FNS_mm_2 = source->NS_mm_2();
  FNS_inch_2 = source->NS_inch_2();
  FID[OutletSide] = source->OutletBore();
  FModuleSize = source->FModuleSize;
  FP_sat = source->FP_sat;
  FP_crit = source->FP_crit;
  FSpecHeatRatio = source->FSpecHeatRatio;
  Fn_circ = source->Fn_circ;
  FRho_G = source->FRho_G;
  FRho_L = source->FRho_L;
  Fmu_L = source->Fmu_L;
  Fmu_G = source->Fmu_G;
  FSigma = source->FSigma;
  FVoid_facC = source->FVoid_facC;
}

// Inlet size decides first, and equal sizes fall back on the base class order. A component that is
// not a line component is compared by the base class alone.
int TLineComponent::Compare(const TFrostplannerComponent& Right) const {
  if (const auto* right = dynamic_cast<const TLineComponent*>(&Right)) {
    const int bySize = CompareInletSize(FNS_mm_1, right->FNS_mm_1);
    if (bySize != 0)
      return bySize;
  }
  return TACComponent::Compare(Right);
}

std::string TLineComponent::ClassName() const { return "TLineComponent"; }

double TLineComponent::Velocity_1() { return CalcVelocity(FID[InletSide], FRho[InletSide]); }

// Writes the inlet bore into an unset outlet bore and keeps it there, which is why this method
// cannot be const. OutletBore() gives the same bore without touching the field.
double TLineComponent::Velocity_2() {
  if (FID[OutletSide] < UnsetDiameter)
    FID[OutletSide] = FID[InletSide];
  return CalcVelocity(FID[OutletSide], FRho[OutletSide]);
}

// ---- set-up from the cycle ----

void TLineComponent::CalculationStart(TRefrigerationSystem& RefSystem, TLineType ALineType) {
  // The line type and system are stored first because UpdateFluidState, called at the end, reads
  // both and raises an error without a system.
  FLineType = ALineType;
  FRefSystem = &RefSystem;
  // Inlet is the point the march starts from, not necessarily the element's inlet: for lines known
  // at their end it fills the outlet side. Liquid and Vapour are the points that give the bubble
  // and dew temperatures and the phase densities.
  const TLineTypePoints points = LineTypePoints(ALineType);
  const int inlet = points.Inlet;
  const int liquid = points.Liquid;
  const int vapour = points.Vapour;
  TOperatingConditions& oc = RefSystem.OperatingConditions();
  TRefrigWrapper& refrig = oc.Refrig();

  Fn_circ = oc.FloodedOpCond().CirculationRate;
  // Ammonia's own void factor; the name is compared exactly, as the refrigerant lists spell it.
  FVoid_facC = oc.Refrigerant() == "R717" ? ModelSettings().VoidFactorR717 : ModelSettings().VoidFactorDefault;
  // The cycle gives kg/s and the element works in kg/h: 0.05 kg/s becomes 180 kg/h.
  Fm_dot = RefSystem.MdotLine() * 3600.0;

  FRho_L = RefSystem.D(liquid);
  FRho_G = RefSystem.D(vapour);
  Fmu_L = refrig.MuLiqT(RefSystem.T(liquid));
  Fmu_G = refrig.MuGasTP(RefSystem.T(vapour) + DewPointMargin, RefSystem.P(vapour));
  FP_crit = refrig.PCK() / PaPerBar;
  FP_sat = RefSystem.P(vapour) / PaPerBar;
  // The pump or the liquid column raises the pressure of the separator's liquid, not its
  // temperature: the fed liquid is subcooled and flashes only below the separator's pressure. The
  // saturation at the lifted pressure (the line's vapour point) would have every valve after the
  // first drop take its liquid for flashing and choke at a few hundredths of a bar.
  if (ALineType == LT::ltLiquidFeedLine)
    FP_sat = RefSystem.P(SeparatorLiquidPoint) / PaPerBar;
  FSpecHeatRatio = refrig.SpecHeatRatioTV(0.0, 0.0);

  switch (ALineType) {
  case LT::ltDischargeLine:
  case LT::ltSuctionLine:
  case LT::ltIntHotgasBypassInLine:
  case LT::ltTCDischargeLine:
  case LT::ltTCIntBPValveInLine:
  case LT::ltTCSuctionLineMT:
  case LT::ltTCSuctionIHXInLine:
  case LT::ltTCEvaporatorOutLineLT:
  case LT::ltTCSuctionLineLT:
  case LT::ltTCDischargeLineLT:
  case LT::ltTCIntEvapTotalLine:
  case LT::ltCommonHGDefrostIntInLine:
  case LT::ltHGDefrostLine:
    SetUpGas(RefSystem, InletSide, inlet, liquid, vapour);
    break;
  // Behind the bypass valve the state is known at the end of the line, so the outlet side is
  // seeded and the inlet is the side left to compute.
  case LT::ltIntHotgasBypassOutLine:
  case LT::ltCommonHGDefrostIntOutLine:
    SetUpGas(RefSystem, OutletSide, inlet, liquid, vapour);
    break;
  case LT::ltIntSinglePhaseLiquidLine:
  case LT::ltLiquidFeedLine:
  case LT::ltTCCommonLiquidLine:
  case LT::ltTCIntLiquidIHXInLineLT:
  case LT::ltTCIntLiquidIHXOutLineLT:
    SetUpLiquid(RefSystem, inlet, liquid, vapour);
    break;
  case LT::ltTCGascoolerOutLine:
  case LT::ltTCIntHPValveInLine:
    // Below the critical pressure the gas cooler condenses: liquid leaves it.
    if (PgcSubcritical(RefSystem))
      SetUpLiquid(RefSystem, inlet, liquid, vapour);
    else
      SetUpGas(RefSystem, InletSide, inlet, liquid, vapour);
    break;
  // These lines lie behind an expansion valve and are also seeded at the outlet, whereas the wet
  // return line below starts from its inlet.
  case LT::ltIntTwoPhaseLine:
  case LT::ltTCIntHPValveOutLine:
  case LT::ltTCIntTwoPhaseLineMT:
  case LT::ltTCIntTwoPhaseLineLT:
    SetUpTwoPhase(RefSystem, TFluidFlow::ffTwoPhaseHomogeneous, OutletSide, inlet, liquid, vapour);
    break;
  case LT::ltWetReturnLine:
    SetUpTwoPhase(RefSystem, TFluidFlow::ffTwoPhaseWet, InletSide, inlet, liquid, vapour);
    break;
  case LT::ltTCIntBPValveOutLine:
    // Point 13 is where the bypass valve's expansion ends in ExpansionOutlet. A quality below 1
    // there means liquid is still present, so the line behind the valve is computed as two-phase,
    // otherwise as gas.
    if (RefSystem.X(13) < 1.0)
      SetUpTwoPhase(RefSystem, TFluidFlow::ffTwoPhaseHomogeneous, OutletSide, inlet, liquid, vapour);
    else
      SetUpGas(RefSystem, OutletSide, inlet, liquid, vapour);
    break;
  // Uses the same tests on point 39 as ExpansionOutlet does for the drain valve, so the pipe
  // before the valve and the valve itself agree on the phase.
  case LT::ltHGDefIntDrainInLine: {
    const double x = RefSystem.X(39);
    if (IsQualityZero(x))
      SetUpLiquid(RefSystem, inlet, liquid, vapour);
    else if (IsQualityOne(x))
      SetUpGas(RefSystem, InletSide, inlet, liquid, vapour);
    else
      SetUpTwoPhase(RefSystem, TFluidFlow::ffTwoPhaseHomogeneous, InletSide, inlet, liquid, vapour);
    break;
  }
  case LT::ltHGDefIntDrainOutLine:
    // After the drain valve: the drain throttled to the evaporating pressure (point 40). Without
    // it the first component marched back from the line's end would start from no state.
    if (IsQualityOne(RefSystem.X(inlet)))
      SetUpGas(RefSystem, OutletSide, inlet, liquid, vapour);
    else
      SetUpTwoPhase(RefSystem, TFluidFlow::ffTwoPhaseHomogeneous, OutletSide, inlet, liquid, vapour);
    break;
  default:
    // An expansion element has both ends given: the common code below fills the inlet from the
    // cycle, and FixExpansionOutlet has already filled the outlet.
    if (const auto expansion = ExpansionOutlet(RefSystem, ALineType)) {
      FFluidFlow = TFluidFlow::ffExpansion;
      FDTBase = expansion->Base;
      FCalcIdx = InletSide;
      FTBub[InletSide] = RefSystem.T(liquid);
      FTDew[InletSide] = RefSystem.T(vapour);
      FixExpansionOutlet(RefSystem, ALineType);
      if (ALineType == LT::ltLiquidLine)
        Fc = refrig.SpeedOfSoundTP(RefSystem.T(1) + DewPointMargin, RefSystem.P(1));
    }
    // ltNone keeps the set-up it has.
    break;
  }

  // Must follow the switch, since the set-up there chooses the side. UpdateFluidState comes last
  // because it classifies the side from the pressure and enthalpy stored just before it, and for
  // an outlet it also reads FFluidFlow.
  const int k = FCalcIdx;
  FT[k] = RefSystem.T(inlet);
  FP[k] = RefSystem.P(inlet) / PaPerBar;
  FH[k] = RefSystem.H(inlet);
  FRho[k] = RefSystem.D(inlet);
  FX[k] = RefSystem.X(inlet);
  UpdateFluidState(k);
}

// Seeds side k for single-phase gas. The margin goes into the local temperature only: gas exactly
// at its dew point has its viscosity and speed of sound taken 0.01 K higher, while
// CalculationStart stores the unshifted temperature in FT.
void TLineComponent::SetUpGas(TRefrigerationSystem& RefSystem, int k, int Inlet, int Liquid, int Vapour) {
  TRefrigWrapper& refrig = RefSystem.OperatingConditions().Refrig();
  FCalcIdx = k;
  FFluidFlow = TFluidFlow::ffCompressible;
  FDTBase = TDTBase::dtDew;
  FTBub[k] = RefSystem.T(Liquid);
  FTDew[k] = RefSystem.T(Vapour);
  double Tg = RefSystem.T(Inlet);
  if (Tg - FTDew[k] < DewPointMargin)
    Tg += DewPointMargin;
  Fmu = refrig.MuGasTP(Tg, RefSystem.P(Inlet));
  Fc = refrig.SpeedOfSoundTP(Tg, RefSystem.P(Inlet));
}

// Always seeds the inlet. A quality up to 0.01 still counts as liquid and gets one viscosity and
// speed of sound; at 0.03, for example, the element becomes homogeneous two-phase and gets a
// surface tension instead. The quality is set here ahead of the common code because this choice
// needs it.
void TLineComponent::SetUpLiquid(TRefrigerationSystem& RefSystem, int Inlet, int Liquid, int Vapour) {
  TRefrigWrapper& refrig = RefSystem.OperatingConditions().Refrig();
  FCalcIdx = InletSide;
  FTDew[InletSide] = RefSystem.T(Vapour);
  FTBub[InletSide] = RefSystem.T(Liquid);
  FX[InletSide] = RefSystem.X(Inlet);
  if (FX[InletSide] <= LiquidQualityLimit) {
    FFluidFlow = TFluidFlow::ffIncompressible;
    FDTBase = TDTBase::dtBub;
    Fmu = refrig.MuLiqT(RefSystem.T(Inlet));
    Fc = refrig.SpeedOfSoundTP(RefSystem.T(Inlet), RefSystem.P(Inlet));
  } else {
    FFluidFlow = TFluidFlow::ffTwoPhaseHomogeneous;
    FDTBase = TDTBase::dtTwophase;
    FSigma = refrig.SigmaLiqT(RefSystem.T(Inlet));
  }
}

// Only the surface tension has to be added here: CalculationStart has already set the separate
// densities and viscosities of liquid and vapour.
void TLineComponent::SetUpTwoPhase(TRefrigerationSystem& RefSystem, TFluidFlow Kind, int k, int Inlet, int Liquid,
                                   int Vapour) {
  FFluidFlow = Kind;
  FDTBase = TDTBase::dtTwophase;
  FCalcIdx = k;
  FTDew[k] = RefSystem.T(Vapour);
  FTBub[k] = RefSystem.T(Liquid);
  FSigma = RefSystem.OperatingConditions().Refrig().SigmaLiqT(RefSystem.T(Inlet));
}

// Does nothing for a line type without an expansion element. The enthalpy is not set here;
// UpdateInOutProperties copies it from the inlet, as throttling leaves it unchanged.
void TLineComponent::FixExpansionOutlet(TRefrigerationSystem& RefSystem, TLineType ALineType) {
  const auto expansion = ExpansionOutlet(RefSystem, ALineType);
  if (!expansion)
    return;
  FP[OutletSide] = expansion->Pressure / PaPerBar;
  FRho[OutletSide] = RefSystem.D(expansion->Outlet);
  FT[OutletSide] = RefSystem.T(expansion->Outlet);
  FX[OutletSide] = RefSystem.X(expansion->Outlet);
  FTDew[OutletSide] = RefSystem.T(expansion->Dew);
  FTBub[OutletSide] = RefSystem.T(expansion->Bubble);
}

// Sorts side k by its enthalpy against the saturated values at its pressure, so FP and FH of that
// side must be set first. With saturated enthalpies of 200 and 400, a value of 250 is two-phase,
// and so are exactly 200 and 400, since the comparisons are strict. At or above the critical
// margin no saturation is looked up and the state counts as gas.
void TLineComponent::UpdateFluidState(int k) {
  TRefrigerationSystem& refSystem = RequireRefSystem();
  TRefrigWrapper& refrig = refSystem.OperatingConditions().Refrig();
  TFluidState state = TFluidState::fsGas;
  if (IsBelowCritical(refSystem, FP[k])) {
    const double Pp = std::max(FP[k] * PaPerBar, refrig.PMin());
    const double Hb = refrig.HBubP(Pp);
    const double Hd = refrig.HDewP(Pp);
    if (FH[k] < Hb)
      state = TFluidState::fsLiquid;
    else if (FH[k] > Hd)
      state = TFluidState::fsGas;
    else
      state = TFluidState::fsTwoPhase;
  }
  FFluidState[k] = state;
  // Warnings are judged at the outlet alone. The inlet of an element repeats the outlet of the one
  // before it, so checking both would report the same place twice.
  if (k != OutletSide)
    return;
  const bool twoPhaseOutlet = state == TFluidState::fsTwoPhase;
  // A defrost drain may carry flash gas from its inlet on; elsewhere a liquid line must not flash.
  if (FFluidFlow == TFluidFlow::ffIncompressible && twoPhaseOutlet && FLineType != LT::ltHGDefIntDrainInLine)
    AddWarning(WarningFlashingInLiquidLine, UndefinedValue, UndefinedValue);
  // Meant for liquid that passes the element without flashing, hence the test on the inlet
  // quality: an element fed with 0.2 quality that ends as gas raises no warning.
  if (FFluidFlow == TFluidFlow::ffExpansion && !twoPhaseOutlet && FX[InletSide] < LiquidQualityLimit)
    AddWarning(WarningNoFlashingInExpansion, UndefinedValue, UndefinedValue);
  // Compares with the homogeneous kind only, so a wet return line, which has its own flow kind, is
  // never warned about here.
  if (FFluidFlow == TFluidFlow::ffTwoPhaseHomogeneous && !twoPhaseOutlet)
    AddWarning(WarningSinglePhaseInTwoPhaseLine, UndefinedValue, UndefinedValue);
}

// ---- completing the computed side ----

void TLineComponent::UpdateInOutProperties(TRefrigerationSystem* RefSystem) {
  if (RefSystem == nullptr)
    return;
  FRefSystem = RefSystem;
  TRefrigWrapper& refrig = RefSystem->OperatingConditions().Refrig();
  // u is the side to complete and s the side already known. The pressure of u must have been set
  // by a pressure-drop law before this call; all other figures of u follow from it and the
  // enthalpy of s.
  const int u = FCalcIdx == InletSide ? OutletSide : InletSide;
  const int s = FCalcIdx == InletSide ? InletSide : OutletSide;

  const double Pp = std::max(FP[u] * PaPerBar, refrig.PMin());
  FH[u] = FH[s];  // the element exchanges no heat
  UpdateFluidState(u);

  const bool below = IsBelowCritical(*RefSystem, FP[u]);
  // An expansion element is left out because FixExpansionOutlet has filled its outlet from the
  // cycle, and recomputing it here would overwrite those values.
  if (FFluidFlow != TFluidFlow::ffExpansion) {
    FX[u] = FX[s];
    if (below) {
      FTBub[u] = refrig.TBubP(Pp);
      FTDew[u] = refrig.TDewP(Pp);
    } else {
      FTBub[u] = FT[u];
      FTDew[u] = FT[u];
    }
  }

  switch (FFluidFlow) {
  case TFluidFlow::ffIncompressible:
    // The quality follows from pressure and enthalpy. At 0 or less the liquid keeps the
    // temperature and density of the known side; at 0.02, say, it has flashed, so it takes the
    // bubble temperature and the density of the mixture.
    FX[u] = below ? refrig.XPH(Pp, FH[u]) : 0.0;
    if (FX[u] <= 0.0) {
      FT[u] = FT[s];
      FRho[u] = FRho[s];
    } else {
      FT[u] = refrig.TBubP(Pp);
      FRho[u] = 1.0 / refrig.VPX(Pp, FX[u]);
    }
    break;
  case TFluidFlow::ffCompressible:
    // The mirror of the liquid case. From quality 1 upwards temperature and volume are solved
    // together from enthalpy and pressure, so the temperature change of throttled gas is included;
    // below 1 some of it has condensed and the dew temperature applies.
    FX[u] = below ? refrig.XPH(Pp, FH[u]) : 1.0;
    if (FX[u] >= 1.0) {
      double t = 0.0;
      double v = 0.0;
      refrig.TVHP(FH[u], Pp, t, v);
      FT[u] = t;
      FRho[u] = 1.0 / v;
    } else {
      FT[u] = refrig.TDewP(Pp);
      FRho[u] = 1.0 / refrig.VPX(Pp, FX[u]);
    }
    break;
  case TFluidFlow::ffExpansion:
    break;  // the cycle fixed the outlet
  case TFluidFlow::ffTwoPhaseHomogeneous:
  case TFluidFlow::ffTwoPhaseWet:
    // Quality comes first, because temperature and density of the mixture are both looked up from
    // pressure and this quality.
    FX[u] = refrig.XPH(Pp, FH[u]);
    FT[u] = refrig.TPX(Pp, FX[u]);
    FRho[u] = 1.0 / refrig.VPX(Pp, FX[u]);
    break;
  }
}

// ---- taking the state of a neighbour ----

void TLineComponent::SaturationPropertiesAt(TRefrigerationSystem& RefSystem, int Side) {
  TRefrigWrapper& refrig = RefSystem.OperatingConditions().Refrig();
  const double p = FP[Side] * PaPerBar;
  FRho_L = 1.0 / refrig.VBubP(p);
  FRho_G = 1.0 / refrig.VDewP(p);
  Fmu_L = refrig.MuLiqT(FTBub[Side]);
  Fmu_G = refrig.MuGasTP(FTDew[Side] + DewPointMargin, p);
  FSpecHeatRatio = refrig.SpecHeatRatioTV(0.0, 0.0);
}

// Repeated for each handover because viscosity and speed of sound change with the falling pressure
// along the line. As in SetUpGas, the added margin stays out of FT.
void TLineComponent::InletGasUpdate(TRefrigerationSystem& RefSystem, int Vapour) {
  TRefrigWrapper& refrig = RefSystem.OperatingConditions().Refrig();
  double Tg = FT[InletSide];
  if (Tg - RefSystem.T(Vapour) < DewPointMargin)
    Tg += DewPointMargin;
  Fmu = refrig.MuGasTP(Tg, FP[InletSide] * PaPerBar);
  Fc = refrig.SpeedOfSoundTP(Tg, FP[InletSide] * PaPerBar);
}

// Any quality above 0 counts as flash gas here, and the changed flow kind is what CopyFlowState
// later hands to the next element.
void TLineComponent::InletLiquidUpdate(TRefrigerationSystem& RefSystem) {
  TRefrigWrapper& refrig = RefSystem.OperatingConditions().Refrig();
  if (FX[InletSide] <= 0.0) {
    Fmu = refrig.MuLiqT(FT[InletSide]);
    Fc = refrig.SpeedOfSoundTP(FT[InletSide], FP[InletSide] * PaPerBar);
  } else {
    // Flash gas reached the liquid line: it flows on as two-phase.
    FFluidFlow = TFluidFlow::ffTwoPhaseHomogeneous;
    FSigma = refrig.SigmaLiqT(FTBub[InletSide]);
  }
}

void TLineComponent::OutletGasUpdate(TRefrigerationSystem& RefSystem) {
  TRefrigWrapper& refrig = RefSystem.OperatingConditions().Refrig();
  Fmu = refrig.MuGasTP(FT[OutletSide], FP[OutletSide] * PaPerBar);
  Fc = refrig.SpeedOfSoundTP(FT[OutletSide], FP[OutletSide] * PaPerBar);
}

void TLineComponent::InletFromComponentOutlet(TRefrigerationSystem& RefSystem, const TLineComponent& AComponent,
                                              TLineType ALineType) {
  FRefSystem = &RefSystem;
  // With ltNone the neighbour's line type is taken over as well. With any other value the element
  // keeps its own type, which must already be set, since ALineType itself is not stored.
  CopyFlowState(AComponent, ALineType != LT::ltNone);
  // Read after CopyFlowState, which may just have changed FLineType.
  const int vapour = LineTypePoints(FLineType).Vapour;
  // Only the outlet side is read and only the inlet side written, so the element can also be its
  // own neighbour, which is how StartNextStep uses this.
  FP[InletSide] = AComponent.FP[OutletSide];
  FT[InletSide] = AComponent.FT[OutletSide];
  FH[InletSide] = AComponent.FH[OutletSide];
  FX[InletSide] = AComponent.FX[OutletSide];
  FRho[InletSide] = AComponent.FRho[OutletSide];
  FTBub[InletSide] = AComponent.FTBub[OutletSide];
  FTDew[InletSide] = AComponent.FTDew[OutletSide];
  // The inlet is where the predecessor's outlet is: it has the phase found there.
  FFluidState[InletSide] = AComponent.FFluidState[OutletSide];
  SaturationPropertiesAt(RefSystem, InletSide);
  TRefrigWrapper& refrig = RefSystem.OperatingConditions().Refrig();

  if (IsGasUpdateLineType(FLineType)) {
    InletGasUpdate(RefSystem, vapour);
  } else if (IsLiquidUpdateLineType(FLineType)) {
    InletLiquidUpdate(RefSystem);
  } else if (FLineType == LT::ltWetReturnLine) {
    FSigma = refrig.SigmaLiqT(FT[InletSide]);
  } else if (FLineType == LT::ltHGDefIntDrainInLine) {
    // A quality of 0.005 enters the liquid update, which finds it above 0 and switches to
    // two-phase. From 0.01 to 0.99 only the surface tension is renewed, and above that the gas
    // figures are.
    if (FX[InletSide] < LiquidQualityLimit)
      InletLiquidUpdate(RefSystem);
    else if (FX[InletSide] <= GasQualityLimit)
      FSigma = refrig.SigmaLiqT(FT[InletSide]);
    else
      InletGasUpdate(RefSystem, vapour);
  } else if (ExpansionOutlet(RefSystem, FLineType)) {
    // The hot-gas bypass valve took the gas update above; the other expansion elements expand
    // to the outlet the cycle fixes.
    FFluidFlow = TFluidFlow::ffExpansion;
    // CopyFlowState has brought in the neighbour's flow kind, temperature base and calculation
    // side, for example those of a liquid pipe, so the values of an expansion are put back over
    // them.
    FDTBase = TDTBase::dtTwophase;
    FCalcIdx = InletSide;
    FixExpansionOutlet(RefSystem, FLineType);
  }
}

void TLineComponent::OutletFromComponentInlet(TRefrigerationSystem& RefSystem, const TLineComponent& AComponent,
                                              TLineType ALineType) {
  FRefSystem = &RefSystem;
  // The mirror of InletFromComponentOutlet for a march against the flow: the successor's inlet
  // becomes this element's outlet, and ltNone again takes over the line type.
  CopyFlowState(AComponent, ALineType != LT::ltNone);
  FP[OutletSide] = AComponent.FP[InletSide];
  FT[OutletSide] = AComponent.FT[InletSide];
  FH[OutletSide] = AComponent.FH[InletSide];
  FX[OutletSide] = AComponent.FX[InletSide];
  FRho[OutletSide] = AComponent.FRho[InletSide];
  FTBub[OutletSide] = AComponent.FTBub[InletSide];
  FTDew[OutletSide] = AComponent.FTDew[InletSide];
  // The outlet is where the successor's inlet is.
  FFluidState[OutletSide] = AComponent.FFluidState[InletSide];
  SaturationPropertiesAt(RefSystem, OutletSide);
  TRefrigWrapper& refrig = RefSystem.OperatingConditions().Refrig();

  // Tested before the general expansion case because hot gas stays on the dew side and needs gas
  // viscosity and speed of sound. In both cases the outlet pressure is the successor's, so
  // FixExpansionOutlet is not called here.
  if (FLineType == LT::ltHotgasBypassLine) {
    FFluidFlow = TFluidFlow::ffExpansion;
    FDTBase = TDTBase::dtDew;
    FCalcIdx = InletSide;
    OutletGasUpdate(RefSystem);
  } else if (ExpansionOutlet(RefSystem, FLineType)) {
    FFluidFlow = TFluidFlow::ffExpansion;
    FDTBase = TDTBase::dtTwophase;
    FCalcIdx = InletSide;
  } else if (FLineType == LT::ltIntHotgasBypassOutLine || FLineType == LT::ltCommonHGDefrostIntOutLine) {
    OutletGasUpdate(RefSystem);
  } else if (IsTwoPhaseOutletLineType(FLineType)) {
    FSigma = refrig.SigmaLiqT(FTBub[OutletSide]);
  } else if (FLineType == LT::ltHGDefIntDrainOutLine) {
    // Behind the drain valve the quality decides which figures the outlet needs: a single liquid
    // viscosity, the surface tension of a mixture, or the gas figures.
    if (FX[OutletSide] < LiquidQualityLimit) {
      Fmu = refrig.MuLiqT(FT[OutletSide]);
      Fc = refrig.SpeedOfSoundTP(FT[OutletSide], FP[OutletSide] * PaPerBar);
    } else if (FX[OutletSide] <= GasQualityLimit) {
      FSigma = refrig.SigmaLiqT(FTBub[OutletSide]);
    } else {
      OutletGasUpdate(RefSystem);
    }
  }
}

// ---- pressure-drop laws ----

void TLineComponent::CalcPout() {
  // Reached by an element whose class brings no law for computing the outlet from the inlet.
  // Raising an error keeps the march from going on with an old outlet pressure.
  throw EFrostplannerError("Abstract error: " + ClassName() + " has no outlet-pressure law");
}

void TLineComponent::CalcPin() {
  throw EFrostplannerError("Abstract error: " + ClassName() + " has no inlet-pressure law");
}

void TLineComponent::CalcMdot(double /*mWanted*/) {
  throw EFrostplannerError("Component does not support calculation between fixed DP");
}

// Finds the mass flow at which the element's own outlet-pressure law gives the drop DP, in bar.
// The inlet state must be set beforehand. The search works on the element itself, so Fm_dot and
// the outlet pressure are left at the last flow tried.
double TLineComponent::mDotDP(double DP, double m_dot_guess, double m_dot_max) {
  FDP_value = DP;
  double m = m_dot_guess;
  // Positive while the flow is too small: with 0.5 bar wanted and 0.3 bar found, the residual is
  // 0.2. Clearing the warnings on each trial keeps those of discarded flows from piling up.
  auto residual = [this](double mass) {
    ClearWarnings();
    Fm_dot = mass;
    CalcPout();
    return FDP_value - (FP[InletSide] - FP[OutletSide]);
  };
  if (NewtonRaphson(m, MassFlowIterations, true, MassFlowTolerance, residual, 0.0, m_dot_max))
    return m;
  return NoMassFlow;
}

// ---- what a line asks ----

bool TLineComponent::IsExpansionDevice() const { return false; }

// This and the next three methods belong to expansion devices. A caller has to ask
// IsExpansionDevice first, because an ordinary element answers with an exception.
void TLineComponent::SetQe_wanted(double /*Value*/) {
  throw EFrostplannerError(ClassName() + " is no expansion device: it takes no wanted capacity");
}

void TLineComponent::CalculationInit() {
  throw EFrostplannerError(ClassName() + " is no expansion device: it has no capacity calculation");
}

void TLineComponent::CalcCap(bool /*CapAsMassFlow*/) {
  throw EFrostplannerError(ClassName() + " is no expansion device: it has no capacity calculation");
}

void TLineComponent::CheckInlet(TRefrigerationSystem& /*RefSys*/, TLineType /*ALineType*/) {
  throw EFrostplannerError(ClassName() + " is no expansion device: it has no inlet check");
}

std::optional<TLineValveFigures> TLineComponent::ValveFigures() const { return std::nullopt; }

bool TLineComponent::VelocityLimitApplies() const { return true; }

TCycleEjector* TLineComponent::CycleEjector() { return nullptr; }

// ---- helpers ----

double TLineComponent::CalcVelocity(double D, double Density) const {
  // A zero bore or density, as left by ForgetCalculation, gives velocity 0 instead of a division
  // by zero.
  if (IsZero(D) || IsZero(Density))
    return 0.0;
  // With 360 kg/h (0.1 kg/s), a density of 20 kg/m3 and a bore of 0.05 m this gives about 2.55
  // m/s.
  return Fm_dot / 3600.0 / (Density * std::numbers::pi / 4.0 * D * D);
}

// Lines that carry or return liquid are judged by the bubble temperature, the others by the dew
// temperature. For a refrigerant mixture with glide the two drops differ, so the choice changes
// the figure.
double TLineComponent::DT_sat(TLineType ALineType) const {
  switch (ALineType) {
  case LT::ltLiquidLine:
  case LT::ltLiquidFeedLine:
  case LT::ltWetReturnLine:
  case LT::ltTCCommonLiquidLine:
  case LT::ltTCLiquidLineMT:
  case LT::ltTCLiquidLineLT:
    return DT_Bub();
  default:
    return DT_Dew();
  }
}

// P1 matters only when the density is wanted at the outlet and a density function is attached;
// otherwise the stored density of side FRhoIdx is returned whatever P1 is.
double TLineComponent::GetDensity(double P1) {
  if (FRhoIdx == OutletSide && FOnGetDensity)
    return FOnGetDensity(*this, P1);
  return FRho[FRhoIdx];
}

// DP is in Pa: 250000 Pa above an outlet at 3 bar gives 5.5 bar. A drop of 1200 bar exceeds the
// limit, so an error is recorded and the inlet is set 100 bar above the outlet.
void TLineComponent::SetPinFromDP(double DP) {
  const double dpBar = DP / PaPerBar;
  if (dpBar > MaxPressureDropBar) {
    AddError(ErrorPressureDropTooLarge, UndefinedValue, UndefinedValue);
    FP[InletSide] = FP[OutletSide] + ReplacementInletAboveOutletBar;
  } else {
    FP[InletSide] = FP[OutletSide] + dpBar;
  }
}

// With the inlet at 10 bar and a DP of 1200000 Pa the outlet would be -2 bar; CheckPoutPositive
// then records the error and sets 1e-5 bar.
void TLineComponent::SetPoutFromDP(double DP) {
  FP[OutletSide] = FP[InletSide] - DP / PaPerBar;
  CheckPoutPositive();
}

void TLineComponent::CheckPinPositive() {
  if (FP[InletSide] < 0.0) {
    AddError(ErrorPressureDropTooLarge, UndefinedValue, UndefinedValue);
    FP[InletSide] = FP[OutletSide] + ReplacementInletAboveOutletBar;
  }
}

void TLineComponent::CheckPoutPositive() {
  if (FP[OutletSide] < 0.0) {
    AddError(ErrorPressureDropTooLarge, UndefinedValue, UndefinedValue);
    FP[OutletSide] = ReplacementOutletBar;
  }
}

// Keeps seven figures of one side so that an element computed in several steps can return to its
// starting state, which the steps overwrite. Fluid state, flow kind and the saturated phase
// figures are not part of it.
void TLineComponent::SaveOldState(int Index) {
  FOldState = TOldState{FT[Index], FP[Index], FH[Index], FX[Index], FRho[Index], FTDew[Index], FTBub[Index]};
}

void TLineComponent::RestoreOldState(int Index) {
  FT[Index] = FOldState.T;
  FP[Index] = FOldState.P;
  FH[Index] = FOldState.H;
  FX[Index] = FOldState.X;
  FRho[Index] = FOldState.Rho;
  FTDew[Index] = FOldState.TDew;
  FTBub[Index] = FOldState.TBub;
}

void TLineComponent::CopyFlowState(const TLineComponent& Source, bool KeepLineType) {
  FFluidFlow = Source.FFluidFlow;
  FCalcIdx = Source.FCalcIdx;
  if (!KeepLineType)
    FLineType = Source.FLineType;
  FDTBase = Source.FDTBase;
  Fm_dot = Source.Fm_dot;
  Fn_circ = Source.Fn_circ;
  FVoid_facC = Source.FVoid_facC;
  FP_crit = Source.FP_crit;
  // Taken over rather than looked up at the local pressure, so the value set by CalculationStart,
  // which for a liquid feed line is the separator's pressure, holds for the following elements
  // too.
  FP_sat = Source.FP_sat;
}

bool TLineComponent::IsBelowCritical(TRefrigerationSystem& RefSystem, double P) {
  return P * PaPerBar < RefSystem.OperatingConditions().Refrig().PCK() - CriticalMarginPa;
}

// Compares the gas cooler pressure with the same margin as IsBelowCritical, so the phase chosen at
// set-up and the later saturation lookups switch at the same pressure.
bool TLineComponent::PgcSubcritical(TRefrigerationSystem& RefSystem) {
  TOperatingConditions& oc = RefSystem.OperatingConditions();
  return oc.Refrig().PCK() - CriticalMarginPa > oc.TCHPOpCond().Pgc();
}

// An unset outlet size means the same size as the inlet, so readers should use these accessors
// rather than the raw outlet fields.
double TLineComponent::NS_mm_2() const { return FNS_mm_2 < UnsetNominalSizeMm ? FNS_mm_1 : FNS_mm_2; }

double TLineComponent::NS_inch_2() const { return FNS_inch_2 < UnsetNominalSizeInch ? FNS_inch_1 : FNS_inch_2; }

// The bores are held in metres and this figure is in millimetres: 0.025 gives 25.
double TLineComponent::ID_2() const { return OutletBore() * 1000.0; }

double TLineComponent::OutletBore() const {
  return FID[OutletSide] < UnsetDiameter ? FID[InletSide] : FID[OutletSide];
}

// Known is the side whose state is given. One law can thus serve both march directions: it works
// out the drop in Pa, and this puts it on the other side.
void TLineComponent::SetComputedSideFromDP(int Known, double DP) {
  if (Known == InletSide)
    SetPoutFromDP(DP);
  else
    SetPinFromDP(DP);
}

// For an element computed in several steps: the side just computed becomes the known side of the
// next step. UpdateInOutProperties must have completed that side, because temperature, enthalpy,
// quality and density are passed on along with the pressure.
void TLineComponent::StartNextStep(int Known) {
  if (Known == InletSide)
    InletFromComponentOutlet(RequireRefSystem(), *this, TLineType::ltNone);
  else
    OutletFromComponentInlet(RequireRefSystem(), *this, TLineType::ltNone);
}

// Gives the drop over all steps in Pa. SaveOldState must have been called for the known side
// before the first step: a saved inlet of 10 bar and a present outlet of 9.6 bar give 40000 Pa.
double TLineComponent::DropSinceOldState(int Known) const {
  return (Known == InletSide ? FOldState.P - FP[OutletSide] : FP[InletSide] - FOldState.P) * PaPerBar;
}

void TLineComponent::ThrowOnArithmeticFault(const TFloatGuard& Guard) const {
  if (Guard.Faulted({FP[InletSide], FP[OutletSide]}))
    throw EMathError(ClassName() + " \"" + ProductID() + "\": division by zero, invalid operation or overflow");
}

// Replaces infinite and not-a-number results by UndefinedValue and keeps the finite ones, so one
// failed figure does not cost the rest.
void TLineComponent::ForgetNonFiniteValues() {
  auto forget = [](double& value) {
    if (!std::isfinite(value))
      value = UndefinedValue;
  };
  for (TComponentProperties* values : {&FT, &FP, &FH, &FX, &FRho, &FTDew, &FTBub}) {
    forget((*values)[InletSide]);
    forget((*values)[OutletSide]);
  }
  for (double* value : {&Fn_circ, &FRho_L, &FRho_G, &Fmu_L, &Fmu_G, &FSigma, &FSpecHeatRatio, &FP_sat, &FP_crit,
                        &FVoid_facC, &Fmu, &Fc, &Fm_dot})
    forget(*value);
}

// Clears the figures to zero, while sizes, line type, flow kind and calculation side stay. A
// velocity asked for afterwards is 0, because the density is.
void TLineComponent::ForgetCalculation() {
  // What a rating of another point (a curve sweep, another candidate) found wrong with it is not
  // this line's finding.
  ClearWarnings();
  for (TComponentProperties* values : {&FT, &FP, &FH, &FX, &FRho, &FTDew, &FTBub}) {
    (*values)[InletSide] = 0.0;
    (*values)[OutletSide] = 0.0;
  }
  for (double* value : {&Fn_circ, &FRho_L, &FRho_G, &Fmu_L, &Fmu_G, &FSigma, &FSpecHeatRatio, &FP_sat, &FP_crit,
                        &FVoid_facC, &Fmu, &Fc, &Fm_dot})
    *value = 0.0;
}

namespace {

// Brings doubles, enums and integers to one 64-bit form so that the mixed state fits into a single
// vector and can be compared value by value.
template <class T>
std::uint64_t StateBits(T Value) {
  if constexpr (std::is_floating_point_v<T>)
    return CalculationBits(Value);
  else if constexpr (std::is_enum_v<T>)
    return static_cast<std::uint64_t>(static_cast<std::underlying_type_t<T>>(Value));
  else
    return static_cast<std::uint64_t>(Value);
}

// The inverse of StateBits. std::bit_cast requires equal sizes, so a floating-point field of the
// state has to be a 64-bit double.
template <class T>
void SetFromBits(T& Value, std::uint64_t Bits) {
  if constexpr (std::is_floating_point_v<T>)
    Value = std::bit_cast<T>(Bits);
  else if constexpr (std::is_enum_v<T>)
    Value = static_cast<T>(static_cast<std::underlying_type_t<T>>(Bits));
  else
    Value = static_cast<T>(Bits);
}

} // namespace

// The single list of what makes up the calculated state, used for reading and for writing. Its
// order is the position of each value in the saved vector, so all users must go through it; a
// field missing here is neither compared nor restored. Self is const when reading and non-const
// when restoring.
template <class Self, class F>
void TLineComponent::ForEachStateValue(Self& Element, F&& Each) {
  Each(Element.FDP_value);
  Each(Element.FFluidFlow);
  Each(Element.FLineType);
  Each(Element.FCalcIdx);
  Each(Element.FRhoIdx);
  Each(Element.FDTBase);
  for (auto* value : {&Element.Fn_circ, &Element.FRho_L, &Element.FRho_G, &Element.Fmu_L, &Element.Fmu_G,
                      &Element.FSigma, &Element.FSpecHeatRatio, &Element.FP_sat, &Element.FP_crit,
                      &Element.FVoid_facC, &Element.Fmu, &Element.Fc, &Element.Fm_dot})
    Each(*value);
  for (int side : {InletSide, OutletSide}) {
    Each(Element.FFluidState[side]);
    for (auto* values : {&Element.FT, &Element.FP, &Element.FH, &Element.FX, &Element.FRho, &Element.FTDew,
                         &Element.FTBub})
      Each((*values)[side]);
  }
  auto& old = Element.FOldState;
  for (auto* value : {&old.T, &old.P, &old.H, &old.X, &old.Rho, &old.TDew, &old.TBub})
    Each(*value);
}

// Collects everything the result depends on, so that equal inputs allow an earlier outcome to be
// reused. False means the inputs cannot be stated in full, and the lists are then left empty.
bool TLineComponent::CalculationInputs(TCalculationInputs& Inputs) const {
  Inputs.Values.clear();
  Inputs.Refrigerant.clear();
  // Behind an expansion element the cycle's evaporating or intermediate pressure is read too.
  if (FRefSystem == nullptr || ExpansionOutlet(*FRefSystem, FLineType))
    return false;
  std::vector<std::uint64_t>& values = Inputs.Values;
  values.reserve(128);
  ForEachStateValue(*this, [&values](const auto& value) { values.push_back(StateBits(value)); });
  // The bores and the ignored warnings influence the result but are not part of the calculated
  // state, so they are added here and do not appear in the outcome.
  values.push_back(CalculationBits(FID[InletSide]));
  values.push_back(CalculationBits(FID[OutletSide]));
  values.push_back(StateBits(WarnIgnore()));
  // The system and its wrapper as well as what they answer: a value of another system is never
  // taken for this one's.
  const TOperatingConditions& conditions = FRefSystem->OperatingConditions();
  TRefrigWrapper& refrig = conditions.Refrig();
  values.push_back(reinterpret_cast<std::uintptr_t>(FRefSystem));
  values.push_back(reinterpret_cast<std::uintptr_t>(&refrig));
  values.push_back(StateBits(refrig.EquationSet()));
  Inputs.Refrigerant = conditions.Refrigerant();
  // Cycle points count from 1. All their temperatures go in, because the neighbour updates read
  // the vapour point's temperature from the cycle.
  for (int point = 1; point <= CyclePointCount; ++point)
    values.push_back(CalculationBits(FRefSystem->T(point)));
  Inputs.Settings = SteeringSettings();
  return true;
}

// Errors and warnings are kept beside the values, so a restored calculation reports the same
// findings as one that was really run.
TCalculationOutcome TLineComponent::CalculationOutcome() const {
  TCalculationOutcome outcome{{}, ErrValue(), WarnValue()};
  outcome.Values.reserve(64);
  ForEachStateValue(*this, [&outcome](const auto& value) { outcome.Values.push_back(StateBits(value)); });
  return outcome;
}

// Relies on the outcome having been written by the same walk in the same order. If it holds too
// few values, at() raises an exception, and the fields visited before that are already
// overwritten.
void TLineComponent::RestoreCalculationOutcome(const TCalculationOutcome& Outcome) {
  std::size_t next = 0;
  ForEachStateValue(*this, [&](auto& value) { SetFromBits(value, Outcome.Values.at(next++)); });
  ErrValue().Assign(Outcome.Errors);
  WarnValue().Assign(Outcome.Warnings);
}

TRefrigerationSystem& TLineComponent::RequireRefSystem() const {
  if (FRefSystem == nullptr)
    throw EFrostplannerError(ClassName() + " \"" + ProductID() +
                             "\" has no refrigeration system: it was never set up for a line");
  return *FRefSystem;
}

} // namespace fp
