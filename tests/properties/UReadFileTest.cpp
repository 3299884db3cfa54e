#include "properties/UReadFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "common/TestSupport.h"

namespace fp {
namespace {

// Whatever a name may stand for: only a regular file is read, and nothing waits. A FIFO nobody
// writes to held open() for good when it was opened the ordinary way.
TEST(ReadRegularFile, ReadsOnlyRegularFilesAndNeverWaits) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "plant.fqprj", "the bytes of a project");
  ASSERT_EQ(::mkfifo((dir / "fifo.fqprj").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.fqprj");
  const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socketFd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketName = (dir / "socket.fqprj").string();
  ASSERT_LT(socketName.size(), sizeof(address.sun_path));
  std::memcpy(address.sun_path, socketName.c_str(), socketName.size() + 1);
  ASSERT_EQ(::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);

  struct TCase {
    std::string Name;
    TReadFileResult Result;
    std::string Bytes;
    std::string Problem;
  };
  const std::string notRegular = "it is not a regular file but a pipe, socket or device, and nothing is read from it";
  const TCase cases[] = {
      {(dir / "plant.fqprj").string(), TReadFileResult::rfRead, "the bytes of a project", ""},
      {(dir / "missing.fqprj").string(), TReadFileResult::rfMissing, "", ""},
      // A file where a folder of the path should be: nothing can be there either.
      {(dir / "plant.fqprj" / "inside.fqprj").string(), TReadFileResult::rfMissing, "", ""},
      {(dir / "fifo.fqprj").string(), TReadFileResult::rfRefused, "", notRegular},
      {(dir / "folder.fqprj").string(), TReadFileResult::rfRefused, "", "it is a folder, not a file"},
      {socketName, TReadFileResult::rfRefused, "", notRegular},
      {"/dev/zero", TReadFileResult::rfRefused, "", notRegular},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string bytes = "left from before";
    std::string problem = "left from before";
    struct stat info {};
    EXPECT_EQ(ReadRegularFile(c.Name, 1024, bytes, problem, &info), c.Result);
    EXPECT_EQ(bytes, c.Bytes);
    EXPECT_EQ(problem, c.Problem);
    if (c.Result == TReadFileResult::rfRead) {
      EXPECT_EQ(info.st_size, static_cast<off_t>(c.Bytes.size()));
    }
  }
  ::close(socketFd);

  // Larger than the caller reads: refused by its size before a byte is read.
  std::filesystem::resize_file(dir / "plant.fqprj", (2U << 20) + 1);  // sparse: nothing written
  std::string bytes;
  std::string problem;
  EXPECT_EQ(ReadRegularFile((dir / "plant.fqprj").string(), 2U << 20, bytes, problem), TReadFileResult::rfRefused);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(problem, "it holds 3 MB, and no file of this program is larger than 2 MB");
}

} // namespace
} // namespace fp
