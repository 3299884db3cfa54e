// The transcritical CO2 cycle (booster and high-pressure ejector systems) of TRefrigerationSystem.
// It has its own source because it is a calculation of its own; it shares the point operations,
// the defrost points and the hot-gas flow with the subcritical cycle.
//
// The plant: MT and LT evaporators, LT compressors discharging into the MT suction, MT compressors
// delivering to the gas cooler at Pgc, and a receiver at the intermediate pressure that feeds both
// evaporators. In the booster system a high-pressure valve expands the gas-cooler outlet into the
// receiver and a bypass valve returns the receiver's flash gas to the MT suction. In the
// high-pressure ejector system a multi-ejector does the expansion and lifts part of the MT suction
// gas into the receiver; a parallel compressor takes the flash gas.
#include "model/CRefrigerationSystem.h"

#include <cstdint>

#include "model/UModelSettings.h"
#include "properties/CRefrigerant.h"
#include "properties/UMath.h"
#include "properties/UNumericSolvers.h"

namespace fp {

namespace {


// Below this effectiveness the LT suction heat exchanger counts as absent.
constexpr double NoHeatExchanger = 0.01;
// The gas cooler works as a condenser below the critical pressure less this margin, Pa.
constexpr double CriticalMargin = 10000.0;
// A condensing high side keeps its outlet this far below the condensing temperature, K.
constexpr double BelowCondensing = 0.01;
// Entrainment ratio assumed until the ejector gives its own.
constexpr double StartEntrainmentRatio = 0.5;

} // namespace

void TRefrigerationSystem::CompressTranscritical(int Out, int In, double Pressure) {
  TRefrigWrapper& R = Refrig();
  const TModelSettings& settings = ModelSettings();
  FP[Out] = Pressure;
  const double Ts = R.TPS(Pressure, FS[In]);
  const double Hs = R.HTP(Ts, Pressure);
  // The share fQ of the compression work leaves the compressor as heat, not in the gas.
  FH[Out] = FH[In] + (Hs - FH[In]) / settings.DefaultEtaIs * (1.0 - settings.DefaultfQ_AC);
  R.TVHP(FH[Out], Pressure, FT[Out], FV[Out]);
  R.InitInput();
  FX[Out] = 1.0;
  FS[Out] = R.STV(FT[Out], FV[Out]);
}

void TRefrigerationSystem::TranscriticalDischarge(int Out, int In, double Pressure, bool UseTdisc, double& Tdisc) {
  TRefrigWrapper& R = Refrig();
  const double MaxTDisc = ModelSettings().MaxTDisc;
  auto dischargeAt = [&](double T) {
    FT[Out] = T;
    FP[Out] = Pressure;
    FH[Out] = R.HTP(T, Pressure);
    FV[Out] = R.VTP(T, Pressure, GasBranch);
    FX[Out] = 1.0;
    FS[Out] = R.STV(FT[Out], FV[Out]);
  };
  if (UseTdisc) {
    dischargeAt(Tdisc);
    return;
  }
  CompressTranscritical(Out, In, Pressure);
  Tdisc = FT[Out];
  if (FLimitTDisc && Tdisc > MaxTDisc) {
    Tdisc = MaxTDisc;
    dischargeAt(MaxTDisc);
  }
}

void TRefrigerationSystem::TranscriticalCycleCalculation(TLineType LineType) {
  TRefrigWrapper& R = Refrig();
  TOperatingConditions& oc = *FOpCond;
  const TEvaporatorOpCond& mt = oc.TCEvapOpCond_MT();
  const TEvaporatorOpCond& lt = oc.TCEvapOpCond_LT();
  TTCHighPressureOpCond& hp = oc.TCHPOpCond();
  TTwoStageCapacity& twoStage = oc.TwoStage();

  const double TeMT = mt.Te();
  const double PeMT = mt.Pe();
  const double TeLT = lt.Te();
  const double PeLT = lt.Pe();
  const double PInt = hp.PIntermediate();
  const double TInt = hp.TIntermediate();
  double shTotMT = 0.0, shUseMT = 0.0, shTotLT = 0.0, shUseLT = 0.0;
  mt.GetSuperheat(shTotMT, shUseMT);
  lt.GetSuperheat(shTotLT, shUseLT);
  const double PSubcritical = R.PCK() - CriticalMargin;
  // Pgc is read at every use: with PgcOpt it follows Tgco, which this calculation may lower.
  auto subcriticalHighSide = [&] { return hp.Pgc() < PSubcritical; };

  // 1.
  Fm_motive = 0.0;
  double ER = StartEntrainmentRatio;
  double mTot = 0.0;

  // 2. MT evaporator dew point, saturated liquid at MT Pe.
  SaturationAtT(1, 9, TeMT, PeMT);

  // 3. The receiver: saturated liquid and the flash gas, the subcooled liquid leaving it.
  SaturationAtT(12, 29, TInt, PInt);
  FT[11] = TInt - hp.DTscIntermediate;
  FP[11] = PInt;
  if (IsZero(hp.DTscIntermediate))
    BubblePointAtT(11);
  else
    PointFromTP(11, false);

  // 4. MT evaporator inlet.
  FT[7] = TeMT;
  FP[7] = PeMT;
  FH[7] = FH[11];
  QualityFromH(7, 1, 9);
  CopyPoint(19, 7);

  // 5. MT evaporator outlet with the total and with the useful superheat.
  FT[8] = TeMT + shTotMT;
  FP[8] = PeMT;
  PointFromTP(8, true);
  if (SameValue(shTotMT, shUseMT)) {
    CopyPoint(16, 8);
  } else {
    FT[16] = TeMT + shUseMT;
    FP[16] = PeMT;
    PointFromTP(16, true);
  }

  // 6. Gas-cooler outlet; below the critical pressure the gas cooler condenses, and its outlet
  // cannot be warmer than the condensing temperature.
  FP[15] = hp.Pgc();
  FT[15] = hp.Tgco;
  double e = 0.0;
  if (subcriticalHighSide()) {
    e = R.TDewP(hp.Pgc());
    if (hp.Tgco > e) {
      hp.Tgco = e - BelowCondensing;
      FT[15] = hp.Tgco;
    }
    PointFromTP(15, false);
  } else {
    PointFromTP(15, true);
  }
  CopyPoint(17, 15);

  // 7. LT evaporator.
  SaturationAtT(20, 25, TeLT, PeLT);
  FT[26] = TeLT + shUseLT;
  FP[26] = PeLT;
  PointFromTP(26, true);

  // 8. LT suction heat exchanger: the LT suction gas takes heat from the LT liquid; it can at
  // most reach the liquid's temperature.
  if (lt.EtaHX < NoHeatExchanger) {
    CopyPoint(27, 26);
    CopyPoint(23, 11);
  } else {
    FH[27] = FH[26] + (R.HTP(FT[11], PeLT) - FH[26]) * lt.EtaHX;
    FP[27] = PeLT;
    PointFromPH(27, 20, 25);
    FH[23] = FH[11] - FH[27] + FH[26];
    FP[23] = PInt;
    PointFromPH(23, 12, 29);
  }

  // 9. LT compressor suction.
  FT[21] = FT[27] + (shTotLT - shUseLT);
  FP[21] = PeLT;
  PointFromTP(21, true);

  // 10. LT evaporator inlet.
  FH[24] = FH[23];
  FP[24] = PeLT;
  FT[24] = TeLT;
  QualityFromH(24, 20, 25);

  // 11. LT compressor discharge at MT pressure.
  TranscriticalDischarge(22, 21, PeMT, twoStage.UseTdisc_LT, twoStage.Tdisc_LT);

  // 12. Evaporator flows.
  FDH_evap_LT = FH[26] - FH[24];
  Fm_LT = twoStage.Qe_LT / FDH_evap_LT;
  FDH_evap = FH[16] - FH[7];
  FQe = twoStage.Qe_MT;
  Fm_evap = FQe / FDH_evap;

  // 13. An ejector system without an ejector in the line is calculated as a booster system.
  if (hp.SystemVariant == TTCSystemVariant::svHPEjector && FEjector == nullptr)
    hp.SystemVariant = TTCSystemVariant::svBooster;
  const bool booster = hp.SystemVariant != TTCSystemVariant::svHPEjector;

  // The air-conditioning load evaporates receiver liquid into flash gas.
  const double mAC = twoStage.Qe_AC / (FH[12] - FH[29]);
  const double mEvapTotal = Fm_evap + Fm_LT;
  double Hx = 0.0;
  if (booster) {
    // 14. MT suction mixture, receiver inlet after the high-pressure heat exchanger, and the
    // high-pressure gas before the high-pressure valve.
    FH[28] = (Fm_evap * FH[8] + Fm_LT * FH[22]) / mEvapTotal;
    FP[28] = PeMT;
    PointFromPH(28, 1, 9);
    // The high-pressure heat exchanger: the gas leaving the gas cooler gives off what the MT
    // suction gas takes up, H[15] - H[6] = EtaHX (Hx - H[14]), Hx being the suction gas warmed to
    // the gas-cooler outlet temperature. H[14] mixes the receiver's flash gas into the suction
    // gas, and how much flash gas there is follows from H[6] itself (the receiver's inlet
    // quality). With w = H[12] - H[6] the balance gives
    //   w = K L / (L - EtaHX a (H[12] - H[28])),  K = (1 - EtaHX) H[12] - H[15] + EtaHX Hx,
    // a the evaporators' flow and L = (a + mAC) (H[12] - H[29]) for the receiver's liquid.
    Hx = R.HTP(hp.Tgco, PeMT);
    const double eta = hp.EtaHX;
    const double L = (mEvapTotal + mAC) * (FH[12] - FH[29]);
    const double K = (1.0 - eta) * FH[12] - FH[15] + eta * Hx;
    const double w = K * L / (L - eta * mEvapTotal * (FH[12] - FH[28]));
    FH[10] = FH[12] - w;
    FP[10] = PInt;
    PointFromPH(10, 12, 29);
    FH[6] = FH[10];
    FP[6] = hp.Pgc();
    if (subcriticalHighSide()) {
      FT[6] = R.TBubH(FH[6]);
      FV[6] = R.VBubT(FT[6]);
      FS[6] = R.SBubT(FT[6]);
      FX[6] = 0.0;
    } else {
      FT[6] = R.TPH(FP[6], FH[6]);
      FV[6] = R.VTP(FT[6], FP[6], GasBranch);
      FS[6] = R.STP(FT[6], FP[6]);
      FX[6] = 1.0;
    }
  } else {
    // 15. The motive gas entering the ejector, cooled by DTgco below the gas-cooler outlet.
    CopyPoint(28, 8);
    FP[6] = hp.Pgc();
    FT[6] = hp.Tgco - hp.DTgco;
    if (subcriticalHighSide()) {
      if (FT[6] > e) {
        hp.Tgco = e - BelowCondensing;
        FT[6] = hp.Tgco;
      }
      PointFromTP(6, false);
    } else {
      PointFromTP(6, true);
    }
  }

  // 16.
  CopyPoint(5, 6);

  // 17. How far the high-pressure line may fall before its content reaches saturation; in the
  // dense region near the critical point the limits of the last calculation stay.
  const double TNearCritical = R.TCK() - 1.0;
  if (FH[6] < R.HBubT(TNearCritical)) {
    FMinTLiq = R.TBubH(FH[6]);
    FMinPLiq = FMinTLiq > 0.0 ? R.PBubT(FMinTLiq) : 0.0;
  } else if (FH[6] > R.HDewT(TNearCritical)) {
    FMinPLiq = R.PDewT(FT[6]);
    FMinTLiq = FMinPLiq > 0.0 ? R.TBubP(FMinPLiq) : TInt;
  }
  FMaxDPLiquid = FP[6] - FMinPLiq;

  if (booster) {
    // 18. The flash gas expanded by the bypass valve, the MT suction after mixing and after the
    // high-pressure heat exchanger.
    FP[13] = PeMT;
    FH[13] = FH[12];
    if (FH[13] > FH[1]) {
      PointFromPH(13, 1, 9);
    } else {
      FT[13] = TeMT;
      QualityFromH(13, 1, 9);
    }
    // The receiver's liquid feeds the evaporators and the air-conditioning load; the compressors
    // take the rest of what the high-pressure valve delivers.
    Fm_comp = (mEvapTotal + mAC) / (1.0 - FX[10]);
    Fm_bp = Fm_comp - mEvapTotal;
    FH[14] = (Fm_bp * FH[13] + mEvapTotal * FH[28]) / Fm_comp;
    FP[14] = PeMT;
    if (FH[14] >= FH[1]) {
      PointFromPH(14, 1, 9);
    } else {
      FT[14] = TeMT;
      QualityFromH(14, 1, 9);
    }
    FH[2] = (1.0 - hp.EtaHX) * FH[14] + hp.EtaHX * Hx;
    FP[2] = PeMT;
    if (FH[2] >= FH[1]) {
      PointFromPH(2, 1, 9);
      FLiquidTCWarning = false;
    } else {
      FT[2] = TeMT;
      QualityFromH(2, 1, 9);
      FLiquidTCWarning = true;
    }
    CopyPoint(18, 2);
  } else {
    // 19. The ejector mixes motive and suction gas into the receiver; the MT compressors take
    // what of the evaporators' gas the ejector does not lift, the parallel compressor the flash
    // gas.
    if (FEjector != nullptr) {
      FEjector->CalcMdot(FP[6], FT[6], FH[6], FP[8], shTotMT, FH[8], PInt);
      ER = FEjector->EntrainmentRatio();
    }
    const double Y = 1.0 / (ER + 1.0);
    FX[10] = (Y * FH[6] + (1.0 - Y) * FH[8] - FH[29]) / (FH[12] - FH[29]);
    FP[10] = PInt;
    if (FX[10] < 1.0) {
      TwoPhasePoint(10, 12, 29);
      mTot = (mEvapTotal + mAC) / (1.0 - FX[10]);
      Fm_bp = FX[10] * mTot + mAC;
      Fm_motive = mTot / (1.0 + ER);
      Fm_suction = mTot - Fm_motive;
      Fm_comp = mEvapTotal - Fm_suction;
    } else {
      // The ejector's outlet holds no liquid: no flow through the receiver could feed the
      // evaporators, so the suction flow the ejector asks for exceeds any the evaporators give.
      // The receiver flow, the motive flow and the flash gas have no value.
      FH[10] = Y * FH[6] + (1.0 - Y) * FH[8];
      PointFromPH(10, 12, 29);
      mTot = UndefinedValue;
      Fm_bp = UndefinedValue;
      Fm_comp = 0.0;
    }
    if (Fm_comp <= 0.0) {
      // The ejector would lift more than the evaporators deliver: the MT compressors stand still.
      FEjectorSuctionError = true;
      Fm_comp = 0.0;
      Fm_suction = mEvapTotal;
      CopyPoint(2, 22);
      Fm_motive = Fm_bp;
    } else {
      FH[2] = (Fm_LT * FH[22] + (Fm_evap - Fm_suction) * FH[28]) / Fm_comp;
      FP[2] = PeMT;
      PointFromPH(2, 1, 9);
    }
    CopyPoint(14, 2);
    CopyPoint(18, 2);
    // The parallel compressor takes the flash gas to the gas-cooler pressure.
    CompressTranscritical(13, 12, hp.Pgc());
  }

  // 20. MT compressor discharge.
  TranscriticalDischarge(3, 2, hp.Pgc(), twoStage.UseTdisc_MT, twoStage.Tdisc_MT);

  if (booster) {
    // 21. Gas-cooler inlet, line flows and capacities.
    if (subcriticalHighSide()) {
      FP[4] = hp.Pgc();
      FT[4] = R.TDewP(FP[5]);
      DewPointAtT(4);
    } else {
      CopyPoint(4, 3);
    }
    switch (LineType) {
    case TLineType::ltDischargeLine:
    case TLineType::ltSuctionLine:
    case TLineType::ltTCDischargeLine:
    case TLineType::ltTCGascoolerOutLine:
    case TLineType::ltTCReceiverInLine:
    case TLineType::ltTCSuctionIHXInLine:
    case TLineType::ltCommonHGDefrostLine:
    case TLineType::ltHGDefrostLine:
    case TLineType::ltHGDefrostDrainLine:
      FMdotLine = Fm_comp;
      break;
    case TLineType::ltTCBypassLine:
      FMdotLine = Fm_bp;
      break;
    case TLineType::ltTCCommonLiquidLine:
      FMdotLine = mEvapTotal;
      break;
    case TLineType::ltTCLiquidLineMT:
    case TLineType::ltTCSuctionLineMT:
      FMdotLine = Fm_evap;
      break;
    case TLineType::ltTCLiquidLineLT:
    case TLineType::ltTCEvaporatorOutLineLT:
    case TLineType::ltTCSuctionLineLT:
    case TLineType::ltTCDischargeLineLT:
      FMdotLine = Fm_LT;
      break;
    default:
      break;
    }
    FDH_cond = FH[3] - FH[17];
    FQc = Fm_comp * FDH_cond;
    Fm_cond = Fm_comp;
    FDH_evap_LT_star = FH[21] - FH[24];
    FDH_evap_star = FH[8] - FH[7];
    FDH_cond_star = FH[3] - FH[15];
    FQe_star = Fm_evap * FDH_evap_star;
    FQc_star = Fm_comp * FDH_cond_star;
    FVdotLine = FV[LineTypePoints(LineType).Inlet] * FMdotLine;
  } else {
    // 22. The gas cooler takes the MT and the parallel compressors' gas: the motive flow.
    if (IsDefined(Fm_motive)) {
      FH[4] = (Fm_comp * FH[3] + Fm_bp * FH[13]) / Fm_motive;
      FP[4] = hp.Pgc();
      R.TVHP(FH[4], FP[4], FT[4], FV[4]);
      FX[4] = 1.0;
      FS[4] = R.STV(FT[4], FV[4]);
      Fm_cond = Fm_motive;
      FMdotLine = mTot;
    } else {
      // Without a motive flow only the parallel compressor's gas is known to reach the gas cooler.
      CopyPoint(4, 13);
      Fm_cond = UndefinedValue;
      FMdotLine = UndefinedValue;
    }
    FDH_cond = FH[4] - FH[17];
    FDH_evap_LT_star = FH[21] - FH[24];
    FDH_evap_star = FH[8] - FH[7];
    FDH_cond_star = FH[4] - FH[15];
    FQe_star = Fm_evap * FDH_evap_star;
    if (IsDefined(Fm_cond)) {
      FQc = Fm_cond * FDH_cond;
      FQc_star = Fm_cond * FDH_cond_star;
      FVdotLine = FV[10] * FMdotLine;
    } else {
      FQc = UndefinedValue;
      FQc_star = UndefinedValue;
      FVdotLine = UndefinedValue;
    }
  }

  // 23.
  twoStage.Qe_MT = FQe;
  CalcDefrostPoints(LineType);
  CalcDensities();
  CalcHotGasMassFlow(LineType);
}

} // namespace fp
