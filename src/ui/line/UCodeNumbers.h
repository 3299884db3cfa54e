#pragma once
// The orderable code numbers of a selected product: the rows of its product group's table in the
// code-number database that name the product, shown in up to three grids (a thermostatic
// expansion valve assembled from parts has a valve body, an orifice and a connection set), the
// columns every row agrees on set aside as common values, and the code numbers the engineer
// chose, which go onto the product, into the report and into the bill of materials. Plain data
// and rules; the code-number frame shows them.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "properties/CStringList.h"

namespace fp {

class TACComponent;
class TBaseReportBand;
class TColumnBand;
class TFrostplannerComponent;
class TSQLiteConnectionHandler;

// The code-number table of a product's group; empty when its group has none.
std::string CodeNumberTable(const TACComponent& Product);
// The product ID a thermostatic expansion valve's rows name for refrigerant RNumber: its ID with
// the first occurrence of its standard refrigerant (in any letter case) replaced by RNumber.
std::string TXVCodeNumberProductID(const std::string& ProductID, const std::string& StdRefrigerant,
                                   const std::string& RNumber);
// Whether a row's ";"-separated product list names ProductID (letter case ignored).
bool ProductListContains(const std::string& ProductList, const std::string& ProductID);

// The data of one grid: a header row and data rows of texts, each row with whether it is a
// parts-programme body that needs the parts of grids 2 and 3, and the values every row shares.
class TCodeNumberGrid {
public:
  // Empty, no data.
  void InitGrid();
  // Starts the next data row.
  void NewRow();
  // The next field of the current row: names beginning with "_" and the never-shown columns are
  // left out. The first shown field of a table is its code number.
  void AddDataValue(const std::string& HeadStr, const std::string& ValStr);
  // Marks the current row as a parts-programme body.
  void SetRowHasParts(bool Value);
  // With data: columns that are empty in every row go, then the columns every row agrees on
  // become common values (with at least two rows; the code-number column always stays).
  void DoneGrid();

  bool HasData() const { return FHasData; }
  bool HasCommon() const { return !FCommon.empty(); }
  int RowCount() const { return static_cast<int>(FRows.size()); }
  int ColumnCount() const { return static_cast<int>(FHeaders.size()); }
  const std::vector<std::string>& Headers() const { return FHeaders; }
  // The cell of data row Row (from 0) and column Col; empty outside.
  std::string Cell(int Row, int Col) const;
  bool RowHasParts(int Row) const;
  // Attribute and value, in the order they were found (from the last column to the first).
  const std::vector<std::pair<std::string, std::string>>& CommonValues() const { return FCommon; }
  // The header caption of the grid's product kind ("Valve body"), without its number.
  const std::string& PanelHCaption() const { return FPanelHCaption; }
  void SetPanelHCaption(const std::string& Value) { FPanelHCaption = Value; }
  bool PanelHVisible() const { return FPanelHVisible; }
  void SetPanelHVisible(bool Value) { FPanelHVisible = Value; }

private:
  void RemoveEmptyColumns();
  void ExtractCommonValues();
  void RemoveColumn(int Col);

  std::vector<std::string> FHeaders;
  std::vector<std::vector<std::string>> FRows;
  std::vector<bool> FHasParts;
  std::vector<std::pair<std::string, std::string>> FCommon;
  bool FHasData = false;
  int FCurCol = 0;
  std::string FPanelHCaption;
  bool FPanelHVisible = true;
};

// The code numbers of one product and the engineer's choice among them.
class TCodeNumberSelection {
public:
  static constexpr int GridCount = 3;

  // Shows the code numbers of Product (not owned) for refrigerant RNumber from Database (none:
  // no database, nothing to show). The same product again (same ID, any letter case) keeps the
  // grids and the choice and only takes the new object.
  void AddProduct(TACComponent* Product, const std::string& RNumber, TSQLiteConnectionHandler* Database);

  TCodeNumberGrid& Grid(int Index) { return FGrids.at(static_cast<std::size_t>(Index)); }
  const TCodeNumberGrid& Grid(int Index) const { return FGrids.at(static_cast<std::size_t>(Index)); }
  // Grids 2 and 3 take part only while grid 1's current row is a parts-programme body.
  bool GridEnabled(int Index) const;
  // The current data row of a grid (from 0); -1 for none.
  int CurrentRow(int Index) const { return FCurrentRow.at(static_cast<std::size_t>(Index)); }
  // The engineer made Row of grid Index current (a click, the keyboard).
  void SetCurrentRow(int Index, int Row);
  // A filter of grid Index was applied or cleared: the choice stays as it was.
  void FilterChanged(int Index);

  bool HasSelectedCodeNumber() const { return FHasSelectedCodeNumber; }
  // The line screen sets it once the engineer has seen the code-number tab.
  void SetHasSelectedCodeNumber(bool Value);
  // Restores a saved choice: code numbers of grids 1, 2 and 3 in that order; those not found
  // are kept in CodeNumErr.
  void UpdateCodeNumbers(const TStringList& CodeNums);

  // The text of the selection panel.
  const std::string& SelectedCodeNumber() const { return FSelectedCodeNumber; }
  const TStringList& CodeNumErr() const { return FCodeNumErr; }
  int GetNumCodeNumbers() const;
  std::string GetCodeNumber(int Index) const;
  std::string GetCodeNumberType(int Index) const;
  // The report's heading of the code numbers for a selection text S.
  std::string ReportText(const std::string& S) const;
  void AddReportItems(std::vector<std::unique_ptr<TBaseReportBand>>& BandList, const std::string& SelStr) const;
  void AddReportItems(TColumnBand& ColumnBand, const std::string& SelStr) const;

  TACComponent* Product() const { return FProduct; }
  const std::string& CurrentProductID() const { return FCurrentProductID; }
  // Told whenever the choice (or its text) changed.
  std::function<void()> OnCodeNumberChanged;

private:
  void InitGrids();
  void LoadCodeNumbers(TSQLiteConnectionHandler& Database, const std::string& Table);
  void LoadTXVCodeNumbers(TSQLiteConnectionHandler& Database, const std::string& RNumber);
  void FinishGrids();
  void EnablePartsGrids(int Row);
  void CodeNumberSelectionChanged();
  void UpdateSelectedCodeNumbers();
  // The code numbers of the choice: grid 1's, then those of the parts grids while they take part.
  TStringList ChosenCodes() const;

  std::array<TCodeNumberGrid, GridCount> FGrids;
  std::array<int, GridCount> FCurrentRow{-1, -1, -1};
  bool FPartsEnabled = false;
  bool FInternalCall = false;
  bool FHasSelectedCodeNumber = false;
  std::string FSelectedCodeNumber;
  TStringList FCodeNumErr;
  TACComponent* FProduct = nullptr;
  std::string FCurrentProductID;
  std::string FTXVProdID;
};

} // namespace fp
