#include "model/CLineComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "LineTestSupport.h"
#include "model/CDataStorage.h"
#include "model/UModelSettings.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

using LT = TLineType;
using FF = TFluidFlow;

// An element with the pressure-drop law DP = K m_dot^2 (DP in Pa, m_dot in kg/h); the tests set
// its state directly where a case needs a state the cycle does not give.
class TQuadraticElement : public TLineComponent {
public:
  double K = 0.0;

  std::unique_ptr<TFrostplannerComponent> Create() const override { return std::make_unique<TQuadraticElement>(); }
  std::string ClassName() const override { return "TQuadraticElement"; }
  void CalcPout() override { SetPoutFromDP(K * Fm_dot * Fm_dot); }
  void CalcPin() override { SetPinFromDP(K * Fm_dot * Fm_dot); }

  void SetState(int Side, double P, double H, double X) {
    FP[Side] = P;
    FH[Side] = H;
    FX[Side] = X;
  }
  void SetP(int Side, double P) { FP[Side] = P; }
  void SetFlow(FF Flow, int CalcIdx, LT LineType) {
    FFluidFlow = Flow;
    FCalcIdx = CalcIdx;
    FLineType = LineType;
  }
  void SetRhoIdx(int Value) { FRhoIdx = Value; }
};

// ---- sizes, velocities and the pressure routines (no refrigerant needed) ----

TEST(LineComponent, SidesAreOneAndTwo) {
  TComponentProperties values;
  values[InletSide] = 1.5;
  values[OutletSide] = 2.5;
  EXPECT_EQ(values[1], 1.5);
  EXPECT_EQ(values[2], 2.5);
  EXPECT_THROW(values[0], EListError);
  EXPECT_THROW(values[3], EListError);
}

