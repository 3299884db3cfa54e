#pragma once
// Reads the line-component database "PerformanceDB.db3" into the catalogue at start-up: one
// batch of queries, one per table, whose rows are read once each and handed to the record
// handler. The catalogue is read aside and takes the place of the one in use only when every
// table was read, so a damaged file never leaves a half-filled catalogue behind. A start may read
// the reference tables and the products' families only, and the products at their first use.

#include <functional>
#include <string>

#include "model/UDatabaseKey.h"
#include "properties/UExceptions.h"

namespace fp {

class TPerformanceDB;
class TSQLiteConnectionHandler;

// The line-component database could not be read; the message names the file and the table.
class ECatalogueLoadError : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
};

// The password the line-component database is encrypted with.
std::string GetACDatabasePassword();
// Its key: the password, and the key derived from it with the salt the program's own file is
// written with (so that it opens without the derivation).
TDatabaseKey GetACDatabaseKey();

class TPerformanceDBSQLiteLoader {
public:
  // False when the file does not exist (nothing read, the catalogue unchanged). True when every
  // table was read: the new catalogue then replaces the process-wide one (link it afterwards).
  // A file that cannot be opened with the password, a missing table or column, or a value that
  // cannot be read raises ECatalogueLoadError and leaves the catalogue in use as it was. A file
  // that CreatePerformanceDB wrote is read with an empty password.
  bool LoadPerformanceDB(const std::string& DBFileName, const TDatabaseKey& Password = GetACDatabaseKey());
  // The same through Opened, a connection to DBFileName opened with the password before (nullptr:
  // the file is opened here with the line-component password).
  bool LoadPerformanceDB(const std::string& DBFileName, TSQLiteConnectionHandler* Opened);
  // The same, through Opened as above, with the products waiting for their first use: the
  // languages, the default selection values and criteria, the refrigerants and their usage, the
  // family order and the TXV refrigerant pairs are read now, with every product's ID, family,
  // function and info codes for the family queries. The products and the lists that refer to
  // them (valve stations, safety-valve applications, refrigerant exceptions) are read from
  // DBFileName, opened again with the line-component password, when one of them is first asked
  // for, and linked then (see TPerformanceDB::SetProductsOnFirstUse). A file that cannot be
  // opened or whose tables read now fail raises here as the whole load does; a fault of a table
  // read later leaves the products empty and hands the message naming file and table to
  // OnLateFailure. The families come from the list the database builder keeps beside the
  // products (WriteProductFamilyIndex) when the file has a readable one, else from the product
  // tables' own rows. When the products read later make other families than that list,
  // OnFamiliesDisagree is told with a message naming the file; the products' families hold then.
  bool LoadPerformanceDBOnFirstUse(const std::string& DBFileName, TSQLiteConnectionHandler* Opened,
                                   std::function<void(const std::string&)> OnLateFailure,
                                   std::function<void(const std::string&)> OnFamiliesDisagree = {});
  // Writes the process-wide catalogue into a new, unprotected database file of the layout that
  // LoadPerformanceDB reads (the catalogue's ejectors prepared). The file is filled under a
  // temporary name in the same folder and renamed over DBFileName when every table is written:
  // a failure raises (EFrostplannerError, ESQLiteError) and leaves an existing file as it was.
  // Products that no table takes are reported through the user interaction.
  bool CreatePerformanceDB(const std::string& DBFileName);
  bool CreatePerformanceDB(const std::string& DBFileName, const TPerformanceDB& Catalogue);

  // The database version (user_version) of the last load: 0 when the file did not exist, -1
  // when it could not be opened.
  int Version() const { return FVersion; }
  // Where the last LoadPerformanceDBOnFirstUse found the products' families.
  enum class TFamiliesFrom { ffNone, ffIndex, ffProducts };
  TFamiliesFrom FamiliesFrom() const { return FFamiliesFrom; }

private:
  // Reads every table through the connection Sql to DBFileName.
  bool Load(const std::string& DBFileName, TSQLiteConnectionHandler& Sql);

  int FVersion = 0;
  TFamiliesFrom FFamiliesFrom = TFamiliesFrom::ffNone;
};

// Writes, through Sql to the line-component database DBFileName, the list of its products'
// families that a start reads instead of the product tables: each family, function and info code
// once, in the order the product tables show them. Written after the product tables are
// complete; an older list is replaced.
void WriteProductFamilyIndex(const std::string& DBFileName, TSQLiteConnectionHandler& Sql);

} // namespace fp
