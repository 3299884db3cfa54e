/*
 * Turns the built-in version data into version numbers and names, derives the program's per-user
 * folders from them, and checks whether folders and files can be written. TFolderEnvironment
 * collects the base folders and Resolve fills the gaps; the handler then appends company, package
 * and product names. Its folder getters build on one another, and create and cache each folder on
 * first use. One shared handler is made on demand and can be replaced. The file checks at the end
 * are independent of it.
 */
#include "session/CProductVersionHandler.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "model/UCommonTypes.h"
#include "properties/UFileUtilities.h"
#include "properties/UText.h"
#include "session/UVersionConstants.h"

namespace fp {

namespace fs = std::filesystem;

// The values are matched to the members by position, so their order must follow the declaration of
// TVersionResource.
TVersionResource TVersionResource::Built() {
  return {std::string(BuiltFileVersion), std::string(BuiltCompanyName), std::string(BuiltProductName),
          std::string(BuiltComments), std::string(BuiltPackage)};
}

TProductVersionInfo::TProductVersionInfo(const TVersionResource& Resource, char DecimalSeparator)
    : FBuildVersion(Resource.FileVersion),
      FCompanyName(Resource.CompanyName),
      FProductName(Resource.ProductName),
      FComments(Resource.Comments),
      FPackage(Resource.Package) {
  // Must run before the display text and FVersion are built, as both read the four numbers it
  // fills in.
  ParseVersionString(FBuildVersion, FVerMajor, FVerMinor, FVerRelease, FVerBuild);
  const std::string separator(1, DecimalSeparator);
  FDisplayVersion = std::to_string(FVerMajor) + separator + std::to_string(FVerMinor) + separator +
                    std::to_string(FVerRelease);
  // The minor number reads as hundredths: 2.1 is 2.10, 2.5 is 2.50, 2.123 is 2.12.
  std::string minor = std::to_string(FVerMinor).substr(0, 2);
  while (minor.size() < 2)
    minor += '0';
  FVersion = FVerMajor + std::stoi(minor) / 100.0;
  // Blanks and tabs are dropped for file names only; folder names and the title use FProductName
  // unchanged.
  for (const char c : FProductName)
    if (c != ' ' && c != '\t')
      FProductFileName += c;
  FApplicationTitle = FCompanyName + " " + FProductName;
}

namespace {

std::string Env(const char* Name) {
  const char* value = std::getenv(Name);
  return value != nullptr ? std::string(value) : std::string();
}

bool IsAbsolute(const std::string& Path) {
  return !Path.empty() && Path.front() == '/';
}

std::string WithoutTrailingSlash(std::string Path) {
  while (Path.size() > 1 && Path.back() == '/')
    Path.pop_back();
  return Path;
}

// The documents entry of the user's user-dirs.dirs ("XDG_DOCUMENTS_DIR="$HOME/Documents""), with
// $HOME expanded; empty when there is none.
std::string DocumentsFromUserDirs(const std::string& ConfigHome, const std::string& Home) {
  // A missing file simply yields no lines and therefore an empty result.
  std::ifstream in(ConfigHome + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    const std::string trimmed = Trim(line);
    if (!StartsText("XDG_DOCUMENTS_DIR=", trimmed))
      continue;
    // 18 is the length of "XDG_DOCUMENTS_DIR=".
    std::string value = Trim(trimmed.substr(18));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0)
      value = Home + value.substr(5);
    // The first matching entry decides, even when its path is not absolute; later lines are not
    // read.
    return IsAbsolute(value) ? WithoutTrailingSlash(value) : std::string();
  }
  return {};
}

} // namespace

TFolderEnvironment TFolderEnvironment::FromProcess() {
  TFolderEnvironment result;
  result.Home = Env("HOME");
  // The user database is asked only when HOME is unset or relative.
  if (!IsAbsolute(result.Home)) {
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
      result.Home = entry->pw_dir;
  }
  // Relative values are ignored, as the XDG base directory rules demand; Resolve then supplies the
  // default.
  if (const std::string config = Env("XDG_CONFIG_HOME"); IsAbsolute(config))
    result.ConfigHome = config;
  if (const std::string data = Env("XDG_DATA_HOME"); IsAbsolute(data))
    result.DataHome = data;
  if (const std::string documents = Env("XDG_DOCUMENTS_DIR"); IsAbsolute(documents))
    result.DocumentsDir = documents;
  result.ProgramDir = GetProgramFolder();
  result.Resolve();
  return result;
}

