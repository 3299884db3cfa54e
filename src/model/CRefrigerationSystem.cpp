#include "model/CRefrigerationSystem.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "model/Correlations.h"
#include "model/UModelSettings.h"
#include "properties/UExceptions.h"
#include "properties/UFloatGuard.h"
#include "properties/CRefrigerant.h"
#include "properties/UMath.h"
#include "properties/UNumericSolvers.h"

namespace fp {

namespace {

// Rows in the order of TLineType.
constexpr TLineTypePoints LineTypeTable[] = {
    {3, 5, 4},    // ltNone
    {3, 5, 4},    // ltDischargeLine
    {6, 5, 4},    // ltIntSinglePhaseLiquidLine
    {6, 5, 4},    // ltLiquidLine
    {7, 9, 1},    // ltIntTwoPhaseLine
    {11, 13, 14}, // ltLiquidFeedLine
    {12, 9, 1},   // ltWetReturnLine
    {2, 9, 1},    // ltSuctionLine
    {3, 5, 4},    // ltIntHotgasBypassInLine
    {3, 5, 4},    // ltHotgasBypassLine
    {18, 9, 1},   // ltIntHotgasBypassOutLine
    {3, 5, 4},    // ltTCDischargeLine
    {15, 5, 4},   // ltTCGascoolerOutLine
    {6, 5, 4},    // ltTCIntHPValveInLine
    {6, 5, 4},    // ltTCReceiverInLine
    {10, 29, 12}, // ltTCIntHPValveOutLine
    {12, 29, 12}, // ltTCIntBPValveInLine
    {12, 29, 12}, // ltTCBypassLine
    {13, 9, 1},   // ltTCIntBPValveOutLine
    {11, 29, 12}, // ltTCCommonLiquidLine
    {11, 29, 12}, // ltTCLiquidLineMT
    {7, 9, 1},    // ltTCIntTwoPhaseLineMT
    {8, 9, 1},    // ltTCSuctionLineMT
    {14, 9, 1},   // ltTCSuctionIHXInLine
    {11, 29, 12}, // ltTCIntLiquidIHXInLineLT
    {23, 29, 12}, // ltTCIntLiquidIHXOutLineLT
    {11, 29, 12}, // ltTCLiquidLineLT
    {24, 25, 20}, // ltTCIntTwoPhaseLineLT
    {26, 25, 20}, // ltTCEvaporatorOutLineLT
    {21, 25, 20}, // ltTCSuctionLineLT
    {22, 9, 1},   // ltTCDischargeLineLT
    {28, 9, 1},   // ltTCIntEvapTotalLine
    {30, 5, 4},   // ltCommonHGDefrostIntInLine
    {30, 5, 4},   // ltCommonHGDefrostLine
    {31, 33, 32}, // ltCommonHGDefrostIntOutLine
    {31, 33, 32}, // ltHGDefrostLine
    {39, 37, 35}, // ltHGDefIntDrainInLine
    {39, 37, 35}, // ltHGDefrostDrainLine
    {40, 9, 1},   // ltHGDefIntDrainOutLine
};
static_assert(std::size(LineTypeTable) == EnumCount<TLineType>());

// A discharge temperature is at least this much above the condensing temperature, K.
constexpr double MinDischargeAboveTc = 5.0;
// Below this the caller gave no isentropic efficiency.
constexpr double NoEtaIs = 0.01;

bool IsPumpSystem(TSystemType Type) { return Type == TSystemType::stPump || Type == TSystemType::stPumpDefrost; }

bool IsGravitySystem(TSystemType Type) {
  return Type == TSystemType::stGravity || Type == TSystemType::stGravityDefrost;
}

// Pump- and gravity-circulated evaporators; every other subcritical system is treated as dry
// expansion.
bool IsFloodedSystem(TSystemType Type) { return IsPumpSystem(Type) || IsGravitySystem(Type); }

// The lines of the evaporator circuit of a flooded or defrosted evaporator, whose flow is the
// evaporator's, not the compressor's.
bool IsEvaporatorCircuitLine(TLineType LineType) {
  switch (LineType) {
  case TLineType::ltLiquidFeedLine:
  case TLineType::ltWetReturnLine:
  case TLineType::ltCommonHGDefrostLine:
  case TLineType::ltHGDefrostLine:
  case TLineType::ltHGDefrostDrainLine:
    return true;
  default:
    return false;
  }
}

// A / B, or Fallback when the division faults (a vapour quality of exactly 1 or 0 where the
// conversion between evaporator and compressor flow divides by it).
double DivideOr(double A, double B, double Fallback) {
  TFloatGuard guard;
  const double result = A / B;
  return guard.Faulted({result}) ? Fallback : result;
}

void ForgetIfLost(double& Value) {
  if (!std::isfinite(Value))
    Value = UndefinedValue;
}

void RestoreIfLost(double& Value, double Saved) {
  if (!std::isfinite(Value))
    Value = Saved;
}

} // namespace

TLineTypePoints LineTypePoints(TLineType LineType) {
  const auto index = static_cast<std::size_t>(Ord(LineType));
  if (index >= std::size(LineTypeTable))
    throw EListError("Unknown line type " + std::to_string(index));
  return LineTypeTable[index];
}

bool IsDefrostLineType(TLineType LineType) { return LineTypeTraits(LineType).Defrost; }

TRefrigerationSystem::TRefrigerationSystem(TRefrigWrapperList& Service)
    : FOpCond(std::make_unique<TOperatingConditions>(Service)) {}

TRefrigerationSystem::~TRefrigerationSystem() = default;

int TRefrigerationSystem::CheckedIndex(int Index) {
  if (Index < 0 || Index > CyclePointCount)
    throw EListError("State point " + std::to_string(Index) + " does not exist (1 to 40)");
  return Index;
}

void TRefrigerationSystem::Assign(const TRefrigerationSystem& ARefSystem) { FOpCond->Assign(*ARefSystem.FOpCond); }

void TRefrigerationSystem::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  FOpCond->SaveToStorage(AStorage, Section, std::string(Key) + "OpCond_");
}

