/*
 * Builds the matrix of product families against refrigerants as a grid of texts, colours it and
 * lays it out as an export sheet. BuildProductRefrigTable sorts the refrigerants once and hands
 * that same sequence to the row builders, so position r in a row's marks always belongs to
 * refrigerant column r. Line-component rows take their marks from usage records, compressor and
 * condensing-unit rows from the refrigerants of their models. The mark text in a cell is the only
 * carrier of the approval: both colouring and export derive the fill from it, so the texts must be
 * in place first.
 */
#include "app/CProductRefrigOverview.h"

#include <algorithm>
#include <map>
#include <set>

#include "catalogue/CACProductList.h"
#include "catalogue/CPerformanceDB.h"
#include "compressors/CCCComponent.h"
#include "compressors/CCCProductList.h"
#include "model/CInfoCode.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UCatalogueText.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/UCommonFunctions.h"
#include "session/CSelectedFamilies.h"

namespace fp {

namespace {

// The line-component groups of the matrix: all up to the ejectors' neighbours, without the pipes.
constexpr int LastGroup = 16;

// One matrix row before it is placed in the grid. Type is empty on all but the first row of a
// group, and Marks holds one entry per refrigerant in column order.
struct TRow {
  std::string Type;
  std::string Family;
  std::vector<std::string> Marks;
};

// Falls back to not approved whenever approval is not recorded: no usage record for the family, no
// entry for the refrigerant, or an entry that forbids it. An unknown combination therefore never
// shows as approved.
std::string UsageMark(const TComponentUsage* Usage, const std::string& RNumber) {
  if (Usage == nullptr)
    return ProductRefrigNotApproved;
  const auto found = Usage->RefUsage.find(RNumber);
  if (found == Usage->RefUsage.end())
    return ProductRefrigNotApproved;
  switch (found->second) {
  case TRefrigerantUsage::ruAllowed:
    return ProductRefrigApproved;
  case TRefrigerantUsage::ruMaybe:
    return ProductRefrigMaybe;
  case TRefrigerantUsage::ruNotAllowed:
    break;
  }
  return ProductRefrigNotApproved;
}

// Adds the line-component rows group by group. Both Catalogue and Families are dereferenced at
// once, so the caller has to make sure that neither is null.
void AddACRows(const TProductRefrigSources& Sources, const std::vector<const TVarnoltRefrigerant*>& Refrigerants,
               std::vector<TRow>& Rows) {
  TPerformanceDB& catalogue = *Sources.Catalogue;
  const TACSelectedFamiliesList& families = *Sources.Families;
  for (int g = 0; g <= LastGroup && g < TACSelectedFamiliesList::NumGroups; ++g) {
    if (g == TACSelectedFamiliesList::PipingGroup)
      continue;
    // This group yields a single row that ignores the family selection and the product filters;
    // IncQVZ alone decides whether it appears. The same text serves as type and family.
    if (g == TACSelectedFamiliesList::ValveStationGroup) {
      if (!Sources.IncQVZ)
        continue;
      const std::string text = ComponentFunctionToString(500);
      TRow row{text, text, {}};
      const TComponentUsage* usage = catalogue.GetCompUsageInfo("QVZ", 500);
      for (const TVarnoltRefrigerant* refrigerant : Refrigerants)
        row.Marks.push_back(UsageMark(usage, refrigerant->RNumber()));
      Rows.push_back(std::move(row));
      continue;
    }
    const TACSelectedFamilies& group = families.GetItems(g);
    bool first = true;
    for (int f = 0; f < group.Count(); ++f) {
      const TACSelectedFamily& family = group.Items(f);
      if (!family.Selected)
        continue;
      const TACProductList* products = catalogue.Components(family.FuncCode, family.FamilyName);
      // Empty lists must be skipped here, because allDiscontinued below starts as true and would
      // stay so without any product to disprove it.
      if (products == nullptr || products->Empty())
        continue;
      bool offered = false;
      bool allUsers = false;
      bool allDiscontinued = true;
      // Gathers three facts over the whole family: whether some product may be offered, whether
      // some product is open to all users, and whether every product is discontinued. The first
      // two may come from different products. With two discontinued products and one that is not,
      // allDiscontinued ends false and the family counts as current.
      for (int p = 0; p < products->Count(); ++p) {
        const TInfoCode& info = products->Items(p)->InfoCode();
        offered = offered || !Sources.ValidInfoCode || Sources.ValidInfoCode(info);
        allUsers = allUsers || info.UserAccessLevels().AllUsersIncluded();
        allDiscontinued = allDiscontinued && info.ProductStatus() == TProductStatus::psDiscontinued;
      }
      // A wholly discontinued family passes only with IncludeDiscontinued, and then appears in
      // brackets, as "(name)".
      if (!offered || !allUsers || (allDiscontinued && !Sources.IncludeDiscontinued))
        continue;
      TRow row;
      // The flag is cleared only by a family that passed all filters, so the group header lands on
      // the first row really shown, even when earlier families were skipped.
      if (first)
        row.Type = group.FHeader;
      first = false;
      const std::string name = CatalogueText(family.FamilyName);
      row.Family = allDiscontinued ? "(" + name + ")" : name;
      const TComponentUsage* usage = catalogue.GetCompUsageInfo(family.FamilyName, family.FuncCode);
      for (const TVarnoltRefrigerant* refrigerant : Refrigerants)
        row.Marks.push_back(UsageMark(usage, refrigerant->RNumber()));
      Rows.push_back(std::move(row));
    }
  }
}

// A family runs on a refrigerant when one of its models does; the R507 pair stands for each
// other, and compressors (not condensing units) also count an R404A model for both of them.
bool FamilyRunsOn(const std::set<std::string, TCaseInsensitiveLess>& Refrigerants, const std::string& RNumber,
                  bool Compressor) {
  // The set compares without regard to case, so "r507a" in the model data also matches.
  auto has = [&](const char* Name) { return Refrigerants.count(Name) > 0; };
  if (Refrigerants.count(RNumber) > 0)
    return true;
  // With R404A models only, a compressor family counts for R507A and R507, a condensing-unit
  // family for neither. The substitution runs one way: an R507A model does not make the family
  // count for R404A.
  if (SameText(RNumber, "R507A"))
    return has("R507") || (Compressor && has("R404A"));
  if (SameText(RNumber, "R507"))
    return has("R507A") || (Compressor && has("R404A"));
  return false;
}

void AddCCRows(const std::string& Type, const std::vector<TCCFamilyModel>& Models, bool Compressor,
               const std::vector<const TVarnoltRefrigerant*>& Refrigerants, std::vector<TRow>& Rows) {
  // Collects the models into one entry per family, with duplicate refrigerants merged. Family
  // names that differ only in case share an entry under the spelling met first, and the rows come
  // out in the map's order, not that of the models.
  std::map<std::string, std::set<std::string, TCaseInsensitiveLess>, TCaseInsensitiveLess> families;
  for (const TCCFamilyModel& model : Models)
    families[model.Family].insert(model.Refrigerant);
  bool first = true;
  for (const auto& [family, refrigerants] : families) {
    TRow row;
    if (first)
      row.Type = Type;
    first = false;
    row.Family = family;
    for (const TVarnoltRefrigerant* refrigerant : Refrigerants)
      row.Marks.push_back(FamilyRunsOn(refrigerants, refrigerant->RNumber(), Compressor) ? ProductRefrigApproved
                                                                                           : ProductRefrigNotApproved);
    Rows.push_back(std::move(row));
  }
}

} // namespace

// Compares the whole text, so one blank and two blanks give different colours. Anything else, the
// empty mark included, turns grey.
TCellColor ProductRefrigColor(const std::string& Mark) {
  if (Mark == ProductRefrigApproved)
    return ProductRefrigGreen;
  if (Mark == ProductRefrigMaybe)
    return ProductRefrigYellow;
  return ProductRefrigGrey;
}

std::vector<TCCFamilyModel> VisibleCCModels(const TCCProductList& Products, const std::string& UserName,
                                            const std::string& Password) {
  std::vector<TCCFamilyModel> models;
  for (int i = 0; i < Products.Count(); ++i) {
    const TCCComponent& product = Products[i];
    // A protected product is left out before its family is recorded, so a family whose models are
    // all protected gets no row without valid credentials.
    if (product.NeedPassword && !product.ValidUserNameAndPassword(UserName, Password))
      continue;
    models.push_back({product.ProductFamily(), product.Refrigerant});
  }
  return models;
}

// Works with partial sources: without a catalogue there are no refrigerant columns, yet compressor
// and condensing-unit families still get their rows, with no marks.
TGridCellTable BuildProductRefrigTable(const TProductRefrigSources& Sources) {
  std::vector<const TVarnoltRefrigerant*> refrigerants;
  if (Sources.Catalogue != nullptr) {
    const TVarnoltRefrigerantList& list = Sources.Catalogue->VarnoltRefrigerants();
    for (int i = 0; i < list.Count(); ++i)
      refrigerants.push_back(&list.Items(i));
  }
  // Sorts pointers only, leaving the catalogue's own list in its order. This must come before any
  // row is built, since the marks are appended in this sequence.
  std::stable_sort(refrigerants.begin(), refrigerants.end(), [](const auto* A, const auto* B) {
    return TVarnoltRefrigerantComparer2::Compare(*A, *B) < 0;
  });

  std::vector<TRow> rows;
  if (Sources.Catalogue != nullptr && Sources.Families != nullptr)
    AddACRows(Sources, refrigerants, rows);
  AddCCRows(tr("Compressor"), Sources.Compressors, true, refrigerants, rows);
  AddCCRows(tr("Condensing unit"), Sources.CondensingUnits, false, refrigerants, rows);

  // For example, 30 refrigerants and 50 families give 32 columns and 54 rows.
  const int cols = ProductRefrigFixedCols + static_cast<int>(refrigerants.size());
  TGridCellTable table(cols, ProductRefrigFixedRows + static_cast<int>(rows.size()));
  table.SetText(1, 0, tr("Safety class:"));
  table.SetText(1, 1, tr("Refrigerant type:"));
  table.SetText(1, 2, tr("Refrigerant name:"));
  table.SetText(0, 3, tr("Product type"));
  table.SetText(1, 3, tr("Product family"));
  for (std::size_t r = 0; r < refrigerants.size(); ++r) {
    const int col = ProductRefrigFixedCols + static_cast<int>(r);
    table.SetText(col, 0, refrigerants[r]->SafetyClass());
    // The type ("Natural") and the popular name are words of the user's language.
    table.SetText(col, 1, tr(refrigerants[r]->RefType()));
    table.SetText(col, 2, tr(refrigerants[r]->PopularName()));
    table.SetText(col, 3, refrigerants[r]->RNumber());
  }
  // Bold covers the whole of row 3 with the column titles and refrigerant numbers, but only the
  // two label columns in the rows above it.
  for (int r = 0; r < ProductRefrigFixedRows; ++r)
    for (int c = 0; c < cols; ++c)
      table.Cell(c, r).Bold = r == 3 || c < ProductRefrigFixedCols;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Family i goes to row 4 + i and mark r to column 2 + r, the same offset the header loop uses
    // for refrigerant r.
    const int row = ProductRefrigFixedRows + static_cast<int>(i);
    table.SetText(0, row, rows[i].Type);
    table.SetText(1, row, rows[i].Family);
    table.Cell(0, row).Bold = true;
    for (std::size_t r = 0; r < rows[i].Marks.size(); ++r)
      table.SetText(ProductRefrigFixedCols + static_cast<int>(r), row, rows[i].Marks[r]);
  }
  return table;
}

