#include "model/CSQLiteConnectionHandler.h"

#include <cmath>
#include <filesystem>
#include <limits>

// The encryption entry points (sqlite3_key) are declared only with the codec switched on.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "properties/UMath.h"

namespace fp {

namespace {

bool IsBlankText(std::string_view Text) { return Trim(Text).empty(); }

// SQLite gives every connection a block of page-cache slots ahead of its first read and writes
// into each slot, about 440 KB a connection; the start opens ten databases and reads a few pages
// of most of them, so the program asks for the pages as they are read instead. Set before SQLite
// initialises itself, so before the first connection.
void ReserveNoPageCacheAhead() {
  [[maybe_unused]] static const int configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
}

// A reader may ask a field more than once a row; a row read again and again without moving on
// learns no further than this many look-ups a field.
constexpr std::size_t MaxLearnedLookUps = 4;

// Holds a connection's own lock for its lifetime (nothing when SQLite runs without locks).
class TConnectionLock {
public:
  explicit TConnectionLock(sqlite3* Db) : FMutex(sqlite3_db_mutex(Db)) { sqlite3_mutex_enter(FMutex); }
  ~TConnectionLock() { sqlite3_mutex_leave(FMutex); }
  TConnectionLock(const TConnectionLock&) = delete;
  TConnectionLock& operator=(const TConnectionLock&) = delete;

private:
  sqlite3_mutex* FMutex;
};

} // namespace

void TSQLiteConnectionHandler::TConnectionCloser::operator()(sqlite3* Db) const { sqlite3_close_v2(Db); }

void TSQLiteConnectionHandler::TStatementFinalizer::operator()(sqlite3_stmt* Statement) const {
  sqlite3_finalize(Statement);
}

TSQLiteConnectionHandler::TSQLiteConnectionHandler(const std::string& ADatabaseFileName, bool CreateMode,
                                                   const TDatabaseKey& AKey)
    : FDatabaseFileName(ADatabaseFileName) {
  ReserveNoPageCacheAhead();
  if (!CreateMode && !DatabaseExists(ADatabaseFileName))
    return;
  // SQLCipher takes a key given as x'<hex digits>' as the page key itself: 64 digits with the
  // salt read from the file, 96 digits with the salt a new file gets.
  std::vector<std::string> keys;
  if (!AKey.DerivedKey.empty())
    keys.push_back("x'" + AKey.DerivedKey + (CreateMode ? AKey.Salt : std::string()) + "'");
  if (!AKey.Passphrase.empty() && (keys.empty() || !CreateMode))
    keys.push_back(AKey.Passphrase);
  if (keys.empty())
    keys.emplace_back();
  const int flags = SQLITE_OPEN_READWRITE | (CreateMode ? SQLITE_OPEN_CREATE : 0);
  for (const std::string& key : keys) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(ADatabaseFileName.c_str(), &raw, flags, nullptr);
    std::unique_ptr<sqlite3, TConnectionCloser> database(raw);
    if (opened != SQLITE_OK)
      return;
    if (!key.empty() && sqlite3_key(raw, key.data(), static_cast<int>(key.size())) != SQLITE_OK)
      continue;
    // A wrong key (or a file that is no database) shows only when pages are read.
    if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK)
      continue;
    FDatabase = std::move(database);
    FInitialized = true;
    return;
  }
}

TSQLiteConnectionHandler::~TSQLiteConnectionHandler() {
  CloseQuery();
  FInsert.reset();
  if (FInTransaction && FDatabase)
    sqlite3_exec(FDatabase.get(), "ROLLBACK;", nullptr, nullptr, nullptr);
}

bool TSQLiteConnectionHandler::DatabaseExists(const std::string& AFileName) {
  std::error_code error;
  return std::filesystem::is_regular_file(AFileName, error);
}

void TSQLiteConnectionHandler::Fail(const std::string& What) const {
  throw ESQLiteError(What + " (database \"" + FDatabaseFileName + "\")");
}

