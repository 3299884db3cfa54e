#pragma once
// A small code-number database for the code-number tests: filter driers sold singly and in
// boxes, and a thermostatic expansion valve (data given for R134a, rows naming its R513A
// variants) sold complete or as a valve body with an orifice and two connection sets.

#include <filesystem>
#include <memory>

#include "model/CSQLiteConnectionHandler.h"

namespace fp::test {

inline std::unique_ptr<TSQLiteConnectionHandler> MakeCodeNumberDatabase(const std::filesystem::path& File) {
  auto database = std::make_unique<TSQLiteConnectionHandler>(File.string(), true, "");
  TSQLiteConnectionHandler& db = *database;
  db.AddSQL("BEGIN;");
  db.AddSQL("CREATE TABLE [FilterDrier_Codenumbers] ([Code number] TEXT, [Product name] TEXT, [Packaging] TEXT, "
            "[Connection] TEXT, [Core] TEXT, [_FrostPlannerProductID_] TEXT);");
  db.AddSQL("INSERT INTO FilterDrier_Codenumbers VALUES ('FD-1', 'Filter driers', 'Single', 'solder 10 mm', "
            "'sieve', 'FD 10;FD 12');");
  db.AddSQL("INSERT INTO FilterDrier_Codenumbers VALUES ('FD-2', 'Filter driers', 'Box of 10', 'solder 10 mm', "
            "'sieve', 'fd 10');");
  db.AddSQL("INSERT INTO FilterDrier_Codenumbers VALUES ('FD-3', 'Filter driers', 'Single', 'solder 16 mm', "
            "'sieve', 'FD 16');");
  db.AddSQL("CREATE TABLE [TXV_Codenumbers] ([Code number] TEXT, [Product name] TEXT, [Range] TEXT, "
            "[_PartProgSortOrder_] INTEGER, [_Assemblage_] TEXT, [_FrostPlannerProductID_] TEXT);");
  db.AddSQL("INSERT INTO TXV_Codenumbers VALUES ('TX-1', 'Expansion valve, complete', 'N', 0, 'Factory assembled', "
            "'TB-02-R513A-N');");
  db.AddSQL("INSERT INTO TXV_Codenumbers VALUES ('TX-2', 'Valve body', 'N', 1, 'Parts programme', "
            "'TB-02-R513A-N;TB-03-R513A-N');");
  db.AddSQL("INSERT INTO TXV_Codenumbers VALUES ('TX-3', 'Orifice insert', '', 2, 'Parts programme', "
            "'TB-02-R513A-N');");
  db.AddSQL("INSERT INTO TXV_Codenumbers VALUES ('TX-4', 'Connection set', '', 3, 'Parts programme', "
            "'TB-02-R513A-N');");
  db.AddSQL("INSERT INTO TXV_Codenumbers VALUES ('TX-5', 'Connection set', '', 3, 'Parts programme', "
            "'TB-02-R513A-N');");
  db.AddSQL("INSERT INTO TXV_Codenumbers VALUES ('TX-9', 'Valve body', 'N', 7, 'Parts programme', "
            "'TB-02-R513A-N');");
  db.AddSQL("COMMIT;");
  db.ExecSQL();
  return database;
}

} // namespace fp::test