// Reads the marks back from the cells, so it has to run after the table is filled. Header rows and
// label columns keep their fill.
void ColourProductRefrigTable(TGridCellTable& Table) {
  for (int row = ProductRefrigFixedRows; row < Table.RowCount(); ++row)
    for (int col = ProductRefrigFixedCols; col < Table.ColCount(); ++col)
      Table.Cell(col, row).FillColor = ProductRefrigColor(Table.Text(col, row));
}

TGridCellTable ProductRefrigExportTable(const TGridCellTable& Table, const std::string& Date,
                                        const std::string& Reference) {
  constexpr int Offset = 2;
  // The title and reference lines are merged over three columns, while a matrix without
  // refrigerants has only two.
  const int cols = std::max(3, Table.ColCount());
  TGridCellTable sheet(cols, Table.RowCount() + Offset);
  sheet.SetText(0, 0, tr("Products and refrigerants overview") + ". " + Date);
  sheet.Cell(0, 0).Bold = true;
  sheet.SetText(0, 1, Reference);
  sheet.MergeCells(0, 0, 3, 1);
  sheet.MergeCells(0, 1, 3, 1);
  for (int row = 0; row < Table.RowCount(); ++row)
    for (int col = 0; col < Table.ColCount(); ++col) {
      TGridCell& cell = sheet.Cell(col, row + Offset);
      // Copies the cell with its text and formatting, then sets the fill afresh from the mark, so
      // the sheet looks the same whether or not the table was coloured before. The data cell at
      // column 2, row 4 arrives at column 2, row 6.
      cell = Table.Cell(col, row);
      cell.FillColor.reset();
      if (row >= ProductRefrigFixedRows && col >= ProductRefrigFixedCols)
        cell.FillColor = ProductRefrigColor(cell.Text);
    }
  // The texts are only marked for translation here; tr() translates them when the legend is
  // written below.
  const struct {
    const char* Text;
    TCellColor Color;
  } legend[] = {{trNoop("Not approved"), ProductRefrigGrey}, {trNoop("Pending"), ProductRefrigYellow}, {trNoop("Approved"), ProductRefrigGreen}};
  // The legend takes sheet rows 2 to 4 of column 0, which are matrix rows 0 to 2, where
  // BuildProductRefrigTable leaves that column empty. The "Product type" title, in matrix row 3,
  // lands on sheet row 5 and is not overwritten. The row limit keeps the loop inside a shorter
  // table.
  for (int i = 0; i < 3 && Offset + i < sheet.RowCount(); ++i) {
    sheet.SetText(0, Offset + i, tr(legend[i].Text));
    sheet.Cell(0, Offset + i).FillColor = legend[i].Color;
  }
  return sheet;
}

} // namespace fp
