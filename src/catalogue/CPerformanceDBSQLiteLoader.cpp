/*
 * Reads the product catalogue from an SQLite file into a new TPerformanceDB and hands that object
 * over with ReplacePerformanceDB once the reading has succeeded. A list pairs table names with
 * functions that turn rows into TRecordHandler calls, and the queries built from it run as one
 * batch, result set after result set. A full load reads the whole list at once; a load on first
 * use reads a short list and the product families, then leaves a callback that opens the file
 * again for the rest. The families come from an index table if it is usable, otherwise from a scan
 * of the product tables, and the function that writes the index uses the same scan.
 */
#include "catalogue/CPerformanceDBSQLiteLoader.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/CRecordHandler.h"
#include "catalogue/UPerformanceDBSchema.h"
#include "model/CFitting.h"
#include "model/CSQLiteConnectionHandler.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UFileUtilities.h"

namespace fp {

namespace {

// The fixed columns before the refrigerant columns of the usage table, and before the motive
// envelope pairs of the ejector table.
constexpr int UsageFixedColumns = 25;
// Both numbers are positions in a "select *" result, so a fixed column added to either table must
// raise its number here. Otherwise the usage table's new column would be taken for a refrigerant,
// and the ejector table's pair count could come out too high.
constexpr int EjectorFixedColumns = 30;

// Reads the columns of the current row of one result set.
class TRowReader {
public:
  // Keeps a reference to the handler and no copy of a row, so one reader serves a whole result set
  // while the handler moves on. The handler must outlive the reader.
  explicit TRowReader(const TSQLiteConnectionHandler& SQL) : FSQL(SQL) {}

  std::string Text(const std::string& Name) const { return FSQL.TextField(Name); }
  // The default goes on to the handler as the fallback value. Upper limits pass 1000.0 and lower
  // temperatures -273.15, so that a fallback gives a wide limit and not a limit of zero.
  double Float(const std::string& Name, double Default = 0.0) const { return FSQL.FloatField(Name, Default); }
  int Int(const std::string& Name, int Default = 0) const { return FSQL.IntField(Name, Default); }

  TStdFields Std() const {
    return {Text("ProductId"), Text("ProductFamily"), Text("FunctionCode"), Text("ConnectionCode"), Text("InfoCode")};
  }
  // The suffix tells the two ends of a product apart: "1" reads NS_mm_1, NS_inch_1 and ID_1. An
  // empty suffix adds no underscore and reads NS_mm, NS_inch and ID, for tables with a single
  // size.
  TStdFieldsSize Size(const std::string& Suffix) const {
    const std::string tail = Suffix.empty() ? "" : "_" + Suffix;
    return {Float("NS_mm" + tail), Float("NS_inch" + tail), Float("ID" + tail)};
  }
  // The values are matched to the fields of the struct by position, as in the other braced rows
  // here, so the order of the calls must follow the order in which the struct declares its fields.
  TStdFieldsValveLimits Limits() const {
    return {Float("MaxOpeningDP"), Float("MaxP", 1000.0), Float("MaxT", 1000.0), Float("MinT", -273.15)};
  }
  TStdFieldsValveFac Factors() const { return {Float("LPR_fac"), Float("DPR_fac")}; }
  TStdFieldsValveParam Params() const {
    return {Float("KvMin"), Float("Kv100"), Float("DP0"), Float("DPMin"), Float("DP100")};
  }
  // N sets how many numbered columns are read, starting at A0: Coefficients<6>() reads A0 to A5
  // and Coefficients<21>() reads A0 to A20. The table must have that many coefficient columns.
  template <std::size_t N>
  std::array<double, N> Coefficients() const {
    std::array<double, N> values{};
    for (std::size_t i = 0; i < N; ++i)
      values[i] = Float("A" + std::to_string(i));
    return values;
  }
  // The prefix is joined to the letters F, H and E: "A" reads AF, AH and AE, while "CD" reads CDF,
  // CDH and CDE.
  TValveArray Orifices(const std::string& Prefix) const {
    return {Float(Prefix + "F"), Float(Prefix + "H"), Float(Prefix + "E")};
  }
  // The column names come from LineTypeColumns, so a value's index in the array is the index of
  // its line type there. LineTypeFlags and the selection criteria use the same order, which keeps
  // their arrays comparable.
  std::array<double, NumLineTypeValues> LineTypeValues() const {
    std::array<double, NumLineTypeValues> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
      values[i] = Float(std::string(LineTypeColumns()[i].Name));
    return values;
  }
  // Reads the same columns as whole numbers; anything above zero counts as set, so 0 and negative
  // values give false.
  std::array<bool, NumLineTypeValues> LineTypeFlags() const {
    std::array<bool, NumLineTypeValues> flags{};
    for (std::size_t i = 0; i < flags.size(); ++i)
      flags[i] = Int(std::string(LineTypeColumns()[i].Name)) > 0;
    return flags;
  }

