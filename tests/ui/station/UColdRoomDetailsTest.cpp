// The cold-room details without widgets: which rows the room's inputs give, how the air exchange
// and the loads are shown, and which cooling capacity the evaporator conditions take.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <filesystem>

#include "ColdRoomPagesTestSupport.h"
#include "common/TestSupport.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "ui/station/UColdRoomDetails.h"

namespace fp::test {
namespace {

using TColdRoomDetails = TWithColdRoom;

// One case of the table below: Setup changes a fresh room, Caption is looked up in the rows that
// room gives, and Shown says whether a row must be found. Value has to stay null where Shown is
// false, because the value check reads the row without testing again that it exists.
struct TRowCase {
  const char* Name;
  std::function<void(TColdRoom&)> Setup;
  const char* Caption;
  bool Shown;
  const char* Value;  // checked when not null
};

TEST_F(TColdRoomDetails, RowsFollowTheRoomsInputs) {
  // The inputs are in base units and the rows in the user's: 16.5 * 3600 = 59400 s reads 16.5 h,
  // 1500 s reads 25 minutes, 0.855 reads 85.5 %. The exchange rate is rounded twice, which shows
  // near a half: 2.949 becomes 2.95 and then 3.0, where a single rounding would give 2.9.
  const std::vector<TRowCase> cases{
      {"goods without respiration", [](TColdRoom& R) { R.Goods().Items(0).q_resp = 0.0; }, "Total mass in room:",
       false, nullptr},
      {"respiring goods", [](TColdRoom& R) {
         R.Goods().Items(0).q_resp = 0.02;
         R.Goods().Items(0).Mass = 5000.0;
       },
       "Total mass in room:", true, nullptr},
      {"typed rate", [](TColdRoom&) {}, "Door openings:", false, nullptr},
      {"rate from door openings",
       [](TColdRoom& R) {
         R.DoorOpeningDefined = true;
         R.DoorOpeningFrequency = TDoorOpeningFrequency::dofRare;
       },
       "Door openings:", true, "Rare"},
      {"rate rounded to 2 then 1 decimal", [](TColdRoom&) {}, "Air exchange rate:", true, "3.0"},
      {"rate just below a half", [](TColdRoom& R) { R.AirExchangeRate = 2.949; }, "Air exchange rate:", true, "3.0"},
      {"defrost off", [](TColdRoom& R) { R.DefrostType = TDefrostType::dtNone; }, "Defrost type:", true, "Natural"},
      {"defrost off, no power", [](TColdRoom& R) { R.DefrostType = TDefrostType::dtNone; }, "Power:", false, nullptr},
      {"hot gas shows as natural", [](TColdRoom& R) { R.DefrostType = TDefrostType::dtHotGas; }, "Defrost type:",
       true, "Natural"},
      {"electric defrost", [](TColdRoom& R) { R.DefrostType = TDefrostType::dtElectric; }, "Defrost type:", true,
       "Electric"},
      {"electric defrost power", [](TColdRoom& R) { R.DefrostType = TDefrostType::dtElectric; }, "Power:", true,
       nullptr},
      {"standard panels", [](TColdRoom& R) { R.StandardPanels = true; }, "Panel thickness:", true, nullptr},
      {"standard panels, no surfaces", [](TColdRoom& R) { R.StandardPanels = true; }, "Ceiling:", false, nullptr},
      {"custom panels, no thickness row", [](TColdRoom& R) { R.StandardPanels = false; }, "Panel thickness:", false,
       nullptr},
      {"outer dimensions", [](TColdRoom& R) { R.SetDimensions(6.0, 5.0, 3.6, false); }, "Outer dimensions:", true,
       nullptr},
      {"humidity in per cent", [](TColdRoom& R) { R.RH_room = 0.855; }, "Relative humidity:", true, "85.5 %"},
      {"run time in hours", [](TColdRoom& R) { R.TauRun = 16.5 * 3600.0; }, "Operating hours:", true, "16.5 h"},
      {"defrost minutes", [](TColdRoom& R) { R.TimeDefrost = 1500.0; }, "Defrosts time:", true, "25"},
      {"uninsulated floor", [](TColdRoom& R) { R.SetInsulatedFloor(false); }, "Floor is insulated:", true, "No"},
  };
  for (const TRowCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCommercialColdRoom fresh;
    // Set before Setup, so a case may override it; 3.0049 becomes 3.00 and then the 3.0 of the
    // rounding case.
    fresh.ColdRoom().AirExchangeRate = 3.0049;
    fresh.ColdRoom().DoorOpeningDefined = false;
    c.Setup(fresh.ColdRoom());
    // An unexpected presence or absence ends the whole test here, so the later cases do not run;
    // the trace names the case that stopped it.
    const auto row = Find(RoomDetailsRows(fresh.ColdRoom()), c.Caption);
    ASSERT_EQ(row.has_value(), c.Shown);
    if (c.Value != nullptr) {
      EXPECT_EQ(row->Value, c.Value);
    }
  }
}

TEST_F(TColdRoomDetails, CustomPanelsShowThreeValuesPerSurface) {
  Room().StandardPanels = false;
  // Set apart from the wall thickness, so the comparison at the end can tell whether the ceiling
  // row reads its own surface.
  Room().Ceiling().Thickness = 0.12;
  Room().Floor().TAmbient = 283.15;
  const TRoomGridRows rows = RoomDetailsRows(Room());
  for (const char* surface : {"Front:", "Left:", "Right:", "Back:", "Ceiling:", "Floor:"}) {
    SCOPED_TRACE(surface);
    const auto row = Find(rows, surface);
    ASSERT_TRUE(row.has_value());
    const std::string& v = row->Value;
    const auto first = v.find(" / ");
    ASSERT_NE(first, std::string::npos);
    // The separator is three characters long, so the search goes on just behind the first one; a
    // second hit means the text has at least three parts.
    EXPECT_NE(v.find(" / ", first + 3), std::string::npos);
  }
  // The ceiling's own thickness, not the wall's.
  EXPECT_NE(Find(rows, "Ceiling:")->Value, Find(rows, "Front:")->Value);
}

TEST_F(TColdRoomDetails, SectionsAreMergedBoldAndCaptionsOfRepeatedRowsStayApart) {
  const TRoomGridRows rows = RoomDetailsRows(Room());
  const TGridCellTable cells = RoomGridCells(rows);
  // Grid row r is rows[r], with no header row in between; the loop relies on this when it indexes
  // both with the same number.
  ASSERT_EQ(cells.RowCount(), static_cast<int>(rows.size()));
  for (int r = 0; r < cells.RowCount(); ++r) {
    const bool section = rows[static_cast<std::size_t>(r)].Section;
    EXPECT_EQ(cells.CellSpan(0, r).first, section ? 2 : 1) << rows[static_cast<std::size_t>(r)].Caption;
    EXPECT_EQ(cells.Cell(0, r).Bold, section) << rows[static_cast<std::size_t>(r)].Caption;
  }
  // The infiltrating air has a temperature of its own, under its own section.
  Room().T_infiltration = 303.15;
  // Rows hold finished texts, so they are built again after the change. Two rows carry the caption
  // Temperature:, and naming the section picks the one for the infiltrating air, now 303.15 K or
  // 30 °C.
  const TRoomGridRows changed = RoomDetailsRows(Room());
  EXPECT_NE(Find(changed, "Temperature:")->Value, Find(changed, "Temperature:", "Air exchange (infiltration):")->Value);
}

TEST_F(TColdRoomDetails, OnlyTheTotalOfTheLoadsIsBold) {
  const TRoomGridRows rows = LoadDetailsRows(Room());
  const TGridCellTable cells = RoomGridCells(rows);
  // The fixed indices below, up to 11, need these twelve rows, so a different count stops the test
  // before they are read.
  ASSERT_EQ(cells.RowCount(), 12);
  for (int r = 0; r < cells.RowCount(); ++r) {
    const bool last = r == cells.RowCount() - 1;
    EXPECT_EQ(cells.Cell(0, r).Bold, last) << r;
    EXPECT_EQ(cells.Cell(1, r).Bold, last) << r;
    EXPECT_EQ(cells.CellSpan(0, r).first, 1) << r;
  }
  EXPECT_EQ(cells.Text(0, 11), "Total:");
  EXPECT_EQ(cells.Text(0, 4), "    Goods, cooling:");
  EXPECT_EQ(cells.Text(0, 5), "    Goods, respiration:");
}

TEST_F(TColdRoomDetails, LoadsAreRecomputedFromTheRoom) {
  const std::string before = Find(LoadDetailsRows(Room()), "Light:")->Value;
  // The room is changed with no call to recalculate; the next request for the rows has to pick up
  // the new inputs by itself.
  Room().PowerLight *= 3.0;
  Room().TimeLight = 8.0 * 3600.0;
  EXPECT_NE(Find(LoadDetailsRows(Room()), "Light:")->Value, before);
  // A room whose refrigeration never runs has no dimensioning load: no figure, no crash.
  Room().TauRun = 0.0;
  EXPECT_EQ(Find(LoadDetailsRows(Room()), "Total:")->Value, "-");
}

TEST_F(TColdRoomDetails, CoolingCapacityIsTheUnitsOnlyWithAValidUnit) {
  ColdRoom.OperatingConditions().OneStage().Capacity = 4180.0;
  ColdRoom.SearchQe = 5000.0;
  const auto capacity = [&] {
    return EvaporatorConditionLines(ColdRoom, ColdRoom.OperatingConditions())[0].Value;
  };
  ColdRoom.ValidSelection = false;
  const std::string required = capacity();
  ColdRoom.ValidSelection = true;
  const std::string unit = capacity();
  EXPECT_NE(required, unit);
  EXPECT_NE(required.find("5000"), std::string::npos) << required;
  EXPECT_NE(unit.find("4180"), std::string::npos) << unit;
  // Three decimals for the capacity, one for the temperatures, two for the powers.
  const TEvapConditionLines lines = EvaporatorConditionLines(ColdRoom, ColdRoom.OperatingConditions());
  // Counts the characters after the point: 5000.000 has 8 characters and its point at index 4, so
  // 8 - 4 - 1 = 3. A text with no point gives its full length, because npos + 1 wraps to zero.
  const auto decimals = [](const std::string& V) { return V.size() - V.find('.') - 1; };
  EXPECT_EQ(decimals(lines[0].Value), 3U);
  EXPECT_EQ(decimals(lines[2].Value), 1U);
  EXPECT_EQ(decimals(lines[4].Value), 2U);
  EXPECT_FALSE(lines[0].Unit.empty());
}

// Outside the fixture: the property service is made anew over the program folder's library, and
// nothing of the fixture may hold on to the service it replaces.
TEST(TColdRoomDetailsProperties, MeanTemperatureDifferenceIsTakenFromTheMeanEvaporatingTemperature) {
  test::BuiltFile(AserepLibraryFileName);
  SetProgramFolder(ProgramFolder().string());
  FreeRefrigWrapperList();
  // The converters are set up from this controller, and they are reset further down before it goes
  // out of scope.
  TUnitController units;
  CreateStandardUnitSet(units.UnitFamilies(), 0)->ApplyToFamiles(units.UnitFamilies());
  CreateStandardConverters(units);
  {
    // The inner block ends the room's life before the refrigerant wrappers are freed, so its
    // conditions cannot outlive them.
    TCommercialColdRoom room;
    // 275.15 K in the room less the dew temperature of 265.15 K set below gives the 10.0 expected
    // for R134a.
    room.ColdRoom().T_room = 275.15;
    TOperatingConditions& conditions = room.OperatingConditions();
    const auto dtm = [&](const char* Refrigerant) {
      conditions.SetRefrigerant(Refrigerant);
      conditions.EvapOpCond().SetTe(265.15);
      return EvaporatorConditionLines(room, conditions)[3].Value;
    };
    // A pure refrigerant evaporates at its dew temperature; a blend with glide lower on average.
    EXPECT_EQ(dtm("R134a"), "10.0");
    const std::string blend = dtm("R407C");
    // A dash is no number and would make std::stod throw, so it is ruled out first.
    ASSERT_NE(blend, "-");
    // More than 11.0 means a mean evaporating temperature below 264.15 K, over 1 K under the dew
    // temperature.
    EXPECT_GT(std::stod(blend), 11.0);
  }
  ResetStandardConverters();
  FreeRefrigWrapperList();
  SetProgramFolder("");
}

TEST_F(TColdRoomDetails, ReportHasTheConditionsAndBothGrids) {
  TResultTable load;
  load.Cells = RoomGridCells(LoadDetailsRows(Room()));
  TResultTable room;
  room.Cells = RoomGridCells(RoomDetailsRows(Room()));
  TBaseReportBandList bands;
  AddColdRoomDetailsBands(bands, EvaporatorConditionLines(ColdRoom, ColdRoom.OperatingConditions()), load, room);
  // Conditions first, then the two grids; the loop below reads bands[i + 1] and needs all three.
  ASSERT_EQ(bands.size(), 3U);
  auto* conditions = dynamic_cast<TColumnBand*>(bands[0].get());
  ASSERT_NE(conditions, nullptr);
  EXPECT_EQ(conditions->Header, "Evaporator conditions");
  EXPECT_EQ(conditions->LeftColumn().size(), 6U);
  const std::vector<std::pair<std::string, const TGridCellTable*>> grids{{"Calculated cold room load:", &load.Cells},
                                                                         {"Cold room details:", &room.Cells}};
  for (std::size_t i = 0; i < grids.size(); ++i) {
    auto* band = dynamic_cast<TAdvSGBand*>(bands[i + 1].get());
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->Header, grids[i].first);
    ASSERT_NE(band->AdvSG(), nullptr);
    EXPECT_EQ(*band->AdvSG(), *grids[i].second);
    // LastRow is the index of the last row and counts from zero: the load grid with its 12 rows
    // gives 11.
    EXPECT_EQ(band->LastRow, grids[i].second->RowCount() - 1);
    EXPECT_FALSE(band->Transpose);
    EXPECT_EQ(band->FixedRows, 0);
    EXPECT_EQ(band->FixedCols, 0);
    EXPECT_EQ(band->SelectedRow, -1);
    EXPECT_FALSE(band->NewPage);
  }
}

} // namespace
} // namespace fp::test
