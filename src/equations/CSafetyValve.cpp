#include "equations/CSafetyValve.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "properties/UFloatGuard.h"
#include "properties/UMath.h"
#include "properties/UNumericSolvers.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// Atmospheric pressure that a back-pressure independent valve is rated against, bar.
constexpr double AtmosphereBar = 1.0135;
// The set pressure may be exceeded by 10 % while the valve relieves.
constexpr double Overpressure = 1.1;
// Distance kept from the critical point when the saturation temperature at relief is taken, K.
constexpr double CriticalMargin = 5.0;
// An inlet up to this much above saturation counts as saturated vapour, K.
constexpr double SaturationTolerance = 0.1;
// The valve is sized for 1.25 times the discharge it must pass at least.
constexpr double CapacityMargin = 1.25;
// Isentropic exponent of refrigerants the standard's table lacks: the library's at this state.
constexpr double KappaT = 298.15;
constexpr double KappaP = 101300.0;
// Suction vapour of the compressor case: saturated at +10 degC.
constexpr double CompressorSuctionT = 283.15;
// Insulation thickness the fire's heat flux is given for, m.
constexpr double ReferenceInsulation = 0.04;
// Constants of the standard's formulas in their units (kg/h, mm2, bar, m3/kg).
constexpr double FlowFunctionFactor = 3.948;
constexpr double DischargeFactor = 0.2883;
constexpr double AreaFactor = 3.469;
constexpr double InletLossFactor = 0.032;
constexpr double OutletLossFactor = 0.064;

// The flow function's core kappa (2 / (kappa + 1))^((kappa + 1) / (kappa - 1)): the square of the
// critical mass flux of an ideal gas, in units of p rho.
double CriticalFluxSquare(double kappa) {
  return kappa * std::pow(2.0 / (kappa + 1.0), (kappa + 1.0) / (kappa - 1.0));
}

// Each value is a number (defined and finite) and nothing since the guard's last reset faulted;
// the guard is reset for the next step.
bool Computed(TFloatGuard& Guard, std::initializer_list<double> Values) {
  bool ok = !Guard.Faulted(Values);
  for (double value : Values)
    ok = ok && IsDefined(value);
  Guard.Reset();
  return ok;
}

bool Defined(std::initializer_list<double> Values) {
  return std::all_of(Values.begin(), Values.end(), [](double value) { return IsDefined(value) && std::isfinite(value); });
}

} // namespace

// ---- TSafetyValve ----

TSafetyValve::TSafetyValve() : TSafetyValve(GetRefrigWrapperList()) {}

TSafetyValve::TSafetyValve(TRefrigWrapperList& Service)
    : FService(&Service), FRefrig(Service.CreateRefrigerantWrapper()) {}

void TSafetyValve::SettleStart() const {
  if (!FStartPending)
    return;
  FStartPending = false;
  // T_inlet_min of the factory inputs, whatever inputs were set since.
  FRefrig->SetRNumber(FactoryRefrigerant);
  FP_rel = Overpressure * FactoryP_set + FactoryP_back;
  FP_relSI = FP_rel * PaPerBar;
  const double ts = ReliefSaturationTemperature(true);
  FT_inlet = IsDefined(ts) ? ts - ZeroCelsius : UndefinedValue;
}

TSafetyValve::~TSafetyValve() = default;

std::unique_ptr<TFrostplannerComponent> TSafetyValve::Create() const { return std::make_unique<TSafetyValve>(*FService); }

