// The recently used projects: the list as the program ini keeps it, one entry per file however
// it was reached, and the menus that show it.

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "common/TestSupport.h"
#include "session/CIniFile.h"

#include "ui/foundation/CReopenMenu.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// A recent list with a temporary folder of its own for the projects and the ini. Ini is only a
// path at first: a test that needs stored entries writes the file before it calls SetIniFileName,
// because that call does the loading. Folder comes first, as the path is made from it.
struct TRecentFixture {
  test::TempDir Folder;
  std::string Ini = (Folder / "Frostplanner2.ini").string();
  TReopenMenu Menu;

  // The section has to be known before SetIniFileName reads the file.
  TRecentFixture() { Menu.SetIniSection("ReopenProject"); }

  // A project file that exists.
  std::string Project(const std::string& Name) {
    const fs::path file = Folder / Name;
    // Lets Name carry a subfolder, as in "jobs/Plant.fqprj".
    fs::create_directories(file.parent_path());
    test::WriteFileBytes(file, "project");
    return file.string();
  }
  // The bare names in list order, newest first, so that expected lists do not depend on where the
  // temporary folder lies.
  std::vector<std::string> Files() const {
    std::vector<std::string> files;
    for (const TReopenItem& item : Menu.ReopenItemList())
      files.push_back(fs::path(item.FileName).filename().string());
    return files;
  }
  // Opens the ini anew on each call and so sees what was really written. The default "-" tells a
  // missing key from one with an empty value.
  std::string IniValue(const std::string& Key) const { return TIniFile(Ini).ReadString("ReopenProject", Key, "-"); }
};

TEST(RecentProjects, LoadingSkipsFilesThatAreGone) {
  TRecentFixture fixture;
  const std::string first = fixture.Project("First.fqprj");
  const std::string third = fixture.Project("Third.fqprj");
  // Three numbered entries, of which the middle one names a file that was never created; only the
  // last has a parameter.
  test::WriteFileBytes(fixture.Ini, "[DataBaseUpdates]\nACData=/tmp/pending.db3\n"
                                    "[ReopenProject]\nOpenCount=3\nMenuParam0=\nMenuPath0=" + first +
                                        "\nMenuParam1=\nMenuPath1=" + (fixture.Folder / "Gone.fqprj").string() +
                                        "\nMenuParam2=-x\nMenuPath2=" + third + "\n");
  fixture.Menu.SetIniFileName(fixture.Ini);
  ASSERT_EQ(fixture.Menu.Count(), 2);
  EXPECT_EQ(fixture.Menu.ReopenItemList()[0], (TReopenItem{first, ""}));
  // The third entry moves up to index 1 and keeps its own parameter, so path and parameter are
  // skipped together.
  EXPECT_EQ(fixture.Menu.ReopenItemList()[1], (TReopenItem{third, "-x"}));
}

