#pragma once
// The layout of the line-component database "PerformanceDB.db3": its 31 tables with their
// columns in order, the 19 line-type columns that several tables share, and the SQL script that
// builds an empty file of this layout. The loader reads by these names; the database builder
// runs the script before it fills the tables.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/UCommonTypes.h"

namespace fp {

class TStringList;

// One line-type column and the line type it stands for.
struct TLineTypeColumn {
  std::string_view Name;
  TLineType LineType;
};

inline constexpr int NumLineTypeColumns = 19;

// Discharge ... HGDefDrainValveOut, in column order.
const std::array<TLineTypeColumn, NumLineTypeColumns>& LineTypeColumns();

struct TDBColumn {
  std::string Name;
  std::string Type;  // TEXT, REAL or INTEGER
};

struct TDBTable {
  std::string Name;
  std::vector<TDBColumn> Columns;
};

// The 31 tables in the order the script builds them, with the refrigerant columns of
// ProductLineRefrig (in file-name form) and MotivePoints pressure/temperature pairs of
// TableEjector.
std::vector<TDBTable> PerformanceDBTables(const std::vector<std::string>& Refrigerants, int MotivePoints);

// Appends the create script, one line per list item: pragmas, and for every table a "drop table
// if exists" and its "CREATE TABLE", all in one transaction. Refrigerants are the R-numbers of
// the refrigerant columns in column order; MotivePoints the number of envelope pairs of the
// ejector table. Raises EFrostplannerError for an empty refrigerant list, fewer than one motive
// point, or a refrigerant name that cannot stand in a column name.
void AddCreateTablesScript(TStringList& Lines, const TStringList& Refrigerants, int MotivePoints);

} // namespace fp
