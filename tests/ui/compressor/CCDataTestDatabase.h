#pragma once
// A small compressor code-number database for the tests of the "Information" tab.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/CSQLiteConnectionHandler.h"
#include "selections/CCCDataCategory.h"

namespace fp::test {

// A code-number database of four compressor code numbers (one inactive, one with a quote in
// it), their data rows and five spare parts, and two condensing-unit code numbers.
inline std::unique_ptr<TSQLiteConnectionHandler> MakeCCDataDatabase(const std::filesystem::path& File) {
  auto database = std::make_unique<TSQLiteConnectionHandler>(File.string(), true, "");
  TSQLiteConnectionHandler& db = *database;
  db.AddSQL("BEGIN;");
  for (const char* table : {"CompCodeNumbers", "CondCodeNumbers"})
    db.AddSQL(std::string("CREATE TABLE ") + table +
              " (CodeNumber TEXT, ModelNumber TEXT, Packing_Format TEXT, Packing_Quantity TEXT, Active INTEGER);");
  for (const char* table : {"CompData", "CondData"})
    db.AddSQL(std::string("CREATE TABLE ") + table +
              " (CodeNumber TEXT, Attributes TEXT, AttrGroups TEXT, AttrSortOrder TEXT, SpareParts TEXT);");
  db.AddSQL("CREATE TABLE SpareParts (Component_Type_name TEXT, Description TEXT, Product_Code TEXT);");
  db.AddSQL("INSERT INTO CompCodeNumbers VALUES ('C-1', 'M-1', '1', '24', 1);");
  db.AddSQL("INSERT INTO CompCodeNumbers VALUES ('C-2', 'M-2', '', '', 1);");
  db.AddSQL("INSERT INTO CompCodeNumbers VALUES ('C''3', 'A-3', '6', '', 1);");
  db.AddSQL("INSERT INTO CompCodeNumbers VALUES ('C-4', 'M-4', '1', '12', 0);");
  db.AddSQL("INSERT INTO CondCodeNumbers VALUES ('U-1', 'U', '', '', 1);");
  db.AddSQL("INSERT INTO CondCodeNumbers VALUES ('U-2', 'U', '', '', 0);");
  // Group 1 "General", group 2 "Electrical"; the blank "UL file" attribute goes, and with it the
  // whole third group.
  db.AddSQL("INSERT INTO CompData VALUES ('C-1', '\"Oil type=POE\",\"Max. test pressure\\\\ HP=32 bar\",\"Voltage=400 V\","
            "\"UL file=  \",\"Displacement=80 cm3\"', '1,1,2,3,1', '30,10,10,10,20', 'SP-2,SP-1,SP-3');");
  db.AddSQL("INSERT INTO CompData VALUES ('C''3', '\"Voltage=230 V\"', '2', '10', 'SP-1');");
  db.AddSQL("INSERT INTO CompData VALUES ('C-2', '\"Oil type=POE\"', '7', '10', '');");
  db.AddSQL("INSERT INTO CondData VALUES ('U-1', 'Fans=2', '2', '10', 'SP-3');");
  db.AddSQL("INSERT INTO SpareParts VALUES ('Oil', 'POE 32, 1 l can', 'SP-1');");
  db.AddSQL("INSERT INTO SpareParts VALUES ('Crankcase heater', '230 V, 70 W', 'SP-2');");
  db.AddSQL("INSERT INTO SpareParts VALUES ('Fan motor', '120 W', 'SP-3');");
  db.AddSQL("COMMIT;");
  db.ExecSQL();
  return database;
}

inline TAttributeGroupList MakeGroups() {
  TAttributeGroupList groups;
  for (const auto& [name, id] : std::vector<std::pair<std::string, int>>{{"General", 1}, {"Electrical", 2}, {"Other", 3}}) {
    auto group = std::make_unique<TAttributeGroup>();
    group->Name = name;
    group->ID = id;
    group->SortOrder = id * 10;
    groups.Add(std::move(group));
  }
  return groups;
}

} // namespace fp::test
