#include "model/CPipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "LineTestSupport.h"
#include "model/CDataStorage.h"
#include "model/CFitting.h"
#include "model/Correlations.h"
#include "model/UModelSettings.h"
#include "model/VoidCorrelations.h"
#include "properties/UExceptions.h"
#include "properties/UNumericSolvers.h"

namespace fp {
namespace {

using LT = TLineType;
using FF = TFluidFlow;

constexpr double g = 9.81;

// A pipe that records the length of every segment it computes a pressure drop for (each drop
// starts by clearing the warnings), and whose direction a test may turn.
class TTestPipe : public TPipe {
public:
  std::vector<double> Segments;
  void ClearWarnings() override {
    Segments.push_back(Length());
    TPipe::ClearWarnings();
  }
  void SetCalcIdx(int Value) { FCalcIdx = Value; }
};

// Darcy friction factor of the implicit Colebrook equation, by fixed-point iteration.
double ColebrookByIteration(double RelRoughness, double Re) {
  double invSqrtF = 8.0;
  for (int i = 0; i < 100; ++i)
    invSqrtF = -2.0 * std::log10(RelRoughness / 3.7 + 2.51 / Re * invSqrtF);
  return 1.0 / (invSqrtF * invSqrtF);
}

// Copper: roughness 1.5 um.
void Shape(TPipe& Pipe, double IDmm, double Length, double Angle) {
  Pipe.SetID(IDmm);
  Pipe.SetRoughness(0.0015);
  Pipe.SetLength(Length);
  Pipe.SetAngle(Angle);
}

// ---- the pressure-drop laws on their own ----

TEST(Pipe, NewPipeAndItsSizes) {
  TPipe pipe;
  EXPECT_EQ(pipe.MinOperatingTemp(), -273.15);
  EXPECT_EQ(pipe.MaxOperatingTemp(), 1000.0);
  EXPECT_EQ(pipe.MaxWorkingPressureGauge(), 1000.0);
  EXPECT_EQ(pipe.Angle(), 0.0);
  EXPECT_EQ(pipe.Length(), 0.0);
  EXPECT_EQ(pipe.ClassName(), "TPipe");
  pipe.SetID(26.0);
  EXPECT_DOUBLE_EQ(pipe.ID_1(), 26.0);
  EXPECT_DOUBLE_EQ(pipe.ID_2(), 26.0);
  pipe.SetRoughness(0.0015);
  EXPECT_DOUBLE_EQ(pipe.Roughness(), 0.0015);
}

TEST(Pipe, StaticHeadOfASinglePhasePipe) {
  // Liquid R134a-like: 1150 kg/m3, 2e-4 Pa s, 0.15 kg/s in a 16 mm pipe of 5 m.
  struct TCase {
    double Angle;
    double StaticHead;  // Pa, added to the friction drop
  };
  const double rho = 1150.0, L = 5.0;
  const TCase cases[] = {
      {0.0, 0.0},
      {90.0, g * rho * L},      // rising: the column is lifted
      {-90.0, -g * rho * L},    // falling: the column pushes
      {30.0, g * rho * L * 0.5},
      {180.0, 0.0},             // reversed but level
  };
  TPipe level;
  Shape(level, 16.0, L, 0.0);
  const double friction = level.DP_OnePhase(540.0, rho, 2e-4, 900.0);
  EXPECT_GT(level.Re(), 3000.0);
  // Darcy-Weisbach with the pipe's own friction factor.
  const double v = 0.15 / (rho * std::numbers::pi / 4.0 * 0.016 * 0.016);
  EXPECT_NEAR(friction, ColebrookByIteration(0.0015 / 16.0, level.Re()) * L / 0.016 * rho * v * v / 2.0, 1e-6 * friction);
  for (const TCase& k : cases) {
    TPipe pipe;
    Shape(pipe, 16.0, L, k.Angle);
    EXPECT_NEAR(pipe.DP_OnePhase(540.0, rho, 2e-4, 900.0), friction + k.StaticHead, 1e-9 * (friction + rho * g * L))
        << "angle " << k.Angle;
    EXPECT_EQ(pipe.m_dot(), 540.0);
    EXPECT_EQ(pipe.Rho(InletSide), rho);
  }
}

TEST(Pipe, ChokedSinglePhaseFlowWarns) {
  TPipe pipe;
  Shape(pipe, 10.0, 1.0, 0.0);
  // 0.5 kg/s of vapour at 2 kg/m3 through 10 mm: about 3200 m/s, far above 150 m/s.
  pipe.DP_OnePhase(1800.0, 2.0, 1e-5, 150.0);
  ASSERT_TRUE(pipe.WarnValue().HasWarning(WarningChokedFlow));
  EXPECT_NEAR(pipe.WarnValue().GetDataVal(0), 0.5 / (2.0 * std::numbers::pi / 4.0 * 1e-4), 1e-9);
  EXPECT_EQ(pipe.WarnValue().GetDataComp(0), 150.0);
  pipe.DP_OnePhase(36.0, 2.0, 1e-5, 150.0);
  EXPECT_TRUE(pipe.WarnValue().Empty()) << "every drop starts with empty lists";
}

// A property the fluid data could not give (the undefined value, zero, NaN) must stop the drop
// rather than turn into a finite number: an undefined viscosity gives a Reynolds number of about
// -1e-296 and with it a "laminar" friction factor that no error would reveal. The march's guard
// turns the raise into the element's calculation error.
TEST(Pipe, DropsRefuseFluidPropertiesTheDataCouldNotGive) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct TCase {
    const char* Why;
    double Rho, Mu;                                // single phase
    double RhoL, RhoG, MuL, MuG, Sigma;            // two phase
  };
  const TCase cases[] = {
      {"density undefined", UndefinedValue, 2e-4, UndefinedValue, 10.0, 2.6e-4, 1.1e-5, 0.012},
      {"viscosity undefined", 1200.0, UndefinedValue, 1300.0, 10.0, UndefinedValue, 1.1e-5, 0.012},
      {"vapour viscosity zero", 1200.0, 0.0, 1300.0, 10.0, 2.6e-4, 0.0, 0.012},
      {"vapour density NaN", nan, 2e-4, 1300.0, nan, 2.6e-4, 1.1e-5, 0.012},
      {"viscosity negative; surface tension undefined", 1200.0, -1e-4, 1300.0, 10.0, 2.6e-4, 1.1e-5, UndefinedValue},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    TPipe pipe;
    Shape(pipe, 22.0, 3.0, 0.0);
    TBend bend;
    bend.SetID(22.0);
    bend.SetRadius(22.0);
    EXPECT_THROW(pipe.DP_OnePhase(200.0, k.Rho, k.Mu, 150.0), EMathError);
    EXPECT_THROW(bend.DP_OnePhase(200.0, k.Rho, k.Mu, 150.0), EMathError);
    EXPECT_THROW(pipe.DP_TwoPhase(200.0, 0.3, k.RhoL, k.RhoG, k.MuL, k.MuG, k.Sigma, 2e5, 40.6e5, 0.8, 0.0), EMathError);
    EXPECT_THROW(bend.DP_TwoPhase(200.0, 0.3, k.RhoL, k.RhoG, k.MuL, k.MuG, k.Sigma, 0.0), EMathError);
  }
  // A speed of sound the data could not give checks nothing; it is no limit of -1e301 m/s.
  TPipe pipe;
  Shape(pipe, 22.0, 3.0, 0.0);
  EXPECT_GT(pipe.DP_OnePhase(200.0, 1200.0, 2e-4, UndefinedValue), 0.0);
  EXPECT_TRUE(pipe.WarnValue().Empty());
}

TEST(Pipe, TwoPhaseDropOfALevelPipeIsFrictionOnly) {
  TPipe pipe;
  Shape(pipe, 22.0, 3.0, 0.0);
  const double G = 200.0 / 3600.0 / (std::numbers::pi / 4.0 * 0.022 * 0.022);
  const double expected =
      FriedelPressureGradient(0.022, 0.0, 1.5e-6, G, 0.3, 1300.0, 10.0, 2.6e-4, 1.1e-5, 0.012) * 3.0;
  EXPECT_NEAR(pipe.DP_TwoPhase(200.0, 0.3, 1300.0, 10.0, 2.6e-4, 1.1e-5, 0.012, 2e5, 40.6e5, 0.8, 0.0), expected,
              1e-9 * expected);
  EXPECT_EQ(pipe.Re(), -1.0);
  EXPECT_DOUBLE_EQ(pipe.Rho(InletSide), 1.0 / (0.3 / 10.0 + 0.7 / 1300.0));
  // Only the static head counts: nothing for a level pipe.
  TScopedSetting staticOnly(ModelSettings().StaticDPOnly, true);
  EXPECT_EQ(pipe.DP_TwoPhase(200.0, 0.3, 1300.0, 10.0, 2.6e-4, 1.1e-5, 0.012, 2e5, 40.6e5, 0.8, 0.0), 0.0);
}

TEST(Pipe, TwoPhaseStaticHeadUsesTheVoidFractionOfTheDirection) {
  // Ammonia-like two-phase flow, 2 bar of 113 bar critical, void factor 0.71.
  const double rhoL = 680.0, rhoG = 1.6, x = 0.2, L = 4.0;
  struct TCase {
    double Angle;
    int Model;  // the void-fraction model the static head must use
  };
  const TCase cases[] = {
      {90.0, DefaultVoidFractionModel},  // rising: the tuning's model (Kowalczewski)
      {-90.0, 0},                        // falling: homogeneous
  };
  const double G = 300.0 / 3600.0 / (std::numbers::pi / 4.0 * 0.05 * 0.05);
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Angle);
    TPipe pipe;
    Shape(pipe, 50.0, L, k.Angle);
    const double dp = pipe.DP_TwoPhase(300.0, x, rhoL, rhoG, 1.9e-4, 8.5e-6, 0.03, 2e5, 113.3e5, 0.71, 0.0);
    const double alpha = std::clamp(
        VoidFractionByModel(k.Model, 0.05, G, x, rhoL, rhoG, 1.9e-4, 0.03, 2e5, 113.3e5, 0.71), 0.0, 1.0);
    EXPECT_DOUBLE_EQ(ModelSettings().LastVoidFraction, alpha);
    const double column = g * (alpha * rhoG + (1.0 - alpha) * rhoL) * L;
    // The upward and downward friction constants differ; the static head is the rest.
    const double pipeFriction =
        FriedelPressureGradient(0.05, -L * std::sin(k.Angle * std::numbers::pi / 180.0), 1.5e-6, G, x, rhoL, rhoG,
                                1.9e-4, 8.5e-6, 0.03) * L;
    EXPECT_NEAR(dp, pipeFriction + (k.Angle > 0 ? column : -column), 1e-9 * column);
  }
}