TEST(LineComponent, OutletSizesReadAsInletSizesWhileUnset) {
  struct TCase {
    double Stored;       // the outlet value as stored
    bool FallsBack;      // reads as the inlet value
    const char* Why;
  };
  // The thresholds are 1e-5 m (0.01 mm) for diameters, 0.01 mm and 0.01/25.4 in for sizes.
  const TCase cases[] = {
      {0.0, true, "unset"},
      {0.0099, true, "below the threshold"},
      {0.011, false, "above the threshold"},
      {22.0, false, "a real size"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    TLineComponent c;
    c.SetID_1(28.0);
    c.SetNS_mm_1(28.0);
    c.SetNS_inch_1(1.125);
    c.SetID_2(k.Stored);
    c.SetNS_mm_2(k.Stored);
    c.SetNS_inch_2(k.Stored / 25.4);
    EXPECT_DOUBLE_EQ(c.ID_2(), k.FallsBack ? 28.0 : k.Stored);
    EXPECT_DOUBLE_EQ(c.NS_mm_2(), k.FallsBack ? 28.0 : k.Stored);
    EXPECT_DOUBLE_EQ(c.NS_inch_2(), k.FallsBack ? 1.125 : k.Stored / 25.4);
  }
}

TEST(LineComponent, VelocitiesFromMassFlowDiameterAndDensity) {
  TQuadraticElement c;
  c.Setm_dot(360.0);  // 0.1 kg/s
  c.SetID_1(20.0);
  c.SetRho(InletSide, 5.0);
  c.SetRho(OutletSide, 4.0);
  const double area = std::numbers::pi / 4.0 * 0.02 * 0.02;
  EXPECT_DOUBLE_EQ(c.Velocity_1(), 0.1 / (5.0 * area));
  // Without an outlet diameter the outlet takes the inlet's, and keeps it.
  EXPECT_DOUBLE_EQ(c.Velocity_2(), 0.1 / (4.0 * area));
  EXPECT_DOUBLE_EQ(c.ID_2(), 20.0);
  c.SetID_1(40.0);
  EXPECT_DOUBLE_EQ(c.ID_2(), 20.0);
  // No diameter or no density: no velocity rather than a division by zero.
  EXPECT_EQ(c.CalcVelocity(0.0, 5.0), 0.0);
  EXPECT_EQ(c.CalcVelocity(0.02, 0.0), 0.0);
}

TEST(LineComponent, PressureRoutinesClipOutOfRangePressures) {
  struct TCase {
    const char* Why;
    void (*Apply)(TQuadraticElement&);
    double P1, P2;  // expected, bar
    bool Error30;
  };
  // Start: P[1] = 10 bar, P[2] = 8 bar.
  const TCase cases[] = {
      {"inlet from a drop of 2e8 Pa (2000 bar)", [](TQuadraticElement& c) { c.SetPinFromDP(2e8); }, 108.0, 8.0, true},
      {"inlet from a drop of exactly 1000 bar", [](TQuadraticElement& c) { c.SetPinFromDP(1e8); }, 1008.0, 8.0, false},
      {"inlet from a drop of 1.5 bar", [](TQuadraticElement& c) { c.SetPinFromDP(1.5e5); }, 9.5, 8.0, false},
      {"outlet from a drop of 3 bar", [](TQuadraticElement& c) { c.SetPoutFromDP(3e5); }, 10.0, 7.0, false},
      {"outlet from a drop above the inlet pressure", [](TQuadraticElement& c) { c.SetPoutFromDP(11e5); }, 10.0, 1e-5,
       true},
      {"outlet from a drop of exactly the inlet pressure", [](TQuadraticElement& c) { c.SetPoutFromDP(10e5); }, 10.0,
       0.0, false},
      {"negative inlet pressure", [](TQuadraticElement& c) { c.SetP(InletSide, -1.0); c.CheckPinPositive(); }, 108.0,
       8.0, true},
      {"negative outlet pressure", [](TQuadraticElement& c) { c.SetP(OutletSide, -1.0); c.CheckPoutPositive(); }, 10.0,
       1e-5, true},
      {"positive pressures pass the checks", [](TQuadraticElement& c) { c.CheckPinPositive(); c.CheckPoutPositive(); },
       10.0, 8.0, false},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    TQuadraticElement c;
    c.SetP(InletSide, 10.0);
    c.SetP(OutletSide, 8.0);
    k.Apply(c);
    EXPECT_DOUBLE_EQ(c.P(InletSide), k.P1);
    EXPECT_DOUBLE_EQ(c.P(OutletSide), k.P2);
    ASSERT_EQ(c.ErrValue().Count(), k.Error30 ? 1 : 0);
    if (k.Error30) {
      EXPECT_EQ(c.ErrValue().GetCode(0), ErrorPressureDropTooLarge);
      EXPECT_FALSE(IsDefined(c.ErrValue().GetDataVal(0)));
      EXPECT_FALSE(IsDefined(c.ErrValue().GetDataComp(0)));
    }
  }
}

TEST(LineComponent, DensityOfThePressureDropLaw) {
  TQuadraticElement c;
  c.SetRho(InletSide, 1200.0);
  c.SetRho(OutletSide, 20.0);
  EXPECT_EQ(c.GetDensity(5.0), 1200.0) << "index 1: the inlet density";
  c.SetRhoIdx(OutletSide);
  EXPECT_EQ(c.GetDensity(5.0), 20.0) << "index 2 without a density source: the outlet density";
  const TLineComponent* sender = nullptr;
  c.SetOnGetDensity([&sender](TLineComponent& Sender, double P1) {
    sender = &Sender;
    return 10.0 * P1;
  });
  EXPECT_EQ(c.GetDensity(5.0), 50.0) << "index 2 with a density source: its answer at the trial pressure";
  EXPECT_EQ(sender, &c);
  c.SetRhoIdx(InletSide);
  EXPECT_EQ(c.GetDensity(5.0), 1200.0) << "the source serves only the outlet index";
}

TEST(LineComponent, SaturationDropByLineType) {
  TQuadraticElement c;
  c.SetTDew(InletSide, 270.0);
  c.SetTDew(OutletSide, 269.0);
  c.SetTBub(InletSide, 310.0);
  c.SetTBub(OutletSide, 309.5);
  for (LT lt : {LT::ltLiquidLine, LT::ltLiquidFeedLine, LT::ltWetReturnLine, LT::ltTCCommonLiquidLine,
                LT::ltTCLiquidLineMT, LT::ltTCLiquidLineLT})
    EXPECT_DOUBLE_EQ(c.DT_sat(lt), 0.5) << EnumName(lt) << " is measured by the bubble temperature";
  for (LT lt : {LT::ltSuctionLine, LT::ltDischargeLine, LT::ltIntSinglePhaseLiquidLine, LT::ltHotgasBypassLine})
    EXPECT_DOUBLE_EQ(c.DT_sat(lt), 1.0) << EnumName(lt) << " is measured by the dew temperature";
}

TEST(LineComponent, StorageKeepsSizesAsStored) {
  TLineComponent c;
  c.SetProductID("Line element 28");
  c.SetFunctionCode("2203");
  c.SetNS_mm_1(28.0);
  c.SetNS_inch_1(1.125);
  c.SetID_1(25.5);
  c.SetModuleSize(3.0);
  // Outlet sizes unset: saved as the stored 0, read back through the fallback.
  TDataStorage storage(false, "line component");
  c.SaveToStorage(storage, "Line", "Item_0_");
  EXPECT_EQ(storage.ReadDouble("Line", "Item_0_ID_1", -1.0), 0.0255);
  EXPECT_EQ(storage.ReadDouble("Line", "Item_0_ID_2", -1.0), 0.0);
  EXPECT_EQ(storage.ReadDouble("Line", "Item_0_NS_mm_2", -1.0), 0.0);
  EXPECT_EQ(storage.ReadDouble("Line", "Item_0_NS_inch_2", -1.0), 0.0);

  TLineComponent back;
  back.LoadFromStorage(storage, "Line", "Item_0_");
  EXPECT_EQ(back.ProductID(), "Line element 28");
  EXPECT_EQ(back.FunctionCode(), "2203");
  EXPECT_EQ(back.NS_mm_1(), 28.0);
  EXPECT_EQ(back.NS_inch_1(), 1.125);
  EXPECT_DOUBLE_EQ(back.ID_1(), 25.5);
  EXPECT_DOUBLE_EQ(back.ID_2(), 25.5);
  EXPECT_EQ(back.NS_mm_2(), 28.0);
  EXPECT_EQ(back.ModuleSize(), 3.0);

  // Absent keys load as 0.
  TLineComponent empty;
  empty.SetNS_mm_1(15.0);
  empty.SetModuleSize(2.0);
  empty.LoadFromStorage(storage, "Line", "Other_");
  EXPECT_EQ(empty.NS_mm_1(), 0.0);
  EXPECT_EQ(empty.ModuleSize(), 0.0);
  EXPECT_EQ(empty.ID_1(), 0.0);
}

TEST(LineComponent, AssignCopiesSizesAndLineFluidButNoState) {
  TQuadraticElement source;
  source.SetProductID("Element");
  source.SetCompID(7);
  source.SetNS_mm_1(22.0);
  source.SetNS_inch_1(0.875);
  source.SetID_1(19.9);
  source.SetModuleSize(1.0);
  source.SetP_sat(2.0);
  source.SetP_crit(40.6);
  source.SetSpecHeatRatio(1.1);
  source.Setn_circ(4.0);
  source.SetRho_G(10.0);
  source.SetRho_L(1300.0);
  source.Setmu_L(2.7e-4);
  source.Setmu_G(1.1e-5);
  source.SetSigma(0.011);
  source.SetVoid_facC(0.71);
  source.Setm_dot(250.0);
  source.SetState(InletSide, 3.0, 4e5, 1.0);
  source.SetFlow(FF::ffCompressible, OutletSide, LT::ltSuctionLine);

  TQuadraticElement copy;
  copy.Assign(source);
  EXPECT_EQ(copy.ProductID(), "Element");
  EXPECT_EQ(copy.CompID(), 7);
  EXPECT_EQ(copy.NS_mm_1(), 22.0);
  EXPECT_EQ(copy.NS_inch_1(), 0.875);
  EXPECT_DOUBLE_EQ(copy.ID_1(), 19.9);
  // The outlet takes the source's outlet as read: its inlet values.
  EXPECT_DOUBLE_EQ(copy.ID_2(), 19.9);
  EXPECT_EQ(copy.NS_mm_2(), 22.0);
  EXPECT_EQ(copy.NS_inch_2(), 0.875);
  EXPECT_EQ(copy.ModuleSize(), 1.0);
  EXPECT_EQ(copy.P_sat(), 2.0);
  EXPECT_EQ(copy.P_crit(), 40.6);
  EXPECT_EQ(copy.SpecHeatRatio(), 1.1);
  EXPECT_EQ(copy.n_circ(), 4.0);
  EXPECT_EQ(copy.Rho_G(), 10.0);
  EXPECT_EQ(copy.Rho_L(), 1300.0);
  EXPECT_EQ(copy.mu_L(), 2.7e-4);
  EXPECT_EQ(copy.mu_G(), 1.1e-5);
  EXPECT_EQ(copy.Sigma(), 0.011);
  EXPECT_EQ(copy.Void_facC(), 0.71);
  // Working state stays the copy's own.
  EXPECT_EQ(copy.m_dot(), 0.0);
  EXPECT_EQ(copy.P(InletSide), 0.0);
  EXPECT_EQ(copy.FluidFlow(), FF::ffIncompressible);
  EXPECT_EQ(copy.CalcIdx(), InletSide);
  EXPECT_EQ(copy.LineType(), LT::ltNone);

  auto clone = source.CreateCopy();
  ASSERT_NE(dynamic_cast<TQuadraticElement*>(clone.get()), nullptr);
  EXPECT_EQ(static_cast<TLineComponent&>(*clone).NS_mm_1(), 22.0);
}

TEST(LineComponent, CompareByInletSizeThenProductId) {
  struct TCase {
    double SizeA;
    const char* IdA;
    double SizeB;
    const char* IdB;
    int Expected;
  };
  const TCase cases[] = {
      {22.0, "B", 28.0, "A", -1},   // the smaller size first
      {28.0, "A", 22.0, "B", 1},
      {22.0, "b", 22.0, "A", 1},    // same size: by identifier, without regard to case
      {22.0, "a", 22.0, "A", 0},
  };
  for (const TCase& k : cases) {
    TLineComponent a, b;
    a.SetNS_mm_1(k.SizeA);
    a.SetProductID(k.IdA);
    b.SetNS_mm_1(k.SizeB);
    b.SetProductID(k.IdB);
    EXPECT_EQ(a.Compare(b), k.Expected) << k.SizeA << k.IdA << " against " << k.SizeB << k.IdB;
  }
  {
    TScopedSetting largeFirst(ModelSettings().SortSmallToLarge, false);
    TLineComponent a, b;
    a.SetNS_mm_1(22.0);
    b.SetNS_mm_1(28.0);
    EXPECT_EQ(a.Compare(b), 1) << "large products first";
  }
  // Against a component that is no line component: by identifier only.
  TLineComponent a;
  a.SetNS_mm_1(99.0);
  a.SetProductID("A");
  TACComponent other;
  other.SetProductID("B");
  EXPECT_EQ(a.Compare(other), -1);
}

TEST(LineComponent, ElementsWithoutLawOrRoleRaiseOrAnswerNone) {
  TLineComponent c;
  EXPECT_THROW(c.CalcPout(), EFrostplannerError);
  EXPECT_THROW(c.CalcPin(), EFrostplannerError);
  try {
    c.CalcMdot(100.0);
    FAIL() << "CalcMdot of the base must raise";
  } catch (const EFrostplannerError& e) {
    EXPECT_STREQ(e.what(), "Component does not support calculation between fixed DP");
  }
  EXPECT_FALSE(c.IsExpansionDevice());
  EXPECT_FALSE(c.ValveFigures().has_value());
  EXPECT_TRUE(c.VelocityLimitApplies());
  EXPECT_EQ(c.CycleEjector(), nullptr);
  EXPECT_THROW(c.SetQe_wanted(1000.0), EFrostplannerError);
  EXPECT_THROW(c.CalculationInit(), EFrostplannerError);
  EXPECT_THROW(c.CalcCap(false), EFrostplannerError);
  EXPECT_EQ(c.ClassName(), "TLineComponent");
  EXPECT_NE(dynamic_cast<TLineComponent*>(c.Create().get()), nullptr);
  // Nothing happens without a refrigeration system.
  c.UpdateInOutProperties(nullptr);
  EXPECT_EQ(c.P(OutletSide), 0.0);
}

TEST(LineComponent, OldStateAndFlowState) {
  TQuadraticElement a;
  a.SetState(OutletSide, 4.5, 2.5e5, 0.2);
  a.SetT(OutletSide, 270.0);
  a.SetRho(OutletSide, 60.0);
  a.SetTDew(OutletSide, 271.0);
  a.SetTBub(OutletSide, 269.0);
  a.SaveOldState(OutletSide);
  a.SetState(OutletSide, 1.0, 1.0, 1.0);
  a.SetT(OutletSide, 1.0);
  a.RestoreOldState(OutletSide);
  EXPECT_EQ(a.P(OutletSide), 4.5);
  EXPECT_EQ(a.H(OutletSide), 2.5e5);
  EXPECT_EQ(a.X(OutletSide), 0.2);
  EXPECT_EQ(a.T(OutletSide), 270.0);
  EXPECT_EQ(a.Rho(OutletSide), 60.0);
  EXPECT_EQ(a.TDew(OutletSide), 271.0);
  EXPECT_EQ(a.TBub(OutletSide), 269.0);

  a.SetFlow(FF::ffTwoPhaseWet, OutletSide, LT::ltWetReturnLine);
  a.Setm_dot(500.0);
  a.Setn_circ(3.0);
  a.SetVoid_facC(0.71);
  a.SetP_crit(113.3);
  a.SetP_sat(1.2);
  for (bool keep : {false, true}) {
    TQuadraticElement b;
    b.SetFlow(FF::ffIncompressible, InletSide, LT::ltLiquidFeedLine);
    b.CopyFlowState(a, keep);
    EXPECT_EQ(b.FluidFlow(), FF::ffTwoPhaseWet);
    EXPECT_EQ(b.CalcIdx(), OutletSide);
    EXPECT_EQ(b.LineType(), keep ? LT::ltLiquidFeedLine : LT::ltWetReturnLine);
    EXPECT_EQ(b.m_dot(), 500.0);
    EXPECT_EQ(b.n_circ(), 3.0);
    EXPECT_EQ(b.Void_facC(), 0.71);
    EXPECT_EQ(b.P_crit(), 113.3);
    EXPECT_EQ(b.P_sat(), 1.2);
  }
}

// ---- with refrigerant properties ----

class LineComponentOnCycle : public test::TWithRefrigerationSystem {};

TEST_F(LineComponentOnCycle, SetUpFromTheCycleByLineType) {
  struct TCase {
    const char* Refrigerant;
    TSystemType System;
    LT LineType;
    FF Flow;
    int Known;   // CalcIdx
    int Point;   // cycle point of the known side
    TDTBase Base;
  };
  const TCase cases[] = {
      {"R134a", TSystemType::stDry, LT::ltSuctionLine, FF::ffCompressible, 1, 2, TDTBase::dtDew},
      {"R134a", TSystemType::stDry, LT::ltDischargeLine, FF::ffCompressible, 1, 3, TDTBase::dtDew},
      {"R134a", TSystemType::stDry, LT::ltIntSinglePhaseLiquidLine, FF::ffIncompressible, 1, 6, TDTBase::dtBub},
      {"R134a", TSystemType::stDry, LT::ltLiquidLine, FF::ffExpansion, 1, 6, TDTBase::dtTwophase},
      {"R134a", TSystemType::stDry, LT::ltIntTwoPhaseLine, FF::ffTwoPhaseHomogeneous, 2, 7, TDTBase::dtTwophase},
      {"R134a", TSystemType::stDry, LT::ltHotgasBypassLine, FF::ffExpansion, 1, 3, TDTBase::dtDew},
      {"R134a", TSystemType::stDry, LT::ltIntHotgasBypassOutLine, FF::ffCompressible, 2, 18, TDTBase::dtDew},
      {"R717", TSystemType::stPump, LT::ltLiquidFeedLine, FF::ffIncompressible, 1, 11, TDTBase::dtBub},
      {"R717", TSystemType::stPump, LT::ltWetReturnLine, FF::ffTwoPhaseWet, 1, 12, TDTBase::dtTwophase},
      // After the defrost drain valve: the drain flashed to the evaporating pressure, the known
      // side of a march back from the line's end.
      {"R717", TSystemType::stPumpDefrost, LT::ltHGDefIntDrainOutLine, FF::ffTwoPhaseHomogeneous, 2, 40,
       TDTBase::dtTwophase},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(std::string(k.Refrigerant) + " " + std::string(EnumName(k.LineType)));
    auto system = NewSystem(k.Refrigerant, k.System, -10.0, 35.0, k.LineType);
    TRefrigWrapper& r = system->OperatingConditions().Refrig();
    TQuadraticElement c;
    c.CalculationStart(*system, k.LineType);
    EXPECT_EQ(c.LineType(), k.LineType);
    EXPECT_EQ(c.RefSystem(), system.get());
    EXPECT_EQ(c.FluidFlow(), k.Flow);
    EXPECT_EQ(c.CalcIdx(), k.Known);
    EXPECT_EQ(c.DTBase(), k.Base);
    EXPECT_DOUBLE_EQ(c.m_dot(), system->MdotLine() * 3600.0);
    EXPECT_EQ(c.n_circ(), 4.0);
    EXPECT_EQ(c.Void_facC(), std::string(k.Refrigerant) == "R717" ? 0.71 : 0.8);
    // The known side is the line type's inlet point of the cycle.
    EXPECT_EQ(c.T(k.Known), system->T(k.Point));
    EXPECT_DOUBLE_EQ(c.P(k.Known), system->P(k.Point) / 1e5);
    EXPECT_EQ(c.H(k.Known), system->H(k.Point));
    EXPECT_EQ(c.Rho(k.Known), system->D(k.Point));
    EXPECT_EQ(c.X(k.Known), system->X(k.Point));
    // The line's saturated fluid.
    const TLineTypePoints pts = LineTypePoints(k.LineType);
    EXPECT_EQ(c.Rho_L(), system->D(pts.Liquid));
    EXPECT_EQ(c.Rho_G(), system->D(pts.Vapour));
    // The liquid feed is the separator's liquid lifted by the pump: it flashes at the separator's
    // pressure, not at the lifted one.
    const double flashing = k.LineType == LT::ltLiquidFeedLine ? system->P(9) : system->P(pts.Vapour);
    EXPECT_DOUBLE_EQ(c.P_sat(), flashing / 1e5);
    EXPECT_DOUBLE_EQ(c.P_crit(), r.PCK() / 1e5);
    EXPECT_DOUBLE_EQ(c.mu_L(), r.MuLiqT(system->T(pts.Liquid)));
    EXPECT_GT(c.mu_G(), 5e-6);
    EXPECT_LT(c.mu_G(), 2e-5);
    if (k.Flow == FF::ffCompressible) {
      EXPECT_GT(c.mu(), 5e-6);
      EXPECT_LT(c.mu(), 3e-5);
      EXPECT_GT(c.c(), 100.0);
    }
    if (k.Flow == FF::ffIncompressible) {
      EXPECT_DOUBLE_EQ(c.mu(), r.MuLiqT(system->T(k.Point)));
      EXPECT_GT(c.c(), 300.0);
      EXPECT_EQ(c.FluidState(InletSide), TFluidState::fsLiquid);
    }
    if (k.Flow == FF::ffTwoPhaseWet || k.Flow == FF::ffTwoPhaseHomogeneous) {
      EXPECT_DOUBLE_EQ(c.Sigma(), r.SigmaLiqT(system->T(k.Point)));
      EXPECT_EQ(c.FluidState(k.Known), TFluidState::fsTwoPhase);
    }
    EXPECT_TRUE(c.WarnValue().Empty());
  }
}

TEST_F(LineComponentOnCycle, ExpansionElementOutletIsTheCyclesAndStays) {
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltLiquidLine);
  TQuadraticElement valve;
  valve.CalculationStart(*system, LT::ltLiquidLine);
  const double Pe = system->OperatingConditions().EvapOpCond().Pe();
  auto expectOutletOfPoint7 = [&] {
    EXPECT_DOUBLE_EQ(valve.P(OutletSide), Pe / 1e5);
    EXPECT_EQ(valve.T(OutletSide), system->T(7));
    EXPECT_EQ(valve.X(OutletSide), system->X(7));
    EXPECT_EQ(valve.Rho(OutletSide), system->D(7));
    EXPECT_EQ(valve.TDew(OutletSide), system->T(1));
    EXPECT_EQ(valve.TBub(OutletSide), system->T(9));
  };
  expectOutletOfPoint7();
  // The speed of sound of the evaporating vapour.
  EXPECT_DOUBLE_EQ(valve.c(), system->OperatingConditions().Refrig().SpeedOfSoundTP(system->T(1) + 0.01, system->P(1)));
  valve.UpdateInOutProperties(system.get());
  expectOutletOfPoint7();
  EXPECT_EQ(valve.H(OutletSide), valve.H(InletSide));
  EXPECT_EQ(valve.FluidState(OutletSide), TFluidState::fsTwoPhase);
  EXPECT_FALSE(valve.WarnValue().HasWarning(WarningNoFlashingInExpansion));
}

