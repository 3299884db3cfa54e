// Whether a file still holds what the program last read or wrote: the same bytes are no change,
// whenever they were written; other bytes are, whatever the size and time say.

#include "properties/UFileStamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "common/TestSupport.h"
#include "properties/UAtomicFile.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

TEST(FileStamp, TheChecksumIsTheCrc32OfZip) {
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u) << "the check value of the CRC-32 catalogue";
}

TEST(FileStamp, AChangeIsOtherBytesNotAnotherTime) {
  test::TempDir dir;
  const std::string file = (dir / "Plant.fqprj").string();
  const TFileStamp stamp = WriteFileAtomically(file, "the project as saved");
  ASSERT_TRUE(stamp.Taken);
  EXPECT_EQ(stamp.Size, 20u);
  EXPECT_FALSE(FileChangedSince(file, stamp)) << "as written";

  struct TCase {
    const char* Content;
    bool Changed;
    const char* Why;
  };
  const TCase cases[] = {
      {"the project as saved", false, "the same bytes written again later"},
      {"the project as SAVED", true, "other bytes of the same size"},
      {"the project as saved elsewhere", true, "another size"},
  };
  for (const TCase& c : cases) {
    test::WriteFileBytes(file, c.Content);
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
    EXPECT_EQ(FileChangedSince(file, stamp), c.Changed) << c.Why;
  }
  fs::remove(file);
  EXPECT_FALSE(FileChangedSince(file, stamp)) << "a file that is gone holds nothing to lose";
  EXPECT_FALSE(FileChangedSince(file, TFileStamp{})) << "nothing read, nothing to compare";
}

} // namespace
} // namespace fp