  // Fills the fields that TableQVZ and TableValves share. The readers of those tables add their
  // own columns to the returned row before passing it on, so a column found in just one of the two
  // belongs there and not here.
  TValveRow Valve() const {
    TValveRow row;
    row.Std = Std();
    row.Inlet = Size("1");
    row.Outlet = Size("2");
    row.Limits = Limits();
    row.Factors = Factors();
    row.Params = Params();
    row.Coefficients = Coefficients<6>();
    row.DPDefault = Float("DPDefault");
    row.A = Orifices("A");
    row.CD = Orifices("CD");
    row.Hmin = Float("Hmin");
    row.MaxTurn = Float("MaxTurn");
    row.InitialTurn = Float("InitialTurn");
    row.MinCapPct = Float("MinCapPct");
    row.PressureControl = IntToConstantPressureControl(Int("PressureControl"));
    return row;
  }

private:
  // Borrowed from the caller; the reader neither opens nor closes the connection.
  const TSQLiteConnectionHandler& FSQL;
};

using TTableReader = std::function<void(TSQLiteConnectionHandler&, TRecordHandler&)>;

// Calls Row for every row of the current result set.
template <class F>
void EachRow(TSQLiteConnectionHandler& SQL, F Row) {
  // The loop moves the cursor itself, so Row must read fields and not call NextData, or rows would
  // be skipped. An empty result set calls Row zero times. Afterwards the cursor is past the last
  // row, where RunQueries steps to the next result set.
  const TRowReader reader(SQL);
  while (SQL.HasData()) {
    Row(reader);
    SQL.NextData();
  }
}

// The four default tables share one column layout and differ in the TRecordHandler method that
// takes their rows, so that method is passed in as a member pointer and called on the handler of
// the current load.
template <class TAdd>
TTableReader DefaultValues(TAdd Add) {
  return [Add](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
    EachRow(SQL, [&](const TRowReader& R) {
      (H.*Add)(R.Text("FunctionCode"), R.Text("FriendlyName"), R.LineTypeValues());
    });
  };
}

// The name is used three ways: it is put into the SQL text as it stands, compared with the start
// list, and tested for the product prefix. Renaming a table therefore can change when it is read.
struct TTableLoad {
  const char* Table;
  TTableReader Read;
};


// The list is built at the first call and stays in place afterwards, which lets TableQueries keep
// references to its entries. Its order is the order in which tables are read, and for the product
// tables also the order in which their families are first met.
const std::vector<TTableLoad>& TableLoads() {
  static const std::vector<TTableLoad> loads{
      {"VarnoltLanguages",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) { H.PerformanceDBAddVarnoltLanguage(R.Text("LanguageCode")); });
       }},
      {"Default_DTSat_EU", DefaultValues(&TRecordHandler::PerformanceDBAddDefaultSelectionDTSatEU)},
      {"Default_DTSat_US", DefaultValues(&TRecordHandler::PerformanceDBAddDefaultSelectionDTSatUS)},
      {"Default_velocities_EU", DefaultValues(&TRecordHandler::PerformanceDBAddDefaultSelectionVelocitiesEU)},
      {"Default_velocities_US", DefaultValues(&TRecordHandler::PerformanceDBAddDefaultSelectionVelocitiesUS)},
      {"QVZApplicationCodes",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           std::array<bool, 8> lines{};
           // The position of a name decides the index of its flag, so lines[0] is Discharge and
           // lines[3] is LiquidFeed. The order must agree with what the handler expects.
           const char* names[] = {"Discharge",           "Liquid",        "Suction",           "LiquidFeed",
                                  "WetReturn",           "CommonHotGasDefrost", "HotGasDefrost", "HotGasDefrostDrain"};
           for (std::size_t i = 0; i < lines.size(); ++i)
             lines[i] = R.Int(names[i]) > 0;
           H.PerformanceDBAddQVZApplicationCodes(R.Text("ApplicationCode"), R.Int("ApplicationNumber"), lines,
                                                 R.Int("NumModules"));
         });
       }},
      {"QVZHouses",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           // Reads M1Fixed to M6Fixed; the column numbers start at 1 and the array at 0, hence the
           // i + 1.
           std::array<std::string, 6> fixed;
           for (std::size_t i = 0; i < fixed.size(); ++i)
             fixed[i] = R.Text("M" + std::to_string(i + 1) + "Fixed");
           H.PerformanceDBAddQVZHouses(R.Text("HouseName"), R.Int("NumPorts"), fixed, R.Int("FixedPorts"));
         });
       }},
      {"QVZModules",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           std::array<bool, 6> allowed{};
           for (std::size_t i = 0; i < allowed.size(); ++i)
             allowed[i] = R.Int("M" + std::to_string(i + 1)) > 0;
           H.PerformanceDBAddQVZModules(R.Text("ProductID"), R.Text("ProductFamily"), R.Text("ModuleCode"),
                                        R.Text("DiagramTop"), R.Text("DiagramBottom"), allowed, R.Text("Housing"),
                                        R.Text("TypeStringModifier"), R.Text("CodeNumber"));
         });
       }},
      {"QVZPredefined",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           H.PerformanceDBAddQVZPredefined(R.Text("CodeNumber"), R.Text("TypeCode"), R.Text("TypeString"));
         });
       }},
      {"QVZQuickSelect",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           H.PerformanceDBAddQVZQuickSelect(R.Text("CodeNumber"), R.Text("QuickSelect"));
         });
       }},
      {"ProductLineRefrig",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         std::vector<std::string> columns;
         std::vector<std::string> refrigerants;
         // The columns from position 25 on are one per refrigerant. With 28 columns this takes
         // positions 25, 26 and 27; with 25 or fewer both lists stay empty. The raw column name is
         // kept for reading the rows, since the translated refrigerant name may differ from it.
         for (int i = UsageFixedColumns; i < SQL.FieldCount(); ++i) {
           columns.push_back(SQL.GetFieldFullName(i));
           refrigerants.push_back(FileNameToRefrigName(columns.back()));
         }
         // The refrigerant list is registered once, ahead of the rows that refer to it, and also
         // when the table has no rows.
         H.PerformanceDBAddCompUsageRefrigerants(refrigerants);
         EachRow(SQL, [&](const TRowReader& R) {
           // Built in the order of columns, so usage[i] belongs to refrigerants[i].
           std::vector<int> usage;
           for (const std::string& column : columns)
             usage.push_back(R.Int(column));
           H.PerformanceDBAddCompUsageProductLineRefrig(
               R.Text("ProductFamily"), R.Text("FamilyFunctionCode"), usage, refrigerants, R.LineTypeFlags(),
               R.Int("BuildInDesign"), R.Int("HasCodeNumber") > 0,
               MarketFromColumns(R.Int("Commercial"), R.Int("Industrial")));
         });
       }},
      {"Refrigerants",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           TVarnoltRefrigerant refrigerant(R.Text("Refrigerant"));
           refrigerant.SetPopularName(R.Text("PopularName"));
           refrigerant.SetFlammable(R.Text("Flammable"));
           refrigerant.SetRefType(R.Text("Type"));
           refrigerant.SetSafetyClass(R.Text("SafetyClass"));
           refrigerant.Setk1_drying(R.Float("k1_drying"));
           refrigerant.Setk2_drying(R.Float("k2_drying"));
           refrigerant.SetMaxPPMWater1(R.Float("Max_ppm_Water_1"));
           refrigerant.SetTMaxPPMWater1(R.Float("Temperature_1"));
           refrigerant.SetMaxPPMWater2(R.Float("Max_ppm_Water_2"));
           refrigerant.SetTMaxPPMWater2(R.Float("Temperature_2"));
           refrigerant.SetInitialPPMARI(R.Float("Initial_ppm_ARI"));
           refrigerant.SetFinalPPMARI(R.Float("Final_ppm_ARI"));
           refrigerant.SetAdsorbedPPMARI(R.Float("Adsorbed_ppm_ARI"));
           refrigerant.SetGWP(R.Float("GWP"));
           H.PerformanceDBAddVarnoltRefrigerants(refrigerant);
         });
       }},
      {"RefrigExceptions",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           H.PerformanceDBAddRefrigerantExceptions(R.Text("ProductId"), R.Text("ProductFamily"),
                                                   R.Text("RefrigsNotAllowed"));
         });
       }},
      {"Selection_criteria",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           // In this table the line type columns hold text, so they are read with Text, where the
           // default value tables read the same column names as numbers.
           std::array<std::string, NumLineTypeValues> letters;
           for (std::size_t i = 0; i < letters.size(); ++i)
             letters[i] = R.Text(std::string(LineTypeColumns()[i].Name));
           H.PerformanceDBAddDefaultSelectionCriteria(R.Text("FunctionCode"), R.Text("FriendlyName"), letters);
         });
       }},
      {"SVApplications",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           H.PerformanceDBAddSVApplications(R.Text("ProductID"), R.Int("Application"));
         });
       }},
      {"SVConnectionDiagrams",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           H.PerformanceDBAddSVConnectionDiagrams(R.Text("ProductID"), R.Int("Diagram"));
         });
       }},
      {"TableDistributor",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           H.PerformanceDBAddDistributor({R.Std(), R.Size("1"), R.Size("2"), R.Float("DP")});
         });
       }},
      {"TableWKB",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           H.PerformanceDBAddWKB({R.Std(), R.Size("1"), R.Size("2"), R.Limits(), R.Factors(), R.Float("KvMin"),
                                  R.Float("Kv100"), R.Float("Hmin"), R.Int("Equation"), R.Coefficients<21>()});
         });
       }},
      {"TableFilters",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           H.PerformanceDBAddFilter({R.Std(), R.Size(""), R.Float("MaxP", 1000.0), R.Float("MaxT", 1000.0),
                                     R.Float("MinT", -273.15), R.Float("Kv100"), R.Float("Mesh"), R.Float("k1"),
                                     R.Float("k2"), R.Float("DPDefault"), R.Float("CoreWeight"),
                                     R.Float("DryingFactor"), R.Float("AcidCapacity")});
         });
       }},
      {"TableQVZ",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           // The shared valve columns come first, then the four that this reader adds for
           // TableQVZ.
           TValveRow row = R.Valve();
           row.ModuleSize = R.Float("ModuleSize");
           row.Mesh = R.Float("Mesh");
           row.A_bleed = R.Float("A_bleed");
           row.Kv_bleed = R.Float("Kv_bleed");
           H.PerformanceDBAddQVZ(row);
         });
       }},
      {"TableInternalHX",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           H.PerformanceDBAddIHX({R.Std(), R.Size("1"), R.Size("2"), R.Float("Kv_100_gas"), R.Float("Kv_100_liq"),
                                  R.Float("UA_value")});
         });
       }},
      {"TableEjector",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         // The envelope columns come in pairs, so 36 columns give (36 - 30) / 2 = 3 pairs, and a
         // single left-over column is dropped by the integer division. With 30 columns or fewer
         // the count is 0. It depends on the table and not on the row, so it is worked out once.
         const int pairs = std::max(0, SQL.FieldCount() - EjectorFixedColumns) / 2;
         EachRow(SQL, [&](const TRowReader& R) {
           TEjectorRow row;
           row.Std = R.Std();
           row.Inlet = R.Size("1");
           row.Outlet = R.Size("2");
           // The ejector record has its own limit fields, so the values are read through Limits,
           // with the same fallbacks as for valves, and then copied one by one.
           const TStdFieldsValveLimits limits = R.Limits();
           row.Record.MaxOpeningDP = limits.MaxOpeningDP;
           row.Record.MaxP = limits.MaxOperatingGaugePres;
           row.Record.MaxT = limits.MaxOperatingTemp;
           row.Record.MinT = limits.MinOperatingTemp;
           for (std::size_t i = 0; i < row.Record.Modules.size(); ++i)
             row.Record.Modules[i] = R.Text("Module" + std::to_string(i + 1));
           row.Record.CodeNumber = R.Text("CodeNumber");
           row.Record.env_suc_Pmin = R.Float("env_suc_Pmin");
           row.Record.env_suc_Pmax = R.Float("env_suc_Pmax");
           row.Record.env_suc_xmin = R.Float("env_suc_xmin");
           row.Record.env_suc_DT_sh = R.Float("env_suc_DT_sh");
           row.Record.DP_lift_min = R.Float("DP_lift_min");
           row.Record.DP_lift_max = R.Float("DP_lift_max");
           row.Record.env_mot_Psat_min = R.Float("env_mot_Psat_min");
           row.Record.env_mot_Psat_max = R.Float("env_mot_Psat_max");
           // P and T grow together, so the same index in both is one point of the envelope. The
           // column numbers start at 1, and three pairs read env_m_P1 to env_m_P3 and env_m_T1 to
           // env_m_T3. The cells are passed on as text.
           for (int i = 1; i <= pairs; ++i) {
             row.MotiveEnvelope.P.push_back(R.Text("env_m_P" + std::to_string(i)));
             row.MotiveEnvelope.T.push_back(R.Text("env_m_T" + std::to_string(i)));
           }
           H.PerformanceDBAddEjector(row);
         });
       }},
      {"TablePiping",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           H.PerformanceDBAddPiping({R.Std(), R.Size("1"), R.Size("2"), R.Float("OD_1"), R.Float("OD_2"),
                                     R.Float("Roughness"), R.Float("Rad"), R.Float("Angle"), R.Float("Length"),
                                     R.Float("MaxP", 1000.0), R.Float("MaxT", 1000.0), R.Float("MinT", -273.15)});
         });
       }},
      {"TableConnections",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           H.PerformanceDBAddConnection(
               {R.Std(), R.Size(""), R.Float("OD"), R.Text("ConnectionType"), R.Text("ConnectionMethod")});
         });
       }},
      {"TableSafetyValve",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           H.PerformanceDBAddSafetyValveItem({R.Std(), R.Size("1"), R.Size("2"), R.Limits(), R.Float("DPSetMin"),
                                              R.Float("DPSetMax"), R.Coefficients<6>(), R.Float("AH"), R.Float("CDH"),
                                              R.Int("PBackIndependent"), R.Float("Kv100"), R.Text("SafetyValve"),
                                              R.Text("ChangeoverValve"), R.Float("LossCoeff"),
                                              R.Float("FrictionCoeff")});
         });
       }},
      {"TableSightGlass",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           H.PerformanceDBAddSightGlass({R.Std(), R.Size(""), R.Float("MaxP", 1000.0), R.Float("MaxT", 1000.0),
                                         R.Float("MinT", -273.15), R.Float("Kv100"), R.Float("DPDefault")});
         });
       }},
      {"TableTXV",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           H.PerformanceDBAddTXV({R.Std(), R.Size("1"), R.Size("2"), R.Limits(), R.Factors(), R.Text("SubTypeID"),
                                  R.Text("Refrigerant"), R.Text("OrificeSize"), R.Text("Range"),
                                  R.Text("OrificeType"), R.Text("BalancedPort"), R.Text("BiflowOption"),
                                  R.Float("OpeningSuperheat"), R.Float("NominalSubCooling"), R.Float("MinCapPct"),
                                  R.Int("Equation"), R.Coefficients<11>()});
         });
       }},
      {"TableValves",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           // Same start as for TableQVZ, followed by the offset, the setting range and the
           // AllowPODisc column that this reader adds.
           TValveRow row = R.Valve();
           row.DefaultOffset = R.Float("DefaultOffset");
           row.MinSet = R.Float("MinSet");
           row.MaxSet = R.Float("MaxSet");
           row.AllowPODisc = R.Int("AllowPODisc");
           H.PerformanceDBAddValve(row);
         });
       }},
      {"TableWaterValves",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           H.PerformanceDBAddWaterValve({R.Std(), R.Float("MaxT", 1000.0), R.Float("MinT", -273.15), R.Float("Kv100")});
         });
       }},
      {"TXVRNumber",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) { H.PerformanceDBAddTXVRNumber(R.Text("Wanted"), R.Text("Standard")); });
       }},
      {"ProductFamilySorting",
       [](TSQLiteConnectionHandler& SQL, TRecordHandler& H) {
         EachRow(SQL, [&](const TRowReader& R) {
           H.PerformanceDBAddProductFamilySorting(R.Text("SelectionType"), R.Text("FamilyName"), R.Int("SortOrder"),
                                                  R.Int("ComponentFunction"));
         });
       }},
  };
  return loads;
}