TEST_F(LineComponentOnCycle, VoidFactorFollowsTheRefrigerantName) {
  struct TCase {
    const char* Refrigerant;
    double R717Factor;  // the tuning value
    double Expected;
  };
  const TCase cases[] = {
      {"R717", 0.71, 0.71},
      {"R717", 0.65, 0.65},   // the diagnostics setting changes it
      {"R134a", 0.65, 0.8},
      {"r717", 0.71, 0.8},    // the name is compared exactly
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Refrigerant);
    TScopedSetting factor(ModelSettings().VoidFactorR717, k.R717Factor);
    auto system = NewSystem("R717", TSystemType::stDry, -10.0, 35.0, LT::ltSuctionLine);
    system->OperatingConditions().SetRefrigerant(k.Refrigerant);
    ASSERT_EQ(system->OperatingConditions().Refrigerant(), k.Refrigerant);
    TQuadraticElement c;
    c.CalculationStart(*system, LT::ltSuctionLine);
    EXPECT_EQ(c.Void_facC(), k.Expected);
  }
}

TEST_F(LineComponentOnCycle, ComputedSideCompletedAfterThePressureDrop) {
  // A suction line of R134a: 0.2 bar lost, the same enthalpy at the outlet.
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltSuctionLine);
  TRefrigWrapper& r = system->OperatingConditions().Refrig();
  TQuadraticElement c;
  c.CalculationStart(*system, LT::ltSuctionLine);
  c.K = 0.2e5 / (c.m_dot() * c.m_dot());
  c.CalcPout();
  c.UpdateInOutProperties(system.get());
  EXPECT_NEAR(c.PressureDrop(), 0.2, 1e-12);
  const double P2 = c.P(OutletSide) * 1e5;
  EXPECT_EQ(c.H(OutletSide), c.H(InletSide));
  double t = 0.0, v = 0.0;
  r.TVHP(c.H(InletSide), P2, t, v);
  EXPECT_DOUBLE_EQ(c.T(OutletSide), t);
  EXPECT_DOUBLE_EQ(c.Rho(OutletSide), 1.0 / v);
  EXPECT_DOUBLE_EQ(c.TDew(OutletSide), r.TDewP(P2));
  EXPECT_DOUBLE_EQ(c.TBub(OutletSide), r.TBubP(P2));
  EXPECT_GE(c.X(OutletSide), 1.0);
  EXPECT_EQ(c.FluidState(OutletSide), TFluidState::fsGas);
  EXPECT_LT(c.T(OutletSide), c.T(InletSide));
  EXPECT_GT(c.DT_Dew(), 0.5) << "about 2.7 K per 0.2 bar at -10 degC";
  EXPECT_EQ(c.DT_sat(LT::ltSuctionLine), c.DT_Dew());

  // Backward: the inlet of a two-phase element from its known outlet.
  auto twoPhase = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltIntTwoPhaseLine);
  TQuadraticElement b;
  b.CalculationStart(*twoPhase, LT::ltIntTwoPhaseLine);
  b.K = 0.1e5 / (b.m_dot() * b.m_dot());
  b.CalcPin();
  b.UpdateInOutProperties(twoPhase.get());
  const double P1 = b.P(InletSide) * 1e5;
  EXPECT_NEAR(b.PressureDrop(), 0.1, 1e-12);
  EXPECT_EQ(b.H(InletSide), b.H(OutletSide));
  EXPECT_DOUBLE_EQ(b.X(InletSide), r.XPH(P1, b.H(OutletSide)));
  EXPECT_DOUBLE_EQ(b.T(InletSide), r.TPX(P1, b.X(InletSide)));
  EXPECT_DOUBLE_EQ(b.Rho(InletSide), 1.0 / r.VPX(P1, b.X(InletSide)));
  EXPECT_LT(b.X(InletSide), b.X(OutletSide)) << "less flash gas at the higher pressure";
}

