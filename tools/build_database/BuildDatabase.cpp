// Builds a database file of the program folder from its reviewable text sources: one
// comma-separated file per table ("<table>.csv"), headed by the column names; an empty cell is
// NULL, a cell in double quotes may hold commas. The layout comes from the program's own schema
// script (the line-component database) or from a "schema.sql" beside the tables. A cell of a
// column declared BLOB names a file (pictures, rendered by the build): its bytes are stored,
// found under the --files folder (default: the source folder). A "version.txt" beside the tables
// holds the database's version number (one whole number), which the program shows and compares
// with the versions offered for download. The file is written aside and renamed over the old one
// when it is complete.
//
//   fp_build_database --performance <source folder> <database file>
//   fp_build_database --sql [--password <text> | --compressors] [--files <folder>] [--schema <file>]
//                     <source folder> <database file>
//
// --schema takes the layout from another file than the folder's "schema.sql" (a language edition
// of a database shares the layout of the first). --performance and --compressors write the
// program's two encrypted databases with the keys the program opens them by: the key derived from
// the password with a salt of the program's, so that the program opens them without the slow
// derivation; the builder then proves the key is the password's by opening the file with the
// password alone.
//   fp_build_database --dump [--performance | --compressors | --password <text>] <database file>
//
// --dump prints every table of a database, rows in stored order, as text: two builds from the
// same sources must print the same, although their bytes may differ (a file encrypted with a
// password alone gets a random salt).

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "catalogue/UPerformanceDBSchema.h"
#include "compressors/CCCPerformanceDB.h"
#include "model/CSQLiteConnectionHandler.h"
#include "properties/CStringList.h"
#include "properties/UExceptions.h"
#include "properties/UFileUtilities.h"
#include "properties/UText.h"

namespace fs = std::filesystem;
using namespace fp;

namespace {

struct TTableSource {
  std::string Table;
  std::vector<std::string> Columns;
  std::vector<std::vector<std::string>> Rows;
};

std::string ReadText(const fs::path& File) {
  std::ifstream in(File, std::ios::binary);
  if (!in)
    throw EFrostplannerError("Cannot read \"" + File.string() + "\"");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A name that may stand inside [ ] in a statement.
const std::string& CheckedName(const std::string& Name, const fs::path& File) {
  if (Name.empty() || Name.find_first_of("[]\"'`;\r\n") != std::string::npos)
    throw EFrostplannerError("\"" + File.string() + "\": \"" + Name + "\" cannot name a table or column");
  return Name;
}

TTableSource ReadTable(const fs::path& File) {
  TTableSource source;
  source.Table = CheckedName(File.stem().string(), File);
  std::vector<std::string> lines = SplitLines(ReadText(File));
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](const std::string& L) { return Trim(L).empty(); }),
              lines.end());
  if (lines.empty())
    throw EFrostplannerError("\"" + File.string() + "\" has no line of column names");
  for (const std::string& column : SplitDelimited(lines.front(), ',', true))
    source.Columns.push_back(CheckedName(Trim(column), File));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> cells = SplitDelimited(lines[i], ',', true);
    if (cells.size() != source.Columns.size())
      throw EFrostplannerError("\"" + File.string() + "\", line " + std::to_string(i + 1) + ": " +
                               std::to_string(cells.size()) + " cells for " + std::to_string(source.Columns.size()) +
                               " columns");
    source.Rows.push_back(std::move(cells));
  }
  return source;
}

// The declared types of a table's columns, by name.
std::vector<std::pair<std::string, std::string>> ColumnTypes(TSQLiteConnectionHandler& SQL, const std::string& Table) {
  SQL.SetSQLText("pragma table_info([" + Table + "]);");
  SQL.OpenQuery();
  std::vector<std::pair<std::string, std::string>> types;
  for (; SQL.HasData(); SQL.NextData())
    types.emplace_back(SQL.TextField("name"), UpperCase(SQL.TextField("type")));
  if (types.empty())
    throw EFrostplannerError("The database has no table \"" + Table + "\"");
  return types;
}