// The table of the products' families that the database builder writes (see
// WriteProductFamilyIndex).
constexpr const char* FamilyIndexTable = "ProductFamilyIndex";

// The tables a start reads when the products wait: what the preference sets copy, the languages
// and what the first window shows. The product tables are the ones named "Table...".
bool ReadAtTheStart(std::string_view Table) {
  // The late load reads exactly the tables of the list that are not named here, so a table is read
  // in one of the two steps and not in both. A name must match its entry in TableLoads letter for
  // letter, or the table waits for the late load. The array size must follow the number of names.
  static constexpr std::array<std::string_view, 10> start{
      "VarnoltLanguages",      "Default_DTSat_EU",  "Default_DTSat_US", "Default_velocities_EU",
      "Default_velocities_US", "ProductLineRefrig", "Refrigerants",     "Selection_criteria",
      "TXVRNumber",            "ProductFamilySorting"};
  return std::find(start.begin(), start.end(), Table) != start.end();
}

// The family scan rests on this prefix: a new product table whose name starts otherwise would be
// loaded, but its families would be missing from the scan and from the index written from it.
bool IsProductTable(std::string_view Table) { return Table.starts_with("Table"); }

// Raises ECatalogueLoadError when Sql could not open DBFileName.
void CheckOpened(const std::string& DBFileName, const TSQLiteConnectionHandler& Sql) {
  if (!Sql.Initialized())
    throw ECatalogueLoadError("The product catalogue \"" + DBFileName +
                              "\" cannot be opened: it is damaged, no database, or protected by another password");
}

