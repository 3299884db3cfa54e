// The developer texts of the compressor details over the sample compressor database: the
// condensing-unit list, the stored data of a product and the equation-program text; and the
// Debugging tab, which only a developer build has.

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <set>

#include "CompressorScreensTestSupport.h"
#include "compressors/CCCComponent.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CCountryAndRegion.h"
#include "model/UModelSettings.h"
#include "model/CRefrigerationSystem.h"
#include "ui/compressor/FCCDebugging.h"
#include "ui/compressor/FSelectedCCComponentDetails.h"
#include "ui/compressor/UCCDebugging.h"

namespace fp {
namespace {

class CCDebugging : public test::TWithSampleCompressors {};

// The fields of a tab-separated line, quotes and all.
std::vector<std::string> TabFields(const std::string& Line) {
  // Starts with one empty field, so a line with n tabs always gives n + 1 fields. Empty ones count
  // too: "a", tab, tab, "b" gives "a", "" and "b", which keeps the column numbers right.
  std::vector<std::string> fields{std::string()};
  for (char c : Line)
    if (c == '\t')
      fields.emplace_back();
    else
      fields.back() += c;
  return fields;
}

TEST_F(CCDebugging, TheCondensingUnitListHasOneHeaderAndOneLinePerUnit) {
  const int units = DB.AllCondunits().Count();
  ASSERT_GT(units, 0) << "the sample database has condensing units";
  auto& first = dynamic_cast<TCondensingUnitModel&>(DB.AllCondunits()[0]);
  // Noted before the list is made, so that the check further down shows whether making it left
  // this unit on another result.
  const int shown = first.ActiveResult;
  const std::vector<std::string> lines = CCCondUnitEcodesignList(DB, CountryAndRegionList(), true);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(units) + 1);
  const std::vector<std::string> header = TabFields(lines[0]);
  // 14 + 80 + 10 + 7 = 111. The 80 are ten columns for each of A to D, once as LT and once as MT,
  // so A starts at 14 (LT) and 24 (MT) and point 3 at 14 + 80 = 94. A column added or moved shifts
  // these indexes.
  ASSERT_EQ(header.size(), 111u) << "14 unit columns, 80 at A to D, 10 at point 3, 7 closing";
  EXPECT_EQ(header[14], "Qe_100_A_LT [kW]");
  EXPECT_EQ(header[23], "Tdisc_pl_A_LT [°C]");
  EXPECT_EQ(header[24], "Qe_100_A_MT [kW]");
  EXPECT_EQ(header[94], "Qe_100_3_LT [kW]");
  EXPECT_EQ(header.back(), "TeMax");
  std::set<std::string> models;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = TabFields(lines[i]);
    EXPECT_EQ(fields.size(), header.size()) << lines[i];
    EXPECT_EQ(lines[i].find("\"\""), std::string::npos) << "comma texts are not quoted twice: " << lines[i];
    // A set keeps equal names once, so its size equals the number of units only if no model number
    // appears twice.
    models.insert(fields[0]);
    const std::string& application = fields[8];
    // The texts are compared letter for letter with what the list writes.
    EXPECT_TRUE(application == "Universial" || application == "Low back pressure" ||
                application == "Medium back pressure")
        << application;
    const std::string& compliance = fields[7];
    EXPECT_TRUE(compliance == "None" || compliance == "2016" || compliance == "2018") << compliance;
  }
  EXPECT_EQ(models.size(), static_cast<std::size_t>(units)) << "each unit once";
  // The last argument of the list call ends up in the shared model settings and stays there
  // afterwards.
  EXPECT_TRUE(ModelSettings().EcodesignFixedRGT);
  EXPECT_EQ(first.ActiveResult, shown) << "the unit's shown result stays";

  // Called for its effect on the settings alone; the returned lines are not needed.
  CCCondUnitEcodesignList(DB, CountryAndRegionList(), false);
  EXPECT_FALSE(ModelSettings().EcodesignFixedRGT) << "the tab's switch holds for the run";
}

TEST_F(CCDebugging, WithoutAProductTheTextsAreEmpty) {
  // The selection only supplies operating conditions for the second call. Both functions have to
  // answer a null product with an empty list.
  auto selection = SampleSelection(TSelectionKind::skCompressor, "R134a", 5000.0);
  EXPECT_TRUE(CCListDBValues(nullptr).empty());
  EXPECT_TRUE(CCEquationProgram(nullptr, selection->OperatingConditions()).empty());
}

TEST_F(CCDebugging, TheStoredDataStandAlignedInBlocks) {
  auto selection = RankedSelection(TSelectionKind::skCompressor, "R134a", 5000.0);
  const TCCComponent* product = selection->Recommended();
  ASSERT_NE(product, nullptr);
  const std::vector<std::string> lines = CCListDBValues(product);
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[0].rfind("Model_Number", 0), 0u);
  // The first block's " = " stand in one column.
  const std::size_t column = lines[0].find(" = ");
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(lines[static_cast<std::size_t>(i)].find(" = "), column) << lines[static_cast<std::size_t>(i)];
  EXPECT_NE(lines[2].find(product->ProductID()), std::string::npos) << "Descriptive_text is the product ID";
  const auto countries = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& L) { return L.rfind("Countries", 0) == 0; });
  EXPECT_NE(countries, lines.end());
}

