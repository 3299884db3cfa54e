#pragma once
// A line-component catalogue of many products for the measurements of the screens, made at the
// benchmark's run from the sample catalogue: the sample's valves, expansion valves, filters,
// sight glasses and distributors copied generation after generation as families of their own
// ("<family> G2", products "<id>-G2"), each new family with the sample family's lines,
// refrigerants, place in the family lists and refrigerant exceptions, until the catalogue holds
// as many products as asked. A real maker's catalogue grows by families of a dozen sizes, as
// this one does; every new product keeps the figures of the one it copies.

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "model/CSQLiteConnectionHandler.h"

namespace fp::bench {

namespace detail {

inline std::vector<std::string> TableColumns(TSQLiteConnectionHandler& SQL, const std::string& Table) {
  SQL.SetSQLText("pragma table_info([" + Table + "]);");
  SQL.OpenQuery();
  std::vector<std::string> columns;
  for (; SQL.HasData(); SQL.NextData())
    columns.push_back(SQL.TextField("name"));
  return columns;
}

inline int CountOf(TSQLiteConnectionHandler& SQL, const std::string& Select) {
  SQL.SetSQLText(Select);
  SQL.OpenQuery();
  return SQL.HasData() ? SQL.IntField("n", 0) : 0;
}

// "insert into Table (columns) select <columns, those of Replaced given as expressions> from
// Table where Where;"
inline std::string CopyRows(TSQLiteConnectionHandler& SQL, const std::string& Table,
                            const std::vector<std::pair<std::string, std::string>>& Replaced,
                            const std::string& Where) {
  std::string names, values;
  for (const std::string& column : TableColumns(SQL, Table)) {
    std::string value = "[" + column + "]";
    for (const auto& [name, expression] : Replaced)
      if (column == name)
        value = expression;
    names += (names.empty() ? "[" : ", [") + column + "]";
    values += (values.empty() ? "" : ", ") + value;
  }
  return "insert into [" + Table + "] (" + names + ") select " + values + " from [" + Table + "] where " + Where + ";";
}

} // namespace detail

// The product tables whose rows are the catalogue's line products.
inline const std::vector<std::string>& LineProductTables() {
  static const std::vector<std::string> tables{"TableValves",  "TableTXV",      "TableFilters", "TableSightGlass",
                                               "TableDistributor", "TablePiping", "TableConnections", "TableQVZ",
                                               "TableSafetyValve", "TableWKB", "TableWaterValves", "TableEjector",
                                               "TableInternalHX"};
  return tables;
}

// Writes File (replacing it) with the sample catalogue Sample grown to Count line products.
// Returns the reason when it could not; empty when File holds them.
inline std::string WriteGeneratedLineCatalogue(const std::filesystem::path& Sample, const std::filesystem::path& File,
                                               int Count) {
  if (!std::filesystem::exists(Sample))
    return "the build has not written " + Sample.string();
  std::error_code ec;
  std::filesystem::remove(File, ec);
  if (!std::filesystem::copy_file(Sample, File, ec))
    return "cannot copy " + Sample.string() + " to " + File.string() + ": " + ec.message();
  TSQLiteConnectionHandler sql(File.string(), false, GetACDatabasePassword());
  if (!sql.Initialized())
    return "cannot open " + File.string();
  int products = 0;
  for (const std::string& table : LineProductTables())
    products += detail::CountOf(sql, "select count(*) as n from [" + table + "];");
  if (products > Count)
    return "the sample catalogue " + Sample.string() + " holds " + std::to_string(products) + " products, more than " +
           std::to_string(Count);
  // The copied kinds: the components of the lines' positions, in this order.
  const std::vector<std::string> copied{"TableValves", "TableTXV", "TableFilters", "TableSightGlass", "TableDistributor"};
  std::vector<int> lastSampleRow;
  int perGeneration = 0;
  for (const std::string& table : copied) {
    lastSampleRow.push_back(detail::CountOf(sql, "select coalesce(max(rowid), 0) as n from [" + table + "];"));
    perGeneration += detail::CountOf(sql, "select count(*) as n from [" + table + "];");
  }
  if (perGeneration == 0)
    return "the sample catalogue " + Sample.string() + " holds no valve, expansion valve or filter to copy";
  for (int generation = 2; products < Count; ++generation) {
    const std::string mark = "G" + std::to_string(generation);
    for (std::size_t t = 0; t < copied.size() && products < Count; ++t) {
      const int take = std::min(Count - products,
                                detail::CountOf(sql, "select count(*) as n from [" + copied[t] + "] where rowid <= " +
                                                         std::to_string(lastSampleRow[t]) + ";"));
      sql.SetSQLText(detail::CopyRows(sql, copied[t],
                                      {{"ProductId", "[ProductId] || '-" + mark + "'"},
                                       {"ProductFamily", "[ProductFamily] || ' " + mark + "'"}},
                                      "rowid in (select rowid from [" + copied[t] + "] where rowid <= " +
                                          std::to_string(lastSampleRow[t]) + " order by rowid limit " +
                                          std::to_string(take) + ")"));
      sql.ExecSQL();
      products += take;
    }
    // The new families where the sample's stand: lines and refrigerants, the family lists, the
    // products' refrigerant exceptions.
    std::string newFamilies;
    for (const std::string& table : copied)
      newFamilies += (newFamilies.empty() ? "" : " union ") + std::string("select [ProductFamily] from [") + table + "]";
    const std::string family = "[ProductFamily] || ' " + mark + "'";
    sql.SetSQLText(detail::CopyRows(sql, "ProductLineRefrig", {{"ProductFamily", family}},
                                    "[ProductFamily] not glob '* G[0-9]*' and " + family + " in (" + newFamilies + ")"));
    sql.ExecSQL();
    sql.SetSQLText(detail::CopyRows(
        sql, "ProductFamilySorting",
        {{"FamilyName", "[FamilyName] || ' " + mark + "'"}, {"SortOrder", "[SortOrder] + " + std::to_string(100 * generation)}},
        "[FamilyName] not glob '* G[0-9]*' and [FamilyName] || ' " + mark + "' in (" + newFamilies + ")"));
    sql.ExecSQL();
    std::string newProducts;
    for (const std::string& table : copied)
      newProducts += (newProducts.empty() ? "" : " union ") + std::string("select [ProductId] from [") + table + "]";
    sql.SetSQLText(detail::CopyRows(sql, "RefrigExceptions",
                                    {{"ProductId", "[ProductId] || '-" + mark + "'"}, {"ProductFamily", family}},
                                    "[ProductId] not glob '*-G[0-9]*' and [ProductId] || '-" + mark + "' in (" + newProducts +
                                        ")"));
    sql.ExecSQL();
  }
  return {};
}

} // namespace fp::bench
