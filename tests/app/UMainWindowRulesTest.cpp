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

TEST(MainWindowRules, OnlyAnExistingProjectFileAsFirstArgumentIsOpened) {
  test::TempDir dir;
  for (const char* name : {"Plant.fqprj", "PLANT2.FQPRJ", "Notes.txt", "Plant.fqprj.bak"})
    std::ofstream(dir / name) << "x";
  fs::create_directory(dir / "Folder.fqprj");
  const std::string project = (dir / "Plant.fqprj").string();
  const std::string capitals = (dir / "PLANT2.FQPRJ").string();
  struct TCase {
    std::vector<std::string> Arguments;
    std::optional<std::string> Opened;
    const char* Why;
  };
  const TCase cases[] = {
      {{}, std::nullopt, "no argument"},
      {{"/wait"}, std::nullopt, "a restart's switch is no file"},
      {{"/lang", "German"}, std::nullopt, "the language switch is no file"},
      {{project}, project, "a project"},
      {{capitals}, capitals, "the extension in capitals"},
      {{project, "/wait"}, project, "only the first argument counts"},
      {{"/wait", project}, std::nullopt, "a project behind a switch is not opened"},
      {{(dir / "Notes.txt").string()}, std::nullopt, "another extension, silently"},
      {{(dir / "Plant.fqprj.bak").string()}, std::nullopt, "the extension is the last one"},
      {{(dir / "Missing.fqprj").string()}, std::nullopt, "a file that does not exist"},
      {{(dir / "Folder.fqprj").string()}, std::nullopt, "a folder"},
      {{""}, std::nullopt, "an empty argument"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CommandLineProjectFile(c.Arguments), c.Opened) << c.Why;

  // A relative name is opened as it was given.
  const fs::path previous = fs::current_path();
  fs::current_path(dir.Path());
  EXPECT_EQ(CommandLineProjectFile({"Plant.fqprj"}), std::optional<std::string>("Plant.fqprj"));
  fs::current_path(previous);
}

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
    for (bool marked : c.Marked)
      kept.push_back(limit.Keep(marked));
    EXPECT_EQ(kept, c.Kept) << c.Why;
  }
}

} // namespace
} // namespace fp
