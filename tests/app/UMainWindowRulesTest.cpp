// The main window's rules without a window: the project on the command line, the caption, what
// the views show with a set of tabs, and the report marks of a loaded project.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/UMainWindowRules.h"
#include "common/TestSupport.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// Runs the window's decisions over tables of inputs and expected results, where a failing row
// prints its own text. Picking a project from the arguments and judging whether it can be opened
// are separate steps: the first passes on a missing or foreign file, and the second gives the
// reason against it. Only the second needs real files, made in a temporary folder. The report mark
// limit carries state from call to call, so each row gets a fresh one.
TEST(MainWindowRules, TheFirstArgumentIsAProjectToOpenUnlessItIsASwitch) {
  struct TCase {
    std::vector<std::string> Arguments;
    std::optional<std::string> Opened;
    const char* Why;
  };
  // A leading slash alone cannot decide: "/wait" gives nothing, while "/home/engineer/Plant.fqprj"
  // comes back unchanged. Behind a switch nothing is picked up, neither "German" nor "Plant.fqprj"
  // in second place.
  const TCase cases[] = {
      {{}, std::nullopt, "no argument"},
      {{""}, std::nullopt, "an empty argument"},
      {{"/wait"}, std::nullopt, "a restart's switch is no file"},
      {{"/WAIT"}, std::nullopt, "switches in any letter case"},
      {{"/uninstall"}, std::nullopt, "the uninstall switch"},
      {{"/lang", "German"}, std::nullopt, "the language switch is no file"},
      {{"/wait", "Plant.fqprj"}, std::nullopt, "a project behind a switch is not opened"},
      {{"Plant.fqprj", "/wait"}, "Plant.fqprj", "only the first argument counts"},
      {{"/home/engineer/Plant.fqprj"}, "/home/engineer/Plant.fqprj", "a full path begins with the switch sign"},
      {{"Notes.txt"}, "Notes.txt", "another extension is said, not ignored"},
      {{"Missing.fqprj"}, "Missing.fqprj", "a missing file is said, not ignored"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CommandLineProjectFile(c.Arguments), c.Opened) << c.Why;
}

TEST(MainWindowRules, WhatKeepsAFileFromBeingOpenedAsAProject) {
  test::TempDir dir;
  for (const char* name : {"Plant.fqprj", "PLANT2.FQPRJ", "Notes.txt", "Plant.fqprj.bak"})
    std::ofstream(dir / name) << "x";
  // The folder bears the project extension, so a check of existence and extension alone would let
  // it through.
  fs::create_directory(dir / "Folder.fqprj");
  struct TCase {
    const char* Name;
    std::optional<std::string> Problem;
  };
  // The upper-case row shows that the extension's letter case does not matter, the ".bak" row that
  // ".fqprj" must end the name.
  const TCase cases[] = {
      {"Plant.fqprj", std::nullopt},
      {"PLANT2.FQPRJ", std::nullopt},
      {"Missing.fqprj", "The file does not exist."},
      {"Folder.fqprj", "It is a folder, not a project file."},
      {"Notes.txt", "It is not a project file (*.fqprj)."},
      {"Plant.fqprj.bak", "It is not a project file (*.fqprj)."},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(OpenProjectProblem((dir / c.Name).string()), c.Problem) << c.Name;
}

// A letter once given is gone for later captions: "Save Project..." takes S, "Save Project As..."
// falls to P, "Save and Send..." to a. "Recent" has no further word and takes e, while "Rr" finds
// only the taken R. The expected "Öl" is spelled in UTF-8 bytes, and the ampersand must not fall
// between the two bytes of its first letter.
TEST(MainWindowRules, EveryCaptionOfAMenuGetsItsOwnAccelerator) {
  const struct {
    std::vector<std::string> Captions;
    std::vector<std::string> Expected;
    const char* Why;
  } cases[] = {
      {{"File", "Options", "Tools", "About", "Debug"}, {"&File", "&Options", "&Tools", "&About", "&Debug"},
       "first letters, all different"},
      {{"Save Project...", "Save Project As...", "Save and Send..."},
       {"&Save Project...", "Save &Project As...", "Save &and Send..."},
       "a taken first letter gives way to the next word's"},
      {{"Report", "Recent", "Rr"}, {"&Report", "R&ecent", "Rr"}, "then any free letter; none left: none"},
      {{"E&xit", "Export", ""}, {"E&xit", "&Export", ""}, "a caption's own accelerator stays and counts; a separator none"},
      {{"Heat && cool", "Hot gas"}, {"&Heat && cool", "Hot &gas"}, "\"&&\" is a plain ampersand"},
      {{"Öl", "Ölkühler"}, {"\xC3\x96&l", "\xC3\x96l&k\xC3\xBChler"}, "only plain letters and digits"},
      {{"2 Suction", "Suction", "suction line"}, {"&2 Suction", "&Suction", "suction &line"},
       "digits count; letter case is ignored"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithAccelerators(c.Captions), c.Expected) << c.Why;
}

TEST(MainWindowRules, TheCaptionNamesTheProjectFileWithoutItsFolder) {
  EXPECT_EQ(MainWindowCaption("/home/engineer/Projects/Cold store.fqprj"), "Frostplanner2 - Cold store.fqprj");
  EXPECT_EQ(MainWindowCaption("Untitled.fqprj"), "Frostplanner2 - Untitled.fqprj");
}

TEST(MainWindowRules, WhatTheViewsShowFollowsTheTabs) {
  using V = TProjectView;
  struct TCase {
    int Tabs;
    bool NewActive;
    V View;
    TProjectViewState State;
    const char* Why;
  };
  // The tab count includes New, so 1 means that no selection is open. With the selections in view,
  // an active New leaves the fourth field empty; with the bill of materials the field names the
  // view although New is active.
  const TCase cases[] = {
      {1, true, V::pvSelections, {false, false, false, std::nullopt, false}, "only New: the new page on the window"},
      {1, true, V::pvReport, {false, false, false, std::nullopt, false}, "only New: no report either"},
      {2, false, V::pvSelections, {true, false, true, V::pvSelections, true}, "a selection tab active"},
      {2, true, V::pvSelections, {true, false, true, std::nullopt, false}, "New active: no view button down"},
      {3, false, V::pvReport, {false, true, true, V::pvReport, false}, "the report hides the tabs"},
      {3, true, V::pvBillOfMaterials, {false, true, true, V::pvBillOfMaterials, false}, "the bill of materials"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ProjectViewState(c.Tabs, c.NewActive, c.View), c.State) << c.Why;
}

TEST(MainWindowRules, ALoadedProjectKeepsTheFirstTenReportMarks) {
  struct TCase {
    std::vector<bool> Marked;
    std::vector<bool> Kept;
    const char* Why;
  };
  const std::vector<bool> twelve(12, true);
  std::vector<bool> firstTen(12, true);
  firstTen[10] = firstTen[11] = false;
  // Eleven marks among fourteen selections: the tenth is at index 11, so only the one at index 12
  // is dropped. Counting positions instead of marks would already cut at index 10.
  std::vector<bool> gaps{false, true, true, false, true, true, true, true, true, true, true, true, true, false};
  std::vector<bool> gapsKept = gaps;
  gapsKept[12] = false; // the eleventh mark
  const TCase cases[] = {
      {twelve, firstTen, "twelve marked: the first ten stay"},
      {gaps, gapsKept, "unmarked selections do not count"},
      {{true, false, true}, {true, false, true}, "fewer than ten: all stay"},
  };
  for (const TCase& c : cases) {
    TReportMarkLimit limit;
    std::vector<bool> kept;
    // Unmarked selections are passed too, in order, so the result lines up with the input.
    for (bool marked : c.Marked)
      kept.push_back(limit.Keep(marked));
    EXPECT_EQ(kept, c.Kept) << c.Why;
  }
}

} // namespace
} // namespace fp