TBytes ReadBlobFile(const fs::path& Folder, const std::string& Name, const std::string& Where) {
  const fs::path relative(Name);
  if (relative.is_absolute() || std::any_of(relative.begin(), relative.end(), [](const fs::path& Part) {
        return Part == "..";
      }))
    throw EFrostplannerError(Where + ": \"" + Name + "\" must name a file inside the files folder");
  std::ifstream in(Folder / relative, std::ios::binary);
  if (!in)
    throw EFrostplannerError(Where + ": cannot read \"" + (Folder / relative).string() + "\"");
  return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void InsertTable(TSQLiteConnectionHandler& SQL, const TTableSource& Source, const fs::path& File,
                 const fs::path& BlobFolder) {
  const auto types = ColumnTypes(SQL, Source.Table);
  std::vector<std::string> columnTypes;
  std::string names, params;
  for (std::size_t i = 0; i < Source.Columns.size(); ++i) {
    const auto found = std::find_if(types.begin(), types.end(),
                                    [&](const auto& T) { return SameText(T.first, Source.Columns[i]); });
    if (found == types.end())
      throw EFrostplannerError("\"" + File.string() + "\": the table has no column \"" + Source.Columns[i] + "\"");
    columnTypes.push_back(found->second);
    names += (i ? ", [" : "[") + Source.Columns[i] + "]";
    params += (i ? ", :p" : ":p") + std::to_string(i);
  }
  if (Source.Rows.empty())
    return;
  SQL.StartTransaction(static_cast<int>(Source.Rows.size()),
                       "insert into [" + Source.Table + "] (" + names + ") values (" + params + ")");
  for (std::size_t r = 0; r < Source.Rows.size(); ++r) {
    const int row = static_cast<int>(r);
    SQL.InitParamCnt();
    for (std::size_t c = 0; c < Source.Columns.size(); ++c) {
      const std::string cell = Trim(Source.Rows[r][c]);
      const auto where = [&] {
        return "\"" + File.string() + "\", line " + std::to_string(r + 2) + ", column " + Source.Columns[c];
      };
      if (cell.empty())
        SQL.AddEmptyFloatValues(1);
      else if (columnTypes[c] == "REAL") {
        const auto value = TryStrToFloat(cell);
        if (!value)
          throw EFrostplannerError(where() + ": \"" + cell + "\" is no number");
        SQL.AddFloatValue(*value, row);
      } else if (columnTypes[c] == "INTEGER") {
        const auto value = TryStrToInt(cell);
        if (!value)
          throw EFrostplannerError(where() + ": \"" + cell + "\" is no integer");
        SQL.AddIntValue(*value, row);
      } else if (columnTypes[c] == "BLOB") {
        SQL.AddBlobValue(ReadBlobFile(BlobFolder, cell, where()), row);
      } else {
        SQL.AddTextValue(cell, row);
      }
    }
  }
  SQL.CommitTransaction();
}

std::vector<fs::path> TableFiles(const fs::path& Folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder))
    if (entry.is_regular_file() && entry.path().extension() == ".csv")
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The create script of the line-component database, sized by the table sources: the refrigerant
// columns of the usage table and the envelope pairs of the ejector table.
TStringList PerformanceScript(const std::vector<TTableSource>& Sources) {
  TStringList refrigerants;
  int motivePoints = 1;
  for (const TTableSource& source : Sources) {
    if (source.Table == "ProductLineRefrig")
      for (std::size_t i = 25; i < source.Columns.size(); ++i)
        refrigerants.Add(FileNameToRefrigName(source.Columns[i]));
    if (source.Table == "TableEjector" && source.Columns.size() > 30)
      motivePoints = std::max(1, static_cast<int>(source.Columns.size() - 30) / 2);
  }
  TStringList script;
  AddCreateTablesScript(script, refrigerants, motivePoints);
  return script;
}

// The version number of "version.txt" in Folder; 0 (no version) without one.
int ReadVersion(const fs::path& Folder) {
  const fs::path file = Folder / "version.txt";
  if (!fs::exists(file))
    return 0;
  const std::string text = Trim(ReadText(file));
  int version = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
  if (error != std::errc() || end != text.data() + text.size() || version < 0)
    throw EFrostplannerError("\"" + file.string() + "\" must hold one whole number, not \"" + text + "\"");
  return version;
}