TEST_F(CCDebugging, TheEquationProgramEndsWithTheSelectionsConditions) {
  // Whole lines are looked up, so the padding before "=" and the two decimals count, but their
  // order does not. A compressor gives its condensing temperature directly; a condensing unit
  // gives the ambient temperature and the equation that ties the two together.
  struct TCase {
    TSelectionKind Kind;
    std::vector<std::string> Expected;
  } cases[] = {
      {TSelectionKind::skCompressor,
       {"Ref$      = 'R134a'", "TeDew     = -10.00", "DTsh_evap = 8.00", "TcDew     = 40.00", "DTsc_cond = 2.00",
        "CALL CompCycleCalc(Ref$,TeDew,DTsh_evap,DTsh_suc,TcDew,DTsc_cond,DTsc_liq:Qe,W,Qc,m_comp,EtaIs,Tdisc)"}},
      {TSelectionKind::skCondensingUnit, {"Tamb      = 32.00", "Qc = UAcond*(TcDew-Tamb)"}},
  };
  for (const TCase& c : cases) {
    auto selection = RankedSelection(c.Kind, "R134a", 5000.0);
    ASSERT_GT(selection->Count(), 0);
    const TCCComponent* product = selection->Recommended();
  ASSERT_NE(product, nullptr);
    const std::vector<std::string> lines = CCEquationProgram(product, selection->OperatingConditions());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "{*******************************************************************}");
    EXPECT_EQ(lines[2].rfind("procedure CompPolyCalc", 0), 0u) << lines[2];
    for (const std::string& expected : c.Expected)
      EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
  }
}

TEST_F(CCDebugging, TheDetailsHaveTheTabOnlyInADeveloperBuild) {
  TFrameSelectedCCComponentDetails details(&Units);
  QStringList captions;
  for (int i = 0; i < details.PCAdditional()->count(); ++i)
    captions << details.PCAdditional()->tabText(i);
#ifdef FP_DEVELOPER_TOOLS
  ASSERT_NE(details.TSDebugging(), nullptr);
  EXPECT_TRUE(captions.contains("Debugging")) << captions.join(", ").toStdString();
  // The tab follows the product the details show.
  auto selection = RankedSelection(TSelectionKind::skCondensingUnit, "R404A", 3000.0);
  // The frame shows the selection's chosen product, so one has to be chosen before InitFrame.
  selection->SetSelected(selection->Recommended());
  details.InitFrame(selection.get());
  TRefrigerationSystem system;
  details.UpdatePerformance(system, false);
  // click() runs the connected slot before it returns, so the text can be read at once.
  details.TSDebugging()->BtnDbgListDB->click();
  EXPECT_NE(details.TSDebugging()->MemoDbg->toPlainText().indexOf(
                QString::fromStdString("Descriptive_text = " + selection->Selected()->ProductID())),
            -1);
  details.TSDebugging()->BtnDbgEES->click();
  EXPECT_NE(details.TSDebugging()->MemoDbg->toPlainText().indexOf("Qc = UAcond*(TcDew-Tamb)"), -1);
#else
  // The accessor gives null in this build, so other code has to test it before use.
  EXPECT_EQ(details.TSDebugging(), nullptr);
  EXPECT_EQ(captions.join(", ").toStdString(), "Performance, Envelope, Performance details, Information")
      << "no Debugging tab in the delivered build";
  // A condensing unit's regulatory tabs come with the first unit, and no Debugging tab with them.
  auto selection = RankedSelection(TSelectionKind::skCondensingUnit, "R404A", 3000.0);
  // With a condensing unit the four tabs stay and two follow them, so the captions are collected
  // again after InitFrame.
  selection->SetSelected(selection->Recommended());
  details.InitFrame(selection.get());
  captions.clear();
  for (int i = 0; i < details.PCAdditional()->count(); ++i)
    captions << details.PCAdditional()->tabText(i);
  EXPECT_EQ(captions.join(", ").toStdString(),
            "Performance, Envelope, Performance details, Information, Ecodesign, Annual Walk-in Energy Factor (AWEF)");
#endif
}

TEST_F(CCDebugging, TheFrameWritesItsTextsAndTheSwitch) {
  // Built directly and given no selection, which is why the button for the stored data has nothing
  // to list below.
  TFrameCCDebugging frame(DB, CountryAndRegionList());
  EXPECT_EQ(frame.LblDbgNum->text().toStdString(), CCDatabaseCountsText(DB));
  EXPECT_NE(frame.LblDbgNum->text().indexOf("Condensing units: "), -1);
  EXPECT_TRUE(frame.CBDbgRGTInEcodesign->isChecked());
  // Ticking the box has to reach the program-wide switch that CUFirstGenerationCalc reads.
  frame.CBDbgCalculateAsFQ1->setChecked(true);
  EXPECT_TRUE(CUFirstGenerationCalc());
  // Some old text is put in first; otherwise an empty memo would not show that the button cleared
  // it.
  frame.MemoDbg->setPlainText("old");
  frame.BtnDbgListDB->click();
  EXPECT_TRUE(frame.MemoDbg->toPlainText().isEmpty()) << "no product: only cleared";
  frame.BtnDbgCondUnitListGen->click();
  // One line for each unit plus the header. A line break after the last line would add an empty
  // piece and make the count one too high.
  EXPECT_EQ(frame.MemoDbg->toPlainText().split('\n').size(), DB.AllCondunits().Count() + 1);
}

} // namespace
} // namespace fp
