#include "model/CFitting.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "LineTestSupport.h"
#include "model/CDataStorage.h"
#include "model/Correlations.h"
#include "model/UModelSettings.h"

namespace fp {
namespace {

using LT = TLineType;

double Area(double Dmm) { return std::numbers::pi / 4.0 * Dmm * Dmm * 1e-6; }

void ShapeReducer(TReducer& Reducer, double D1, double D2, double LengthMm) {
  Reducer.SetID_1(D1);
  Reducer.SetID_2(D2);
  Reducer.SetLength(LengthMm);
}

// ---- loss coefficients ----

TEST(Fitting, ReducerLossCoefficients) {
  struct TCase {
    double D1, D2, LengthMm;
    double Zeta;
    const char* Why;
  };
  // Values from the polynomials of the fits evaluated separately.
  const TCase cases[] = {
      {50.0, 32.0, 0.0, 0.4359216429691863, "contraction, c = 0.41"},
      {50.0, 32.0, 100.0, 0.4359216429691863, "contraction with a cone: at most 0.6"},
      {32.0, 50.0, 0.0, 0.38114723069402323, "sudden expansion, c = 0.41 (Borda-Carnot: 0.35)"},
      {32.0, 50.0, 20.0, 0.2784274599226778, "diffuser, 2L/d1 = 1.25"},
      {32.0, 50.0, 50.0, 0.15434022257117186, "diffuser, 2L/d1 = 3.125"},
      {32.0, 50.0, 100.0, 0.06, "long diffuser: the fit's lower limit"},
      {32.0, 50.0, 400.0, 0.06, "2L/d1 = 25 counts as 20: still the lower limit"},
      {25.0, 54.0, 0.0, 0.633803540994889, "area ratio above 4"},
      {25.0, 54.0, 200.0, 0.633803540994889, "area ratio above 4: the length does not count"},
      {28.0, 28.0, 0.0, 0.0, "equal diameters lose nothing (the fit gives -0.0066)"},
      {28.0, 28.0, 50.0, 0.0, "equal diameters with a length"},
      {28.0, 0.0, 0.0, 0.0, "an unset outlet diameter is the inlet's"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    TReducer r;
    ShapeReducer(r, k.D1, k.D2, k.LengthMm);
    EXPECT_NEAR(r.LossCoefficient(2e-4, 1000.0), k.Zeta, 1e-12);
    EXPECT_DOUBLE_EQ(r.FlowDiameter(), std::min(k.D1, k.D2 > 0.0 ? k.D2 : k.D1) / 1000.0);
  }
  // Only the contraction fit dips below zero, within 0.7 % of equal diameters.
  for (int permille = 900; permille < 1000; ++permille) {
    const double ratio = permille / 1000.0;
    TReducer a, b;
    ShapeReducer(a, 30.0, 30.0 * ratio, 0.0);
    ShapeReducer(b, 30.0 * ratio, 30.0, 0.0);
    EXPECT_GE(a.LossCoefficient(2e-4, 1000.0), 0.0) << ratio;
    EXPECT_GT(b.LossCoefficient(2e-4, 1000.0), 0.0) << ratio;
  }
}

TEST(Fitting, DiffuserCoefficientStaysInItsRange) {
  for (double a = 0.0; a <= 40.0; a += 0.5)
    for (double b = 1.0; b <= 8.0; b += 0.25) {
      const double k = DiffuserCoefficient(a, b);
      EXPECT_GE(k, 0.06);
      EXPECT_LE(k, 0.55);
    }
  // Cones longer than 20 inlet radii are taken as 20: no jump at 20.
  EXPECT_EQ(DiffuserCoefficient(20.0, 2.0), DiffuserCoefficient(20.000001, 2.0));
  EXPECT_EQ(DiffuserCoefficient(5.0, 4.0), DiffuserCoefficient(5.0, 9.0)) << "area ratios above 4 count as 4";
}

TEST(Fitting, BendLossCoefficient) {
  TBend bend;
  bend.SetID(20.0);
  bend.SetRadius(30.0);  // R/D = 1.5
  const double G = 1000.0, mu = 2e-4;  // Re = 1e5
  const double Re = 1e5;
  EXPECT_DOUBLE_EQ(bend.LossCoefficient(mu, G),
                   BendAngleCoefficient(false, 1.5) * BendReynoldsFactor(Re, 1.5) + BendFrictionTerm(Re))
      << "a new bend is a 45 degree bend";
  const double zeta45 = bend.LossCoefficient(mu, G);
  bend.SetAngle(TBendAngle::ba90deg);
  const double zeta90 = bend.LossCoefficient(mu, G);
  EXPECT_DOUBLE_EQ(zeta90, BendAngleCoefficient(true, 1.5) * BendReynoldsFactor(Re, 1.5) + BendFrictionTerm(Re));
  // Handbook figures for a smooth 90 degree bend of R/D 1.5: zeta 0.2 to 0.4.
  EXPECT_GT(zeta90, 0.15);
  EXPECT_LT(zeta90, 0.45);
  EXPECT_LT(zeta45, zeta90);
  EXPECT_DOUBLE_EQ(bend.FlowDiameter(), 0.02);
}

TEST(Fitting, SinglePhaseDropIsZetaTimesDynamicPressure) {
  TBend bend;
  bend.SetID(20.0);
  bend.SetRadius(20.0);
  bend.SetAngle(TBendAngle::ba90deg);
  const double m = 720.0, rho = 1200.0, mu = 2.5e-4;  // 0.2 kg/s of liquid
  const double G = 0.2 / Area(20.0);
  const double v = G / rho;
  EXPECT_DOUBLE_EQ(bend.DP_OnePhase(m, rho, mu, 600.0), bend.LossCoefficient(mu, G) * rho * v * v / 2.0);
  EXPECT_EQ(bend.L_eq(), 0.0);
  EXPECT_TRUE(bend.WarnValue().Empty());
  // Faster than sound: choked.
  bend.DP_OnePhase(m, rho, mu, v / 2.0);
  ASSERT_EQ(bend.WarnValue().Count(), 1);
  EXPECT_EQ(bend.WarnValue().GetCode(0), WarningChokedFlow);
  EXPECT_DOUBLE_EQ(bend.WarnValue().GetDataVal(0), v);
  EXPECT_DOUBLE_EQ(bend.WarnValue().GetDataComp(0), v / 2.0);
}

TEST(Fitting, TwoPhaseFrictionFactor) {
  struct TCase {
    double Re;
    double f;
    const char* Why;
  };
  const TCase cases[] = {
      {5e4, 0.021158943249453995, "Blasius"},
      {99999.0, 0.017792524010499477, "Blasius just below 1e5"},
      {1e5, 0.01763418521350914, "exactly 1e5: the second law"},
      {3e6, 0.009646359719221283, "the second law at its limit"},
      {4e6, 0.009646359719221283, "above 3e6: computed as 3e6"},
  };
  for (const TCase& k : cases)
    EXPECT_NEAR(FittingTwoPhaseFrictionFactor(k.Re), k.f, 1e-15) << k.Why;
}

TEST(Fitting, TwoPhaseDropOverTheEquivalentLength) {
  TBend bend;
  bend.SetID(20.0);
  bend.SetRadius(30.0);
  TScopedSetting limit(ModelSettings().MaxTwoPhaseVelocity, 1e9);
  const double D = 0.02, muL = 2e-4, m = 800.0;
  const double G = m / 3600.0 / Area(20.0);
  const double dp = bend.DP_TwoPhase(m, 0.3, 1200.0, 15.0, muL, 1.2e-5, 0.01, 0.0);
  const double Leq = bend.LossCoefficient(muL, G) * D / FittingTwoPhaseFrictionFactor(G * D / muL);
  EXPECT_NEAR(bend.L_eq(), Leq, 1e-12 * Leq);
  EXPECT_NEAR(dp, FriedelPressureGradient(D, 0.0, 0.0, G, 0.3, 1200.0, 15.0, muL, 1.2e-5, 0.01) * Leq, 1e-9 * dp);
  // A bend is worth a few tenths of a metre of pipe.
  EXPECT_GT(Leq, 0.1);
  EXPECT_LT(Leq, 1.0);
  bend.DP_OnePhase(m, 1200.0, muL, 600.0);
  EXPECT_EQ(bend.L_eq(), 0.0);
}

TEST(Fitting, TwoPhaseOutletVelocityWarning) {
  // 200 kg/h at x = 0.3: homogeneous density 1/(0.3/15 + 0.7/1200) = 48.6 kg/m3.
  const double rhoH = 1.0 / (0.3 / 15.0 + 0.7 / 1200.0);
  struct TCase {
    const char* Why;
    bool Reducer;
    double D1, D2;  // mm
    double vOut;    // expected outlet velocity, 0 when no warning
  };
  const TCase cases[] = {
      {"bend", false, 10.0, 10.0, 200.0 / 3600.0 / Area(10.0) / rhoH},
      {"bend without outlet diameter: the inlet's", false, 10.0, 0.0, 200.0 / 3600.0 / Area(10.0) / rhoH},
      {"bend with a wider outlet", false, 10.0, 20.0, 200.0 / 3600.0 / Area(20.0) / rhoH},
      {"reducer: never", true, 20.0, 10.0, 0.0},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    TScopedSetting limit(ModelSettings().MaxTwoPhaseVelocity, 1.0);
    std::unique_ptr<TFitting> fitting;
    if (k.Reducer)
      fitting = std::make_unique<TReducer>();
    else
      fitting = std::make_unique<TBend>();
    fitting->SetID_1(k.D1);
    fitting->SetID_2(k.D2);
    fitting->DP_TwoPhase(200.0, 0.3, 1200.0, 15.0, 2e-4, 1.2e-5, 0.01, 0.0);
    if (k.vOut == 0.0) {
      EXPECT_TRUE(fitting->WarnValue().Empty());
      EXPECT_FALSE(fitting->VelocityLimitApplies());
    } else {
      ASSERT_EQ(fitting->WarnValue().Count(), 1);
      EXPECT_EQ(fitting->WarnValue().GetCode(0), WarningFittingTwoPhaseVelocity);
      EXPECT_NEAR(fitting->WarnValue().GetDataVal(0), k.vOut, 1e-9 * k.vOut);
      EXPECT_EQ(fitting->WarnValue().GetDataComp(0), 1.0);
    }
  }
}

// ---- in a line ----

class FittingInLine : public test::TWithRefrigerationSystem {};

TEST_F(FittingInLine, SeveralFittingsInARow) {
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltIntSinglePhaseLiquidLine);
  auto dropOf = [&](int count) {
    TBend bend;
    bend.SetID(10.0);
    bend.SetRadius(15.0);
    bend.SetAngle(TBendAngle::ba90deg);
    bend.SetNumFittings(count);
    bend.CalculationStart(*system, LT::ltIntSinglePhaseLiquidLine);
    const double P1 = bend.P(InletSide);
    bend.CalcPout();
    EXPECT_TRUE(bend.ErrValue().Empty());
    EXPECT_EQ(bend.P(InletSide), P1) << "the inlet state from before";
    return bend.PressureDrop();
  };
  const double one = dropOf(1);
  EXPECT_GT(one, 1e-3);
  // A row of no fittings (a stored count of 0) runs none: the outlet keeps the inlet's pressure.
  {
    TDataStorage stored(false, "fittings");
    stored.WriteInteger("Line", "Item_NumFittings", 0);
    TBend none;
    none.SetID(10.0);
    none.SetRadius(15.0);
    none.LoadFromStorage(stored, "Line", "Item_");
    ASSERT_EQ(none.NumFittings(), 0);
    none.CalculationStart(*system, LT::ltIntSinglePhaseLiquidLine);
    none.CalcPout();
    EXPECT_TRUE(none.ErrValue().Empty());
    EXPECT_EQ(none.PressureDrop(), 0.0);
    EXPECT_EQ(none.P(OutletSide), none.P(InletSide));
  }
  // Liquid keeps its state from one bend to the next: three bends lose three times as much.
  EXPECT_NEAR(dropOf(3), 3.0 * one, 1e-12);

  // In the suction line the gas expands from bend to bend: each loses a little more.
  auto suction = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltSuctionLine);
  TBend gas;
  gas.SetID(16.0);
  gas.SetRadius(24.0);
  gas.SetNumFittings(4);
  gas.CalculationStart(*suction, LT::ltSuctionLine);
  gas.CalcPout();
  const double four = gas.PressureDrop();
  gas.SetNumFittings(1);
  gas.CalcPout();
  EXPECT_GT(four, 4.0 * gas.PressureDrop());
  EXPECT_LT(four, 4.4 * gas.PressureDrop());
}

TEST_F(FittingInLine, BackwardThroughTwoPhaseFittings) {
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltIntTwoPhaseLine);
  TBend bend;
  bend.SetID(12.0);
  bend.SetRadius(18.0);
  bend.SetAngle(TBendAngle::ba90deg);
  bend.SetNumFittings(2);
  bend.CalculationStart(*system, LT::ltIntTwoPhaseLine);
  bend.CalcPin();
  bend.UpdateInOutProperties(system.get());
  EXPECT_TRUE(bend.ErrValue().Empty());
  EXPECT_DOUBLE_EQ(bend.P(OutletSide), system->P(7) / 1e5);
  EXPECT_GT(bend.PressureDrop(), 0.0);
  EXPECT_GT(bend.L_eq(), 0.0);
  EXPECT_LT(bend.X(InletSide), system->X(7));
  // An unset outlet diameter no longer fails a two-phase bend.
  TBend noOutlet;
  noOutlet.SetID_1(12.0);
  noOutlet.SetRadius(18.0);
  noOutlet.CalculationStart(*system, LT::ltIntTwoPhaseLine);
  noOutlet.CalcPin();
  EXPECT_TRUE(noOutlet.ErrValue().Empty());
}

