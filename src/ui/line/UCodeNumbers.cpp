/*
 * Finds the code numbers that fit one product, arranges them in up to three grids and tracks which
 * of them are chosen. AddProduct picks the table by the product's function and type, fills the
 * grids row by row and lets FinishGrids tidy them and preselect the first rows. Row changes and
 * restored choices then end in UpdateSelectedCodeNumbers, which writes the chosen codes to the
 * product, renews the text and calls the callback. The chosen flag is separate from the current
 * rows: a preselected row counts for nothing until the flag is set. The report functions read the
 * same flag and rows.
 */
#include "ui/line/UCodeNumbers.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "equations/CInternalHX.h"
#include "equations/CTXV.h"
#include "equations/CWKBControlValve.h"
#include "model/CFrostplannerComponent.h"
#include "model/CSQLiteConnectionHandler.h"
#include "model/UComponentFunction.h"
#include "properties/UCatalogueText.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "ui/foundation/CReportBands.h"

namespace fp {

namespace {

constexpr std::string_view TXVTable = "TXV_Codenumbers";
constexpr std::string_view ProductIDColumn = "_FrostPlannerProductID_";

// Columns of the tables that are never shown: they say what the row is, not what is ordered.
bool NeverShown(std::string_view Name) {
  static constexpr std::array<std::string_view, 6> names{"Product name",           "Type designation",
                                                        "Product family",         "System line application",
                                                        "Parts Program name",     "Refrigerants"};
  return std::any_of(names.begin(), names.end(), [&](std::string_view N) { return SameText(N, Name); });
}

// The captions of the columns the catalogue's code-number tables show, kept in English there: the
// grid shows them in the screen's language.
[[maybe_unused]] constexpr std::array ShownColumnCaptions{trNoop("Code number"), trNoop("Packaging"),
                                                          trNoop("Connection"),  trNoop("Core"),
                                                          trNoop("Approval"),    trNoop("Plates"),
                                                          trNoop("Range"),       trNoop("Cable"),
                                                          trNoop("Seal")};

// Whether the database holds the table (names compared as SQLite does, without regard to case).
bool HasTable(TSQLiteConnectionHandler& Database, const std::string& Table) {
  Database.SetSQLText("SELECT name FROM sqlite_master WHERE type = 'table';");
  Database.OpenQuery();
  bool found = false;
  for (; Database.HasData() && !found; Database.NextData())
    found = SameText(Database.GetFieldStrValue(0), Table);
  return found;
}

// The value of a named field of the current row; empty when the table has no such column.
std::string FieldText(TSQLiteConnectionHandler& Database, std::string_view Name) {
  for (int i = 0; i < Database.FieldCount(); ++i)
    if (SameText(Database.GetFieldFullName(i), Name))
      return Database.GetFieldStrValue(i);
  return {};
}

} // namespace

// The two type checks come before the switch because the function number alone does not settle the
// table there. A TWKBControlValve listing 404 gets WKB_Codenumbers, while one listing 402 passes
// the check and gets the table of case 402. An empty result makes AddProduct load nothing.
std::string CodeNumberTable(const TACComponent& Product) {
  const int function = Product.ComponentFunction();
  if ((function == 0 && dynamic_cast<const TInternalHX*>(&Product) != nullptr) || function == 4000)
    return "InternalHX_Codenumbers";
  // An electronic valve in its expansion-valve role, whatever code of that role it lists (the
  // catalogue's electronic valves list 404).
  if (function != 402 && GetMainFunction(function) == 400 && dynamic_cast<const TWKBControlValve*>(&Product) != nullptr)
    return "WKB_Codenumbers";
  switch (function) {
  case 200:
  case 201: return "CheckValve_Codenumbers";
  case 302: return "NQValves_Codenumbers";
  case 402: return std::string(TXVTable);
  case 1000: return "StopValve_Codenumbers";
  case 1200:
  case 1201:
  case 1202:
  case 1203: return "FilterDrier_Codenumbers";
  case 1300: return "BurnoutFilter_Codenumbers";
  default: return {};
  }
}

std::string TXVCodeNumberProductID(const std::string& ProductID, const std::string& StdRefrigerant,
                                   const std::string& RNumber) {
  if (StdRefrigerant.empty())
    return ProductID;
  const std::string upper = UpperCase(ProductID);
  // The position found in the upper-cased copy is used to cut the original, so upper-casing must
  // not change the length. With ID "AR22B", standard "r22" and RNumber "R134a" the match is at 1,
  // and the result is "A" + "R134a" + "B" = "AR134aB".
  const std::size_t at = upper.find(UpperCase(StdRefrigerant));
  if (at == std::string::npos)
    return ProductID;
  return ProductID.substr(0, at) + RNumber + ProductID.substr(at + StdRefrigerant.size());
}

bool ProductListContains(const std::string& ProductList, const std::string& ProductID) {
  std::size_t start = 0;
  // For "A; B" the first pass takes "A" (0 to 1) and the second " B" (2 to 4), trimmed to "B";
  // start then becomes 5, past the size of 4, and the loop ends. Whole entries are compared, so
  // "A1" does not match "A". An empty list still gets one pass, with an empty entry.
  while (start <= ProductList.size()) {
    const std::size_t end = std::min(ProductList.find(';', start), ProductList.size());
    if (SameText(Trim(std::string_view(ProductList).substr(start, end - start)), ProductID))
      return true;
    start = end + 1;
  }
  return false;
}

// ---- TCodeNumberGrid ----

void TCodeNumberGrid::InitGrid() {
  FHeaders.clear();
  FRows.clear();
  FHasParts.clear();
  FCommon.clear();
  FHasData = false;
  FCurCol = 0;
  FPanelHCaption.clear();
  FPanelHVisible = true;
}

void TCodeNumberGrid::NewRow() {
  FCurCol = 0;
  // The row starts as wide as the headers known so far; AddDataValue widens it when further
  // columns appear.
  FRows.emplace_back(FHeaders.size());
  FHasParts.push_back(false);
}

void TCodeNumberGrid::AddDataValue(const std::string& HeadStr, const std::string& ValStr) {
  // A skipped field does not advance FCurCol, so the shown columns close up: "_ID_", "Code
  // number", "Packaging" land in no column, column 0 and column 1. Columns line up between rows
  // because every row passes the same fields in the same order.
  if (HeadStr.empty() || HeadStr.front() == '_' || NeverShown(HeadStr))
    return;
  if (FRows.empty())
    NewRow();
  if (static_cast<int>(FHeaders.size()) < FCurCol + 1)
    FHeaders.resize(static_cast<std::size_t>(FCurCol) + 1);
  FHeaders[static_cast<std::size_t>(FCurCol)] = tr(HeadStr);
  std::vector<std::string>& row = FRows.back();
  if (static_cast<int>(row.size()) < FCurCol + 1)
    row.resize(static_cast<std::size_t>(FCurCol) + 1);
  // The first column is the code number itself, which is ordered and stored as it stands.
  row[static_cast<std::size_t>(FCurCol)] = FCurCol == 0 ? ValStr : CatalogueText(ValStr);
  ++FCurCol;
  FHasData = true;
}

void TCodeNumberGrid::SetRowHasParts(bool Value) {
  if (!FHasParts.empty())
    FHasParts.back() = Value;
}

void TCodeNumberGrid::DoneGrid() {
  // The column steps below index every row by column, so all rows must first be as wide as the
  // header.
  for (std::vector<std::string>& row : FRows)
    row.resize(FHeaders.size());
  if (!FHasData)
    return;
  // Empty columns must go first: their values all agree, so they would otherwise be set aside as
  // common values with no text.
  RemoveEmptyColumns();
  ExtractCommonValues();
}

std::string TCodeNumberGrid::Cell(int Row, int Col) const {
  if (Row < 0 || Row >= RowCount() || Col < 0)
    return {};
  const std::vector<std::string>& row = FRows[static_cast<std::size_t>(Row)];
  return Col < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(Col)] : std::string();
}

