/*
 * Saves projects to files, opens them again and compares names, identifiers, calculated figures or
 * raw bytes with what was saved. Many tests change the file in between, by editing its storage or
 * its bytes, and check whether opening refuses it, lists the trouble or falls back to defaults.
 * One base fixture supplies a temporary folder and a fake session whose build version goes into
 * the saved files; the fixtures derived from it add probe selections or the sample catalogues.
 * Model settings, class registry, save hooks and performance database outlive a single test, so
 * each change to them has to be undone.
 */
#include "selections/CFrostplannerProject.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "ProjectTestSupport.h"
#include "SubSystemTestSupport.h"
#include "common/MixedProject.h"
#include "common/TestSupport.h"
#include "model/CDataStorage.h"
#include "model/CDefaultOperatingConditions.h"
#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "selections/CACSelectionLine.h"
#include "selections/CELSelection.h"
#include "selections/CIndustrialValveStation.h"
#include "selections/FakeSelectionContext.h"

namespace fp {
namespace {

// The build version this program writes into its files.
constexpr const char* ThisBuild = FP_TEST_BUILD_VERSION;

// A project needs no catalogue for these tests: electronic-controls selections are plain lists.
std::unique_ptr<TELSelection> Controls(const std::string& Name, int TableID) {
  // The table identifier serves as a mark: after a reopening it shows that a selection came back
  // with its own data and not just with its name.
  auto selection = std::make_unique<TELSelection>();
  selection->SetSelectionName(Name);
  selection->TableID = TableID;
  return selection;
}

// Lists the names in the order of positions, which makes the order of a reopened project
// comparable in one check.
std::vector<std::string> Names(const TFrostplannerProject& Project) {
  std::vector<std::string> names;
  for (int i = 0; i < Project.SelectionCount(); ++i)
    names.push_back(Project.GetSelection(i).SelectionName());
  return names;
}

// Lists the identifiers in the order of positions. They equal the positions in a freshly read
// project, but drift apart as soon as a selection is deleted.
std::vector<int> IDs(const TFrostplannerProject& Project) {
  std::vector<int> ids;
  for (int i = 0; i < Project.SelectionCount(); ++i)
    ids.push_back(Project.GetSelection(i).SelectionID);
  return ids;
}

// A selection that notes whether the old-project rule held while it read itself, and that fails
// to read or to write itself when its name asks for it.
class TProbeSelection : public TFrostplannerSelection {
public:
  using TFrostplannerSelection::TFrostplannerSelection;
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const override {
    // The base class writes first, so the failure below comes when part of the selection is
    // already in the storage.
    TFrostplannerSelection::SaveToStorage(AStorage, Section);
    if (SelectionName() == "unwritable")
      throw std::runtime_error("the selection cannot write itself");
  }
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section) override {
    TFrostplannerSelection::LoadFromStorage(AStorage, Section);
    // The rule has to be noted here, during the reading: the project switches it off again before
    // LoadFromFile returns, so a test could not see it afterwards.
    OldRuleWhileReading = ModelSettings().OldFileLoading;
    // The name is known only after the base class has read it, so this check cannot come before
    // that call.
    if (SelectionName() == "unreadable")
      throw EConvertError("the selection cannot read itself");
  }
  bool OldRuleWhileReading = false;
};

class ProjectFile : public ::testing::Test {
protected:
  // The model settings are global, so a rule left switched on by an earlier test would change how
  // this one reads. Fake.Build is the version a save writes into the file; tests set it to an
  // older build to make older files.
  void SetUp() override {
    ResetModelSettings();
    Fake.Build = ThisBuild;
  }
  void TearDown() override { ResetModelSettings(); }

  std::string File(const std::string& Name) const { return (Dir / Name).string(); }

  // A project of the probe selections with those names, stored with the electronic-controls kind.
  static void AddProbes(TFrostplannerProject& Project, std::initializer_list<const char*> Names) {
    for (const char* name : Names) {
      // The probe carries the kind of electronic controls, so a file stores it under that kind,
      // and reading creates whichever class is registered for the kind at that moment.
      auto probe = std::make_unique<TProbeSelection>(TSelectionKind::skElectronicControl);
      probe->SetSelectionName(name);
      Project.AddSelection(std::move(probe));
    }
  }

