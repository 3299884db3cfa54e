#include "properties/UFileUtilities.h"

#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <cstdio>
#include <utility>
#include <vector>

#include "properties/UFileStamp.h"
#include "properties/UText.h"

namespace fp {

namespace {

std::string& ProgramFolderOverride() {
  static std::string folder;
  return folder;
}

std::string ExecutableFolder() {
  std::array<char, 4096> buffer{};
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0)
    return IncludeTrailingPathDelimiter(std::filesystem::current_path().string());
  const std::filesystem::path executable(std::string(buffer.data(), static_cast<std::size_t>(length)));
  return IncludeTrailingPathDelimiter(executable.parent_path().string());
}

struct TNamePair {
  const char* RefrigName;
  const char* FileName;
};

constexpr std::array<TNamePair, 3> BracketNames{{
    {"R1233zd(E)", "R1233zdE"},
    {"R1234ze(E)", "R1234zeE"},
    {"R1336mzz(Z)", "R1336mzzZ"},
}};

bool MatchesMask(const std::string& Name, const std::string& Mask) {
  if (Mask == "*" || Mask == "*.*")
    return true;
  return ::fnmatch(Mask.c_str(), Name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
}

} // namespace

std::string IncludeTrailingPathDelimiter(const std::string& Folder) {
  if (Folder.empty() || Folder.back() != '/')
    return Folder + "/";
  return Folder;
}

std::string GetProgramFolder() {
  if (!ProgramFolderOverride().empty())
    return ProgramFolderOverride();
  static const std::string folder = ExecutableFolder();
  return folder;
}

std::string SetProgramFolder(const std::string& Folder) {
  return std::exchange(ProgramFolderOverride(), Folder.empty() ? std::string() : IncludeTrailingPathDelimiter(Folder));
}

void FindFiles(const std::string& Folder, const std::string& Mask, bool Recursive, const TFoundCallback& OnFile,
               const TFoundCallback& OnFolder) {
  const std::string folder = IncludeTrailingPathDelimiter(Folder);
  std::vector<TSearchRec> entries;
  {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      TSearchRec entry;
      entry.Name = it->path().filename().string();
      std::error_code kindError;
      entry.IsDirectory = it->is_directory(kindError);
      // A link to a folder could lead back up the tree; it is not searched.
      if (entry.IsDirectory && it->is_symlink(kindError))
        continue;
      if (!entry.IsDirectory) {
        std::error_code sizeError;
        entry.Size = it->file_size(sizeError);
        if (sizeError)
          entry.Size = 0;
      }
      entries.push_back(std::move(entry));
    }
  } // the listing is closed before anything is reported
  std::sort(entries.begin(), entries.end(),
            [](const TSearchRec& a, const TSearchRec& b) { return a.Name < b.Name; });

  if (OnFile)
    for (const auto& entry : entries)
      if (!entry.IsDirectory && MatchesMask(entry.Name, Mask))
        OnFile(folder + entry.Name, entry);

  if (!Recursive)
    return;
  for (const auto& entry : entries) {
    if (!entry.IsDirectory || entry.Name.empty() || entry.Name[0] == '.')
      continue;
    const std::string subfolder = folder + entry.Name + "/";
    if (OnFolder)
      OnFolder(subfolder, entry);
    FindFiles(subfolder, Mask, true, OnFile, OnFolder);
  }
}

std::string RefrigNameToFileName(const std::string& Name) {
  for (const auto& pair : BracketNames)
    if (SameText(Name, pair.RefrigName))
      return pair.FileName;
  return Name;
}

std::string FileNameToRefrigName(const std::string& Name) {
  for (const auto& pair : BracketNames)
    if (SameText(Name, pair.FileName))
      return pair.RefrigName;
  return Name;
}

std::optional<std::string> RefrigNumberSpelling(std::string_view Name) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (Name.size() < 2 || Name[0] != 'R' || !isDigit(Name[1]))
    return std::nullopt;
  // Digits have no case, so the rest of the name can be converted as a whole.
  const bool blend = Name[1] == '4' || Name[1] == '5';
  const std::string_view rest = Name.substr(2);
  return std::string(Name.substr(0, 2)) + (blend ? UpperCase(rest) : LowerCase(rest));
}

std::optional<std::string> SetFileAside(const std::string& FileName) {
  const std::string aside = FileName + ".damaged";
  std::error_code ec;
  std::filesystem::rename(FileName, aside, ec);
  if (ec)
    return std::nullopt;
  return aside;
}

bool IsSafeFileName(const std::string& Name) {
  if (Name.empty() || Name == "." || Name == "..")
    return false;
  return Name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string SafeFileName(const std::string& Name) {
  std::string safe;
  for (char c : Name) {
    const auto u = static_cast<unsigned char>(c);
    safe += c == '/' || c == '\\' || u < 0x20 || u == 0x7F ? '_' : c;
  }
  for (std::size_t at = safe.find(".."); at != std::string::npos; at = safe.find(".."))
    safe.replace(at, 2, "_");
  return safe;
}

std::string NameBeside(const std::string& File, std::string_view Prefix, std::string_view Suffix) {
  const std::filesystem::path file(File);
  const std::filesystem::path folder = file.parent_path();
  const std::string name = file.filename().string();
  const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  const std::size_t maxName = limit > 0 ? static_cast<std::size_t>(limit) : 255;
  std::string beside = std::string(Prefix) + name + std::string(Suffix);
  if (beside.size() > maxName) {
    char checksum[10];
    std::snprintf(checksum, sizeof checksum, "~%08x", static_cast<unsigned>(Crc32(name)));
    const std::size_t fixed = Prefix.size() + Suffix.size() + 9;
    std::size_t keep = maxName > fixed ? std::min(name.size(), maxName - fixed) : 0;
    // Not inside a character of several bytes.
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
      --keep;
    beside = std::string(Prefix) + name.substr(0, keep) + checksum + std::string(Suffix);
  }
  return (folder / beside).string();
}

int SweepOwnEntries(const std::string& Folder, mode_t Type, const std::function<bool(const std::string& Name)>& Matches,
                    const std::function<bool(const std::filesystem::path& Path, const struct stat& Info)>& Remove) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator entries(Folder.empty() ? fs::path(".") : fs::path(Folder), ec);
  if (ec)
    return 0;
  int removed = 0;
  const uid_t user = ::geteuid();
  for (auto it = entries; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec)
      break;
    const fs::path& path = it->path();
    if (!Matches(path.filename().string()))
      continue;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || (info.st_mode & S_IFMT) != Type || info.st_uid != user)
      continue;
    if (Remove(path, info))
      ++removed;
  }
  return removed;
}

} // namespace fp