bool TCodeNumberGrid::RowHasParts(int Row) const {
  return Row >= 0 && Row < RowCount() && FHasParts[static_cast<std::size_t>(Row)];
}

void TCodeNumberGrid::RemoveColumn(int Col) {
  FHeaders.erase(FHeaders.begin() + Col);
  for (std::vector<std::string>& row : FRows)
    row.erase(row.begin() + Col);
}

void TCodeNumberGrid::RemoveEmptyColumns() {
  // From right to left, so that erasing a column does not shift those still to be checked.
  for (int col = ColumnCount() - 1; col >= 0; --col) {
    const bool empty = std::all_of(FRows.begin(), FRows.end(),
                                   [col](const auto& Row) { return Row[static_cast<std::size_t>(col)].empty(); });
    if (empty)
      RemoveColumn(col);
  }
}

void TCodeNumberGrid::ExtractCommonValues() {
  FCommon.clear();
  // A single row agrees with itself in every column, so all but the code number would leave the
  // grid.
  if (RowCount() < 2)
    return;
  // The code number (column 0) stays in the grid even when every row shows the same: it is what
  // the engineer chooses.
  for (int col = ColumnCount() - 1; col >= 1; --col) {
    const std::string& first = FRows.front()[static_cast<std::size_t>(col)];
    const bool common = std::all_of(FRows.begin(), FRows.end(), [&](const auto& Row) {
      return SameText(Row[static_cast<std::size_t>(col)], first);
    });
    if (!common)
      continue;
    // The value is copied before the column goes, because first refers to a cell that RemoveColumn
    // erases.
    FCommon.emplace_back(FHeaders[static_cast<std::size_t>(col)], first);
    RemoveColumn(col);
  }
}