void TRefrigerationSystem::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  FOpCond->LoadFromStorage(AStorage, Section, std::string(Key) + "OpCond_");
}

bool TRefrigerationSystem::CycleCalculation(TLineType LineType, TCycleEjector* AnEjector, double etaIs) {
  FLiquidTCWarning = false;
  FEjectorSuctionError = false;
  FEjector = AnEjector;
  const TWriteBacks saved = SaveWriteBacks();
  // Property calls never raise and keep the flags as they were; every fault seen here is the
  // cycle's own arithmetic on the results.
  TFloatGuard guard;
  if (FOpCond->SystemType == TSystemType::stTranscritical)
    TranscriticalCycleCalculation(LineType);
  else
    SubcriticalCycleCalculation(LineType, etaIs);
  if (guard.Faulted()) {
    ForgetLostResults(saved);
    throw EMathError("Division by zero, invalid operation or overflow in the refrigeration cycle of " +
                     FOpCond->Refrigerant() + " for the line type " + std::string(EnumName(LineType)));
  }
  return true;
}

// ---- point operations ----

void TRefrigerationSystem::CopyPoint(int Dst, int Src) {
  FT[Dst] = FT[Src];
  FP[Dst] = FP[Src];
  FH[Dst] = FH[Src];
  FV[Dst] = FV[Src];
  FS[Dst] = FS[Src];
  FX[Dst] = FX[Src];
}

void TRefrigerationSystem::PointFromTP(int i, bool IsGas) {
  TRefrigWrapper& R = Refrig();
  FV[i] = R.VTP(FT[i], FP[i], IsGas ? GasBranch : LiquidBranch);
  FH[i] = R.HTV(FT[i], FV[i]);
  FS[i] = R.STV(FT[i], FV[i]);
  FX[i] = IsGas ? 1.0 : 0.0;
}

void TRefrigerationSystem::DewPointAtT(int i) {
  TRefrigWrapper& R = Refrig();
  FH[i] = R.HDewT(FT[i]);
  FS[i] = R.SDewT(FT[i]);
  FV[i] = R.VDewT(FT[i]);
  FX[i] = 1.0;
}

void TRefrigerationSystem::BubblePointAtT(int i) {
  TRefrigWrapper& R = Refrig();
  FH[i] = R.HBubT(FT[i]);
  FS[i] = R.SBubT(FT[i]);
  FV[i] = R.VBubT(FT[i]);
  FX[i] = 0.0;
}

