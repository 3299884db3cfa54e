/*
 * Keeps compressors and condensing units in an ordered list and sorts, searches, copies and
 * reorders them. An entry pairs a plain pointer, which the reading code uses, with an owning
 * pointer that is null in a referring list; methods that hand products in or out raise EListError
 * in the wrong kind of list. Sorting and reordering move entries, not products, so references to a
 * product stay valid.
 */
#include "compressors/CCCProductList.h"

#include <algorithm>
#include <unordered_map>

#include "compressors/CCapacityPolynomials.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp {

namespace {

// Exact comparison of two keys; 0 when equal.
int CompareKeys(double A, double B) { return A < B ? -1 : (A > B ? 1 : 0); }

// A key of the shown result; 0 where there is none.
template <class F>
double ResultKey(const TCCComponent& C, F Key) {
  // A product without a result counts as 0, so the ascending capacity sorts put it before products
  // with a positive figure and the COP sort puts it behind them.
  const TCapacityStepResult* result = C.CapResult();
  return result ? Key(*result) : 0.0;
}

int OrById(int Result, const TCCComponent& Left, const TCCComponent& Right) {
  return Result != 0 ? Result : Left.Compare(Right);
}

} // namespace

int TCCCoolingCapacityComparer::Compare(const TCCComponent& Left, const TCCComponent& Right) {
  auto qe = [](const TCapacityStepResult& R) { return R.Qe; };
  return OrById(CompareKeys(ResultKey(Left, qe), ResultKey(Right, qe)), Left, Right);
}

int TCCHeatingCapacityComparer::Compare(const TCCComponent& Left, const TCCComponent& Right) {
  auto qc = [](const TCapacityStepResult& R) { return R.Qc; };
  return OrById(CompareKeys(ResultKey(Left, qc), ResultKey(Right, qc)), Left, Right);
}

// Right and Left change places in the key comparison, which turns the order round: with COP 3.2 on
// the left and 2.8 on the right, CompareKeys(2.8, 3.2) gives -1 and the left product goes first.
int TCCCOPComparer::Compare(const TCCComponent& Left, const TCCComponent& Right) {
  auto cop = [](const TCapacityStepResult& R) { return R.COP; };
  return OrById(CompareKeys(ResultKey(Right, cop), ResultKey(Left, cop)), Left, Right);
}

int TCCCompNameComparer::Compare(const TCCComponent& Left, const TCCComponent& Right) {
  return OrById(CompareText(Left.ProductIDRefrigerant(), Right.ProductIDRefrigerant()), Left, Right);
}

int TCCProductIDComparer::Compare(const TCCComponent& Left, const TCCComponent& Right) { return Left.Compare(Right); }

TCCProductList::TCCProductList(bool OwnsObjects, int aSelID) : FOwnsObjects(OwnsObjects), FSelectionID(aSelID) {}

TCCComponent& TCCProductList::operator[](int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Product index " + std::to_string(Index) + " out of bounds");
  return *FItems[Index].Product;
}

int TCCProductList::Add(std::unique_ptr<TCCComponent> AProduct) {
  if (!FOwnsObjects)
    throw EListError("A list that refers to products cannot take one over");
  TEntry entry;
  // The plain pointer is read before the move, which leaves AProduct null.
  entry.Product = AProduct.get();
  entry.Owned = std::move(AProduct);
  FItems.push_back(std::move(entry));
  return Count() - 1;
}

int TCCProductList::Add(TCCComponent& AProduct) {
  if (FOwnsObjects)
    throw EListError("A list that owns its products cannot refer to another's");
  // Owned stays null, so removing the entry leaves the product alive; its owner must keep it for
  // as long as this list uses it.
  FItems.push_back(TEntry{&AProduct, nullptr});
  return Count() - 1;
}

void TCCProductList::Insert(int Index, std::unique_ptr<TCCComponent> AProduct) {
  if (!FOwnsObjects)
    throw EListError("A list that refers to products cannot take one over");
  if (Index < 0 || Index > Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  TEntry entry;
  entry.Product = AProduct.get();
  entry.Owned = std::move(AProduct);
  FItems.insert(FItems.begin() + Index, std::move(entry));
}

int TCCProductList::IndexOf(const TCCComponent* AProduct) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].Product == AProduct)
      return static_cast<int>(i);
  return -1;
}

// The index access is made for its range check alone: erasing a position outside the list is
// undefined behaviour.
void TCCProductList::Delete(int Index) {
  (*this)[Index];
  FItems.erase(FItems.begin() + Index);
}

