/*
 * Ranks products and keeps them in a list that either frees them or merely points at them. The
 * comparers with a measure cast both products to the class that has it, and fall back on the
 * virtual Compare when a cast fails or the measures tie. The two Add overloads each accept one
 * ownership mode, and every element carries a deleter set to that mode. The Sort methods differ
 * only in the comparer they hand to SortWith.
 */
#include "catalogue/CACProductList.h"

#include <algorithm>
#include <utility>

#include "equations/CEjector.h"
#include "equations/CExpansionValve.h"
#include "equations/CInternalHX.h"
#include "equations/CWaterValve.h"
#include "model/CConnector.h"
#include "model/CLineComponent.h"
#include "model/UCommonTypes.h"
#include "properties/UExceptions.h"
#include "properties/UMath.h"
#include "properties/UText.h"

namespace fp {

namespace {

// Ranks a pair of class T by Measure with Order (one of the direction-aware comparisons); a pair
// of another class, or of equal measures, by the products' own Compare.
template <class T, class TMeasure>
int CompareBy(const TACComponent& Left, const TACComponent& Right, TMeasure Measure, int (*Order)(double, double),
              bool& Applied) {
  // Pointer casts give null instead of throwing, so a pair with a product of another class is
  // reported through Applied; the 0 returned then does not mean a tie.
  const auto* left = dynamic_cast<const T*>(&Left);
  const auto* right = dynamic_cast<const T*>(&Right);
  Applied = left != nullptr && right != nullptr;
  if (!Applied)
    return 0;
  return Order(Measure(*left), Measure(*right));
}

// A result of 0 covers both a tie and a pair that is not of class T, and both go on to Compare.
// Two connectors of 50 mm, for instance, are ordered by Compare.
template <class T, class TMeasure>
int CompareOrOwn(const TACComponent& Left, const TACComponent& Right, TMeasure Measure, int (*Order)(double, double)) {
  bool applied = false;
  const int result = CompareBy<T>(Left, Right, Measure, Order, applied);
  return result != 0 ? result : Left.Compare(Right);
}

int Ascending(double A, double B) { return CompareValue(A, B); }

} // namespace

int TDBProductComparer(const TACComponent& Left, const TACComponent& Right) { return Left.Compare(Right); }

int TCapacityComparer(const TACComponent& Left, const TACComponent& Right) {
  bool applied = false;
  int result = CompareBy<TExpansionValve>(
      Left, Right, [](const TExpansionValve& V) { return V.CapacityPct(); }, CompareCapacityPct, applied);
  // A tie of two valves also gives 0, so the flag decides: only a pair that is not two valves is
  // tried as multi-ejectors. A valve beside an ejector fails both casts and is ranked by Compare.
  if (!applied)
    result = CompareBy<TMultiEjector>(
        Left, Right, [](const TMultiEjector& E) { return E.m_motive(); }, CompareInletSize, applied);
  return result != 0 ? result : Left.Compare(Right);
}

int TPressureDiffComparer(const TACComponent& Left, const TACComponent& Right) {
  return CompareOrOwn<TLineComponent>(
      Left, Right, [](const TLineComponent& C) { return C.PressureDrop(); }, ComparePressureDrop);
}

int TInletSizeComparer(const TACComponent& Left, const TACComponent& Right) {
  return CompareOrOwn<TLineComponent>(
      Left, Right, [](const TLineComponent& C) { return C.NS_mm_1(); }, CompareInletSize);
}

int TPressureDiffWaterValveComparer(const TACComponent& Left, const TACComponent& Right) {
  return CompareOrOwn<TWaterValve>(Left, Right, [](const TWaterValve& V) { return V.DP(); }, ComparePressureDrop);
}

int TIHXComparer(const TACComponent& Left, const TACComponent& Right) {
  return CompareOrOwn<TInternalHX>(Left, Right, [](const TInternalHX& X) { return X.Q_ihx(); }, Ascending);
}

int TConnectorComparer(const TACComponent& Left, const TACComponent& Right) {
  return CompareOrOwn<TConnector>(Left, Right, [](const TConnector& C) { return C.NS_mm; }, CompareInletSize);
}

int TKV100Comparer(const TACComponent& Left, const TACComponent& Right) { return Left.Compare(Right); }

TACProductList::TACProductList(int aSelID) : FComparer(TDBProductComparer), FSelectionID(aSelID) {}

// An empty std::function would throw at the first Sort, so it is replaced here by the products'
// own ranking.
TACProductList::TACProductList(bool AOwnsObjects, TACProductComparer Comparer)
    : FOwnsObjects(AOwnsObjects), FComparer(Comparer ? std::move(Comparer) : TACProductComparer(TDBProductComparer)) {}

TACComponent* TACProductList::Items(int Index) const {
  // Checked while the index is still signed; -1 cast to size_t would become a huge position.
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  // The pointer is lent: in an owning list it dangles once the product is deleted or the list
  // cleared.
  return FItems[static_cast<std::size_t>(Index)].get();
}

int TACProductList::Add(std::unique_ptr<TACComponent> AComponent) {
  if (!FOwnsObjects)
    throw EListError("A product list that refers to products owned elsewhere cannot take one over");
  if (!AComponent)
    throw EListError("An empty product cannot be added to a product list");
  FItems.emplace_back(AComponent.release(), TDeleter{true});
  return Count() - 1;
}

int TACProductList::Add(TACComponent& AComponent) {
  if (FOwnsObjects)
    throw EListError("A product list that owns its products cannot refer to one owned elsewhere");
  // With false the deleter does nothing, so the caller must keep the product alive for as long as
  // it is listed.
  FItems.emplace_back(&AComponent, TDeleter{false});
  return Count() - 1;
}

void TACProductList::Delete(int Index) {
  // Called only for its range check, which throws before erase could be given an iterator outside
  // the list.
  Items(Index);
  // The products behind Index move down by one, so indexes held for them no longer fit.
  FItems.erase(FItems.begin() + Index);
}

void TACProductList::Clear() { FItems.clear(); }

// Each deleter travels with its element, so FItems and FOwnsObjects must change hands together;
// otherwise Add would accept products of the wrong mode.
void TACProductList::Swap(TACProductList& Other) noexcept {
  std::swap(FItems, Other.FItems);
  std::swap(FOwnsObjects, Other.FOwnsObjects);
  std::swap(FComparer, Other.FComparer);
  std::swap(FSelectionID, Other.FSelectionID);
  std::swap(FComponentFunction, Other.FComponentFunction);
}

int TACProductList::IndexOfProductID(std::string_view AProductID) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[static_cast<std::size_t>(i)]->ProductID(), AProductID))
      return i;
  return -1;
}

