#include "session/CDatabaseVersionList.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/CSQLiteConnectionHandler.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "properties/UFileUtilities.h"
#include "properties/UText.h"
#include "session/CIniFile.h"

namespace fp {

namespace fs = std::filesystem;

std::unique_ptr<TSQLiteConnectionHandler> OpenExistingDatabase(const std::string& FileName,
                                                                const TDatabaseKey& Password) {
  std::error_code ec;
  if (!fs::is_regular_file(FileName, ec))
    return nullptr;
  auto handler = std::make_unique<TSQLiteConnectionHandler>(FileName, false, Password);
  if (!handler->Initialized())
    return nullptr;
  return handler;
}

int ReadDatabaseVersion(const std::string& FileName, const TDatabaseKey& Password) {
  const std::unique_ptr<TSQLiteConnectionHandler> handler = OpenExistingDatabase(FileName, Password);
  return handler != nullptr ? handler->DatabaseVersion() : -1;
}

TDatabaseVersionList::TDatabaseVersionList(const std::string& DBPath, const std::string& DataPath,
                                           const std::string& IniFilename, const TDatabasePasswords& Passwords)
    : FPath(IncludeTrailingPathDelimiter(DBPath)),
      FDataPath(IncludeTrailingPathDelimiter(DataPath)),
      FIniFilename(IniFilename) {
  Register("ACPerformance", "PerformanceDB.db3", Passwords.ACPerformance, true);
  Register("CCPerformance", "CCPerformanceDB.db3", Passwords.CCPerformance, true);
  Register("CCData", "CCDataDB.db3", "", false);
  Register("SystemData", "FQ2SystemData.db3", "", true);
  Register("Pictures", "PictureDB.db3", "", true);
  Register("ELData", "ELDataDB.db3", "", true);
  Register("ACData", "ACDataDB.db3", "", true);
  Register("News", "NewsDB.db3", "", false);
  ApplyDatabaseUpdates();
  GetLocalVersions();
}

void TDatabaseVersionList::Register(std::string ID, std::string FileName, TDatabaseKey Password, bool IncInVerStr) {
  auto item = std::make_unique<TDatabaseVersion>();
  item->ID = std::move(ID);
  item->ProgramFileName = FPath + FileName;
  item->InstalledFileName = FDataPath + FileName;
  item->FileName = item->ProgramFileName;
  item->Password = std::move(Password);
  item->IncInVerStr = IncInVerStr;
  FItems.push_back(std::move(item));
}

TDatabaseVersion& TDatabaseVersionList::Items(int Index) {
  if (Index < 0 || Index >= Count())
    throw EListError("Database index " + std::to_string(Index) + " out of range");
  return *FItems[static_cast<std::size_t>(Index)];
}

const TDatabaseVersion& TDatabaseVersionList::Items(int Index) const {
  return const_cast<TDatabaseVersionList*>(this)->Items(Index);
}

TDatabaseVersion* TDatabaseVersionList::Find(std::string_view ID) {
  for (auto& item : FItems)
    if (SameText(item->ID, ID))
      return item.get();
  return nullptr;
}

std::string TDatabaseVersionList::DatabaseFileName(std::string_view ID) const {
  for (const auto& item : FItems)
    if (SameText(item->ID, ID))
      return item->FileName;
  return {};
}

void TDatabaseVersionList::GetLocalVersions() {
  for (auto& item : FItems) {
    item->Connection.reset();
    std::unique_ptr<TSQLiteConnectionHandler> program = OpenExistingDatabase(item->ProgramFileName, item->Password);
    std::unique_ptr<TSQLiteConnectionHandler> installed =
        OpenExistingDatabase(item->InstalledFileName, item->Password);
    const int programVersion = program != nullptr ? program->DatabaseVersion() : -1;
    const int installedVersion = installed != nullptr ? installed->DatabaseVersion() : -1;
    // A copy installed from a download serves until the program brings one at least as new.
    if (installedVersion >= 0 && installedVersion >= programVersion) {
      item->FileName = item->InstalledFileName;
      item->Version = installedVersion;
      item->Connection = std::move(installed);
    } else {
      item->FileName = item->ProgramFileName;
      item->Version = programVersion;
      item->Connection = std::move(program);
    }
  }
}

std::unique_ptr<TSQLiteConnectionHandler> TDatabaseVersionList::TakeConnection(std::string_view ID) {
  TDatabaseVersion* item = Find(ID);
  return item != nullptr ? std::move(item->Connection) : nullptr;
}

void TDatabaseVersionList::CloseConnections() {
  for (auto& item : FItems)
    item->Connection.reset();
}

std::string TDatabaseVersionList::VersionStr() const {
  // Only the versions read: a file that went missing since (or came) would make the report of
  // this run name other databases than its welcome and main window did.
  std::string result;
  for (const auto& item : FItems) {
    if (!item->IncInVerStr || item->Version <= 0)
      continue;
    if (!result.empty())
      result += '.';
    result += std::to_string(item->Version);
  }
  return result;
}

void TDatabaseVersionList::SetServerVersion(std::string_view AIDstr) {
  const std::string line = Trim(AIDstr);
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos)
    return;
  const std::optional<int> version = TryStrToInt(Trim(std::string_view(line).substr(equals + 1)));
  if (!version)
    return;
  if (TDatabaseVersion* item = Find(Trim(std::string_view(line).substr(0, equals))))
    item->ServerVersion = *version;
}

