#pragma once
// The list in which catalogue products and rated candidate copies travel: the catalogue keeps
// every family's products in one, a selector fills one with its candidates, and the result
// screens show it. Candidates are ranked by the measure that fits their kind (capacity, pressure
// drop, inlet size...), in the direction of the process-wide SortSmallToLarge flag.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/CFrostplannerComponent.h"

namespace fp {

// A comparer of two products: < 0 when Left comes first, 0 when they rank alike.
using TACProductComparer = std::function<int(const TACComponent& Left, const TACComponent& Right)>;

// The product's own ranking (its virtual Compare): the order of a catalogue family.
int TDBProductComparer(const TACComponent& Left, const TACComponent& Right);
// Expansion valves by capacity percentage (the small valve, with the high percentage, first while
// SortSmallToLarge is set), multi-ejectors by motive mass flow (small first).
int TCapacityComparer(const TACComponent& Left, const TACComponent& Right);
// Line components by inlet minus outlet pressure (the large drop first while SortSmallToLarge).
int TPressureDiffComparer(const TACComponent& Left, const TACComponent& Right);
// Line components by inlet nominal size in mm (small first while SortSmallToLarge).
int TInletSizeComparer(const TACComponent& Left, const TACComponent& Right);
// Water valves by pressure drop (the large drop first while SortSmallToLarge).
int TPressureDiffWaterValveComparer(const TACComponent& Left, const TACComponent& Right);
// Internal heat exchangers by heat flow, ascending whatever the flag holds.
int TIHXComparer(const TACComponent& Left, const TACComponent& Right);
// Connectors by nominal size in mm (small first while SortSmallToLarge).
int TConnectorComparer(const TACComponent& Left, const TACComponent& Right);
// The products' own ranking; valves rank by Kv_100 there.
int TKV100Comparer(const TACComponent& Left, const TACComponent& Right);

class TACProductList {
public:
  // An owning list (a selection's candidates) with its selection identifier.
  explicit TACProductList(int aSelID = 0);
  // A list that owns its products or only refers to products owned elsewhere, sorted by Sort
  // with Comparer (the product's own ranking when none is given).
  TACProductList(bool AOwnsObjects, TACProductComparer Comparer);
  TACProductList(const TACProductList&) = delete;
  TACProductList& operator=(const TACProductList&) = delete;

  bool OwnsObjects() const { return FOwnsObjects; }
  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  // Raises EListError for an index outside the list.
  TACComponent* Items(int Index) const;
  TACComponent* operator[](int Index) const { return Items(Index); }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }
  // An owning list takes the product; a referring list raises EListError. Returns the index.
  int Add(std::unique_ptr<TACComponent> AComponent);
  // A referring list refers to a product owned elsewhere; an owning list raises EListError.
  int Add(TACComponent& AComponent);
  // Removes (and, when owning, frees) the product at Index.
  void Delete(int Index);
  void Clear();
  // Exchanges products, ownership, comparer and identifiers with Other.
  void Swap(TACProductList& Other) noexcept;

  int SelectionID() const { return FSelectionID; }
  TACComponentFunction ComponentFunction() const { return FComponentFunction; }
  void SetComponentFunction(TACComponentFunction Value) { FComponentFunction = Value; }

  // First product whose ID equals AProductID without regard to case; -1 when none.
  int IndexOfProductID(std::string_view AProductID) const;
  // The product IDs in list order, joined with the program's list separator.
  std::string ProductList() const;

  // Sorts in place with the list's own comparer; products that rank alike keep their order.
  void Sort();
  // Sort in place with one comparer each; the caller sets SortSmallToLarge first.
  void SortCap();
  void SortDP();
  void SortInletSize();
  void SortKV100Value();
  void SortConnector();
  void SortDPWaterValve();
  void SortIHX();
  void SortWith(const TACProductComparer& Comparer);

private:
  // Frees the product only when the list owns it.
  struct TDeleter {
    bool Owns = true;
    void operator()(TACComponent* P) const {
      if (Owns)
        std::default_delete<TACComponent>()(P);
    }
  };
  std::vector<std::unique_ptr<TACComponent, TDeleter>> FItems;
  bool FOwnsObjects = true;
  TACProductComparer FComparer;
  int FSelectionID = 0;
  TACComponentFunction FComponentFunction = 0;
};

} // namespace fp