TEST_F(FittingInLine, FaultsBecomeError51) {
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltSuctionLine);
  struct TCase {
    const char* Why;
    std::unique_ptr<TFitting> (*Make)();
  };
  const TCase cases[] = {
      {"a plain fitting has no loss law", [] { return std::make_unique<TFitting>(); }},
      {"a bend without a diameter",
       []() -> std::unique_ptr<TFitting> {
         auto bend = std::make_unique<TBend>();
         bend->SetRadius(20.0);
         return bend;
       }},
      {"a reducer without diameters", []() -> std::unique_ptr<TFitting> { return std::make_unique<TReducer>(); }},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    for (bool forward : {true, false}) {
      std::feclearexcept(FE_ALL_EXCEPT);
      auto fitting = k.Make();
      fitting->CalculationStart(*system, LT::ltSuctionLine);
      if (forward)
        fitting->CalcPout();
      else
        fitting->CalcPin();
      ASSERT_EQ(fitting->ErrValue().Count(), 1);
      EXPECT_EQ(fitting->ErrValue().GetCode(0), ErrorCalculatingComponent);
      for (int side : {InletSide, OutletSide})
        EXPECT_TRUE(std::isfinite(fitting->P(side)));
      EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);
    }
  }
}

// ---- a row asked again ----