std::string TACProductList::ProductList() const {
  std::string text;
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    // The separator precedes each ID except the first, so an empty list gives an empty text and a
    // single product gives its bare ID.
    if (i > 0)
      text += ProgramFormatSettings().ListSeparator;
    text += FItems[i]->ProductID();
  }
  return text;
}

void TACProductList::SortWith(const TACProductComparer& Comparer) {
  // Only a negative result puts Left first, so products that compare as 0 stay as they were. The
  // comparer must be a consistent ordering, as std::stable_sort requires. Sorting moves the
  // pointers, not the products: product addresses stay valid while indexes change.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [&Comparer](const auto& Left, const auto& Right) { return Comparer(*Left, *Right) < 0; });
}

// The sorts below leave FComparer alone, so calling Sort after one of them brings back the list's
// own ranking.
void TACProductList::Sort() { SortWith(FComparer); }
void TACProductList::SortCap() { SortWith(TCapacityComparer); }
void TACProductList::SortDP() { SortWith(TPressureDiffComparer); }
void TACProductList::SortInletSize() { SortWith(TInletSizeComparer); }
void TACProductList::SortKV100Value() { SortWith(TKV100Comparer); }
void TACProductList::SortConnector() { SortWith(TConnectorComparer); }
void TACProductList::SortDPWaterValve() { SortWith(TPressureDiffWaterValveComparer); }
void TACProductList::SortIHX() { SortWith(TIHXComparer); }

} // namespace fp