void TSQLiteConnectionHandler::FailSQLite(const std::string& What) const {
  Fail(What + ": " + sqlite3_errmsg(FDatabase.get()));
}

void TSQLiteConnectionHandler::RequireOpen() const {
  if (!FInitialized)
    Fail("The database is not open");
}

// ---- reading ----

void TSQLiteConnectionHandler::AddSQL(std::string_view AStr) { FSQL.Add(std::string(AStr)); }

void TSQLiteConnectionHandler::CloseQuery() {
  FResult.reset();
  FRow = 0;
  FBatch.clear();
  FBatchPos = 0;
  FQueryParams.reset();
}

TSQLiteConnectionHandler::TStatement TSQLiteConnectionHandler::PrepareNext() {
  while (FBatchPos < FBatch.size()) {
    sqlite3_stmt* raw = nullptr;
    const char* start = FBatch.c_str() + FBatchPos;
    const char* tail = nullptr;
    const int prepared = sqlite3_prepare_v2(FDatabase.get(), start, static_cast<int>(FBatch.size() - FBatchPos),
                                            &raw, &tail);
    TStatement statement(raw);
    if (prepared != SQLITE_OK)
      FailSQLite("SQL error in \"" + Trim(std::string_view(start).substr(0, 200)) + "\"");
    FBatchPos = tail == nullptr ? FBatch.size() : static_cast<std::size_t>(tail - FBatch.c_str());
    if (statement)
      return statement;
    // Only blanks or comments were left.
  }
  return nullptr;
}

void TSQLiteConnectionHandler::ReadRow(sqlite3_stmt* Statement, std::vector<TValue>& Row) {
  for (std::size_t c = 0; c < Row.size(); ++c) {
    sqlite3_value* const cell = sqlite3_column_value(Statement, static_cast<int>(c));
    TValue& value = Row[c];
    switch (sqlite3_value_type(cell)) {
    case SQLITE_INTEGER:
      value = static_cast<std::int64_t>(sqlite3_value_int64(cell));
      break;
    case SQLITE_FLOAT:
      value = sqlite3_value_double(cell);
      break;
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
      value = std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(cell)));
      break;
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_value_blob(cell));
      value = TBytes(bytes, bytes + sqlite3_value_bytes(cell));
      break;
    }
    default:
      break;
    }
  }
}