void TSafetyValve::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  SettleStart();
  TACComponent::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "NS_mm", FNS_mm);
  AStorage.WriteDouble(Section, key + "NS_inch", FNS_inch);
  AStorage.WriteDouble(Section, key + "D_valve", FD_valve);
  AStorage.WriteDouble(Section, key + "MaxOpeningDP", FMaxOpeningDP);
  AStorage.WriteDouble(Section, key + "MaxOperatingGaugePres", FMaxWorkingPressureGauge);
  AStorage.WriteDouble(Section, key + "MaxOperatingTemp", FMaxOperatingTemp);
  AStorage.WriteDouble(Section, key + "MinOperatingTemp", FMinOperatingTemp);
  AStorage.WriteDouble(Section, key + "DPSetMin", FDPSetMin);
  AStorage.WriteDouble(Section, key + "DPSetMax", FDPSetMax);
  AStorage.WriteBool(Section, key + "PBackIndependent", FPBackIndependent);
  AStorage.WriteString(Section, key + "Refrigerant", FRefrigerant);
  SaveReleaseCalcBase(FReleaseCalcBase, AStorage, Section, key + "ReleaseCalcBase");
  AStorage.WriteDouble(Section, key + "P_set", FP_set);
  AStorage.WriteDouble(Section, key + "P_back", FP_back);
  AStorage.WriteDouble(Section, key + "T_inlet", FT_inlet);
  AStorage.WriteDouble(Section, key + "A_valve", FA_valve);
  AStorage.WriteDouble(Section, key + "Cd_valve", FCd_valve);
  AStorage.WriteArray(Section, key + "Cd_valveArr", FCd_valveArr);
  AStorage.WriteDouble(Section, key + "QheatFlux", FQheatFlux);
  AStorage.WriteDouble(Section, key + "A_surface", FA_surface);
  AStorage.WriteDouble(Section, key + "InsulationThickness", FInsulationThickness);
  AStorage.WriteBool(Section, key + "IncludeReduction", FIncludeReduction);
  AStorage.WriteDouble(Section, key + "VolumeFlow", FVolumeFlow);
  AStorage.WriteDouble(Section, key + "Qheat", FQheat);
  AStorage.WriteDouble(Section, key + "VesselDiameter", FVesselDiameter);
  AStorage.WriteDouble(Section, key + "VesselLength", FVesselLength);
  AStorage.WriteDouble(Section, key + "VesselWidth", FVesselWidth);
  AStorage.WriteDouble(Section, key + "VesselHeight", FVesselHeight);
  AStorage.WriteDouble(Section, key + "VesselDepth", FVesselDepth);
  AStorage.WriteDouble(Section, key + "VDispComp", FVDispComp);
  AStorage.WriteDouble(Section, key + "nRpmComp", FnRpmComp);
  AStorage.WriteDouble(Section, key + "EtaVolComp", FEtaVolComp);
  SaveSVSurfaceKind(FSurfaceKind, AStorage, Section, key + "SurfaceKind");
  SaveSVCompressorKind(FCompressorKind, AStorage, Section, key + "CompressorKind");
  if (FReleaseCalcBase == TReleaseCalcBase::rcbMassFlow)
    AStorage.WriteDouble(Section, key + "m_dot_min", Fm_dot_min);
  FInletLossElements.SaveToStorage(AStorage, Section, key + "InletElements_");
  FOutletLossElements.SaveToStorage(AStorage, Section, key + "OutletElements_");
}