// The order matters: ConfigHome and DataHome default to folders below Home, and the search for the
// documents folder needs both Home and ConfigHome. With Home "/home/u/" and nothing else set,
// ConfigHome becomes "/home/u/.config". A second call keeps the absolute paths found by the first,
// so the handler may resolve an environment from FromProcess again.
void TFolderEnvironment::Resolve() {
  if (!IsAbsolute(Home)) {
    std::error_code ec;
    Home = fs::temp_directory_path(ec).string();
    if (ec || Home.empty())
      Home = "/tmp";
  }
  Home = WithoutTrailingSlash(Home);
  ConfigHome = IsAbsolute(ConfigHome) ? WithoutTrailingSlash(ConfigHome) : Home + "/.config";
  DataHome = IsAbsolute(DataHome) ? WithoutTrailingSlash(DataHome) : Home + "/.local/share";
  if (!IsAbsolute(DocumentsDir))
    DocumentsDir = DocumentsFromUserDirs(ConfigHome, Home);
  DocumentsDir = IsAbsolute(DocumentsDir) ? WithoutTrailingSlash(DocumentsDir) : Home + "/Documents";
  if (ProgramDir.empty())
    ProgramDir = GetProgramFolder();
}

TProductVersionHandler::TProductVersionHandler(const TVersionResource& Resource, TFolderEnvironment Environment)
    : TProductVersionInfo(Resource), FEnvironment(std::move(Environment)) {
  FEnvironment.Resolve();
  FPackageStr = FPackage.empty() ? std::string("Common") : FPackage;
}

// Returns Path with a trailing slash, which lets callers append the next name directly. While
// FCreateDirs is off nothing is created or cached, so a later call with it on still creates the
// folder. Once cached, the path no longer follows changes to its parts. A failed creation is not
// reported; the caller notices it when opening a file there.
std::string TProductVersionHandler::Folder(std::string& Cache, const std::string& Path) {
  if (!Cache.empty())
    return Cache;
  const std::string folder = IncludeTrailingPathDelimiter(Path);
  if (!FCreateDirs)
    return folder;
  std::error_code ec;
  fs::create_directories(folder, ec);
  Cache = folder;
  return folder;
}

std::string TProductVersionHandler::AppDataDir() {
  return Folder(FAppData, FEnvironment.ConfigHome);
}
std::string TProductVersionHandler::CompanyAppDataDir() {
  return Folder(FCompanyAppData, AppDataDir() + FCompanyName);
}
std::string TProductVersionHandler::PackageAppDataDir() {
  return Folder(FPackageAppData, CompanyAppDataDir() + FPackageStr);
}
// With ConfigHome "/home/u/.config", company "C" and product "P" this gives
// "/home/u/.config/C/P/", creating each level on the way.
std::string TProductVersionHandler::ProductAppDataDir() {
  return Folder(FProductAppData, CompanyAppDataDir() + FProductName);
}
std::string TProductVersionHandler::DocDir() {
  return Folder(FDoc, FEnvironment.DocumentsDir);
}
std::string TProductVersionHandler::CompanyDocDir() {
  return Folder(FCompanyDoc, DocDir() + FCompanyName);
}
std::string TProductVersionHandler::ProductDocDir() {
  return Folder(FProductDoc, CompanyDocDir() + FProductName);
}
std::string TProductVersionHandler::ProductDataDir() {
  return Folder(FProductData, IncludeTrailingPathDelimiter(FEnvironment.DataHome) + FCompanyName + "/" + FProductName);
}
std::string TProductVersionHandler::PFDir() const {
  return IncludeTrailingPathDelimiter(FEnvironment.ProgramDir);
}

std::string TProductVersionHandler::IniFileName() {
  return SettingsFileName(".ini");
}

