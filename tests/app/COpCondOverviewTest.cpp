// The rows of the operating-conditions overview and the order of its columns, without a window,
// and the overview window's column order kept across a restart.

#include "app/COpCondOverview.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/DOpCondInfo.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/UCommonFunctions.h"
#include "session/CUnitConvSet.h"
#include "units/CUnitController.h"

namespace fp {
namespace {

// Keeps the order of the rows and any repeated name.
std::vector<std::string> Names(const std::vector<TOpCondOverviewRow>& Rows) {
  std::vector<std::string> names;
  for (const TOpCondOverviewRow& row : Rows)
    names.push_back(row.Name);
  return names;
}

// Looks for the whole caption, colon included, so the caller has to pass it translated, just as
// the rows hold it.
bool Has(const std::vector<std::string>& Names, const std::string& Name) {
  return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

// Returns a reference into Rows, so the vector must be a named one that outlives the use; a
// temporary would leave the reference dangling. A missing row throws and fails the test with its
// name, where a default row could pass unnoticed.
const TOpCondOverviewRow& Row(const std::vector<TOpCondOverviewRow>& Rows, const std::string& Name) {
  for (const TOpCondOverviewRow& row : Rows)
    if (row.Name == Name)
      return row;
  throw std::runtime_error("no row " + Name);
}

// Builds a line that belongs to no project, with just the system and the line type set. Other
// values keep their defaults, so a test sets those it checks.
std::unique_ptr<TACSelectionLine> Line(TSystemType System, TLineType LineType) {
  auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skLineCalculation);
  line->OperatingConditions().SystemType = System;
  line->Line().SetLineType(LineType);
  return line;
}

// The line is a suction line in each case, so differences between the lists come from the system
// alone. A row that does not apply must be absent, not shown empty.
TEST(OpCondOverviewRows, SuperheatAndCirculationRowsFollowTheSystem) {
  struct TCase {
    TSystemType System;
    std::vector<std::string> Present;
    std::vector<std::string> Absent;
  };
  const std::vector<TCase> cases{
      {TSystemType::stDry,
       {"Useful superheat:", "Additional superheat:", "Total superheat:"},
       {"Superheat before compressor:", "Circulation rate:", "DP pump:", "Liquid height:", "T main hot gas:"}},
      {TSystemType::stPump,
       {"Superheat before compressor:", "Circulation rate:", "DP pump:"},
       {"Useful superheat:", "Liquid height:", "T main hot gas:"}},
      {TSystemType::stGravity, {"Circulation rate:", "Liquid height:"}, {"DP pump:"}},
      {TSystemType::stPumpDefrost,
       {"DP pump:", "T main hot gas:", "T reduced hot gas:", "P defrost:", "Capacity factor:", "Dimensioning quality:"},
       {}},
  };
  for (const TCase& c : cases) {
    const auto line = Line(c.System, TLineType::ltSuctionLine);
    const std::vector<std::string> names = Names(OpCondOverviewRows(*line));
    for (const std::string& name : c.Present)
      EXPECT_TRUE(Has(names, fp::tr(name))) << EnumName(c.System) << " lacks " << name;
    for (const std::string& name : c.Absent)
      EXPECT_FALSE(Has(names, fp::tr(name))) << EnumName(c.System) << " shows " << name;
  }
}

// A value with a unit travels as an SI number plus its family, and the unit is chosen at display
// time: 150000 Pa stays 150000 here. The circulation rate has no unit and arrives as finished
// text, 3.0 as "3.00".
TEST(OpCondOverviewRows, APumpLineShowsItsValuesInTheirQuantities) {
  const auto line = Line(TSystemType::stPump, TLineType::ltWetReturnLine);
  TOperatingConditions& op = line->OperatingConditions();
  op.EvapOpCond().DT_sh_suc = 4.0;
  op.FloodedOpCond().CirculationRate = 3.0;
  op.FloodedOpCond().DP_pump = 150000.0;
  const auto rows = OpCondOverviewRows(*line);
  EXPECT_EQ(rows.front().Text, SystemTypeToShortString(TSystemType::stPump));
  EXPECT_EQ(Row(rows, fp::tr("Line")).Text, LineTypeToString(TLineType::ltWetReturnLine));
  EXPECT_DOUBLE_EQ(Row(rows, fp::tr("Superheat before compressor:")).ValueSI, 4.0);
  EXPECT_EQ(Row(rows, fp::tr("Superheat before compressor:")).Family, TUnitConvFamilyType::ufTemperatureDifference);
  EXPECT_EQ(Row(rows, fp::tr("Circulation rate:")).Text, "3.00");
  EXPECT_DOUBLE_EQ(Row(rows, fp::tr("DP pump:")).ValueSI, 150000.0);
  EXPECT_EQ(Row(rows, fp::tr("DP pump:")).Family, TUnitConvFamilyType::ufPressureDifference);
}

TEST(OpCondOverviewRows, TheFloatDrainHasNoDimensioningQuality) {
  const auto line = Line(TSystemType::stGravityDefrost, TLineType::ltHGDefrostDrainLine);
  // The pump defrost case above expects the dimensioning quality row on a suction line. On this
  // drain line, with the flag set, it must be gone.
  line->OperatingConditions().DefrostOpCond().ValveDimXZero = true;
  EXPECT_FALSE(Has(Names(OpCondOverviewRows(*line)), fp::tr("Dimensioning quality:")));
}

TEST(OpCondOverviewRows, GasCoolerOutletCoolingIsAValueOfTheEjectorVariantOnly) {
  const auto line = Line(TSystemType::stTranscritical, TLineType::ltTCSuctionLineMT);
  TTCHighPressureOpCond& hp = line->OperatingConditions().TCHPOpCond();
  // Set before the variant, so the booster case has a value it could show by mistake. The row must
  // stay, with "-" and no family.
  hp.DTgco = 2.5;
  line->OperatingConditions().TCEvapOpCond_MT().DT_sh_evap = 7.0;
  hp.SystemVariant = TTCSystemVariant::svBooster;
  const auto booster = OpCondOverviewRows(*line);
  EXPECT_FALSE(Row(booster, fp::tr("Gas cooler outlet cooling:")).Family);
  EXPECT_EQ(Row(booster, fp::tr("Gas cooler outlet cooling:")).Text, "-");
  hp.SystemVariant = TTCSystemVariant::svHPEjector;
  // The rows are a snapshot of the conditions, so they are made again after the variant has
  // changed.
  const auto ejector = OpCondOverviewRows(*line);
  EXPECT_DOUBLE_EQ(Row(ejector, fp::tr("Gas cooler outlet cooling:")).ValueSI, 2.5);
  EXPECT_TRUE(Has(Names(ejector), fp::tr("Cooling capacity, AC:")));
}

TEST(OpCondOverviewRows, AColdRoomHasNoLineAndNoResults) {
  TCommercialColdRoom room;
  const auto rows = OpCondOverviewRows(room);
  std::string caption;
  SelectionKindCaption(TSelectionKind::skColdRoom, caption);
  // Without a system to name, the first row shows the caption of the selection kind.
  EXPECT_EQ(rows[0].Text, caption);
  // Rows that cannot be filled for a room stay in the table with a dash, unlike the superheat rows
  // of another system, which disappear.
  for (const char* name : {"Line", "Refrigerant", "Cooling capacity:", "Heating capacity:", "Mass flow in line:",
                           "Suction temperature:", "Liquid temperature:"})
    EXPECT_EQ(Row(rows, fp::tr(name)).Text, "-") << name;
  EXPECT_TRUE(Row(rows, fp::tr("Evaporating temperature:")).Family) << "the room's conditions follow";
}

// A faulty order is dropped as a whole and not repaired. {1, 1, 3, 4} doubles 1 and loses 2, while
// 0 and 5 lie outside 1 to 4; each of these falls back to 1, 2, 3, 4.
TEST(OpCondOverviewColumns, AStoredOrderIsKeptUnlessItLosesOrDoublesAColumn) {
  EXPECT_EQ(ValidOverviewColumnOrder({4, 1, 2, 3}), (std::array<int, 4>{4, 1, 2, 3}));
  EXPECT_EQ(ValidOverviewColumnOrder({1, 1, 3, 4}), (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(ValidOverviewColumnOrder({0, 2, 3, 4}), (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(ValidOverviewColumnOrder({5, 2, 3, 1}), (std::array<int, 4>{1, 2, 3, 4}));
}

TEST(OpCondOverviewColumns, EachColumnShowsTheValueInItsUnitSet) {
  TUnitController units;
  TUnitConvSetList sets(units.UnitFamilies(), "", "2.0.0.1", SIUnitSetIndex, false);
  // 273.15 K is 32 °F, so the American cell must contain 32 and the SI cell its K.
  const TOpCondOverviewRow row{"T", TUnitConvFamilyType::ufTemperature, 273.15, {}};
  const std::string si = OverviewCellText(row, ockSI, units, sets);
  const std::string american = OverviewCellText(row, ockAmerican, units, sets);
  EXPECT_NE(si.find('K'), std::string::npos) << si;
  EXPECT_NE(american.find("32"), std::string::npos) << american;
  EXPECT_NE(american.find('F'), std::string::npos) << american;
  // Without a family the number is ignored and the text appears unchanged, whatever the unit set
  // of the column.
  const TOpCondOverviewRow text{"Refrigerant", std::nullopt, 0.0, "R717"};
  for (int kind = ockCurrent; kind <= ockSI; ++kind)
    EXPECT_EQ(OverviewCellText(text, kind, units, sets), "R717");
}

TEST(OpCondInfoDlg, AMovedColumnOrderSurvivesARestart) {
  TUnitController units;
  TUnitConvSetList sets(units.UnitFamilies(), "", "2.0.0.1", SIUnitSetIndex, false);
  // Plays the part of the stored session: it outlives both dialogs, and the store's two functions
  // read and write it. Their Index counts from 1, hence the subtraction.
  std::array<int, 4> session{1, 2, 3, 4};
  const TOverviewColumnStore store{[&](int Index) { return session[static_cast<std::size_t>(Index - 1)]; },
                                   [&](int Index, int Kind) { session[static_cast<std::size_t>(Index - 1)] = Kind; }};
  const auto line = Line(TSystemType::stPump, TLineType::ltSuctionLine);
  {
    // This dialog ends with the block, so the order checked afterwards is what it left in the
    // store.
    TOpCondInfoDlg dialog(units, sets, store);
    dialog.UpdateOpCond(line.get());
    // The SI column (the fourth) to the first value position.
    QHeaderView* header = dialog.SGOpCond->horizontalHeader();
    // moveSection takes positions on screen, so the column number is translated first. Moving 4 to
    // position 1 pushes the others right: 4, 1, 2, 3.
    header->moveSection(header->visualIndex(4), 1);
    // The row names stay in front.
    header->moveSection(header->visualIndex(0), 3);
    // Dragging the name column away must be undone without disturbing the value columns, whose
    // order is checked next.
    EXPECT_EQ(header->visualIndex(0), 0);
    EXPECT_EQ(dialog.ColumnOrder(), (std::array<int, 4>{ockSI, ockCurrent, ockAmerican, ockInternational}));
  }
  EXPECT_EQ(session, (std::array<int, 4>{ockSI, ockCurrent, ockAmerican, ockInternational}));
  TOpCondInfoDlg restarted(units, sets, store);
  // The header is asked by column number, not by position on screen: the new dialog fills its
  // first value column with SI from the start instead of moving columns afterwards.
  EXPECT_EQ(restarted.SGOpCond->horizontalHeaderItem(1)->text().toStdString(), OverviewColumnHeader(ockSI));
  restarted.UpdateOpCond(line.get());
  EXPECT_EQ(restarted.SGOpCond->item(0, 0)->text().toStdString(), fp::tr("System:"));
}

} // namespace
} // namespace fp