void TSafetyValve::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TACComponent::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FNS_mm = AStorage.ReadNumber(Section, key + "NS_mm", 0.0);
  FNS_inch = AStorage.ReadNumber(Section, key + "NS_inch", 0.0);
  FD_valve = AStorage.ReadNumber(Section, key + "D_valve", 0.0);
  FMaxOpeningDP = AStorage.ReadNumber(Section, key + "MaxOpeningDP", 0.0);
  FMaxWorkingPressureGauge = AStorage.ReadNumber(Section, key + "MaxOperatingGaugePres", 1000.0);
  FMaxOperatingTemp = AStorage.ReadNumber(Section, key + "MaxOperatingTemp", 1000.0);
  FMinOperatingTemp = AStorage.ReadNumber(Section, key + "MinOperatingTemp", -273.15);
  FDPSetMin = AStorage.ReadNumber(Section, key + "DPSetMin", 0.0);
  FDPSetMax = AStorage.ReadNumber(Section, key + "DPSetMax", 0.0);
  FPBackIndependent = AStorage.ReadBool(Section, key + "PBackIndependent", false);
  FRefrigerant = AStorage.ReadString(Section, key + "Refrigerant", "R717");
  LoadReleaseCalcBase(FReleaseCalcBase, AStorage, Section, key + "ReleaseCalcBase", TReleaseCalcBase::rcbMassFlow);
  FP_set = AStorage.ReadNumber(Section, key + "P_set", FP_set);
  FP_back = AStorage.ReadNumber(Section, key + "P_back", FP_back);
  SettleStart();
  FT_inlet = AStorage.ReadNumber(Section, key + "T_inlet", FT_inlet);
  FA_valve = AStorage.ReadNumber(Section, key + "A_valve", 0.0);
  FCd_valve = AStorage.ReadNumber(Section, key + "Cd_valve", 0.0);
  AStorage.ReadArray(Section, key + "Cd_valveArr", FCd_valveArr, 0.0);
  FQheatFlux = AStorage.ReadNumber(Section, key + "QheatFlux", 0.0);
  FA_surface = AStorage.ReadNumber(Section, key + "A_surface", FA_surface);
  FInsulationThickness = AStorage.ReadNumber(Section, key + "InsulationThickness", FInsulationThickness);
  FIncludeReduction = AStorage.ReadBool(Section, key + "IncludeReduction", false);
  FVolumeFlow = AStorage.ReadNumber(Section, key + "VolumeFlow", FVolumeFlow);
  FQheat = AStorage.ReadNumber(Section, key + "Qheat", 0.0);
  FVesselDiameter = AStorage.ReadNumber(Section, key + "VesselDiameter", FVesselDiameter);
  FVesselLength = AStorage.ReadNumber(Section, key + "VesselLength", FVesselLength);
  FVesselWidth = AStorage.ReadNumber(Section, key + "VesselWidth", FVesselWidth);
  FVesselHeight = AStorage.ReadNumber(Section, key + "VesselHeight", FVesselHeight);
  FVesselDepth = AStorage.ReadNumber(Section, key + "VesselDepth", FVesselDepth);
  FVDispComp = AStorage.ReadNumber(Section, key + "VDispComp", FVDispComp);
  FnRpmComp = AStorage.ReadNumber(Section, key + "nRpmComp", FnRpmComp);
  FEtaVolComp = AStorage.ReadNumber(Section, key + "EtaVolComp", FEtaVolComp);
  LoadSVSurfaceKind(FSurfaceKind, AStorage, Section, key + "SurfaceKind", FSurfaceKind);
  LoadSVCompressorKind(FCompressorKind, AStorage, Section, key + "CompressorKind", FCompressorKind);
  if (FReleaseCalcBase == TReleaseCalcBase::rcbMassFlow)
    Fm_dot_min = AStorage.ReadNumber(Section, key + "m_dot_min", 100.0);
  FInletLossElements.LoadFromStorage(AStorage, Section, key + "InletElements_");
  FOutletLossElements.LoadFromStorage(AStorage, Section, key + "OutletElements_");

  FRefrig->SetRNumber(FRefrigerant);
  if (!FRefrig->ValidRefrig() || !FRefrig->ValidRNumber()) {
    // Every valve of a safety-valve list stores the list's refrigerant: one name, one report.
    if (!AStorage.RefrigErrors().Contains(FRefrigerant))
      AStorage.RefrigErrors().Add(FRefrigerant);
    FRefrigerant = "R134a";
    FRefrig->SetRNumber(FRefrigerant);
  }
}

void TSafetyValve::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TACComponent::Assign(AComponent);
  const auto* source = dynamic_cast<const TSafetyValve*>(&AComponent);
  if (source == nullptr)
    return;
  AssignCatalogueData(*source);
  FRefrigerant = source->FRefrigerant;
  FReleaseCalcBase = source->FReleaseCalcBase;
  FP_set = source->FP_set;
  FP_back = source->FP_back;
  SettleStart();
  source->SettleStart();
  FT_inlet = source->FT_inlet;
  FQheatFlux = source->FQheatFlux;
  FA_surface = source->FA_surface;
  FInsulationThickness = source->FInsulationThickness;
  FIncludeReduction = source->FIncludeReduction;
  FVolumeFlow = source->FVolumeFlow;
  FQheat = source->FQheat;
  FVesselDiameter = source->FVesselDiameter;
  FVesselLength = source->FVesselLength;
  FVesselWidth = source->FVesselWidth;
  FVesselHeight = source->FVesselHeight;
  FVesselDepth = source->FVesselDepth;
  FVDispComp = source->FVDispComp;
  FnRpmComp = source->FnRpmComp;
  FEtaVolComp = source->FEtaVolComp;
  FSurfaceKind = source->FSurfaceKind;
  FCompressorKind = source->FCompressorKind;
  if (FReleaseCalcBase == TReleaseCalcBase::rcbMassFlow)
    Fm_dot_min = source->Fm_dot_min;
  FInletLossElements.Assign(source->FInletLossElements);
  FOutletLossElements.Assign(source->FOutletLossElements);
}