// One query of a batch: the table it reads (named in a failure) and what reads its rows.
struct TQuery {
  // Ends with a semicolon, because the statements of a batch are gathered in one text.
  std::string SQL;
  std::string Table;
  // Called when the handler stands on this query's result set; it should read that set and leave
  // the step to the next one to RunQueries.
  std::function<void(TSQLiteConnectionHandler&)> Read;
};

// Runs the queries in one batch through Sql; a failure raises ECatalogueLoadError naming the file
// and the table.
void RunQueries(const std::string& DBFileName, TSQLiteConnectionHandler& Sql, const std::vector<TQuery>& Queries) {
  // The handler may still hold the text of an earlier query, as after the table check in
  // ReadFamilyIndex. Left in place, it would run first and shift every result set against its
  // reader.
  Sql.SQL().Clear();
  for (const TQuery& query : Queries)
    Sql.AddSQL(query.SQL);
  // Tracks the table to name in a failure. Opening the batch is counted against the first table,
  // and the test for an empty list is needed because front() must not be called on an empty
  // vector.
  std::string table = Queries.empty() ? std::string() : Queries.front().Table;
  try {
    Sql.OpenQuery();
    for (std::size_t i = 0; i < Queries.size(); ++i) {
      table = Queries[i].Table;
      Queries[i].Read(Sql);
      if (i + 1 < Queries.size()) {
        // The name changes before the step, so that an error raised while moving to the next
        // result set is reported for the table being entered and not for the one just finished.
        // After the last query there is no step.
        table = Queries[i + 1].Table;
        Sql.NextRecordSet();
      }
    }
  } catch (const std::exception& error) {
    // Rows read before the failure have already reached the handler. The loaders fill a catalogue
    // that is not yet in use, so the half-filled one is dropped when this exception passes through
    // them.
    throw ECatalogueLoadError("The product catalogue \"" + DBFileName + "\" could not be read (table " + table +
                              "): " + error.what());
  }
}

