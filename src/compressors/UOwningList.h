#pragma once
// The owning lists of the compressor model (polynomial sets, envelopes, steps, results,
// compressors, users): items in insertion order, freed with the list.

#include <memory>
#include <string>
#include <vector>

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
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

protected:
  std::vector<std::unique_ptr<T>> FItems;
};

} // namespace fp
