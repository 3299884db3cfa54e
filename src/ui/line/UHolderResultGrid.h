#pragma once
// The result grid of the pages that rate one kind of product outside any refrigerant line (water
// valves, internal heat exchangers): one row per rated candidate of the selection's holder with
// its one-line description, its result columns and its warning state, the recommended one in
// green, and the one the engineer chose. A new search keeps the engineer's product when it is
// still listed (by description); a product reopened from a project that the catalogue no longer
// rates the same way is added back as the last row. Plain logic; the pages show it.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/UComponentFunction.h"
#include "session/CSelectionGridItem.h"

namespace fp {

class TACComponent;
class TACSelection;
class TBomList;
class TColumnHandler;
class TColumnHandlerList;
class TFrostplannerSelection;

struct THolderResultRow {
  TACComponent* Candidate = nullptr;  // not owned
  std::string Description;
  // One text per result column, in column order.
  std::vector<std::string> Values;
  bool Recommended = false;
  // 0 none, 1 warnings, 2 errors.
  int Icon = 0;
};

class THolderResultGrid {
public:
  static constexpr int RadioColumn = 0;
  static constexpr int TypeColumn = 1;

  // Columns is the result-column catalogue (not owned).
  explicit THolderResultGrid(TColumnHandlerList& Columns) : FColumns(Columns) {}

  // The selection whose kind decides the result columns, and the holder of its candidates (both
  // not owned; either may be none).
  void SetSource(TFrostplannerSelection* Selection, TACSelection* Holder);
  // Holders without a recommendation (heat exchangers): no row is green and a refill that is to
  // choose anew chooses the first row.
  bool UseRecommendation = true;

  // Refills from the holder. With AChangeSelected the recommended candidate (or the first one) is
  // chosen; without, the row whose description equals the one chosen before (letter case
  // ignored); when none does, nothing is chosen and the holder has no selected product.
  void Fill(bool AChangeSelected);
  // The rows' texts and the result columns anew in the units of now: the candidates as rated and
  // the choice stay, and the holder is not touched.
  void ShowInUnitsOfNow();
  // The engineer chose a row: its candidate becomes the holder's selected one.
  void SelectRow(int Row);
  // After a search on reopening: the stored product (a copy) is chosen where a candidate has its
  // product ID, and that candidate takes the code numbers chosen for it; otherwise it joins the
  // candidates as the chosen last row.
  void RestoreStored(std::unique_ptr<TACComponent> Stored);
  void Clear();

  int RowCount() const { return static_cast<int>(FRows.size()); }
  int ColumnCount() const { return FItemList.Count() + 3; }
  int ResultColumn() const { return ColumnCount() - 1; }
  const THolderResultRow& Row(int Index) const { return FRows.at(static_cast<std::size_t>(Index)); }
  std::string ColumnCaption(int Column) const;
  std::string CellText(int Row, int Column) const;
  // Title and text of the balloon of a header cell of a result column; empty for the others.
  std::pair<std::string, std::string> HeaderBalloon(int Column) const;
  // "Warning" and the first warning of a row's candidate (or "Error" and its first error).
  std::pair<std::string, std::string> RowBalloon(int Row) const;
  // -1 for none.
  int SelectedRow() const { return FSelectedRow; }
  int RecommendedRow() const;
  const TSelectionGridItemList& ItemList() const { return FItemList; }

  // The header of a result column offers "Manage columns..." (not the radio, type and result
  // columns).
  bool OffersColumnMenu(int Column) const;
  // The handler of the result columns brought up to date for the selection, for the manage-
  // columns dialog; none when the grid has no result columns. After the dialog's OK the grid is
  // filled anew with Fill(false).
  TColumnHandler* ColumnsToManage();

  // The chosen row changed (not told while a refill runs).
  std::function<void()> OnSelectionChanged;

private:
  void FillRow(THolderResultRow& Row, TACComponent& Candidate) const;

  TColumnHandlerList& FColumns;
  TFrostplannerSelection* FSelection = nullptr;
  TACSelection* FHolder = nullptr;
  TSelectionGridItemList FItemList;
  std::vector<THolderResultRow> FRows;
  int FSelectedRow = -1;
};

// The verdict over a page's results: the chosen product's description, then its first error
// ("Error: ...") or else its first warning; the heading "Selection:", or "Selection (not found in
// current database):" for a product the catalogue does not hold under Function; the label of
// heading and texts joined by ". ", red when a text beyond the description is there.
struct TSelectionVerdict {
  std::vector<std::string> Texts;
  std::string Heading;
  std::string Label;
  bool Red = false;
};
// Empty (no texts, no label) without a product.
TSelectionVerdict ChosenVerdict(const TACComponent* Chosen, int Function);
// What a position whose every candidate is red is told: no product of its family fits, and the
// one shown is only the closest to the target.
std::string NoCandidateFitsText();
// The bill-of-materials line of a page with one chosen product: the group caption, ": " and the
// product's description (the label without one), with CodeNumber.
void AddVerdictBOMItem(TBomList& AList, const std::string& GroupCaption, const TSelectionVerdict& Verdict,
                       const std::string& CodeNumber);

// The one message of every component page whose search found no product of the family: the
// plural and singular nouns of the kind and the family's display text.
std::string NoCandidateText(TACComponentSelectionType AType, const std::string& FamilyDisplay);
// The tab caption of the kind's family group in the current preference set, which heads the
// kind's lines in the bill of materials; empty without preferences.
std::string FamilyGroupCaption(TACComponentSelectionType AType);

} // namespace fp