// The queries of the tables Wanted admits, read through Handler.
template <class F>
std::vector<TQuery> TableQueries(TRecordHandler& Handler, F Wanted) {
  // The queries hold references to Handler and to entries of the static table list, so Handler
  // must outlive them. As "select *" is read by column name, the order of columns does not matter
  // except in the two tables that count positions.
  std::vector<TQuery> queries;
  for (const TTableLoad& load : TableLoads())
    if (Wanted(std::string_view(load.Table)))
      queries.push_back({std::string("select * from ") + load.Table + ";", load.Table,
                         [&Handler, &load](TSQLiteConnectionHandler& SQL) { load.Read(SQL, Handler); }});
  return queries;
}

// The products' families as the family queries see them: a product's family, function and info
// codes, with the ID of the first product that shows them.
struct TFamilyRow {
  std::string ProductId;
  std::string Family;
  std::string FunctionCode;
  std::string InfoCode;
};

// The family rows of the products in their order, each family, function and info code once: a
// later product of the same three adds no family, no order and no info code that the family
// queries could tell apart.
class TFamilyRows {
public:
  // The product ID is not part of the key. If products P1 and P2 have the same family, function
  // code and info code, P1's row is kept and P2's is dropped. The key is copied before the row is
  // moved into the list, so the order of these two steps matters.
  void Add(TFamilyRow Row) {
    if (FSeen.emplace(Row.Family, Row.FunctionCode, Row.InfoCode).second)
      FRows.push_back(std::move(Row));
  }
  // Can be called for several result sets in turn; duplicates are then found across tables as well
  // as within one.
  void AddRows(TSQLiteConnectionHandler& SQL) {
    EachRow(SQL, [this](const TRowReader& R) {
      Add({R.Text("ProductId"), R.Text("ProductFamily"), R.Text("FunctionCode"), R.Text("InfoCode")});
    });
  }
  const std::vector<TFamilyRow>& Rows() const { return FRows; }

private:
  // The set answers whether a combination was seen, but it sorts its entries. The vector beside it
  // keeps the order in which they first appeared.
  std::set<std::tuple<std::string, std::string, std::string>> FSeen;
  std::vector<TFamilyRow> FRows;
};