std::string TSafetyValve::ClassName() const { return "TSafetyValve"; }

void TSafetyValve::AssignDB(const TACComponent& AComponent) {
  if (&AComponent == this)
    return;
  TACComponent::Assign(AComponent);
  if (const auto* source = dynamic_cast<const TSafetyValve*>(&AComponent))
    AssignCatalogueData(*source);
}

void TSafetyValve::AssignCatalogueData(const TSafetyValve& Source) {
  FNS_mm = Source.FNS_mm;
  FNS_inch = Source.FNS_inch;
  FD_valve = Source.FD_valve;
  FMaxOpeningDP = Source.FMaxOpeningDP;
  FMaxWorkingPressureGauge = Source.FMaxWorkingPressureGauge;
  FMaxOperatingTemp = Source.FMaxOperatingTemp;
  FMinOperatingTemp = Source.FMinOperatingTemp;
  FDPSetMin = Source.FDPSetMin;
  FDPSetMax = Source.FDPSetMax;
  FPBackIndependent = Source.FPBackIndependent;
  FA_valve = Source.FA_valve;
  FCd_valve = Source.FCd_valve;
  FCd_valveArr = Source.FCd_valveArr;
}

void TSafetyValve::PSHEArea(double ADiameter, double ALength) {
  FVesselDiameter = ADiameter;
  FVesselLength = ALength;
  FA_surface = std::numbers::pi * ADiameter * ADiameter / 2.0 + std::numbers::pi * ADiameter * ALength;
  FSurfaceKind = TSVSurfaceKind::skCylinder;
}

void TSafetyValve::PHEArea(double AWidth, double AHeight, double ADepth) {
  FVesselWidth = AWidth;
  FVesselHeight = AHeight;
  FVesselDepth = ADepth;
  FA_surface = 2.0 * (AWidth * AHeight + AWidth * ADepth + AHeight * ADepth);
  FSurfaceKind = TSVSurfaceKind::skBox;
}

void TSafetyValve::CompVolFlow(double AVDisp, double AnRpm, double AEtaVol) {
  FVDispComp = AVDisp;
  FnRpmComp = AnRpm;
  FEtaVolComp = AEtaVol;
  FVolumeFlow = AVDisp * 60.0 * AnRpm * AEtaVol;
  FCompressorKind = TSVCompressorKind::ckSize;
}

void TSafetyValve::SetA_surface(double Value) {
  FA_surface = Value;
  FSurfaceKind = TSVSurfaceKind::skArea;
}

void TSafetyValve::SetVolumeFlow(double Value) {
  FVolumeFlow = Value;
  FCompressorKind = TSVCompressorKind::ckVolumeFlow;
}

TSVLossElementList& TSafetyValve::List(TSVInletOutlet InletOutlet) {
  return InletOutlet == TSVInletOutlet::svioInlet ? FInletLossElements : FOutletLossElements;
}

int TSafetyValve::AddPipe(TSVInletOutlet InletOutlet, double L, double D, double Lambda) {
  const int id = List(InletOutlet).AddPipe(L, D, Lambda);
  return InletOutlet == TSVInletOutlet::svioInlet ? -id : id;
}

int TSafetyValve::AddBend(TSVInletOutlet InletOutlet, double ALossCoeff) {
  const int id = List(InletOutlet).AddBend(ALossCoeff);
  return InletOutlet == TSVInletOutlet::svioInlet ? -id : id;
}