// ---- marches through a calculated cycle ----

class PipeInLine : public test::TWithRefrigerationSystem {};

TEST_F(PipeInLine, MarchInSegmentsOfTheSetLength) {
  struct TCase {
    double Length;
    double Segment;
    std::vector<double> Segments;
  };
  const TCase cases[] = {
      {2.5, 1.0, {1.0, 1.0, 0.5}},
      {3.0, 1.0, {1.0, 1.0, 1.0}},
      {2.5, 0.75, {0.75, 0.75, 0.75, 0.25}},
      {1.0 + 5e-6, 1.0, {1.0}},  // a rest within 1e-5 m is no segment
      {1e-5, 1.0, {}},           // too short for any
      {0.0, 1.0, {}},            // no length typed
      {-5.0, 1.0, {}},           // a negative length is none
  };
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltSuctionLine);
  for (const TCase& k : cases) {
    SCOPED_TRACE(std::to_string(k.Length) + " m in " + std::to_string(k.Segment) + " m");
    TScopedSetting segment(ModelSettings().PipeSegmentLength, k.Segment);
    TTestPipe pipe;
    pipe.SetID(28.0);
    pipe.SetLength(k.Length);
    pipe.CalculationStart(*system, LT::ltSuctionLine);
    pipe.CalcPout();
    ASSERT_EQ(pipe.Segments.size(), k.Segments.size());
    for (std::size_t i = 0; i < k.Segments.size(); ++i)
      EXPECT_NEAR(pipe.Segments[i], k.Segments[i], 1e-12) << "segment " << i;
    EXPECT_EQ(pipe.Length(), k.Length);
    EXPECT_TRUE(pipe.ErrValue().Empty());
    // The inlet state is the one before the march.
    EXPECT_DOUBLE_EQ(pipe.P(InletSide), system->P(2) / 1e5);
    EXPECT_EQ(pipe.H(InletSide), system->H(2));
    if (k.Segments.empty()) {
      // No segment, no drop: the outlet is the inlet state, not what the outlet held before.
      EXPECT_EQ(pipe.P(OutletSide), pipe.P(InletSide));
      EXPECT_EQ(pipe.H(OutletSide), pipe.H(InletSide));
      EXPECT_NEAR(pipe.T(OutletSide), pipe.T(InletSide), 1e-6);
      EXPECT_EQ(pipe.Charge(), 0.0);
    } else {
      EXPECT_GT(pipe.PressureDrop(), 0.0);
    }
  }
}

