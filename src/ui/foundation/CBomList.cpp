/*
 * Keeps the bill lines in the order they were added and counts repeated products up instead of
 * listing them twice. Searches run from the front, so the first match wins. Lists joined by
 * AddList share their items, so a quantity raised through one shows in the other.
 */
#include "ui/foundation/CBomList.h"

#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp {

TBOMItem& TBomList::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Bill-of-materials index " + std::to_string(Index) + " outside 0 ... " + std::to_string(Count() - 1));
  return *FItems[static_cast<std::size_t>(Index)];
}

int TBomList::IndexOfDescription(std::string_view Description) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (SameText(FItems[i]->Description, Description))
      return static_cast<int>(i);
  return -1;
}

void TBomList::AddBOMItem(const std::string& ADescription, const std::string& ACodeNumber, const std::string& ATypeCode,
                          double APrice) {
  for (const auto& item : FItems) {
    // "Valve" and "VALVE" with equal codes merge, but code numbers "a1" and "A1" stay apart. Price
    // is not compared: adding at 10 and then at 12 gives quantity 2 at price 10.
    if (!item->Header && SameText(item->Description, ADescription) && item->CodeNumber == ACodeNumber &&
        item->TypeCode == ATypeCode) {
      ++item->Quantity;
      return;
    }
  }
  auto item = std::make_shared<TBOMItem>();
  item->Description = ADescription;
  item->CodeNumber = ACodeNumber;
  item->TypeCode = ATypeCode;
  item->Price = APrice;
  FItems.push_back(std::move(item));
}

void TBomList::AddHeader(const std::string& AHeaderStr) {
  auto item = std::make_shared<TBOMItem>();
  item->Description = AHeaderStr;
  item->Header = true;
  FItems.push_back(std::move(item));
}

void TBomList::AddList(const TBomList& AList) { FItems.insert(FItems.end(), AList.FItems.begin(), AList.FItems.end()); }

} // namespace fp