bool TDatabaseVersionList::DBUpdateAvailable() const {
  for (const auto& item : FItems)
    if (item->IncInVerStr && item->NewDatabase())
      return true;
  return false;
}

std::string TDatabaseVersionList::DBUpdateStatus() const {
  std::string result;
  for (const auto& item : FItems)
    result += item->ID + ". " + std::to_string(item->Version) + ". " + std::to_string(item->ServerVersion) + "\n\r";
  return result;
}

void TDatabaseVersionList::RecordDownloads() const {
  std::unique_ptr<TIniFile> read;
  try {
    read = std::make_unique<TIniFile>(FIniFilename);
  } catch (const EIniFileError&) {
    // An ini that cannot be read would refuse every later record: it is set aside for whoever
    // wants to mend it, and a new one begins.
    if (!SetFileAside(FIniFilename))
      throw;
    read = std::make_unique<TIniFile>(FIniFilename);
  }
  TIniFile& ini = *read;
  for (const auto& item : FItems)
    ini.WriteString(UpdatesSection, item->ID, item->UpdateFile);
  ini.UpdateFile();
}

void TDatabaseVersionList::ApplyDatabaseUpdates() {
  std::unique_ptr<TIniFile> opened;
  try {
    opened = std::make_unique<TIniFile>(FIniFilename);
  } catch (const EIniFileError& e) {
    // A damaged ini tells of no download anyone could find again: it is set aside like the other
    // settings files, and the program goes on with a new one.
    FDamagedIni = TSetAsideFile{SetFileAside(FIniFilename).value_or(FIniFilename), e.what(), e.Composer()};
    return;
  }
  try {
    TIniFile& ini = *opened;
    if (!ini.SectionExists(UpdatesSection))
      return;
    // The end of every run records each database, most with no download: the versions (a key
    // derivation for each encrypted file) are read here only when there is one to install.
    const bool downloads = std::any_of(FItems.begin(), FItems.end(), [&](const auto& item) {
      return !Trim(ini.ReadString(UpdatesSection, item->ID, "")).empty();
    });
    if (!downloads)
      return;
    // A download must not be older than what is installed now.
    GetLocalVersions();
    for (auto& item : FItems) {
      const std::string download = Trim(ini.ReadString(UpdatesSection, item->ID, ""));
      if (download.empty())
        continue;
      const std::string refused = InstallDownload(*item, download);
      if (!refused.empty())
        FUpdateReports.Add("The downloaded update of the " + item->ID + " database (" + download +
                           ") was not installed: " + refused);
    }
    ini.EraseSection(UpdatesSection);
    ini.UpdateFile();
  } catch (const std::exception& e) {
    FUpdateReports.Add(std::string("The downloaded database updates could not be installed: ") + e.what());
  }
}

namespace {

// "ok" when SQLite finds the file sound; else its first complaint.
std::string IntegrityCheck(TSQLiteConnectionHandler& Handler) {
  try {
    Handler.AddSQL("PRAGMA integrity_check;");
    Handler.OpenQuery();
    return Handler.HasData() ? Handler.GetFieldStrValue(0) : std::string("no answer");
  } catch (const std::exception& e) {
    return e.what();
  }
}

// Puts Download in the place of Target: a rename where both lie on one file system, else a copy
// through a temporary file beside Target. The old Target stays until the new one is complete.
void MoveInto(const std::string& Download, const std::string& Target) {
  std::error_code ec;
  fs::create_directories(fs::path(Target).parent_path(), ec);
  fs::rename(Download, Target, ec);
  if (!ec)
    return;
  std::ifstream in(Download, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  if (!in.good() && !in.eof())
    throw EFileWriteError("Cannot read " + Download);
  WriteFileAtomically(Target, content.str());
  fs::remove(Download, ec);
}

} // namespace

std::string TDatabaseVersionList::InstallDownload(TDatabaseVersion& Item, const std::string& Download) {
  std::error_code ec;
  if (!fs::is_regular_file(Download, ec))
    return "the file is missing";
  std::string refused;
  {
    TSQLiteConnectionHandler handler(Download, false, Item.Password);
    if (!handler.Initialized()) {
      refused = "it is no database that opens with its password";
    } else if (const std::string check = IntegrityCheck(handler); !SameText(check, "ok")) {
      refused = "it is damaged (" + check + ")";
    } else if (const int version = handler.DatabaseVersion(); version < Item.Version) {
      refused = "its version " + std::to_string(version) + " is older than the installed version " +
                std::to_string(Item.Version);
    }
  }
  if (!refused.empty()) {
    // A refused download is of no further use; the installed database stays as it is.
    fs::remove(Download, ec);
    return refused;
  }
  try {
    MoveInto(Download, Item.InstalledFileName);
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

} // namespace fp