std::string TProductVersionHandler::SettingsFileName(std::string_view Extension) {
  return ProductAppDataDir() + FProductFileName + std::string(Extension);
}

std::string TProductVersionHandler::HelpFileName() const {
  return PFDir() + FProductFileName + ".pdf";
}

// Builds the path of IniFileName by hand, because the getters could create the folders just by
// being asked. Both must be kept in step. An error while checking counts as no file.
bool TProductVersionHandler::IniFileExits() const {
  const std::string file = IncludeTrailingPathDelimiter(FEnvironment.ConfigHome) + FCompanyName + "/" + FProductName +
                           "/" + FProductFileName + ".ini";
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

namespace {

std::unique_ptr<TProductVersionHandler>& HandlerSlot() {
  static std::unique_ptr<TProductVersionHandler> Handler;
  return Handler;
}

} // namespace

TProductVersionHandler& ProductVersionHandler() {
  auto& slot = HandlerSlot();
  if (!slot)
    slot = std::make_unique<TProductVersionHandler>();
  return *slot;
}

// Destroys the previous handler, so references obtained from ProductVersionHandler earlier become
// invalid. After a null Handler the next access builds a default one.
void ResetProductVersionHandler(std::unique_ptr<TProductVersionHandler> Handler) {
  HandlerSlot() = std::move(Handler);
}

bool IsFolderWritable(const std::string& Folder) {
  // Creating a real file also catches obstacles that permission bits do not show, such as a
  // read-only mount. An empty Folder means the current directory.
  std::string name = IncludeTrailingPathDelimiter(Folder.empty() ? std::string(".") : Folder) + ".fpwrite-XXXXXX";
  // mkstemp overwrites the XXXXXX in place, so it needs a writable, null-terminated buffer.
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0)
    return false;
  close(fd);
  unlink(buffer.data());
  return true;
}

// Letters are collected in the order D, H, R and searched as one piece of text, so "HR" is found
// in "DHR". For a file that cannot be queried the text stays empty and the answer is false.
bool FileAttributesContain(const std::string& FileName, std::string_view Letters, std::string* LetterText) {
  std::string letters;
  struct stat info {};
  if (stat(FileName.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode))
      letters += 'D';
    if (fs::path(FileName).filename().string().starts_with('.'))
      letters += 'H';
    // R means that nobody has a write bit, not that the current user lacks one.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
      letters += 'R';
  }
  if (LetterText != nullptr)
    *LetterText = letters;
  return !Letters.empty() && UpperCase(letters).find(UpperCase(Letters)) != std::string::npos;
}

namespace {

// Another open file holds a lock on the file: a whole-file lock (flock) or a record lock (fcntl)
// of another process.
bool HasForeignLock(const std::string& FileName) {
  // O_NONBLOCK keeps the open from waiting on a FIFO. A file that has vanished is not locked; any
  // other failure to open counts as locked.
  const int fd = open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return errno != ENOENT;
  bool locked = false;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    locked = errno == EWOULDBLOCK;
  else
    flock(fd, LOCK_UN);
  if (!locked) {
    // The zero length left by the initializer extends the probe to the end of the file. F_GETLK
    // sets no lock; asking for a write lock reveals read and write locks of other processes alike.
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    if (fcntl(fd, F_GETLK, &probe) == 0)
      locked = probe.l_type != F_UNLCK;
  }
  close(fd);
  return locked;
}

bool OfficeLockFileBeside(const fs::path& File) {
  const std::string name = File.filename().string();
  const fs::path folder = File.parent_path();
  std::error_code ec;
  // For "a.txt" this looks for ".~lock.a.txt#" and "~$a.txt" in the same folder.
  return fs::exists(folder / (".~lock." + name + "#"), ec) || fs::exists(folder / ("~$" + name), ec);
}

} // namespace

bool FileIsInUse(const std::string& FileName) {
  std::error_code ec;
  if (!fs::exists(FileName, ec))
    return false;
  // A read-only file is reported as in use before any lock is probed; a missing one never is.
  if (FileAttributesContain(FileName, "R"))
    return true;
  return HasForeignLock(FileName) || OfficeLockFileBeside(fs::path(FileName));
}

} // namespace fp
