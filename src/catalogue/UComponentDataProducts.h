#pragma once
// The 35 product files of the component-data folder: which columns each product class has, how a
// row becomes a product and a product a row, into which file the save puts each product, and the
// export that regroups the product files into eleven files shaped like the database tables.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/UComponentDataFiles.h"

namespace fp {

class TACComponent;
class TACProductList;
class TMultiEjector;
class TStringList;

// The header line of product file FileIndex (0-based, in ProductFileNames order); the Ejector
// header carries MotivePairs envelope column pairs.
std::string ProductFileHeader(int FileIndex, int MotivePairs = 0);

// A new product of the file's class filled from the fields of one row (the Control and QVZ files
// choose the class by the row's function codes). Too few fields raise EListError, a number that
// does not read EConvertError.
std::unique_ptr<TACComponent> ReadProductRow(int FileIndex, const std::vector<std::string>& Fields);

// The file that takes a product in the save, -1 for none. The expander copies that a load makes
// of every reducer are taken by none: the load makes them again.
int ProductFileOf(const TACComponent& Product);

// The 35 files' lines, each headed by its header line, and the products that no file takes
// (expander copies left aside).
struct TProductFileLines {
  std::array<std::vector<std::string>, NumProductFiles> Files;
  std::vector<const TACComponent*> NotWritten;
};
TProductFileLines SortIntoProductFiles(const TACProductList& AllComponents);

// Writes the eleven table files into DataPath (no default folder), each path appended to
// FileList; the product files' rows are regrouped under the tables' headers, every field under
// the column of its name. Raises EFileWriteError when a file cannot be written.
bool ExportComponentDataTables(const TACProductList& AllComponents, const std::string& DataPath,
                               TStringList& FileList);

// The motive-envelope corners of an ejector that came from the catalogue: all of them before the
// ejector preparation, afterwards all but the two saturation points it appends.
int CatalogueMotivePoints(const TMultiEjector& Ejector);

// True when the product is one of the expander copies that the catalogue makes of each reducer.
bool IsExpanderCopy(const TACComponent& Product);

} // namespace fp