void TRefrigerationSystem::TwoPhasePoint(int i, int Dew, int Bubble) {
  TRefrigWrapper& R = Refrig();
  FH[i] = R.HXDB(FX[i], FH[Dew], FH[Bubble]);
  FS[i] = R.SXDB(FX[i], FS[Dew], FS[Bubble]);
  FV[i] = R.VXDB(FX[i], FV[Dew], FV[Bubble]);
  FT[i] = R.TXDB(FX[i], FT[Dew], FT[Bubble]);
}

void TRefrigerationSystem::QualityFromH(int i, int Dew, int Bubble) {
  TRefrigWrapper& R = Refrig();
  if (Dew == 0 || Bubble == 0) {
    FX[i] = R.XPH(FP[i], FH[i]);
    FV[i] = R.VPX(FP[i], FX[i]);
    FS[i] = R.SPX(FP[i], FX[i]);
  } else {
    FX[i] = (FH[i] - FH[Bubble]) / (FH[Dew] - FH[Bubble]);
    FV[i] = R.VXDB(FX[i], FV[Dew], FV[Bubble]);
    FS[i] = R.SXDB(FX[i], FS[Dew], FS[Bubble]);
  }
}

void TRefrigerationSystem::PointFromPH(int i, int Dew, int Bubble) {
  TRefrigWrapper& R = Refrig();
  if (FP[i] <= R.PCK() - 10000.0) {
    const double HDew = Dew != 0 ? FH[Dew] : R.HDewP(FP[i]);
    if (FH[i] < HDew) {
      const double HBub = Bubble != 0 ? FH[Bubble] : R.HBubP(FP[i]);
      if (FH[i] <= HBub) {
        FT[i] = R.TBubH(FH[i]);
        FS[i] = R.SBubT(FT[i]);
        FV[i] = R.VBubT(FT[i]);
        FX[i] = 0.0;
      } else {
        FX[i] = (FH[i] - HBub) / (HDew - HBub);
        if (Dew == 0 || Bubble == 0) {
          FV[i] = R.VPX(FP[i], FX[i]);
          FT[i] = R.TPX(FP[i], FX[i]);
          FS[i] = R.SPX(FP[i], FX[i]);
        } else {
          FV[i] = R.VXDB(FX[i], FV[Dew], FV[Bubble]);
          FT[i] = R.TXDB(FX[i], FT[Dew], FT[Bubble]);
          FS[i] = R.SXDB(FX[i], FS[Dew], FS[Bubble]);
        }
      }
      return;
    }
  }
  FT[i] = R.TPH(FP[i], FH[i]);
  FV[i] = R.VTP(FT[i], FP[i], GasBranch);
  FS[i] = R.STV(FT[i], FV[i]);
  FX[i] = 1.0;
}

void TRefrigerationSystem::SaturationAtP(int Dew, int Bubble, double Pressure) {
  TRefrigWrapper& R = Refrig();
  FP[Dew] = Pressure;
  FT[Dew] = R.TDewP(Pressure);
  DewPointAtT(Dew);
  FP[Bubble] = Pressure;
  FT[Bubble] = R.TBubP(Pressure);
  BubblePointAtT(Bubble);
}

void TRefrigerationSystem::SaturationAtT(int Dew, int Bubble, double T, double P) {
  FT[Dew] = T;
  FP[Dew] = P;
  DewPointAtT(Dew);
  FT[Bubble] = T;
  FP[Bubble] = P;
  BubblePointAtT(Bubble);
}

void TRefrigerationSystem::Throttle(int i, int From, double Pressure, int Dew, int Bubble) {
  FP[i] = Pressure;
  FH[i] = FH[From];
  PointFromPH(i, Dew, Bubble);
}

// ---- dry-expansion, pump and gravity systems ----

