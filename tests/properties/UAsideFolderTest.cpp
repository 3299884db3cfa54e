#include "properties/UAsideFolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "common/TestSupport.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// The system's temporary folder is Folder while it lives.
class TSystemTemporaryFolder {
public:
  explicit TSystemTemporaryFolder(const fs::path& Folder) {
    if (const char* old = ::getenv("TMPDIR"))
      FOld = old;
    ::setenv("TMPDIR", Folder.c_str(), 1);
  }
  ~TSystemTemporaryFolder() {
    if (FOld)
      ::setenv("TMPDIR", FOld->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  TSystemTemporaryFolder(const TSystemTemporaryFolder&) = delete;
  TSystemTemporaryFolder& operator=(const TSystemTemporaryFolder&) = delete;

private:
  std::optional<std::string> FOld;
};

// Each writer gets a folder of its own in the system's temporary folder, and what it put there
// (files and folders in folders, as LibreOffice's settings) goes with the folder, whether it is
// removed early or when the writer is done.
TEST(AsideFolder, IsAFolderOfItsOwnRemovedWithItsContent) {
  test::TempDir system;
  const TSystemTemporaryFolder temporary(system.Path());
  for (const bool early : {false, true}) {
    SCOPED_TRACE(early ? "removed early" : "removed when done");
    fs::path made;
    {
      TAsideFolder aside;
      const TAsideFolder other;
      ASSERT_TRUE(aside.Valid()) << aside.Why();
      ASSERT_TRUE(other.Valid()) << other.Why();
      made = aside.Path();
      EXPECT_EQ(made.parent_path(), system.Path());
      EXPECT_NE(aside.Path(), other.Path());
      EXPECT_TRUE(fs::is_directory(made));
      EXPECT_EQ(fs::path(aside.FilePath("Report.pdf")), made / "Report.pdf");
      test::WriteFileBytes(aside.FilePath("Report.pdf"), "%PDF");
      fs::create_directories(made / "profile" / "user");
      test::WriteFileBytes(made / "profile" / "user" / "registrymodifications.xcu", "<items/>");
      if (early) {
        aside.Remove();
        EXPECT_FALSE(fs::exists(made));
        EXPECT_FALSE(aside.Valid());
      }
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(fs::is_empty(system.Path())) << "nothing of either folder stays";
  }
}

// A system temporary folder that is no folder: no folder made, and the system's answer.
TEST(AsideFolder, SaysWhyItCouldNotBeMade) {
  test::TempDir system;
  const fs::path file = system.Path() / "a file";
  test::WriteFileBytes(file, "not a folder");
  const TSystemTemporaryFolder temporary(file);
  const TAsideFolder aside;
  EXPECT_FALSE(aside.Valid());
  EXPECT_FALSE(aside.Why().empty());
  EXPECT_TRUE(aside.Path().empty());
}

} // namespace
} // namespace fp
