#include "ui/foundation/UReportLayoutCheck.h"

#include <gtest/gtest.h>

#include <memory>

#include "ReportTestSupport.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UReportRenderer.h"

namespace fp {
namespace {

using test::TFakeMeasurer;

// A page of 100 x 200 mm with margins of 10 mm holding one memo of 10 points: with the fake
// measurer a character is 5 units wide, a line 15 units high, and a memo adds 2 units of gap on
// each side and 1 above and below.
TEST(ReportLayoutCheck, FindsTextCutOrOffThePaper) {
  struct TCase {
    const char* Why;
    std::string Text;
    double Left, Top, Width, Height;
    bool WordWrap;
    // Empty: no offence; else a part of the one offence's text.
    std::string Offence;
  };
  const double margin = MmToUnits(10);
  const TCase cases[] = {
      {"a line that fits", "Kältemittel", margin, margin, 11 * 5 + 4, 17, false, ""},
      {"one character too many", "Kältemittel", margin, margin, 10 * 5 + 4, 17, false, "is cut at its side"},
      {"its own two lines in a row of one", "Temperature\n[degF]", margin, margin, 100, 17, false,
       "is cut at its top and bottom: 2 lines"},
      {"its own two lines in a row of two", "Temperature\n[degF]", margin, margin, 100, 32, false, ""},
      {"a word-wrapped text whose lines fit", "C8*Te*Tc^2 + C9*Tc^3", margin, margin, 12 * 5 + 4, 32, true, ""},
      {"a word-wrapped text with a line more than room", "C8*Te*Tc^2 + C9*Tc^3", margin, margin, 12 * 5 + 4, 17, true,
       "is cut at its top and bottom"},
      {"past the right margin", "x", MmToUnits(85), margin, MmToUnits(10), 17, false,
       "runs past the right margin by 5.0 mm"},
      {"past the bottom margin", "x", margin, MmToUnits(189), 9, 17, false, "runs past the bottom margin"},
      {"left of the left margin", "x", MmToUnits(5), margin, 9, 17, false, "runs past the left margin by 5.0 mm"},
  };
  TFakeMeasurer measurer;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TPreparedReport report;
    report.PaperWidth = 100;
    report.PaperHeight = 200;
    report.LeftMargin = report.RightMargin = report.TopMargin = report.BottomMargin = 10;
    auto memo = std::make_unique<TReportMemo>();
    memo->Text = c.Text;
    memo->Font = {"Sans", 10, false, false};
    memo->Left = c.Left;
    memo->Top = c.Top;
    memo->Width = c.Width;
    memo->Height = c.Height;
    memo->WordWrap = c.WordWrap;
    report.Pages.emplace_back().Objects.push_back(std::move(memo));
    const std::vector<TReportLayoutOffence> offences = CheckReportLayout(report, measurer);
    if (c.Offence.empty()) {
      EXPECT_TRUE(offences.empty()) << ReportLayoutOffenceText(offences);
      continue;
    }
    ASSERT_EQ(offences.size(), 1u) << ReportLayoutOffenceText(offences);
    EXPECT_EQ(offences[0].Page, 1);
    EXPECT_EQ(offences[0].Text, c.Text);
    EXPECT_NE(offences[0].What.find(c.Offence), std::string::npos) << offences[0].What;
  }
}

// Texts the report printed cut, each laid out by its band and stacked as the report does, in the
// fonts the report prints with: each stands whole on the paper, every word of it printed.
TEST(ReportLayoutCheck, LongTextsOfTheBandsWrapInsteadOfBeingCut) {
  TQtTextMeasurer measurer;
  // A German component heading with its sizes at the end.
  const std::string heading = "Leistungsdetails der Komponente: Stahlerweiterung Stahlreduzierstücke EN 10253 100 x 125";
  // A compressor polynomial's formula, a caption that may use the whole line.
  const std::string formula =
      "Y = C0 + C1*Te + C2*Tc + C3*Te^2 + C4*Te*Tc + C5*Tc^2 + C6*Te^3 + C7*Tc*Te^2 + C8*Te*Tc^2 + C9*Tc^3";
  // The ejector's state points: column heads of a name and its unit on two lines.
  TGridCellTable statePoints(4, 3);
  const std::vector<std::string> heads{"Point", "Temperature\n[degF]", "Pressure\n[psia]", "Enthalpy\n[Btu/lb]"};
  for (int c = 0; c < 4; ++c) {
    statePoints.SetText(c, 0, heads[static_cast<std::size_t>(c)]);
    statePoints.SetText(c, 1, c == 0 ? "1" : "12.5");
    statePoints.SetText(c, 2, c == 0 ? "2" : "104.1");
  }
  // Condensing units side by side, each listing its code numbers without spaces.
  const std::string codes = "OD-60V-1,OD-60V-2,OD-60V-3";
  TGridCellTable candidates(2, 9);
  candidates.SetText(0, 0, "Type");
  candidates.SetText(1, 0, "Code numbers");
  for (int r = 1; r < 9; ++r) {
    candidates.SetText(0, r, "OD-60V");
    candidates.SetText(1, r, codes);
  }

  TReportPage page(measurer);
  SetupReportPage(page, TPageOrientation::poPortrait);
  TBaseReportBandList bands;
  auto headed = std::make_unique<TColumnBand>();
  headed->Header = heading;
  AddColumnValue(headed->LeftColumn(), "Capacity", "12.0", "kW");
  bands.push_back(std::move(headed));
  auto general = std::make_unique<TColumnBand>();
  general->Header = "Polynomials. General information";
  AddColumnValue(general->LeftColumn(), "Subcooling", "0.0", "K");
  AddColumnValue(general->LeftColumn(), formula, "", "", true);
  bands.push_back(std::move(general));
  auto points = std::make_unique<TAdvSGBand>();
  points->Header = "State points";
  points->SetAdvSG(statePoints);
  points->Transpose = false;
  points->LastRow = 2;
  points->LastCol = 3;
  bands.push_back(std::move(points));
  auto units = std::make_unique<TAdvSGBand>();
  units->Header = "Condensing units";
  units->SetAdvSG(candidates);
  units->FirstRow = 1;
  units->LastRow = 8;
  units->LastCol = 1;
  bands.push_back(std::move(units));
  TfrxBandList placed;
  LayOutReportBands(page, bands, placed);
  const TPreparedReport report = PrepareReport(page, placed);

  const std::vector<TReportLayoutOffence> offences = CheckReportLayout(report, measurer);
  EXPECT_TRUE(offences.empty()) << ReportLayoutOffenceText(offences);
  // Every word printed: the texts of the page, their line breaks read as spaces, hold each text.
  std::string printed;
  for (const auto& object : report.Pages[0].Objects)
    if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get()))
      printed += " " + memo->Text;
  std::string spaced = printed;
  for (char& c : spaced)
    if (c == '\n')
      c = ' ';
  EXPECT_NE(spaced.find(heading), std::string::npos) << "the whole heading";
  EXPECT_NE(spaced.find(formula), std::string::npos) << "the whole formula";
  EXPECT_NE(printed.find("Temperature\n[degF]"), std::string::npos);
  std::string joined = printed;
  std::erase(joined, '\n');
  EXPECT_NE(joined.find(codes), std::string::npos) << "every code number";
}

} // namespace
} // namespace fp