TEST(RecentProjects, ANinthProjectDropsTheOldestAndTheIniFollows) {
  TRecentFixture fixture;
  test::WriteFileBytes(fixture.Ini, "[DataBaseUpdates]\nACData=/tmp/pending.db3\n");
  fixture.Menu.SetIniFileName(fixture.Ini);
  // The nine projects below are one more than this default; another default would need another
  // loop.
  ASSERT_EQ(fixture.Menu.MaxReopen(), 8);
  // Each project goes to the front, so P1 is the last of the list when P9 comes in and is the one
  // to fall off.
  for (int i = 1; i <= 9; ++i)
    fixture.Menu.AddReopenItem(fixture.Project("P" + std::to_string(i) + ".fqprj"), true);
  EXPECT_EQ(fixture.Files(), (std::vector<std::string>{"P9.fqprj", "P8.fqprj", "P7.fqprj", "P6.fqprj", "P5.fqprj",
                                                       "P4.fqprj", "P3.fqprj", "P2.fqprj"}));
  EXPECT_EQ(fixture.IniValue("OpenCount"), "8");
  // The ini holds the canonical path, which may be spelled differently from the path the test put
  // together.
  EXPECT_EQ(fixture.IniValue("MenuPath0"), CanonicalFileName((fixture.Folder / "P9.fqprj").string()));
  // Eight entries use the keys 0 to 7, so the oldest one kept, P2, stands under 7 and there must
  // be no key 8.
  EXPECT_EQ(fixture.IniValue("MenuPath7"), CanonicalFileName((fixture.Folder / "P2.fqprj").string()));
  EXPECT_EQ(fixture.IniValue("MenuPath8"), "-") << "the section is written anew";
  EXPECT_EQ(TIniFile(fixture.Ini).ReadString("DataBaseUpdates", "ACData", ""), "/tmp/pending.db3")
      << "the other sections of the program ini stay";

  // A second menu that shares nothing with the first but the ini file.
  TReopenMenu again;
  again.SetIniSection("ReopenProject");
  again.SetIniFileName(fixture.Ini);
  EXPECT_EQ(again.ReopenItemList(), fixture.Menu.ReopenItemList()) << "read back as written";
}

TEST(RecentProjects, OneFileReachedThroughTwoPathsIsOneEntryFirst) {
  TRecentFixture fixture;
  fixture.Menu.SetIniFileName(fixture.Ini);
  const std::string plant = fixture.Project("jobs/Plant.fqprj");
  fixture.Menu.AddReopenItem(plant, true);
  fixture.Menu.AddReopenItem(fixture.Project("Other.fqprj"), true);
  // The link gives the one file a second path that differs in more than its dots, so comparing
  // cleaned-up text would not be enough.
  fs::create_directory_symlink(fixture.Folder / "jobs", fixture.Folder / "link");
  fixture.Menu.AddReopenItem((fixture.Folder / "link" / "." / "Plant.fqprj").string(), true);
  // Adding the file again moves its entry from second to first place instead of making a third
  // one.
  EXPECT_EQ(fixture.Files(), (std::vector<std::string>{"Plant.fqprj", "Other.fqprj"}));
  EXPECT_EQ(fixture.Menu.ReopenItemList()[0].FileName, CanonicalFileName(plant));
  // A detour through ".." must lead to the same entry as well.
  fixture.Menu.AddReopenItem((fixture.Folder / "jobs" / ".." / "jobs" / "Plant.fqprj").string(), true);
  EXPECT_EQ(fixture.Menu.Count(), 2);
}

// Needs a file system that tells letter case apart; on another one both names would reach one and
// the same file.
TEST(RecentProjects, NamesDifferingInLetterCaseAreTwoFiles) {
  TRecentFixture fixture;
  fixture.Menu.SetIniFileName(fixture.Ini);
  fixture.Menu.AddReopenItem(fixture.Project("A.fqprj"), true);
  fixture.Menu.AddReopenItem(fixture.Project("a.fqprj"), true);
  EXPECT_EQ(fixture.Files(), (std::vector<std::string>{"a.fqprj", "A.fqprj"}));
}