// A bend that counts the fittings whose loss it is asked for.
class TCountingBend final : public TBend {
public:
  double LossCoefficientOf(const TFittingLaw& Law, double mu, double G) const override {
    ++Asked;
    return TBend::LossCoefficientOf(Law, mu, G);
  }
  mutable int Asked = 0;
};

// Everything a line reads of a row once it is calculated: both states, the fluid values, the
// equivalent length, the errors and the warnings.
std::vector<double> RowFigures(const TFitting& Row) {
  std::vector<double> figures{Row.L_eq(),  Row.mu(),    Row.c(),
                              Row.Rho_L(), Row.Rho_G(), Row.Sigma(),
                              Row.mu_L(),  Row.mu_G(),  static_cast<double>(Row.FluidFlow())};
  for (int side : {InletSide, OutletSide})
    figures.insert(figures.end(), {Row.P(side), Row.T(side), Row.H(side), Row.X(side), Row.Rho(side), Row.TBub(side),
                                   Row.TDew(side), static_cast<double>(Row.FluidState(side))});
  for (const TWarnList* list : {&Row.ErrValue(), &Row.WarnValue()}) {
    figures.push_back(list->Count());
    for (const TWarnErrorValue& item : *list)
      figures.insert(figures.end(), {static_cast<double>(item.Code), item.Value, item.Limit});
  }
  return figures;
}