TEST_F(PipeInLine, SuctionLineAgainstAHandCalculation) {
  // 20 m of 28 mm copper (roughness 1.5 um) in the suction line of a 10 kW R134a plant at
  // -10/40 degC: the pressure drop from Darcy-Weisbach with the library's density and viscosity.
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltSuctionLine);
  TRefrigWrapper& r = system->OperatingConditions().Refrig();
  TPipe pipe;
  Shape(pipe, 28.0, 20.0, 0.0);
  pipe.CalculationStart(*system, LT::ltSuctionLine);
  pipe.CalcPout();
  pipe.UpdateInOutProperties(system.get());
  ASSERT_TRUE(pipe.ErrValue().Empty());

  const double m = system->MdotLine();                 // kg/s
  const double D = 0.028, L = 20.0, A = std::numbers::pi / 4.0 * D * D;
  const double P1 = system->P(2), H1 = system->H(2);   // Pa, J/kg
  auto darcyWeisbach = [&](double rho, double mu) {
    const double v = m / (rho * A);
    const double Re = rho * v * D / mu;
    return ColebrookByIteration(1.5e-6 / D, Re) * L / D * rho * v * v / 2.0;
  };
  // First with the inlet state, then with the state halfway down the pipe.
  const double dp0 = darcyWeisbach(r.RhoPH(P1, H1), r.MuGasTP(r.TPH(P1, H1), P1));
  const double Pm = P1 - dp0 / 2.0;
  const double dpHand = darcyWeisbach(r.RhoPH(Pm, H1), r.MuGasTP(r.TPH(Pm, H1), Pm));
  const double dpPipe = pipe.PressureDrop() * 1e5;
  EXPECT_NEAR(dpPipe, dpHand, 0.02 * dpHand) << "pipe " << dpPipe << " Pa, hand " << dpHand << " Pa";
  EXPECT_GT(dpHand, 3000.0) << "a drop worth measuring";
  // The outlet is the adiabatic state at the lower pressure; the saturation drop follows.
  EXPECT_EQ(pipe.H(OutletSide), H1);
  EXPECT_NEAR(pipe.DT_Dew(), r.TDewP(P1) - r.TDewP(P1 - dpPipe), 1e-9);
  // Charge: the vapour held in 20 m at the mean density.
  const double rhoMean = (pipe.Rho(InletSide) + pipe.Rho(OutletSide)) / 2.0;
  EXPECT_NEAR(pipe.Charge(), A * L * rhoMean, 0.005 * A * L * rhoMean);
  EXPECT_GT(pipe.Re(), 1e5);
}