int TSafetyValve::AddCustomElement(TSVInletOutlet InletOutlet, double CustomLossCoef) {
  const int id = List(InletOutlet).AddCustomLoss(CustomLossCoef);
  return InletOutlet == TSVInletOutlet::svioInlet ? -id : id;
}

int TSafetyValve::AddConnection(double ALossCoeff) { return FInletLossElements.AddConnection(ALossCoeff); }

int TSafetyValve::AddAngledFlushConnection(double Angle) { return FInletLossElements.AddAngledFlushConnection(Angle); }

int TSafetyValve::AddChangeOverValve(double DR, double KVS) { return FInletLossElements.AddChangeOverValve(DR, KVS); }

void TSafetyValve::ClearInlet() { FInletLossElements.Clear(); }

void TSafetyValve::ClearOutlet() { FOutletLossElements.Clear(); }

void TSafetyValve::ClearInOut() {
  ClearInlet();
  ClearOutlet();
}

TSVLossElement* TSafetyValve::GetElement(int AElementID) {
  // No element has the ID whose negation does not exist.
  if (AElementID == INT_MIN)
    return nullptr;
  TSVLossElementList& list = AElementID < 0 ? FInletLossElements : FOutletLossElements;
  const int index = list.IndexOfElementID(AElementID < 0 ? -AElementID : AElementID);
  return index < 0 ? nullptr : &list.Items(index);
}

double TSafetyValve::P_relieving() const {
  return Overpressure * FP_set + (FPBackIndependent ? AtmosphereBar : FP_back);
}

void TSafetyValve::PrepareRelief() {
  // The start values first, or they would later replace the relieving pressure set here.
  SettleStart();
  FRefrig->SetRNumber(FRefrigerant);
  FP_rel = P_relieving();
  FP_relSI = FP_rel * PaPerBar;
}

double TSafetyValve::ReliefSaturationTemperature(bool AtCritical) const {
  const double pck = FRefrig->PCK();
  const double tck = FRefrig->TCK();
  if (!IsDefined(pck) || !IsDefined(tck))
    return UndefinedValue;
  const double limit = tck - CriticalMargin;
  const bool belowCritical = AtCritical ? pck >= FP_relSI : pck > FP_relSI;
  if (!belowCritical)
    return limit;
  const double tDew = FRefrig->TDewP(FP_relSI);
  return IsDefined(tDew) ? std::min(tDew, limit) : UndefinedValue;
}

double TSafetyValve::T_inlet_min() {
  PrepareRelief();
  const double ts = ReliefSaturationTemperature(true);
  return IsDefined(ts) ? ts - ZeroCelsius : UndefinedValue;
}

double TSafetyValve::T_comp_disc() {
  PrepareRelief();
  const double pck = FRefrig->PCK();
  const double tck = FRefrig->TCK();
  if (!IsDefined(pck) || !IsDefined(tck))
    return UndefinedValue;
  const double limit = tck - CriticalMargin;
  if (pck >= FP_relSI) {
    const double tDew = FRefrig->TDewP(FP_relSI);
    if (IsDefined(tDew) && tDew <= limit)
      return tDew + 25.0 - ZeroCelsius;
  }
  // Near or above the critical point: compress vapour 25 K above the limit at the limit's dew
  // pressure isentropically up to the relieving pressure.
  const double pLimit = FRefrig->PDewT(limit);
  if (!IsDefined(pLimit))
    return UndefinedValue;
  const double s = FRefrig->STP(limit + 25.0, pLimit);
  if (!IsDefined(s))
    return UndefinedValue;
  const double t = FRefrig->TPS(FP_relSI, s);
  return IsDefined(t) ? t - ZeroCelsius : UndefinedValue;
}

double TSafetyValve::LatentHeat(double Ts) {
  if (!IsDefined(Ts))
    return UndefinedValue;
  const double p = FRefrig->PDewT(Ts);
  if (!IsDefined(p))
    return UndefinedValue;
  const double hDew = FRefrig->HDewP(p);
  const double hBub = FRefrig->HBubP(p);
  if (!IsDefined(hDew) || !IsDefined(hBub))
    return UndefinedValue;
  return (hDew - hBub) / 1000.0;
}