// A row of 90 degree bends of 10 mm bore and radius 1.5 D.
void ShapeRow(TBend& Row, int Count) {
  Row.SetID(10.0);
  Row.SetRadius(15.0);
  Row.SetAngle(TBendAngle::ba90deg);
  Row.SetNumFittings(Count);
}

// What a line's march does with an element: its known side from the cycle, then its law, then
// the completed state.
std::vector<double> RateRow(TFitting& Row, TRefrigerationSystem& System, LT Line) {
  Row.CalculationStart(System, Line);
  if (Line == LT::ltIntTwoPhaseLine)
    Row.CalcPin();
  else
    Row.CalcPout();
  Row.UpdateInOutProperties(&System);
  return RowFigures(Row);
}

// Rating the candidates of a place behind a long row calculates the line once per candidate and
// the row each time from the same state.
TEST_F(FittingInLine, ARowAskedAgainFromTheSameStateIsNotMarchedAgain) {
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltIntSinglePhaseLiquidLine);
  TCountingBend row;
  ShapeRow(row, MaxNumFittings);
  const std::vector<double> first = RateRow(row, *system, LT::ltIntSinglePhaseLiquidLine);
  EXPECT_EQ(row.Asked, MaxNumFittings) << "every fitting of the row once";
  EXPECT_TRUE(row.ErrValue().Empty());
  // The first calculation met an element that had never been calculated; the second starts from
  // what a calculation leaves, as every later one does.
  EXPECT_EQ(RateRow(row, *system, LT::ltIntSinglePhaseLiquidLine), first);
  const int marched = row.Asked;
  const TScopedSetting<double> voidFraction(ModelSettings().LastVoidFraction, 0.0);
  for (int candidate = 0; candidate < 5; ++candidate) {
    // The pipes between write the figures of their static head into the settings: no setting
    // that steers a calculation changed.
    ModelSettings().LastVoidFraction = 0.1 * candidate;
    EXPECT_EQ(RateRow(row, *system, LT::ltIntSinglePhaseLiquidLine), first) << candidate;
  }
  EXPECT_EQ(row.Asked, marched) << "the row was marched again from the inputs of its last calculation";
}