TEST(RecentProjects, WhatIsNotAddedAndWhatIsNotStored) {
  TRecentFixture fixture;
  fixture.Menu.SetIniFileName(fixture.Ini);
  // The second argument asks for the file to exist; with false, as below, a path is taken before
  // there is a file.
  fixture.Menu.AddReopenItem((fixture.Folder / "Missing.fqprj").string(), true);
  EXPECT_EQ(fixture.Menu.Count(), 0) << "a file that must exist but does not";
  fixture.Menu.AddReopenItem((fixture.Folder / "Saved later.fqprj").string(), false);
  EXPECT_EQ(fixture.Menu.Count(), 1) << "a file about to be saved";
  // An ini value ends with its line, so a line break in a name would split the entry; the name
  // after it ends in a blank. Both are left out of the list, although false waives the check for
  // existence.
  fixture.Menu.AddReopenItem((fixture.Folder / "Two\nlines.fqprj").string(), false);
  fixture.Menu.AddReopenItem((fixture.Folder / "Blank at end.fqprj ").string(), false);
  EXPECT_EQ(fixture.Menu.Count(), 1) << "names the ini cannot hold as they are";

  TRecentFixture limited;
  limited.Menu.SetLoadSaveSettings(false);
  // The project listed here exists, so an empty list after loading comes from the switched-off
  // setting and not from a missing file.
  test::WriteFileBytes(limited.Ini, "[ReopenProject]\nOpenCount=1\nMenuPath0=" + limited.Project("X.fqprj") + "\n");
  const std::string before = test::ReadFileBytes(limited.Ini);
  limited.Menu.SetIniFileName(limited.Ini);
  EXPECT_EQ(limited.Menu.Count(), 0) << "nothing read";
  limited.Menu.AddReopenItem(limited.Project("Y.fqprj"), true);
  // The list still works in memory when loading and saving are off.
  EXPECT_EQ(limited.Menu.Count(), 1);
  EXPECT_EQ(test::ReadFileBytes(limited.Ini), before) << "nothing written";
}

TEST(RecentProjects, AReopenClickMovesAnOpenedFileFirstAndDropsAVanishedOne) {
  TRecentFixture fixture;
  fixture.Menu.SetIniFileName(fixture.Ini);
  // Added in reverse, so that the list starts as A, B, C.
  for (const char* name : {"C.fqprj", "B.fqprj", "A.fqprj"})
    fixture.Menu.AddReopenItem(fixture.Project(name), true);
  std::vector<std::string> opened;
  // Stands in for the window: it reports success when the file is there, and it adds the file
  // itself while the click is still being handled.
  fixture.Menu.OnReopenClick = [&](const std::string& FileName, const std::string&, bool& OpenResult) {
    opened.push_back(fs::path(FileName).filename().string());
    OpenResult = fs::exists(FileName);
    // The window's own open adds the file again; during the click that is ignored.
    fixture.Menu.AddReopenItem(FileName, true);
  };
  // Index 2 is C, which opens and moves to the front. A then stands at index 1, which the second
  // click uses.
  fixture.Menu.ReopenClick(2);
  EXPECT_EQ(fixture.Files(), (std::vector<std::string>{"C.fqprj", "A.fqprj", "B.fqprj"}));
  fs::remove(fixture.Folder / "A.fqprj");
  fixture.Menu.ReopenClick(1);
  EXPECT_EQ(fixture.Files(), (std::vector<std::string>{"C.fqprj", "B.fqprj"}));
  EXPECT_EQ(fixture.IniValue("OpenCount"), "2");
  EXPECT_EQ(opened, (std::vector<std::string>{"C.fqprj", "A.fqprj"}));
  // An index past the end must leave the list alone.
  fixture.Menu.ReopenClick(7);
  EXPECT_EQ(fixture.Menu.Count(), 2) << "no entry there";
}

