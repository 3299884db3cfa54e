/*
 * Finds and opens the SQLite databases with code numbers and keeps one module for each of the two
 * kinds. The file is chosen first, from session or program folder and for compressors also by
 * language; the base class then opens it, and the compressor module finally reads its attribute
 * groups and decimal separator. A missing file gives a module without data, while one that cannot
 * be opened raises an error.
 */
#include "ui/foundation/DMCodeNumberData.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "properties/UExceptions.h"
#include "properties/UFileUtilities.h"
#include "properties/UText.h"
#include "session/CProductVersionHandler.h"
#include "session/CSessionHandler.h"

namespace fp {

namespace {

// A path that cannot be examined counts as not existing, because the error code overload does not
// throw.
bool IsExistingFile(const std::string& FileName) {
  std::error_code ec;
  return std::filesystem::is_regular_file(FileName, ec);
}

// A language code that can stand in a file name as it is.
bool PlainName(const std::string& Code) {
  // The explicit length 3 keeps the null character in the set; without it the literal would end
  // there and only the two slashes would be looked for.
  return !Code.empty() && Code.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos &&
         Code.find("..") == std::string::npos;
}

// Falls back to the program folder both without a session and when the session names no file. The
// result may still be a file that does not exist.
std::string DatabaseFromSession(std::string_view ID, const std::string& FileName) {
  if (Session::exists()) {
    const std::string file = Session::get().DatabaseVersions().DatabaseFileName(ID);
    if (!file.empty())
      return file;
  }
  return ProductVersionHandler().PFDir() + FileName;
}

template <class T>
std::unique_ptr<T>& TheCodeNumberData() {
  // Each module type T gets its own static pointer, created empty on first use.
  static std::unique_ptr<T> instance;
  return instance;
}

template <class T>
T& Existing(const char* What) {
  if (!TheCodeNumberData<T>())
    throw EFrostplannerError(std::string("The ") + What + " data module has not been created");
  return *TheCodeNumberData<T>();
}

} // namespace

TCodeNumberDatabase::TCodeNumberDatabase(const std::string& DatabaseFile) : FDatabaseFile(DatabaseFile) {
  if (!IsExistingFile(FDatabaseFile))
    return;
  // Held locally until it proves to be initialised, so FConnection is either null or a working
  // connection.
  auto connection = std::make_unique<TSQLiteConnectionHandler>(FDatabaseFile, false, "");
  if (!connection->Initialized())
    throw ESQLiteError("The code-number database \"" + FDatabaseFile + "\" could not be opened");
  FConnection = std::move(connection);
}

TSQLiteConnectionHandler& TCodeNumberDatabase::Connection() const {
  if (!FConnection)
    throw ESQLiteError("The code-number database \"" + FDatabaseFile + "\" is not there");
  return *FConnection;
}

std::string TDataModuleACData::DefaultDatabaseFile() { return DatabaseFromSession("ACData", "ACDataDB.db3"); }

std::string CCDataDatabaseFile(const std::string& ProgramFolder, const std::string& DefaultFile,
                               const std::string& LangCode) {
  // The code is checked before it becomes part of a path, so a code such as "../x" yields
  // DefaultFile.
  if (SameText(LangCode, "en") || !PlainName(LangCode))
    return DefaultFile;
  const std::string edition = IncludeTrailingPathDelimiter(ProgramFolder) + "CCDataDB_" + LangCode + ".db3";
  return IsExistingFile(edition) ? edition : DefaultFile;
}

// Needs an existing session; unlike DatabaseFromSession it does not check for one.
TCCDataOptions TCCDataOptions::FromSession() {
  TSessionHandler& session = Session::get();
  TCCDataOptions options;
  options.HasCompressorData = session.HasCompressors();
  options.ProgramFolder = session.VersionHandler().PFDir();
  options.DefaultFile = DatabaseFromSession("CCData", "CCDataDB.db3");
  options.LangCode = session.UsedLangCode();
  return options;
}

// Without compressor data the base class gets an empty path, which is no regular file, so nothing
// is opened.
TDataModuleCCData::TDataModuleCCData(const TCCDataOptions& Options)
    : TCodeNumberDatabase(Options.HasCompressorData
                              ? CCDataDatabaseFile(Options.ProgramFolder, Options.DefaultFile, Options.LangCode)
                              : std::string()) {
  if (!HasData())
    return;
  LoadAttributeGroups();
  // A path other than the default means a language edition was chosen. For "de" the separator then
  // becomes a comma; one that is not a single ASCII character does not fit the char, and the point
  // stays.
  if (DatabaseFile() != Options.DefaultFile) {
    const QString point = QLocale(QString::fromStdString(Options.LangCode)).decimalPoint();
    if (point.size() == 1 && point[0].unicode() < 0x80)
      FDecimalSeparator = static_cast<char>(point[0].unicode());
  }
}

void TDataModuleCCData::LoadAttributeGroups() {
  TSQLiteConnectionHandler& db = Connection();
  db.SetSQLText("SELECT * FROM AttributeGroups;");
  db.OpenQuery();
  for (; db.HasData(); db.NextData()) {
    // The negative default makes a row without a channel value fail the test like a negative one;
    // channel 0 passes.
    if (db.IntField("Publication_channels", -10) < 0)
      continue;
    FGroupList.Add(std::make_unique<TAttributeGroup>(
        TAttributeGroup{db.TextField("Name"), db.IntField("ID", 0), db.IntField("Sort_order", 0)}));
  }
  FGroupList.SortGroups();
}

TDataModuleACData& DataModuleACData() { return Existing<TDataModuleACData>("line-component code-number"); }
bool DataModuleACDataExists() { return TheCodeNumberData<TDataModuleACData>() != nullptr; }
// The new module is already built when the old one is released, so both exist for a moment.
void SetDataModuleACData(std::unique_ptr<TDataModuleACData> Module) { TheCodeNumberData<TDataModuleACData>() = std::move(Module); }
TDataModuleCCData& DataModuleCCData() { return Existing<TDataModuleCCData>("compressor code-number"); }
bool DataModuleCCDataExists() { return TheCodeNumberData<TDataModuleCCData>() != nullptr; }
void SetDataModuleCCData(std::unique_ptr<TDataModuleCCData> Module) { TheCodeNumberData<TDataModuleCCData>() = std::move(Module); }

} // namespace fp