// A bend whose law reads a preference that no fitting law reads yet, as a law changed later
// might: the outcome its row keeps follows it all the same, as it follows every setting.
class TBendReadingAFurtherSetting final : public TBend {
protected:
  double LossCoefficientOf(const TFittingLaw& Law, double mu, double G) const override {
    return TBend::LossCoefficientOf(Law, mu, G) * ModelSettings().WallisC0;
  }
};

TEST_F(FittingInLine, AKeptRowOutcomeFollowsASettingALawComesToRead) {
  auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltIntSinglePhaseLiquidLine);
  const TScopedSetting<double> restored(ModelSettings().WallisC0, 1.0);
  TBendReadingAFurtherSetting kept;
  ShapeRow(kept, 40);
  const std::vector<double> before = RateRow(kept, *system, LT::ltIntSinglePhaseLiquidLine);
  EXPECT_EQ(RateRow(kept, *system, LT::ltIntSinglePhaseLiquidLine), before);
  ModelSettings().WallisC0 = 2.0;
  const std::vector<double> after = RateRow(kept, *system, LT::ltIntSinglePhaseLiquidLine);
  EXPECT_NE(after, before) << "the row kept the outcome of the other setting";
  TBendReadingAFurtherSetting fresh;
  ShapeRow(fresh, 40);
  EXPECT_EQ(after, RateRow(fresh, *system, LT::ltIntSinglePhaseLiquidLine));
}

