// The cold-room controller without widgets: radio of each variant, the grids of each variant,
// the diagram, the warning line, the report band and the bill of materials.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/station/URoomController.h"

namespace fp::test {
namespace {

using V = TRoomControllerVersion;

std::string ValueOf(const TRoomGridRows& Rows, const std::string& Caption) {
  for (const TRoomGridRow& row : Rows)
    if (row.Caption == Caption)
      return row.Value;
  ADD_FAILURE() << "no row " << Caption;
  return {};
}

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
  for (const TVariantCase& c : cases) {
    SCOPED_TRACE(RadioCaptions()[static_cast<std::size_t>(c.Radio)]);
    EXPECT_EQ(RadioIndexOf(c.Version), c.Radio);
    EXPECT_EQ(VersionOfRadio(c.Radio), c.Version);
    EXPECT_EQ(DiagramOf(c.Version), c.Diagram);
    const TRoomGridRows shortRows = ShortControllerRows(c.Version);
    ASSERT_EQ(shortRows.size(), 8U);
    EXPECT_EQ(SectionRowCount(shortRows), 0);
    EXPECT_EQ(ValueOf(shortRows, "Compressor"), c.Compressor);
    EXPECT_EQ(ValueOf(shortRows, "Defrost"), c.Defrost);
    EXPECT_EQ(shortRows[5].Caption, c.FanCaption);
    EXPECT_EQ(shortRows[5].Value, c.Fans);
    EXPECT_EQ(ValueOf(shortRows, "Code number"), ControllerCode(c.Version));
    const TRoomGridRows longRows = LongControllerRows(c.Version);
    EXPECT_EQ(ValueOf(longRows, "Weight"), c.Weight);
    EXPECT_EQ(ValueOf(longRows, "Defrosting heating element"), c.Heater);
    EXPECT_EQ(longRows.back().Value, ControllerCode(c.Version));
    EXPECT_EQ(ControllerModel(c.Version), "Vantor 103");
  }
}

TEST(TRoomControllerTables, SinglePhaseTables) {
  EXPECT_EQ(RadioIndexOf(V::cvOnePhase), 0);
  EXPECT_EQ(DiagramOf(V::cvOnePhase), TConnectionDiagram::cdOnePhase);
  const TRoomGridRows shortRows = ShortControllerRows(V::cvOnePhase);
  EXPECT_EQ(shortRows.size(), 10U);
  EXPECT_EQ(ValueOf(shortRows, "Compressor"), "< 1500 W (AC3)");
  const TRoomGridRows longRows = LongControllerRows(V::cvOnePhase);
  EXPECT_EQ(longRows.size(), 29U);
  EXPECT_EQ(SectionRowCount(longRows), 8);
  EXPECT_EQ(ValueOf(longRows, "Type of sensors"), "Tessaro 221, code no.: " + std::string(TRoomControllerCodes::Sensor));
  EXPECT_EQ(ValueOf(longRows, "Fans"), "500W  (AC3)");
  // Section rows carry no value and show merged.
  const TGridCellTable cells = RoomGridCells(longRows);
  for (int r = 0; r < cells.RowCount(); ++r)
    if (longRows[static_cast<std::size_t>(r)].Section) {
      EXPECT_TRUE(cells.Cell(0, r).Bold);
      EXPECT_EQ(cells.CellSpan(0, r).first, 2);
    }
}

TEST(TRoomControllerTables, EveryVariantHasItsOwnCode) {
  std::set<std::string> codes;
  for (int i = 0; i < RoomControllerVersionCount; ++i)
    codes.insert(ControllerCode(VersionOfRadio(i)));
  codes.insert(std::string(TRoomControllerCodes::Sensor));
  EXPECT_EQ(codes.size(), static_cast<std::size_t>(RoomControllerVersionCount + 1));
}

TEST(TRoomControllerTables, WarningLine) {
  TStringList warnings = TStringList::CreateDelimited(false, '.', TDuplicates::dupAccept);
  EXPECT_EQ(WarningText(warnings), "");
  warnings.Add("Controller not UL approved");
  warnings.Add("Defrost power too high");
  EXPECT_EQ(WarningText(warnings), "Warning: Controller not UL approved.Defrost power too high");
}

TEST(TRoomControllerTables, ReportBandAndBillOfMaterials) {
  for (const V version : {V::cvOnePhase, V::cvHighHPHighA}) {
    TResultTable table;
    table.Cells = RoomGridCells(LongControllerRows(version));
    const TGridCellTable& cells = table.Cells;
    TBaseReportBandList bands;
    AddControllerBand(bands, version, table);
    ASSERT_EQ(bands.size(), 1U);
    auto* band = dynamic_cast<TAdvSGBand*>(bands[0].get());
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->Header, "Cold Room Controller " + ControllerModel(version));
    EXPECT_EQ(band->LastRow, cells.RowCount() - 1);
    EXPECT_FALSE(band->Transpose);

    TBomList bom;
    AddControllerBOM(bom, version);
    ASSERT_EQ(bom.Count(), 1);
    EXPECT_EQ(bom.Items(0).Description, "Cold room controller: " + ControllerModel(version));
    EXPECT_EQ(bom.Items(0).CodeNumber, ControllerCode(version));
  }
  TBomList none;
  AddControllerBOM(none, static_cast<V>(17));
  EXPECT_EQ(none.Count(), 0);
}

} // namespace
} // namespace fp::test
