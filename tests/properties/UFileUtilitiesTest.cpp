#include "properties/UFileUtilities.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "common/TestSupport.h"

namespace fp {
namespace {

TEST(RefrigerantFileNames, BracketedNamesBothWays) {
  struct Case {
    const char* Refrig;
    const char* File;
  } cases[] = {
      {"R1234ze(E)", "R1234zeE"}, {"R1233zd(E)", "R1233zdE"}, {"R1336mzz(Z)", "R1336mzzZ"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RefrigNameToFileName(c.Refrig), c.File);
    EXPECT_EQ(FileNameToRefrigName(c.File), c.Refrig);
  }
  EXPECT_EQ(RefrigNameToFileName("r1234ze(e)"), "R1234zeE");
  EXPECT_EQ(FileNameToRefrigName("r1234zee"), "R1234ze(E)");
  EXPECT_EQ(RefrigNameToFileName("R1234yf"), "R1234yf");
  EXPECT_EQ(FileNameToRefrigName("R134a"), "R134a");
}

TEST(RefrigerantFileNames, NumbersFromFileNamesInTheProgramsSpelling) {
  struct Case {
    const char* File;
    const char* Expected; // "" when the name is no refrigerant number
  };
  for (const Case& c : {Case{"R134A", "R134a"}, Case{"R1234YF", "R1234yf"}, Case{"R404a", "R404A"},
                        Case{"R507a", "R507A"}, Case{"R410A", "R410A"}, Case{"R717", "R717"}, Case{"R22", "R22"},
                        Case{"r404a", ""}, Case{"Water", ""}, Case{"RE170", ""}, Case{"R", ""}, Case{"", ""}}) {
    const auto spelling = RefrigNumberSpelling(c.File);
    EXPECT_EQ(spelling.value_or(""), c.Expected) << c.File;
  }
}

TEST(ProgramFolder, IsTheExecutablesFolderNotTheWorkingFolder) {
  SetProgramFolder("");
  const auto previous = std::filesystem::current_path();
  test::TempDir elsewhere;
  std::filesystem::current_path(elsewhere.Path());
  const std::string folder = GetProgramFolder();
  std::filesystem::current_path(previous);
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(std::filesystem::path(folder), self.parent_path() / "");

  SetProgramFolder("/opt/frostplanner");
  EXPECT_EQ(GetProgramFolder(), "/opt/frostplanner/");
  SetProgramFolder("");
  EXPECT_EQ(GetProgramFolder(), folder);
}

TEST(FindFiles, MatchesMaskWithoutCaseAndReportsFoldersFirst) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "R404a.ref", "x");
  test::WriteFileBytes(dir / "R134A.REF", "x");
  test::WriteFileBytes(dir / "notes.txt", "x");
  std::filesystem::create_directory(dir / "sub");
  test::WriteFileBytes(dir / "sub" / "R717.ref", "x");

  std::vector<std::string> events;
  auto onFile = [&](const std::string& path, const TSearchRec& entry) {
    events.push_back("file " + entry.Name);
    EXPECT_EQ(path.substr(path.size() - entry.Name.size()), entry.Name);
  };
  auto onFolder = [&](const std::string& path, const TSearchRec& entry) {
    events.push_back("folder " + entry.Name);
    EXPECT_EQ(path.back(), '/');
  };

  FindFiles(dir.Path().string(), "*.ref", false, onFile, onFolder);
  EXPECT_EQ(events, (std::vector<std::string>{"file R134A.REF", "file R404a.ref"}));

  events.clear();
  FindFiles(dir.Path().string(), "*.ref", true, onFile, onFolder);
  EXPECT_EQ(events,
            (std::vector<std::string>{"file R134A.REF", "file R404a.ref", "folder sub", "file R717.ref"}));

  events.clear();
  FindFiles(dir.Path().string(), "*.ref", false, nullptr, onFolder);
  EXPECT_TRUE(events.empty()) << "without recursion and without a file callback nothing happens";
  FindFiles((dir / "missing").string(), "*", true, onFile, onFolder);
  EXPECT_TRUE(events.empty());
}

TEST(SafeFileName, RejectsNamesThatLeaveTheFolder) {
  struct Case {
    const char* Name;
    bool Safe;
  } cases[] = {{"EJ-A", true}, {"", false}, {"..", false}, {".", false}, {"a/b", false}, {"..\\x", false},
               {"R1234zeE.ref", true}};
  for (const auto& c : cases)
    EXPECT_EQ(IsSafeFileName(c.Name), c.Safe) << c.Name;
}

} // namespace
} // namespace fp
