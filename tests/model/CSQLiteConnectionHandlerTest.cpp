/*
 * Exercises TSQLiteConnectionHandler against real encrypted files on disk: opening by password or
 * derived key, queries, typed field reads, array inserts and error reports. SetUp writes a small
 * catalogue and closes it; tests that need it then reach it through connections from Open, so what
 * they read has passed through the file. SQL text is collected first, then run by ExecSQL or
 * OpenQuery, after which HasData, NextData and NextRecordSet walk the rows. Array inserts follow a
 * fixed order: StartTransaction, then InitParamCnt and the values for each row, then
 * CommitTransaction. Expected values depend on the rows of SetUp, so changing one affects several
 * tests.
 */
#include "model/CSQLiteConnectionHandler.h"

#include <gtest/gtest.h>

// Has to stand before the include, because the header declares SQLCipher's key functions only
// under this macro.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestJpeg.h"
#include "common/TestSupport.h"

namespace fp {
namespace {

// Holds UTF-8 bytes beyond ASCII, so the password must reach the cipher byte for byte. A hex
// escape takes in every hex digit that follows it; this one ends only because the next letter is
// not one.
constexpr const char* Password = "K\xC3\xA4lte-2024!";

// Builds an SQL blob literal with two digits for each byte, the high half first: the byte 0x0D has
// the halves 0 and 13 and becomes 0D. No bytes at all give X'', which SQL reads as an empty blob
// and not as NULL.
std::string HexLiteral(const std::vector<std::uint8_t>& Bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text = "X'";
  for (std::uint8_t b : Bytes) {
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text + "'";
}

// A small encrypted catalogue in a temporary folder.
class SQLiteConnectionHandler : public ::testing::Test {
protected:
  // The handler is a local, so the file is closed before a test body opens it again. Rows go in by
  // rising ProductID, which makes rowid order and name order the same; several tests compare
  // against that order.
  void SetUp() override {
    File = (Dir / "PerformanceDB.db3").string();
    TSQLiteConnectionHandler db(File, true, Password);
    ASSERT_TRUE(db.Initialized());
    db.AddSQL("CREATE TABLE Valves (ProductID TEXT, Kv REAL, Size INTEGER, Discontinued INTEGER, Ex TEXT);");
    db.AddSQL("CREATE TABLE Families (Name TEXT, Picture BLOB);");
    db.AddSQL("INSERT INTO Valves VALUES ('EVRA 10', 1.6, 10, 0, 'x');");
    // The NULLs are spread over different columns and rows (Size here, Kv and Discontinued in the
    // next row, Ex in the last), so each typed reader meets one. Ex also varies in case, blanks
    // and length for xField.
    db.AddSQL("INSERT INTO Valves VALUES ('EVRA 15', 2.6, NULL, 1, 'X');");
    db.AddSQL("INSERT INTO Valves VALUES ('EVRA 20', NULL, 20, NULL, ' x ');");
    db.AddSQL("INSERT INTO Valves VALUES ('EVRA 25', 5.0, 25, 0, '');");
    db.AddSQL("INSERT INTO Valves VALUES ('EVRA 32', 8.0, 32, 0, 'xx');");
    db.AddSQL("INSERT INTO Valves VALUES ('EVRA 40', 9.0, 40, 0, NULL);");
    // The picture goes into the statement as a hex literal, since this batch is plain text without
    // parameters.
    db.AddSQL("INSERT INTO Families VALUES ('EVRA', " + HexLiteral(test::MakeTwoColourJpeg(16, 8, test::TJpegKind::Colour)) +
              ");");
    db.AddSQL("INSERT INTO Families VALUES ('ICV', NULL);");
    db.ExecSQL();
    db.SetDatabaseVersion(27);
  }

  // Gives the caller a connection of its own, without create mode. The check is an EXPECT because
  // gtest's ASSERT macros return without a value and do not compile in a function that returns
  // one.
  std::unique_ptr<TSQLiteConnectionHandler> Open() {
    auto db = std::make_unique<TSQLiteConnectionHandler>(File, false, Password);
    EXPECT_TRUE(db->Initialized());
    return db;
  }

  // Fixture members outlive the locals of a test body, so connections held there are closed before
  // the folder object is destroyed.
  test::TempDir Dir;
  std::string File;
};

TEST_F(SQLiteConnectionHandler, OpeningAndTheDatabaseVersion) {
  EXPECT_EQ(Open()->DatabaseVersion(), 27);

  const std::string missing = (Dir / "missing.db3").string();
  // The cases fail at different stages: no file, a key that does not fit, no key, and a path that
  // is a folder, because joining an empty name to Dir leaves the folder itself.
  struct Case {
    std::string FileName;
    std::string Password;
    const char* Why;
  } cases[] = {
      {missing, Password, "a file that does not exist, without create mode"},
      {File, "wrong password", "a wrong password"},
      {File, "", "an encrypted file without password"},
      {(Dir / "").string(), "", "a folder"},
  };
  for (const auto& c : cases) {
    TSQLiteConnectionHandler db(c.FileName, false, c.Password);
    EXPECT_FALSE(db.Initialized()) << c.Why;
    // The value -1 means that no version could be read. It differs from 0, which a newly created
    // database reports further down.
    EXPECT_EQ(db.DatabaseVersion(), -1) << c.Why;
    db.AddSQL("SELECT * FROM Valves;");
    EXPECT_THROW(db.OpenQuery(), ESQLiteError) << c.Why << ": no query without a connection";
    db.SetDatabaseVersion(3);  // does nothing
  }
  EXPECT_FALSE(std::filesystem::exists(missing)) << "only create mode creates a file";

  // An unencrypted SQLite file starts with this fixed 16-byte text, whose last byte is zero. The
  // length has to be passed to the string, or it would stop before the zero, have 15 characters
  // and differ from any 16-byte header, encrypted or not.
  const std::string header = test::ReadFileBytes(File).substr(0, 16);
  EXPECT_NE(header, std::string("SQLite format 3\0", 16)) << "the pages are encrypted";

  TSQLiteConnectionHandler plain((Dir / "plain.db3").string(), true, "");
  EXPECT_TRUE(plain.Initialized());
  EXPECT_EQ(plain.DatabaseVersion(), 0);
  // The check takes no password, and still finds the encrypted file.
  EXPECT_TRUE(TSQLiteConnectionHandler::DatabaseExists(File));
  EXPECT_FALSE(TSQLiteConnectionHandler::DatabaseExists(missing));
}

// The fixture's password with the key SQLCipher derives from it over this salt (PBKDF2-HMAC-SHA1,
// 64,000 rounds, 32 bytes; worked out beside the test with Python's hashlib).
const TDatabaseKey DerivedKey{Password, "e29819b3f7aaacc8f50a2245a7ee3f21cb61f6c1c947a931fda593f65cf09346",
                              "0f1e2d3c4b5a69788796a5b4c3d2e1f0"};

// Replaces the SQL text and the open query of the connection it is given, so a caller must be done
// with its own result first.
std::vector<std::string> ValveNames(TSQLiteConnectionHandler& Db) {
  std::vector<std::string> names;
  Db.SetSQLText("SELECT ProductID FROM Valves ORDER BY rowid;");
  Db.OpenQuery();
  for (; Db.HasData(); Db.NextData())
    names.push_back(Db.TextField("ProductID"));
  return names;
}

TEST_F(SQLiteConnectionHandler, AFileWrittenWithTheDerivedKeyOpensByItAndByThePassword) {
  const std::vector<std::string> valves = ValveNames(*Open());
  ASSERT_EQ(valves.size(), 6u);
  const std::string keyed = (Dir / "keyed.db3").string();
  {
    // The block closes the connection before the file's first bytes are read below.
    TSQLiteConnectionHandler db(keyed, true, DerivedKey);
    ASSERT_TRUE(db.Initialized());
    db.AddSQL("CREATE TABLE Valves (ProductID TEXT);");
    for (const std::string& name : valves)
      db.AddSQL("INSERT INTO Valves VALUES ('" + name + "');");
    db.ExecSQL();
    db.SetDatabaseVersion(27);
  }
  // SQLCipher keeps the salt unencrypted in the first 16 bytes of the file. The 32 hex digits of
  // DerivedKey.Salt give these bytes pair by pair: 0f becomes 0x0f, 1e becomes 0x1e.
  const std::string header = test::ReadFileBytes(keyed).substr(0, 16);
  EXPECT_EQ(header, std::string("\x0f\x1e\x2d\x3c\x4b\x5a\x69\x78\x87\x96\xa5\xb4\xc3\xd2\xe1\xf0", 16))
      << "a new file is written with the key's salt";

  // Without a password there is nothing to fall back on, so this key opens a file only if it is
  // the file's own. The next one carries the right password and shows the fallback.
  const TDatabaseKey derivedOnly{"", DerivedKey.DerivedKey, ""};
  const TDatabaseKey wrongDerived{Password, std::string(64, '0'), DerivedKey.Salt};
  struct Case {
    const std::string& FileName;
    TDatabaseKey Key;
    bool Opens;
    const char* Why;
  } cases[] = {
      {keyed, DerivedKey, true, "the file written with the derived key, by it"},
      {keyed, derivedOnly, true, "by the derived key alone: no derivation at opening"},
      {keyed, TDatabaseKey(Password), true, "by the password alone: it derives the same key over the file's salt"},
      {File, DerivedKey, true, "a file written with the password alone (another salt), by the password after the key"},
      {File, derivedOnly, false, "a file of another salt, by a derived key that is not its own"},
      {File, wrongDerived, true, "a wrong derived key gives way to the password"},
      {keyed, TDatabaseKey("wrong password"), false, "a wrong password"},
      {keyed, TDatabaseKey(""), false, "no key at all"},
  };
  for (const Case& c : cases) {
    TSQLiteConnectionHandler db(c.FileName, false, c.Key);
    // An ASSERT, because the reads below need an open connection.
    ASSERT_EQ(db.Initialized(), c.Opens) << c.Why;
    if (!c.Opens)
      continue;
    EXPECT_EQ(db.DatabaseVersion(), 27) << c.Why;
    EXPECT_EQ(ValveNames(db), valves) << c.Why;
  }
}

// The program opens ten databases at its start and reads a few pages of most; a connection that
// kept a block of cache slots ahead of its reads (about 440 KB) made each open cost as much as
// reading the whole catalogue.
TEST_F(SQLiteConnectionHandler, AnOpenConnectionHoldsMemoryForThePagesItReadNotAReserve) {
  // The counter covers the whole process, not one connection, so only the difference between two
  // readings counts. The last argument 0 leaves SQLite's high-water mark as it is.
  const auto heldBySQLite = [] {
    sqlite3_int64 current = 0;
    sqlite3_int64 highest = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &current, &highest, 0);
    return current;
  };
  const sqlite3_int64 before = heldBySQLite();
  // SQLite reads schema and pages only when a statement needs them, so the names are read before
  // measuring; opening alone would show too little.
  const std::unique_ptr<TSQLiteConnectionHandler> db = Open();
  ASSERT_EQ(ValveNames(*db).size(), 6u);
  const auto held = heldBySQLite() - before;
  // Every page of the file in the cache, twice over for the decrypted copies, and the
  // connection's own bookkeeping (schema, statements, cipher context) within 64 KB.
  const auto fileSize = static_cast<sqlite3_int64>(std::filesystem::file_size(File));
  // A file of 20,480 bytes, for example, allows 40,960 + 65,536 = 106,496 bytes, well below a
  // reserve of 440 KB.
  EXPECT_LT(held, 2 * fileSize + 64 * 1024) << "file of " << fileSize << " bytes";
}

TEST_F(SQLiteConnectionHandler, BatchesOfSeveralResultSets) {
  auto db = Open();
  // EVRA 15 has a NULL Size, for which the comparison is not true, so three valves remain.
  db->AddSQL("SELECT ProductID FROM Valves WHERE Size >= 25 ORDER BY Size;");
  db->AddSQL("PRAGMA user_version = 27;");  // returns nothing: skipped
  db->AddSQL("SELECT Name FROM Families ORDER BY Name;");
  db->OpenQuery();
  std::vector<std::string> valves;
  for (; db->HasData(); db->NextData())
    valves.push_back(db->TextField("productid"));
  EXPECT_EQ(valves, (std::vector<std::string>{"EVRA 25", "EVRA 32", "EVRA 40"}));
  db->NextRecordSet();
  // The count is there as soon as the set is reached, before a row has been stepped over.
  EXPECT_EQ(db->RecordCount(), 2);
  ASSERT_TRUE(db->HasData());
  EXPECT_EQ(db->TextField("Name"), "EVRA");
  db->NextRecordSet();
  EXPECT_FALSE(db->HasData()) << "no further result set";
  EXPECT_EQ(db->RecordCount(), 0);

  // AddSQL appends, so the text is emptied to leave a batch of this one statement. SetSQLText,
  // used below, replaces the text in one call.
  db->SQL().Clear();
  db->AddSQL("SELECT * FROM Valves WHERE ProductID = 'EVRA 15';");
  db->OpenQuery();
  ASSERT_EQ(db->FieldCount(), 5);
  // Field indexes start at 0: 1 is Kv and 2 is Size, whose NULL reads as an empty text. With five
  // fields, 5 is the first index out of range.
  EXPECT_EQ(db->GetFieldFullName(1), "Kv");
  EXPECT_EQ(db->GetFieldStrValue(1), "2.6");
  EXPECT_EQ(db->GetFieldStrValue(2), "");
  EXPECT_THROW(db->GetFieldFullName(5), EListError);
  EXPECT_EQ(db->DatabaseVersion(), 27);
  EXPECT_EQ(db->TextField("ProductID"), "EVRA 15") << "reading the version leaves the open query";

  db->SetSQLText("SELECT * FROM Valves WHERE Size > 100;");
  db->OpenQuery();
  EXPECT_FALSE(db->HasData());
  EXPECT_EQ(db->FieldCount(), 5) << "an empty result still has its fields";
}

TEST_F(SQLiteConnectionHandler, TypedFieldReaders) {
  auto db = Open();
  db->AddSQL("SELECT * FROM Valves ORDER BY ProductID;");
  db->OpenQuery();
  // The -1 is the default handed to the readers, which return it for NULL. It works as a marker
  // because no row stores a negative number.
  struct Row {
    const char* Id;
    double Kv;   // -1 for NULL
    int Size;    // -1 for NULL
    bool Discontinued;
    bool X;
  } rows[] = {
      {"EVRA 10", 1.6, 10, false, true},   // "x"
      {"EVRA 15", 2.6, -1, true, true},    // "X"
      {"EVRA 20", -1, 20, false, true},    // " x ", NULL flag
      {"EVRA 25", 5.0, 25, false, false},  // ""
      {"EVRA 32", 8.0, 32, false, false},  // "xx"
      {"EVRA 40", 9.0, 40, false, false},  // NULL
  };
  for (const auto& row : rows) {
    ASSERT_TRUE(db->HasData()) << row.Id;
    EXPECT_EQ(db->TextField("ProductID"), row.Id);
    // Exact comparison holds here because the value in the SQL and the one in the table are the
    // same decimal, converted to the same double.
    EXPECT_EQ(db->FloatField("Kv", -1.0), row.Kv) << row.Id;
    EXPECT_EQ(db->IntField("Size", -1), row.Size) << row.Id;
    EXPECT_EQ(db->BoolField("Discontinued"), row.Discontinued) << row.Id;
    // True for a single x in either case, with blanks around it ignored; an empty text, "xx" and
    // NULL are false.
    EXPECT_EQ(db->xField("Ex"), row.X) << row.Id;
    db->NextData();
  }
  EXPECT_FALSE(db->HasData());

  db->SetSQLText("SELECT ProductID, Kv, NULL AS Nothing FROM Valves WHERE Size = 10;");
  db->OpenQuery();
  // As text, NULL and an empty string look alike, so only FieldIsNull tells them apart.
  EXPECT_TRUE(db->FieldIsNull("Nothing"));
  EXPECT_EQ(db->TextField("Nothing"), "");
  EXPECT_EQ(db->IntField("Kv", 0), 2) << "a real read as integer rounds";
  // An unknown field name and a value that cannot be converted raise different exception types,
  // and callers can tell them apart.
  EXPECT_THROW(db->TextField("Missing"), ESQLiteError);
  EXPECT_THROW(db->IntField("ProductID", 0), EConvertError);
  EXPECT_THROW(db->FloatField("ProductID", 0.0), EConvertError);
}

// Readers usually ask the fields of every row in one order, but nothing obliges them to: a row
// read in another order, in other letter cases, with a field asked twice or one that is missing
// gives the fields it names.
TEST_F(SQLiteConnectionHandler, FieldsReadInAnyOrderRowByRow) {
  auto db = Open();
  db->SetSQLText("SELECT ProductID, Kv, Size FROM Valves WHERE Size IS NOT NULL ORDER BY Size;");
  db->OpenQuery();
  struct Row {
    const char* Id;
    double Kv;  // -1 for NULL
    int Size;
  } rows[] = {{"EVRA 10", 1.6, 10}, {"EVRA 20", -1, 20}, {"EVRA 25", 5.0, 25}, {"EVRA 32", 8.0, 32}, {"EVRA 40", 9.0, 40}};
  int index = 0;
  for (const Row& row : rows) {
    ASSERT_TRUE(db->HasData()) << row.Id;
    // Five rows over four cases: EVRA 10 to EVRA 32 take cases 0 to 3, and EVRA 40 takes case 0
    // again. Column order is thus also checked right after a row that asked for one field
    // repeatedly.
    switch (index++ % 4) {
    case 0:  // the order of the columns
      EXPECT_EQ(db->TextField("ProductID"), row.Id);
      EXPECT_EQ(db->FloatField("Kv", -1.0), row.Kv) << row.Id;
      EXPECT_EQ(db->IntField("Size", -1), row.Size) << row.Id;
      break;
    case 1:  // backwards, in other cases, one field twice
      EXPECT_EQ(db->IntField("SIZE", -1), row.Size) << row.Id;
      EXPECT_EQ(db->FloatField("kv", -1.0), row.Kv) << row.Id;
      EXPECT_EQ(db->FloatField("Kv", -1.0), row.Kv) << row.Id;
      EXPECT_EQ(db->TextField("productid"), row.Id);
      break;
    case 2:  // a missing field among known ones
      EXPECT_EQ(db->FloatField("Kv", -1.0), row.Kv) << row.Id;
      // The failed lookup must leave the row and the later lookups as they were, which the next
      // read confirms.
      EXPECT_THROW(db->TextField("Missing"), ESQLiteError) << row.Id;
      EXPECT_EQ(db->TextField("ProductID"), row.Id);
      break;
    default:  // one field only, asked again and again
      for (int i = 0; i < 50; ++i)
        ASSERT_EQ(db->IntField("Size", -1), row.Size) << row.Id << ", read " << i;
      EXPECT_EQ(db->TextField("ProductID"), row.Id);
      break;
    }
    db->NextData();
  }
  EXPECT_FALSE(db->HasData());
}

// Every cell of both tables as text, row by row: numbers, texts, NULLs and the picture's bytes.
std::vector<std::string> AllCells(TSQLiteConnectionHandler& Db) {
  std::vector<std::string> cells;
  Db.SetSQLText("SELECT * FROM Valves ORDER BY rowid; SELECT * FROM Families ORDER BY rowid;");
  Db.OpenQuery();
  // The step runs after the second set too, where NextRecordSet finds no further set and leaves an
  // empty one instead of raising.
  for (int set = 0; set < 2; ++set, Db.NextRecordSet())
    for (; Db.HasData(); Db.NextData())
      for (int c = 0; c < Db.FieldCount(); ++c)
        cells.push_back(Db.GetFieldFullName(c) + "=" + Db.GetFieldStrValue(c));
  return cells;
}

// Worker threads read the catalogue through connections of their own while others read it, and
// a connection passes to another thread once its reader is done: every reader sees every cell.
TEST_F(SQLiteConnectionHandler, ConnectionsReadOnWorkerThreads) {
  const std::vector<std::string> expected = AllCells(*Open());
  // Six valves of five columns and two families of two make 34 cells. Index 7 is 5 + 2, the third
  // column of the second row: the NULL Size of EVRA 15.
  ASSERT_EQ(expected.size(), 6u * 5u + 2u * 2u);
  EXPECT_EQ(expected[1], "Kv=1.6");
  EXPECT_EQ(expected[7], "Size=");

  // Sized before the threads start and not resized afterwards, so each worker keeps a valid
  // reference to its own element and no two write to the same one. Joining them all comes before
  // any comparison.
  std::vector<std::vector<std::string>> seen(4);
  std::vector<std::thread> workers;
  for (std::vector<std::string>& cells : seen)
    workers.emplace_back([this, &cells] { cells = AllCells(*Open()); });
  for (std::thread& worker : workers)
    worker.join();
  for (std::size_t i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i], expected) << "worker " << i;