TEST_F(LineComponentOnCycle, OutletPhaseWarnings) {
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltLiquidLine);
  const double Pc = system->P(6) / 1e5;
  const double Pe = system->P(1) / 1e5;
  const double hLiquid = system->H(6);    // subcooled liquid
  const double hVapour = system->H(2);    // superheated suction gas
  struct TCase {
    const char* Why;
    FF Flow;
    LT LineType;
    double H, X1, P2;
    int Warning;  // 0: none
  };
  const TCase cases[] = {
      {"liquid line flashing", FF::ffIncompressible, LT::ltIntSinglePhaseLiquidLine, hLiquid, 0.0, Pe, 20},
      {"liquid line staying liquid", FF::ffIncompressible, LT::ltIntSinglePhaseLiquidLine, hLiquid, 0.0, Pc - 0.1, 0},
      {"defrost drain may flash", FF::ffIncompressible, LT::ltHGDefIntDrainInLine, hLiquid, 0.0, Pe, 0},
      {"expansion without flashing", FF::ffExpansion, LT::ltLiquidLine, hLiquid, 0.0, Pc, 21},
      {"expansion of a wet inlet without flashing", FF::ffExpansion, LT::ltLiquidLine, hLiquid, 0.05, Pc, 0},
      {"expansion into two-phase", FF::ffExpansion, LT::ltLiquidLine, hLiquid, 0.0, Pe, 0},
      {"two-phase line carrying gas", FF::ffTwoPhaseHomogeneous, LT::ltIntTwoPhaseLine, hVapour, 1.0, Pe, 22},
      {"two-phase line carrying liquid", FF::ffTwoPhaseHomogeneous, LT::ltIntTwoPhaseLine, hLiquid, 0.0, Pc, 22},
      {"two-phase wet return is not checked", FF::ffTwoPhaseWet, LT::ltWetReturnLine, hVapour, 1.0, Pe, 0},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    TQuadraticElement c;
    c.CalculationStart(*system, LT::ltLiquidLine);
    c.ClearWarnings();
    c.SetFlow(k.Flow, InletSide, k.LineType);
    c.SetState(InletSide, Pc, k.H, k.X1);
    c.SetP(OutletSide, k.P2);
    c.UpdateInOutProperties(system.get());
    ASSERT_EQ(c.WarnValue().Count(), k.Warning == 0 ? 0 : 1);
    if (k.Warning != 0) {
      EXPECT_EQ(c.WarnValue().GetCode(0), k.Warning);
      EXPECT_FALSE(IsDefined(c.WarnValue().GetDataVal(0)));
    }
  }
}

