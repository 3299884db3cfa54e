// The compressor page's decisions without widgets: the selection label (errors before warnings,
// the condenser-outlet warning of a condensing unit, the not-in-database prefix), the report
// items with the user's choices kept, and the header texts of report band and bill of materials.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "CompressorScreensTestSupport.h"
#include "compressors/CCCComponent.h"
#include "compressors/CCCPerformanceDB.h"
#include "selections/CCCFilter.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/compressor/UCCSelectionPage.h"

namespace fp {
namespace {

using test::K0;


class CCSelectionPage : public test::TWithSampleCompressors {
protected:
  void TearDown() override {
    Selection.reset();
    test::TWithSampleCompressors::TearDown();
  }

  // Ranked candidates of one kind, the recommended one selected.
  TCCComponent& Rank(TSelectionKind Kind, const std::string& Refrigerant, double CapacityW) {
    Selection = RankedSelection(Kind, Refrigerant, CapacityW);
    Selection->SetSelected(Selection->Recommended());
    return *Selection->Selected();
  }

  std::unique_ptr<TCCSelection> Selection;
};

TEST_F(CCSelectionPage, TheLabelNamesTheModelAndItsFirstErrorBeforeAnyWarning) {
  TCCComponent& selected = Rank(TSelectionKind::skCompressor, "R134a", 3000.0);
  TCCSelectionPagePresenter page(TSelectionKind::skCompressor);
  ASSERT_TRUE(page.UpdateSelectionLabel(*Selection));
  const std::string model = selected.ProductID() + ", R134a";
  ASSERT_EQ(page.SelectionTexts().size(), 1u);
  EXPECT_EQ(page.SelectionTexts()[0].rfind(model, 0), 0u) << page.SelectionTexts()[0];
  EXPECT_EQ(page.LabelCaption(), "Selection: " + page.SelectionTexts()[0]);
  EXPECT_FALSE(page.LabelRed());

  // One error and three warnings: only the error's line.
  selected.ErrValue().Add(-4, 1.0, 2.0);
  for (int code : {3, 4, 5})
    selected.WarnValue().Add(code, 1.0, 2.0);
  ASSERT_TRUE(page.UpdateSelectionLabel(*Selection));
  ASSERT_EQ(page.SelectionTexts().size(), 2u);
  EXPECT_EQ(page.SelectionTexts()[1].rfind("Error: ", 0), 0u) << page.SelectionTexts()[1];
  EXPECT_TRUE(page.LabelRed());
  EXPECT_EQ(page.LabelCaption(), "Selection: " + page.SelectionTexts()[0] + ". " + page.SelectionTexts()[1]);

  // A candidate missing from the database keeps its place under another prefix.
  selected.SetNotInDB(true);
  page.UpdateSelectionLabel(*Selection);
  EXPECT_EQ(page.LabelCaption().rfind("Selection (not found in current database): ", 0), 0u);
  EXPECT_EQ(page.SelectionBandHeader(true),
            "Selection (not found in current database): " + page.SelectionTexts()[0] + ". Discontinued model");
  EXPECT_EQ(page.BOMHeader(), "Compressor: " + page.SelectionTexts()[0] + ".");
}

TEST_F(CCSelectionPage, WithoutCandidatesTheLabelStaysAndWithoutAChoiceItNamesNoModel) {
  Rank(TSelectionKind::skCompressor, "R134a", 3000.0);
  TCCSelectionPagePresenter page(TSelectionKind::skCompressor);
  page.UpdateSelectionLabel(*Selection);
  const std::string before = page.LabelCaption();
  Selection->Clear();
  EXPECT_FALSE(page.UpdateSelectionLabel(*Selection));
  EXPECT_EQ(page.LabelCaption(), before);

  Rank(TSelectionKind::skCompressor, "R134a", 3000.0);
  Selection->SetSelected(nullptr);
  ASSERT_TRUE(page.UpdateSelectionLabel(*Selection));
  EXPECT_EQ(page.LabelCaption(), "Selection:");
  EXPECT_FALSE(page.LabelRed());
}

// Tc - subcooling equal to the ambient temperature is fine; just below it the condensing unit
// gets the code-30 line, also beside an error line.
TEST_F(CCSelectionPage, ACondenserOutletBelowAmbientAddsTheCode30Line) {
  TCCComponent& selected = Rank(TSelectionKind::skCondensingUnit, "R404A", 3000.0);
  ASSERT_NE(selected.CapResult(), nullptr);
  TCondenserOpCond& condenser = Selection->OperatingConditions().CondOpCond();
  const double outlet = selected.CapResult()->Tc - condenser.DT_sc_cond;
  TCCSelectionPagePresenter page(TSelectionKind::skCondensingUnit);
  struct TCase {
    double Tamb;
    bool Line;
    const char* Why;
  };
  for (const TCase& c : {TCase{outlet, false, "equal"}, TCase{outlet + 0.01, true, "just below"}}) {
    SCOPED_TRACE(c.Why);
    condenser.Tamb = c.Tamb;
    selected.ErrValue().Clear();
    selected.WarnValue().Clear();
    ASSERT_TRUE(page.UpdateSelectionLabel(*Selection));
    EXPECT_EQ(page.SelectionTexts().size(), c.Line ? 2u : 1u);
    EXPECT_EQ(page.LabelRed(), c.Line);
    if (c.Line) {
      EXPECT_NE(page.SelectionTexts()[1].find("Temperature at condenser outlet"), std::string::npos);
    }

    selected.ErrValue().Add(-4, 1.0, 2.0);
    page.UpdateSelectionLabel(*Selection);
    EXPECT_EQ(page.SelectionTexts().size(), c.Line ? 3u : 2u);
  }
  TWarnErrorValue record{};
  condenser.Tamb = outlet + 0.01;
  ASSERT_TRUE(CondenserOutletBelowAmbient(selected, *Selection, record));
  EXPECT_EQ(record.Code, 30);
  EXPECT_DOUBLE_EQ(record.Value, outlet);
  EXPECT_DOUBLE_EQ(record.Limit, outlet + 0.01);
  EXPECT_EQ(page.BOMHeader(), "Condensing unit: " + page.SelectionTexts()[0] + ".");
}

TEST_F(CCSelectionPage, TheNoCandidatesMessageNamesTheKind) {
  EXPECT_EQ(TCCSelectionPagePresenter(TSelectionKind::skCompressor).NoCandidatesMessage(),
            "No compressors available for the selected filters or operating conditions");
  EXPECT_EQ(TCCSelectionPagePresenter(TSelectionKind::skCondensingUnit).NoCandidatesMessage(),
            "No condensing units available for the selected filters or operating conditions");
}

// A search without candidates says why, in the user's units: conditions no product of the
// refrigerant covers (with the span they do cover), or filters no product passes; the page says
// it after every search that finds nothing, and nothing once there are candidates.
TEST_F(CCSelectionPage, NoCandidatesSaysWhyWhileThereAreNone) {
  CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
  TCCSelectionPagePresenter page(TSelectionKind::skCompressor);
  auto selection = SampleSelection(TSelectionKind::skCompressor, "R134a", 3000.0);
  // Evaporating at -75 degC: far below any R134a envelope.
  selection->OperatingConditions().EvapOpCond().SetTe(test::K0 - 75.0);
  selection->UpdateValidModels(DB);
  selection->SelectModel();
  ASSERT_EQ(selection->Count(), 0);
  const std::string reason = page.NoCandidatesReason(*selection);
  EXPECT_EQ(reason.rfind("No R134a compressor in the catalogue covers these conditions (evaporating at -75", 0), 0u)
      << reason;
  EXPECT_NE(reason.find("cover evaporating temperatures from "), std::string::npos) << reason;
  EXPECT_NE(reason.find(" °C and condensing temperatures from "), std::string::npos) << reason;

  const std::string first = page.NoCandidatesNotice(*selection);
  EXPECT_EQ(first, page.NoCandidatesMessage() + ".\n" + reason);
  selection->OperatingConditions().EvapOpCond().SetTe(test::K0 - 70.0);
  selection->SelectModel();
  EXPECT_EQ(page.NoCandidatesNotice(*selection).rfind(page.NoCandidatesMessage() + ".\nNo R134a compressor in the "
                                                      "catalogue covers these conditions (evaporating at -70", 0),
            0u)
      << "another edit that still finds nothing, with its own conditions: " << page.NoCandidatesNotice(*selection);

  selection->OperatingConditions().EvapOpCond().SetTe(test::K0 - 10.0);
  selection->UpdateValidModels(DB);
  selection->SelectModel();
  ASSERT_GT(selection->Count(), 0);
  EXPECT_EQ(page.NoCandidatesNotice(*selection), "");
  selection->OperatingConditions().EvapOpCond().SetTe(test::K0 - 75.0);
  selection->SelectModel();
  EXPECT_EQ(page.NoCandidatesNotice(*selection), first);

  // In American units the same reason in degF.
  CreateStandardUnitSet(Units.UnitFamilies(), 2)->ApplyToFamiles(Units.UnitFamilies());
  EXPECT_EQ(page.NoCandidatesReason(*selection).rfind("No R134a compressor in the catalogue covers these conditions (evaporating at -103", 0), 0u)
      << page.NoCandidatesReason(*selection);

  // A refrigerant no product of the catalogue is made for: the filters pass none.
  auto none = SampleSelection(TSelectionKind::skCompressor, "R1233zd(E)", 3000.0);
  none->UpdateValidModels(DB);
  none->SelectModel();
  ASSERT_EQ(none->Count(), 0);
  EXPECT_EQ(page.NoCandidatesReason(*none), "No R1233zd(E) compressor in the catalogue passes the selected filters.");
}

// With every refrigerant allowed the search tried the products of all of them, so the reason names
// none; a filter of one refrigerant names it. A condensing unit's page has an ambient temperature
// and no condensing temperature of its own: its reason names the ambient and the ambient limits,
// never the condensing temperature the conditions still hold from an earlier page.
TEST_F(CCSelectionPage, TheReasonNamesARefrigerantOnlyWhenTheFilterHoldsOne) {
  CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
  struct TCase {
    TSelectionKind Kind;
    const char* Refrigerant;
    bool AllRefrigerants;
    const char* Begins;
    const char* Outlet;  // how the condenser side of the conditions is named
    const char* Span;
  };
  const TCase cases[] = {
      {TSelectionKind::skCompressor, "R134a", false,
       "No R134a compressor in the catalogue covers these conditions (evaporating at -75", ", condensing at 40",
       " °C and condensing temperatures from "},
      {TSelectionKind::skCompressor, "R134a", true,
       "No compressor in the catalogue covers these conditions (evaporating at -75", ", condensing at 40",
       " °C and condensing temperatures from "},
      {TSelectionKind::skCondensingUnit, "R404A", false,
       "No R404A condensing unit in the catalogue covers these conditions (evaporating at -75", ", ambient at 27",
       " °C and ambient temperatures from "},
      {TSelectionKind::skCondensingUnit, "R404A", true,
       "No condensing unit in the catalogue covers these conditions (evaporating at -75", ", ambient at 27",
       " °C and ambient temperatures from "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Refrigerant) + (c.AllRefrigerants ? ", all refrigerants" : ", one refrigerant"));
    TCCSelectionPagePresenter page(c.Kind);
    auto selection = SampleSelection(c.Kind, c.Refrigerant, 3000.0);
    if (c.AllRefrigerants)
      selection->CCFilter().FRefrigerants.Clear();
    selection->OperatingConditions().EvapOpCond().SetTe(K0 - 75.0);
    selection->OperatingConditions().CondOpCond().SetTc(K0 + 40.6);
    selection->OperatingConditions().CondOpCond().Tamb = K0 + 27.0;
    selection->UpdateValidModels(DB);
    selection->SelectModel();
    ASSERT_EQ(selection->Count(), 0);
    const std::string reason = page.NoCandidatesReason(*selection);
    EXPECT_EQ(reason.rfind(c.Begins, 0), 0u) << reason;
    EXPECT_NE(reason.find(c.Outlet), std::string::npos) << reason;
    EXPECT_NE(reason.find(c.Span), std::string::npos) << reason;
    if (c.Kind == TSelectionKind::skCondensingUnit) {
      EXPECT_EQ(reason.find("condensing at"), std::string::npos) << reason;
      EXPECT_EQ(reason.find("condensing temperatures"), std::string::npos) << reason;
    }
  }
}

// The fixed items in their order, "Code number" alone included at first, the user's choices
// kept by caption, and the fixed page count of each kind.
TEST_F(CCSelectionPage, ReportItemsKeepTheUsersChoices) {
  TCCSelection compressor(TSelectionKind::skCompressor);
  const TCCSelectionPagePresenter page(TSelectionKind::skCompressor);
  page.BuildReportItems(compressor, true, false, false);
  TReportItemList& items = compressor.ReportItems();
  ASSERT_EQ(items.Count(), 5);
  const char* expected[] = {"Code number", "Envelope", "System performance details", "Technical data", "Polynomials"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(items.Items(i).ReportItemCaption, expected[i]);
    EXPECT_EQ(items.Items(i).ReportItemIncluded, i == 0);
    EXPECT_TRUE(items.Items(i).ReportItemVisible);
  }
  items.Items(0).ReportItemIncluded = false;
  items.Items(1).ReportItemIncluded = true;
  page.BuildReportItems(compressor, true, false, false);
  EXPECT_FALSE(items.Items(0).ReportItemIncluded);
  EXPECT_TRUE(items.Items(1).ReportItemIncluded);
  EXPECT_EQ(page.NumReportPages(false, false), 5);

  EXPECT_TRUE(TCCSelectionPagePresenter::ItemChosen(items, {false, true}, 1));
  EXPECT_FALSE(TCCSelectionPagePresenter::ItemChosen(items, {false, true}, 2)) << "beyond the flags";
  page.BuildReportItems(compressor, false, false, false);
  EXPECT_FALSE(TCCSelectionPagePresenter::ItemChosen(items, {false, true}, 1)) << "not offered";

  TCCSelection unit(TSelectionKind::skCondensingUnit);
  const TCCSelectionPagePresenter unitPage(TSelectionKind::skCondensingUnit);
  unitPage.BuildReportItems(unit, true, false, true);
  ASSERT_EQ(unit.ReportItems().Count(), 5);
  EXPECT_EQ(unit.ReportItems().Items(4).ReportItemCaption, "AWEF");
  EXPECT_EQ(unitPage.NumReportPages(false, true), 5);
  EXPECT_EQ(unitPage.NumReportPages(true, true), 6);
  EXPECT_EQ(unitPage.NumReportPages(false, false), 4);
}

} // namespace
} // namespace fp
