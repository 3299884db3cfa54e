/*
 * Builds the SQL text that drops and recreates the tables of a SQLite product database. Small
 * helpers return lists of typed columns, which PerformanceDBTables joins with + into one
 * description per table, so column order in the database is the order of the operands. The
 * caller's refrigerant names and motive point count decide the width of two of the tables; the
 * rest have a fixed layout. AddCreateTablesScript checks those two inputs first, then turns the
 * descriptions into script lines. It only appends text to the caller's list and runs no SQL
 * itself.
 */
#include "catalogue/UPerformanceDBSchema.h"

#include "properties/CStringList.h"
#include "properties/UExceptions.h"
#include "properties/UFileUtilities.h"

namespace fp {

namespace {

using Columns = std::vector<TDBColumn>;

// Takes A by value, so appending B changes a copy and the left operand stays as it was. Duplicate
// names are not removed: two groups joined for one table must not share a column name, or SQLite
// rejects the CREATE TABLE.
Columns operator+(Columns A, const Columns& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

// Gives every name the same SQL type and keeps the order of the list. A table that mixes types
// therefore needs one call per run of equal types, joined with +.
Columns Typed(const std::string& Type, std::initializer_list<std::string> Names) {
  Columns columns;
  for (const std::string& name : Names)
    columns.push_back({name, Type});
  return columns;
}

Columns Text(std::initializer_list<std::string> Names) { return Typed("TEXT", Names); }
Columns Real(std::initializer_list<std::string> Names) { return Typed("REAL", Names); }
Columns Integer(std::initializer_list<std::string> Names) { return Typed("INTEGER", Names); }

// Prefix0 ... Prefix<Count-1> of one type.
Columns Numbered(const std::string& Prefix, int First, int Last, const std::string& Type) {
  // Both bounds are inclusive and the suffix is the loop value itself: ("M", 1, 6) gives M1 to M6,
  // while ("A", 0, 5) gives the six columns A0 to A5. First greater than Last gives no columns.
  Columns columns;
  for (int i = First; i <= Last; ++i)
    columns.push_back({Prefix + std::to_string(i), Type});
  return columns;
}

// The names come from LineTypeColumns, so a row added there widens each table built with this
// helper. The type varies by table: REAL in the default tables, INTEGER in ProductLineRefrig, TEXT
// in Selection_criteria.
Columns LineTypes(const std::string& Type) {
  Columns columns;
  for (const TLineTypeColumn& column : LineTypeColumns())
    columns.push_back({std::string(column.Name), Type});
  return columns;
}

// This group and the ones below are shared by several tables, so changing a name or its place here
// changes every table that uses the group.
Columns Standard() { return Text({"ProductId", "ProductFamily", "FunctionCode", "ConnectionCode", "InfoCode"}); }
Columns TwoPorts() { return Real({"NS_mm_1", "NS_inch_1", "ID_1", "NS_mm_2", "NS_inch_2", "ID_2"}); }
Columns OnePort() { return Real({"NS_mm", "NS_inch", "ID"}); }
Columns Limits() { return Real({"MaxOpeningDP", "MaxP", "MaxT", "MinT"}); }
Columns Factors() { return Real({"LPR_fac", "DPR_fac"}); }
Columns KvParams() { return Real({"KvMin", "Kv100", "DP0", "DPMin", "DP100"}); }
Columns Orifices() { return Real({"AF", "AH", "AE", "CDF", "CDH", "CDE"}); }
Columns DefaultTable() { return Text({"FunctionCode", "FriendlyName"}) + LineTypes("REAL"); }

} // namespace

// Pairs each line type with its column name. The names can't be derived from the enumerators:
// TCGascooler stands for ltTCReceiverInLine and LiquidExpValveOut for ltIntTwoPhaseLine. Row order
// is column order in the tables that use LineTypes.
const std::array<TLineTypeColumn, NumLineTypeColumns>& LineTypeColumns() {
  using enum TLineType;
  // Built once, on the first call, and kept until the program ends, which is what makes returning
  // a reference valid. NumLineTypeColumns must match the number of rows: extra rows don't compile,
  // but missing ones do and leave value-initialised entries at the end.
  static const std::array<TLineTypeColumn, NumLineTypeColumns> columns{{
      {"Discharge", ltDischargeLine},
      {"Liquid", ltLiquidLine},
      {"Suction", ltSuctionLine},
      {"LiquidFeed", ltLiquidFeedLine},
      {"WetReturn", ltWetReturnLine},
      {"HotgasBypass", ltHotgasBypassLine},
      {"TCDischarge", ltTCDischargeLine},
      {"TCGascooler", ltTCReceiverInLine},
      {"TCBypass", ltTCBypassLine},
      {"TCCommonLiquid", ltTCCommonLiquidLine},
      {"TCLiquidMT", ltTCLiquidLineMT},
      {"TCSuctionMT", ltTCSuctionLineMT},
      {"TCLiquidLT", ltTCLiquidLineLT},
      {"TCSuctionLT", ltTCSuctionLineLT},
      {"CommonHotGasDefrost", ltCommonHGDefrostLine},
      {"HotGasDefrost", ltHGDefrostLine},
      {"HotGasDefrostDrain", ltHGDefrostDrainLine},
      {"LiquidExpValveOut", ltIntTwoPhaseLine},
      {"HGDefDrainValveOut", ltHGDefIntDrainOutLine},
  }};
  return columns;
}

// Describes the tables in the order the script creates them. Refrigerants affects only
// ProductLineRefrig and MotivePoints only TableEjector. Neither is checked here: an empty list or
// a count of zero simply adds no columns.
std::vector<TDBTable> PerformanceDBTables(const std::vector<std::string>& Refrigerants, int MotivePoints) {
  // One INTEGER column per refrigerant, named by its RefrigNameToFileName form. Those forms must
  // differ by more than letter case, because SQLite compares column names without regard to case.
  Columns refrigerantColumns;
  for (const std::string& name : Refrigerants)
    refrigerantColumns.push_back({RefrigNameToFileName(name), "INTEGER"});
  // Pressure and temperature columns alternate point by point, counted from 1: MotivePoints = 2
  // gives env_m_P1, env_m_T1, env_m_P2, env_m_T2. They come last in TableEjector, so a different
  // count leaves the positions of its other columns unchanged.
  Columns motiveColumns;
  for (int i = 1; i <= MotivePoints; ++i)
    motiveColumns = motiveColumns + Real({"env_m_P" + std::to_string(i), "env_m_T" + std::to_string(i)});

  // QVZApplicationCodes spells out its own selection of line type names rather than calling
  // LineTypes, so a name changed in LineTypeColumns has to be changed there by hand.
  return {
      {"VarnoltLanguages", Text({"LanguageCode"})},
      {"Default_DTSat_EU", DefaultTable()},
      {"Default_DTSat_US", DefaultTable()},
      {"Default_velocities_EU", DefaultTable()},
      {"QVZApplicationCodes", Text({"ApplicationCode"}) + Integer({"ApplicationNumber", "NumModules", "Discharge",
                                                                   "Liquid", "Suction", "LiquidFeed", "WetReturn",
                                                                   "CommonHotGasDefrost", "HotGasDefrost",
                                                                   "HotGasDefrostDrain"})},
      {"QVZHouses", Text({"HouseName"}) + Integer({"NumPorts", "FixedPorts"}) +
                        Text({"M1Fixed", "M2Fixed", "M3Fixed", "M4Fixed", "M5Fixed", "M6Fixed"})},
      {"QVZModules", Text({"ProductID", "ProductFamily", "ModuleCode", "DiagramTop", "DiagramBottom"}) +
                         Numbered("M", 1, 6, "INTEGER") + Text({"Housing", "TypeStringModifier", "CodeNumber"})},
      {"QVZPredefined", Text({"CodeNumber", "TypeCode", "TypeString"})},
      {"QVZQuickSelect", Text({"CodeNumber", "QuickSelect"})},
      {"Default_velocities_US", DefaultTable()},
      {"ProductLineRefrig", Text({"ProductFamily", "FamilyFunctionCode"}) +
                                Integer({"Commercial", "Industrial", "HasCodeNumber", "BuildInDesign"}) +
                                LineTypes("INTEGER") + refrigerantColumns},
      {"Refrigerants", Text({"Refrigerant", "PopularName", "Flammable", "Type", "SafetyClass"}) +
                           Real({"k1_drying", "k2_drying", "Max_ppm_Water_1", "Temperature_1", "Max_ppm_Water_2",
                                 "Temperature_2", "Initial_ppm_ARI", "Final_ppm_ARI", "Adsorbed_ppm_ARI", "GWP"})},
      {"RefrigExceptions", Text({"ProductId", "ProductFamily", "RefrigsNotAllowed"})},
      {"Selection_criteria", Text({"FunctionCode", "FriendlyName"}) + LineTypes("TEXT")},
      {"SVApplications", Text({"ProductID"}) + Integer({"Application"})},
      {"SVConnectionDiagrams", Text({"ProductID"}) + Integer({"Diagram"})},
      {"TableDistributor", Standard() + TwoPorts() + Real({"DP"})},
      {"TableWKB", Standard() + TwoPorts() + Limits() + Factors() + Real({"KvMin", "Kv100", "Hmin"}) +
                       Integer({"Equation"}) + Numbered("A", 0, 20, "REAL")},
      {"TableFilters", Standard() + OnePort() +
                           Real({"MaxP", "MaxT", "MinT", "Kv100", "Mesh", "k1", "k2", "DPDefault", "CoreWeight",
                                 "DryingFactor", "AcidCapacity"})},
      {"TableQVZ", Standard() + TwoPorts() + Limits() + Factors() + KvParams() + Numbered("A", 0, 5, "REAL") +
                       Real({"DPDefault"}) + Orifices() +
                       Real({"Hmin", "MaxTurn", "InitialTurn", "MinCapPct", "ModuleSize", "Mesh"}) +
                       Integer({"PressureControl"}) + Real({"A_bleed", "Kv_bleed"})},
      {"TableInternalHX", Standard() + TwoPorts() + Real({"Kv_100_gas", "Kv_100_liq", "UA_value"})},
      {"TableEjector", Standard() + TwoPorts() + Limits() + Numbered("Module", 1, 6, "TEXT") + Text({"CodeNumber"}) +
                           Real({"env_suc_Pmin", "env_suc_Pmax", "env_suc_xmin", "env_suc_DT_sh", "DP_lift_min",
                                 "DP_lift_max", "env_mot_Psat_min", "env_mot_Psat_max"}) +
                           motiveColumns},
      {"TablePiping", Standard() + Real({"NS_mm_1", "NS_inch_1", "ID_1", "OD_1", "NS_mm_2", "NS_inch_2", "ID_2", "OD_2",
                                         "Roughness", "Rad", "Angle", "Length", "MaxP", "MaxT", "MinT"})},
      {"TableConnections", Standard() + OnePort() + Real({"OD"}) + Text({"ConnectionType", "ConnectionMethod"})},
      {"TableSafetyValve", Standard() + TwoPorts() + Limits() + Real({"DPSetMin", "DPSetMax"}) +
                               Numbered("A", 0, 5, "REAL") + Real({"AH", "CDH"}) + Integer({"PBackIndependent"}) +
                               Real({"Kv100"}) + Text({"SafetyValve", "ChangeoverValve"}) +
                               Real({"LossCoeff", "FrictionCoeff"})},
      {"TableSightGlass", Standard() + OnePort() + Real({"MaxP", "MaxT", "MinT", "Kv100", "DPDefault"})},
      {"TableTXV", Standard() + TwoPorts() + Limits() + Factors() +
                       Text({"SubTypeID", "Refrigerant", "OrificeSize", "Range", "OrificeType", "BalancedPort",
                             "BiflowOption"}) +
                       Real({"OpeningSuperheat", "NominalSubCooling", "MinCapPct"}) + Integer({"Equation"}) +
                       Numbered("A", 0, 10, "REAL")},
      {"TableValves", Standard() + TwoPorts() + Limits() + Factors() + KvParams() + Numbered("A", 0, 5, "REAL") +
                          Real({"DPDefault"}) + Orifices() +
                          Real({"Hmin", "MaxTurn", "InitialTurn", "MinCapPct", "DefaultOffset", "MinSet", "MaxSet"}) +
                          Integer({"PressureControl", "AllowPODisc"})},
      {"TableWaterValves", Standard() + Real({"MaxT", "MinT", "Kv100"})},
      {"TXVRNumber", Text({"Wanted", "Standard"})},
      {"ProductFamilySorting", Text({"SelectionType", "FamilyName"}) + Integer({"ComponentFunction", "SortOrder"})},
  };
}

// Appends the whole script to Lines, after whatever the list already holds. All checks come before
// the first Add, so an EFrostplannerError raised by them leaves Lines untouched.
void AddCreateTablesScript(TStringList& Lines, const TStringList& Refrigerants, int MotivePoints) {
  if (Refrigerants.Empty())
    throw EFrostplannerError("The product database needs at least one refrigerant column");
  if (MotivePoints < 1)
    throw EFrostplannerError("The product database needs at least one ejector envelope point");
  // Column names are written between square brackets, where a closing bracket would end the name
  // early. A line break would split a column definition, and an empty name would leave nothing
  // between the brackets.
  for (const std::string& name : Refrigerants)
    if (name.empty() || name.find_first_of("[]\"'`;\r\n") != std::string::npos)
      throw EFrostplannerError("The refrigerant name \"" + name + "\" cannot name a database column");

  for (const char* line : {"/***********************/", "/*                     */", "/* SQLScriptTables.SQL */",
                           "/*                     */", "/***********************/", "", "/* Disable Foreign Keys */",
                           "pragma foreign_keys = off;", "/* Begin Transaction */", "begin transaction;", "",
                           "/* Database [PerformanceDB] */", "pragma auto_vacuum=0;", "pragma encoding='UTF-8';",
                           "pragma page_size=1024;", ""})
    Lines.Add(line);
  // Dropping before creating lets the script run again on an existing database, at the cost of all
  // rows in these tables.
  for (const TDBTable& table : PerformanceDBTables(Refrigerants.Items(), MotivePoints)) {
    const std::string name = "[main].[" + table.Name + "]";
    Lines.Add("/* Drop table " + name + " */");
    Lines.Add("drop table if exists " + name + ";");
    Lines.Add("");
    Lines.Add("/* Table structure " + name + " */");
    Lines.Add("CREATE TABLE " + name + " (");
    // The last column closes the statement, the others end in a comma. VarnoltLanguages, with its
    // single column, gives "  [LanguageCode] TEXT);". A table without columns would never get its
    // closing bracket, so each description needs at least one.
    for (std::size_t i = 0; i < table.Columns.size(); ++i)
      Lines.Add("  [" + table.Columns[i].Name + "] " + table.Columns[i].Type +
                (i + 1 < table.Columns.size() ? "," : ");"));
    Lines.Add("");
  }
  // The commit has to come first, since turning foreign keys back on would have no effect while
  // the transaction is still open.
  for (const char* line : {"/* Commit Transaction */", "commit transaction;", "", "/* Enable Foreign Keys */",
                           "pragma foreign_keys = on;"})
    Lines.Add(line);
}

} // namespace fp