// A row whose outcome is kept, then changed in one of the things its calculation reads, gives
// the figures of a row that never had any other: each change also changes the figures.
TEST_F(FittingInLine, AKeptRowOutcomeFollowsEveryInputOfTheRow) {
  struct TCase {
    const char* Why;
    LT Line;
    void (*ChangeRow)(TBend&);
    void (*ChangePlant)(TRefrigerationSystem&, LT);
  };
  const TCase cases[] = {
      {"one fitting more", LT::ltIntSinglePhaseLiquidLine, [](TBend& b) { b.SetNumFittings(b.NumFittings() + 1); },
       nullptr},
      {"a larger radius", LT::ltIntSinglePhaseLiquidLine, [](TBend& b) { b.SetRadius(30.0); }, nullptr},
      {"a 45 degree bend", LT::ltIntSinglePhaseLiquidLine, [](TBend& b) { b.SetAngle(TBendAngle::ba45deg); }, nullptr},
      {"a wider bore", LT::ltSuctionLine, [](TBend& b) { b.SetID(14.0); }, nullptr},
      {"a wider outlet", LT::ltIntTwoPhaseLine, [](TBend& b) { b.SetID_2(20.0); }, nullptr},
      {"warnings ignored", LT::ltIntTwoPhaseLine, [](TBend& b) { b.SetWarnIgnore(true); }, nullptr},
      {"a warmer condenser", LT::ltSuctionLine, nullptr,
       [](TRefrigerationSystem& s, LT line) {
         s.OperatingConditions().CondOpCond().SetTc(s.OperatingConditions().CondOpCond().Tc() + 5.0);
         EXPECT_TRUE(s.CycleCalculation(line, nullptr, -1.0));
       }},
      {"another refrigerant", LT::ltSuctionLine, nullptr,
       [](TRefrigerationSystem& s, LT line) {
         s.OperatingConditions().SetRefrigerant("R404A");
         EXPECT_TRUE(s.CycleCalculation(line, nullptr, -1.0));
       }},
      {"a higher two-phase velocity limit", LT::ltIntTwoPhaseLine, nullptr,
       [](TRefrigerationSystem&, LT) { ModelSettings().MaxTwoPhaseVelocity = 1e3; }},
      {"turbulence from a higher Reynolds number", LT::ltIntTwoPhaseLine, nullptr,
       [](TRefrigerationSystem&, LT) {
         ModelSettings().ReLaminarLimit = 2e5;
         ModelSettings().ReTurbulentLimit = 3e5;
       }},
  };
  const TModelSettings settings = ModelSettings();
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    // Every two-phase row here is faster than the limit: it warns.
    ModelSettings().MaxTwoPhaseVelocity = 1.0;
    auto system = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, k.Line);
    TBend kept;
    ShapeRow(kept, 40);
    const std::vector<double> before = RateRow(kept, *system, k.Line);
    EXPECT_EQ(RateRow(kept, *system, k.Line), before);
    EXPECT_EQ(RateRow(kept, *system, k.Line), before);
    if (k.ChangeRow != nullptr)
      k.ChangeRow(kept);
    if (k.ChangePlant != nullptr)
      k.ChangePlant(*system, k.Line);
    const std::vector<double> after = RateRow(kept, *system, k.Line);
    EXPECT_NE(after, before) << "the change does not show";
    TBend fresh;
    ShapeRow(fresh, 40);
    if (k.ChangeRow != nullptr)
      k.ChangeRow(fresh);
    EXPECT_EQ(after, RateRow(fresh, *system, k.Line));
    ModelSettings() = settings;
  }
}

// ---- expanders ----

TEST(Fitting, ChangeToExpander) {
  TReducer r;
  r.SetProductFamily("Steel reducer");
  r.SetProductID("Steel reducer 50 x 32");
  r.SetFunctionCode("2203");
  r.SetConnectionCode("(2:40S:50;2:40S:32)");
  r.SetNS_mm_1(50.0);
  r.SetNS_mm_2(32.0);
  r.SetNS_inch_1(2.0);
  r.SetNS_inch_2(1.25);
  r.SetID_1(52.5);
  r.SetID_2(35.1);
  r.SetOD_1(60.3);
  r.SetOD_2(42.4);
  r.ChangeToExpander();
  EXPECT_TRUE(r.IsExpander());
  EXPECT_EQ(r.FunctionCode(), "2298");
  EXPECT_EQ(r.ProductID(), "Steel reducer 32 x 50");
  EXPECT_EQ(r.NS_mm_1(), 32.0);
  EXPECT_EQ(r.NS_mm_2(), 50.0);
  EXPECT_EQ(r.NS_inch_1(), 1.25);
  EXPECT_DOUBLE_EQ(r.ID_1(), 35.1);
  EXPECT_DOUBLE_EQ(r.ID_2(), 52.5);
  EXPECT_EQ(r.OD_1(), 42.4);
  EXPECT_EQ(r.OD_2(), 60.3);
  EXPECT_EQ(r.ConnectionCode(), "(2:40S:32;2:40S:50)");
  ASSERT_EQ(r.ComponentConnections().Count(), 1);
  EXPECT_EQ(r.ComponentConnections()[0].Inlet().NS, 32);
  EXPECT_EQ(r.ComponentConnections()[0].Outlet().NS, 50);
  // Flow now widens: the loss of an expander from 35.1 to 52.5 mm.
  TReducer expander;
  ShapeReducer(expander, 35.1, 52.5, 0.0);
  EXPECT_EQ(r.LossCoefficient(0.0, 0.0), expander.LossCoefficient(0.0, 0.0));

  // Turned again: sizes and connections swap back, code and name stay.
  r.ChangeToExpander();
  EXPECT_EQ(r.FunctionCode(), "2298");
  EXPECT_EQ(r.ProductID(), "Steel reducer 32 x 50");
  EXPECT_EQ(r.NS_mm_1(), 50.0);
  EXPECT_EQ(r.ConnectionCode(), "(2:40S:50;2:40S:32)");
}