int Build(bool Performance, const TDatabaseKey& Password, const fs::path& Folder, const fs::path& BlobFolder,
          const fs::path& Schema, const fs::path& Output) {
  const std::vector<fs::path> files = TableFiles(Folder);
  const int version = ReadVersion(Folder);
  std::vector<TTableSource> sources;
  for (const fs::path& file : files)
    sources.push_back(ReadTable(file));

  const fs::path aside = Output.string() + ".building";
  fs::remove(aside);
  {
    TSQLiteConnectionHandler sql(aside.string(), true, Password);
    if (!sql.Initialized())
      throw EFrostplannerError("Cannot create \"" + aside.string() + "\"");
    if (Performance)
      sql.SQL() = PerformanceScript(sources);
    else
      sql.SetSQLText(ReadText(Schema.empty() ? Folder / "schema.sql" : Schema));
    sql.ExecSQL();
    for (std::size_t i = 0; i < sources.size(); ++i)
      InsertTable(sql, sources[i], files[i], BlobFolder.empty() ? Folder : BlobFolder);
    // The products' families, which a start reads instead of every product table.
    if (Performance)
      WriteProductFamilyIndex(Output.string(), sql);
    if (version > 0)
      sql.SetDatabaseVersion(version);
  }
  if (!Password.DerivedKey.empty() && !TSQLiteConnectionHandler(aside.string(), false, Password.Passphrase).Initialized())
    throw EFrostplannerError("\"" + aside.string() + "\" does not open with its password: the derived key is not the password's");
  fs::rename(aside, Output);
  return 0;
}

// A blob prints as its length and a hash of its bytes (FNV-1a), so that pictures compare by content.
std::string BlobText(const TBytes& Bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint8_t byte : Bytes)
    hash = (hash ^ byte) * 1099511628211ull;
  std::ostringstream text;
  text << "blob(" << Bytes.size() << " bytes, " << std::hex << hash << ")";
  return text.str();
}

// Every table by name, then its rows in stored order, one line each; NULL prints as \N.
int Dump(const TDatabaseKey& Password, const fs::path& Database) {
  if (!fs::exists(Database))
    throw EFrostplannerError("No database \"" + Database.string() + "\"");
  TSQLiteConnectionHandler sql(Database.string(), false, Password);
  if (!sql.Initialized())
    throw EFrostplannerError("Cannot open \"" + Database.string() + "\"");
  std::cout << "version " << sql.DatabaseVersion() << "\n";
  sql.SetSQLText("select name from sqlite_master where type = 'table' order by name;");
  sql.OpenQuery();
  std::vector<std::string> tables;
  for (; sql.HasData(); sql.NextData())
    tables.push_back(sql.TextField("name"));
  for (const std::string& table : tables) {
    sql.SetSQLText("select * from [" + table + "] order by rowid;");
    sql.OpenQuery();
    std::cout << "table " << table << "\n";
    for (int i = 0; i < sql.FieldCount(); ++i)
      std::cout << (i ? "|" : "") << sql.GetFieldFullName(i);
    std::cout << "\n";
    for (; sql.HasData(); sql.NextData()) {
      for (int i = 0; i < sql.FieldCount(); ++i) {
        const std::string name = sql.GetFieldFullName(i);
        std::cout << (i ? "|" : "")
                  << (sql.FieldIsNull(name) ? "\\N" : sql.FieldIsBlob(name) ? BlobText(sql.StreamField(name)) : sql.GetFieldStrValue(i));
      }
      std::cout << "\n";
    }
  }
  return std::cout.good() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool performance = false;
  bool dump = false;
  TDatabaseKey password;
  fs::path blobFolder, schema;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--performance") {
      performance = true;
      password = GetACDatabaseKey();
    } else if (args[i] == "--dump") {
      dump = true;
    } else if (args[i] == "--sql") {
      performance = false;
    } else if (args[i] == "--schema" && i + 1 < args.size()) {
      schema = args[++i];
    } else if (args[i] == "--files" && i + 1 < args.size()) {
      blobFolder = args[++i];
    } else if (args[i] == "--compressors") {
      password = GetCCDatabaseKey();
    } else if (args[i] == "--password" && i + 1 < args.size()) {
      password = args[++i];
    } else {
      paths.push_back(args[i]);
    }
  }
  if (paths.size() != (dump ? 1u : 2u)) {
    std::cerr << "usage: fp_build_database --performance | --sql [--password <text> | --compressors] [--files <folder>]\n"
                 "                         [--schema <file>] <source folder> <database>\n"
                 "       fp_build_database --dump [--performance | --compressors | --password <text>] <database>\n";
    return 2;
  }
  try {
    return dump ? Dump(password, paths[0]) : Build(performance, password, paths[0], blobFolder, schema, paths[1]);
  } catch (const std::exception& error) {
    std::cerr << "fp_build_database: " << error.what() << "\n";
    return 1;
  }
}