TEST(RecentProjects, TheOutcomeOfAReopenDecidesWhatBecomesOfTheEntry) {
  TRecentFixture fixture;
  fixture.Menu.SetIniFileName(fixture.Ini);
  for (const char* name : {"C.fqprj", "B.fqprj", "A.fqprj"})
    fixture.Menu.AddReopenItem(fixture.Project(name), true);
  // Taken after the three adds, so that a refused reopen can be checked byte for byte.
  const std::string iniBefore = test::ReadFileBytes(fixture.Ini);
  struct TCase {
    TReopenOutcome Outcome;
    std::vector<std::string> After;
    const char* Why;
  };
  // The cases build on each other and must keep their order. From A, B, C a click on the last
  // entry is refused and changes nothing; the next opens C and gives C, A, B; the third finds B
  // missing and leaves C, A.
  const TCase cases[] = {
      {TReopenOutcome::roRefused, {"A.fqprj", "B.fqprj", "C.fqprj"}, "a damaged file leaves the list as it was"},
      {TReopenOutcome::roOpened, {"C.fqprj", "A.fqprj", "B.fqprj"}, "an opened file moves to the front"},
      {TReopenOutcome::roMissing, {"C.fqprj", "A.fqprj"}, "a missing file leaves the list"},
  };
  for (const TCase& c : cases) {
    fixture.Menu.OnReopen = [&](const std::string&, const std::string&) { return c.Outcome; };
    // The last entry each time, so a move to the front can be told from no move at all.
    fixture.Menu.ReopenClick(fixture.Menu.Count() - 1);
    EXPECT_EQ(fixture.Files(), c.After) << c.Why;
    if (c.Outcome == TReopenOutcome::roRefused) {
      EXPECT_EQ(test::ReadFileBytes(fixture.Ini), iniBefore) << "nothing written";
    }
  }
}

TEST(RecentProjects, ASmallerMaximumCutsTheList) {
  TRecentFixture fixture;
  fixture.Menu.SetIniFileName(fixture.Ini);
  for (const char* name : {"C.fqprj", "B.fqprj", "A.fqprj"})
    fixture.Menu.AddReopenItem(fixture.Project(name), true);
  // Lowering the maximum cuts at once and writes the ini: of A, B, C the oldest, C, goes.
  fixture.Menu.SetMaxReopen(2);
  EXPECT_EQ(fixture.Files(), (std::vector<std::string>{"A.fqprj", "B.fqprj"}));
  EXPECT_EQ(fixture.IniValue("OpenCount"), "2");
  // A negative maximum is taken as 0, which empties the list.
  fixture.Menu.SetMaxReopen(-3);
  EXPECT_EQ(fixture.Menu.MaxReopen(), 0);
  EXPECT_EQ(fixture.Menu.Count(), 0);
}

TEST(RecentProjects, ADamagedIniIsNeitherReadNorOverwritten) {
  TRecentFixture fixture;
  // The last line is neither a section nor a key with a value, which makes the whole file count as
  // damaged.
  const std::string damaged = "[ReopenProject]\nOpenCount=1\nthis line has no equals sign\n";
  test::WriteFileBytes(fixture.Ini, damaged);
  fixture.Menu.SetIniFileName(fixture.Ini);
  EXPECT_EQ(fixture.Menu.Count(), 0);
  // An add normally rewrites the section; here the file must keep its bytes while the list in
  // memory grows.
  fixture.Menu.AddReopenItem(fixture.Project("A.fqprj"), true);
  EXPECT_EQ(fixture.Menu.Count(), 1) << "the list works on";
  EXPECT_EQ(test::ReadFileBytes(fixture.Ini), damaged);

  TRecentFixture huge;
  // The count claims two billion entries but only MenuPath0 is there, so the keys found decide how
  // many entries are read.
  test::WriteFileBytes(huge.Ini, "[ReopenProject]\nOpenCount=2000000000\nMenuPath0=" + huge.Project("A.fqprj") + "\n");
  huge.Menu.SetIniFileName(huge.Ini);
  EXPECT_EQ(huge.Menu.Count(), 1) << "a count beyond the keys reads what is there";
}