TEST_F(PipeInLine, RisingLiquidLineAddsTheColumn) {
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltIntSinglePhaseLiquidLine);
  auto dropAt = [&](double angle) {
    TPipe pipe;
    Shape(pipe, 12.0, 6.0, angle);
    pipe.CalculationStart(*system, LT::ltIntSinglePhaseLiquidLine);
    pipe.CalcPout();
    EXPECT_TRUE(pipe.ErrValue().Empty());
    return pipe.PressureDrop() * 1e5;
  };
  const double rho = system->D(6);
  EXPECT_NEAR(dropAt(90.0) - dropAt(0.0), g * rho * 6.0, 1e-6 * g * rho * 6.0);
  EXPECT_NEAR(dropAt(-90.0) - dropAt(0.0), -g * rho * 6.0, 1e-6 * g * rho * 6.0);
}

TEST_F(PipeInLine, BackwardMarchMirrorsTheForwardOne) {
  // The two-phase line after an expansion valve is computed from its known outlet back to its
  // inlet; marching forward from that inlet must come back to the outlet pressure, up to the
  // difference of evaluating each segment at its other end.
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltIntTwoPhaseLine);
  TTestPipe back;
  back.SetID(16.0);
  back.SetLength(5.0);
  back.CalculationStart(*system, LT::ltIntTwoPhaseLine);
  ASSERT_EQ(back.CalcIdx(), OutletSide);
  back.CalcPin();
  back.UpdateInOutProperties(system.get());
  ASSERT_TRUE(back.ErrValue().Empty());
  EXPECT_DOUBLE_EQ(back.P(OutletSide), system->P(7) / 1e5) << "the outlet state from before the march";
  EXPECT_EQ(back.Segments.size(), 5u);
  EXPECT_GT(back.PressureDrop(), 0.05);

  // An element ending where the pipe begins hands its state to a forward march.
  TPipe before;
  before.OutletFromComponentInlet(*system, back, LT::ltNone);
  TTestPipe forward;
  forward.SetID(16.0);
  forward.SetLength(5.0);
  forward.CalculationStart(*system, LT::ltIntTwoPhaseLine);
  forward.InletFromComponentOutlet(*system, before, LT::ltNone);
  forward.SetCalcIdx(InletSide);
  forward.CalcPout();
  forward.UpdateInOutProperties(system.get());
  ASSERT_TRUE(forward.ErrValue().Empty()) << forward.ErrValue().GetCode(0);
  EXPECT_NEAR(forward.P(OutletSide), back.P(OutletSide), 0.03 * back.PressureDrop());
  EXPECT_NEAR(forward.X(OutletSide), system->X(7), 0.002);
}