double TSafetyValve::Kappa() {
  if (const TEN13136RefrigerantProp* row = FRefrigProps.FindProp(FRefrig->RNumber()))
    return row->Kappa;
  return FRefrig->SpecHeatRatioTP(KappaT, KappaP);
}

void TSafetyValve::ClearResults() {
  if (FReleaseCalcBase != TReleaseCalcBase::rcbMassFlow)
    Fm_dot_min = UndefinedValue;
  for (double* result : {&Fm_dot_adjusted, &Fm_dot_safety, &Fv_rel, &FK_dr, &FC_b, &FK_b, &FA_flow, &FDP_in,
                         &FDP_out, &FDP_inRel, &FDP_outRel, &FA_in, &FA_out, &FVelocity_in, &FVelocity_out})
    *result = UndefinedValue;
}

void TSafetyValve::CalculationFailed() {
  if (FFailed)
    return;
  FFailed = true;
  AddError(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
}

void TSafetyValve::CalculateSafetyValve(double AdditionalDPOut) {
  ClearWarnings();
  FFailed = false;
  ClearResults();
  PrepareRelief();
  TFloatGuard guard;

  // The valve's discharge: discharge coefficient, flow function, back-pressure factor and the
  // specific volume at the inlet.
  const double x = FP_back / FP_rel;
  double kdr = FCd_valve;
  if (IsZero(FCd_valve)) {
    kdr = 0.0;
    for (auto c = FCd_valveArr.rbegin(); c != FCd_valveArr.rend(); ++c)
      kdr = kdr * x + *c;
  }
  if (Computed(guard, {x, kdr}))
    FK_dr = kdr;

  const double ts = ReliefSaturationTemperature(false);
  const double kappa = Kappa();
  const double pck = FRefrig->PCK();
  double vRel = UndefinedValue;
  if (IsDefined(pck) && IsDefined(ts)) {
    if (pck > FP_relSI) {
      // Saturated vapour unless the inlet is superheated at the relieving pressure. Near the
      // critical point ts lies below the dew temperature; an inlet between the two is still no
      // superheated vapour, and the state at its temperature would be liquid.
      const double tDew = FRefrig->TDewP(FP_relSI);
      if (IsDefined(tDew))
        vRel = FT_inlet <= std::max(ts, tDew) - ZeroCelsius + SaturationTolerance
                   ? FRefrig->VDewT(ts)
                   : FRefrig->VTP(FT_inlet + ZeroCelsius, FP_relSI, 1);
    } else {
      vRel = FRefrig->VTP(FT_inlet + ZeroCelsius, FP_relSI, 1);
    }
  }

  bool flowKnown = false;
  guard.Reset();
  if (Defined({FP_rel, x, FK_dr, kappa, vRel}) && FP_rel > 0.0 && FK_dr > 0.0 && kappa > 0.0 && vRel > 0.0) {
    const double fluxSquare = CriticalFluxSquare(kappa);
    const double c = FlowFunctionFactor * std::sqrt(fluxSquare);
    const double criticalRatio = std::pow(2.0 / (kappa + 1.0), kappa / (kappa - 1.0));
    double kb = 1.0;
    if (x > criticalRatio) {
      const double y = 2.0 * kappa / (kappa - 1.0) * (std::pow(x, 2.0 / kappa) - std::pow(x, (kappa + 1.0) / kappa));
      // No flow once the back pressure reaches the relieving pressure: y falls to 0 there and
      // turns negative beyond.
      kb = y > 0.0 ? std::sqrt(y) / std::sqrt(fluxSquare) : 0.0;
    }
    const double mSafety = DischargeFactor * c * FA_valve * FK_dr * kb * std::sqrt(FP_rel / vRel);
    flowKnown = Computed(guard, {c, kb, mSafety});
    if (flowKnown) {
      FC_b = c;
      FK_b = kb;
      Fv_rel = vRel;
      Fm_dot_safety = mSafety;
    }
  }
  if (!flowKnown)
    CalculationFailed();

  // The discharge the valve must pass.
  double mMin = UndefinedValue;
  switch (FReleaseCalcBase) {
    case TReleaseCalcBase::rcbMassFlow:
      mMin = Fm_dot_min;
      break;
    case TReleaseCalcBase::rcbExternalHeatSource: {
      const double r = LatentHeat(ts);
      // Without insulation thickness the reduction has nothing to divide by.
      const bool fluxKnown = !FIncludeReduction || FInsulationThickness > 0.0;
      if (fluxKnown && IsDefined(r) && r > 0.0) {
        const double q = FIncludeReduction ? FQheatFlux * ReferenceInsulation / FInsulationThickness : FQheatFlux;
        mMin = 3600.0 * q * FA_surface / r;
      }
      break;
    }
    case TReleaseCalcBase::rcbCompressor: {
      const double vSuction = FRefrig->VDewT(CompressorSuctionT);
      if (IsDefined(vSuction) && vSuction > 0.0)
        mMin = FVolumeFlow / vSuction;
      break;
    }
    case TReleaseCalcBase::rcbInternalHeatSource: {
      const double r = LatentHeat(ts);
      if (IsDefined(r) && r > 0.0)
        mMin = FQheat / r;
      break;
    }
  }
  const bool requiredKnown = Computed(guard, {mMin});
  if (requiredKnown)
    Fm_dot_min = mMin;
  else
    CalculationFailed();

  // The flow area the required discharge needs.
  bool areaKnown = false;
  if (flowKnown && requiredKnown) {
    Fm_dot_adjusted = CapacityMargin * Fm_dot_min > Fm_dot_safety ? Fm_dot_min : Fm_dot_safety / CapacityMargin;
    const double flowFactor = FC_b * FK_dr * FK_b;
    // A valve that passes nothing needs an infinite area.
    if (flowFactor > 0.0) {
      const double area = AreaFactor * Fm_dot_adjusted / flowFactor * std::sqrt(Fv_rel / FP_rel);
      areaKnown = Computed(guard, {area});
      if (areaKnown)
        FA_flow = area;
    }
    if (!areaKnown)
      CalculationFailed();
  }
  // A_flow C K_dr K_b: the flow area the losses of both lines are referred to.
  const double effectiveArea = areaKnown ? FA_flow * FC_b * FK_dr * FK_b : UndefinedValue;

  // Inlet line. An element without a loss coefficient leaves the line's drop unknown.
  FZeta_in = FInletLossElements.LossCoeff(FD_in);
  FWarningCodeIn = FInletLossElements.WarningCode();
  const bool inletComplete = FWarningCodeIn < TSVLossElementList::WarnElementWithoutLoss;
  if (!inletComplete)
    CalculationFailed();
  FA_in = IsZero(FD_in) ? 0.0 : std::numbers::pi / 4.0 * FD_in * FD_in;
  if (inletComplete && IsZero(FD_in)) {
    FDP_in = 0.0;
  } else if (inletComplete && areaKnown) {
    const double ratio = effectiveArea / FA_in;
    const double dp = InletLossFactor * FZeta_in * FP_rel * ratio * ratio;
    if (Computed(guard, {dp}))
      FDP_in = dp;
    else
      CalculationFailed();
  }

  // Outlet line, against the back pressure plus the drop further downstream.
  FZeta_out = FOutletLossElements.LossCoeff(FD_out);
  FWarningCodeOut = FOutletLossElements.WarningCode();
  const bool outletComplete = FWarningCodeOut < TSVLossElementList::WarnElementWithoutLoss;
  if (!outletComplete)
    CalculationFailed();
  FA_out = IsZero(FD_out) ? 0.0 : std::numbers::pi / 4.0 * FD_out * FD_out;
  if (outletComplete && IsZero(FD_out)) {
    FDP_out = AdditionalDPOut;
  } else if (outletComplete && areaKnown) {
    const double b = effectiveArea / FA_out * FP_rel;
    const double c = FP_back + AdditionalDPOut;
    const double dp = AdditionalDPOut + std::sqrt(OutletLossFactor * FZeta_out * b * b + c * c) - c;
    if (Computed(guard, {dp}))
      FDP_out = dp;
    else
      CalculationFailed();
  }
  const auto relative = [&](double dp) {
    if (!IsDefined(dp) || !(FP_rel > 0.0))
      return UndefinedValue;
    const double rel = dp / FP_rel;
    if (Computed(guard, {rel}))
      return rel;
    CalculationFailed();
    return UndefinedValue;
  };
  FDP_inRel = relative(FDP_in);
  FDP_outRel = relative(FDP_out);

  // What the standard does not allow.
  FVelocity_in = 0.0;
  FVelocity_out = 0.0;
  if (IsDefined(Fm_dot_safety) && IsDefined(Fm_dot_min) && Fm_dot_safety < Fm_dot_min)
    AddError(ErrCapacityTooSmall, Fm_dot_safety, Fm_dot_min);
  if (IsDefined(FDP_inRel) && FDP_inRel >= MaxInletDropRel)
    AddError(ErrInletDropTooLarge, FDP_inRel, MaxInletDropRel);
  const double outletLimit = FPBackIndependent ? MaxOutletDropRelIndependent : MaxOutletDropRel;
  if (IsDefined(FDP_outRel) && FDP_outRel >= outletLimit)
    AddError(ErrOutletDropTooLarge, FDP_outRel, outletLimit);
  if (IsDefined(FT_inlet) && FT_inlet > FMaxOperatingTemp)
    AddWarning(WarnInletAboveMaxOperatingTemp, FT_inlet + ZeroCelsius, FMaxOperatingTemp + ZeroCelsius);

  // Without a flow (the run failed above) the velocities are unknown.
  const bool flowing = IsDefined(Fm_dot_adjusted) && IsDefined(Fv_rel);
  if (!IsZero(FD_in)) {
    if (FA_in < FA_valve)
      AddError(ErrInletAreaTooSmall, FA_in, FA_valve);
    FVelocity_in = UndefinedValue;
    if (flowing) {
      const double velocity = Fm_dot_adjusted / 3600.0 * Fv_rel / FA_in * 1e6;
      const double sound = FRefrig->SpeedOfSoundTV(FT_inlet + ZeroCelsius, Fv_rel);
      if (Computed(guard, {velocity}))
        FVelocity_in = velocity;
      if (Defined({FVelocity_in, sound})) {
        if (FVelocity_in > sound)
          AddError(ErrInletVelocityTooHigh, FVelocity_in, sound);
      } else {
        CalculationFailed();
      }
    }
  }
  if (!IsZero(FD_out)) {
    if (FA_out < FA_valve)
      AddError(ErrOutletAreaTooSmall, FA_out, FA_valve);
    FVelocity_out = UndefinedValue;
    if (flowing) {
      const double velocity = Fm_dot_adjusted / 3600.0 * Fv_rel / FA_out * 1e6;
      // The outlet's own pressure is unknown when its drop is.
      const double sound = IsDefined(FDP_out)
                               ? FRefrig->SpeedOfSoundTP(FT_inlet + ZeroCelsius, (FP_back + FDP_out) * PaPerBar)
                               : UndefinedValue;
      if (Computed(guard, {velocity}))
        FVelocity_out = velocity;
      if (Defined({FVelocity_out, sound})) {
        if (FVelocity_out > sound)
          AddError(ErrOutletVelocityTooHigh, FVelocity_out, sound);
      } else {
        CalculationFailed();
      }
    }
  }
}

// ---- TSVSafetyAndChangeover ----

std::unique_ptr<TFrostplannerComponent> TSVSafetyAndChangeover::Create() const {
  return std::make_unique<TSVSafetyAndChangeover>();
}

void TSVSafetyAndChangeover::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TACComponent::Assign(AComponent);
  const auto* source = dynamic_cast<const TSVSafetyAndChangeover*>(&AComponent);
  if (source == nullptr)
    return;
  FNS_mm_1 = source->FNS_mm_1;
  FNS_inch_1 = source->FNS_inch_1;
  FID_1 = source->FID_1;
  FNS_mm_2 = source->FNS_mm_2;
  FNS_inch_2 = source->FNS_inch_2;
  FID_2 = source->FID_2;
  FSafetyValve = source->FSafetyValve;
  FChangeoverValve = source->FChangeoverValve;
}

std::string TSVSafetyAndChangeover::ClassName() const { return "TSVSafetyAndChangeover"; }

} // namespace fp