// An ini cut short at the end of a line is still an ini: a list that lost projects to the cut is
// told, wherever in the list the cut came; the whole list, and one whose projects are merely
// gone, are not.
TEST(RecentProjects, AListCutShortAtALineIsTold) {
  // Its project files stay in place for the whole loop, while each pass writes its cut ini into a
  // fixture of its own.
  TRecentFixture whole;
  const std::string first = whole.Project("First.fqprj");
  const std::string second = whole.Project("Second.fqprj");
  const std::string text = "[DataBaseUpdates]\nACData=/tmp/pending.db3\n[ReopenProject]\nOpenCount=3\nMenuParam0=\n"
                           "MenuPath0=" + first + "\nMenuParam1=\nMenuPath1=" + (whole.Folder / "Gone.fqprj").string() +
                           "\nMenuParam2=\nMenuPath2=" + second + "\n";
  std::vector<std::size_t> lineEnds;
  // Collects the offset behind each line break from the section head on. The first cut keeps the
  // bare head, the last one is the full text; cuts before the section are not tried.
  for (std::size_t at = text.find("[ReopenProject]"); (at = text.find('\n', at)) != std::string::npos; ++at)
    lineEnds.push_back(at + 1);
  for (const std::size_t end : lineEnds) {
    const std::string kept = text.substr(0, end);
    SCOPED_TRACE(kept);
    // Catches the messages of this pass, so the counts below start from none.
    test::TScriptedUser user;
    TRecentFixture fixture;
    test::WriteFileBytes(fixture.Ini, kept);
    fixture.Menu.SetIniFileName(fixture.Ini);
    // The full text still names Gone.fqprj, so two of three entries load and no warning may come:
    // a missing file is not a cut list.
    if (end == text.size()) {
      EXPECT_TRUE(user.Messages.empty()) << "the whole list; a project that is gone drops out silently";
      EXPECT_EQ(fixture.Menu.Count(), 2);
      continue;
    }
    // One message for each cut, also when it fell between a parameter and its path or right behind
    // the section head.
    ASSERT_EQ(user.Messages.size(), 1u);
    EXPECT_EQ(user.Messages[0].Kind, TMessageKind::mkWarning);
    EXPECT_NE(user.Messages[0].Text.find("was cut short"), std::string::npos) << user.Messages[0].Text;
    EXPECT_NE(user.Messages[0].Text.find(fixture.Ini), std::string::npos) << "names the file";
  }
}

TEST(RecentProjectsMenu, TheMenusShowTheEntriesAndAChoiceReopensIt) {
  TRecentFixture fixture;
  fixture.Menu.SetIniFileName(fixture.Ini);
  QMenu fileMenu, buttonMenu;
  // The view is built on an empty list, and from then on it has to follow the changes made through
  // the list.
  TReopenMenuView view(fixture.Menu, &fileMenu, &buttonMenu);
  EXPECT_FALSE(fileMenu.isEnabled()) << "nothing to reopen";
  fixture.Menu.AddReopenItem(fixture.Project("Cold store.fqprj"), true);
  fixture.Menu.AddReopenItem(fixture.Project("R&D plant.fqprj"), true);
  for (QMenu* menu : {&fileMenu, &buttonMenu}) {
    ASSERT_EQ(menu->actions().size(), 2);
    // Qt takes a single & in an action's text as the mark of a shortcut key, so the view doubles
    // it.
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("R&&D plant.fqprj")) << "the & is shown";
    EXPECT_EQ(menu->actions()[1]->toolTip(), QStringLiteral("Open Cold store.fqprj"));
  }
  // Menus that already exist change their texts to full paths at once.
  fixture.Menu.SetShowPath(true);
  EXPECT_EQ(fileMenu.actions()[1]->text().toStdString(), fixture.Menu.ReopenItemList()[1].FileName);

  std::vector<std::string> opened;
  // Reports a failed open, on which the list drops the entry.
  fixture.Menu.OnReopenClick = [&](const std::string& FileName, const std::string&, bool& OpenResult) {
    opened.push_back(FileName);
    OpenResult = false;
  };
  // Chosen in one menu only: the entry has to leave the list, and through it both menus.
  buttonMenu.actions()[1]->trigger();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(fs::path(opened[0]).filename(), "Cold store.fqprj");
  EXPECT_EQ(fileMenu.actions().size(), 1) << "the entry that did not open is gone from both menus";
  EXPECT_EQ(buttonMenu.actions().size(), 1);
}

} // namespace
} // namespace fp