TEST_F(PipeInLine, TwoPhaseVelocityWarnings) {
  // R134a after the expansion valve, 5 m; the limit decides which warning, if any, comes.
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltIntTwoPhaseLine);
  TPipe reference;
  Shape(reference, 10.0, 5.0, 0.0);
  reference.CalculationStart(*system, LT::ltIntTwoPhaseLine);
  reference.CalcPin();
  const double v1 = reference.Velocity_1();
  const double v2 = reference.Velocity_2();
  ASSERT_LT(v1, v2) << "the flow speeds up as it loses pressure and flashes";
  struct TCase {
    double Limit;
    int Warning;  // 0: none
  };
  const TCase cases[] = {
      {(v1 + v2) / 2.0, 15},  // only the outlet is too fast
      {v1 / 2.0, 14},         // the inlet is too fast already: the outlet is not reported
      {v2 * 1.01, 0},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Limit);
    TScopedSetting limit(ModelSettings().MaxTwoPhaseVelocity, k.Limit);
    TPipe pipe;
    Shape(pipe, 10.0, 5.0, 0.0);
    pipe.CalculationStart(*system, LT::ltIntTwoPhaseLine);
    pipe.CalcPin();
    ASSERT_EQ(pipe.WarnValue().Count(), k.Warning == 0 ? 0 : 1);
    if (k.Warning != 0) {
      EXPECT_EQ(pipe.WarnValue().GetCode(0), k.Warning);
      EXPECT_DOUBLE_EQ(pipe.WarnValue().GetDataVal(0), k.Warning == 14 ? v1 : v2);
      EXPECT_EQ(pipe.WarnValue().GetDataComp(0), k.Limit);
    }
  }
  // Single-phase flow is never held against the two-phase limit.
  TScopedSetting limit(ModelSettings().MaxTwoPhaseVelocity, 0.01);
  auto suction = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltSuctionLine);
  TPipe gas;
  Shape(gas, 10.0, 5.0, 0.0);
  gas.CalculationStart(*suction, LT::ltSuctionLine);
  gas.CalcPout();
  EXPECT_FALSE(gas.WarnValue().HasWarnings({14, 15}));
}

TEST_F(PipeInLine, OneStepCalculation) {
  auto system = NewSystem("R717", TSystemType::stPump, -30.0, 35.0, LT::ltWetReturnLine);
  TScopedSetting limit(ModelSettings().MaxTwoPhaseVelocity, 0.01);
  TPipe segmented;
  Shape(segmented, 40.0, 10.0, 0.0);
  segmented.CalculationStart(*system, LT::ltWetReturnLine);
  segmented.CalcPout();
  ASSERT_TRUE(segmented.ErrValue().Empty());
  EXPECT_TRUE(segmented.WarnValue().HasWarning(14));
  const double charge = segmented.Charge();
  EXPECT_GT(charge, 0.0);

  TScopedSetting oneStep(ModelSettings().PipeAsOneLength, true);
  segmented.CalcPout();
  EXPECT_TRUE(segmented.ErrValue().Empty());
  EXPECT_FALSE(segmented.WarnValue().HasWarnings({14, 15})) << "no velocity check in one step";
  EXPECT_EQ(segmented.Charge(), charge) << "the charge of the last segmented calculation stays";
  EXPECT_GT(segmented.PressureDrop(), 0.0);
}