TEST_F(LineComponentOnCycle, NeighbourStatesAreTakenOver) {
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltIntSinglePhaseLiquidLine);
  TRefrigWrapper& r = system->OperatingConditions().Refrig();
  // The first element of a liquid line loses so much that the liquid flashes.
  TQuadraticElement first;
  first.CalculationStart(*system, LT::ltIntSinglePhaseLiquidLine);
  first.K = (first.P(InletSide) - 5.0) * 1e5 / (first.m_dot() * first.m_dot());
  first.CalcPout();
  first.UpdateInOutProperties(system.get());
  ASSERT_GT(first.X(OutletSide), 0.0);
  ASSERT_EQ(first.FluidState(OutletSide), TFluidState::fsTwoPhase);
  ASSERT_EQ(first.FluidState(InletSide), TFluidState::fsLiquid);

  for (LT own : {LT::ltNone, LT::ltSuctionLine}) {
    SCOPED_TRACE(EnumName(own));
    TQuadraticElement next;
    next.CalculationStart(*system, LT::ltSuctionLine);
    next.InletFromComponentOutlet(*system, first, own);
    EXPECT_EQ(next.LineType(), own == LT::ltNone ? LT::ltIntSinglePhaseLiquidLine : LT::ltSuctionLine);
    EXPECT_EQ(next.P(InletSide), first.P(OutletSide));
    EXPECT_EQ(next.H(InletSide), first.H(OutletSide));
    EXPECT_EQ(next.X(InletSide), first.X(OutletSide));
    EXPECT_EQ(next.T(InletSide), first.T(OutletSide));
    EXPECT_EQ(next.Rho(InletSide), first.Rho(OutletSide));
    EXPECT_EQ(next.TBub(InletSide), first.TBub(OutletSide));
    EXPECT_EQ(next.TDew(InletSide), first.TDew(OutletSide));
    EXPECT_EQ(next.m_dot(), first.m_dot());
    // The inlet has the phase of the predecessor's outlet, not of its inlet.
    EXPECT_EQ(next.FluidState(InletSide), TFluidState::fsTwoPhase);
    EXPECT_DOUBLE_EQ(next.Rho_L(), 1.0 / r.VBubP(first.P(OutletSide) * 1e5));
    EXPECT_DOUBLE_EQ(next.Rho_G(), 1.0 / r.VDewP(first.P(OutletSide) * 1e5));
    EXPECT_DOUBLE_EQ(next.mu_L(), r.MuLiqT(first.TBub(OutletSide)));
  }
  // In the liquid line the flash gas turns the element's flow to two-phase.
  TQuadraticElement inLiquidLine;
  inLiquidLine.InletFromComponentOutlet(*system, first, LT::ltNone);
  EXPECT_EQ(inLiquidLine.FluidFlow(), FF::ffTwoPhaseHomogeneous);
  EXPECT_DOUBLE_EQ(inLiquidLine.Sigma(), r.SigmaLiqT(first.TBub(OutletSide)));

  // Backward: the outlet of an element before a two-phase element takes that element's inlet.
  auto after = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltIntTwoPhaseLine);
  TQuadraticElement last;
  last.CalculationStart(*after, LT::ltIntTwoPhaseLine);
  last.K = 0.1e5 / (last.m_dot() * last.m_dot());
  last.CalcPin();
  last.UpdateInOutProperties(after.get());
  TQuadraticElement before;
  before.OutletFromComponentInlet(*after, last, LT::ltNone);
  EXPECT_EQ(before.LineType(), LT::ltIntTwoPhaseLine);
  EXPECT_EQ(before.CalcIdx(), OutletSide);
  EXPECT_EQ(before.P(OutletSide), last.P(InletSide));
  EXPECT_EQ(before.H(OutletSide), last.H(InletSide));
  EXPECT_EQ(before.FluidState(OutletSide), last.FluidState(InletSide));
  EXPECT_DOUBLE_EQ(before.Sigma(), r.SigmaLiqT(last.TBub(InletSide)));
  // The expansion valve itself keeps its line type and becomes the expansion element.
  TQuadraticElement valve;
  valve.CalculationStart(*after, LT::ltLiquidLine);
  valve.OutletFromComponentInlet(*after, last, LT::ltLiquidLine);
  EXPECT_EQ(valve.LineType(), LT::ltLiquidLine);
  EXPECT_EQ(valve.FluidFlow(), FF::ffExpansion);
  EXPECT_EQ(valve.CalcIdx(), InletSide);
}

