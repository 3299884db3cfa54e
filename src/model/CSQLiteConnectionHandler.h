#pragma once
// The one way the program reads its SQLite database files (line components, compressors,
// pictures, news, system data) and the way the catalogue writer fills a new one. One handler owns
// one connection to one file: callers put SQL text into it, open it, walk the rows of one or more
// result sets with typed field readers, or bind parameter arrays and insert many rows in one
// transaction. Password-protected files are encrypted page by page (SQLCipher).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "model/CDataStorage.h"
#include "model/UDatabaseKey.h"
#include "model/UJpegImage.h"
#include "properties/CStringList.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fp {

// An SQL statement failed, a field is missing, or the handler is used without an open
// connection; the message names the database file.
class ESQLiteError : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
};

class TSQLiteConnectionHandler {
public:
  // Opens ADatabaseFileName. A missing file is created (UTF-8) only with CreateMode. With a
  // password the file's pages are decrypted with it, and the key is proven by a read: a wrong
  // password, like a missing file without CreateMode or any other failure to connect, leaves
  // the handler uninitialised and silent (Initialized() is false).
  // With a derived key a new file is written with it and its salt; an existing one is opened by
  // the derived key and, when that does not open it, by the passphrase.
  TSQLiteConnectionHandler(const std::string& ADatabaseFileName, bool CreateMode, const TDatabaseKey& AKey);
  // Rolls back an array insert that was not committed.
  ~TSQLiteConnectionHandler();
  TSQLiteConnectionHandler(const TSQLiteConnectionHandler&) = delete;
  TSQLiteConnectionHandler& operator=(const TSQLiteConnectionHandler&) = delete;

  static bool DatabaseExists(const std::string& AFileName);
  // A name from data (a table or column name) as an SQL identifier: in double quotes, inner
  // quotes doubled, so that no name can end the statement or change it. A name holding a NUL
  // character raises ESQLiteError.
  static std::string QuoteIdentifier(std::string_view AName);

  // ---- reading ----
  // Appends one line to the SQL text; a batch holds several statements, each ending in ";".
  void AddSQL(std::string_view AStr);
  // Runs the SQL text up to the first statement that returns rows and opens its result set.
  // Raises ESQLiteError for an SQL error or when no statement returns rows.
  void OpenQuery();
  // The same with values from data bound, in order, to the "?" parameters of the statements
  // (as texts), so that no value can end or change the statement. A statement whose parameter
  // count differs from the number of values raises ESQLiteError.
  void OpenQuery(const std::vector<std::string>& TextParams);
  // "?,?,?" for Count parameters of an IN list (at least one).
  static std::string ParamList(std::size_t Count);
  // True while the current result set is not past its last row.
  bool HasData() const;
  void NextData();
  // Moves to the result set of the next statement of the batch that returns rows; afterwards
  // HasData() is false when there is none.
  void NextRecordSet();
  TStringList& SQL() { return FSQL; }
  std::string SQLText() const { return FSQL.Text(); }
  void SetSQLText(std::string_view Value) { FSQL.SetText(Value); }

  // Field readers of the current row. A field name the result set lacks raises ESQLiteError; a
  // value that does not convert raises EConvertError.
  int IntField(std::string_view FieldName, int Default) const;
  double FloatField(std::string_view FieldName, double DefaultValue) const;
  // A NULL field gives an empty text; numbers are written with a "." as decimal separator.
  std::string TextField(std::string_view FieldName) const;
  // IntField(FieldName, 0) != 0.
  bool BoolField(std::string_view FieldName) const;
  // The catalogue marks yes/no columns with an "x": true when the trimmed text is "x" or "X".
  bool xField(std::string_view FieldName) const;
  bool FieldIsNull(std::string_view FieldName) const;
  // The field holds a blob (a picture or another binary stream), not a number or a text.
  bool FieldIsBlob(std::string_view FieldName) const;
  // The bytes of a blob (or text) field; empty for NULL.
  TBytes StreamField(std::string_view FieldName) const;
  // Decodes the JPEG picture of a blob field into AImage; a NULL field leaves AImage unchanged.
  // A field that holds no decodable picture raises EImageError.
  void GetJPEGImage(TImageBuffer& AImage, std::string_view FieldName) const;
  int FieldCount() const;
  // Name and text value of a field by position; an index outside the fields raises EListError.
  std::string GetFieldFullName(int FieldNum) const;
  std::string GetFieldStrValue(int FieldNum) const;
  // Rows of the current result set; 0 when none is open.
  int RecordCount() const;

