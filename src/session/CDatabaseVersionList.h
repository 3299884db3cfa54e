#pragma once
// The eight product databases the program runs with, and their versions: the version of each
// local file, the version the update server offers, and the downloaded newer files waiting to be
// installed. Downloads are installed at the next start, before any database is opened, into the
// user's data folder (the program folder may be read-only); a database is then read from the
// data folder when the copy there is at least as new as the program's own.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/CSQLiteConnectionHandler.h"
#include "properties/CStringList.h"

namespace fp {

// The keys of the two protected databases; they come from the catalogue and compressor
// subsystems.
struct TDatabasePasswords {
  TDatabaseKey ACPerformance;
  TDatabaseKey CCPerformance;
};

// A settings file that could not be read and was set aside.
struct TSetAsideFile {
  std::string Where;
  std::string Why;
  // Why, composed again in the language in force when it is told (empty: Why as it stands).
  std::function<std::string()> Retell;
  std::string WhyNow() const { return Retell ? Retell() : Why; }
};

struct TDatabaseVersion {
  std::string ID;
  // The file the program reads: the data-folder copy when it is at least as new as the
  // program's own, else the program's own.
  std::string FileName;
  TDatabaseKey Password;
  int Version = -1;
  int ServerVersion = -1;
  // A downloaded newer file waiting to be installed; empty when none.
  std::string UpdateFile;
  bool IncInVerStr = true;
  // The copy that came with the program, and where an installed download goes.
  std::string ProgramFileName;
  std::string InstalledFileName;
  // The connection to FileName through which its version was read, kept for whoever loads the
  // database so that the file is opened (and a protected file's key derived) once at start.
  // Empty for a file that did not open, and once taken or closed.
  std::unique_ptr<TSQLiteConnectionHandler> Connection;

  bool NewDatabase() const { return Version < ServerVersion; }
};

class TDatabaseVersionList {
public:
  // The section of the program ini that records downloads waiting to be installed.
  static constexpr std::string_view UpdatesSection = "DataBaseUpdates";

  // Registers the databases of DBPath (the program folder), installs the downloads that
  // IniFilename records into DataPath (the user's data folder), and reads the local versions.
  // What could not be installed is in UpdateReports.
  TDatabaseVersionList(const std::string& DBPath, const std::string& DataPath, const std::string& IniFilename,
                       const TDatabasePasswords& Passwords);
  TDatabaseVersionList(const TDatabaseVersionList&) = delete;
  TDatabaseVersionList& operator=(const TDatabaseVersionList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  TDatabaseVersion& Items(int Index);
  const TDatabaseVersion& Items(int Index) const;
  // The database of that identifier (without regard to case), nullptr when none.
  TDatabaseVersion* Find(std::string_view ID);
  // The file the program reads for a database ID (see TDatabaseVersion::FileName).
  std::string DatabaseFileName(std::string_view ID) const;

  // Reads the version of every file ("PRAGMA user_version"), -1 for a missing or unreadable one,
  // and chooses the file the program reads; the connection to that file stays open (Connection).
  void GetLocalVersions();
  // The open connection to the file the program reads for ID, handed over once; nullptr when
  // there is none (an unknown ID, a file that did not open, or one taken or closed before).
  std::unique_ptr<TSQLiteConnectionHandler> TakeConnection(std::string_view ID);
  // Closes the connections nobody took.
  void CloseConnections();
  // The versions of the counted databases whose file existed when the versions were read and
  // whose version is above 0, in list order, joined by "."; the same text all run long.
  std::string VersionStr() const;
  // One line of the server's version file: an ID, "=", a whole number. Anything else is ignored.
  void SetServerVersion(std::string_view AIDstr);
  bool DBUpdateAvailable() const;
  // Per database "ID. version. server version" and "\n\r".
  std::string DBUpdateStatus() const;
  // Writes every database's UpdateFile, empty ones included, into the ini section. The list
  // stays usable; writing again writes the same section.
  void RecordDownloads() const;

  // One line per download that was refused or could not be installed at creation.
  const TStringList& UpdateReports() const { return FUpdateReports; }
  // The program ini when it could not be read at creation: where it was set aside (its own name
  // when it could not be moved) and why it was refused.
  const std::optional<TSetAsideFile>& DamagedIni() const { return FDamagedIni; }

private:
  void Register(std::string ID, std::string FileName, TDatabaseKey Password, bool IncInVerStr);
  void ApplyDatabaseUpdates();
  // Installs one download; an empty text on success, else why it was refused.
  std::string InstallDownload(TDatabaseVersion& Item, const std::string& Download);

  std::vector<std::unique_ptr<TDatabaseVersion>> FItems;
  std::string FPath;
  std::string FDataPath;
  std::string FIniFilename;
  TStringList FUpdateReports;
  std::optional<TSetAsideFile> FDamagedIni;
};

// The version stored in a database file (opened with Password, an existing file only); -1 when it
// cannot be opened.
int ReadDatabaseVersion(const std::string& FileName, const TDatabaseKey& Password);
// A connection to an existing database file that opens with Password; nullptr otherwise.
std::unique_ptr<TSQLiteConnectionHandler> OpenExistingDatabase(const std::string& FileName,
                                                                const TDatabaseKey& Password);

} // namespace fp