// Used for the product tables and for the index table alike, so both must have these column names,
// and AddRows reads its fields by them.
constexpr const char* FamilyColumns = "ProductId, ProductFamily, FunctionCode, InfoCode";

// The family rows of every product table, read from the products themselves.
TFamilyRows ScanProductFamilies(const std::string& DBFileName, TSQLiteConnectionHandler& Sql) {
  // The readers add to this one object through a reference while RunQueries works, which is
  // finished before the function returns. The rows follow the order of TableLoads and, within a
  // table, the order in which its query returns them.
  TFamilyRows rows;
  std::vector<TQuery> queries;
  for (const TTableLoad& load : TableLoads())
    if (IsProductTable(load.Table))
      queries.push_back({std::string("select ") + FamilyColumns + " from " + load.Table + ";", load.Table,
                         [&rows](TSQLiteConnectionHandler& SQL) { rows.AddRows(SQL); }});
  RunQueries(DBFileName, Sql, queries);
  return rows;
}

// The family rows as the database builder keeps them beside the product tables; nothing when the
// file has no such table (written by an older builder), or one that cannot be read or holds a
// row the catalogue would refuse: the products then tell their families themselves.
std::optional<std::vector<TFamilyRow>> ReadFamilyIndex(const std::string& DBFileName, TSQLiteConnectionHandler& Sql) {
  try {
    // Asking SQLite's own schema table makes a missing index an ordinary answer of 0 instead of a
    // failed query.
    Sql.SetSQLText(std::string("select count(*) as Found from sqlite_master where type = 'table' and name = '") +
                   FamilyIndexTable + "';");
    Sql.OpenQuery();
    if (Sql.IntField("Found", 0) == 0)
      return std::nullopt;
    TFamilyRows rows;
    // Sorting by Position restores the order in which the families were written, which a query
    // without it would not promise. The rows pass through TFamilyRows again, so a repeated
    // combination in the table is dropped here too.
    RunQueries(DBFileName, Sql,
               {{std::string("select ") + FamilyColumns + " from " + FamilyIndexTable + " order by Position;",
                 FamilyIndexTable, [&rows](TSQLiteConnectionHandler& SQL) { rows.AddRows(SQL); }}});
    // No products at all is no list of their families.
    if (rows.Rows().empty())
      return std::nullopt;
    return rows.Rows();
  } catch (const std::exception&) {
    // A failure here costs just the short cut: the caller gets no list and scans the product
    // tables, where a read error is not swallowed.
    return std::nullopt;
  }
}