void TRefrigerationSystem::SubcriticalCycleCalculation(TLineType LineType, double etaIs) {
  TRefrigWrapper& R = Refrig();
  const TOperatingConditions& oc = *FOpCond;
  const TSystemType systemType = oc.SystemType;
  const TEvaporatorOpCond& evap = oc.EvapOpCond();
  const TCondenserOpCond& cond = oc.CondOpCond();
  TOneStageCapacity& oneStage = oc.OneStage();
  const TModelSettings& settings = ModelSettings();

  const double Te = evap.Te();
  const double Pe = evap.Pe();
  double shTot = 0.0, shUse = 0.0, scTot = 0.0, scUse = 0.0;
  evap.GetSuperheat(shTot, shUse);
  cond.GetSubcooling(scTot, scUse);
  const double Pc = cond.Pc();
  double TcDew = 0.0, TcBub = 0.0;
  cond.GetTcDewBub(TcDew, TcBub);

  // 1, 2: evaporator dew point and compressor suction.
  FT[1] = Te;
  FP[1] = Pe;
  DewPointAtT(1);
  FT[2] = FT[1] + shTot;
  FP[2] = Pe;
  PointFromTP(2, true);

  // 3: compressor discharge.
  FP[3] = Pc;
  if (oneStage.UseTdisc) {
    FT[3] = oneStage.Tdisc;
    FH[3] = R.HTP(FT[3], FP[3]);
    FV[3] = R.VTP(FT[3], FP[3], GasBranch);
  } else {
    const double eta = etaIs <= NoEtaIs ? settings.DefaultEtaIs : etaIs;
    double Ts = 0.0, Vs = 0.0;
    R.TVSP(FS[2], FP[3], Ts, Vs);
    const double Hs = R.HTP(Ts, FP[3]);
    // The share fQ of the compression work leaves the compressor as heat, not in the gas.
    FH[3] = FH[2] + (Hs - FH[2]) / eta * (1.0 - settings.DefaultfQ_AC);
    R.TVHP(FH[3], FP[3], FT[3], FV[3]);
    R.InitInput();
    oneStage.Tdisc = FT[3];
    auto setDischargeTemperature = [&](double Tdisc) {
      oneStage.Tdisc = Tdisc;
      FT[3] = Tdisc;
      FH[3] = R.HTP(FT[3], FP[3]);
      FV[3] = R.VTP(FT[3], FP[3], GasBranch);
    };
    if (FLimitTDisc && oneStage.Tdisc > settings.MaxTDisc)
      setDischargeTemperature(settings.MaxTDisc);
    if (cond.Tc() + MinDischargeAboveTc > oneStage.Tdisc)
      setDischargeTemperature(cond.Tc() + MinDischargeAboveTc);
  }
  FX[3] = 1.0;
  FS[3] = R.STV(FT[3], FV[3]);

  // 4, 5: condenser dew and bubble points.
  FT[4] = TcDew;
  FP[4] = Pc;
  DewPointAtT(4);
  FT[5] = TcBub;
  FP[5] = Pc;
  BubblePointAtT(5);

  // 6: end of the liquid line, and how far its pressure may fall before the liquid flashes.
  FT[6] = TcBub - scTot;
  FP[6] = Pc;
  BubblePointAtT(6);
  FMinTLiq = FT[6];
  FMinPLiq = R.PBubT(FT[6]);
  FMaxDPLiquid = FMinTLiq > 0.0 ? FP[6] - FMinPLiq : FP[6];

  // 17: condenser outlet with the useful subcooling.
  if (SameValue(scTot, scUse)) {
    CopyPoint(17, 6);
  } else {
    FT[17] = TcBub - scUse;
    FP[17] = Pc;
    BubblePointAtT(17);
  }

  // 9: saturated liquid at evaporating pressure; 7: evaporator inlet.
  FP[9] = Pe;
  FT[9] = R.TBubP(Pe);
  BubblePointAtT(9);
  Throttle(7, 6, Pe, 1, 9);

  // 11, 13, 14: the liquid lifted by the pump or the liquid column.
  double lift = 0.0;
  if (IsPumpSystem(systemType))
    lift = oc.FloodedOpCond().DP_pump;
  else if (IsGravitySystem(systemType))
    lift = oc.FloodedOpCond().DP_height * GravityAcceleration / FV[9];
  FP[11] = FP[9] + lift;
  FH[11] = FH[9];
  FS[11] = FS[9];
  FT[11] = FT[9];
  FV[11] = R.VBubT(FT[11]);
  FX[11] = 0.0;
  if (IsZero(lift)) {
    CopyPoint(13, 11);
    CopyPoint(14, 1);
  } else {
    SaturationAtP(14, 13, FP[11]);
  }

  // 10: liquid leaving the separator.
  FH[10] = FH[9];
  FS[10] = FS[9];
  FT[10] = FT[9];
  FP[10] = FP[9] > FP[11] ? FP[11] : FP[9];
  FX[10] = 0.0;
  FV[10] = R.VBubT(FT[10]);
  FP[8] = FP[10];
  FP[12] = Pe;

  // 12, 8: evaporator outlet and return to the separator.
  const double circulationRate = oc.FloodedOpCond().CirculationRate;
  if (IsFloodedSystem(systemType) && circulationRate >= 1.0) {
    FX[12] = 1.0 / circulationRate;
    TwoPhasePoint(12, 1, 9);
    FH[8] = FH[12];
    FS[8] = FS[12];
    FX[8] = FX[12];
    FV[8] = R.VXDB(FX[8], FV[1], FV[9]);
    FT[8] = R.TXDB(FX[8], FT[1], FT[9]);
  } else {
    FX[12] = 1.0;
    FH[12] = FH[1];
    FS[12] = FS[1];
    FT[12] = Te;
    FV[12] = FV[1];
    CopyPoint(8, 12);
    FX[8] = 1.0;
  }

  // 16: evaporator outlet with the useful superheat.
  if (IsFloodedSystem(systemType)) {
    CopyPoint(16, 1);
  } else if (SameValue(shTot, shUse)) {
    CopyPoint(16, 2);
  } else {
    FT[16] = Te + shUse;
    FP[16] = Pe;
    PointFromTP(16, true);
  }
  CopyPoint(15, 14);

  // 18: hot-gas bypass injection.
  if (oneStage.HotGasByPass) {
    Throttle(18, 3, Pe, 1, 9);
  } else {
    CopyPoint(18, 2);
  }

  CopyPoint(19, 7);
  for (int i = 20; i <= 28; ++i)
    CopyPoint(i, 1);
  CopyPoint(29, 9);

  CalcDefrostPoints(LineType);
  CalcDensities();
  CalcFlows(LineType);
  CalcPartLoad(LineType);
  CalcHotGasMassFlow(LineType);
}

