// The cold-room controller without widgets: radio of each variant, the grids of each variant,
// the diagram, the warning line, the report band and the bill of materials.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "properties/UTranslate.h"
#include "session/CUnitConvSet.h"
#include "ui/station/URoomController.h"
#include "units/CUnitController.h"

namespace fp::test {
namespace {

using V = TRoomControllerVersion;

// The standard converters over a built-in unit set (0 SI, 1 International, 2 American).
struct TUnits {
  // The converters already exist when this body selects the unit set, so they must follow the
  // controller's current units. The American cases below rely on that.
  explicit TUnits(int Kind) {
    CreateStandardUnitSet(Controller.UnitFamilies(), Kind)->ApplyToFamiles(Controller.UnitFamilies());
  }
  // Must stay declared before Converters, which is built from it; members are initialised in order
  // of declaration.
  TUnitController Controller;
  TStandardConverters Converters{Controller};
};

// Returns the value of the first row with exactly this caption. A missing row records a failure
// but does not stop the test, and the empty string returned then usually fails the caller's
// comparison too.
std::string ValueOf(const TRoomGridRows& Rows, const std::string& Caption) {
  for (const TRoomGridRow& row : Rows)
    if (row.Caption == Caption)
      return row.Value;
  ADD_FAILURE() << "no row " << Caption;
  return {};
}

// The expected figures of one variant. The fan row's caption is a field of its own because it
// changes with the variant.
struct TVariantCase {
  V Version;
  int Radio;
  TConnectionDiagram Diagram;
  const char* Compressor;
  const char* Defrost;
  const char* FanCaption;
  const char* Fans;
  const char* Weight;
  const char* Heater;
};

TEST(TRoomControllerTables, EachVariantHasItsRadioDiagramAndValues) {
  // The two halves of a version's name act separately: HP decides the compressor limit, the
  // diagram and the weight, while A decides the defrost limit and the fan row. Radio 0 belongs to
  // the single-phase variant, so these start at 1.
  const std::vector<TVariantCase> cases{
      {V::cvLowHPLowA, 1, TConnectionDiagram::cd3PhaseLow, "< 3000 W", "< 6000 W (AC1)", "Fans", "< 500 W (AC3)",
       "9 kg", "6000W (AC1) eq. resistive load"},
      {V::cvLowHPHighA, 2, TConnectionDiagram::cd3PhaseLow, "< 3000 W", "< 9000 W (AC1)", "Evaporator fans",
       "< 2000 W (AC3)", "9 kg", "6000W (AC1) eq. resistive load"},
      {V::cvHighHPLowA, 3, TConnectionDiagram::cd3PhaseHigh, "< 5500 W", "< 6000 W (AC1)", "Fans", "< 500 W (AC3)",
       "10 kg", "9000W (AC1) eq. resistive load"},
      {V::cvHighHPHighA, 4, TConnectionDiagram::cd3PhaseHigh, "< 5500 W", "< 9000 W (AC1)", "Evaporator fans",
       "< 2000 W (AC3)", "10 kg", "9000W (AC1) eq. resistive load"},
  };
  const TUnits si(0);
  for (const TVariantCase& c : cases) {
    SCOPED_TRACE(RadioCaptions()[static_cast<std::size_t>(c.Radio)]);
    // Checked in both directions, so that the radio shown for a version selects that same version
    // again.
    EXPECT_EQ(RadioIndexOf(c.Version), c.Radio);
    EXPECT_EQ(VersionOfRadio(c.Radio), c.Version);
    EXPECT_EQ(DiagramOf(c.Version), c.Diagram);
    const TRoomGridRows shortRows = ShortControllerRows(c.Version, si.Converters);
    // Stops the test on a wrong row count, because row 5 is read by position below.
    ASSERT_EQ(shortRows.size(), 8U);
    EXPECT_EQ(SectionRowCount(shortRows), 0);
    EXPECT_EQ(ValueOf(shortRows, "Compressor"), c.Compressor);
    EXPECT_EQ(ValueOf(shortRows, "Defrost"), c.Defrost);
    // The fan row is found by position, as its caption is itself under test: "Fans" or "Evaporator
    // fans".
    EXPECT_EQ(shortRows[5].Caption, c.FanCaption);
    EXPECT_EQ(shortRows[5].Value, c.Fans);
    EXPECT_EQ(ValueOf(shortRows, "Code number"), ControllerCode(c.Version));
    const TRoomGridRows longRows = LongControllerRows(c.Version, si.Converters);
    EXPECT_EQ(ValueOf(longRows, "Weight"), c.Weight);
    EXPECT_EQ(ValueOf(longRows, "Defrosting heating element"), c.Heater);
    EXPECT_EQ(longRows.back().Value, ControllerCode(c.Version));
    EXPECT_EQ(ControllerModel(c.Version), "Vantor 103");
  }
}

TEST(TRoomControllerTables, SinglePhaseTables) {
  EXPECT_EQ(RadioIndexOf(V::cvOnePhase), 0);
  EXPECT_EQ(DiagramOf(V::cvOnePhase), TConnectionDiagram::cdOnePhase);
  const TUnits si(0);
  const TRoomGridRows shortRows = ShortControllerRows(V::cvOnePhase, si.Converters);
  EXPECT_EQ(shortRows.size(), 10U);
  EXPECT_EQ(ValueOf(shortRows, "Compressor"), "< 1500 W (AC3)");
  const TRoomGridRows longRows = LongControllerRows(V::cvOnePhase, si.Converters);
  EXPECT_EQ(longRows.size(), 29U);
  EXPECT_EQ(SectionRowCount(longRows), 8);
  EXPECT_EQ(ValueOf(longRows, "Type of sensors"), "Tessaro 221, code no.: " + std::string(TRoomControllerCodes::Sensor));
  // The words of the value in the user's language, the code number as it is.
  const TTranslateHook previous = SetTranslateHook([](std::string_view Text) { return "<" + std::string(Text) + ">"; });
  const TRoomGridRows marked = LongControllerRows(V::cvOnePhase, si.Converters);
  // The hook is global, so the previous one is put back as soon as the rows are built. Otherwise
  // later texts would carry the brackets too.
  SetTranslateHook(previous);
  EXPECT_EQ(ValueOf(marked, "<Type of sensors>"), "<Tessaro 221, code no.: >" + std::string(TRoomControllerCodes::Sensor));
  // These rows were built before the hook was set, so their captions are unmarked.
  EXPECT_EQ(ValueOf(longRows, "Fans"), "500W  (AC3)");
  // Section rows carry no value and show merged.
  const TGridCellTable cells = RoomGridCells(longRows);
  // Grid row r stands for row r of the list, so one index serves both.
  for (int r = 0; r < cells.RowCount(); ++r)
    if (longRows[static_cast<std::size_t>(r)].Section) {
      EXPECT_TRUE(cells.Cell(0, r).Bold);
      EXPECT_EQ(cells.CellSpan(0, r).first, 2);
    }
}

// The set drops duplicates, so the full count is reached only if no two variants share a code and
// the sensor's code differs from all of them.
TEST(TRoomControllerTables, EveryVariantHasItsOwnCode) {
  std::set<std::string> codes;
  for (int i = 0; i < RoomControllerVersionCount; ++i)
    codes.insert(ControllerCode(VersionOfRadio(i)));
  codes.insert(std::string(TRoomControllerCodes::Sensor));
  EXPECT_EQ(codes.size(), static_cast<std::size_t>(RoomControllerVersionCount + 1));
}

TEST(TRoomControllerTables, WarningLine) {
  TStringList warnings = TStringList::CreateDelimited(false, '.', TDuplicates::dupAccept);
  // An empty list gives no text at all, not a bare "Warning: ".
  EXPECT_EQ(WarningText(warnings), "");
  warnings.Add("Controller not UL approved");
  warnings.Add("Defrost power too high");
  // The list's delimiter '.' joins the entries as it is, with no space after it and none at the
  // end.
  EXPECT_EQ(WarningText(warnings), "Warning: Controller not UL approved.Defrost power too high");
}

TEST(TRoomControllerTables, ReportBandAndBillOfMaterials) {
  const TUnits si(0);
  for (const V version : {V::cvOnePhase, V::cvHighHPHighA}) {
    TResultTable table;
    table.Cells = RoomGridCells(LongControllerRows(version, si.Converters));
    const TGridCellTable& cells = table.Cells;
    TBaseReportBandList bands;
    AddControllerBand(bands, version, table);
    ASSERT_EQ(bands.size(), 1U);
    // The list holds bands through their base class, so the cast also proves the kind of band. The
    // check after it stops the test before a null pointer is used.
    auto* band = dynamic_cast<TAdvSGBand*>(bands[0].get());
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->Header, "Cold Room Controller " + ControllerModel(version));
    // LastRow is the zero-based index of the last row included: a table of 29 rows ends at 28.
    EXPECT_EQ(band->LastRow, cells.RowCount() - 1);
    EXPECT_FALSE(band->Transpose);

    TBomList bom;
    AddControllerBOM(bom, version);
    ASSERT_EQ(bom.Count(), 1);
    EXPECT_EQ(bom.Items(0).Description, "Cold room controller: " + ControllerModel(version));
    EXPECT_EQ(bom.Items(0).CodeNumber, ControllerCode(version));
  }
  TBomList none;
  // A value that names no version adds no line to the bill instead of one with an empty code.
  AddControllerBOM(none, static_cast<V>(17));
  EXPECT_EQ(none.Count(), 0);
}

// The data sheet's temperatures read in the user's units: an American report showed "°C" and a
// resolution in "°K". A temperature difference is "K" in SI units, with no degree sign.
TEST(TRoomControllerTables, TemperaturesReadInTheUnitsShown) {
  struct TCase {
    int UnitSet;
    V Version;
    const char* Caption;
    const char* Value;
  };
  // Temperatures convert with the offset: -5 °C is -5 × 1.8 + 32 = 23 °F. Differences only scale:
  // 0.5 K is 0.9 °F, and 0.1 K is 0.18, shown as 0.2 °F. With the offset, 0.5 K would read 32.9
  // °F.
  const TCase cases[] = {
      {1, V::cvOnePhase, "Operating temperature", "-5.0 to 50.0 °C"},
      {1, V::cvOnePhase, "Resolution", "0.1 K"},
      {1, V::cvOnePhase, "Sensor read precision", "± 0.5 K"},
      {1, V::cvOnePhase, "Read range", "-45.0 to 45.0 °C"},
      {0, V::cvOnePhase, "Resolution", "0.1 K"},
      {2, V::cvOnePhase, "Operating temperature", "23.0 to 122.0 °F"},
      {2, V::cvOnePhase, "Storage temperature", "14.0 to 158.0 °F"},
      {2, V::cvOnePhase, "Resolution", "0.2 °F"},
      {2, V::cvOnePhase, "Sensor read precision", "± 0.9 °F"},
      {2, V::cvHighHPLowA, "Operating temperature", "23.0 to 104.0 °F"},
      {2, V::cvHighHPLowA, "Storage temperature", "-13.0 to 131.0 °F"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Caption) + " in unit set " + std::to_string(c.UnitSet));
    const TUnits units(c.UnitSet);
    EXPECT_EQ(ValueOf(LongControllerRows(c.Version, units.Converters), c.Caption), c.Value);
  }
  // The cases above check chosen rows; this sweep looks for a wrong symbol in every row of both
  // tables, for each variant and unit set.
  for (const int unitSet : {0, 1, 2}) {
    const TUnits units(unitSet);
    for (int i = 0; i < RoomControllerVersionCount; ++i) {
      TRoomGridRows rows = ShortControllerRows(VersionOfRadio(i), units.Converters);
      const TRoomGridRows longRows = LongControllerRows(VersionOfRadio(i), units.Converters);
      // The long rows are appended to the short ones so that one loop searches both tables.
      rows.insert(rows.end(), longRows.begin(), longRows.end());
      for (const TRoomGridRow& row : rows) {
        EXPECT_EQ(row.Value.find("°K"), std::string::npos) << row.Caption << ": " << row.Value;
        // Only the American set must be free of "°C"; in the International set it is the proper
        // unit.
        if (unitSet == 2) {
          EXPECT_EQ(row.Value.find("°C"), std::string::npos) << row.Caption << ": " << row.Value;
        }
      }
    }
  }
}

} // namespace
} // namespace fp::test