// A product row as the family queries see it: ID, family, function and info codes. A reducer
// gets its expander copy as the catalogue adds it to a product, so a probe is a reducer too.
void AddProbe(TPerformanceDB& Families, const TFamilyRow& Row) {
  // The plain component is made first because the function code has to be set before the object
  // can be asked whether it supports one of the listed functions.
  auto probe = std::make_unique<TACComponent>();
  probe->SetFunctionCode(Row.FunctionCode);
  if (probe->SupportsOneOfFunction({2203, 2204, 2703, 2704, 3203, 3204}))
    probe = std::make_unique<TReducer>();
  probe->SetProductID(Row.ProductId);
  probe->SetProductFamily(Row.Family);
  // Set again because the probe may by now be a new TReducer, which has not been given the code.
  probe->SetFunctionCode(Row.FunctionCode);
  probe->InfoCode().SetInfoCodeStr(Row.InfoCode);
  // Ownership of the probe passes to the catalogue.
  Families.AddComponent(std::move(probe));
}

// A catalogue of a probe for every family row.
std::unique_ptr<TPerformanceDB> ProbesOf(const std::vector<TFamilyRow>& Rows) {
  // If a row raises an exception, the unfinished catalogue is released with it, and the caller
  // gets no partial set of families.
  auto families = std::make_unique<TPerformanceDB>();
  for (const TFamilyRow& row : Rows)
    AddProbe(*families, row);
  return families;
}

} // namespace

std::string GetACDatabasePassword() { return "Fjel_QP_rwunta_Kobrixhalvemt"; }

// The password, the derived key and the salt belong together: changing the password or the salt
// calls for a newly derived key as well.
TDatabaseKey GetACDatabaseKey() {
  // PBKDF2-HMAC-SHA1 of the password over the salt, 64,000 rounds, 32 bytes: SQLCipher 3's own
  // derivation (the database builder proves it by opening what it wrote with the password).
  return {GetACDatabasePassword(), "c3771114cd447593a16e10e6c82eb55db6d8a9a1dd65a240c2fc1f175121aced",
          "6368e10a91f5937b55470379b310ed61"};
}

bool TPerformanceDBSQLiteLoader::LoadPerformanceDB(const std::string& DBFileName, const TDatabaseKey& Password) {
  // Reset first, so that a missing file does not leave the version of an earlier load standing. A
  // missing file returns false and keeps the current catalogue, while a file that cannot be opened
  // or read raises an exception.
  FVersion = 0;
  if (!TSQLiteConnectionHandler::DatabaseExists(DBFileName))
    return false;
  TSQLiteConnectionHandler sql(DBFileName, false, Password);
  return Load(DBFileName, sql);
}

// With a handler given, the file name serves just for the error messages, so it should name the
// file that the handler has open. The handler remains the caller's. A null handler makes this the
// ordinary load by file name.
bool TPerformanceDBSQLiteLoader::LoadPerformanceDB(const std::string& DBFileName, TSQLiteConnectionHandler* Opened) {
  if (Opened == nullptr)
    return LoadPerformanceDB(DBFileName);
  FVersion = 0;
  return Load(DBFileName, *Opened);
}