TEST_F(PipeInLine, ArithmeticFaultsBecomeError51) {
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltSuctionLine);
  struct TCase {
    const char* Why;
    void (*Prepare)(TPipe&);
  };
  const TCase cases[] = {
      {"no mass flow: Re = 0 and 64/Re", [](TPipe& p) { p.Setm_dot(0.0); }},
      {"no inner diameter", [](TPipe& p) { p.SetID(0.0); }},
  };
  for (bool oneStep : {false, true}) {
    TScopedSetting step(ModelSettings().PipeAsOneLength, oneStep);
    for (const TCase& k : cases) {
      SCOPED_TRACE(std::string(k.Why) + (oneStep ? ", one step" : ", segments"));
      std::feclearexcept(FE_ALL_EXCEPT);
      TPipe pipe;
      Shape(pipe, 28.0, 2.5, 0.0);
      pipe.CalculationStart(*system, LT::ltSuctionLine);
      k.Prepare(pipe);
      pipe.CalcPout();
      ASSERT_EQ(pipe.ErrValue().Count(), 1);
      EXPECT_EQ(pipe.ErrValue().GetCode(0), ErrorCalculatingComponent);
      EXPECT_FALSE(IsDefined(pipe.ErrValue().GetDataVal(0)));
      EXPECT_EQ(pipe.Length(), 2.5);
      for (int side : {InletSide, OutletSide})
        for (double value : {pipe.P(side), pipe.T(side), pipe.Rho(side), pipe.H(side)})
          EXPECT_TRUE(std::isfinite(value)) << "no NaN or infinity is left behind";
      EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0) << "the fault was handled here";
    }
  }
}

TEST_F(PipeInLine, NoSystemOrNoSegmentLengthStillEnds) {
  // A pipe never set up for a line can compute one segment but not march on: error 51.
  TPipe alone;
  Shape(alone, 28.0, 2.5, 0.0);
  alone.Setm_dot(200.0);
  alone.SetRho(InletSide, 10.0);
  alone.CalcPout();
  ASSERT_EQ(alone.ErrValue().Count(), 1);
  EXPECT_EQ(alone.ErrValue().GetCode(0), ErrorCalculatingComponent);
  EXPECT_EQ(alone.Length(), 2.5);

  // A segment length of zero would never reach the end of the pipe: at most 1000 segments.
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltSuctionLine);
  TScopedSetting segment(ModelSettings().PipeSegmentLength, 0.0);
  TTestPipe pipe;
  Shape(pipe, 28.0, 0.5, 0.0);
  pipe.CalculationStart(*system, LT::ltSuctionLine);
  pipe.CalcPout();
  EXPECT_TRUE(pipe.ErrValue().Empty());
  EXPECT_EQ(pipe.Segments.size(), 1000u);
  TPipe whole;
  Shape(whole, 28.0, 0.5, 0.0);
  whole.CalculationStart(*system, LT::ltSuctionLine);
  {
    TScopedSetting one(ModelSettings().PipeSegmentLength, 1.0);
    whole.CalcPout();
  }
  EXPECT_NEAR(pipe.PressureDrop(), whole.PressureDrop(), 0.01 * whole.PressureDrop());

  // Nor does a pipe kilometres long take a step per metre: 2 km in 1000 segments of 2 m, which
  // give the drop of metre steps within 0.1 % (compared on 1 km).
  const auto march = [&](double Length, double Segment) {
    TTestPipe marched;
    Shape(marched, 54.0, Length, 0.0);
    marched.CalculationStart(*system, LT::ltSuctionLine);
    TScopedSetting setting(ModelSettings().PipeSegmentLength, Segment);
    marched.CalcPout();
    EXPECT_TRUE(marched.ErrValue().Empty()) << Length << " m";
    return std::make_pair(marched.Segments, marched.PressureDrop());
  };
  const auto [longSegments, longDrop] = march(2000.0, 1.0);
  ASSERT_EQ(longSegments.size(), 1000u);
  EXPECT_NEAR(longSegments.front(), 2.0, 1e-9);
  EXPECT_GT(longDrop, 0.0);
  EXPECT_NEAR(march(1000.0, 2.0).second, march(1000.0, 1.0).second, 1e-3 * march(1000.0, 1.0).second);
}

