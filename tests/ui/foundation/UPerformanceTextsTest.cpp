/*
 * Checks the tables and text blocks that describe a component, a system and a line. Tests put
 * known values into a component, place it in a line that refers to a system and ask for the text,
 * then look for lines by their beginning. Most cases concern which rows appear: a limit that means
 * "none", a system type or a line type decides whether a caption is shown. The expected numbers
 * come from the same converters the texts use, reached through C(), so the checks follow the
 * chosen units. Blocks with equals signs must also have them in one column.
 */
#include "ui/foundation/UPerformanceTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ResultTestSupport.h"
#include "equations/CNQValve.h"
#include "equations/CSolenoidValve.h"
#include "equations/CStopValve.h"
#include "equations/CTXV.h"
#include "model/CLine.h"
#include "model/CPipe.h"
#include "model/CRefrigerationSystem.h"
#include "model/CycleTestSupport.h"
#include "model/LineTestSupport.h"
#include "properties/UNumericSolvers.h"

namespace fp {
namespace {

using test::EqualsColumns;
using test::TStated;

// Matches at position 0 only, so the two leading spaces of an indented line are part of the test,
// and "  Pressure lift" does not match "  Pump pressure lift". The units and values after the
// caption may differ freely.
bool HasLineStartingWith(const std::vector<std::string>& Lines, const std::string& Start) {
  return std::any_of(Lines.begin(), Lines.end(), [&](const std::string& L) { return L.rfind(Start, 0) == 0; });
}

void ExpectAligned(const std::vector<std::string>& Lines) {
  const std::vector<std::size_t> columns = EqualsColumns(Lines);
  // Without this check a text with no equals sign would pass, since the loop would compare
  // nothing. The assertion leaves only this helper; the calling test goes on.
  ASSERT_FALSE(columns.empty());
  for (std::size_t i = 0; i < columns.size(); ++i)
    EXPECT_EQ(columns[i], columns.front()) << "line with \"=\" number " << i;
}

class PerformanceTexts : public test::TWithConvertedSystem {
protected:
  // A system of that type that is not calculated: enough for what a table or block shows.
  std::unique_ptr<TRefrigerationSystem> Plain(TSystemType SystemType) {
    // Lines and components are given a plain pointer to the system, so the caller must keep the
    // returned owner alive as long as they are used.
    auto system = std::make_unique<TRefrigerationSystem>(*Service);
    system->OperatingConditions().SystemType = SystemType;
    return system;
  }
};

// Above the critical pressure there is no bubble or dew point and no quality: the transcritical
// high-pressure side shows six rows (with the head), every other line nine.
TEST_F(PerformanceTexts, InOutTableLeavesOutSaturationRowsOnTheHighPressureSide) {
  struct TCase {
    TSystemType System;
    TLineType Line;
    int Rows;
  };
  // Being transcritical is not enough to lose the rows: the same system has nine in its suction
  // line and before the bypass valve. The dry system serves as the ordinary case.
  const TCase cases[] = {{TSystemType::stTranscritical, TLineType::ltTCDischargeLine, 6},
                         {TSystemType::stTranscritical, TLineType::ltTCGascoolerOutLine, 6},
                         {TSystemType::stTranscritical, TLineType::ltTCIntHPValveOutLine, 6},
                         {TSystemType::stTranscritical, TLineType::ltTCIntBPValveInLine, 9},
                         {TSystemType::stTranscritical, TLineType::ltTCSuctionLineMT, 9},
                         {TSystemType::stDry, TLineType::ltDischargeLine, 9}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(EnumName(c.Line));
    auto system = Plain(c.System);
    // The line refers to its components to its end: the pipe goes after it.
    TStated<TPipe> pipe;
    TLine line(c.Line);
    // The line must know its system before the table is asked for, since system type and line type
    // together decide the rows.
    line.SetRefSystem(system.get());
    line.Add(pipe);
    const TResultTable table = ComponentInOutTable(line, pipe, C());
    EXPECT_EQ(table.Cells.RowCount(), c.Rows);
    // Caption, unit, inlet, outlet and difference. The first two are fixed columns and the heading
    // is the fixed row.
    EXPECT_EQ(table.Cells.ColCount(), 5);
    EXPECT_EQ(table.FixedRows, 1);
    EXPECT_EQ(table.FixedCols, 2);
    std::vector<std::string> captions;
    // Cells are addressed by column and then row. Row 0 is the heading, so the captions start at
    // row 1: eight of them in a full table, and five without bubble point, dew point and quality.
    for (int r = 1; r < table.Cells.RowCount(); ++r)
      captions.push_back(table.Cells.Text(0, r));
    if (c.Rows == 6)
      EXPECT_EQ(captions, (std::vector<std::string>{"Pressure", "Temperature", "Density", "Enthalpy", "Velocity"}));
    else
      EXPECT_EQ(captions, (std::vector<std::string>{"Pressure", "Temperature", "Bubble point temperature",
                                                    "Dew point temperature", "Density", "Enthalpy", "Quality",
                                                    "Velocity"}));
  }
}

TEST_F(PerformanceTexts, InOutTableShowsBothSidesAndOutletLessInlet) {
  auto system = Plain(TSystemType::stDry);
  TStated<TPipe> pipe;
  TLine line(TLineType::ltLiquidLine);
  line.SetRefSystem(system.get());
  // Pressure is given in bar and temperatures in kelvin. Inlet and outlet differ in all but the
  // enthalpy, so a swapped side or a wrong sign in the difference column would show.
  pipe.SetSide(InletSide, 15.2, 308.15, 250000.0, 0.0, 1100.0, 311.0, 309.0);
  pipe.SetSide(OutletSide, 15.0, 307.65, 250000.0, 0.02, 1050.0, 310.8, 308.8);
  pipe.SetID_1(20.0);
  pipe.Setm_dot(360.0);
  line.Add(pipe);
  const TResultTable table = ComponentInOutTable(line, pipe, C());

  EXPECT_EQ(table.Cells.Text(0, 0), "Value");
  EXPECT_EQ(table.Cells.Text(4, 0), "Difference");
  EXPECT_EQ(table.Cells.Text(1, 1), "bar") << "the pressure converter's unit";
  EXPECT_EQ(table.Cells.Text(2, 1), C().P().SIValueToText(15.2e5)) << "bar to Pa before the converter";
  // Outlet less inlet, 15.0 - 15.2 = -0.2 bar, so a loss of pressure appears as a negative number.
  EXPECT_EQ(table.Cells.Text(4, 1), C().P().SIValueToText(-0.2e5));
  EXPECT_EQ(table.Cells.Text(1, 2), "°C");
  EXPECT_EQ(table.Cells.Text(3, 2), C().T().SIValueToText(307.65));
  // The difference of 307.65 and 308.15 K needs the converter for temperature differences; the one
  // for temperatures would also subtract the zero point of the Celsius scale.
  EXPECT_EQ(table.Cells.Text(4, 2), C().DT().SIValueToText(-0.5)) << "a temperature difference, not -273.65 °C";
  EXPECT_EQ(table.Cells.Text(4, 3), C().DT().SIValueToText(-0.2)) << "bubble point";
  EXPECT_EQ(table.Cells.Text(0, 7), "Quality");
  EXPECT_EQ(table.Cells.Text(1, 7), "-");
  // Quality has no unit and is shown with two decimals, so an outlet of 0.02 is still distinct
  // from an inlet of 0.
  EXPECT_EQ(table.Cells.Text(2, 7), "0.00");
  EXPECT_EQ(table.Cells.Text(4, 7), "0.02");
  // 360 kg/h through 20 mm at 1100 kg/m³.
  EXPECT_EQ(table.Cells.Text(2, 8), C().Velocity().SIValueToText(pipe.Velocity_1()));
  // 360 kg/h are 0.1 kg/s; divided by 1100 kg/m³ and an area of 3.14e-4 m² that is about 0.289
  // m/s. This anchors the velocity itself, whereas the line before only compares the text with it.
  EXPECT_NEAR(pipe.Velocity_1(), 0.1 / 1100.0 / (3.14159265 / 4 * 0.02 * 0.02), 1e-4);
  EXPECT_TRUE(table.RightJustified(2, 1));
  EXPECT_FALSE(table.RightJustified(1, 1)) << "the unit column stands left";
}

TEST_F(PerformanceTexts, ValveLimitsAndStateLines) {
  TLine suction(TLineType::ltSuctionLine);
  TLine liquid(TLineType::ltLiquidLine);

  // One valve is set up and shown in two lines, so a difference between the two texts can only
  // come from the line type.
  TStated<TTXV> txv;
  txv.SetMaxOperatingTemp(30.0);
  txv.SetMinOperatingTemp(-40.0);
  txv.SetMaxWorkingPressureGauge(28.0);
  txv.SetMaxOpeningDP(0.0);
  txv.SetOpeningDegree(0.5);
  txv.SetCapacityPct(85.0);
  txv.SetMaxCapacity(12000.0);
  const std::vector<std::string> inLiquid = ComponentTextLines(liquid, txv, C());
  EXPECT_EQ(inLiquid.front(), "Additional:") << "no errors or warnings";
  // For this valve the temperature limits are captioned as evaporating temperatures; the solenoid
  // valve below has the same setters but reads "operating". Both wordings are checked so that they
  // cannot be mixed up.
  EXPECT_TRUE(HasLineStartingWith(inLiquid, "  Maximum evaporating temperature [°C] ..."));
  EXPECT_TRUE(HasLineStartingWith(inLiquid, "  Minimum evaporating temperature"));
  EXPECT_FALSE(HasLineStartingWith(inLiquid, "  Maximum operating temperature"));
  EXPECT_TRUE(HasLineStartingWith(inLiquid, "  Max. working pressure (PS/MWP) gauge [bar]"));
  EXPECT_FALSE(HasLineStartingWith(inLiquid, "  Maximum opening pressure differential")) << "MaxOpeningDP 0";
  EXPECT_TRUE(HasLineStartingWith(inLiquid, "  Opening degree [%]"));
  EXPECT_TRUE(HasLineStartingWith(inLiquid, "  Capacity [%]"));
  EXPECT_TRUE(HasLineStartingWith(inLiquid, "  Maximum capacity [kW]"));
  EXPECT_EQ(inLiquid.back(), "Connections:") << "a product without connection variants";
  ExpectAligned(inLiquid);
  // The loop checks nothing if the caption is absent, which is why its presence is tested above.
  // The degree of 0.5 is stored as a fraction and shown as 50.00 percent.
  for (const std::string& line : inLiquid) {
    if (line.rfind("  Opening degree", 0) == 0) {
      EXPECT_EQ(line.substr(line.size() - 5), "50.00");
    }
  }

  const std::vector<std::string> inSuction = ComponentTextLines(suction, txv, C());
  EXPECT_FALSE(HasLineStartingWith(inSuction, "  Capacity [%]")) << "an expansion valve the suction line does not feed";
  EXPECT_FALSE(HasLineStartingWith(inSuction, "  Maximum capacity"));

  TStated<TSolenoidValve> solenoid;
  solenoid.SetMaxOperatingTemp(105.0);
  solenoid.SetMinOperatingTemp(-40.0);
  solenoid.SetMaxOpeningDP(21.0);
  // The first argument is the choked flag and the second the state. Both are expected back as
  // words, "True" and "Partly open", not as numbers.
  solenoid.SetValveResult(true, TValveState::vsPartlyopen);
  const std::vector<std::string> valve = ComponentTextLines(liquid, solenoid, C());
  EXPECT_TRUE(HasLineStartingWith(valve, "  Maximum operating temperature"));
  EXPECT_TRUE(HasLineStartingWith(valve, "  Minimum operating temperature"));
  EXPECT_TRUE(HasLineStartingWith(valve, "  Maximum opening pressure differential [bar]"));
  EXPECT_FALSE(HasLineStartingWith(valve, "  Max. working pressure")) << "1000 bar means no limit";
  // The prefix includes the first dot of the leader, so a longer caption that also begins with
  // "Choked" would not be taken for this one.
  EXPECT_TRUE(std::find_if(valve.begin(), valve.end(), [](const std::string& L) {
                return L.rfind("  Choked .", 0) == 0 && L.find("= True") != std::string::npos;
              }) != valve.end());
  EXPECT_TRUE(std::find_if(valve.begin(), valve.end(), [](const std::string& L) {
                return L.find("Valve state") != std::string::npos && L.find("= Partly open") != std::string::npos;
              }) != valve.end());

  TStated<TStopValve> stop;
  // These values are markers, not limits. Printed as they are, they would look like real ratings,
  // so the lines must be left out altogether.
  stop.SetMaxOperatingTemp(999.0);
  stop.SetMinOperatingTemp(-272.15);
  stop.SetMaxWorkingPressureGauge(999.0);
  const std::vector<std::string> noLimits = ComponentTextLines(liquid, stop, C());
  EXPECT_FALSE(HasLineStartingWith(noLimits, "  Maximum operating temperature")) << "999 means no limit";
  EXPECT_FALSE(HasLineStartingWith(noLimits, "  Minimum operating temperature")) << "-272.15 means no limit";
  EXPECT_FALSE(HasLineStartingWith(noLimits, "  Max. working pressure"));

  TStated<TNQValve> regulator;
  regulator.SetOffsetMax(0.8);
  // Set to a valid degree on purpose: the line must be missing because this valve shows its offset
  // instead, not because there is no value.
  regulator.SetOpeningDegree(0.5);
  const std::vector<std::string> offset = ComponentTextLines(liquid, regulator, C());
  EXPECT_TRUE(HasLineStartingWith(offset, "  Offset [bar]"));
  EXPECT_FALSE(HasLineStartingWith(offset, "  Opening degree"));
}

TEST_F(PerformanceTexts, PipeRecordsAndConnectionVariants) {
  TLine line(TLineType::ltSuctionLine);
  TStated<TPipe> pipe;
  pipe.SetLength(12.5);
  pipe.SetAngle(90.0);
  pipe.SetNS_mm_1(25.0);
  pipe.SetID_1(22.0);
  // One error without values and one warning with two. Both records must get a line under their
  // own heading, errors first.
  pipe.ErrValue().Add(51, UndefinedValue, UndefinedValue);
  pipe.WarnValue().Add(13, 25.0, 20.0);
  // Two variants in brackets, separated by a semicolon. The first gives one size, the second gives
  // 25 and 32, which come back as inlet and outlet in the last line of the text.
  pipe.ComponentConnections().SetConnectionCode("(2001::25);(2002::25;2002::32)");
  const std::vector<std::string> lines = ComponentTextLines(line, pipe, C());
  // Must stop the test here: the fixed indices from the front and the three lines counted from the
  // back would otherwise reach outside a short list.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "Errors:");
  // Only the indent, the number and the colon are compared, so the wording of the messages can
  // change without touching this test.
  EXPECT_EQ(lines[1].substr(0, 6), "  51: ");
  EXPECT_EQ(lines[2], "Warnings:");
  EXPECT_EQ(lines[3].substr(0, 6), "  13: ");
  EXPECT_EQ(lines[4], "Additional:");
  EXPECT_TRUE(HasLineStartingWith(lines, "  Length [m]"));
  EXPECT_TRUE(std::find_if(lines.begin(), lines.end(), [](const std::string& L) {
                return L.rfind("  Angle [deg] ", 0) == 0 && L.substr(L.size() - 4) == "90.0";
              }) != lines.end());
  EXPECT_TRUE(HasLineStartingWith(lines, "  Nominal size outlet [inch]"));

  // The last three lines: the heading and two variants whose "Inlet" stands in one column.
  const std::string& din = lines[lines.size() - 2];
  // The two captions differ in length, so the sizes line up only if the shorter one is padded.
  const std::string& ansi = lines[lines.size() - 1];
  EXPECT_EQ(lines[lines.size() - 3], "Connections:");
  EXPECT_EQ(din.rfind("  DIN-EN Butt weld. ", 0), 0u) << din;
  EXPECT_EQ(ansi.rfind("  ANSI Butt weld. ", 0), 0u) << ansi;
  EXPECT_EQ(test::CharacterColumn(din, "Inlet"), test::CharacterColumn(ansi, "Inlet"));
  EXPECT_EQ(ansi.substr(ansi.find("Inlet")), "Inlet: 25. Outlet: 32");
}

TEST_F(PerformanceTexts, SystemBlockFollowsSystemTypeAndLineType) {
  struct TCase {
    TSystemType System;
    TLineType Line;
    // The captions that must be missing are listed as well, since a block that printed everything
    // would satisfy the first list alone.
    std::vector<std::string> Shown;
    std::vector<std::string> Hidden;
  };
  // The line type matters within one kind of system: the gravity feed line shows the pressure
  // lift, while the wet return line of the defrosting one shows only the circulation rate. The
  // lift is in metres for gravity and in bar for a pump.
  const TCase cases[] = {
      {TSystemType::stDry, TLineType::ltSuctionLine, {"  Useful superheat", "  Additional superheat"},
       {"  Superheat before compressor", "  Circulation rate"}},
      {TSystemType::stPump, TLineType::ltLiquidFeedLine,
       {"  Superheat before compressor", "  Circulation rate [-]", "  Pump pressure lift [bar]"},
       {"  Useful superheat", "  Pressure lift"}},
      {TSystemType::stGravity, TLineType::ltLiquidFeedLine, {"  Circulation rate [-]", "  Pressure lift [m]"},
       {"  Pump pressure lift"}},
      {TSystemType::stGravityDefrost, TLineType::ltWetReturnLine, {"  Circulation rate [-]"},
       {"  Pressure lift", "  Pump pressure lift"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(EnumName(c.System) + " " + EnumName(c.Line));
    auto system = Plain(c.System);
    // Takes only the type of the line, so no line object or component is needed here.
    const std::vector<std::string> lines = SystemSummaryLines(c.Line, *system, C());
    EXPECT_EQ(lines.front(), "Capacity");
    EXPECT_TRUE(HasLineStartingWith(lines, "Condensation"));
    for (const std::string& shown : c.Shown)
      EXPECT_TRUE(HasLineStartingWith(lines, shown)) << shown;
    for (const std::string& hidden : c.Hidden)
      EXPECT_FALSE(HasLineStartingWith(lines, hidden)) << hidden;
    ExpectAligned(lines);
  }
}

TEST_F(PerformanceTexts, TranscriticalSystemBlockShowsGasCoolerOutletCoolingOnlyWithTheEjector) {
  // Both variants run through the same checks, so the ejector's extra line is shown to be the only
  // one of these that depends on the variant.
  for (const TTCSystemVariant variant : {TTCSystemVariant::svBooster, TTCSystemVariant::svHPEjector}) {
    auto system = test::NewTranscriticalSystem(*Service, variant, 4.0);
    const std::vector<std::string> lines = SystemSummaryLines(TLineType::ltTCSuctionLineMT, *system, C());
    EXPECT_TRUE(HasLineStartingWith(lines, "  Cooling capacity, LT"));
    EXPECT_TRUE(HasLineStartingWith(lines, "Receiver condition"));
    // The receiver takes the place of the condensation heading, which the other system types are
    // expected to have.
    EXPECT_FALSE(HasLineStartingWith(lines, "Condensation"));
    // Comparing the two truth values covers both directions: the line must be there with the
    // ejector and must be missing for the booster.
    EXPECT_EQ(HasLineStartingWith(lines, "  Gas cooler outlet cooling"), variant == TTCSystemVariant::svHPEjector);
    ExpectAligned(lines);
  }
}

TEST_F(PerformanceTexts, LineBlockLeavesOutSaturationDropsWhereThereAreNone) {
  auto transcritical = test::NewTranscriticalSystem(*Service, TTCSystemVariant::svBooster, 4.0);
  auto dry = Plain(TSystemType::stDry);
  struct TCase {
    TRefrigerationSystem* System;
    TLineType Line;
    bool TotalSaturationDrop;
    bool AvailableSaturationDrop;
  };
  // The pointers are borrowed from the two owners above, which live until the test ends. The three
  // cases cover neither drop, both, and the total without the available one.
  const TCase cases[] = {
      // Above the critical pressure neither.
      {transcritical.get(), TLineType::ltTCGascoolerOutLine, false, false},
      // The receiver's liquid to the MT evaporators: both, the receiver being warmer.
      {transcritical.get(), TLineType::ltTCLiquidLineMT, true, true},
      // A dry suction line has no available saturation drop (the cycle gives none).
      {dry.get(), TLineType::ltSuctionLine, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(EnumName(c.Line));
    TLine line(c.Line);
    line.SetRefSystem(c.System);
    // No value is passed for the last figure, so the block must leave out its "Total" line; the
    // call after the loop passes one and expects it.
    const std::vector<std::string> lines = LineSummaryLines(line, *c.System, std::nullopt, C());
    EXPECT_TRUE(HasLineStartingWith(lines, "Total pressure drop [bar]"));
    EXPECT_TRUE(HasLineStartingWith(lines, "Line mass flow"));
    EXPECT_EQ(HasLineStartingWith(lines, "Total saturation temperature drop"), c.TotalSaturationDrop);
    EXPECT_EQ(HasLineStartingWith(lines, "Max available saturation temperature drop"), c.AvailableSaturationDrop);
    EXPECT_FALSE(HasLineStartingWith(lines, "Total " + C().Kv().UnitDescription()));
    ExpectAligned(lines);
  }
  TLine line(TLineType::ltLiquidLine);
  line.SetRefSystem(dry.get());
  const std::vector<std::string> station = LineSummaryLines(line, *dry, 2.5 * 2.78e-5, C());
  // Caption and unit are put together from the converter, so the check holds whichever flow
  // coefficient is selected. On failure the last line of the block is printed.
  EXPECT_TRUE(HasLineStartingWith(station, "Total " + C().Kv().UnitDescription() + " value [" + C().Kv().UnitStr() + "]"))
      << station.back();
}

} // namespace
} // namespace fp
