#include "equations/CWKBControlValve.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <memory>
#include <vector>

#include "ValveTestSupport.h"
#include "model/CDataStorage.h"
#include "properties/UFloatGuard.h"

namespace fp {
namespace {

using FF = TFluidFlow;
using test::Codes;

TWKBOpeningCurve Curve(std::initializer_list<std::pair<int, double>> Terms) {
  TWKBOpeningCurve curve{};
  for (const auto& [index, value] : Terms)
    curve[static_cast<std::size_t>(index)] = value;
  return curve;
}

TEST(WKBControlValve, NewValve) {
  const TWKBControlValve valve;
  EXPECT_EQ(valve.ClassName(), "TWKBControlValve");
  EXPECT_EQ(valve.EqnType(), 0);
  EXPECT_EQ(valve.DefaultOpening(), 0.8);
  EXPECT_TRUE(valve.IsExpansionDevice());
}

TEST(WKBControlValve, OpeningCurveForms) {
  struct Case {
    int EqnType;
    TWKBOpeningCurve A;
    double OD, Ratio;
    const char* Why;
  } cases[] = {
      {4, Curve({{1, 0.5}, {2, 0.5}}), 0.4, 0.5 * 0.4 + 0.5 * 0.16, "4: the polynomial in the opening as a fraction"},
      {4, Curve({{20, 1.0}}), 0.9, std::pow(0.9, 20.0), "4: up to A20"},
      {0, Curve({{1, 0.01}}), 0.4, 0.01 * 40.0, "0: the polynomial in percent"},
      {5, Curve({{0, 0.02}, {2, 1e-4}}), 0.3, 0.02 + 1e-4 * 900.0, "any other: the polynomial in percent"},
      {3, Curve({{1, 1e-4}, {2, 1e-4}}), 0.4, 0.16 / 1.16, "3: the rational form in the square of the percent"},
      {3, Curve({{0, 0.01}, {2, 2e-4}, {4, 1e-9}, {6, 1e-14}, {1, 1e-4}, {3, 1e-9}, {5, 1e-14}, {7, 1e-19}}), 0.2,
       (0.01 + 2e-4 * 400.0 + 1e-9 * 160000.0 + 1e-14 * 64e6) /
           (1.0 + 1e-4 * 400.0 + 1e-9 * 160000.0 + 1e-14 * 64e6 + 1e-19 * 256e8),
       "3: every term of the rational form"},
      {3, Curve({{1, 1e-4}, {2, 1e-4}}), 1.0, 1.0, "fully open: Kv_100 whatever the curve"},
  };
  for (const auto& c : cases) {
    TWKBControlValve valve;
    valve.SetKv_100(2.0);
    valve.SetEqnType(c.EqnType);
    valve.SetWKBOpeningCurve(c.A);
    EXPECT_NEAR(valve.CalcKvValue(c.OD), 2.0 * c.Ratio, 1e-12) << c.Why;
    EXPECT_NEAR(valve.KvCalculated(), 2.0 * c.Ratio, 1e-12) << c.Why;
    EXPECT_TRUE(valve.WarnValue().Empty()) << c.Why;
  }
}

TEST(WKBControlValve, PlainLiquidLaw) {
  test::TWithLineState<TWKBControlValve> valve;
  valve.SetKv_100(2.0);
  valve.SetEqnType(4);
  valve.SetWKBOpeningCurve(Curve({{1, 1.0}}));
  valve.SetOpeningDegree(0.25);
  EXPECT_NEAR(valve.MassFlow(FF::ffCompressible, 1100.0, 10.0, 2.0), 31.6 * 0.5 * std::sqrt(8.0 * 1100.0), 1e-9)
      << "no choking, no expansion factor, whatever the flow model";
  EXPECT_EQ(valve.P(InletSide), 10.0);
  EXPECT_EQ(valve.P(OutletSide), 2.0);
  EXPECT_EQ(valve.Rho(InletSide), 1100.0);
  EXPECT_EQ(valve.OpeningDegree(), 0.25);
}

TEST(WKBControlValve, OpeningForTheWantedFlow) {
  // Kv grows linearly with the opening (a fraction); 1100 kg/m3 from 10 to 2 bar.
  const double S = std::sqrt(8.0 * 1100.0);
  const double full = 31.6 * 2.0 * S;
  struct Case {
    double Load;  // of the flow fully open
    TWKBOpeningCurve A;
    double OD;
    std::vector<int> Warnings, Errors;
    const char* Why;
  } cases[] = {
      {0.6, Curve({{1, 1.0}}), 0.6, {}, {}, "the opening of the wanted Kv"},
      {0.05, Curve({{1, 1.0}}), 0.05, {TDirectOperatedControlValve::WarnOpeningBelowMinimum}, {}, "below the minimum lift"},
      {1.3, Curve({{1, 1.0}}), 1.0, {TExpansionValve::WarnCapacityTooSmall}, {}, "overloaded: fully open"},
      {0.7, Curve({{1, 0.5}}), 0.0, {}, {TDirectOperatedControlValve::ErrOpeningNotFound},
       "the curve never reaches the Kv wanted"},
  };
  for (const auto& c : cases) {
    test::TWithLineState<TWKBControlValve> valve;
    valve.SetKv_100(2.0);
    valve.SetEqnType(4);
    valve.SetWKBOpeningCurve(c.A);
    valve.SetH_min(0.1);
    valve.SetQe_wanted(10000.0);
    valve.SetState(1100.0, 10.0, 2.0);
    valve.Setm_dot(c.Load * full);
    std::feclearexcept(FE_ALL_EXCEPT);
    valve.CalcCap(false);
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << c.Why;
    EXPECT_NEAR(valve.m_dot_max(), full, 1e-9) << c.Why;
    EXPECT_NEAR(valve.m_dot_min(), 31.6 * 2.0 * (c.A[1] * 0.1) * S, 1e-9) << c.Why << ": at the minimum lift";
    EXPECT_NEAR(valve.CapacityPct(), 100.0 * c.Load, 1e-9) << c.Why;
    EXPECT_NEAR(valve.MaxCapacity(), 10000.0 / c.Load, 1e-6) << c.Why;
    EXPECT_NEAR(valve.OpeningDegree(), c.OD, 1e-4) << c.Why;
    EXPECT_EQ(Codes(valve.WarnValue()), c.Warnings) << c.Why;
    EXPECT_EQ(Codes(valve.ErrValue()), c.Errors) << c.Why;
  }
  // No pressure difference: nothing passes, the valve is too small.
  test::TWithLineState<TWKBControlValve> valve;
  valve.SetKv_100(2.0);
  valve.SetState(1100.0, 10.0, 10.0);
  valve.Setm_dot(100.0);
  valve.CalcCap(false);
  EXPECT_EQ(valve.m_dot_max(), 0.0);
  EXPECT_EQ(valve.OpeningDegree(), 1.0);
  EXPECT_EQ(Codes(valve.WarnValue()), std::vector<int>{TExpansionValve::WarnCapacityTooSmall});
  EXPECT_TRUE(valve.ErrValue().Empty());
}

TEST(WKBControlValve, StorageAndCopies) {
  TWKBControlValve valve;
  valve.SetProductID("EEV 3");
  valve.SetEqnType(3);
  valve.SetWKBOpeningCurve(Curve({{0, 0.1}, {20, 2.5}}));
  valve.SetH_min(0.05);
  TDataStorage storage(false, "x");
  valve.SaveToStorage(storage, "S", "W_");
  std::vector<double> stored(21);
  storage.ReadArray("S", "W_FWKBOpeningCurve", stored, 0.0);
  EXPECT_EQ(stored[20], 2.5);
  TWKBControlValve loaded;
  loaded.LoadFromStorage(storage, "S", "W_");
  EXPECT_EQ(loaded.EqnType(), 3);
  EXPECT_EQ(loaded.WKBOpeningCurve(), valve.WKBOpeningCurve());
  EXPECT_EQ(loaded.H_min(), 0.05);
  loaded.LoadFromStorage(storage, "Missing", "");
  EXPECT_EQ(loaded.EqnType(), 0);
  EXPECT_EQ(loaded.WKBOpeningCurve(), TWKBOpeningCurve{});
  const auto copy = valve.CreateCopy();
  const auto* wkb = dynamic_cast<const TWKBControlValve*>(copy.get());
  ASSERT_NE(wkb, nullptr);
  EXPECT_EQ(wkb->EqnType(), 3);
  EXPECT_EQ(wkb->WKBOpeningCurve(), valve.WKBOpeningCurve());
  EXPECT_EQ(wkb->H_min(), 0.05);
}

} // namespace
} // namespace fp