TEST_F(LineComponentOnCycle, MassFlowForAPressureDrop) {
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltSuctionLine);
  TQuadraticElement c;
  c.CalculationStart(*system, LT::ltSuctionLine);
  c.K = 2.0;  // Pa per (kg/h)^2
  // 0.5 bar = 2 m^2: m = 158.1 kg/h.
  const double m = c.mDotDP(0.5, 100.0, 1000.0);
  EXPECT_NEAR(m, std::sqrt(0.5e5 / 2.0), 1e-3);
  EXPECT_EQ(c.DP_value(), 0.5);
  c.Setm_dot(m);
  c.CalcPout();
  EXPECT_NEAR(c.PressureDrop(), 0.5, 1e-6);
  // No mass flow up to the limit makes the drop.
  EXPECT_EQ(c.mDotDP(0.5, 50.0, 100.0), -5.0);
}

TEST_F(LineComponentOnCycle, CriticalLimits) {
  auto system = NewSystem("R744", TSystemType::stDry, -30.0, -5.0, LT::ltSuctionLine);
  const double Pck = system->OperatingConditions().Refrig().PCK();
  EXPECT_TRUE(TLineComponent::IsBelowCritical(*system, (Pck - 10001.0) / 1e5));
  EXPECT_FALSE(TLineComponent::IsBelowCritical(*system, (Pck - 9999.0) / 1e5));
  TTCHighPressureOpCond& hp = system->OperatingConditions().TCHPOpCond();
  hp.SetPgc(Pck - 20000.0);
  EXPECT_TRUE(TLineComponent::PgcSubcritical(*system));
  hp.SetPgc(Pck);
  EXPECT_FALSE(TLineComponent::PgcSubcritical(*system));
}

} // namespace
} // namespace fp