// ---- TCodeNumberSelection ----

void TCodeNumberSelection::AddProduct(TACComponent* Product, const std::string& RNumber,
                                      TSQLiteConnectionHandler* Database) {
  // The same product skips loading altogether, so grids, current rows and the chosen flag survive.
  // An empty stored ID never counts as the same product.
  if (Product != nullptr && !FCurrentProductID.empty() && SameText(Product->ProductID(), FCurrentProductID)) {
    // A recalculation hands over a new object of the same product: the choice still shown goes
    // onto it, or the project would save the product without it.
    if (Product != FProduct && FHasSelectedCodeNumber && FGrids[0].HasData())
      Product->SelectedCodeNumbers() = ChosenCodes();
    FProduct = Product;
    return;
  }
  FCurrentProductID = Product != nullptr ? Product->ProductID() : std::string();
  // Both loaders read the product through FProduct, so it is set before they run.
  FProduct = Product;
  InitGrids();
  if (Product != nullptr && Database != nullptr) {
    const std::string table = CodeNumberTable(*Product);
    if (!table.empty() && HasTable(*Database, table)) {
      if (table == TXVTable)
        LoadTXVCodeNumbers(*Database, RNumber);
      else
        LoadCodeNumbers(*Database, table);
    }
  }
  FinishGrids();
}

void TCodeNumberSelection::InitGrids() {
  // Stays set until FinishGrids. A row change reported by the display meanwhile is ignored by
  // CodeNumberSelectionChanged and cannot clear the codes stored on the product.
  FInternalCall = true;
  for (TCodeNumberGrid& grid : FGrids)
    grid.InitGrid();
  FCurrentRow = {-1, -1, -1};
  FPartsEnabled = false;
}

void TCodeNumberSelection::LoadCodeNumbers(TSQLiteConnectionHandler& Database, const std::string& Table) {
  TCodeNumberGrid& grid = FGrids[0];
  Database.SetSQLText("SELECT * FROM " + TSQLiteConnectionHandler::QuoteIdentifier(Table) + ";");
  Database.OpenQuery();
  for (; Database.HasData(); Database.NextData()) {
    // Done for each row read, before the product is compared, so a table with rows hides the
    // caption even when none of them names the product. GetCodeNumberType then answers with the
    // general "Code number" for grid 0.
    grid.SetPanelHVisible(false);
    if (!ProductListContains(FieldText(Database, ProductIDColumn), FProduct->ProductID()))
      continue;
    grid.NewRow();
    for (int i = 0; i < Database.FieldCount(); ++i)
      grid.AddDataValue(Database.GetFieldFullName(i), Database.GetFieldStrValue(i));
    grid.SetRowHasParts(false);
  }
}

void TCodeNumberSelection::LoadTXVCodeNumbers(TSQLiteConnectionHandler& Database, const std::string& RNumber) {
  const auto* txv = dynamic_cast<const TTXV*>(FProduct);
  // The rows may name the valve by the refrigerant in use, so the ID to look for is built once
  // here. A product that is not a TTXV gives an empty standard refrigerant and keeps its ID
  // unchanged.
  FTXVProdID = TXVCodeNumberProductID(FProduct->ProductID(), txv != nullptr ? txv->StdRefrigerant() : std::string(),
                                      RNumber);
  Database.SetSQLText("SELECT * FROM " + TSQLiteConnectionHandler::QuoteIdentifier(std::string(TXVTable)) + ";");
  Database.OpenQuery();
  for (; Database.HasData(); Database.NextData()) {
    // The sort order picks the grid: 0 and 1 go to grid 0, 2 to grid 1 and 3 to grid 2. A missing
    // or unreadable number counts as 0, and so does a factory-assembled row whatever its number;
    // other values are skipped.
    int order = StrToIntDef(Trim(FieldText(Database, "_PartProgSortOrder_")), 0);
    if (SameText(Trim(FieldText(Database, "_Assemblage_")), "Factory assembled"))
      order = 0;
    if (order < 0 || order > 3)
      continue;
    TCodeNumberGrid& grid = FGrids[static_cast<std::size_t>(order <= 1 ? 0 : order - 1)];
    if (!ProductListContains(FieldText(Database, ProductIDColumn), FTXVProdID))
      continue;
    // "Product name" is never shown as a column, so it serves as the grid's caption. Each matching
    // row sets it again, and the last one stays.
    grid.SetPanelHCaption(CatalogueText(FieldText(Database, "Product name")));
    grid.NewRow();
    for (int i = 0; i < Database.FieldCount(); ++i)
      grid.AddDataValue(Database.GetFieldFullName(i), Database.GetFieldStrValue(i));
    // In grid 0 this separates order 1, a body that needs parts, from order 0, which is complete.
    // EnablePartsGrids reads the mark from grid 0 only.
    grid.SetRowHasParts(order != 0);
  }
}