  const std::unique_ptr<TSQLiteConnectionHandler> handed = Open();
  ASSERT_EQ(AllCells(*handed), expected);
  std::vector<std::string> onWorker;
  // Joined within the same statement, so the connection is never used by two threads at once.
  std::thread([&] { onWorker = AllCells(*handed); }).join();
  EXPECT_EQ(onWorker, expected) << "the connection read on the first thread";
}

TEST_F(SQLiteConnectionHandler, PicturesFromBlobs) {
  auto db = Open();
  db->AddSQL("SELECT * FROM Families ORDER BY Name;");
  db->OpenQuery();
  TImageBuffer picture;
  db->GetJPEGImage(picture, "Picture");
  ASSERT_EQ(picture.Width, 16);
  EXPECT_EQ(picture.Height, 8);
  // JPEG is lossy, so the red channel is compared with a bound and not with 255. The pixel lies
  // well away from the colour edge in the middle.
  EXPECT_GT(picture.Pixel(2, 2)[0], 240) << "the left half is red";
  EXPECT_EQ(db->StreamField("Picture").size(), test::MakeTwoColourJpeg(16, 8, test::TJpegKind::Colour).size());
  db->NextData();
  // The buffer still holds the first row's picture, which is why the width stays 16.
  db->GetJPEGImage(picture, "Picture");
  EXPECT_EQ(picture.Width, 16) << "a NULL picture leaves the image";
  EXPECT_TRUE(db->StreamField("Picture").empty());
  db->SetSQLText("SELECT 'not a picture' AS Picture;");
  db->OpenQuery();
  EXPECT_THROW(db->GetJPEGImage(picture, "Picture"), EImageError);
}

TEST_F(SQLiteConnectionHandler, ArrayInsertsInOneTransaction) {
  {
    auto db = Open();
    db->AddSQL("CREATE TABLE Limits (Name TEXT, Lo REAL, Hi REAL, Code INTEGER, Note TEXT, Spare REAL);");
    db->ExecSQL();
    // The number of rows is fixed here, before any value is added; a value for a row beyond it is
    // refused.
    db->StartTransaction(3, "INSERT INTO Limits VALUES (:Name, :Lo, :Hi, :Code, :Note, :Spare);");
    const char* names[] = {"first", "  ", "third"};
    for (int row = 0; row < 3; ++row) {
      // Sets the parameter position back to the first. Each call below without an index then fills
      // the next parameter, so their order must follow the order in the statement.
      db->InitParamCnt();
      db->AddTextValue(names[row], row);
      db->AddLimMinValue(row == 0 ? 0.0 : 5.0, 0.0, row);      // at the minimum: NULL
      db->AddLimMaxValue(row == 2 ? 1e30 : 40.0, 1e30, row);   // at the maximum: NULL
      db->AddIntValue(100 + row, row);
      db->AddEmptyFloatValues(1);                             // Note stays NULL here ...
      db->AddFloatValue(0.5 * row, row);
    }
    db->AddTextValue(" with blanks ", 4, 1);  // ... and is set by index in row 1
    // With three arguments the parameter index comes before the row, both from 0. Parameter 3 is
    // Code, so the 102 already set for row 2 becomes 7.
    db->AddIntValue(7, 3, 2);
    db->CommitTransaction();
  }
  auto db = Open();
  db->AddSQL("SELECT * FROM Limits ORDER BY rowid;");
  db->OpenQuery();
  // The second name consists of blanks only and is stored as NULL, while the note with blanks
  // around its words keeps them.
  struct Expected {
    bool NameNull;
    bool LoNull;
    bool HiNull;
    int Code;
    const char* Note;
  } rows[] = {
      {false, true, false, 100, nullptr},
      {true, false, false, 101, " with blanks "},
      {false, false, true, 7, nullptr},
  };
  ASSERT_EQ(db->RecordCount(), 3);
  for (int row = 0; row < 3; ++row, db->NextData()) {
    const auto& e = rows[row];
    EXPECT_EQ(db->FieldIsNull("Name"), e.NameNull) << "row " << row;
    EXPECT_EQ(db->FieldIsNull("Lo"), e.LoNull) << "row " << row;
    EXPECT_EQ(db->FieldIsNull("Hi"), e.HiNull) << "row " << row;
    EXPECT_EQ(db->IntField("Code", -1), e.Code) << "row " << row;
    EXPECT_EQ(db->FieldIsNull("Note"), e.Note == nullptr) << "row " << row;
    if (e.Note != nullptr) {
      EXPECT_EQ(db->TextField("Note"), e.Note) << "texts are stored untrimmed";
    }
    EXPECT_EQ(db->FloatField("Spare", -1.0), 0.5 * row) << "row " << row;
  }
}

// Pictures reach the databases as blobs: the bytes come back as written, zero bytes included,
// and an empty stream is an empty blob, not NULL.
TEST_F(SQLiteConnectionHandler, BlobsInAnArrayInsertKeepTheirBytes) {
  // The zero byte at index 4 would cut the data to four bytes if it were handled as a C string.
  const TBytes png{0x89, 'P', 'N', 'G', 0x00, 0x0D, 0x0A, 0x1A, 0x00, 0xFF};
  {
    auto db = Open();
    db->AddSQL("CREATE TABLE Pictures (Name TEXT, Image BLOB);");
    db->ExecSQL();
    db->StartTransaction(2, "INSERT INTO Pictures VALUES (:Name, :Image);");
    db->InitParamCnt();
    db->AddTextValue("logo", 0);
    db->AddBlobValue(png, 0);
    db->InitParamCnt();
    db->AddTextValue("empty", 1);
    db->AddBlobValue({}, 1);
    db->CommitTransaction();
  }
  auto db = Open();
  // typeof gives the storage class of the value itself, so bytes stored as text would show up
  // here.
  db->AddSQL("SELECT Name, Image, typeof(Image) AS Kind FROM Pictures ORDER BY rowid;");
  db->OpenQuery();
  EXPECT_EQ(db->StreamField("Image"), png);
  EXPECT_EQ(db->TextField("Kind"), "blob");
  EXPECT_TRUE(db->FieldIsBlob("Image"));
  EXPECT_FALSE(db->FieldIsBlob("Name"));
  db->NextData();
  EXPECT_FALSE(db->FieldIsNull("Image"));
  EXPECT_TRUE(db->StreamField("Image").empty());
}

TEST_F(SQLiteConnectionHandler, AFailedOrAbandonedArrayInsertLeavesNothing) {
  // Counts through a new connection, which sees only what was committed to the file.
  auto count = [&] {
    auto db = Open();
    db->AddSQL("SELECT count(*) AS N FROM Unique_;");
    db->OpenQuery();
    return db->IntField("N", -1);
  };
  {
    auto db = Open();
    db->AddSQL("CREATE TABLE Unique_ (Name TEXT PRIMARY KEY);");
    // Runs before the transaction starts, so the table outlives the rollback and can be counted.
    db->ExecSQL();
    db->StartTransaction(3, "INSERT INTO Unique_ VALUES (:Name);");
    const char* names[] = {"A", "B", "A"};
    for (int row = 0; row < 3; ++row) {
      db->InitParamCnt();
      db->AddTextValue(names[row], row);
    }
    // Adding the repeated key raised nothing; the conflict comes up at the commit, and the two
    // good rows go with the third.
    EXPECT_THROW(db->CommitTransaction(), ESQLiteError) << "the third row repeats a key";
    EXPECT_THROW(db->AddIntValue(1, 0), ESQLiteError) << "no insert open after the failure";
  }
  EXPECT_EQ(count(), 0) << "rolled back";
  {
    auto db = Open();
    db->StartTransaction(1, "INSERT INTO Unique_ VALUES (:Name);");
    db->InitParamCnt();
    db->AddTextValue("C", 0);
    EXPECT_THROW(db->AddTextValue("D", 0), ESQLiteError) << "beyond the statement's parameters";
    EXPECT_THROW(db->AddTextValue("D", 0, 1), ESQLiteError) << "beyond the rows";
  }
  EXPECT_EQ(count(), 0) << "an insert never committed is rolled back";
}

TEST_F(SQLiteConnectionHandler, SqlErrorsNameTheFile) {
  auto db = Open();
  db->AddSQL("SELECT * FROM NoSuchTable;");
  // Caught by hand because the message is examined too: it has to name both the database file and
  // the missing table.
  try {
    db->OpenQuery();
    FAIL() << "an SQL error must raise";
  } catch (const ESQLiteError& error) {
    EXPECT_NE(std::string(error.what()).find("PerformanceDB.db3"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("NoSuchTable"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(db->HasData());
  db->SetSQLText("CREATE TABLE T (A INTEGER);");
  EXPECT_THROW(db->OpenQuery(), ESQLiteError) << "a batch without rows cannot be opened";
  db->SetSQLText("INSERT INTO Nowhere VALUES (1);");
  EXPECT_THROW(db->ExecSQL(), ESQLiteError);
  // The missing table is already reported at the start of the transaction, before any value is
  // added.
  EXPECT_THROW(db->StartTransaction(1, "INSERT INTO Nowhere VALUES (:A);"), ESQLiteError);
  EXPECT_EQ(db->DatabaseVersion(), 27) << "the connection stays usable";
}

TEST_F(SQLiteConnectionHandler, BoundValuesAreNeverSqlText) {
  auto db = Open();
  // A doubled quote inside an SQL literal stands for one, so the stored name is EVRA '3/8'. The
  // bound value below is written with single quotes, as it needs no escaping.
  db->SetSQLText("INSERT INTO Valves VALUES ('EVRA ''3/8''', 1.0, 3, 0, NULL);");
  db->ExecSQL();
  struct TCase {
    std::vector<std::string> Values;
    std::vector<std::string> Found;
    const char* Why;
  };
  for (const TCase& c : {TCase{{"EVRA 10", "EVRA 25"}, {"EVRA 10", "EVRA 25"}, "two plain values"},
                         TCase{{"EVRA '3/8'"}, {"EVRA '3/8'"}, "a quote inside a value finds its row"},
                         TCase{{"x') OR ('1'='1"}, {}, "a value cannot widen the statement"}}) {
    // Only question marks enter the statement, one for each value: two values give IN (?,?).
    // Pasted in as text, the third case's value would close the list and add a condition that is
    // true for every row.
    db->SetSQLText("SELECT ProductID FROM Valves WHERE ProductID IN (" +
                   TSQLiteConnectionHandler::ParamList(c.Values.size()) + ") ORDER BY Size;");
    db->OpenQuery(c.Values);
    std::vector<std::string> found;
    for (; db->HasData(); db->NextData())
      found.push_back(db->TextField("ProductID"));
    EXPECT_EQ(found, c.Found) << c.Why;
  }
  // Even for no values there is one placeholder, which keeps IN (?) valid SQL, but that parameter
  // then needs a value.
  EXPECT_EQ(TSQLiteConnectionHandler::ParamList(0), "?");
  EXPECT_EQ(TSQLiteConnectionHandler::ParamList(3), "?,?,?");
  db->SetSQLText("SELECT * FROM Valves WHERE ProductID = ?;");
  EXPECT_THROW(db->OpenQuery({"EVRA 10", "EVRA 15"}), ESQLiteError) << "more values than parameters";
  // SQLite treats an unbound parameter as NULL, which equals nothing, so without this error a
  // forgotten value would look like an empty result.
  EXPECT_THROW(db->OpenQuery(std::vector<std::string>{}), ESQLiteError) << "a parameter without its value";
}

} // namespace
} // namespace fp