void TRefrigerationSystem::CalcDensities() {
  for (int i = 1; i <= CyclePointCount; ++i)
    FD[i] = 1.0 / FV[i];
}

void TRefrigerationSystem::CalcFlows(TLineType LineType) {
  const TOperatingConditions& oc = *FOpCond;
  const TOneStageCapacity& oneStage = oc.OneStage();
  const double capacity = oneStage.Capacity;
  const double pct = oneStage.CapacityPct / 100.0;
  const bool flooded = IsFloodedSystem(oc.SystemType);
  FDH_cond = FH[3] - FH[17];

  if (IsEvaporatorCircuitLine(LineType)) {
    FDH_evap = FH[12] - FH[9];
    // Only the liquid share of the expanded flow reaches the separator's liquid, and the
    // evaporator returns the vapour share X[12] of its flow.
    auto compFromEvap = [&](double mEvap) { return DivideOr(mEvap * FX[12], 1.0 - FX[7], mEvap); };
    auto evapFromComp = [&](double mComp) { return DivideOr((1.0 - FX[7]) * mComp, FX[12], mComp); };
    switch (oneStage.CapacityGivenAs) {
    case TCapacityInputType::citQe:
      FQe = capacity;
      Fm_evap = FQe / FDH_evap;
      FMdotLine = Fm_evap;
      Fm_comp = compFromEvap(Fm_evap);
      FQc = Fm_comp * FDH_cond;
      break;
    case TCapacityInputType::citQc:
      FQc = capacity;
      Fm_comp = FQc / FDH_cond;
      Fm_evap = evapFromComp(Fm_comp);
      FMdotLine = Fm_evap;
      FQe = Fm_evap * FDH_evap;
      break;
    case TCapacityInputType::citMdotLine:
      FMdotLine = capacity;
      Fm_evap = FMdotLine;
      FQe = Fm_evap * FDH_evap;
      Fm_comp = compFromEvap(Fm_evap);
      FQc = Fm_comp * FDH_cond;
      break;
    }
    Fm_cond = Fm_comp;
  } else {
    FDH_evap = FH[16] - FH[7];
    switch (oneStage.CapacityGivenAs) {
    case TCapacityInputType::citQe:
      FQe = capacity;
      Fm_comp = FQe / FDH_evap;
      FMdotLine = Fm_comp;
      FQc = Fm_comp * FDH_cond;
      break;
    case TCapacityInputType::citQc:
      FQc = capacity;
      Fm_comp = FQc / FDH_cond;
      FMdotLine = Fm_comp;
      FQe = Fm_comp * FDH_evap;
      break;
    case TCapacityInputType::citMdotLine:
      FMdotLine = capacity;
      if (LineType == TLineType::ltHotgasBypassLine) {
        // The given flow is the bypass flow; at full capacity it is all the compressor delivers.
        Fm_bp = FMdotLine;
        if (SameValue(pct, 1.0)) {
          Fm_comp = Fm_bp;
          FQe = Fm_comp * FDH_evap;
        } else {
          FQe = Fm_bp / (1.0 - pct) * (FH[18] - FH[7]);
          Fm_comp = FQe / FDH_evap;
        }
      } else {
        Fm_comp = FMdotLine;
        FQe = Fm_comp * FDH_evap;
      }
      FQc = Fm_comp * FDH_cond;
      break;
    }
    Fm_cond = Fm_comp;
    if (flooded) {
      Fm_evap = (1.0 - FX[7]) * Fm_comp / FX[12];
      FDH_evap = FH[12] - FH[9];
    } else {
      Fm_evap = Fm_comp;
    }
  }

  FDH_evap_star = FH[2] - FH[7];
  FDH_cond_star = FH[3] - FH[6];
  FQe_star = Fm_comp * FDH_evap_star;
  FQc_star = Fm_cond * FDH_cond_star;
  FVdotLine = FV[LineTypePoints(LineType).Inlet] * FMdotLine;
  Fm_bp = 0.0;
}