TEST(Fitting, ExpanderCodesAndNames) {
  struct TCase {
    const char* Code;
    const char* NewCode;
    const char* NewID;
  };
  // Reducer 54 mm (2 1/8 in) to 35 mm (1 3/8 in) of the family "Red".
  const TCase cases[] = {
      {"2203", "2298", "Red 35 x 54"},
      {"2204", "2299", "Red 1 3/8 x 2 1/8"},
      {"2703", "2748", "Red 35 x 54"},
      {"2704", "2749", "Red 1 3/8 x 2 1/8"},
      {"3203", "3248", "Red 35 x 54"},
      {"3204", "3249", "Red 1 3/8 x 2 1/8"},
      {"2205", "2205", "Old name"},       // other codes keep code and name
      {"2203;2204", "2203;2204", "Old name"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Code);
    TReducer r;
    r.SetProductFamily("Red");
    r.SetProductID("Old name");
    r.SetFunctionCode(k.Code);
    r.SetNS_mm_1(54.0);
    r.SetNS_mm_2(35.4);
    r.SetNS_inch_1(2.125);
    r.SetNS_inch_2(1.375);
    r.ChangeToExpander();
    EXPECT_EQ(r.FunctionCode(), k.NewCode);
    EXPECT_EQ(r.ProductID(), k.NewID);
    EXPECT_TRUE(r.IsExpander());
  }
  // Sizes round half to even.
  TReducer r;
  r.SetProductFamily("Red");
  r.SetFunctionCode("2203");
  r.SetNS_mm_1(42.5);
  r.SetNS_mm_2(22.5);
  r.ChangeToExpander();
  EXPECT_EQ(r.ProductID(), "Red 22 x 42");
}

// ---- storage, copies and order ----

TEST(Fitting, StorageRoundTripsAndDefaults) {
  TBend bend;
  bend.SetProductID("Bend 90 28");
  bend.SetID(26.0);
  bend.SetRadius(42.0);
  bend.SetAngle(TBendAngle::ba90deg);
  bend.SetOD(28.0);
  bend.SetNumFittings(3);
  bend.SetMaxWorkingPressureGauge(45.0);
  TReducer reducer;
  ShapeReducer(reducer, 52.5, 35.1, 76.0);
  reducer.SetOD_1(60.3);
  reducer.SetOD_2(42.4);
  reducer.SetMinOperatingTemp(-50.0);
  TDataStorage storage(false, "fittings");
  bend.SaveToStorage(storage, "Line", "Item_2_");
  reducer.SaveToStorage(storage, "Line", "Item_3_");
  EXPECT_DOUBLE_EQ(storage.ReadDouble("Line", "Item_2_Radius", 0.0), 0.042) << "radius in m";
  EXPECT_EQ(storage.ReadString("Line", "Item_2_Angle_str", ""), "ba90deg");
  EXPECT_DOUBLE_EQ(storage.ReadDouble("Line", "Item_3_Length", 0.0), 0.076) << "length in m";

  TBend b;
  b.LoadFromStorage(storage, "Line", "Item_2_");
  EXPECT_EQ(b.ProductID(), "Bend 90 28");
  EXPECT_DOUBLE_EQ(b.ID(), 26.0);
  EXPECT_DOUBLE_EQ(b.Radius(), 42.0);
  EXPECT_EQ(b.Angle(), TBendAngle::ba90deg);
  EXPECT_EQ(b.OD(), 28.0);
  EXPECT_EQ(b.NumFittings(), 3);
  EXPECT_EQ(b.MaxWorkingPressureGauge(), 45.0);
  TReducer r;
  r.LoadFromStorage(storage, "Line", "Item_3_");
  EXPECT_DOUBLE_EQ(r.ID_1(), 52.5);
  EXPECT_DOUBLE_EQ(r.ID_2(), 35.1);
  EXPECT_DOUBLE_EQ(r.Length(), 76.0);
  EXPECT_EQ(r.OD_1(), 60.3);
  EXPECT_EQ(r.OD_2(), 42.4);
  EXPECT_EQ(r.MinOperatingTemp(), -50.0);
  EXPECT_FALSE(r.IsExpander());

  // Absent keys: the defaults; an absent count keeps the current one.
  TBend older;
  older.SetAngle(TBendAngle::ba90deg);
  older.SetNumFittings(2);
  older.SetMaxOperatingTemp(5.0);
  older.LoadFromStorage(storage, "Line", "Missing_");
  EXPECT_EQ(older.Angle(), TBendAngle::ba45deg);
  EXPECT_EQ(older.Radius(), 0.0);
  EXPECT_EQ(older.NumFittings(), 2);
  EXPECT_EQ(older.MaxOperatingTemp(), 1000.0);
  EXPECT_EQ(older.MinOperatingTemp(), -273.15);
  EXPECT_EQ(older.MaxWorkingPressureGauge(), 1000.0);

  // A stored count loads as it stands, 0 too (a row that runs no fitting); beyond what a row can
  // hold it is held to the nearer end and listed. A count set by hand is at least one.
  struct TCountCase {
    std::int32_t Stored;
    int Loaded;
    bool Listed;
  };
  const TCountCase counts[] = {{0, 0, false},   {1, 1, false},      {MaxNumFittings, MaxNumFittings, false},
                               {-2, 0, true},   {MaxNumFittings + 1, MaxNumFittings, true},
                               {2147483647, MaxNumFittings, true}};
  for (const TCountCase& c : counts) {
    TDataStorage counted(false, "fittings");
    bend.SaveToStorage(counted, "Line", "Item_2_");
    counted.WriteInteger("Line", "Item_2_NumFittings", c.Stored);
    TBend loaded;
    loaded.LoadFromStorage(counted, "Line", "Item_2_");
    EXPECT_EQ(loaded.NumFittings(), c.Loaded) << c.Stored;
    EXPECT_EQ(counted.LoadErrors().Count(), c.Listed ? 1 : 0) << c.Stored;
  }
  TBend set;
  set.SetNumFittings(0);
  EXPECT_EQ(set.NumFittings(), 1);
}

