#pragma once
// A compressor catalogue of many distinct products for the measurements of the compressor
// search: the sample catalogue's compressors taken in turn, each written as a product of its own
// (its own type designation and code number, its own polynomial sets with capacity, power, mass
// flow and current scaled by a factor of its own between 0.6 and 1.4), into a copy of the sample
// database through the program's own database connection. The sample's compressors are left
// out, so the catalogue holds exactly the products written; everything else (envelopes, ratings,
// condensing units, codes) is the sample's. The measurements of the compressor search and the
// tests of the ranking over many products share it.

#include <stdlib.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "compressors/CCCPerformanceDB.h"
#include "model/CSQLiteConnectionHandler.h"
#include "properties/CAserepEquations.h"
#include "properties/CStringList.h"
#include "properties/UFileUtilities.h"
#include "properties/UText.h"

namespace fp::test {

namespace detail {

struct TSourceProduct {
  int Row = 0;
  std::string Model;
  std::string Codes;
  // MainCoefficient, AddCoefficient, EcoCoefficient, LICoefficient: links "sequence;envelope".
  std::vector<std::string> Links;
};

inline const std::vector<std::string>& LinkColumns() {
  static const std::vector<std::string> columns{"MainCoefficient", "AddCoefficient", "EcoCoefficient", "LICoefficient"};
  return columns;
}

inline std::vector<std::string> ColumnsOf(TSQLiteConnectionHandler& SQL, const std::string& Table) {
  SQL.SetSQLText("pragma table_info([" + Table + "]);");
  SQL.OpenQuery();
  std::vector<std::string> columns;
  for (; SQL.HasData(); SQL.NextData())
    columns.push_back(SQL.TextField("name"));
  return columns;
}

// The select list copying a row of Table's Columns, with the columns of Replaced given by the
// parameters ?1, ?2, ... in that order and the polynomial columns of the letters in Scaled
// multiplied by ?Scale.
inline std::string CopyingSelect(const std::vector<std::string>& Columns, const std::vector<std::string>& Replaced,
                                 const std::string& Scaled, int Scale) {
  std::string list;
  for (const std::string& column : Columns) {
    std::string value = "[" + column + "]";
    for (std::size_t i = 0; i < Replaced.size(); ++i)
      if (SameText(column, Replaced[i]))
        value = "?" + std::to_string(i + 1);
    if (column.size() == 2 && Scaled.find(column[0]) != std::string::npos && column[1] >= '0' && column[1] <= '9')
      value += " * ?" + std::to_string(Scale);
    list += (list.empty() ? "" : ", ") + value;
  }
  return list;
}

// Links (a comma text of Levels levels) with the set of each link replaced by the one NewSet
// gives for it; Why names a link that names no set.
inline std::string RenamedLinks(const std::string& Links, int Levels, const std::function<int(int From)>& NewSet,
                                std::string& Why) {
  TStringList items;
  items.SetCommaText(Links);
  if (items.Count() == 0)
    return Links;
  for (int k = 0; k < items.Count(); ++k) {
    if (Levels > 1) {
      items.Put(k, RenamedLinks(items[k], Levels - 1, NewSet, Why));
      continue;
    }
    const std::string link = items[k];
    const std::size_t separator = link.find(';');
    const std::optional<int> from =
        separator == std::string::npos ? std::nullopt : TryStrToInt(Trim(link.substr(0, separator)));
    if (!from) {
      Why = "the link \"" + link + "\" names no polynomial set";
      return Links;
    }
    items.Put(k, std::to_string(NewSet(*from)) + link.substr(separator));
  }
  return items.CommaText();
}

inline std::string ColumnList(const std::vector<std::string>& Columns) {
  std::string list;
  for (const std::string& column : Columns)
    list += (list.empty() ? "[" : ", [") + column + "]";
  return list;
}

} // namespace detail

// Writes File (replacing it) with Count compressors made from the compressors of the sample
// database Sample. Returns the reason when it could not: empty when File holds them.
inline std::string WriteGeneratedCompressorCatalogue(const std::filesystem::path& Sample,
                                                     const std::filesystem::path& File, int Count) {
  using detail::TSourceProduct;
  if (!std::filesystem::exists(Sample))
    return "the build has not written " + Sample.string();
  std::error_code ec;
  std::filesystem::remove(File, ec);
  if (!std::filesystem::copy_file(Sample, File, ec))
    return "cannot copy " + Sample.string() + " to " + File.string() + ": " + ec.message();
  TSQLiteConnectionHandler sql(File.string(), false, GetCCDatabasePassword());
  if (!sql.Initialized())
    return "cannot open " + File.string();

  std::vector<TSourceProduct> sources;
  sql.SetSQLText("select rowid as [Row], * from [Compressors] order by rowid;");
  sql.OpenQuery();
  for (; sql.HasData(); sql.NextData()) {
    TSourceProduct product;
    product.Row = sql.IntField("Row", 0);
    product.Model = sql.TextField("Model_Number");
    product.Codes = sql.TextField("CodeNumbers");
    for (const std::string& column : detail::LinkColumns())
      product.Links.push_back(sql.TextField(column));
    sources.push_back(std::move(product));
  }
  const int lastSampleRow = sources.empty() ? 0 : sources.back().Row;
  std::set<int> sequences;
  sql.SetSQLText("select [Mdm_coef_sequence] from [Coefficients];");
  sql.OpenQuery();
  for (; sql.HasData(); sql.NextData())
    sequences.insert(sql.IntField("Mdm_coef_sequence", 0));
  int sequence = sequences.empty() ? 0 : *sequences.rbegin();
  // A product of the sample whose sets are not all there (the program leaves it out) is no
  // model for the generated ones.
  std::erase_if(sources, [&](const TSourceProduct& Product) {
    bool complete = true;
    for (std::size_t column = 0; column < Product.Links.size(); ++column) {
      std::string why;
      detail::RenamedLinks(Product.Links[column], column == 1 ? 2 : 1, [&](int From) {
        complete = complete && sequences.count(From) > 0;
        return From;
      }, why);
      complete = complete && why.empty();
    }
    return !complete;
  });
  if (sources.empty())
    return Sample.string() + " holds no compressor whose polynomial sets are all there";

  // Every product's links renamed to sets of its own, the sets copied and scaled.
  struct TNewSet {
    int From;
    int To;
    double Scale;
    std::string Name;
  };
  std::vector<TNewSet> sets;
  struct TNewProduct {
    int From;
    std::string Model;
    std::string Codes;
    std::vector<std::string> Links;
  };
  std::vector<TNewProduct> products;
  const int generations = (Count + static_cast<int>(sources.size()) - 1) / static_cast<int>(sources.size());
  for (int i = 0; i < Count; ++i) {
    const TSourceProduct& source = sources[static_cast<std::size_t>(i) % sources.size()];
    const int generation = i / static_cast<int>(sources.size());
    const double scale = 0.6 + 0.8 * generation / std::max(generations - 1, 1);
    TNewProduct product;
    product.From = source.Row;
    product.Model = source.Model + "-G" + std::to_string(i + 1);
    product.Codes = (source.Codes.empty() ? source.Model : source.Codes) + "-G" + std::to_string(i + 1);
    // AddCoefficient lists the further compressors of a pack, each a list of links itself.
    for (std::size_t column = 0; column < source.Links.size(); ++column) {
      std::string why;
      product.Links.push_back(detail::RenamedLinks(source.Links[column], column == 1 ? 2 : 1, [&](int From) {
        sets.push_back({From, ++sequence, scale, product.Model});
        return sequence;
      }, why));
      if (!why.empty())
        return why + " of " + source.Model;
    }
    products.push_back(std::move(product));
  }

  const std::vector<std::string> setColumns = detail::ColumnsOf(sql, "Coefficients");
  sql.StartTransaction(static_cast<int>(sets.size()),
                       "insert into [Coefficients] (" + detail::ColumnList(setColumns) + ") select " +
                           detail::CopyingSelect(setColumns, {"Coefficient", "Mdm_coef_sequence"}, "AMPQ", 3) +
                           " from [Coefficients] where [Mdm_coef_sequence] = ?4;");
  for (std::size_t r = 0; r < sets.size(); ++r) {
    const int row = static_cast<int>(r);
    sql.InitParamCnt();
    sql.AddTextValue(sets[r].Name, row);
    sql.AddIntValue(sets[r].To, row);
    sql.AddFloatValue(sets[r].Scale, row);
    sql.AddIntValue(sets[r].From, row);
  }
  sql.CommitTransaction();

  const std::vector<std::string> productColumns = detail::ColumnsOf(sql, "Compressors");
  std::vector<std::string> replaced{"Model_Number", "Descriptive_text", "CodeNumbers"};
  replaced.insert(replaced.end(), detail::LinkColumns().begin(), detail::LinkColumns().end());
  const int sourceRow = static_cast<int>(replaced.size()) + 1;
  sql.StartTransaction(static_cast<int>(products.size()),
                       "insert into [Compressors] (" + detail::ColumnList(productColumns) + ") select " +
                           detail::CopyingSelect(productColumns, replaced, "", 0) +
                           " from [Compressors] where rowid = ?" + std::to_string(sourceRow) + ";");
  for (std::size_t r = 0; r < products.size(); ++r) {
    const int row = static_cast<int>(r);
    sql.InitParamCnt();
    sql.AddTextValue(products[r].Model, row);
    // No descriptive text: the type designation names the product.
    sql.AddTextValue("", row);
    sql.AddTextValue(products[r].Codes, row);
    for (const std::string& links : products[r].Links)
      sql.AddTextValue(links, row);
    sql.AddIntValue(products[r].From, row);
  }
  sql.CommitTransaction();
  sql.SetSQLText("delete from [Compressors] where rowid <= " + std::to_string(lastSampleRow) + ";");
  sql.ExecSQL();
  return {};
}

// The catalogue of Count generated compressors, written into a folder of its own (gone with the
// object) and loaded. Why() tells what failed; empty when DB() holds exactly Count compressors.
class TGeneratedCompressorCatalogue {
public:
  TGeneratedCompressorCatalogue(const std::filesystem::path& Sample, int Count) {
    std::string pattern = (std::filesystem::temp_directory_path() / "fp-bench-catalogue-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      FWhy = "no temporary folder for the generated catalogue";
      return;
    }
    FFolder = pattern;
    const std::filesystem::path file = FFolder / ("Generated" + std::to_string(Count) + ".db3");
    try {
      FWhy = WriteGeneratedCompressorCatalogue(Sample, file, Count);
      if (FWhy.empty())
        FDB.LoadCCPerformanceDB(file.string());
    } catch (const std::exception& error) {
      FWhy = error.what();
    }
    if (FWhy.empty() && FDB.AllCompressors().Count() != Count)
      FWhy = "the generated catalogue " + file.string() + " loads " + std::to_string(FDB.AllCompressors().Count()) +
             " of its " + std::to_string(Count) + " compressors";
  }
  ~TGeneratedCompressorCatalogue() {
    std::error_code ec;
    if (!FFolder.empty())
      std::filesystem::remove_all(FFolder, ec);
  }
  TGeneratedCompressorCatalogue(const TGeneratedCompressorCatalogue&) = delete;
  TGeneratedCompressorCatalogue& operator=(const TGeneratedCompressorCatalogue&) = delete;

  const std::string& Why() const { return FWhy; }
  TCCPerformanceDB& DB() { return FDB; }

private:
  std::filesystem::path FFolder;
  TCCPerformanceDB FDB;
  std::string FWhy;
};

} // namespace fp::test
