#include "properties/UAsideFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fp {

namespace fs = std::filesystem;

TAsideFolder::TAsideFolder() {
  std::error_code ec;
  const fs::path system = fs::temp_directory_path(ec);
  if (ec) {
    FWhy = ec.message();
    return;
  }
  const std::string pattern = (system / "frostplanner-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    FWhy = std::strerror(errno);
    return;
  }
  FPath = name.data();
}

TAsideFolder::~TAsideFolder() { Remove(); }

std::string TAsideFolder::FilePath(const std::string& Name) const { return (fs::path(FPath) / Name).string(); }

void TAsideFolder::Remove() {
  if (FPath.empty())
    return;
  std::error_code ec;
  fs::remove_all(FPath, ec);
  FPath.clear();
}

} // namespace fp
