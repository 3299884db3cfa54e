#pragma once
// Which product family is approved for which refrigerant: a matrix with one column per
// refrigerant of the line-component catalogue (with its safety class, type and name above) and
// one row per product family of the current preference set, each cell approved, not specifically
// approved, or not approved. Line-component families read the catalogue's usage records;
// compressor and condensing-unit families count as approved for every refrigerant one of their
// models runs on. Engineers check a refrigerant against it before they plan with it, so a family
// shown approved that is not is a plant built with the wrong parts.

#include <functional>
#include <string>
#include <vector>

#include "session/UGridCellTable.h"

namespace fp {

class TACSelectedFamiliesList;
class TCCProductList;
class TInfoCode;
class TPerformanceDB;
class TVarnoltRefrigerant;

// The marks of the matrix cells (the cell texts the grid carries).
inline const std::string ProductRefrigNotApproved;      // empty
inline const std::string ProductRefrigApproved = " ";   // one blank
inline const std::string ProductRefrigMaybe = "  ";     // two blanks

// The cell colours of the three marks (and of the legend).
inline constexpr TCellColor ProductRefrigGrey = 0xD8D8D8;   // RGB 216, 216, 216
inline constexpr TCellColor ProductRefrigGreen = 0x008000;  // RGB 0, 128, 0
inline constexpr TCellColor ProductRefrigYellow = 0xFFFF82; // RGB 255, 255, 130
TCellColor ProductRefrigColor(const std::string& Mark);

// The header rows and columns of the matrix.
inline constexpr int ProductRefrigFixedRows = 4;
inline constexpr int ProductRefrigFixedCols = 2;

// A compressor or condensing-unit model as the matrix needs it.
struct TCCFamilyModel {
  std::string Family;
  std::string Refrigerant;
};

// The models of a compressor list the user may see: a model behind a password only with the
// session's user name and password.
std::vector<TCCFamilyModel> VisibleCCModels(const TCCProductList& Products, const std::string& UserName,
                                            const std::string& Password);

struct TProductRefrigSources {
  // The line-component catalogue: refrigerants, families, products, usage records. Not owned.
  TPerformanceDB* Catalogue = nullptr;
  // The preference set's family selection; none: no line-component rows.
  const TACSelectedFamiliesList* Families = nullptr;
  // Include the valve-station row.
  bool IncQVZ = true;
  // Whether the session may offer a product (status, access, region); empty: every product.
  std::function<bool(const TInfoCode&)> ValidInfoCode;
  // The preference set offers discontinued products.
  bool IncludeDiscontinued = false;
  std::vector<TCCFamilyModel> Compressors;
  std::vector<TCCFamilyModel> CondensingUnits;
};

// The matrix: rows 0-3 safety class, type, name and number of each refrigerant; from row 4 the
// families with their product type in column 0 (on a group's first row) and name in column 1;
// from column 2 one column per refrigerant, ordered by refrigerant type and number.
TGridCellTable BuildProductRefrigTable(const TProductRefrigSources& Sources);

// Fills the data cells (from row 4 and column 2) with the colours of their marks.
void ColourProductRefrigTable(TGridCellTable& Table);

// The workbook's sheet: the title with the date and the reference line (each merged over three
// columns), then the matrix two rows lower with the legend "Not approved", "Pending", "Approved"
// in the first column of its three upper header rows; marks coloured.
TGridCellTable ProductRefrigExportTable(const TGridCellTable& Table, const std::string& Date,
                                        const std::string& Reference);

} // namespace fp