TEST(Fitting, NewFittingsCopiesAndOrder) {
  TBend fresh;
  EXPECT_EQ(fresh.NumFittings(), 1);
  EXPECT_EQ(fresh.MaxOperatingTemp(), 1000.0);
  EXPECT_EQ(fresh.MinOperatingTemp(), -273.15);
  EXPECT_EQ(fresh.MaxWorkingPressureGauge(), 1000.0);
  EXPECT_EQ(fresh.Angle(), TBendAngle::ba45deg);
  EXPECT_EQ(fresh.ClassName(), "TBend");
  EXPECT_EQ(TReducer().ClassName(), "TReducer");
  EXPECT_EQ(TFitting().ClassName(), "TFitting");

  TBend bend;
  bend.SetID(26.0);
  bend.SetRadius(42.0);
  bend.SetAngle(TBendAngle::ba90deg);
  bend.SetOD(28.0);
  bend.SetNumFittings(4);
  auto copy = bend.CreateCopy();
  auto* b = dynamic_cast<TBend*>(copy.get());
  ASSERT_NE(b, nullptr);
  EXPECT_DOUBLE_EQ(b->Radius(), 42.0);
  EXPECT_EQ(b->Angle(), TBendAngle::ba90deg);
  EXPECT_EQ(b->OD(), 28.0);
  EXPECT_EQ(b->NumFittings(), 4);

  TReducer reducer;
  ShapeReducer(reducer, 52.5, 35.1, 76.0);
  reducer.SetOD_1(60.3);
  reducer.ChangeToExpander();
  auto rcopy = reducer.CreateCopy();
  auto* r = dynamic_cast<TReducer*>(rcopy.get());
  ASSERT_NE(r, nullptr);
  EXPECT_DOUBLE_EQ(r->Length(), 76.0);
  EXPECT_EQ(r->OD_2(), 60.3);
  EXPECT_FALSE(r->IsExpander()) << "not copied";

  // Any two fittings order by their larger bore.
  TReducer wide;
  ShapeReducer(wide, 52.5, 35.1, 0.0);
  TBend narrow;
  narrow.SetID(26.0);
  EXPECT_EQ(narrow.Compare(wide), -1);
  EXPECT_EQ(wide.Compare(narrow), 1);
  TBend same;
  same.SetID(52.5);
  same.SetProductID("A");
  wide.SetProductID("B");
  EXPECT_EQ(same.Compare(wide), -1) << "same bore: by identifier";
}

} // namespace
} // namespace fp