  test::TFakeSelectionContext Fake;
  // Context is built from Fake and so must be declared after it: members are constructed in order
  // of declaration and destroyed in reverse, which keeps Fake alive as long as Context.
  TScopedSelectionContext Context{Fake};
  test::TempDir Dir;
};

// The probes stand for the class of their kind while the guard lives.
class ProjectFileWithProbes : public ProjectFile {
protected:
  void SetUp() override {
    ProjectFile::SetUp();
    // Replaces the class that reading creates for electronic controls. The guard below is a member
    // and exists before SetUp runs, so this registration falls within its lifetime and ends with
    // it.
    RegisterSelectionClass("TELSelection",
                           [](TSelectionKind Kind) { return std::make_unique<TProbeSelection>(Kind); });
  }
  TScopedSelectionClasses Classes{false};
};

TEST_F(ProjectFile, TheTabOrderBecomesThePositionsAndIdentifiersOfTheReopenedProject) {
  TFrostplannerProject project;
  project.AddSelection(Controls("A", 1));
  project.AddSelection(Controls("B", 2));
  project.AddSelection(Controls("C", 3));
  ASSERT_EQ(IDs(project), (std::vector<int>{0, 1, 2}));
  // The array holds selection identifiers in the order of the tabs, not positions: 2 is C, 0 is A
  // and 1 is B. The file is written in that order and reading numbers the selections afresh, so C
  // comes back with identifier 0 and still has its table identifier 3.
  const int tabs[] = {2, 0, 1};  // C, A, B
  project.SaveToFile(File("tabs.fqprj"), tabs);

  TFrostplannerProject read;
  read.LoadFromFile(File("tabs.fqprj"));
  EXPECT_EQ(Names(read), (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(IDs(read), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(dynamic_cast<const TELSelection&>(read.GetSelection(0)).TableID, 3) << "each selection with its own data";
  EXPECT_EQ(read.SelectionIDs(), 3);
  EXPECT_EQ(read.LoadErrors().Count(), 0);
}

TEST_F(ProjectFile, IdentifiersAreNeverReusedAndEveryOrderWritesEachSelectionOnce) {
  TFrostplannerProject project;
  for (const char* name : {"A", "B", "C"})
    project.AddSelection(Controls(name, 0));
  // Deletes by identifier, so B goes and A and C keep 0 and 2.
  project.DeleteSelection(1);
  // The return value is the position of the new selection, here 2, while its identifier is 3. The
  // two must not be mixed up once something has been deleted.
  EXPECT_EQ(project.AddSelection(Controls("D", 0)), 2) << "appended";
  EXPECT_EQ(IDs(project), (std::vector<int>{0, 2, 3})) << "the new selection gets identifier 3";
  // Position 1 is still occupied, by C, but no selection has identifier 1 any more. The exception
  // shows that the argument is not taken as a position.
  EXPECT_THROW(project.DeleteSelection(1), EListError);
  EXPECT_EQ(project.SelectionCount(), 3) << "an unknown identifier changes nothing";

  struct TCase {
    std::vector<int> Tabs;
    std::vector<std::string> Expected;
    const char* Reason;
  };
  // A tab order is used only when it names each of the identifiers 0, 2 and 3 exactly once.
  // Otherwise the list's own order applies, so that a stale or faulty tab order can neither drop a
  // selection from the file nor write one twice.
  const TCase cases[] = {
      {{3, 0, 2}, {"D", "A", "C"}, "the tab order"},
      {{}, {"A", "C", "D"}, "no order: the list's own, not the identifiers 0, 1, 2"},
      {{0, 1, 3}, {"A", "C", "D"}, "the identifier of a closed tab: the list's own order"},
      {{3, 3, 0}, {"A", "C", "D"}, "an identifier twice: the list's own order"},
  };
  for (const TCase& c : cases) {
    project.SaveToFile(File("order.fqprj"), c.Tabs);
    TFrostplannerProject read;
    read.LoadFromFile(File("order.fqprj"));
    EXPECT_EQ(Names(read), c.Expected) << c.Reason;
    EXPECT_EQ(IDs(read), (std::vector<int>{0, 1, 2})) << c.Reason;
  }
}

TEST_F(ProjectFile, TextsAndDatesComeBackAndTheSavingDateIsTheMomentOfSaving) {
  TFrostplannerProject project;
  EXPECT_EQ(project.CreatedBy, Fake.Author) << "the session's default author";
  // Dates are counted in days, so 1 / 86400 is a second and the tolerance is one minute.
  EXPECT_NEAR(project.CreationDate, NowDateTime(), 1.0 / 86400.0 * 60.0) << "created now";
  project.Projectname = "Kühlhaus Süd";
  project.Comments = "two lines\nof comment";
  project.CreatedBy = "M. Frost";
  // The fractions .25 and .5 have an exact binary form, so the dates can be compared for equality
  // after the round trip.
  project.CreationDate = 45000.25;
  // This value must not reach the file: saving overwrites it with the current time, which the two
  // bounds around the save check.
  project.LastSavedDate = 45000.5;
  const double before = NowDateTime();
  project.SaveToFile(File("dates.fqprj"), {});
  EXPECT_GE(project.LastSavedDate, before);
  EXPECT_LE(project.LastSavedDate, NowDateTime());

  // The file is also read as a plain storage, so that the stored keys are checked apart from the
  // project's own reading.
  TDataStorage stored(File("dates.fqprj"), false, "");
  EXPECT_EQ(stored.ReadDate("Project", "LastSavedDate", 0.0), project.LastSavedDate);
  EXPECT_EQ(stored.ReadDate("Project", "CreationDate", 0.0), 45000.25);
  EXPECT_EQ(stored.CreateVersion(), ThisBuild);

  TFrostplannerProject read;
  read.LoadFromFile(File("dates.fqprj"));
  EXPECT_EQ(read.Projectname, "Kühlhaus Süd");
  EXPECT_EQ(read.Comments, "two lines\nof comment");
  EXPECT_EQ(read.CreatedBy, "M. Frost");
  EXPECT_EQ(read.CreationDate, 45000.25) << "the creation date stays as created";
  EXPECT_EQ(read.LastSavedDate, project.LastSavedDate);
  EXPECT_EQ(read.ProjectFileName, "") << "the screens keep the file name";
}

TEST_F(ProjectFile, AMissingFileOpensEmptyAndAFileOfAnotherKindIsRefusedLeavingTheProjectCleared) {
  TFrostplannerProject project;
  project.AddSelection(Controls("A", 1));
  project.Projectname = "before";
  // A file that does not exist is no error. The project is emptied as for a new one, so the
  // selection and the name set above must be gone and the saving date is the present moment.
  project.LoadFromFile(File("never-saved.fqprj"));
  EXPECT_EQ(project.SelectionCount(), 0);
  EXPECT_EQ(project.Projectname, "");
  EXPECT_NEAR(project.LastSavedDate, NowDateTime(), 1.0 / 86400.0 * 60.0);

  project.AddSelection(Controls("A", 1));
  project.Projectname = "before";
  test::WriteFileBytes(File("notes.fqprj"), "Minutes of the site meeting, not a project");
  // The exception is caught by hand because its text is checked too: it has to give both the
  // storage's finding and the explanation for the user.
  try {
    project.LoadFromFile(File("notes.fqprj"));
    ADD_FAILURE() << "a text file is no project";
  } catch (const EDataStorageError& error) {
    EXPECT_NE(std::string(error.what()).find("Not Binary IniFile"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("cannot be read: it is no file of this program"), std::string::npos)
        << error.what();
  }
  // The project is cleared although loading failed, so a caller must not expect the earlier
  // contents back after a refusal.
  EXPECT_EQ(project.SelectionCount(), 0);
  EXPECT_EQ(project.SelectionIDs(), 0);
  EXPECT_EQ(project.Projectname, "");
}

TEST_F(ProjectFile, AStorageFileWithoutAProjectIsRefusedAsNoProject) {
  {
    // The inner block ends the storage's life, which puts its file on the disk before the project
    // opens it. The file is a valid storage without a project in it, and so gets ENotAProject
    // instead of the refusal given to foreign text.
    TDataStorage settings(File("settings.fqprj"), true, ThisBuild);
    settings.WriteString("Session", "SelectedCountry", "Denmark");
  }
  TFrostplannerProject project;
  project.Projectname = "before";
  EXPECT_THROW(project.LoadFromFile(File("settings.fqprj")), ENotAProject);
  EXPECT_EQ(project.Projectname, "");
  EXPECT_EQ(project.SelectionCount(), 0);
}

TEST_F(ProjectFile, KindsWhoseClassIsNotRegisteredAreReportedAndTheRestLoads) {
  TFrostplannerProject project;
  project.AddSelection(Controls("first", 1));
  // The base class is enough here: the file stores the kind, and it is the kind that decides which
  // class reading asks for.
  project.AddSelection(std::make_unique<TFrostplannerSelection>(TSelectionKind::skColdRoom));
  project.AddSelection(Controls("last", 2));
  project.SaveToFile(File("kinds.fqprj"), {});

  // From here on only the class registered on the next line is known, so the cold room in the
  // middle of the file cannot be created. Reading skips it, names its class in the error list and
  // goes on with the next selection.
  TScopedSelectionClasses classes(true);
  RegisterELSelectionClass();
  TFrostplannerProject read;
  read.LoadFromFile(File("kinds.fqprj"));
  EXPECT_EQ(Names(read), (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(IDs(read), (std::vector<int>{0, 1})) << "identifiers stay the tab positions";
  // Two selections were loaded, so the next free identifier is 2, although the file lists three.
  EXPECT_EQ(read.SelectionIDs(), 2);
  ASSERT_EQ(read.LoadErrors().Count(), 1);
  EXPECT_NE(read.LoadErrors()[0].find("\"TCommercialColdRoom\""), std::string::npos) << read.LoadErrors()[0];
  read.AddSelection(Controls("added", 3));
  EXPECT_EQ(read.GetSelection(2).SelectionID, 2) << "an identifier no selection has";
}

TEST_F(ProjectFile, OnlyTopLevelSelectionsCountForHasSelection) {
  TFrostplannerProject project;
  auto station = std::make_unique<TFrostplannerSelection>(TSelectionKind::skIndEvapValveStation);
  // The cold room is nested in the station's subsystem. HasSelection and IndexOf look at the
  // project's own list only, so neither of them finds it, while the station itself is found.
  station->SubSystem().Add(std::make_unique<TFrostplannerSelection>(TSelectionKind::skColdRoom));
  project.AddSelection(std::move(station));
  EXPECT_TRUE(project.HasSelection(TSelectionKind::skIndEvapValveStation));
  EXPECT_FALSE(project.HasSelection(TSelectionKind::skColdRoom));
  EXPECT_EQ(project.Latest(), &project.GetSelection(0));
  EXPECT_EQ(project.IndexOf(&project.GetSelection(0)), 0);
  EXPECT_EQ(project.IndexOf(&project.GetSelection(0).SubSystem().Items(0)), -1);
  project.Clear();
  // An empty project answers Latest with a null pointer, but GetSelection throws for a position
  // that does not exist. Callers of Latest therefore have to check the result.
  EXPECT_EQ(project.Latest(), nullptr);
  EXPECT_THROW(project.GetSelection(0), EListError);
}

TEST_F(ProjectFileWithProbes, TheCreatingBuildDecidesTheOldProjectRule) {
  // A project written without a create version: the one this program saves, with the key taken out.
  auto withoutVersion = [](const std::string& FileName) {
    TDataStorage storage(FileName, false, "");
    // Only the version key is taken out. SaveToBytes then builds the file's contents anew with a
    // matching checksum, so the file opens as a sound one without a version and not as a damaged
    // one.
    storage.DeleteKey("InternalFileVersion", "CreateVersion");
    test::WriteFileBytes(FileName, storage.SaveToBytes());
  };
  struct TCase {
    std::string Build;
    bool RemoveVersion;
    bool OldRule;
    const char* Reason;
  };
  const TCase cases[] = {
      {"2.1.2.169", false, true, "the last build of the older defrost values"},
      {"2.1.2.170", false, false, "the first build of the current ones"},
      {ThisBuild, true, true, "no create version counts as build 0"},
      {ThisBuild, false, false, "a project this program saves"},
      {"", false, true, "an empty create version counts as build 0"},
  };
  for (const TCase& c : cases) {
    TFrostplannerProject project;
    AddProbes(project, {"probe"});
    // The build is changed for the saving alone and set back before the reading. The rule must
    // follow the version in the file and not that of the running program.
    Fake.Build = c.Build;
    project.SaveToFile(File("rule.fqprj"), {});
    if (c.RemoveVersion)
      withoutVersion(File("rule.fqprj"));
    Fake.Build = ThisBuild;

    TFrostplannerProject read;
    read.LoadFromFile(File("rule.fqprj"));
    ASSERT_EQ(read.SelectionCount(), 1) << c.Reason;
    EXPECT_EQ(dynamic_cast<const TProbeSelection&>(read.GetSelection(0)).OldRuleWhileReading, c.OldRule) << c.Reason;
    EXPECT_FALSE(ModelSettings().OldFileLoading) << c.Reason << ": the rule ends with the loading";
  }
}

TEST_F(ProjectFileWithProbes, TheOldProjectRuleEndsAndTheProjectIsClearedWhenASelectionCannotBeRead) {
  TFrostplannerProject project;
  // The readable probe comes first, so the project already holds a selection when the second one
  // throws. That is what the clearing after a failed load has to remove.
  AddProbes(project, {"readable", "unreadable"});
  Fake.Build = "2.1.2.160";
  project.SaveToFile(File("unreadable.fqprj"), {});
  Fake.Build = ThisBuild;

  TFrostplannerProject read;
  read.Projectname = "open before";
  EXPECT_THROW(read.LoadFromFile(File("unreadable.fqprj")), EConvertError);
  EXPECT_FALSE(ModelSettings().OldFileLoading);
  EXPECT_EQ(read.SelectionCount(), 0) << "nothing of a refused file stays in use";
  EXPECT_EQ(read.Projectname, "");
}

TEST_F(ProjectFileWithProbes, AFailedSaveKeepsThePreviousFileAndItsSavingDate) {
  TFrostplannerProject project;
  AddProbes(project, {"kept"});
  project.SaveToFile(File("kept.fqprj"), {});
  // The complete bytes are kept, because a failed save must leave the file untouched and not
  // merely loadable.
  const std::string previous = test::ReadFileBytes(File("kept.fqprj"));
  const double savedAt = project.LastSavedDate;
  AddProbes(project, {"unwritable"});

  EXPECT_THROW(project.SaveToFile(File("kept.fqprj"), {}), std::runtime_error) << "a selection that cannot write itself";
  EXPECT_EQ(test::ReadFileBytes(File("kept.fqprj")), previous);
  EXPECT_EQ(project.LastSavedDate, savedAt);

  // Identifier 1 is the unwritable probe. Without it the project could be saved again, which
  // leaves the rename as the only step that can fail next.
  project.DeleteSelection(1);
  // The new name makes the contents differ from the file on disk, so a replacement that went
  // through despite the error would be seen.
  project.Projectname = "renamed";
  // Returning false makes the renaming of the finished temporary file count as failed. The hook is
  // global and is removed straight after the check, or later saves would fail as well.
  SetRenameHookForTests([](const std::string&, const std::string&) { return false; });
  EXPECT_THROW(project.SaveToFile(File("kept.fqprj"), {}), EFileWriteError) << "a file that cannot be replaced";
  SetRenameHookForTests(nullptr);
  EXPECT_EQ(test::ReadFileBytes(File("kept.fqprj")), previous);
  EXPECT_EQ(project.LastSavedDate, savedAt);
  EXPECT_THROW(project.SaveToFile(File("no-such-folder/kept.fqprj"), {}), EFileWriteError);

  // Three saves failed: while a selection was writing itself, at the rename, and for want of the
  // folder. If one of them had left a temporary file here, the count would exceed 1.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Dir.Path()))
    ++files;
  EXPECT_EQ(files, 1U) << "no temporary file is left behind";
}

// ---- every kind of selection, on the sample catalogues ----

class ProjectOnSample : public ProjectFile {
protected:
  void SetUp() override {
    ProjectFile::SetUp();
    FreeRefrigWrapperList();
    // The loader reports a failure as text, and an empty text means success. The assertion stops
    // the set-up there, because the selection values taken next come from the loaded performance
    // database.
    const std::string why = test::LoadSampleCatalogues(CCDB);
    ASSERT_TRUE(why.empty()) << why;
    Fake.SelectionValues = GetPerformanceDB().DefaultSelectionValuesEU();
    // The recorder takes the place of the user interaction only once the catalogues are loaded.
    Interaction.emplace(Recorder);
  }
  void TearDown() override {
    // Undoes the set-up in reverse: the interaction ends first, then the catalogues go, and the
    // base fixture resets the model settings last.
    Interaction.reset();
    ResetPerformanceDB();
    FreeRefrigWrapperList();
    SetProgramFolder("");
    ProjectFile::TearDown();
  }

  test::TSampleWorld World() const { return {Fake.SelectionValues, CCDB}; }

  TCCPerformanceDB CCDB;
  test::TMessageRecorder Recorder;
  // Optional, because the scope begins in SetUp and ends in TearDown, which is shorter than the
  // life of the fixture. It refers to Recorder and is therefore declared after it.
  std::optional<TScopedUserInteraction> Interaction;
};

TEST_F(ProjectOnSample, EveryKindOfSelectionReopensToTheSameFiguresAndTheSameFile) {
  TFrostplannerProject project;
  test::EveryKindProject(project, World());
  // Every registered kind is in the project.
  std::vector<TSelectionKind> kinds;
  // The kinds are gathered in order of position, so the comparison also fails when a kind occurs
  // twice or out of order. The check against the enumeration's size then catches a kind that was
  // added without a registered class.
  for (int i = 0; i < project.SelectionCount(); ++i)
    kinds.push_back(project.GetSelection(i).SelectionKind());
  EXPECT_EQ(kinds, test::RegisteredKinds());
  EXPECT_EQ(kinds.size(), EnumCount<TSelectionKind>()) << "every kind has its class in this program";
  for (int i = 0; i < project.SelectionCount(); ++i)
    test::ExpectNumbersOrRecordedErrors(project.GetSelection(i));
  project.SaveToFile(File("every-kind.fqprj"), {});

  TFrostplannerProject reopened;
  reopened.LoadFromFile(File("every-kind.fqprj"));
  EXPECT_EQ(reopened.LoadErrors().Count(), 0) << (reopened.LoadErrors().Empty() ? "" : reopened.LoadErrors()[0]);
  ASSERT_EQ(reopened.SelectionCount(), project.SelectionCount());
  for (int i = 0; i < reopened.SelectionCount(); ++i) {
    EXPECT_EQ(typeid(reopened.GetSelection(i)), typeid(project.GetSelection(i)));
    // Figures are results of a calculation, so the reopened selection is calculated from its
    // stored inputs before it is compared with the original.
    test::RecalculateSelection(reopened.GetSelection(i), CCDB);
    test::ExpectSameFigures(project.GetSelection(i), reopened.GetSelection(i));
  }
  // Writing the reopened project again shows what a comparison of figures could miss: a key that
  // is read but not written back, or written with another value. The saving date differs between
  // the two saves and is left out.
  reopened.SaveToFile(File("every-kind-again.fqprj"), {});
  const std::string first = test::ContentWithoutSavingDate(File("every-kind.fqprj"));
  const std::string second = test::ContentWithoutSavingDate(File("every-kind-again.fqprj"));
  // The texts are compared inside EXPECT_TRUE, so a failure prints the keys that differ and not
  // two whole files.
  EXPECT_TRUE(first == second) << "saving again changes" << test::DifferingStorageKeys(first, second);
}

// A window takes the selections' contents one at a time and has the file written from them on a
// worker: the file must be the very one a store written in one go gives, in every order of tabs.
TEST_F(ProjectOnSample, AFileWrittenFromContentsTakenOneByOneIsTheFileOfOneStoreWrittenInOneGo) {
  TFrostplannerProject project;
  test::EveryKindProject(project, World());
  const int count = project.SelectionCount();
  // Holds identifiers from the last position to the first, as a tab order does; with three
  // selections it would be 2, 1, 0.
  std::vector<int> reversed;
  for (int i = count - 1; i >= 0; --i)
    reversed.push_back(project.GetSelection(i).SelectionID);
  for (const std::vector<int>& tabs : {std::vector<int>{}, reversed}) {
    // Holds the project's own values, including the saving date, but no selections yet. These are
    // added one by one below, in the order in which they are to stand in the file.
    TProjectFileContent content = project.FileContentWithoutSelections();
    // WritingOrder turns the tab identifiers into list positions, and an empty tab order into the
    // list's own order. The contents must be appended in exactly this order.
    for (const int position : project.SelectionList().WritingOrder(tabs))
      content.Selections.push_back(SelectionContent(project.GetSelection(position)));
    const TFileStamp stamp = WriteProjectFile(File("parts.fqprj"), content);
    // Writing the file works on the content alone and does not touch the project. This call hands
    // the saving date and the file's stamp back to the project, and so comes only after the
    // writing has succeeded.
    project.Saved(content, stamp);
    EXPECT_EQ(project.LastSavedDate, content.LastSavedDate);
    EXPECT_TRUE(project.FileStamp() == stamp);

    {
      TDataStorage whole(File("whole.fqprj"), true, ThisBuild);
      whole.WriteString("Project", "Projectname", project.Projectname);
      whole.WriteString("Project", "Comments", project.Comments);
      whole.WriteString("Project", "CreatedBy", project.CreatedBy);
      // The date is taken from the content and not from the clock: the files are compared byte for
      // byte, so a second reading of the time would make them differ.
      whole.WriteDate("Project", "LastSavedDate", content.LastSavedDate);
      whole.WriteDate("Project", "CreationDate", project.CreationDate);
      project.SelectionList().SaveToStorage(whole, "Selections", tabs);
      // The storage is closed before its file is read back for the comparison.
      whole.Close();
    }
    const std::string parts = test::ReadFileBytes(File("parts.fqprj"));
    const std::string whole = test::ReadFileBytes(File("whole.fqprj"));
    EXPECT_TRUE(parts == whole) << (tabs.empty() ? "in list order" : "in reversed order")
                                << test::DifferingStorageKeys(parts, whole);
  }
}

TEST_F(ProjectOnSample, AFileCutShortIsRefusedWithItsReasonOrLoadsSoundly) {
  TFrostplannerProject project;
  test::EveryKindProject(project, World());
  project.SaveToFile(File("whole.fqprj"), {});
  // The full size is needed for the cutting points, and again at the end to work out how many cuts
  // there must have been.
  const std::uintmax_t size = std::filesystem::file_size(File("whole.fqprj"));
  // One copy, cut shorter and shorter: shortening a file writes nothing.
  std::filesystem::copy_file(File("whole.fqprj"), File("cut.fqprj"));
  test::TempDir scratch;
  int refused = 0;
  int loaded = 0;
  // The loop cuts at every multiple of 97 below the size, from the largest down to 0. With 200
  // bytes it starts at 199 / 97 * 97 + 97 = 291 and cuts at 194, 97 and 0. The subtraction comes
  // first in the body and the condition asks for at least 97, so the unsigned value cannot wrap
  // around.
  for (std::uintmax_t at = (size - 1) / 97 * 97 + 97; at >= 97;) {
    at -= 97;
    SCOPED_TRACE("cut at byte " + std::to_string(at) + " of " + std::to_string(size));
    std::filesystem::resize_file(File("cut.fqprj"), at);
    // An empty answer means that the shortened file loaded soundly; otherwise the answer is the
    // text of the refusal. The helper gets a folder of its own, apart from the file being cut.
    const std::string refusal = test::ExpectProjectRefusedOrSound(File("cut.fqprj"), scratch.Path().string(), CCDB);
    ++(refusal.empty() ? loaded : refused);
    if (!refusal.empty()) {
      EXPECT_NE(refusal.find("Not Binary IniFile"), std::string::npos) << refusal << ": the storage's refusal";
      EXPECT_NE(refusal.find("it is no file of this program, or it is damaged"), std::string::npos)
          << refusal << ": the storage's reason";
    }
  }
  EXPECT_GT(refused, 0);
  // Checks that each cut was counted once. For 200 bytes, (200 + 96) / 97 gives 3, the number of
  // multiples of 97 below the size.
  EXPECT_EQ(static_cast<std::uintmax_t>(refused + loaded), (size + 96) / 97);
  EXPECT_EQ(test::ExpectProjectRefusedOrSound(File("whole.fqprj"), scratch.Path().string(), CCDB), "")
      << "the whole file opens";
}

TEST_F(ProjectOnSample, EveryDamagedByteOfASavedProjectIsRefusedOrToldAsDamage) {
  TFrostplannerProject project;
  test::EveryKindProject(project, World());
  project.SaveToFile(File("whole.fqprj"), {});
  const std::string whole = test::ReadFileBytes(File("whole.fqprj"));
  // The fixed seed gives the same offsets and changes in every run with the same library, so a
  // failure can be repeated.
  std::mt19937 random(90);
  std::uniform_int_distribution<std::size_t> offsets(0, whole.size() - 1);
  // The change is combined with the byte by exclusive or. Zero is left out of the range because it
  // would leave the byte as it was and the file undamaged.
  std::uniform_int_distribution<int> changes(1, 255);
  int damaged = 0;
  int refused = 0;
  for (int flip = 0; flip < 80; ++flip) {
    // Every round starts from the intact bytes, so exactly one byte is wrong in each file.
    std::string bytes = whole;
    const std::size_t offset = offsets(random);
    bytes[offset] = static_cast<char>(static_cast<unsigned char>(bytes[offset]) ^ changes(random));
    test::WriteFileBytes(File("flipped.fqprj"), bytes);
    SCOPED_TRACE("byte " + std::to_string(offset) + " of " + std::to_string(whole.size()));
    TFrostplannerProject opened;
    // Two outcomes are accepted and counted apart: the project is reported as damaged, which the
    // user may override, or the storage cannot read the file at all. Opening without an exception
    // is a failure, even if the changed byte looks harmless.
    try {
      opened.LoadFromFile(File("flipped.fqprj"));
      ADD_FAILURE() << "a damaged project opened without a word";
    } catch (const EProjectDamaged&) {
      ++damaged;
    } catch (const EDataStorageError&) {
      ++refused;
    }
    EXPECT_EQ(opened.SelectionCount(), 0) << "nothing of it is in use before the user chose";
  }
  EXPECT_EQ(damaged + refused, 80);
  EXPECT_GT(damaged, 0);

  // The user's choice to open what can be read: it opens, and says it was damaged.
  std::string bytes = whole;
  // Looks for the key itself in the raw bytes. Changing one letter of it leaves the storage
  // readable, so the only sign of damage left is the checksum and the file can still be opened on
  // request.
  const std::size_t name = bytes.find("Projectname");
  ASSERT_NE(name, std::string::npos);
  bytes[name + 4] = 'X';  // "ProjXctname": the name is lost, everything else is as it was
  test::WriteFileBytes(File("flipped.fqprj"), bytes);
  TFrostplannerProject opened;
  EXPECT_THROW(opened.LoadFromFile(File("flipped.fqprj")), EProjectDamaged);
  // The second argument accepts a damaged file. The same project object can be used again after
  // the refusal, and the damage is now told as the first line of the error list instead of by an
  // exception.
  opened.LoadFromFile(File("flipped.fqprj"), true);
  EXPECT_EQ(opened.SelectionCount(), project.SelectionCount());
  ASSERT_FALSE(opened.LoadErrors().Empty());
  EXPECT_NE(opened.LoadErrors()[0].find("does not match its checksum"), std::string::npos) << opened.LoadErrors()[0];
}

TEST_F(ProjectOnSample, AProjectOfAnOlderBuildWithoutChecksumOpensAsItAlwaysDid) {
  TFrostplannerProject project;
  test::EveryKindProject(project, World());
  project.SaveToFile(File("whole.fqprj"), {});
  const std::string whole = test::ReadFileBytes(File("whole.fqprj"));
  // An older build wrote the sections alone.
  test::WriteFileBytes(File("older.fqprj"), whole.substr(0, whole.size() - 12));
  TFrostplannerProject newer;
  newer.LoadFromFile(File("whole.fqprj"));
  TFrostplannerProject older;
  older.LoadFromFile(File("older.fqprj"));
  EXPECT_TRUE(older.LoadErrors().Empty()) << older.LoadErrors().Text();
  EXPECT_EQ(older.Projectname, newer.Projectname);
  ASSERT_EQ(older.SelectionCount(), newer.SelectionCount());
  for (int i = 0; i < older.SelectionCount(); ++i) {
    // Both projects are calculated anew, so the comparison rests on the stored inputs of each file
    // and on the same catalogue.
    test::RecalculateSelection(older.GetSelection(i), CCDB);
    test::RecalculateSelection(newer.GetSelection(i), CCDB);
    test::ExpectSameFigures(newer.GetSelection(i), older.GetSelection(i));
  }
}

// A save killed at a chosen step: the temporary file made, a block written, flushed, renamed.
// The child process saves; the parent sees it end by SIGKILL or finish.
bool SaveKilledAt(TFrostplannerProject& Project, const std::string& FileName, int KillAtStep) {
  // The child gets a copy of the whole process, with the project as it stands now. The hook it
  // sets and the changes it makes in memory do not reach the parent; only the files are shared.
  const pid_t child = ::fork();
  if (child == 0) {
    int step = 0;
    SetSaveStepHookForTests([&step, KillAtStep](TSaveStep, std::size_t) {
      // The counter is compared before it is raised, so KillAtStep 0 ends the process at the first
      // step. SIGKILL cannot be caught, so no destructor or handler of the child gets to tidy up.
      if (step++ == KillAtStep)
        ::raise(SIGKILL);
    });
    // No exception may leave the child, or it would return into the test runner and carry on with
    // the parent's tests. Both ways out use _exit, which skips destructors and exit handlers and
    // so leaves the temporary folder to the parent.
    try {
      Project.SaveToFile(FileName, {});
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // True only when the child was ended by SIGKILL. A child that finished the save because the step
  // was never reached, or that failed with code 2, gives false.
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Lists the leftovers of interrupted saves, told from the other files in the folder by their names
// alone.
std::vector<std::string> SaveTemporaryFiles(const std::filesystem::path& Folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder))
    if (IsSaveTemporaryName(entry.path().filename().string()))
      names.push_back(entry.path().filename().string());
  return names;
}

TEST_F(ProjectOnSample, AProjectKilledWhileSavingIsAlwaysLoadableAndTheNextSaveLeavesNoDebris) {
  TFrostplannerProject project;
  project.AddSelection(test::LiquidLineSelection(World()));
  project.AddSelection(test::ValveStationLineSelection(World()));
  project.Projectname = "saved 0";
  project.SaveToFile(File("plant.fqprj"), {});
  // An undisturbed save counts the steps first, so that the random choice below covers every step
  // and none beyond the last one.
  int steps = 0;
  SetSaveStepHookForTests([&steps](TSaveStep, std::size_t) { ++steps; });
  project.SaveToFile(File("plant.fqprj"), {});
  SetSaveStepHookForTests(nullptr);
  ASSERT_GE(steps, 5) << "the project is saved in several blocks";

  std::mt19937 random(90);
  // The last step, steps - 1, comes after the rename. A save killed there has already replaced the
  // file, while all earlier steps leave the previous one in place.
  std::uniform_int_distribution<int> killAt(0, steps - 1);
  std::string last = "saved 0";
  int killed = 0;
  for (int save = 1; save <= 100; ++save) {
    // The name marks which save a file comes from. It is set in the parent before the fork, so the
    // child writes it even though the parent never saves it.
    project.Projectname = "saved " + std::to_string(save);
    const int step = killAt(random);
    SCOPED_TRACE("save " + std::to_string(save) + " killed at step " + std::to_string(step) + " of " +
                 std::to_string(steps));
    ASSERT_TRUE(SaveKilledAt(project, File("plant.fqprj"), step));
    ++killed;
    // The file is whole, exactly as one save wrote it (its checksum says so): killed before the
    // rename, the last save; after it, this one.
    TDataStorage file(File("plant.fqprj"), false, "");
    EXPECT_EQ(file.ContentCheck(), TContentCheck::ccSound);
    const std::string name = file.ReadString("Project", "Projectname", "");
    // With 8 steps, for example, a kill at step 7 leaves the new name in the file and a kill at
    // steps 0 to 6 leaves the last one.
    EXPECT_EQ(name, step == steps - 1 ? project.Projectname : last);
    // After a save that did not get as far as the rename this keeps the older name, which may lie
    // several rounds back.
    last = name;
    // Opening the whole project takes longer than checking the storage, so it is done in rounds
    // 25, 50, 75 and 100 only.
    if (save % 25 == 0) {
      TFrostplannerProject opened;
      ASSERT_NO_THROW(opened.LoadFromFile(File("plant.fqprj")));
      EXPECT_EQ(opened.SelectionCount(), project.SelectionCount());
    }
    // Each save first removes what the killed one before it left.
    EXPECT_LE(SaveTemporaryFiles(Dir.Path()).size(), 1u);
  }
  EXPECT_EQ(killed, 100);
  // Step 1 comes after the temporary file was made and before the rename, so one leftover is
  // certain. The complete save that follows must remove it, and it does so in the parent, which
  // did not create it.
  ASSERT_TRUE(SaveKilledAt(project, File("plant.fqprj"), 1));
  EXPECT_EQ(SaveTemporaryFiles(Dir.Path()).size(), 1u) << "a save killed while writing leaves its temporary file";
  project.Projectname = "saved whole";
  project.SaveToFile(File("plant.fqprj"), {});
  EXPECT_TRUE(SaveTemporaryFiles(Dir.Path()).empty());
  TFrostplannerProject opened;
  opened.LoadFromFile(File("plant.fqprj"));
  EXPECT_EQ(opened.Projectname, "saved whole");
}

// The project file after an edit of its storage, as another build or a damaged disk leaves it.
void EditStored(const std::string& FileName, const std::function<void(TDataStorage&)>& Edit) {
  // The storage is read, changed in memory and turned into bytes again. SaveToBytes gives these a
  // valid checksum, so opening the file tests how the changed value is treated and not the check
  // for damage.
  TDataStorage storage(FileName, false, "");
  Edit(storage);
  test::WriteFileBytes(FileName, storage.SaveToBytes());
}

// The liquid line's solenoid valve is its last position.
constexpr const char* SolenoidPosition = "Selections_Line_0_LineItem_4_";

TEST_F(ProjectOnSample, StoredProductsThisCatalogueOrBuildCannotUseAreKeptOrReportedForTheScreens) {
  TFrostplannerProject project;
  project.AddSelection(test::LiquidLineSelection(World()));
  project.SaveToFile(File("kept.fqprj"), {});
  // The product's name is kept for the third case below, where the refusal has to say which
  // product has the faulty code.
  const std::string solenoid =
      dynamic_cast<const TACSelectionLine&>(project.GetSelection(0)).Selected(4)->ProductID();

  {
    SCOPED_TRACE("a valve the catalogue no longer has");
    // The identifier is replaced by one that is not in the catalogue, while the position's other
    // stored values stay as they were.
    EditStored(File("kept.fqprj"), [](TDataStorage& S) { S.WriteString(SolenoidPosition, "Selection_ProductID", "SV-B 16 old"); });
    TFrostplannerProject read;
    read.LoadFromFile(File("kept.fqprj"));
    // Kept alone, without the other candidates its file lists, which a save would not write back.
    ASSERT_EQ(read.LoadErrors().Count(), 1);
    EXPECT_NE(read.LoadErrors()[0].find("kept as stored"), std::string::npos) << read.LoadErrors()[0];
    TStringList missing;
    read.GetComponentsNotInDB(missing);
    ASSERT_EQ(missing.Count(), 1);
    // A search from the end that starts at position 0 can match only at the start of the text, so
    // this checks that the line begins with the function.
    EXPECT_EQ(missing[0].rfind("Solenoid valve", 0), 0U) << missing[0] << ": the product's function first";
    EXPECT_NE(missing[0].find(": SV-B 16 old"), std::string::npos) << missing[0];
  }
  {
    SCOPED_TRACE("a product class of another build");
    project.SaveToFile(File("class.fqprj"), {});
    // This class is not known to the program, so the product cannot be created at all. Unlike the
    // missing valve above, it is not kept: the line retains its five positions and the last one
    // takes the recommended product.
    EditStored(File("class.fqprj"), [](TDataStorage& S) { S.WriteString(SolenoidPosition, "Selected_Classname", "TFluxValve"); });
    TFrostplannerProject read;
    read.LoadFromFile(File("class.fqprj"));
    ASSERT_EQ(read.LoadErrors().Count(), 1);
    EXPECT_NE(read.LoadErrors()[0].find("\"TFluxValve\""), std::string::npos) << read.LoadErrors()[0];
    const auto& line = dynamic_cast<const TACSelectionLine&>(read.GetSelection(0));
    ASSERT_EQ(line.Count(), 5);
    ASSERT_NE(line.Selected(4), nullptr) << "the position takes its family's recommendation";
    EXPECT_EQ(line.Selected(4)->ClassName(), "TSolenoidValve");
    // Saving over the same file shows the consequence: the name of the unknown class is lost,
    // which is why opening has to report it.
    read.SaveToFile(File("class.fqprj"), {});
    EXPECT_EQ(test::ReadFileBytes(File("class.fqprj")).find("TFluxValve"), std::string::npos) << "dropped on the next save";
  }
  {
    SCOPED_TRACE("a function code that is none");
    project.SaveToFile(File("code.fqprj"), {});
    EditStored(File("code.fqprj"), [](TDataStorage& S) { S.WriteString(SolenoidPosition, "Selection_FunctionCode", "01x0"); });
    TFrostplannerProject read;
    read.Projectname = "open before";
    // A function code with a letter in it cannot be read as a number. This refuses the whole
    // project, so the selections and the name set before must be gone afterwards.
    try {
      read.LoadFromFile(File("code.fqprj"));
      ADD_FAILURE() << "the project is refused";
    } catch (const EConvertError& error) {
      EXPECT_NE(std::string(error.what()).find(solenoid), std::string::npos) << error.what() << ": names the product";
    }
    EXPECT_EQ(read.SelectionCount(), 0);
    EXPECT_EQ(read.Projectname, "");
  }
  {
    SCOPED_TRACE("a refrigerant the equations do not know");
    project.SaveToFile(File("refrigerant.fqprj"), {});
    // The refrigerant belongs to the operating conditions and is therefore stored in the line's
    // own section, not in that of a position.
    EditStored(File("refrigerant.fqprj"), [](TDataStorage& S) { S.WriteString("Selections_Line_0", "OpCond_Refrigerant", "R9000"); });
    TFrostplannerProject read;
    read.LoadFromFile(File("refrigerant.fqprj"));
    TStringList unknown;
    read.GetRefrigerantsNotInEquations(unknown);
    EXPECT_EQ(unknown.Items(), std::vector<std::string>{"R9000"});
    EXPECT_TRUE(read.RefrigErrors().Contains("R9000"));
    // The second call repeats the search with the same list. The project's record of unknown
    // refrigerants must still hold the name once.
    read.GetRefrigerantsNotInEquations(unknown);
    EXPECT_EQ(read.RefrigErrors().Count(), 1) << "each name once";
  }
}

// A bend renamed to a product the catalogue lacks (as an edited file or another catalogue leaves
// it) is kept at its position and joins the run's catalogue once: every opening of the saved file
// in the same run keeps it in the same way and saves the same file again, and a line placed in
// the same run finds it among the family's bends.
TEST_F(ProjectOnSample, AProductTheCatalogueLacksSavesTheSameFileAtEveryOpeningAndJoinsTheCatalogue) {
  TFrostplannerProject project;
  project.AddSelection(test::LiquidLineSelection(World()));
  const TACComponent& bend = *dynamic_cast<const TACSelectionLine&>(project.GetSelection(0)).Selected(1);
  // Function and family lead back to the bend's list in the catalogue. They are taken from the
  // project's own bend before the stored file is changed.
  const int function = bend.ComponentFunction();
  const std::string family = bend.ProductFamily();
  const TACProductList* catalogued = GetPerformanceDB().Components(function, family);
  ASSERT_NE(catalogued, nullptr);
  // The size before the first opening is the base for the check at the end: three openings may add
  // one product in all, not three.
  const int familySize = catalogued->Count();
  project.SaveToFile(File("renamed.fqprj"), {});
  EditStored(File("renamed.fqprj"), [](TDataStorage& S) {
    S.WriteString("Selections_Line_0_LineItem_1_", "Selection_ProductID", "Bend of no catalogue");
  });

  const std::vector<std::string> names{"renamed.fqprj", "saved-1.fqprj", "saved-2.fqprj", "saved-3.fqprj"};
  // Each round opens the file the round before it saved: renamed gives saved-1, saved-1 gives
  // saved-2 and saved-2 gives saved-3. A product that changed a little on every pass would show up
  // as a difference between the saved files.
  for (std::size_t i = 1; i < names.size(); ++i) {
    TFrostplannerProject read;
    read.LoadFromFile(File(names[i - 1]));
    const auto& line = dynamic_cast<const TACSelectionLine&>(read.GetSelection(0));
    ASSERT_NE(line.Selected(1), nullptr);
    EXPECT_EQ(line.Selected(1)->ProductID(), "Bend of no catalogue");
    EXPECT_TRUE(line.Items(1).NotInDB()) << "opening " << i;
    read.SaveToFile(File(names[i]), {});
  }
  // The first file this test saves from a reopened project is the measure. The edited file itself
  // is not compared, since it was not written from a project that holds the renamed bend.
  const std::string first = test::ContentWithoutSavingDate(File(names[1]));
  for (std::size_t i = 2; i < names.size(); ++i) {
    const std::string again = test::ContentWithoutSavingDate(File(names[i]));
    EXPECT_TRUE(again == first) << names[i] << " differs in" << test::DifferingStorageKeys(first, again);
  }

  // The list is looked up again, because the openings have changed the catalogue since it was
  // first fetched.
  catalogued = GetPerformanceDB().Components(function, family);
  ASSERT_NE(catalogued, nullptr);
  EXPECT_EQ(catalogued->Count(), familySize + 1) << "added once, at the first opening";
  EXPECT_GE(catalogued->IndexOfProductID("Bend of no catalogue"), 0);
  // A newly placed line takes its candidates from the catalogue of this run and not from a file,
  // so the product can only get there through the openings above.
  auto placed = test::LiquidLineSelection(World());
  const auto& fresh = dynamic_cast<const TACSelectionLine&>(*placed);
  EXPECT_GE(fresh.Items(1).SelectionList().IndexOfProductID("Bend of no catalogue"), 0)
      << "a line placed later in the run finds it";
}

// Values that cannot be right, under a valid checksum, are listed with the other damages and
// load their defaults; a key merely absent (a file of an earlier build) is not listed.
TEST_F(ProjectOnSample, StoredValuesThatCannotBeRightAreListedAndAbsentOnesAreNot) {
  TFrostplannerProject project;
  project.AddSelection(test::LiquidLineSelection(World()));
  project.AddSelection(test::ValveStationLineSelection(World()));
  project.AddSelection(test::WaterValveSelection(World()));
  project.AddSelection(test::EvaporatorValveStationSelection(World()));
  project.SaveToFile(File("values.fqprj"), {});
  // The section names contain the position of the selection, so they depend on the order in which
  // the four selections were added above.
  constexpr const char* Line = "Selections_Line_0";
  constexpr const char* StationValve = "Selections_Line_1_LineItem_0_";
  constexpr const char* WaterValve = "Selections_Line_2";
  constexpr const char* EvaporatorStation = "Selections_Line_3";
  // Turns a bit pattern into eight bytes, lowest first, to store a double exactly as given: for
  // 0x7ff0000000000001 the first byte is 0x01 and the last 0x7f. This way a particular NaN reaches
  // the file without passing through a calculation.
  const auto bits = [](std::uint64_t Bits) {
    TBytes bytes(8);
    for (std::size_t i = 0; i < 8; ++i)
      bytes[i] = static_cast<std::uint8_t>(Bits >> (8 * i));
    return bytes;
  };
  struct TCase {
    std::string Why;
    std::function<void(TDataStorage&)> Change;
    std::string Key;  // named in the one line listed; none listed when empty
  };
  // Each row changes one thing in an otherwise sound file. The wrong values differ in kind:
  // numbers out of range, not finite, stored as another type or as text, and refrigerants without
  // equations. Rows with an empty key must load without a message, because an absent value is
  // normal in files of earlier builds.
  const TCase cases[] = {
      {"a temperature of 1e300 K", [](TDataStorage& S) { S.WriteDouble(Line, "OpCond_Te", 1e300); }, "OpCond_Te"},
      {"a negative temperature", [](TDataStorage& S) { S.WriteDouble(Line, "OpCond_Tc", -40.0); }, "OpCond_Tc"},
      {"\"NaN\" as text", [](TDataStorage& S) { S.WriteString(Line, "OpCond_Te", "NaN"); }, "OpCond_Te"},
      {"\"12,5\" as text", [](TDataStorage& S) { S.WriteString(Line, "OpCond_DT_sh_evap", "12,5"); }, "OpCond_DT_sh_evap"},
      {"a number stored as an integer", [](TDataStorage& S) { S.WriteInteger(Line, "OpCond_Te", 263); }, "OpCond_Te"},
      {"a signalling NaN in an unused pressure",
       [&](TDataStorage& S) { S.WriteBinaryStream(Line, "OpCond_Pc", bits(0x7ff0000000000001ULL), TItemType::itDouble); },
       "OpCond_Pc"},
      {"a pressure drop target of 1e308",
       [](TDataStorage& S) { S.WriteDouble(SolenoidPosition, "SelInfo_PressureDropTarget", 1e308); },
       "SelInfo_PressureDropTarget"},
      {"a capacity of 1e300 W", [](TDataStorage& S) { S.WriteDouble(Line, "OpCond_Capacity", 1e300); }, "OpCond_Capacity"},
      {"a refrigerant no equations know", [](TDataStorage& S) { S.WriteString(Line, "OpCond_Refrigerant", "R9999"); },
       "OpCond_Refrigerant"},
      {"an empty refrigerant", [](TDataStorage& S) { S.WriteString(Line, "OpCond_Refrigerant", ""); }, "OpCond_Refrigerant"},
      {"\"NaN\" as the text of a valve's opening",
       [](TDataStorage& S) { S.WriteString(SolenoidPosition, "SelInfo_AdditionalData1", "NaN"); }, "SelInfo_AdditionalData1"},
      {"an infinite selection target",
       [](TDataStorage& S) { S.WriteDouble(SolenoidPosition, "SelInfo_SelectionTarget", HUGE_VAL); }, "SelInfo_SelectionTarget"},
      {"a connector bore of 1e300 mm", [](TDataStorage& S) { S.WriteDouble(SolenoidPosition, "ID_connector", 1e300); },
       "ID_connector"},
      {"a module opening of five", [](TDataStorage& S) { S.WriteDouble(SolenoidPosition, "QVZ_OD_2", 5.0); }, "QVZ_OD_2"},
      {"a station module opening as text",
       [](TDataStorage& S) { S.WriteString(StationValve, "Selection__Opening_1", "0,7"); }, "Selection__Opening_1"},
      {"a water inlet of 1e300 K", [](TDataStorage& S) { S.WriteDouble(WaterValve, "WaterValve_SelInfo_T_in", 1e300); },
       "WaterValve_SelInfo_T_in"},
      {"a water density stored as an integer",
       [](TDataStorage& S) { S.WriteInteger(WaterValve, "WaterValve_SelInfo_Rho", 998); }, "WaterValve_SelInfo_Rho"},
      {"a pipe height that is no number",
       [&](TDataStorage& S) { S.WriteBinaryStream(EvaporatorStation, "PipeHeight", bits(0x7ff8000000000000ULL), TItemType::itDouble); },
       "PipeHeight"},
      {"a temperature under a key first written as an integer: its eight bytes are the double",
       [&](TDataStorage& S) {
         // The key is deleted and created anew as an integer, then overwritten with a double. The
         // value held is a proper double in the end, so it must load without a message, unlike the
         // row above that stores only the integer 263.
         S.DeleteKey(Line, "OpCond_Te");
         S.WriteInteger(Line, "OpCond_Te", 263);
         S.WriteDouble(Line, "OpCond_Te", 263.15);
       },
       ""},
      {"a temperature absent", [](TDataStorage& S) { S.DeleteKey(Line, "OpCond_Te"); }, ""},
      {"a target absent", [](TDataStorage& S) { S.DeleteKey(SolenoidPosition, "SelInfo_PressureDropTarget"); }, ""},
      {"a refrigerant absent", [](TDataStorage& S) { S.DeleteKey(Line, "OpCond_Refrigerant"); }, ""},
      {"a module opening absent", [](TDataStorage& S) { S.DeleteKey(StationValve, "Selection__Opening_1"); }, ""},
      {"water values absent", [](TDataStorage& S) {
         for (const char* key : {"WaterValve_SelInfo_T_in", "WaterValve_SelInfo_Rho", "WaterValve_SelInfo_Cp"})
           S.DeleteKey(WaterValve, key);
       }, ""},
      {"a pipe height absent", [](TDataStorage& S) { S.DeleteKey(EvaporatorStation, "PipeHeight"); }, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    // The file is saved afresh for each row, so that the changes do not add up and one message at
    // most can be expected.
    project.SaveToFile(File("values.fqprj"), {});
    EditStored(File("values.fqprj"), c.Change);
    TFrostplannerProject read;
    read.LoadFromFile(File("values.fqprj"));
    if (c.Key.empty()) {
      EXPECT_EQ(read.LoadErrors().Count(), 0) << (read.LoadErrors().Empty() ? "" : read.LoadErrors()[0]);
      continue;
    }
    EXPECT_EQ(read.LoadErrors().Count(), 1);
    // The check before this only notes a failure and goes on. Leaving the round here avoids
    // reading a first message that may not exist.
    if (read.LoadErrors().Count() != 1)
      continue;
    EXPECT_NE(read.LoadErrors()[0].find("\"" + c.Key + "\""), std::string::npos) << read.LoadErrors()[0];
    // The evaporating temperature is checked in every row, whichever key was changed. A bad value
    // that slipped through, such as 1e300, would fail the limit, and NaN or infinity fails
    // isfinite.
    const double readTe = read.GetSelection(0).OperatingConditions().EvapOpCond().Te();
    EXPECT_TRUE(std::isfinite(readTe) && readTe < 1000.0) << readTe << ": the default, not the value";
  }
}

// Files with a valid checksum, each made from a project of every kind by changing one key: what
// the file holds that a save would not write back (a section, a key, a position, a value read as
// another) is told at opening, where the screens list it and a save over the file asks.
TEST_F(ProjectOnSample, WhatASaveWouldNotWriteBackIsToldAtOpening) {
  TFrostplannerProject project;
  test::EveryKindProject(project, World());
  // The section names below are fixed to position 1 and its last item, 4. These two checks stop
  // the test if the project's make-up changes, since the edits would otherwise go to another
  // selection.
  ASSERT_EQ(project.GetSelection(1).SelectionKind(), TSelectionKind::skLineCalculation);
  ASSERT_EQ(dynamic_cast<const TACSelectionLine&>(project.GetSelection(1)).Count(), 5);
  project.SaveToFile(File("every-kind.fqprj"), {});
  const std::string whole = test::ReadFileBytes(File("every-kind.fqprj"));
  constexpr const char* Line = "Selections_Line_1";
  constexpr const char* Solenoid = "Selections_Line_1_LineItem_4_";
  const int count = project.SelectionCount();
  struct TCase {
    std::string Why;
    std::function<void(TDataStorage&)> Change;
    std::string Told;  // in one line of those told
  };
  // Each row names a piece of text that must appear among the messages. With a count of 4 instead
  // of 5, for example, the positions 0 to 3 are read and the section of item 4 is left over, so
  // the message has to name "_LineItem_4_".
  const TCase cases[] = {
      {"a line's position count one too low", [](TDataStorage& S) { S.WriteInteger(Line, "Count", 4); }, "_LineItem_4_"},
      {"a negative position count", [](TDataStorage& S) { S.WriteInteger(Line, "Count", -1); }, "_LineItem_0_"},
      {"the line's section missing, its positions stored",
       [](TDataStorage& S) { S.EraseSection(Line); }, "Selections_Line_1_LineItem_"},
      {"the line's kind naming the cold room",
       [](TDataStorage& S) { S.WriteString("Selections", "SelKind_1_str", "skColdRoom"); }, "entry 1"},
      {"the line's kind empty", [](TDataStorage& S) { S.WriteString("Selections", "SelKind_1_str", ""); }, "is empty"},
      {"the line's kind missing", [](TDataStorage& S) { S.DeleteKey("Selections", "SelKind_1_str"); }, "is missing"},
      {"a count one too high", [&](TDataStorage& S) { S.WriteInteger("Selections", "Count", count + 1); },
       "no entry " + std::to_string(count)},
      {"every kind rotated by one",
       [&](TDataStorage& S) {
         // All kinds are read before the first is overwritten, since the last entry needs the kind
         // that entry 0 had. With three entries, 0, 1 and 2 receive the kinds of 1, 2 and 0, so
         // each selection is read as a class that does not fit its stored values.
         std::vector<std::string> kinds;
         for (int i = 0; i < count; ++i)
           kinds.push_back(S.ReadString("Selections", "SelKind_" + std::to_string(i) + "_str", ""));
         for (int i = 0; i < count; ++i)
           S.WriteString("Selections", "SelKind_" + std::to_string(i) + "_str", kinds[static_cast<std::size_t>((i + 1) % count)]);
       },
       "stored values are not read"},
      {"a selected index of -5", [](TDataStorage& S) { S.WriteInteger(Solenoid, "SelectedIdx", -5); }, "-5"},
      {"a family the catalogue does not know",
       [](TDataStorage& S) { S.WriteString(Solenoid, "SelInfo_ProductFamily", "SV-Z"); }, "SV-Z"},
      {"a negative component function",
       [](TDataStorage& S) { S.WriteInteger(Solenoid, "SelInfo_ComponentFunction", -100); }, "kept as stored"},
      {"a section of a later build", [](TDataStorage& S) { S.WriteString("Tomorrow", "Feature", "on"); }, "\"Tomorrow\""},
      {"a key of a later build in a selection", [](TDataStorage& S) { S.WriteString(Line, "Colour", "blue"); }, "\"Colour\""},
      {"a key of a later build in the project", [](TDataStorage& S) { S.WriteString("Project", "Site", "Hall 2"); },
       "\"Site\""},
      {"a storage version of 999", [](TDataStorage& S) { S.WriteInteger("InternalFileVersion", "Version", 999); }, "999"},
      {"a line type of a later build", [](TDataStorage& S) { S.WriteString(Line, "LineType_str", "ltWarpLine"); },
       "ltWarpLine"},
      {"a system type of a later build",
       [](TDataStorage& S) { S.WriteString(Line, "OpCond_SystemType_str", "stFusion"); }, "stFusion"},
      {"a selection type of a later build",
       [](TDataStorage& S) { S.WriteString(Solenoid, "ComponentSelectionType_str", "stFluxValve"); }, "stFluxValve"},
      {"a Boolean of 0x7F",
       [](TDataStorage& S) { S.WriteBinaryStream(Solenoid, "AutoCreatedLeft", TBytes{0x7F}, TItemType::itBoolean); }, "127"},
      {"a string list of bad UTF-16",
       [](TDataStorage& S) {
         S.WriteBinaryStream(Solenoid, "Candidates", TBytes{0xFF, 0xFE, 0x00, 0xD8, 0x41, 0x00}, TItemType::itStrList);
       },
       "UTF-16"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    // Each row starts from the intact bytes, so no earlier change is still in the file.
    test::WriteFileBytes(File("damaged.fqprj"), whole);
    EditStored(File("damaged.fqprj"), c.Change);
    TFrostplannerProject read;
    read.LoadFromFile(File("damaged.fqprj"));
    // One change can lead to several messages, so they are joined and searched together; neither
    // their number nor their order is fixed.
    std::string told;
    for (const std::string& line : read.LoadErrors())
      told += line + "\n";
    EXPECT_NE(told.find(c.Told), std::string::npos) << "told:\n" << told;
  }
}

// A code of a megabyte (a valid checksum) is no product's: it is refused before it is split into
// codes, and the refusal quotes it in a line, not as a text of a megabyte.
TEST_F(ProjectOnSample, ACodeOfAnAbsurdLengthIsRefusedAndQuotedInALine) {
  TFrostplannerProject project;
  project.AddSelection(test::LiquidLineSelection(World()));
  std::string codes;
  // Each round adds five characters, so the text ends at exactly 1000000 characters, made of
  // 200000 codes. Every single code is well formed, which leaves the length as the reason for the
  // refusal.
  while (codes.size() < 1000000)
    codes += "0100;";
  struct TCase {
    const char* Key;
    std::string Value;
  };
  const TCase cases[] = {
      {"Selection_FunctionCode", codes},
      {"Selection_FunctionCode", std::string(1000000, 'x')},
      {"Selection_ConnectionCode", codes},
      {"Selection_ProductID", std::string(1000000, 'y')},  // named in the refusal of the code after it
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Key) + " " + c.Value.substr(0, 6));
    project.SaveToFile(File("long.fqprj"), {});
    EditStored(File("long.fqprj"), [&](TDataStorage& S) {
      S.WriteString(SolenoidPosition, c.Key, c.Value);
      // A long product identifier alone does not bring the refusal about. The faulty function code
      // does, and its message names the product, so the identifier must be shortened there too.
      if (std::string(c.Key) == "Selection_ProductID")
        S.WriteString(SolenoidPosition, "Selection_FunctionCode", "01x0");
    });
    TFrostplannerProject read;
    try {
      read.LoadFromFile(File("long.fqprj"));
      ADD_FAILURE() << "the project is refused";
    } catch (const EConvertError& error) {
      // The limit keeps the message short, and the check after it makes sure that shortening
      // leaves the first 20 characters of the value recognisable.
      EXPECT_LT(std::string(error.what()).size(), 400U) << std::string(error.what()).substr(0, 400);
      EXPECT_NE(std::string(error.what()).find(c.Value.substr(0, 20)), std::string::npos) << "the value's start is quoted";
    }
    EXPECT_EQ(read.SelectionCount(), 0);
  }
}

TEST_F(ProjectOnSample, TheOldProjectRuleGivesTheDefrostValuesTheirOlderMeaning) {
  struct TCase {
    const char* Build;
    double ValveDimX;
    double HotGasFactor;
  };
  const TDefaultOperatingConditions& factory = FactoryDefaults();
  const TCase cases[] = {
      {"2.1.2.169", factory.ValveDimensioningQuality, factory.HotGasMassFlowFac},
      {"2.1.2.170", 0.2, 3.0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Build);
    TFrostplannerProject project;
    auto line = test::LiquidLineSelection(World());
    line->OperatingConditions().DefrostOpCond().ValveDimX = 0.2;
    line->OperatingConditions().DefrostOpCond().mHotGasFac = 3.0;
    project.AddSelection(std::move(line));
    // The build is set after the line is complete and put back after the save, so it affects only
    // the version written into the file.
    Fake.Build = c.Build;
    project.SaveToFile(File("defrost.fqprj"), {});
    Fake.Build = ThisBuild;
    TFrostplannerProject read;
    read.LoadFromFile(File("defrost.fqprj"));
    ASSERT_EQ(read.SelectionCount(), 1);
    EXPECT_EQ(read.GetSelection(0).OperatingConditions().DefrostOpCond().ValveDimX, c.ValveDimX);
    EXPECT_EQ(read.GetSelection(0).OperatingConditions().DefrostOpCond().mHotGasFac, c.HotGasFactor);
  }
}

// Every value of a selection's operating conditions, as a storage holds them.
std::string StoredConditions(const TFrostplannerSelection& Selection) {
  // Section and prefix are the same for every selection, so two results differ only if a stored
  // condition does. The bytes can then be compared directly and the differing keys named.
  TDataStorage storage(false, "");
  Selection.OperatingConditions().SaveToStorage(storage, "Conditions", "");
  return storage.SaveToBytes();
}

// A new selection starts from the conditions of the project's newest one, whatever its kind:
// every selection reopened holds the conditions it was saved with, so that the first new
// selection after a reopening starts where it would have started before the save.
TEST_F(ProjectOnSample, EverySelectionReopensWithTheConditionsItWasSavedWith) {
  TFrostplannerProject project;
  test::EveryKindProject(project, World());
  project.SaveToFile(File("conditions.fqprj"), {});
  TFrostplannerProject reopened;
  reopened.LoadFromFile(File("conditions.fqprj"));
  ASSERT_EQ(reopened.SelectionCount(), project.SelectionCount());
  // Every position is checked, not just the last, because any of these selections may become the
  // newest one in the list when others are deleted.
  for (int i = 0; i < project.SelectionCount(); ++i) {
    SCOPED_TRACE(project.GetSelection(i).SelectionName());
    const std::string saved = StoredConditions(project.GetSelection(i));
    const std::string read = StoredConditions(reopened.GetSelection(i));
    EXPECT_TRUE(read == saved) << "changed:" << test::DifferingStorageKeys(saved, read);
  }
}

// The positions of each line of a station that are left out of its report, line by line.
std::vector<std::vector<bool>> LeftOutOfTheReport(const TFrostplannerSelection& Station) {
  std::vector<std::vector<bool>> marks;
  for (int l = 0; l < Station.SubSystem().Count(); ++l) {
    // The row is added before the type is known. A part of the station that is not a selection
    // line gets an empty row, which keeps the row number equal to the line's index.
    marks.emplace_back();
    if (const auto* line = dynamic_cast<const TACSelectionLine*>(&Station.SubSystem().Items(l)))
      for (int i = 0; i < line->Count(); ++i)
        marks.back().push_back(line->Items(i).SkipFromReport);
  }
  return marks;
}

// The stop valve and the pipe an evaporator's drain shares with its liquid feed are reported
// once, with the feed: so they are after the station is reopened too, whether the drain shares
// only the pipe (a drain station) or the pipe and the stop valve (single valves in both lines).
TEST_F(ProjectOnSample, AReopenedEvaporatorStationReportsWhatTheDrainSharesOnceAsBefore) {
  // Shared is the number of drain positions left out of the report: 1 when only the pipe is shared
  // and 2 when the stop valve is shared as well.
  const struct {
    TLFApplType Feed;
    TDDApplType Drain;
    int Shared;
  } cases[] = {{TLFApplType::lfatIndDDQVZ, TDDApplType::ddatQVZ, 1}, {TLFApplType::lfatInd, TDDApplType::ddatInd, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE("liquid feed " + EnumName(c.Feed) + ", drain " + EnumName(c.Drain));
    std::unique_ptr<TIndustrialValveStation> station = test::MixedProjectValveStation();
    station->LFApplType = c.Feed;
    station->DDApplType = c.Drain;
    // The application types only take effect when the lines are rebuilt, so this has to come
    // before the marks are read.
    station->UpdateLines();
    // The marks are taken while the station is still at hand; further down its ownership passes to
    // the project and the pointer can no longer be used.
    const std::vector<std::vector<bool>> built = LeftOutOfTheReport(*station);
    ASSERT_EQ(built.size(), 4U);
    // Index 3 is the drain, the last of the four lines.
    EXPECT_EQ(std::count(built[3].begin(), built[3].end(), true), c.Shared) << "the drain's shared positions";
    TFrostplannerProject project;
    project.AddSelection(std::move(station));
    project.SaveToFile(File("station.fqprj"), {});
    TFrostplannerProject reopened;
    reopened.LoadFromFile(File("station.fqprj"));
    ASSERT_EQ(reopened.SelectionCount(), 1);
    EXPECT_EQ(LeftOutOfTheReport(reopened.GetSelection(0)), built);
  }
}

// Each position of Today's lines (nested lines too) selects the product the same position of
// Earlier holds: among its candidates, or appended when the catalogue no longer offers it there.
void ChooseTheProductsOf(TFrostplannerSelection& Today, const TFrostplannerSelection& Earlier) {
  // Both casts give null for a selection that is not a line. Lines of different length are left as
  // they are, since their positions would not match, but nested selections are still visited at
  // the end.
  auto* line = dynamic_cast<TACSelectionLine*>(&Today);
  const auto* stored = dynamic_cast<const TACSelectionLine*>(&Earlier);
  if (line != nullptr && stored != nullptr && line->Count() == stored->Count())
    for (int i = 0; i < line->Count(); ++i) {
      // A position without a selected product has nothing to hand over, so today's choice stays.
      const TACComponent* product = stored->Selected(i);
      if (product == nullptr)
        continue;
      TACComponentSelection& position = line->Items(i);
      int found = position.SelectionList().IndexOfProductID(product->ProductID());
      if (found < 0)
        found = position.SelectionList().Add(CopyAs<TACComponent>(*product));
      // The index comes either from the search or from Add, which returns where the copy was put.
      // The product is copied, so the two projects do not share an object that one of them might
      // change.
      position.SetSelectedIdx(found);
    }
  // The shorter of the two lists sets the limit, so differing subsystems cannot lead to an index
  // out of range.
  for (int i = 0; i < std::min(Today.SubSystem().Count(), Earlier.SubSystem().Count()); ++i)
    ChooseTheProductsOf(Today.SubSystem().Items(i), Earlier.SubSystem().Items(i));
}

// Projects of one selection of every kind saved by earlier builds of this program (the README of
// their folder says which builds and how): opened by this build, each selection gives every
// figure of the same project made today. A file keeps the products chosen when it was saved, and
// the sample catalogue may since recommend others (a larger pipe, a valve of another family):
// today's project is given the products the file holds, as an engineer keeps them, and must then
// give the file's figures.
TEST_F(ProjectOnSample, ProjectsOfEarlierBuildsOpenToTheFiguresOfTheSameProjectMadeToday) {
  const std::filesystem::path folder = test::SourceFolder() / "tests" / "selections" / "earlier-builds";
  for (const char* name : {"every-kind-1ab3daff.fqprj", "every-kind-de3b39d9.fqprj"}) {
    const std::filesystem::path file = folder / name;
    SCOPED_TRACE(name);
    ASSERT_TRUE(std::filesystem::exists(file)) << file << " is missing";
    TFrostplannerProject earlier;
    earlier.LoadFromFile(file.string());
    EXPECT_EQ(earlier.LoadErrors().Count(), 0) << (earlier.LoadErrors().Empty() ? "" : earlier.LoadErrors()[0]);
    TFrostplannerProject today;
    test::EveryKindProject(today, World());
    ASSERT_EQ(earlier.SelectionCount(), today.SelectionCount());
    for (int i = 0; i < today.SelectionCount(); ++i) {
      // The products have to be chosen before the calculation, because the figures depend on them.
      // Both projects are then calculated by this build with the same catalogue, so a difference
      // comes from what was read from the file.
      ChooseTheProductsOf(today.GetSelection(i), earlier.GetSelection(i));
      test::RecalculateSelection(today.GetSelection(i), CCDB);
      test::RecalculateSelection(earlier.GetSelection(i), CCDB);
      test::ExpectSameFigures(today.GetSelection(i), earlier.GetSelection(i));
    }
  }
}

// Read back, the positions of a line offer and recommend what the placement offered: the
// candidates that fit the line, rated on it, and the connector bore the products before them give.
TEST_F(ProjectOnSample, AReopenedLineOffersAndRecommendsWhatItsPlacementDid) {
  TFrostplannerProject project;
  project.AddSelection(test::LiquidLineSelection(World()));
  // A second line of another purpose is added, so the check does not rest on the liquid line
  // alone.
  project.AddSelection(test::SuctionLineOfKind(TSelectionKind::skLineCalculation, "Suction line", World()));
  project.SaveToFile(File("lines.fqprj"), {});
  TFrostplannerProject reopened;
  reopened.LoadFromFile(File("lines.fqprj"));
  ASSERT_EQ(reopened.SelectionCount(), 2);
  for (int s = 0; s < 2; ++s) {
    const auto& placed = dynamic_cast<const TACSelectionLine&>(project.GetSelection(s));
    const auto& read = dynamic_cast<const TACSelectionLine&>(reopened.GetSelection(s));
    ASSERT_EQ(read.Count(), placed.Count());
    for (int i = 0; i < placed.Count(); ++i) {
      SCOPED_TRACE(placed.SelectionName() + " position " + std::to_string(i));
      // Here a is the position as placed and b the same position as reopened; the checks compare
      // the candidates offered, the recommendation, the choice and the bore.
      const TACComponentSelection& a = placed.Items(i);
      const TACComponentSelection& b = read.Items(i);
      EXPECT_EQ(b.SelectionList().ProductList(), a.SelectionList().ProductList());
      // The recommendation is followed through its pointer on the next line, so a missing one has
      // to stop the test here.
      ASSERT_NE(b.Recommended(), nullptr);
      EXPECT_EQ(b.Recommended()->ProductID(), a.Recommended()->ProductID());
      EXPECT_EQ(b.Selected()->ProductID(), a.Selected()->ProductID());
      EXPECT_EQ(b.ID_connector, a.ID_connector);
      // Candidates that do not fit would carry an error. The selected product is exempt, because a
      // chosen product is kept even when it does not suit the line.
      for (int c = 0; c < b.Count(); ++c)
        EXPECT_TRUE(&b.Items(c) == b.Selected() || b.Items(c).ErrValue().Empty()) << b.Items(c).ProductID();
    }
  }
  // Guards the comparison above: two bores of 0 would be equal as well, so the bend at position 1
  // must have been given a real one.
  EXPECT_GT(dynamic_cast<const TACSelectionLine&>(project.GetSelection(0)).Items(1).ID_connector, 0.0)
      << "the bends take the tube's connector bore";
}

} // namespace
} // namespace fp