void TRefrigerationSystem::CalcPartLoad(TLineType LineType) {
  const TOperatingConditions& oc = *FOpCond;
  const TOneStageCapacity& oneStage = oc.OneStage();
  if (!oneStage.HotGasByPass) {
    FQePL = FQe;
    FQcPL = FQc;
    FDH_evapPL = FDH_evap;
    FDH_condPL = FDH_cond;
    FMdotLinePL = FMdotLine;
    FVdotLinePL = FVdotLine;
    Fm_evapPL = Fm_evap;
    Fm_compPL = Fm_comp;
    Fm_condPL = Fm_cond;
    return;
  }
  const double pct = oneStage.CapacityPct / 100.0;
  const double inletV = FV[LineTypePoints(LineType).Inlet];
  FQePL = FQe * pct;
  // The compressor keeps running at full flow; the bypass takes what the evaporator does not need.
  Fm_bp = FQe / (FH[18] - FH[7]) * (1.0 - pct);
  Fm_condPL = Fm_comp - Fm_bp;
  FDH_condPL = FDH_cond;
  if (!IsFloodedSystem(oc.SystemType)) {
    FH[19] = FH[16] - FQePL / Fm_evap;
    FDH_evapPL = FH[16] - FH[19];
  } else {
    FH[19] = FH[16];
    FDH_evapPL = FDH_evap;
  }
  FQcPL = Fm_condPL * FDH_condPL;
  Fm_evapPL = FQePL / FDH_evapPL;
  Fm_compPL = Fm_comp;
  switch (LineType) {
  case TLineType::ltDischargeLine:
  case TLineType::ltLiquidLine:
    FMdotLinePL = Fm_condPL;
    break;
  case TLineType::ltLiquidFeedLine:
  case TLineType::ltWetReturnLine:
    FMdotLinePL = Fm_evapPL;
    break;
  case TLineType::ltSuctionLine:
    FMdotLinePL = Fm_compPL;
    break;
  case TLineType::ltHotgasBypassLine:
    FMdotLine = Fm_bp;
    FVdotLine = inletV * FMdotLine;
    FMdotLinePL = Fm_bp;
    break;
  default:
    // No part-load flow of its own: the line shows its full-load flow rather than whatever an
    // earlier calculation left.
    FMdotLinePL = FMdotLine;
    break;
  }
  FVdotLinePL = inletV * FMdotLinePL;
}

// ---- defrost points and hot-gas flow ----

