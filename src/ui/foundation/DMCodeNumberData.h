#pragma once
// The code-number databases the selection screens query: "ACDataDB.db3" for the line components
// and the compressor code-number and technical-data database, "CCDataDB.db3" or its edition in
// the user's language "CCDataDB_<code>.db3", with the attribute groups that order the compressor
// data categories. A missing database only means the screens have no code numbers to show.

#include <memory>
#include <string>

#include "model/CSQLiteConnectionHandler.h"
#include "selections/CCCDataCategory.h"

namespace fp {

// One connection to a code-number database, open from creation to the end when its file exists.
class TCodeNumberDatabase {
public:
  // HasData: the file exists and was opened. A file that exists but does not open raises
  // ESQLiteError naming it.
  explicit TCodeNumberDatabase(const std::string& DatabaseFile);
  TCodeNumberDatabase(const TCodeNumberDatabase&) = delete;
  TCodeNumberDatabase& operator=(const TCodeNumberDatabase&) = delete;

  bool HasData() const { return FConnection != nullptr; }
  const std::string& DatabaseFile() const { return FDatabaseFile; }
  // The connection the screens query; raises ESQLiteError without data.
  TSQLiteConnectionHandler& Connection() const;

private:
  std::string FDatabaseFile;
  std::unique_ptr<TSQLiteConnectionHandler> FConnection;
};

class TDataModuleACData : public TCodeNumberDatabase {
public:
  using TCodeNumberDatabase::TCodeNumberDatabase;
  // The session's copy of "ACDataDB.db3" (a newer download in the data folder wins), else the
  // program folder's.
  static std::string DefaultDatabaseFile();
};

// Where the compressor code-number database of a language lies: DefaultFile for English (any
// letter case), a language code that is no plain name (a separator, ".." or nothing) and a
// language without its own edition; else ProgramFolder + "CCDataDB_" + code + ".db3".
std::string CCDataDatabaseFile(const std::string& ProgramFolder, const std::string& DefaultFile,
                               const std::string& LangCode);

struct TCCDataOptions {
  // Without compressor data no file is looked at.
  bool HasCompressorData = false;
  std::string ProgramFolder;
  // The English "CCDataDB.db3" to read.
  std::string DefaultFile;
  std::string LangCode;

  // The session's compressor flag, language and database copy, the program folder.
  static TCCDataOptions FromSession();
};

class TDataModuleCCData : public TCodeNumberDatabase {
public:
  // Opens the database of the language and loads the published attribute groups, sorted.
  explicit TDataModuleCCData(const TCCDataOptions& Options);

  const TAttributeGroupList& GroupList() const { return FGroupList; }
  // The decimal separator the figures of its texts are written with: the language's in an
  // edition of a language ("3,48 m³/h" in German), a point in the English one.
  char DecimalSeparator() const { return FDecimalSeparator; }

private:
  // Groups with a publication channel of 0 or more; NULL and negative channels stay out.
  void LoadAttributeGroups();

  TAttributeGroupList FGroupList;
  char FDecimalSeparator = '.';
};

// The process-wide modules start-up makes after the main window; each raises EFrostplannerError
// before it is made. Installing nullptr ends one (shutdown, tests).
TDataModuleACData& DataModuleACData();
bool DataModuleACDataExists();
void SetDataModuleACData(std::unique_ptr<TDataModuleACData> Module);
TDataModuleCCData& DataModuleCCData();
bool DataModuleCCDataExists();
void SetDataModuleCCData(std::unique_ptr<TDataModuleCCData> Module);

} // namespace fp