std::vector<std::unique_ptr<TCCComponent>> TCCProductList::TakeProducts() {
  if (!FOwnsObjects)
    throw EListError("A list that refers to products cannot hand them over");
  std::vector<std::unique_ptr<TCCComponent>> products;
  products.reserve(FItems.size());
  for (TEntry& entry : FItems)
    products.push_back(std::move(entry.Owned));
  // The entries still hold plain pointers to products that now belong to the caller, so they must
  // go.
  FItems.clear();
  return products;
}

// Without the test for the list itself, clear would free the very products about to be copied.
void TCCProductList::Assign(const TCCProductList& AList) {
  if (&AList == this)
    return;
  if (!FOwnsObjects)
    throw EListError("A list that refers to products cannot hold copies");
  FItems.clear();
  for (const TEntry& entry : AList.FItems)
    Add(entry.Product->CreateCCCopy());
}

// Works out the whole permutation before moving an entry, so a refused order changes nothing.
// Equal sizes, each product found and none taken twice together prove that NewOrder is complete.
// For a list A, B, C and the order C, A, B, from becomes 2, 0, 1.
void TCCProductList::Rearrange(const std::vector<TCCComponent*>& NewOrder) {
  const auto fault = [] { return EListError("A new order must name every product of the list once"); };
  if (NewOrder.size() != FItems.size())
    throw fault();
  // Positions looked up once, not searched for every product: a sorted grid of thousands of
  // candidates hands its order back in linear time.
  std::unordered_map<const TCCComponent*, std::size_t> positions;
  positions.reserve(FItems.size());
  for (std::size_t i = 0; i < FItems.size(); ++i)
    positions.emplace(FItems[i].Product, i);
  std::vector<std::size_t> from;
  from.reserve(NewOrder.size());
  std::vector<bool> taken(FItems.size(), false);
  for (TCCComponent* product : NewOrder) {
    const auto found = positions.find(product);
    if (found == positions.end() || taken[found->second])
      throw fault();
    taken[found->second] = true;
    from.push_back(found->second);
  }
  std::vector<TEntry> items;
  items.reserve(FItems.size());
  for (std::size_t index : from)
    items.push_back(std::move(FItems[index]));
  FItems = std::move(items);
}

template <class C>
void TCCProductList::SortWith() {
  // The comparers are no strict weak orders on every input; a stable sort keeps equal entries.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const TEntry& A, const TEntry& B) { return C::Compare(*A.Product, *B.Product) < 0; });
}

void TCCProductList::SortCoolingCap() { SortWith<TCCCoolingCapacityComparer>(); }
void TCCProductList::SortHeatingCap() { SortWith<TCCHeatingCapacityComparer>(); }
void TCCProductList::SortCOP() { SortWith<TCCCOPComparer>(); }
void TCCProductList::SortCompName() { SortWith<TCCCompNameComparer>(); }
void TCCProductList::SortProductID() { SortWith<TCCProductIDComparer>(); }

int TCCProductList::IndexOfProductID(std::string_view AProductID) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[i].Product->ProductID(), AProductID))
      return i;
  return -1;
}

// Both ends of a variable-speed range count: main steps at 30 and 60 Hz match 50 and 60, while a
// fixed-speed 50 Hz product matches 50 alone. A product that fails on frequency does not end the
// search, as a later one may carry the same code number.
int TCCProductList::IndexOfCodeNumber(std::string_view ACodeNumber, std::string_view ARefrigerant,
                                      int AFrequency) const {
  for (int i = 0; i < Count(); ++i) {
    const TCCComponent& c = *FItems[i].Product;
    if (!c.CodeNumbers().Contains(ACodeNumber) || !SameText(c.Refrigerant, ARefrigerant))
      continue;
    if (c.CapacityControl == TCapacityControl::ccFixedSpeed) {
      if (c.Frequency == AFrequency)
        return i;
      continue;
    }
    const TCapacityStepList* steps = c.MainCoeffLimitsList();
    // Empty() is asked before MinCap() and MaxCap(); a product without steps or their polynomial
    // sets has no range to compare and is passed over.
    if (steps == nullptr || steps->Empty() || steps->MinCap().Coeff == nullptr || steps->MaxCap().Coeff == nullptr)
      continue;
    const double low = steps->MinCap().Coeff->Frequency;
    const double high = steps->MaxCap().Coeff->Frequency;
    if (low <= AFrequency && AFrequency <= high)
      return i;
  }
  return -1;
}

// The separator goes in front of every ID but the first, so an empty list gives an empty text.
std::string TCCProductList::ProductList() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    if (i > 0)
      text += ProgramFormatSettings().ListSeparator;
    text += FItems[i].Product->ProductID();
  }
  return text;
}

} // namespace fp