// ---- storage, copies and order ----

TEST(Pipe, StorageRoundTripAndDefaults) {
  TPipe pipe;
  Shape(pipe, 26.0, 12.5, -45.0);
  pipe.SetProductID("Copper 28 x 1");
  pipe.SetNS_mm_1(28.0);
  pipe.SetOD(28.0);
  pipe.SetMaxOperatingTemp(150.0);
  pipe.SetMinOperatingTemp(-60.0);
  pipe.SetMaxWorkingPressureGauge(45.0);
  TDataStorage storage(false, "pipe");
  pipe.SaveToStorage(storage, "Line", "Item_1_");
  EXPECT_DOUBLE_EQ(storage.ReadDouble("Line", "Item_1_Roughness", 0.0), 1.5e-6) << "roughness is stored in m";
  EXPECT_EQ(storage.ReadDouble("Line", "Item_1_MaxOperatingGaugePres", 0.0), 45.0);

  TPipe back;
  back.LoadFromStorage(storage, "Line", "Item_1_");
  EXPECT_EQ(back.ProductID(), "Copper 28 x 1");
  EXPECT_DOUBLE_EQ(back.ID(), 26.0);
  EXPECT_DOUBLE_EQ(back.Roughness(), 0.0015);
  EXPECT_EQ(back.Length(), 12.5);
  EXPECT_EQ(back.Angle(), -45.0);
  EXPECT_EQ(back.OD(), 28.0);
  EXPECT_EQ(back.MaxOperatingTemp(), 150.0);
  EXPECT_EQ(back.MinOperatingTemp(), -60.0);
  EXPECT_EQ(back.MaxWorkingPressureGauge(), 45.0);

  TPipe older;
  Shape(older, 10.0, 3.0, 10.0);
  older.SetMaxOperatingTemp(5.0);
  older.LoadFromStorage(storage, "Line", "Missing_");
  EXPECT_EQ(older.Roughness(), 0.0);
  EXPECT_EQ(older.Length(), 0.0);
  EXPECT_EQ(older.Angle(), 0.0);
  EXPECT_EQ(older.MaxOperatingTemp(), 1000.0);
  EXPECT_EQ(older.MinOperatingTemp(), -273.15);
  EXPECT_EQ(older.MaxWorkingPressureGauge(), 1000.0);
}

TEST(Pipe, CopiesAndOrder) {
  TPipe pipe;
  Shape(pipe, 26.0, 12.5, 30.0);
  pipe.SetOD(28.0);
  pipe.SetMaxWorkingPressureGauge(45.0);
  pipe.SetNS_mm_1(28.0);
  pipe.DP_OnePhase(100.0, 10.0, 1e-5, 200.0);
  auto copy = pipe.CreateCopy();
  auto* p = dynamic_cast<TPipe*>(copy.get());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Length(), 12.5);
  EXPECT_EQ(p->Angle(), 30.0);
  EXPECT_DOUBLE_EQ(p->Roughness(), 0.0015);
  EXPECT_EQ(p->OD(), 28.0);
  EXPECT_EQ(p->MaxWorkingPressureGauge(), 45.0);
  EXPECT_DOUBLE_EQ(p->ID(), 26.0);
  EXPECT_EQ(p->Re(), 0.0) << "results are not copied";

  struct TCase {
    double ID1, ID2, OtherID1, OtherID2;
    int Expected;
  };
  // The larger of the two inner diameters decides.
  const TCase cases[] = {
      {20.0, 20.0, 26.0, 26.0, -1},
      {20.0, 30.0, 26.0, 26.0, 1},
      {26.0, 26.0, 26.0, 0.0, 0},  // an unset outlet reads as the inlet
  };
  for (const TCase& k : cases) {
    TPipe a, b;
    a.SetID_1(k.ID1);
    a.SetID_2(k.ID2);
    b.SetID_1(k.OtherID1);
    b.SetID_2(k.OtherID2);
    a.SetProductID("A");
    b.SetProductID("A");
    EXPECT_EQ(a.Compare(b), k.Expected) << k.ID1 << "/" << k.ID2 << " against " << k.OtherID1 << "/" << k.OtherID2;
  }
}

} // namespace
} // namespace fp
