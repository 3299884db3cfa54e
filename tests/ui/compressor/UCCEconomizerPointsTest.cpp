/*
 * Checks the state points of a compressor with economizer: their order, the figures that
 * CompleteEconomizerPoints adds, and the table built from them. The fixture runs a real selection
 * on the sample database and copies the product's points and economizer result, which the tests
 * then complete, alter or spoil. Refrigerant properties come from the selection's operating
 * conditions, so the selection has to outlive those calls. When completion fails, the table must
 * keep its headings and captions and show dashes for the figures.
 */
#include "ui/compressor/UCCEconomizerPoints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompressorScreensTestSupport.h"
#include "compressors/CCCComponent.h"

namespace fp::test {
namespace {

using enum TEconomizerStatePoints;

// The state arrays are indexed by the enumerator's value, and a scoped enumeration does not
// convert to an index by itself.
std::size_t I(TEconomizerStatePoints Pt) { return static_cast<std::size_t>(Pt); }

// The table order differs from a plain numeric one: "3e" comes after "3", and the group "4", "4s"
// stands before "1s" and "1a". Spot checks at index 6 ("3e") and 16 ("8") tie descriptions and
// enumerators to their labels.
TEST(EconomizerStatePointRows, SeventeenPointsInTableOrder) {
  std::vector<std::string> labels;
  for (const TStatePointRow& row : EconomizerStatePointRows())
    labels.push_back(row.Point);
  EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "2s", "3s", "3a", "3", "3e", "4", "4s", "1s", "1a", "5", "5s",
                                              "6", "6s", "7", "8"}));
  const auto rows = EconomizerStatePointRows();
  EXPECT_EQ(rows[6].Description, "Liquid after economizer");
  EXPECT_EQ(rows[16].StatePoint, static_cast<int>(Pt8));
}

// The low-temperature scroll compressor of the sample database with its economizer, at
// -35/40 degC.
class EconomizerPoints : public TWithSampleCompressors {
protected:
  void SetUp() override {
    TWithSampleCompressors::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so this one has to stop by
    // itself before it uses a database that may not have been loaded.
    if (HasFatalFailure())
      return;
    // Conditions and the refrigerant filter are set before UpdateValidModels and SelectModel,
    // since the candidates are computed from them.
    Selection = NewSelection(TSelectionKind::skCompressor, "R404A", K0 - 35.0, K0 + 40.0);
    Selection->OperatingConditions().CompOpCond().RGT = K0 - 25.0;
    Selection->OperatingConditions().OneStage().Capacity = 6000.0;
    Selection->CCFilter().FRefrigerants.Clear();
    Selection->CCFilter().FRefrigerants.Add("R404A");
    Selection->UpdateValidModels(DB);
    Selection->SelectModel();
    // The product ID alone is not enough: the candidate must also run with its economizer, or it
    // would have no economizer results to copy below.
    for (int i = 0; i < Selection->Count(); ++i)
      if (Selection->GetItems(i).ProductID() == "SLE-90" && Selection->GetItems(i).ActiveEconomizer())
        Product = &Selection->GetItems(i);
    ASSERT_NE(Product, nullptr) << "SLE-90 among the candidates";
    ASSERT_TRUE(Product->ActiveEconomizer());
    ASSERT_NE(Product->EcoResults(), nullptr);
    ASSERT_NE(Product->EconomizerResult(), nullptr);
    // Copies let a test change pressures or efficiencies without touching the product. Product
    // itself merely points into Selection, which owns the candidates.
    Points = *Product->EcoResults();
    Economizer = *Product->EconomizerResult();
  }

  TRefrigWrapper& Refrig() { return Selection->OperatingConditions().Refrig(); }

  std::unique_ptr<TCCSelection> Selection;
  TCCComponent* Product = nullptr;
  TEconomizerResults Points;
  TCapacityStepResult Economizer;
};

