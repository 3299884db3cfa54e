#include "equations/USVConsts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp {
namespace {

// The flow function of an ideal gas with isentropic exponent kappa, as the standard defines it:
// C = 3.948 sqrt(kappa (2/(kappa+1))^((kappa+1)/(kappa-1))).
double FlowFunction(double kappa) {
  return 3.948 * std::sqrt(kappa * std::pow(2.0 / (kappa + 1.0), (kappa + 1.0) / (kappa - 1.0)));
}

// The critical pressure ratio (2/(kappa+1))^(kappa/(kappa-1)).
double CriticalPressureRatio(double kappa) { return std::pow(2.0 / (kappa + 1.0), kappa / (kappa - 1.0)); }

TEST(EN13136RefrigerantProps, FindPropIgnoresCase) {
  const TEN13136RefrigerantProps table;
  struct Case {
    const char* asked;
    const char* found;
    double kappa;
  } cases[] = {
      {"R134a", "R134a", 1.12}, {"r134a", "R134a", 1.12}, {"R134A", "R134a", 1.12}, {"R717", "R717", 1.31},
      {"rc318", "RC318", 1.07}, {"R11", "R11", 1.10},     {"RE170", "RE170", 1.16},
  };
  for (const auto& c : cases) {
    const TEN13136RefrigerantProp* row = table.FindProp(c.asked);
    ASSERT_NE(row, nullptr) << c.asked;
    EXPECT_EQ(row->RNumber, c.found);
    EXPECT_EQ(row->Kappa, c.kappa) << c.asked;
  }
  for (const char* missing : {"R1234yf", "R744A", "", "R13 ", "R1"})
    EXPECT_EQ(table.FindProp(missing), nullptr) << '"' << missing << '"';
}

TEST(EN13136RefrigerantProps, TableShape) {
  const TEN13136RefrigerantProps table;
  ASSERT_EQ(table.Count(), 63u);
  EXPECT_EQ(table.Items(0).RNumber, "R11");
  EXPECT_EQ(table.Items(17).RNumber, "R134a");
  EXPECT_EQ(table.Items(62).RNumber, "RE170");
  EXPECT_THROW(table.Items(63), EListError);

  std::set<std::string> names;
  for (std::size_t i = 0; i < table.Count(); ++i) {
    const TEN13136RefrigerantProp& row = table.Items(i);
    EXPECT_TRUE(names.insert(UpperCase(row.RNumber)).second) << row.RNumber << " appears twice";
    EXPECT_EQ(row.Kappa < 1.0, row.RNumber == "R502") << row.RNumber << ": only R502 has kappa below 1";
  }
  EXPECT_EQ(table.FindProp("R502")->Kappa, 0.98);
}

// Flow function and critical ratio follow from kappa; the printed values were rounded from the
// unrounded exponent, so they agree with those of the rounded kappa within 0.01. A mistyped
// digit in any column shows here.
TEST(EN13136RefrigerantProps, EveryRowAgreesWithItsIsentropicExponent) {
  const TEN13136RefrigerantProps table;
  for (std::size_t i = 0; i < table.Count(); ++i) {
    const TEN13136RefrigerantProp& row = table.Items(i);
    EXPECT_GT(row.Kappa, 0.9) << row.RNumber;
    EXPECT_LT(row.Kappa, 1.4) << row.RNumber;
    EXPECT_NEAR(row.C, FlowFunction(row.Kappa), 0.01) << row.RNumber;
    EXPECT_NEAR(row.PbPo, CriticalPressureRatio(row.Kappa), 0.01) << row.RNumber;
  }
  const TEN13136RefrigerantProp& ammonia = *table.FindProp("R717");
  EXPECT_NEAR(FlowFunction(ammonia.Kappa), 2.6415, 5e-5);
  EXPECT_EQ(ammonia.C, 2.64);
  EXPECT_EQ(ammonia.PbPo, 0.54);
}

} // namespace
} // namespace fp
