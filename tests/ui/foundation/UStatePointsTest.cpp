/*
 * Checks the figures and texts behind the state point view without creating a widget: which rows
 * and pictures belong to each system type, how the filled table looks, and which mass flows stand
 * above it. The first two tests call functions that need only a system type or plain sizes. The
 * later ones take a system from a helper and pass it to the function under test; the transcritical
 * system also needs its CycleCalculation to succeed first. Expected cycle values are read back
 * from that same system, so these tests check that the right value reaches the right cell, not the
 * thermodynamics.
 */
#include "ui/foundation/UStatePoints.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResultTestSupport.h"
#include "model/CRefrigerationSystem.h"
#include "model/CycleTestSupport.h"
#include "model/LineTestSupport.h"

namespace fp {
namespace {

// The label of each row of a table, in order.
std::vector<std::string> Points(const std::vector<TStatePointRow>& Rows) {
  std::vector<std::string> points;
  for (const TStatePointRow& row : Rows)
    points.push_back(row.Point);
  return points;
}

TEST(StatePointRows, EachSystemTypeHasItsTable) {
  struct TCase {
    TSystemType System;
    std::vector<std::string> Points;
    // The description of row "6" (flooded systems), empty for none.
    std::string Row6;
  };
  // Every table except the transcritical one opens with these seven points. The lambda below
  // appends to a copy, so the list stays the same for each case.
  const std::vector<std::string> common{"1", "2", "2s", "3s", "3a", "3", "4"};
  const auto with = [&](std::vector<std::string> More) {
    std::vector<std::string> points = common;
    points.insert(points.end(), More.begin(), More.end());
    return points;
  };
  const std::vector<std::string> defrost = with({"5", "6", "7", "1s", "8", "9", "9s", "10", "10s", "11", "11s", "12"});
  const TCase cases[] = {
      {TSystemType::stDry, with({"4s", "1s", "1a"}), ""},
      {TSystemType::stPump, with({"5", "6", "7", "1s"}), "Pump out"},
      {TSystemType::stGravity, with({"5", "6", "7", "1s"}), "After liquid column"},
      {TSystemType::stNone, with({"5", "6", "7", "1s"}), "After liquid column"},
      {TSystemType::stPumpDefrost, defrost, "Pump out"},
      {TSystemType::stGravityDefrost, defrost, "After liquid column"},
      {TSystemType::stTranscritical,
       {"1", "2", "3", "4", "5s", "5", "6", "7", "7s", "8s", "8a", "8", "9", "10", "10s", "11s", "11a", "11", "12", "13",
        "14", "15"},
       "Gas, receiver out"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(EnumName(c.System));
    const std::vector<TStatePointRow> rows = StatePointRows(c.System);
    EXPECT_EQ(Points(rows), c.Points);
    for (const TStatePointRow& row : rows) {
      // State point numbers count from 1, and CyclePointCount itself is still allowed. The table
      // test further down passes these numbers straight to the system's getters.
      EXPECT_GE(row.StatePoint, 1);
      EXPECT_LE(row.StatePoint, CyclePointCount);
      // The row is found by its label because its place differs: it is the ninth row of the pump
      // table but the seventh of the transcritical one. The dry table has no such row.
      if (row.Point == "6" && !c.Row6.empty()) {
        EXPECT_EQ(row.Description, c.Row6);
      }
    }
  }
  // The points the defrost table reads beyond the cycle: hot gas and drain.
  const std::vector<TStatePointRow> rows = StatePointRows(TSystemType::stPumpDefrost);
  // Index 11 is the row labelled "8": the seven common points and then 5, 6, 7 and 1s take indices
  // 0 to 10. A label is therefore not the number of the state point it reads, here 30.
  EXPECT_EQ(rows[11].StatePoint, 30);
  EXPECT_EQ(rows.back().StatePoint, 40);
  EXPECT_EQ(rows.back().Description, "Hot gas drain outlet");
}

TEST(SystemPictures, PairsAndPlaces) {
  struct TCase {
    TSystemType System;
    const char* PI;
    const char* LogPH;
  };
  // stNone shares both pictures with stDry, although its rows above are those of stGravity. The
  // gravity types have their own PI picture but use the LogPH picture of the matching pump type.
  const TCase cases[] = {{TSystemType::stNone, "PIOne", "LogPHOne"},
                         {TSystemType::stDry, "PIOne", "LogPHOne"},
                         {TSystemType::stPump, "PIPump", "LogPHPump"},
                         {TSystemType::stPumpDefrost, "PIPumpDefrost", "LogPHPumpDefrost"},
                         {TSystemType::stGravity, "PIGravity", "LogPHPump"},
                         {TSystemType::stGravityDefrost, "PIGravityDefrost", "LogPHPumpDefrost"},
                         {TSystemType::stTranscritical, "PITrans", "LogPHTrans"}};
  for (const TCase& c : cases) {
    EXPECT_EQ(SystemPictureNames(c.System).PI, c.PI);
    EXPECT_EQ(SystemPictureNames(c.System).LogPH, c.LogPH);
  }
  // The wider picture sets the box; the narrower one is centred in it, 10 below the other.
  const TSystemPicturesLayout layout = LayOutSystemPictures(300, 220, 260, 15);
  EXPECT_EQ(layout.BoxWidth, 317);
  EXPECT_EQ(layout.PILeft, 0);
  EXPECT_EQ(layout.PITop, 10);
  // Centring the 260 wide picture under the 300 wide one gives (300 - 260) / 2 = 20. Its top is 10
  // + 220 + 10 = 240.
  EXPECT_EQ(layout.LogPHLeft, 20);
  EXPECT_EQ(layout.LogPHTop, 240);
}

class StatePointTables : public test::TWithConvertedSystem {};

// The row of a table whose point label is Point; -1 when none.
int RowOf(const TResultTable& Table, const std::string& Point) {
  // The search starts below the two head rows, and the result counts them, so it can be passed to
  // Text as the row without an offset.
  for (int r = 2; r < Table.Cells.RowCount(); ++r)
    if (Table.Cells.Text(0, r) == Point)
      return r;
  return -1;
}

// Dry, pump, hot-gas defrost and transcritical tables: 12, 13, 21 and 24 rows with the two head
// rows; every figure is the converter's text of the cycle's state point; only the subcritical
// table blanks the estimated discharge without ShowTDisc.
TEST_F(StatePointTables, TablesShowTheCycleInTheUsersUnits) {
  struct TCase {
    TSystemType System;
    const char* Refrigerant;
    TLineType Line;
    int Rows;
    bool BlanksDischarge;
  };
  // Rows is the number of points plus the two head rows: 7 + 3 + 2 = 12 for dry, 7 + 4 + 2 = 13
  // for pump and gravity, 19 + 2 = 21 for defrost, 22 + 2 = 24 for transcritical.
  const TCase cases[] = {{TSystemType::stDry, "R404A", TLineType::ltSuctionLine, 12, true},
                         {TSystemType::stPump, "R717", TLineType::ltWetReturnLine, 13, true},
                         {TSystemType::stGravity, "R717", TLineType::ltLiquidFeedLine, 13, true},
                         {TSystemType::stPumpDefrost, "R717", TLineType::ltHGDefrostLine, 21, false},
                         {TSystemType::stTranscritical, "R744", TLineType::ltTCSuctionLineMT, 24, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(EnumName(c.System));
    std::unique_ptr<TRefrigerationSystem> system;
    if (c.System == TSystemType::stTranscritical) {
      system = test::NewTranscriticalSystem(*Service, TTCSystemVariant::svBooster, 4.0);
      // The cycle must be calculated before the table reads its state points. A failure here ends
      // the whole test, including the cases still to come.
      ASSERT_TRUE(system->CycleCalculation(c.Line, nullptr, -1.0));
    } else {
      system = NewSystem(c.Refrigerant, c.System, -30.0, 35.0, c.Line);
    }
    const TResultTable shown = StatePointTable(*system, true, C());
    // The size is asserted, not just expected, because the checks below address cells by fixed
    // column and row.
    ASSERT_EQ(shown.Cells.RowCount(), c.Rows);
    ASSERT_EQ(shown.Cells.ColCount(), 7);
    EXPECT_EQ(shown.FixedRows, 2);
    EXPECT_EQ(shown.FixedCols, 2);
    // Text takes the column first, then the row. Row 0 names the quantities and row 1 holds their
    // units, except over the two fixed columns, whose captions stand in row 1 and leave row 0
    // empty.
    EXPECT_EQ(shown.Cells.Text(0, 1), "Point");
    EXPECT_EQ(shown.Cells.Text(1, 1), "Description");
    EXPECT_EQ(shown.Cells.Text(0, 0), "");
    EXPECT_EQ(shown.Cells.Text(2, 0), "Temperature");
    EXPECT_EQ(shown.Cells.Text(6, 0), "Entropy");
    EXPECT_EQ(shown.Cells.Text(2, 1), "[°C]");
    EXPECT_EQ(shown.Cells.Text(3, 1), "[" + C().P().UnitStr() + "]");
    const std::vector<TStatePointRow> rows = StatePointRows(c.System);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // For the defrost system, i = 11 gives table row 13, labelled "8", whose values come from
      // state point 30.
      const int r = 2 + static_cast<int>(i);
      const int n = rows[i].StatePoint;
      EXPECT_EQ(shown.Cells.Text(0, r), rows[i].Point);
      EXPECT_EQ(shown.Cells.Text(2, r), C().T().SIValueToText(system->T(n))) << rows[i].Point;
      EXPECT_EQ(shown.Cells.Text(3, r), C().P().SIValueToText(system->P(n))) << rows[i].Point;
      EXPECT_EQ(shown.Cells.Text(4, r), C().Rho().SIValueToText(system->D(n))) << rows[i].Point;
      EXPECT_EQ(shown.Cells.Text(5, r), C().H().SIValueToText(system->H(n))) << rows[i].Point;
      EXPECT_EQ(shown.Cells.Text(6, r), C().S().SIValueToText(system->S(n))) << rows[i].Point;
    }

    const TResultTable blanked = StatePointTable(*system, false, C());
    const int discharge = RowOf(blanked, "2");
    // RowOf returns -1 or a row from 2 on, so anything above 1 means the row was found.
    ASSERT_GT(discharge, 1);
    // Comparing the two booleans checks both directions: all five value columns must show the dash
    // where blanking is expected, and none of them may where it is not.
    for (int q = 2; q < 7; ++q)
      EXPECT_EQ(blanked.Cells.Text(q, discharge) == "-", c.BlanksDischarge) << "column " << q;
    EXPECT_EQ(blanked.Cells.Text(2, RowOf(blanked, "1")), shown.Cells.Text(2, RowOf(shown, "1")))
        << "the other rows stay";
  }
}

TEST_F(StatePointTables, MassFlowsAboveTheTable) {
  auto dry = NewSystem("R404A", TSystemType::stDry, -30.0, 35.0, TLineType::ltSuctionLine);
  const TMassFlowPanel dryPanel = MassFlowPanel(*dry);
  // Hidden lines stay in the list, so an index means the same flow in the dry and the defrost
  // panel.
  ASSERT_EQ(dryPanel.Lines.size(), 3u);
  EXPECT_FALSE(dryPanel.Transcritical);
  EXPECT_TRUE(dryPanel.Lines[0].Visible);
  EXPECT_FALSE(dryPanel.Lines[1].Visible) << "dry expansion hides the compressor flow";
  EXPECT_FALSE(dryPanel.Lines[2].Visible) << "no hot gas without defrost";
  EXPECT_DOUBLE_EQ(dryPanel.Lines[0].ValueSI, dry->m_evap());
  const TMassFlowColumns dryColumns = MassFlowReportColumns(dryPanel);
  EXPECT_EQ(dryColumns.Left, std::vector<int>{0});
  EXPECT_EQ(dryColumns.Right, std::vector<int>{1}) << "the report still lists the compressor";

  auto defrost = NewSystem("R717", TSystemType::stGravityDefrost, -30.0, 35.0, TLineType::ltHGDefrostLine);
  const TMassFlowPanel defrostPanel = MassFlowPanel(*defrost);
  EXPECT_TRUE(defrostPanel.Lines[1].Visible);
  EXPECT_TRUE(defrostPanel.Lines[2].Visible);
  EXPECT_EQ(defrostPanel.Lines[2].Caption, "Hot gas mass flow:");
  EXPECT_DOUBLE_EQ(defrostPanel.Lines[2].ValueSI, defrost->m_hotgas());
  // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(MassFlowReportColumns(defrostPanel).Right, (std::vector<int>{1, 2}));

  auto transcritical = test::NewTranscriticalSystem(*Service, TTCSystemVariant::svBooster, 4.0);
  ASSERT_TRUE(transcritical->CycleCalculation(TLineType::ltTCSuctionLineMT, nullptr, -1.0));
  const TMassFlowPanel tcPanel = MassFlowPanel(*transcritical);
  EXPECT_TRUE(tcPanel.Transcritical);
  // The transcritical panel has four lines with an order of their own, so index 2 is the gas
  // bypass here and not the hot gas.
  ASSERT_EQ(tcPanel.Lines.size(), 4u);
  EXPECT_EQ(tcPanel.Lines[0].Caption, "Mass flow, evaporator LT:");
  EXPECT_DOUBLE_EQ(tcPanel.Lines[3].ValueSI, transcritical->m_comp());
  const TMassFlowColumns tcColumns = MassFlowReportColumns(tcPanel);
  EXPECT_EQ(tcColumns.Left, (std::vector<int>{0, 2})) << "LT evaporator and gas bypass";
  EXPECT_EQ(tcColumns.Right, (std::vector<int>{1, 3})) << "MT evaporator and MT compressor";
}

} // namespace
} // namespace fp