void TRefrigerationSystem::CalcDefrostPoints(TLineType LineType) {
  if (!IsDefrostLineType(LineType)) {
    // The defrost lines are not calculated: their points stand for the cycle's own.
    constexpr int Sources[] = {3, 3, 4, 5, 3, 4, 1, 5, 9, 1, 1};
    for (int i = 0; i < 11; ++i)
      CopyPoint(30 + i, Sources[i]);
    return;
  }
  TRefrigWrapper& R = Refrig();
  const TOperatingConditions& oc = *FOpCond;
  const TDefrostOpCond& defrost = oc.DefrostOpCond();
  const double Pc = oc.CondOpCond().Pc();
  const double Pe = oc.EvapOpCond().Pe();
  const double PReduced = defrost.PReducedHotgasSupply();
  const double PDefrost = defrost.PDefrost();

  // Hot gas of the main supply, and after the pressure reduction.
  FT[30] = defrost.TMainHotgasSupply;
  FP[30] = Pc;
  PointFromTP(30, true);
  SaturationAtP(32, 33, PReduced);
  Throttle(31, 30, PReduced, 32, 33);

  // Saturation in the evaporator during defrost, its vapour and liquid throttled to the
  // evaporating pressure, and the hot gas entering the evaporator.
  SaturationAtP(35, 37, PDefrost);
  Throttle(36, 35, Pe, 1, 9);
  Throttle(38, 37, Pe, 1, 9);
  Throttle(34, 31, PDefrost, 35, 37);

  // The drain at the valve's dimensioning quality, and throttled to the evaporating pressure.
  FP[39] = PDefrost;
  const double X = defrost.ValveDimXZero ? 0.0 : defrost.ValveDimX;
  FX[39] = X;
  FH[39] = R.HXDB(X, FH[35], FH[37]);
  FT[39] = R.TXDB(X, FT[35], FT[37]);
  FV[39] = R.VXDB(X, FV[35], FV[37]);
  FS[39] = R.SXDB(X, FS[35], FS[37]);
  Throttle(40, 39, Pe, 1, 9);
}

void TRefrigerationSystem::CalcHotGasMassFlow(TLineType LineType) {
  if (!IsDefrostLineType(LineType)) {
    Fm_hotgas = 0.0;
    return;
  }
  // The hot gas condenses in the evaporator from the main-supply state to saturated liquid at
  // defrost pressure; mHotGasFac times the flow that the evaporator's capacity would condense.
  Fm_hotgas = FOpCond->DefrostOpCond().mHotGasFac * FQe / (FH[30] - FH[37]);
  FMdotLine = Fm_hotgas;
  FVdotLine = Fm_hotgas * FV[LineTypePoints(LineType).Inlet];
}

// ---- after an arithmetic fault ----

TRefrigerationSystem::TWriteBacks TRefrigerationSystem::SaveWriteBacks() const {
  const TOperatingConditions& oc = *FOpCond;
  return {oc.OneStage().Tdisc, oc.TwoStage().Tdisc_LT, oc.TwoStage().Tdisc_MT, oc.TwoStage().Qe_MT, oc.TCHPOpCond().Tgco};
}

void TRefrigerationSystem::ForgetLostResults(const TWriteBacks& Saved) {
  for (TCyclePointArray* points : {&FT, &FP, &FH, &FS, &FX, &FV, &FD})
    for (double& value : *points)
      ForgetIfLost(value);
  for (double* value : {&FQe, &FQe_star, &FMdotLine, &FVdotLine, &FQc, &FQc_star, &Fm_evap, &Fm_comp, &Fm_cond, &Fm_bp,
                        &FDH_evap, &FDH_evap_star, &FDH_cond, &FDH_cond_star, &FQePL, &FQcPL, &FDH_evapPL, &FDH_condPL,
                        &FMdotLinePL, &FVdotLinePL, &Fm_evapPL, &Fm_compPL, &Fm_condPL, &FMaxDPLiquid, &FMinTLiq,
                        &FMinPLiq, &FDH_evap_LT, &FQe_LT_star, &FDH_evap_LT_star, &Fm_LT, &Fm_hotgas, &Fm_motive,
                        &Fm_suction})
    ForgetIfLost(*value);
  TOperatingConditions& oc = *FOpCond;
  RestoreIfLost(oc.OneStage().Tdisc, Saved.Tdisc);
  RestoreIfLost(oc.TwoStage().Tdisc_LT, Saved.Tdisc_LT);
  RestoreIfLost(oc.TwoStage().Tdisc_MT, Saved.Tdisc_MT);
  RestoreIfLost(oc.TwoStage().Qe_MT, Saved.Qe_MT);
  RestoreIfLost(oc.TCHPOpCond().Tgco, Saved.Tgco);
}

} // namespace fp
