#pragma once
// The bill of materials of a project: every product of every selection with its quantity, code
// number and type code, under header lines that name the selection they belong to. Each selection
// screen appends its lines; the report screen prints the list and exports it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class TBOMItem {
public:
  int Quantity = 1;
  // The product description, or the text of a header line.
  std::string Description;
  // A header line names a group (a selection); only its Description counts.
  bool Header = false;
  std::string CodeNumber;
  // Type code of a valve station.
  std::string TypeCode;
  // Sales price; 0 when unknown.
  double Price = 0.0;
};

// The items are shared: a screen builds a list of its own and appends it to the report's list
// with AddList, and both then hold the same items.
class TBomList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // The item at Index; another index raises EListError.
  TBOMItem& Items(int Index) const;
  void Clear() { FItems.clear(); }

  // The first item, header lines included, whose description equals Description without regard
  // to case; -1 when none.
  int IndexOfDescription(std::string_view Description) const;
  // One more piece of a product already listed, or a new line with quantity 1. A product counts
  // as listed only when a product line (never a header line) has the same description (without
  // regard to case), the same code number and the same type code: two different products are
  // never merged, whatever their descriptions. The listed line keeps its price.
  void AddBOMItem(const std::string& ADescription, const std::string& ACodeNumber, const std::string& ATypeCode,
                  double APrice);
  // A header line; header lines are never merged.
  void AddHeader(const std::string& AHeaderStr);
  // Appends every item of AList, in order, as the same items (no copies, no merging).
  void AddList(const TBomList& AList);

private:
  std::vector<std::shared_ptr<TBOMItem>> FItems;
};

} // namespace fp