bool TSQLiteConnectionHandler::OpenNextResultSet() {
  FResult.reset();
  FRow = 0;
  while (TStatement statement = PrepareNext()) {
    sqlite3_stmt* s = statement.get();
    if (FQueryParams) {
      const int count = sqlite3_bind_parameter_count(s);
      if (count != static_cast<int>(FQueryParams->size()))
        Fail("The statement \"" + Trim(sqlite3_sql(s)) + "\" has " + std::to_string(count) + " parameters, " +
             std::to_string(FQueryParams->size()) + " values given");
      for (int p = 0; p < count; ++p) {
        const std::string& value = (*FQueryParams)[static_cast<std::size_t>(p)];
        if (sqlite3_bind_text(s, p + 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
          FailSQLite("Binding parameter " + std::to_string(p + 1));
      }
    }
    const int columns = sqlite3_column_count(s);
    TResultSet result;
    for (int c = 0; c < columns; ++c) {
      result.Names.emplace_back(sqlite3_column_name(s, c));
      result.Index.emplace(result.Names.back(), c);
    }
    // The connection's lock is taken once per row, not by every column read: the values of the
    // row are read from the statement's own cells while it is held, so that no other thread
    // using the connection can step the statement under them.
    int stepped = SQLITE_ROW;
    do {
      const TConnectionLock lock(FDatabase.get());
      stepped = sqlite3_step(s);
      if (stepped == SQLITE_ROW)
        ReadRow(s, result.Rows.emplace_back(static_cast<std::size_t>(columns)));
    } while (stepped == SQLITE_ROW);
    if (stepped != SQLITE_DONE)
      FailSQLite("SQL error in \"" + Trim(sqlite3_sql(s)) + "\"");
    if (columns > 0) {
      FResult = std::move(result);
      return true;
    }
  }
  return false;
}

std::string TSQLiteConnectionHandler::QuoteIdentifier(std::string_view AName) {
  if (AName.find('\0') != std::string_view::npos)
    throw ESQLiteError("A name holding a NUL character cannot name a table or column");
  return "\"" + ReplaceAll(AName, "\"", "\"\"") + "\"";
}

void TSQLiteConnectionHandler::OpenQuery() {
  RequireOpen();
  CloseQuery();
  FBatch = SQLText();
  if (!OpenNextResultSet()) {
    CloseQuery();
    Fail("The SQL text returns no rows");
  }
}

void TSQLiteConnectionHandler::OpenQuery(const std::vector<std::string>& TextParams) {
  RequireOpen();
  CloseQuery();
  FBatch = SQLText();
  FQueryParams = TextParams;
  if (!OpenNextResultSet()) {
    CloseQuery();
    Fail("The SQL text returns no rows");
  }
}

std::string TSQLiteConnectionHandler::ParamList(std::size_t Count) {
  std::string list = "?";
  for (std::size_t i = 1; i < Count; ++i)
    list += ",?";
  return list;
}

bool TSQLiteConnectionHandler::HasData() const { return FResult && FRow < FResult->Rows.size(); }

void TSQLiteConnectionHandler::NextData() {
  if (HasData()) {
    ++FRow;
    FResult->LookUps = 0;
  }
}

void TSQLiteConnectionHandler::NextRecordSet() {
  RequireOpen();
  if (!OpenNextResultSet())
    CloseQuery();
}

const TSQLiteConnectionHandler::TValue& TSQLiteConnectionHandler::FieldValue(std::string_view FieldName) const {
  if (!HasData())
    Fail("No current record to read the field \"" + std::string(FieldName) + "\" from");
  TResultSet& result = *FResult;
  const std::size_t lookUp = result.LookUps++;
  if (lookUp < result.ReadOrder.size()) {
    const int known = result.ReadOrder[lookUp];
    const std::string& name = result.Names[static_cast<std::size_t>(known)];
    if (name == FieldName || SameText(name, FieldName))
      return result.Rows[FRow][static_cast<std::size_t>(known)];
  }
  const auto found = result.Index.find(FieldName);
  if (found == result.Index.end())
    Fail("Field \"" + std::string(FieldName) + "\" not found");
  if (lookUp < result.ReadOrder.size())
    result.ReadOrder[lookUp] = found->second;
  else if (lookUp == result.ReadOrder.size() && lookUp < MaxLearnedLookUps * result.Names.size())
    result.ReadOrder.push_back(found->second);
  return result.Rows[FRow][static_cast<std::size_t>(found->second)];
}

const TSQLiteConnectionHandler::TValue& TSQLiteConnectionHandler::FieldValue(int FieldNum) const {
  if (FieldNum < 0 || FieldNum >= FieldCount())
    throw EListError("Field index out of bounds (" + std::to_string(FieldNum) + ")");
  if (!HasData())
    Fail("No current record to read field " + std::to_string(FieldNum) + " from");
  return FResult->Rows[FRow][static_cast<std::size_t>(FieldNum)];
}

std::string TSQLiteConnectionHandler::ValueToText(const TValue& Value) const {
  if (const auto* integer = std::get_if<std::int64_t>(&Value))
    return std::to_string(*integer);
  if (const auto* real = std::get_if<double>(&Value))
    return FloatToStr(*real);
  if (const auto* text = std::get_if<std::string>(&Value))
    return *text;
  if (const auto* bytes = std::get_if<TBytes>(&Value))
    return std::string(bytes->begin(), bytes->end());
  return {};
}

std::int64_t TSQLiteConnectionHandler::ValueToInt(const TValue& Value, std::string_view FieldName) const {
  std::optional<std::int64_t> result;
  if (const auto* integer = std::get_if<std::int64_t>(&Value))
    result = *integer;
  else if (const auto* real = std::get_if<double>(&Value); real != nullptr && std::abs(*real) < 9e18)
    result = Round(*real);
  else if (const auto* text = std::get_if<std::string>(&Value)) {
    result = TryStrToInt64(*text);
    if (!result)
      if (const auto number = TryStrToFloat(*text); number && std::abs(*number) < 9e18)
        result = Round(*number);
  }
  if (!result)
    throw EConvertError("Field \"" + std::string(FieldName) + "\" holds no integer (database \"" + FDatabaseFileName + "\")");
  return *result;
}

int TSQLiteConnectionHandler::IntField(std::string_view FieldName, int Default) const {
  const TValue& value = FieldValue(FieldName);
  if (std::holds_alternative<std::monostate>(value))
    return Default;
  const std::int64_t integer = ValueToInt(value, FieldName);
  if (integer < std::numeric_limits<int>::min() || integer > std::numeric_limits<int>::max())
    throw EConvertError("Field \"" + std::string(FieldName) + "\" holds " + std::to_string(integer) +
                        ", beyond a 32-bit integer (database \"" + FDatabaseFileName + "\")");
  return static_cast<int>(integer);
}

double TSQLiteConnectionHandler::FloatField(std::string_view FieldName, double DefaultValue) const {
  const TValue& value = FieldValue(FieldName);
  if (std::holds_alternative<std::monostate>(value))
    return DefaultValue;
  if (const auto* integer = std::get_if<std::int64_t>(&value))
    return static_cast<double>(*integer);
  if (const auto* real = std::get_if<double>(&value))
    return *real;
  if (const auto* text = std::get_if<std::string>(&value))
    if (const auto number = TryStrToFloat(*text))
      return *number;
  throw EConvertError("Field \"" + std::string(FieldName) + "\" holds no number (database \"" + FDatabaseFileName + "\")");
}

std::string TSQLiteConnectionHandler::TextField(std::string_view FieldName) const {
  return ValueToText(FieldValue(FieldName));
}

bool TSQLiteConnectionHandler::BoolField(std::string_view FieldName) const { return IntField(FieldName, 0) != 0; }

bool TSQLiteConnectionHandler::xField(std::string_view FieldName) const {
  return SameText(Trim(TextField(FieldName)), "x");
}

bool TSQLiteConnectionHandler::FieldIsNull(std::string_view FieldName) const {
  return std::holds_alternative<std::monostate>(FieldValue(FieldName));
}

bool TSQLiteConnectionHandler::FieldIsBlob(std::string_view FieldName) const {
  return std::holds_alternative<TBytes>(FieldValue(FieldName));
}

TBytes TSQLiteConnectionHandler::StreamField(std::string_view FieldName) const {
  const TValue& value = FieldValue(FieldName);
  if (const auto* bytes = std::get_if<TBytes>(&value))
    return *bytes;
  if (const auto* text = std::get_if<std::string>(&value))
    return TBytes(text->begin(), text->end());
  if (std::holds_alternative<std::monostate>(value))
    return {};
  throw EConvertError("Field \"" + std::string(FieldName) + "\" holds a number, not a blob (database \"" +
                      FDatabaseFileName + "\")");
}

void TSQLiteConnectionHandler::GetJPEGImage(TImageBuffer& AImage, std::string_view FieldName) const {
  if (FieldIsNull(FieldName))
    return;
  const TBytes bytes = StreamField(FieldName);
  try {
    DecodeJpeg(bytes, AImage);
  } catch (const EImageError& error) {
    throw EImageError("Field \"" + std::string(FieldName) + "\": " + error.what() + " (database \"" +
                      FDatabaseFileName + "\")");
  }
}

int TSQLiteConnectionHandler::FieldCount() const {
  return FResult ? static_cast<int>(FResult->Names.size()) : 0;
}

std::string TSQLiteConnectionHandler::GetFieldFullName(int FieldNum) const {
  if (FieldNum < 0 || FieldNum >= FieldCount())
    throw EListError("Field index out of bounds (" + std::to_string(FieldNum) + ")");
  return FResult->Names[static_cast<std::size_t>(FieldNum)];
}

std::string TSQLiteConnectionHandler::GetFieldStrValue(int FieldNum) const { return ValueToText(FieldValue(FieldNum)); }

int TSQLiteConnectionHandler::RecordCount() const { return FResult ? static_cast<int>(FResult->Rows.size()) : 0; }

// ---- other statements ----

void TSQLiteConnectionHandler::ExecDirect(const std::string& Sql) {
  char* message = nullptr;
  if (sqlite3_exec(FDatabase.get(), Sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string reason = message != nullptr ? message : sqlite3_errmsg(FDatabase.get());
    sqlite3_free(message);
    Fail("SQL error in \"" + Trim(Sql) + "\": " + reason);
  }
}

void TSQLiteConnectionHandler::ExecSQL() {
  RequireOpen();
  CloseQuery();
  ExecDirect(SQLText());
}

int TSQLiteConnectionHandler::DatabaseVersion() {
  if (!FInitialized)
    return -1;
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(FDatabase.get(), "PRAGMA user_version;", -1, &raw, nullptr) != SQLITE_OK)
    return -1;
  const TStatement statement(raw);
  if (sqlite3_step(raw) != SQLITE_ROW || sqlite3_column_type(raw, 0) == SQLITE_NULL)
    return -1;
  return sqlite3_column_int(raw, 0);
}

void TSQLiteConnectionHandler::SetDatabaseVersion(int Value) {
  if (!FInitialized)
    return;
  ExecDirect("PRAGMA user_version = " + std::to_string(Value) + ";");
}

// ---- array inserts ----

void TSQLiteConnectionHandler::StartTransaction(int NumParams, std::string_view SQLText) {
  RequireOpen();
  if (FInTransaction)
    Fail("An array insert is already open");
  if (NumParams < 0)
    Fail("Negative row count " + std::to_string(NumParams) + " for an array insert");
  CloseQuery();
  SetSQLText(SQLText);
  sqlite3_stmt* raw = nullptr;
  const std::string text(SQLText);
  if (sqlite3_prepare_v2(FDatabase.get(), text.c_str(), static_cast<int>(text.size()), &raw, nullptr) != SQLITE_OK ||
      raw == nullptr) {
    sqlite3_finalize(raw);
    if (raw == nullptr && sqlite3_errcode(FDatabase.get()) == SQLITE_OK)
      Fail("No statement in \"" + Trim(text) + "\"");
    FailSQLite("SQL error in \"" + Trim(text) + "\"");
  }
  TStatement statement(raw);
  ExecDirect("BEGIN;");
  FInsert = std::move(statement);
  FInsertParamCount = sqlite3_bind_parameter_count(raw);
  FParams.assign(static_cast<std::size_t>(NumParams), std::vector<TValue>(static_cast<std::size_t>(FInsertParamCount)));
  FInTransaction = true;
  FIndex = 0;
}

void TSQLiteConnectionHandler::SetParam(int ParamNum, int RecordNum, TValue Value) {
  if (!FInTransaction)
    Fail("No array insert is open");
  if (ParamNum < 0 || ParamNum >= FInsertParamCount)
    Fail("Parameter index " + std::to_string(ParamNum) + " outside the statement's " +
         std::to_string(FInsertParamCount) + " parameters");
  if (RecordNum < 0 || static_cast<std::size_t>(RecordNum) >= FParams.size())
    Fail("Row " + std::to_string(RecordNum) + " outside the array insert's " + std::to_string(FParams.size()) + " rows");
  FParams[static_cast<std::size_t>(RecordNum)][static_cast<std::size_t>(ParamNum)] = std::move(Value);
}

void TSQLiteConnectionHandler::AddIntValue(int AValue, int RecordNum) {
  SetParam(FIndex, RecordNum, std::int64_t{AValue});
  ++FIndex;
}

void TSQLiteConnectionHandler::AddFloatValue(double AValue, int RecordNum) {
  SetParam(FIndex, RecordNum, AValue);
  ++FIndex;
}

void TSQLiteConnectionHandler::AddTextValue(std::string_view AStr, int RecordNum) {
  AddTextValue(AStr, FIndex, RecordNum);
  ++FIndex;
}

void TSQLiteConnectionHandler::AddBlobValue(TBytes AValue, int RecordNum) {
  SetParam(FIndex, RecordNum, std::move(AValue));
  ++FIndex;
}

void TSQLiteConnectionHandler::AddIntValue(int AValue, int ParamNum, int RecordNum) {
  SetParam(ParamNum, RecordNum, std::int64_t{AValue});
}

void TSQLiteConnectionHandler::AddTextValue(std::string_view AStr, int ParamNum, int RecordNum) {
  SetParam(ParamNum, RecordNum, IsBlankText(AStr) ? TValue{} : TValue{std::string(AStr)});
}

void TSQLiteConnectionHandler::AddLimMaxValue(double AValue, double MaxCheck, int RecordNum) {
  SetParam(FIndex, RecordNum, AValue >= MaxCheck ? TValue{} : TValue{AValue});
  ++FIndex;
}

void TSQLiteConnectionHandler::AddLimMinValue(double AValue, double MinCheck, int RecordNum) {
  SetParam(FIndex, RecordNum, AValue > MinCheck ? TValue{AValue} : TValue{});
  ++FIndex;
}

void TSQLiteConnectionHandler::CommitTransaction() {
  if (!FInTransaction)
    Fail("No array insert is open");
  sqlite3_stmt* statement = FInsert.get();
  std::string failure;
  for (std::size_t row = 0; row < FParams.size() && failure.empty(); ++row) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (std::size_t p = 0; p < FParams[row].size(); ++p) {
      const int index = static_cast<int>(p) + 1;
      const TValue& value = FParams[row][p];
      if (const auto* integer = std::get_if<std::int64_t>(&value))
        sqlite3_bind_int64(statement, index, *integer);
      else if (const auto* real = std::get_if<double>(&value))
        sqlite3_bind_double(statement, index, *real);
      else if (const auto* text = std::get_if<std::string>(&value))
        sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
      else if (const auto* bytes = std::get_if<TBytes>(&value)) {
        // A null data pointer would bind NULL: an empty stream is an empty blob.
        if (bytes->empty())
          sqlite3_bind_zeroblob(statement, index, 0);
        else
          sqlite3_bind_blob(statement, index, bytes->data(), static_cast<int>(bytes->size()), SQLITE_TRANSIENT);
      }
    }
    if (sqlite3_step(statement) != SQLITE_DONE)
      failure = "Row " + std::to_string(row) + " of \"" + Trim(sqlite3_sql(statement)) + "\": " +
                sqlite3_errmsg(FDatabase.get());
  }
  FInsert.reset();
  FParams.clear();
  FInTransaction = false;
  if (failure.empty() && sqlite3_exec(FDatabase.get(), "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK)
    failure = std::string("Commit failed: ") + sqlite3_errmsg(FDatabase.get());
  if (!failure.empty()) {
    sqlite3_exec(FDatabase.get(), "ROLLBACK;", nullptr, nullptr, nullptr);
    Fail(failure);
  }
}

} // namespace fp