void TCodeNumberSelection::FinishGrids() {
  for (int i = 0; i < GridCount; ++i) {
    TCodeNumberGrid& grid = FGrids[static_cast<std::size_t>(i)];
    grid.DoneGrid();
    // The first row becomes current so that there is something to choose, but the chosen flag
    // below stays false.
    FCurrentRow[static_cast<std::size_t>(i)] = grid.RowCount() > 0 ? 0 : -1;
    // Follows the setting of grid 0's row, which decides whether the parts grids take part. With
    // no rows it is -1, and RowHasParts answers false.
    if (i == 0)
      EnablePartsGrids(FCurrentRow[0]);
  }
  FSelectedCodeNumber = FGrids[0].HasData() ? tr("No code numbers selected") : tr("No code numbers currently available");
  FHasSelectedCodeNumber = false;
  // Loading is over, so row changes count again from here.
  FInternalCall = false;
  FCodeNumErr.Clear();
}

bool TCodeNumberSelection::GridEnabled(int Index) const { return Index == 0 || FPartsEnabled; }

void TCodeNumberSelection::EnablePartsGrids(int Row) { FPartsEnabled = FGrids[0].RowHasParts(Row); }

void TCodeNumberSelection::SetCurrentRow(int Index, int Row) {
  // Rejecting rows outside the grid keeps CurrentRow either -1 or a valid row.
  if (Index < 0 || Index >= GridCount || Row < 0 || Row >= Grid(Index).RowCount())
    return;
  FCurrentRow[static_cast<std::size_t>(Index)] = Row;
  if (Index == 0)
    EnablePartsGrids(Row);
  // Making a row current does not itself set the chosen flag. While that is false, this leaves the
  // product without codes and the text at "No code numbers selected".
  CodeNumberSelectionChanged();
}

void TCodeNumberSelection::FilterChanged(int Index) {
  if (Index == 0)
    EnablePartsGrids(FCurrentRow[0]);
  CodeNumberSelectionChanged();
}

void TCodeNumberSelection::CodeNumberSelectionChanged() {
  if (FInternalCall || FProduct == nullptr)
    return;
  // Cleared first because UpdateSelectedCodeNumbers writes to the product only when a choice
  // exists; without this, a withdrawn choice would stay on the product.
  FProduct->SelectedCodeNumbers().Clear();
  UpdateSelectedCodeNumbers();
}

void TCodeNumberSelection::SetHasSelectedCodeNumber(bool Value) {
  FHasSelectedCodeNumber = Value;
  CodeNumberSelectionChanged();
}

void TCodeNumberSelection::UpdateCodeNumbers(const TStringList& CodeNums) {
  const TStringList codes = CodeNums;  // the list may be the product's own, which is rewritten below
  if (codes.Empty()) {
    FHasSelectedCodeNumber = false;
  } else {
    bool any = false;
    // Entry 0 belongs to grid 0, entry 1 to grid 1 and entry 2 to grid 2; entries past the third
    // are ignored.
    for (int entry = std::min(codes.Count(), GridCount) - 1; entry >= 0; --entry) {
      TCodeNumberGrid& grid = FGrids[static_cast<std::size_t>(entry)];
      bool found = false;
      for (int row = 0; grid.HasData() && row < grid.RowCount() && !found; ++row)
        if (SameText(grid.Cell(row, 0), codes[entry])) {
          FCurrentRow[static_cast<std::size_t>(entry)] = row;
          found = true;
        }
      // The grid keeps its current row when the code is not found.
      if (!found)
        FCodeNumErr.Add(codes[entry]);
      any = any || found;
    }
    // Must follow the search, since grid 0's restored row decides whether ChosenCodes includes the
    // parts.
    EnablePartsGrids(FCurrentRow[0]);
    FHasSelectedCodeNumber = any;
  }
  // Called directly rather than through CodeNumberSelectionChanged, which would clear the
  // product's list. If no saved code is found, the product therefore keeps the list it has.
  UpdateSelectedCodeNumbers();
}

