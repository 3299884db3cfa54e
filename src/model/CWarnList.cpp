/*
 * Builds, joins and searches the warning records of a calculation. The searches compare codes
 * only, so a code added twice is found like a single one, yet it makes OnlyWarning false. An empty
 * set of codes is never found.
 */
#include "model/CWarnList.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "properties/UExceptions.h"

namespace fp {

TWarnErrorValue MakeWarnErrorValue(int Code, double Value, double Limit) {
  const auto number = [](double X) { return std::isfinite(X) ? X : UndefinedValue; };
  return {Code, number(Value), number(Limit)};
}

void TWarnList::AddWarnErrors(const TWarnList& AList) {
  // A vector must not insert a range of its own elements, since growing can invalidate the
  // iterators being read. The records are copied first: codes 3, 5 become 3, 5, 3, 5.
  if (&AList == this) {
    const std::vector<TWarnErrorValue> copy = FItems;
    FItems.insert(FItems.end(), copy.begin(), copy.end());
    return;
  }
  FItems.insert(FItems.end(), AList.FItems.begin(), AList.FItems.end());
}

void TWarnList::Assign(const TWarnList& AList) {
  if (&AList != this)
    FItems = AList.FItems;
}

const TWarnErrorValue& TWarnList::operator[](int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Warning list index out of bounds (" + std::to_string(Index) + ")");
  return FItems[static_cast<std::size_t>(Index)];
}

bool TWarnList::HasWarning(int AWarning) const {
  return std::any_of(FItems.begin(), FItems.end(), [&](const TWarnErrorValue& item) { return item.Code == AWarning; });
}

bool TWarnList::HasWarnings(std::span<const int> AWarnings) const {
  return std::any_of(AWarnings.begin(), AWarnings.end(), [&](int code) { return HasWarning(code); });
}

bool TWarnList::OnlyWarning(int AWarning) const { return FItems.size() == 1 && FItems.front().Code == AWarning; }

} // namespace fp
