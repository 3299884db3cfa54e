/*
 * Checks the logic behind a report screen: stepping and typing a zoom, ticking selections and
 * their items in a tree, asking before a long report, building report bands, and laying out a bill
 * of materials. The tree tests share a fixture whose two item lists belong to the test while the
 * tree refers to them, so a click on the tree is checked in the lists and a change to the lists is
 * checked in the tree. The ticks then decide which selections and items produce bands. The page
 * and grid tests follow the same pattern of building a head first and adding content below it,
 * with a fake text measurer wherever a size depends on a font.
 */
#include "ui/foundation/UReportScreenLogic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ReportScreenTestSupport.h"
#include "ReportTestSupport.h"
#include "UiTestSupport.h"
#include "ui/foundation/CBomList.h"

namespace fp {
namespace {

// ---- zoom ----

TEST(ReportZoom, StartsAtOneHundredPercent) {
  const TReportZoom zoom;
  // Entries 0 to 5 are percentages and 6 and 7 are fits to the page, so 100% has index 3.
  // Inserting or reordering an entry shifts these numbers and the ones passed to ChooseEntry
  // below.
  EXPECT_EQ(zoom.Index(), 3);
  EXPECT_EQ(zoom.Text(), "100%");
  EXPECT_DOUBLE_EQ(zoom.Factor(), 1.0);
  EXPECT_EQ(zoom.Entries(), (std::vector<std::string>{"25%", "50%", "75%", "100%", "150%", "200%", "Page width",
                                                      "Whole page"}));
}

TEST(ReportZoom, TypedTextKeepsItsDigits) {
  struct TCase {
    const char* Typed;
    double Factor;
    const char* Shown;
    int Index;
  };
  // The digits are joined into one whole percentage and then held between 10 and 1000, so the
  // factor stays between 0.1 and 10.0. An index of -1 marks a zoom that matches no preset, which
  // is why 130 gives -1 while 0075, read as 75, gives entry 2. The row with eleven nines also
  // needs parsing that survives a number too large for a 32-bit int.
  const TCase cases[] = {
      {"130 %", 1.3, "130%", -1},     // blank and percent sign dropped
      {"x8y5", 0.85, "85%", -1},      // only the digits count
      {"150", 1.5, "150%", 4},        // a preset's percentage is that preset
      {"zoom", 1.0, "100%", 3},       // no digits: 100
      {"0", 0.1, "10%", -1},          // no zoom of nothing: the smallest allowed
      {"99999999999", 10.0, "1000%", -1},  // nor one of gigapixels
      {"0075", 0.75, "75%", 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    // A new zoom for each row keeps the result of one text from being the starting point of the
    // next.
    TReportZoom zoom;
    zoom.Leave(c.Typed);
    EXPECT_EQ(zoom.Fit(), TZoomFit::zfFactor);
    EXPECT_DOUBLE_EQ(zoom.Factor(), c.Factor);
    EXPECT_EQ(zoom.Text(), c.Shown);
    EXPECT_EQ(zoom.Index(), c.Index);
  }
  TReportZoom fit;
  // The name of a fit has no digits and would otherwise fall back to 100% like the word in the
  // table, so entry names have to be recognised before digits are picked out.
  fit.Leave("Page width");
  EXPECT_EQ(fit.Fit(), TZoomFit::zfPageWidth);
  EXPECT_EQ(fit.Index(), TReportZoom::PageWidthEntry);
}

TEST(ReportZoom, InAndOutStepThroughThePresets) {
  struct TCase {
    double From;  // a zoom the preview made (the wheel)
    const char* In;
    const char* Out;
  };
  // A step goes to the nearest preset strictly beyond the current factor: 1.3 goes in to 150% and
  // out to 100%, while 1.5 skips its own preset and goes to 200% or 100%. Outside the range of
  // presets both directions land on the nearest end, so zooming out from 0.1 gives 25% and zooming
  // in from 2.5 gives 200%.
  const TCase cases[] = {{0.1, "25%", "25%"},   {0.4, "50%", "25%"},   {0.6, "75%", "50%"},
                         {0.9, "100%", "75%"},  {1.3, "150%", "100%"}, {1.5, "200%", "100%"},
                         {1.7, "200%", "150%"}, {2.5, "200%", "200%"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.From);
    TReportZoom in;
    in.SetFromPreview(c.From);
    in.ZoomIn();
    EXPECT_EQ(in.Text(), c.In);
    // Stepping changes the zoom itself, so the outward step needs its own object starting from the
    // same factor.
    TReportZoom out;
    out.SetFromPreview(c.From);
    out.ZoomOut();
    EXPECT_EQ(out.Text(), c.Out);
  }
  // A custom zoom of exactly 1.5 (typed) zooms in to 200 %.
  TReportZoom typed;
  typed.Leave("150 %");
  typed.ZoomIn();
  EXPECT_EQ(typed.Text(), "200%");

  TReportZoom entries;
  // Entry 5 is 200%, the last percentage. From there zooming in walks on through the list to the
  // two fits and then stays at the end, so stepping covers the entries as one sequence.
  entries.ChooseEntry(5);
  entries.ZoomIn();
  EXPECT_EQ(entries.Text(), "Page width");
  entries.ZoomIn();
  EXPECT_EQ(entries.Fit(), TZoomFit::zfWholePage);
  entries.ZoomIn();
  EXPECT_EQ(entries.Index(), TReportZoom::WholePageEntry) << "nothing beyond the whole page";
  entries.ZoomOut();
  EXPECT_EQ(entries.Index(), TReportZoom::PageWidthEntry);
  entries.ChooseEntry(0);
  entries.ZoomOut();
  EXPECT_EQ(entries.Text(), "25%") << "nothing below 25 %";
  // The text is rounded to a whole percent, so 1.234 shows as 123%. The index is -1 because a
  // factor set by the preview replaces the preset chosen before it.
  entries.SetFromPreview(1.234);
  EXPECT_EQ(entries.Text(), "123%");
  EXPECT_EQ(entries.Index(), -1);
}

// ---- tree ----

class ReportItemTree : public ::testing::Test {
protected:
  // Gives the tree five nodes: root 0 with Conditions as 1 and Candidates as 2, then root 3 with
  // Pictures as 4. The hidden item takes no number, so node 2 stands for item 2 of the first list
  // only by way of its root: node numbers and item positions differ.
  ReportItemTree() {
    for (const char* caption : {"Conditions", "Hidden", "Candidates"})
      First.Add(std::make_unique<TReportItem>(caption, true));
    // Has to happen before AddSelection, since the nodes are made from the items visible at that
    // moment.
    First.Items(1).ReportItemVisible = false;
    Second.Add(std::make_unique<TReportItem>("Pictures", false));
    Tree.AddSelection("Suction line 1", First);
    Tree.AddSelection("Liquid line 1", Second);
  }

  // The lists are declared before the tree, so they are destroyed after it and the tree never
  // outlives the lists of the fixture it refers to.
  TReportItemList First;
  TReportItemList Second;
  TReportItemTree Tree;
};

TEST_F(ReportItemTree, RootsHoldTheVisibleItems) {
  ASSERT_EQ(Tree.Count(), 5);
  EXPECT_EQ(Tree.Roots(), (std::vector<int>{0, 3}));
  EXPECT_EQ(Tree.Node(0).Children, (std::vector<int>{1, 2}));
  EXPECT_EQ(Tree.Node(2).Caption, "Candidates");
  EXPECT_EQ(Tree.State(0), TNodeCheck::ncChecked);
  // The second selection is itself included but its one item is unticked. A root is unchecked only
  // when the selection is left out, so an included one without ticked items still counts as partly
  // checked.
  EXPECT_EQ(Tree.State(3), TNodeCheck::ncPartly) << "included with an item left out";
  EXPECT_EQ(Tree.State(4), TNodeCheck::ncUnchecked);
}

TEST_F(ReportItemTree, UncheckingARootUnchecksItsItemsAndRecheckingLeavesThem) {
  // Unchecking a root writes through to the lists: the selection's own mark and the marks of the
  // items shown below it. Checking it again sets only the selection's mark, which is why the root
  // then comes back as partly checked.
  EXPECT_TRUE(Tree.Toggle(0));
  EXPECT_FALSE(First.Included);
  EXPECT_FALSE(First.Items(0).ReportItemIncluded);
  EXPECT_FALSE(First.Items(2).ReportItemIncluded);
  EXPECT_TRUE(First.Items(1).ReportItemIncluded) << "an item the tree does not show is left alone";
  EXPECT_EQ(Tree.State(0), TNodeCheck::ncUnchecked);

  // The return value says whether the change was made. The same call succeeds further down, once
  // the root is checked again.
  EXPECT_FALSE(Tree.SetChecked(1, true)) << "an item of a left-out selection may not change";
  EXPECT_FALSE(First.Items(0).ReportItemIncluded);

  EXPECT_TRUE(Tree.Toggle(0));
  EXPECT_TRUE(First.Included);
  EXPECT_FALSE(First.Items(0).ReportItemIncluded) << "re-checking brings no item back";
  EXPECT_EQ(Tree.State(0), TNodeCheck::ncPartly);
  EXPECT_TRUE(Tree.SetChecked(1, true));
  EXPECT_TRUE(First.Items(0).ReportItemIncluded);
}

// A loaded project past the report's limit: selections left out whose items stay ticked. Their
// boxes are unchecked, a click brings them back with their items, and the screen names them.
TEST_F(ReportItemTree, ASelectionLeftOutIsUncheckedWhateverItsItemsAndIsNamed) {
  EXPECT_TRUE(Tree.LeftOut().empty());
  EXPECT_EQ(LeftOutNote(Tree.LeftOut()), "");
  // The marks are set on the lists directly, as loading would, without telling the tree. The
  // states below are right only because the tree reads the lists each time instead of keeping a
  // copy.
  First.Included = false;
  Second.Included = false;
  EXPECT_EQ(Tree.State(0), TNodeCheck::ncUnchecked) << "left out, though its items are still ticked";
  // An item's state comes from its own tick alone, so it can be checked below an unchecked root.
  EXPECT_EQ(Tree.State(1), TNodeCheck::ncChecked);
  EXPECT_EQ(Tree.State(3), TNodeCheck::ncUnchecked) << "left out with nothing ticked";
  EXPECT_EQ(Tree.LeftOut(), (std::vector<std::string>{"Suction line 1", "Liquid line 1"}));
  EXPECT_EQ(LeftOutNote(Tree.LeftOut()),
            "2 selections are left out of the report (Suction line 1, Liquid line 1). Tick their boxes in the list "
            "to add them.");

  EXPECT_TRUE(Tree.Toggle(0));
  EXPECT_TRUE(First.Included) << "a click on the unchecked box brings the selection back";
  EXPECT_TRUE(First.Items(0).ReportItemIncluded) << "with the items it had";
  EXPECT_EQ(Tree.State(0), TNodeCheck::ncChecked);
  // With one name left the note switches to the singular wording and drops the count and the
  // brackets.
  EXPECT_EQ(LeftOutNote(Tree.LeftOut()), "Liquid line 1 is left out of the report. Tick its box in the list to add it.");
}

// A selection left out whose screen is not made: the screen alone knows its items, so the root
// stands without them; including it asks for the screen, and leaving it out again clears the
// marks its list carries.
TEST_F(ReportItemTree, ASelectionWaitingForItsScreenStandsWithoutItemsUntilIncluded) {
  TReportItemList waiting;
  waiting.Included = false;
  // The list carries a stored item with a tick but the root gets no child node for it. The mark is
  // there to show that leaving the selection out later clears it, although no node stands for it.
  waiting.Add(std::make_unique<TReportItem>("", true));
  const int root = Tree.AddWaitingSelection("Hot gas line 1", waiting);
  EXPECT_TRUE(Tree.Node(root).Children.empty());
  EXPECT_EQ(Tree.Roots(), (std::vector<int>{0, 3, root}));
  EXPECT_EQ(Tree.State(root), TNodeCheck::ncUnchecked) << "left out, though its stored item is still ticked";
  EXPECT_EQ(Tree.LeftOut(), (std::vector<std::string>{"Hot gas line 1"}));
  // Asks for a selection that is both waiting and included. Waiting alone is not enough, so a
  // screen is not made for a selection the report leaves out.
  EXPECT_FALSE(Tree.IncludesAWaitingSelection());

  EXPECT_TRUE(Tree.Toggle(root));
  EXPECT_TRUE(waiting.Included);
  EXPECT_TRUE(Tree.IncludesAWaitingSelection()) << "its screen is now to be made";
  EXPECT_EQ(Tree.State(root), TNodeCheck::ncChecked);

  EXPECT_TRUE(Tree.Toggle(root));
  EXPECT_FALSE(waiting.Included);
  EXPECT_FALSE(waiting.Items(0).ReportItemIncluded);
  EXPECT_EQ(Tree.State(root), TNodeCheck::ncUnchecked);
  EXPECT_FALSE(Tree.IncludesAWaitingSelection());
}

// A recalculation makes a selection's items anew, and a closed tab takes its list along: the tree
// reads and writes neither until it is listed again, tells its holder once for each such list,
// and keeps to the other selections. Listed again, it shows the ticks the new items carry.
TEST_F(ReportItemTree, ItemsMadeAnewOrAListEndedAreLeftAloneUntilListedAgain) {
  // Counts the calls of the tree's change handler. The handler is for lists that can no longer be
  // relied on, not for ticks or captions, as the zero below shows.
  int told = 0;
  Tree.OnChange = [&told] { ++told; };
  auto closed = std::make_unique<TReportItemList>();
  closed->Add(std::make_unique<TReportItem>("Envelope", true));
  // The first two selections take nodes 0 to 4, so this root is node 5 and its item node 6.
  const int closedRoot = Tree.AddSelection("Compressor 1", *closed);
  EXPECT_TRUE(Tree.Current());
  First.Items(0).ReportItemCaption = "Operating conditions";
  First.Items(0).ReportItemIncluded = false;
  EXPECT_TRUE(Tree.Current()) << "a changed caption or tick leaves every item where it is";
  EXPECT_EQ(told, 0);

  // Clearing the list is what invalidates its nodes and tells the holder. The two items added next
  // do not tell again, and destroying the other list brings the count to 2.
  First.Clear();
  First.Add(std::make_unique<TReportItem>("Conditions", false));
  First.Add(std::make_unique<TReportItem>("Candidates", true));
  closed.reset();
  EXPECT_EQ(told, 2) << "once for each list";
  EXPECT_FALSE(Tree.Current());
  // Being listed is settled per selection: a root and its items drop out together, while nodes 3
  // and 4 of the second selection stay usable.
  const std::vector<std::pair<int, bool>> listedNodes{{0, false}, {1, false}, {3, true}, {4, true}, {closedRoot, false},
                                                      {closedRoot + 1, false}};
  for (const auto& [node, listed] : listedNodes)
    EXPECT_EQ(Tree.Listed(node), listed) << node;

  // The new items sit at the positions of the old ones in the tree's numbering, yet must not
  // receive its writes, because the nodes were made for items that no longer exist. The second
  // list proves the call still reaches the selections that are listed.
  Tree.SetAll(false);
  EXPECT_TRUE(First.Included) << "a list made anew is not written";
  EXPECT_TRUE(First.Items(1).ReportItemIncluded);
  EXPECT_FALSE(Second.Included) << "the others are";
  EXPECT_FALSE(Tree.Toggle(0));
  EXPECT_FALSE(Tree.SetChecked(2, false));
  EXPECT_FALSE(Tree.SetChecked(closedRoot + 1, false));
  // A node whose list has ended still has to give an answer without reading that list, and the
  // answer is unchecked.
  EXPECT_EQ(Tree.State(closedRoot), TNodeCheck::ncUnchecked);
  // The closed selection is not named although its root reads as unchecked: only lists that are
  // still listed can be reported as left out.
  EXPECT_EQ(Tree.LeftOut(), (std::vector<std::string>{"Liquid line 1"}));
  EXPECT_FALSE(Tree.IncludesAWaitingSelection());

  // Clearing and adding again is the way back to a current tree. Numbering restarts at 0, so node
  // numbers kept from before are of no use, and Find looks a node up by caption instead. An empty
  // caption finds the root, and -1 means there is no such node.
  Tree.Clear();
  Tree.AddSelection("Suction line 1", First);
  EXPECT_TRUE(Tree.Current());
  EXPECT_EQ(Tree.Find(0, "Candidates"), 2);
  EXPECT_EQ(Tree.Find(0, ""), 0);
  EXPECT_EQ(Tree.Find(0, "Pictures"), -1);
  EXPECT_EQ(Tree.Find(1, ""), -1);
  EXPECT_EQ(Tree.State(0), TNodeCheck::ncPartly) << "the ticks the new items carry";
  // Clear has also cut the tie to the second list, so changing that list no longer reaches the
  // handler.
  Second.Clear();
  EXPECT_EQ(told, 2) << "a list no longer listed tells nothing";
}

TEST(ReportLeftOutNote, NamesTheFirstFewAndCountsAll) {
  // Three names are written out and the rest become an ellipsis, while the count is of the whole
  // list.
  EXPECT_EQ(LeftOutNote({"S 11", "S 12", "S 13", "S 14", "S 15"}),
            "5 selections are left out of the report (S 11, S 12, S 13, ...). Tick their boxes in the list to add "
            "them.");
}

TEST_F(ReportItemTree, SelectAndDeselectAll) {
  Tree.SetAll(false);
  EXPECT_FALSE(First.Included);
  EXPECT_FALSE(Second.Included);
  EXPECT_FALSE(Second.Items(0).ReportItemIncluded);
  // Unlike checking a single root, this ticks the items too. Pictures started unticked and ends
  // checked, so the call does more than undo the one before it.
  Tree.SetAll(true);
  for (int i = 0; i < Tree.Count(); ++i)
    EXPECT_EQ(Tree.State(i), TNodeCheck::ncChecked) << i;
}

// ---- the question before many selections ----

TEST(ReportQuestion, MoreThanTenSelectionsAreAskedFor) {
  {
    // Stands in for the person at the screen: it records the messages shown and hands out the
    // queued answers. The block ends its life before the next one is made.
    test::TScriptedUser user;
    EXPECT_TRUE(ConfirmReportOfSelections(10));
    EXPECT_TRUE(user->Messages.empty()) << "ten are built at once";
  }
  // Eleven is the first number that asks, and the answer is passed on unchanged in both
  // directions.
  for (const bool answer : {false, true}) {
    test::TScriptedUser user;
    user->Answers.push_back(answer);
    EXPECT_EQ(ConfirmReportOfSelections(11), answer);
    ASSERT_EQ(user->Messages.size(), 1u);
    EXPECT_EQ(user->Messages[0].Kind, TMessageKind::mkWarning);
    EXPECT_EQ(user->Messages[0].Text,
              "Creating a report for many selections at once might take a very long time.\n(it is recommended that "
              "you create reports for only about 10 selections at a time)\n\nDo you want to continue creating a "
              "report for the choosen selections?");
  }
  // No answer is queued here, so the question falls to the cautious result of not building.
  test::TScriptedUser nobody;
  EXPECT_FALSE(ConfirmReportOfSelections(40)) << "without an answer the long report is not built";
}

// ---- bands ----

std::vector<std::string> Headers(const TBaseReportBandList& Bands) {
  std::vector<std::string> headers;
  for (const auto& band : Bands)
    headers.push_back(band->Header);
  return headers;
}

TEST(ReportBandsOfSelections, OnlyIncludedSelectionsWithSomethingToReport) {
  // Four screens, each for one rule: everything ticked, selection left out, nothing to report, and
  // one item unticked. Flags records the item choices a screen was asked to build with, one entry
  // for each request.
  test::TRecordingFrame first("Suction line 1");
  test::TRecordingFrame left("Liquid line 1");
  test::TRecordingFrame empty("Hot gas line 1");
  test::TRecordingFrame last("Condensing unit 1");
  left.OwnSelection().ReportItems().Included = false;
  empty.HasSomething = false;
  last.OwnSelection().ReportItems().Items(1).ReportItemIncluded = false;
  const std::vector<TSelectionFrame*> frames{&first, &left, &empty, &last};
  // The count looks only at the included marks and not at content, so it can be higher than the
  // number of selections that end up with bands.
  EXPECT_EQ(CountIncludedSelections(frames), 3) << "an empty screen is counted, a left-out one not";

  TBaseReportBandList bands;
  AddSelectionBands(bands, frames);
  EXPECT_EQ(Headers(bands), (std::vector<std::string>{"Suction line 1", "Suction line 1: Conditions",
                                                      "Suction line 1: Candidates", "Suction line 1: Pictures",
                                                      "Condensing unit 1", "Condensing unit 1: Conditions",
                                                      "Condensing unit 1: Pictures"}));
  EXPECT_TRUE(left.Flags.empty()) << "an unchecked root contributes nothing";
  EXPECT_TRUE(empty.Flags.empty());
  EXPECT_EQ(last.Flags.at(0), (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(bands[0]->NewPage);
  // The first selection gives four bands, a title and three items, so index 4 is the title of the
  // next one that reports. The two skipped screens in between leave no empty page.
  EXPECT_TRUE(bands[4]->NewPage) << "every selection after the first starts a page";
  EXPECT_EQ(bands[4]->HeaderColor, SelectionHeaderFill);

  TBaseReportBandList every;
  // The last argument asks for all items whatever their ticks. It is the second request to this
  // screen, hence entry 1, where the unticked item is now true; entry 0 above had it false.
  AddSelectionBands(every, frames, true);
  EXPECT_EQ(last.Flags.at(1), (std::vector<bool>{true, true, true}));
}

TEST(ReportBandsOfSelections, ProjectBandAndPageHeaderAndFooter) {
  TReportProjectInfo info;
  info.ProjectName = "Cold store Nordhafen";
  info.Comments = "Hall 2";
  info.CreatedBy = "A. Planner";
  info.DisplayVersion = "2.0.0";
  info.DatabaseVersion = "1.4";
  info.PrintedDate = "Monday, 7 December 2026";
  info.PreferenceName = "Industrial";
  TBaseReportBandList bands;
  AddProjectBand(bands, info);
  ASSERT_EQ(bands.size(), 1u);
  auto* project = dynamic_cast<TMasterReportBand*>(bands[0].get());
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->Header, "Project information");
  std::vector<std::pair<std::string, std::string>> lines;
  for (const auto& line : project->InfoLines())
    lines.emplace_back(line->HeaderStr, line->ValueStr);
  // The order of the lines is part of the check, and the two versions share one line.
  EXPECT_EQ(lines, (std::vector<std::pair<std::string, std::string>>{
                       {"Project name:", "Cold store Nordhafen"},
                       {"Comments:", "Hall 2"},
                       {"Created by:", "A. Planner"},
                       {"Frostplanner2 version:", "2.0.0. Database: 1.4"},
                       {"Printed:", "Monday, 7 December 2026"},
                       {"Preferences used:", "Industrial"}}));

  test::TFakeMeasurer measurer;
  TReportPage page(measurer);
  // The page is set up first because the header and footer are placed by its client width.
  SetupReportPage(page, TPageOrientation::poPortrait);
  QImage logo(120, 40, QImage::Format_ARGB32);
  logo.fill(Qt::blue);
  AddReportPageHeaderFooter(page, logo);
  const TReportBand* header = page.FindBand(TReportBandKind::bkPageHeader);
  const TReportBand* footer = page.FindBand(TReportBandKind::bkPageFooter);
  ASSERT_TRUE(header != nullptr && footer != nullptr);
  // The header takes the higher of logo and title, 40 against 27, and adds 5 mm below the content.
  // A lower logo would let the title decide.
  EXPECT_NEAR(header->Height, 40 + MmToUnits(5), 1e-9) << "the logo is higher than the 18 pt title (27)";
  const auto* title = dynamic_cast<const TReportMemo*>(header->Objects[0].get());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Text, "Frostplanner2") << "the name without a registered-mark sign";
  EXPECT_EQ(title->VAlign, TVAlign::vaBottom);
  const auto* picture = dynamic_cast<const TReportPicture*>(header->Objects[1].get());
  ASSERT_NE(picture, nullptr);
  EXPECT_NEAR(picture->Right(), page.ClientWidth(), 1e-9);
  EXPECT_NEAR(footer->Height, MmToUnits(7.5) + 15.0 + 2 * MemoGapY, 1e-9) << "7.5 mm and a memo of one line";
  const auto* number = dynamic_cast<const TReportMemo*>(footer->Objects[0].get());
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->Text, "Page [Page#]/[TotalPages#]");
  // Without expressions allowed, the bracketed page placeholders would be printed as they stand.
  EXPECT_TRUE(number->AllowExpressions);
  // The memo starts at four fifths of the width and aligns its text to the right.
  EXPECT_NEAR(number->Left, page.ClientWidth() * 0.8, 1e-9);
  EXPECT_EQ(number->HAlign, THAlign::haRight);
}

// ---- bill of materials ----

TEST(BomGrid, TitleBlockHeadAndItems) {
  TBomHeadInfo head;
  head.DisplayVersion = "2.0.0";
  head.DatabaseVersion = "1.4";
  head.Project.ProjectName = "Cold store";
  head.Project.PrintedDate = "7 December 2026";
  TBomGrid grid = BomGridHead(head);
  // Cells are addressed by column and then row, both from 0. The head fills rows 0 to 10, with the
  // column titles in row 10, so the first item goes into row 11.
  ASSERT_EQ(grid.Cells.RowCount(), 11) << "title block and table head";
  EXPECT_EQ(grid.Cells.ColCount(), 7);
  EXPECT_EQ(grid.Cells.Text(0, 1), "Frostplanner®2");
  EXPECT_DOUBLE_EQ(grid.Look(0, 1).FontSize, 20.0);
  EXPECT_TRUE(grid.Cells.Cell(0, 1).Bold);
  EXPECT_EQ(grid.Cells.CellSpan(0, 1), (std::pair{7, 1}));
  EXPECT_EQ(grid.Cells.Text(0, 2), "Version 2.0.0 | Database 1.4");
  EXPECT_EQ(grid.Cells.Cell(0, 2).FillColor, TCellColor{0xF2F2F2});
  EXPECT_EQ(grid.Cells.Text(0, 4), "Project name:");
  EXPECT_EQ(grid.Cells.Text(3, 4), "Cold store");
  // Spans are columns by rows. The label covers columns 0 to 2 and the value 3 to 6, together the
  // seven columns of the grid, so values are read at column 3.
  EXPECT_EQ(grid.Cells.CellSpan(0, 4), (std::pair{3, 1}));
  EXPECT_EQ(grid.Cells.CellSpan(3, 4), (std::pair{4, 1}));
  EXPECT_EQ(grid.Cells.Text(3, 7), "7 December 2026");
  EXPECT_EQ(grid.Cells.Text(0, 8), "Preferences used:");
  const std::vector<std::string> heads{"Quantity", "Product Description", "", "", "Code number", "Type Code",
                                       "Sales Price"};
  for (int c = 0; c < 7; ++c)
    EXPECT_EQ(grid.Cells.Text(c, 10), heads[static_cast<std::size_t>(c)]);
  EXPECT_EQ(grid.Look(4, 10).HAlign, THAlign::haCenter);
  EXPECT_EQ(grid.LogoRow, -1) << "no logo given";

  TBomList list;
  // Four calls give three rows: the two identical valves become one row with quantity 2. With the
  // 11 rows of the head that makes 14.
  list.AddHeader("Suction line 1");
  list.AddBOMItem("Solenoid valve NV 20", "018F4133", "", 0.0);
  list.AddBOMItem("Solenoid valve NV 20", "018F4133", "", 0.0);
  list.AddBOMItem("Stop valve SVX 25", "148B4625", "", 245.5);
  // The caller supplies the price text, so the grid knows no currency. This one cuts off the
  // decimals, turning 245.5 into EUR 245.
  AddBomItems(grid, list, [](double Price) { return "EUR " + std::to_string(static_cast<int>(Price)); });
  ASSERT_EQ(grid.Cells.RowCount(), 14);
  EXPECT_EQ(grid.Cells.Text(1, 11), "Suction line 1");
  EXPECT_TRUE(grid.Cells.Cell(1, 11).Bold);
  EXPECT_EQ(grid.Cells.Text(0, 11), "") << "a header line has no quantity";
  EXPECT_EQ(grid.Cells.Text(0, 12), "2");
  EXPECT_EQ(grid.Look(0, 12).HAlign, THAlign::haCenter);
  EXPECT_EQ(grid.Cells.Text(4, 12), "018F4133");
  EXPECT_EQ(grid.Cells.Text(6, 12), "") << "a price of 0 leaves the cell empty";
  EXPECT_EQ(grid.Cells.Text(6, 13), "EUR 245");
  EXPECT_EQ(grid.Look(6, 13).HAlign, THAlign::haRight);
  // The description covers columns 1 to 3, which is why the code number follows in column 4.
  EXPECT_EQ(grid.Cells.CellSpan(1, 13), (std::pair{3, 1}));
}

TEST(BomGrid, ColumnWidthsAndPaper) {
  test::TFakeMeasurer measurer;
  const std::vector<int> widths = BomColumnWidths(measurer);
  // Bold 8 pt letters are 4.8 wide, plain ones 4.
  const int typeCode = static_cast<int>(std::lround(4.0 * 30));
  // The type code column is sized for 30 plain letters, 120 here, and the fourth column gets what
  // remains of 249, so 129. What one gains the other loses, and the total stays at 509 whatever
  // the font.
  EXPECT_EQ(widths, (std::vector<int>{43, 29, 77, 163 + 86 - typeCode, 58, typeCode, 53}));

  // 494 for the columns and their lines, two scroll bars of 15 and 41.
  const std::vector<int> simple{100, 100, 100, 100, 89};
  // The paper needs 494 + 2 * 15 + 41 = 565. With a margin of 10 on both sides 900 leaves 880,
  // enough to centre it; the odd remainder of 335 halves to 167. The height is the 600 available
  // less both margins.
  const TBomPaper centred = BomPaperLayout(simple, 15, 10, 900, 600);
  EXPECT_TRUE(centred.Centred);
  EXPECT_EQ(centred.Width, 565);
  EXPECT_EQ(centred.Left, (900 - 565) / 2);
  EXPECT_EQ(centred.Height, 580);
  EXPECT_EQ(centred.LeftPadding, 35);
  // A width of 580 leaves 560 between the margins, 5 short of the 565 needed. The paper then
  // starts at the margin and takes what there is.
  const TBomPaper filled = BomPaperLayout(simple, 15, 10, 580, 600);
  EXPECT_FALSE(filled.Centred);
  EXPECT_EQ(filled.Left, 10);
  EXPECT_EQ(filled.Width, 560);
}

} // namespace
} // namespace fp
