#pragma once
// The lists in which compressors and condensing units travel: the database's product lists, a
// selection's candidates and the lists the compressor screens fill. A list either owns its
// products or refers to products another list owns. Its sort orders look at each product's
// shown result, so that candidates rank by the figures the user sees.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compressors/CCCComponent.h"

namespace fp {

// Comparers of two products: negative when Left sorts first. Equal keys fall back on the
// products' own order (product ID without regard to case).
struct TCCCoolingCapacityComparer {
  static int Compare(const TCCComponent& Left, const TCCComponent& Right);
};
struct TCCHeatingCapacityComparer {
  static int Compare(const TCCComponent& Left, const TCCComponent& Right);
};
// The largest COP first.
struct TCCCOPComparer {
  static int Compare(const TCCComponent& Left, const TCCComponent& Right);
};
struct TCCCompNameComparer {
  static int Compare(const TCCComponent& Left, const TCCComponent& Right);
};
struct TCCProductIDComparer {
  static int Compare(const TCCComponent& Left, const TCCComponent& Right);
};

class TCCProductList {
public:
  // An owning list frees its products with it; a referring one leaves them to their owner.
  explicit TCCProductList(bool OwnsObjects = true, int aSelID = 0);
  TCCProductList(const TCCProductList&) = delete;
  TCCProductList& operator=(const TCCProductList&) = delete;

  bool OwnsObjects() const { return FOwnsObjects; }
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError outside the list.
  TCCComponent& operator[](int Index) const;
  // Owning lists take the product; returns its index.
  int Add(std::unique_ptr<TCCComponent> AProduct);
  // Referring lists: the product stays with its owner. Raises EListError on an owning list.
  int Add(TCCComponent& AProduct);
  // Owning lists: the product goes in before Index (0 to Count). Raises EListError otherwise.
  void Insert(int Index, std::unique_ptr<TCCComponent> AProduct);
  // Position of that very product; -1 when it is not in the list.
  int IndexOf(const TCCComponent* AProduct) const;
  // Removes the entry, freeing the product when the list owns it.
  void Delete(int Index);
  void Clear() { FItems.clear(); }
  // Owning lists: empties the list and hands its products over in their order, so that a list
  // that drops or inserts many entries is rebuilt in one pass. Raises EListError otherwise.
  std::vector<std::unique_ptr<TCCComponent>> TakeProducts();

  // Empties the list and appends a copy of every product of AList, in its order (the list must
  // own its products).
  void Assign(const TCCProductList& AList);
  void SortCoolingCap();
  void SortHeatingCap();
  void SortCOP();
  void SortCompName();
  void SortProductID();
  // Puts the products into the order of NewOrder, which must name each of them exactly once
  // (EListError otherwise, the list unchanged); nothing is copied or freed. A grid sorted by one
  // of its columns hands its order back this way.
  void Rearrange(const std::vector<TCCComponent*>& NewOrder);
  // First product with that ID (without regard to case); -1 when none.
  int IndexOfProductID(std::string_view AProductID) const;
  // First product that carries the code number, has the refrigerant (both without regard to
  // case) and runs at AFrequency: a fixed-speed product at exactly its supply frequency, a
  // variable-speed one anywhere between the frequencies of its first and last main step.
  int IndexOfCodeNumber(std::string_view ACodeNumber, std::string_view ARefrigerant, int AFrequency) const;
  // The product IDs joined by the program's list separator.
  std::string ProductList() const;

  int SelectionID() const { return FSelectionID; }
  TCCComponentFunction ComponentFunction = CCFunctionUnknown;

private:
  struct TEntry {
    TCCComponent* Product = nullptr;
    std::unique_ptr<TCCComponent> Owned;
  };
  template <class C>
  void SortWith();

  std::vector<TEntry> FItems;
  bool FOwnsObjects;
  int FSelectionID;
};

} // namespace fp