TEST_F(EconomizerPoints, EveryPointGetsItsFigures) {
  ASSERT_TRUE(CompleteEconomizerPoints(Points, Economizer, Refrig()));
  const TResultTable table = EconomizerStatePointTable(Points, GetStandardConverters());
  // Two heading rows plus 17 points make 19 rows; columns 2 to 6 hold the five figures after label
  // and description.
  ASSERT_EQ(table.Cells.RowCount(), 19);
  for (int r = 2; r < 19; ++r)
    for (int c = 2; c < 7; ++c)
      EXPECT_NE(table.Cells.Text(c, r), "-") << "point " << table.Cells.Text(0, r) << ", column " << c;
  // The economizer vapour cools the first stage's discharge before the second stage.
  EXPECT_LT(Points.H[I(Pt8)], Points.H[I(Pt7)]);
  EXPECT_GT(Points.H[I(Pt8)], Points.H[I(pt6)]);
  EXPECT_GT(Points.H[I(pt2)], Points.H[I(Pt8)]);
  EXPECT_GT(Points.T[I(pt2)], Points.T[I(pt2s)]) << "the discharge is superheated";
  // Both throttles end in two phases, at their saturation temperatures.
  EXPECT_NEAR(Points.T[I(pt5)], Points.T[I(pt5s)], 1.0);
  EXPECT_LT(Points.D[I(pt4)], Points.D[I(pt4s)]);
}

// Without heat loss (fQ = 0) and with an isentropic efficiency of 1, entropy must not change
// within a stage: from point 1 to 7 in the first and from 8 to 2 in the second. The tolerance
// absorbs the numerical error of the property calls.
TEST_F(EconomizerPoints, IdealStagesFollowTheIsentropes) {
  Economizer.fQ = 0.0;
  Economizer.EtaIs = 1.0;
  ASSERT_TRUE(CompleteEconomizerPoints(Points, Economizer, Refrig()));
  EXPECT_NEAR(Points.S[I(Pt7)], Points.S[I(pt1)], 0.5) << "J/(kg K)";
  EXPECT_NEAR(Points.S[I(pt2)], Points.S[I(Pt8)], 0.5) << "J/(kg K)";
}

TEST_F(EconomizerPoints, AFailingPropertyCallLeavesOnlyDashes) {
  struct TCase {
    TEconomizerStatePoints Point;
    double Pressure;
    double EtaIs;
    double MassFlow;
    const char* Why;
  };
  // A Pressure of 0.0 means that the pressures stay as they are, so pt1 in the last two cases is
  // just a filler. Each case spoils one input and keeps the other two usable, for example 0.6 and
  // 0.05 beside the negative pressure.
  for (const TCase& c : {TCase{pt4, -1.0, 0.6, 0.05, "no quality at a negative pressure after the throttle"},
                         TCase{pt2, 1e12, 0.6, 0.05, "no second-stage estimate beyond the fluid's range"},
                         TCase{pt1, 0.0, 0.0, 0.05, "no isentropic efficiency"},
                         TCase{pt1, 0.0, 0.6, 0.0, "no compressor mass flow to mix with"}}) {
    // Fresh copies per case, so that neither a spoiled input nor half-completed points carry over
    // into the next one.
    TEconomizerResults points = Points;
    TCapacityStepResult economizer = Economizer;
    if (c.Pressure != 0.0)
      points.P[I(c.Point)] = c.Pressure;
    economizer.EtaIs = c.EtaIs;
    economizer.m_comp = c.MassFlow;
    EXPECT_FALSE(CompleteEconomizerPoints(points, economizer, Refrig())) << c.Why;
    const TResultTable table = EconomizerStatePointTable(points, GetStandardConverters());
    ASSERT_EQ(table.Cells.RowCount(), 19) << c.Why;
    EXPECT_EQ(table.Cells.Text(2, 0), "Temperature") << c.Why;
    EXPECT_EQ(table.Cells.Text(6, 0), "Entropy") << c.Why;
    EXPECT_EQ(table.Cells.Text(0, 1), "Point") << c.Why;
    EXPECT_EQ(table.Cells.Text(2, 1), "[" + GetStandardConverters().T().UnitStr() + "]") << c.Why;
    const auto rows = EconomizerStatePointRows();
    // Row r shows point r - 2 because of the two heading rows. One failing call must blank all 17
    // points, even those whose figures could have been computed, so no partly completed cycle is
    // shown.
    for (int r = 2; r < 19; ++r) {
      EXPECT_EQ(table.Cells.Text(0, r), rows[static_cast<std::size_t>(r - 2)].Point) << c.Why;
      EXPECT_EQ(table.Cells.Text(1, r), rows[static_cast<std::size_t>(r - 2)].Description) << c.Why;
      for (int col = 2; col < 7; ++col)
        EXPECT_EQ(table.Cells.Text(col, r), "-") << c.Why << ": point " << table.Cells.Text(0, r);
    }
  }
}

} // namespace
} // namespace fp::test