  // ---- other statements ----
  // Runs every statement of the SQL text; rows are discarded.
  void ExecSQL();
  // PRAGMA user_version; -1 when the handler is not initialised or the pragma fails. Runs apart
  // from the SQL text and the open result set, which stay as they are.
  int DatabaseVersion();
  // Nothing when the handler is not initialised; errors raise.
  void SetDatabaseVersion(int Value);

  // ---- array inserts: many rows with one prepared statement in one transaction ----
  // Begins a transaction for NumParams rows of SQLText, an insert statement with named
  // parameters (":Name"); every parameter of every row starts NULL.
  void StartTransaction(int NumParams, std::string_view SQLText);
  // Before each row: the running parameter index starts at 0 again.
  void InitParamCnt() { FIndex = 0; }
  // Set the parameter at the running index for row RecordNum and advance the index.
  void AddIntValue(int AValue, int RecordNum);
  void AddFloatValue(double AValue, int RecordNum);
  // A text that is blank after trimming is stored as NULL; any other is stored as given.
  void AddTextValue(std::string_view AStr, int RecordNum);
  // Stored as a blob, also when empty (pictures and other binary streams).
  void AddBlobValue(TBytes AValue, int RecordNum);
  // The same for an explicit parameter index; the running index does not move.
  void AddIntValue(int AValue, int ParamNum, int RecordNum);
  void AddTextValue(std::string_view AStr, int ParamNum, int RecordNum);
  // NULL when AValue >= MaxCheck, else AValue.
  void AddLimMaxValue(double AValue, double MaxCheck, int RecordNum);
  // AValue when AValue > MinCheck, else NULL.
  void AddLimMinValue(double AValue, double MinCheck, int RecordNum);
  // Leave the next Cnt parameters NULL.
  void AddEmptyFloatValues(int Cnt) { FIndex += Cnt; }
  void AddEmptyIntValues(int Cnt) { FIndex += Cnt; }
  // Inserts every row and commits; on any error rolls back and raises.
  void CommitTransaction();

  const std::string& DatabaseFileName() const { return FDatabaseFileName; }
  bool Initialized() const { return FInitialized; }

private:
  using TValue = std::variant<std::monostate, std::int64_t, double, std::string, TBytes>;
  struct TResultSet {
    std::vector<std::string> Names;
    std::unordered_map<std::string, int, TCaseInsensitiveHash, TCaseInsensitiveEqual> Index;
    std::vector<std::vector<TValue>> Rows;
    // The field the n-th look-up of a row found: readers ask the fields of every row in the
    // same order, so a name is looked up once per result set and then only checked.
    std::vector<int> ReadOrder;
    std::size_t LookUps = 0;  // look-ups of the current row so far
  };
  struct TConnectionCloser {
    void operator()(sqlite3* Db) const;
  };
  struct TStatementFinalizer {
    void operator()(sqlite3_stmt* Statement) const;
  };
  using TStatement = std::unique_ptr<sqlite3_stmt, TStatementFinalizer>;

  [[noreturn]] void Fail(const std::string& What) const;
  [[noreturn]] void FailSQLite(const std::string& What) const;
  void RequireOpen() const;
  void CloseQuery();
  // Prepares the next statement of FBatch from FBatchPos; empty at the end of the batch.
  TStatement PrepareNext();
  bool OpenNextResultSet();
  // The values of the statement's current row, one per cell of Row; the caller holds the
  // connection's lock.
  static void ReadRow(sqlite3_stmt* Statement, std::vector<TValue>& Row);
  void ExecDirect(const std::string& Sql);
  const TValue& FieldValue(std::string_view FieldName) const;
  const TValue& FieldValue(int FieldNum) const;
  std::string ValueToText(const TValue& Value) const;
  std::int64_t ValueToInt(const TValue& Value, std::string_view FieldName) const;
  void SetParam(int ParamNum, int RecordNum, TValue Value);

  std::unique_ptr<sqlite3, TConnectionCloser> FDatabase;
  TStringList FSQL;
  std::string FDatabaseFileName;
  int FIndex = 0;
  bool FInitialized = false;

  // The batch being read and the result set open in it.
  std::string FBatch;
  std::optional<std::vector<std::string>> FQueryParams;
  std::size_t FBatchPos = 0;
  // Mutable for the read order the field readers learn; one thread reads a handler at a time.
  mutable std::optional<TResultSet> FResult;
  std::size_t FRow = 0;

  // The array insert being prepared.
  TStatement FInsert;
  int FInsertParamCount = 0;
  std::vector<std::vector<TValue>> FParams;
  bool FInTransaction = false;
};

} // namespace fp