bool TPerformanceDBSQLiteLoader::LoadPerformanceDBOnFirstUse(const std::string& DBFileName,
                                                              TSQLiteConnectionHandler* Opened,
                                                              std::function<void(const std::string&)> OnLateFailure,
                                                              std::function<void(const std::string&)> OnFamiliesDisagree) {
  FVersion = 0;
  FFamiliesFrom = TFamiliesFrom::ffNone;
  // Declared outside the block so that a connection opened here lasts until the function ends;
  // Opened then points to it, and the code below need not know who owns the connection.
  std::unique_ptr<TSQLiteConnectionHandler> own;
  if (Opened == nullptr) {
    if (!TSQLiteConnectionHandler::DatabaseExists(DBFileName))
      return false;
    own = std::make_unique<TSQLiteConnectionHandler>(DBFileName, false, GetACDatabaseKey());
    Opened = own.get();
  }
  // Taken before the check, so FVersion holds what the handler reported even if CheckOpened then
  // raises an exception.
  FVersion = Opened->DatabaseVersion();
  CheckOpened(DBFileName, *Opened);
  auto catalogue = std::make_unique<TPerformanceDB>();
  TRecordHandler handler(*catalogue);
  // Fills the new catalogue with the start tables; the product tables and the remaining ones are
  // left to the callback below.
  RunQueries(DBFileName, *Opened, TableQueries(handler, ReadAtTheStart));
  // The builder's list of the families spares the start every product table's pages; without
  // one, or with one the catalogue cannot take, the products' own rows give them.
  std::unique_ptr<TPerformanceDB> families;
  if (std::optional<std::vector<TFamilyRow>> index = ReadFamilyIndex(DBFileName, *Opened)) {
    try {
      // The source is recorded after the probes are built. If a row of the index makes ProbesOf
      // fail, FFamiliesFrom is still ffNone and the scan below sets it to ffProducts.
      families = ProbesOf(*index);
      FFamiliesFrom = TFamiliesFrom::ffIndex;
    } catch (const std::exception&) {
      families.reset();
    }
  }
  if (!families) {
    // Unlike a failure with the index, an exception here goes on to the caller, as there is no
    // further source for the families. The scan result is a temporary, but it lives until ProbesOf
    // has returned.
    families = ProbesOf(ScanProductFamilies(DBFileName, *Opened).Rows());
    FFamiliesFrom = TFamiliesFrom::ffProducts;
  }
  // This callback can run long after the function has returned, when the connection used here may
  // be gone. It therefore holds its own copy of the file name, opens a new connection and fills
  // the catalogue it is given. The file must still be at that path then.
  catalogue->SetProductsOnFirstUse(
      [DBFileName](TPerformanceDB& Into) {
        TSQLiteConnectionHandler sql(DBFileName, false, GetACDatabaseKey());
        CheckOpened(DBFileName, sql);
        TRecordHandler later(Into);
        // Takes the complement of the start list: Refrigerants was read above and is left out,
        // while TableValves and QVZHouses are read now.
        RunQueries(DBFileName, sql, TableQueries(later, [](std::string_view Table) { return !ReadAtTheStart(Table); }));
      },
      std::move(families), std::move(OnLateFailure), [DBFileName, OnFamiliesDisagree = std::move(OnFamiliesDisagree)] {
        // The caller may pass no handler for this case, and calling an empty std::function would
        // raise an exception.
        if (OnFamiliesDisagree)
          OnFamiliesDisagree("The product families listed in \"" + DBFileName + "\" (table " + FamilyIndexTable +
                             ") are not the families of its products.");
      });
  // Done last, so that an exception in the steps above leaves the present catalogue in use.
  ReplacePerformanceDB(std::move(catalogue));
  return true;
}

// The rows are taken from the products themselves and not from an earlier index, so running this
// again after the products have changed gives a fresh list. It has to run after the product tables
// are filled.
void WriteProductFamilyIndex(const std::string& DBFileName, TSQLiteConnectionHandler& Sql) {
  const TFamilyRows rows = ScanProductFamilies(DBFileName, Sql);
  // Dropping the old table first makes a second run start empty, so positions from 1 cannot
  // collide with earlier rows.
  Sql.SetSQLText(std::string("drop table if exists ") + FamilyIndexTable + "; create table " + FamilyIndexTable +
                 " (Position INTEGER PRIMARY KEY, ProductId TEXT, ProductFamily TEXT, FunctionCode TEXT, InfoCode TEXT);");
  Sql.ExecSQL();
  // Without products the table is left empty, which ReadFamilyIndex treats like a missing one.
  if (rows.Rows().empty())
    return;
  // The insert takes five values per row, and the number of rows is given in advance.
  Sql.StartTransaction(static_cast<int>(rows.Rows().size()),
                       std::string("insert into ") + FamilyIndexTable +
                           " (Position, ProductId, ProductFamily, FunctionCode, InfoCode) values (:p0, :p1, :p2, :p3, :p4)");
  for (std::size_t i = 0; i < rows.Rows().size(); ++i) {
    const TFamilyRow& row = rows.Rows()[i];
    const int index = static_cast<int>(i);
    // Starts the parameter count afresh for this row. The calls below name no parameter, so their
    // order must be that of :p0 to :p4 in the insert statement.
    Sql.InitParamCnt();
    // Positions start at 1 while the row index starts at 0: the first family row is stored with
    // Position 1 under index 0.
    Sql.AddIntValue(index + 1, index);
    Sql.AddTextValue(row.ProductId, index);
    Sql.AddTextValue(row.Family, index);
    Sql.AddTextValue(row.FunctionCode, index);
    Sql.AddTextValue(row.InfoCode, index);
  }
  Sql.CommitTransaction();
}

// The common end of both full loads. It leaves no callback behind, so the connection is not needed
// once it returns.
bool TPerformanceDBSQLiteLoader::Load(const std::string& DBFileName, TSQLiteConnectionHandler& sql) {
  FVersion = sql.DatabaseVersion();
  CheckOpened(DBFileName, sql);
  auto catalogue = std::make_unique<TPerformanceDB>();
  TRecordHandler handler(*catalogue);
  // The filter admits every table, so products and start tables are read in one batch, in the
  // order of TableLoads.
  RunQueries(DBFileName, sql, TableQueries(handler, [](std::string_view) { return true; }));
  // Reached when the whole batch has been read; a failure before this point discards the new
  // catalogue and leaves the old one in place.
  ReplacePerformanceDB(std::move(catalogue));
  return true;
}

} // namespace fp