TStringList TCodeNumberSelection::ChosenCodes() const {
  TStringList codes;
  // Cell answers an empty text outside the grid, so the list holds at least one entry and codes[0]
  // can be read by the caller.
  codes.Add(FGrids[0].Cell(FCurrentRow[0], 0));
  if (FPartsEnabled)
    for (int i = 1; i < GridCount; ++i)
      if (FGrids[static_cast<std::size_t>(i)].HasData())
        codes.Add(FGrids[static_cast<std::size_t>(i)].Cell(FCurrentRow[static_cast<std::size_t>(i)], 0));
  return codes;
}

void TCodeNumberSelection::UpdateSelectedCodeNumbers() {
  if (!FGrids[0].HasData()) {
    FSelectedCodeNumber = tr("No code numbers currently available");
  } else if (!FHasSelectedCodeNumber) {
    FSelectedCodeNumber = tr("No code numbers selected");
  } else {
    // The product holds exactly the code numbers chosen now.
    const TStringList codes = ChosenCodes();
    if (FProduct != nullptr)
      FProduct->SelectedCodeNumbers() = codes;
    // A body A with parts B and C gives "(A, B, C)" after the plural caption; a complete valve
    // gives its single code after the singular one.
    if (codes.Count() > 1) {
      std::string text = codes[0];
      for (int i = 1; i < codes.Count(); ++i)
        text += ", " + codes[i];
      FSelectedCodeNumber = tr("Selected code numbers") + ": (" + text + ")";
    } else {
      FSelectedCodeNumber = tr("Selected code number") + ": " + codes[0];
    }
  }
  // Called in all three cases, after text and product are up to date, so the listener can read
  // both.
  if (OnCodeNumberChanged)
    OnCodeNumberChanged();
}

// Counts the grids that contribute a code: those with data that are enabled. Grids 1 and 2 drop
// out while grid 0's current row needs no parts.
int TCodeNumberSelection::GetNumCodeNumbers() const {
  if (!FHasSelectedCodeNumber)
    return 0;
  int count = 0;
  for (int i = 0; i < GridCount; ++i)
    if (Grid(i).HasData() && GridEnabled(i))
      ++count;
  return count;
}

// Does not ask whether the grid is enabled; the report loops limit Index by GetNumCodeNumbers
// instead.
std::string TCodeNumberSelection::GetCodeNumber(int Index) const {
  if (!FHasSelectedCodeNumber || Index < 0 || Index >= GridCount)
    return {};
  return Grid(Index).Cell(CurrentRow(Index), 0);
}

std::string TCodeNumberSelection::GetCodeNumberType(int Index) const {
  if (!FHasSelectedCodeNumber || Index < 0 || Index >= GridCount)
    return {};
  if (Index == 0 && !Grid(0).PanelHVisible())
    return tr("Code number");
  return Grid(Index).PanelHCaption();
}

std::string TCodeNumberSelection::ReportText(const std::string& S) const {
  // Checked first because GetNumCodeNumbers answers 0 both when there is nothing to choose from
  // and when nothing was chosen.
  if (!Grid(0).HasData())
    return TrFormat("No code numbers currently available for %s", {S});
  switch (GetNumCodeNumbers()) {
  case 0: return TrFormat("No code numbers selected for %s", {S});
  case 1: return TrFormat("Selected code number for %s", {S});
  default: return TrFormat("Selected code numbers for %s", {S});
  }
}

void TCodeNumberSelection::AddReportItems(std::vector<std::unique_ptr<TBaseReportBand>>& BandList,
                                          const std::string& SelStr) const {
  auto band = std::make_unique<TColumnBand>();
  band->Header = ReportText(SelStr);
  for (int k = 0; k < GetNumCodeNumbers(); ++k)
    AddColumnValue(band->InfoLines(), GetCodeNumberType(k) + ":", GetCodeNumber(k));
  // The band is added even without code lines, so the report still states that none are available
  // or selected.
  BandList.push_back(std::move(band));
}

void TCodeNumberSelection::AddReportItems(TColumnBand& ColumnBand, const std::string& SelStr) const {
  // The band belongs to the caller, so the heading goes in as a line with an empty value and the
  // codes are indented beneath it.
  AddColumnValue(ColumnBand.InfoLines(), ReportText(SelStr) + ":", "");
  for (int k = 0; k < GetNumCodeNumbers(); ++k)
    AddColumnValue(ColumnBand.InfoLines(), "    " + GetCodeNumberType(k) + ":", GetCodeNumber(k));
}

} // namespace fp
