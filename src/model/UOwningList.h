#pragma once
// The owning lists of the compressor model (polynomial sets, envelopes, steps, results,
// compressors, users), of the line-component catalogue and of the selections: items in insertion
// order, freed with the list; and the one check of a stored item count.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/CDataStorage.h"
#include "properties/UExceptions.h"

namespace fp {

template <class T>
class TOwningList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  // Raises EListError outside the list.
  T& operator[](int Index) const {
    if (Index < 0 || Index >= Count())
      throw EListError("List index " + std::to_string(Index) + " out of bounds (" + std::to_string(Count()) +
                       " items)");
    return *FItems[Index];
  }
  // Takes the item; returns its index.
  int Add(std::unique_ptr<T> Item) {
    FItems.push_back(std::move(Item));
    return Count() - 1;
  }
  void Clear() { FItems.clear(); }
  // Takes the item at Index out of the list and hands it to the caller; EListError outside the
  // list.
  std::unique_ptr<T> Extract(int Index) {
    (*this)[Index];
    auto item = std::move(FItems[static_cast<std::size_t>(Index)]);
    FItems.erase(FItems.begin() + Index);
    return item;
  }
  // Moves every item of ASource, in order, to the end of this list; ASource is left empty.
  void AppendFrom(TOwningList& ASource) {
    for (auto& item : ASource.FItems)
      FItems.push_back(std::move(item));
    ASource.FItems.clear();
  }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

protected:
  std::vector<std::unique_ptr<T>> FItems;
};

// The count stored under Key (0 when absent). A count below zero or beyond the storage's limit is
// no count this program writes: it gives 0 and a line in LoadErrors naming What, Key and Section.
inline int ReadStoredCount(TDataStorage& AStorage, std::string_view Section, const std::string& Key,
                           std::string_view What) {
  const int count = AStorage.ReadInteger(Section, Key, 0);
  if (count >= 0 && static_cast<std::uint32_t>(count) <= TDataStorage::MaxCount)
    return count;
  AStorage.LoadErrors().Add("Impossible count " + std::to_string(count) + " of " + std::string(What) + " under " +
                            Key + " in section " + std::string(Section) + "; none loaded");
  return 0;
}

} // namespace fp
