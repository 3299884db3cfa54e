#pragma once
// Warnings and errors of one calculation: each record carries a code, the value that caused it and
// the limit it broke. Components and lines fill these lists instead of raising, and the screens
// turn the codes into cell colours, balloons and report lines.

#include <initializer_list>
#include <span>
#include <vector>

#include "properties/UNumericSolvers.h"

namespace fp {

// Code > 0 for the ordinary warnings and errors, < 0 for a few input errors. Value and Limit are
// in SI units; UndefinedValue when the record carries no number.
struct TWarnErrorValue {
  int Code = 0;
  double Value = UndefinedValue;
  double Limit = UndefinedValue;
};

// A value or limit that is no number (the figure of a calculation that faulted) becomes
// UndefinedValue: screens show the records, and a record must never show NaN or infinity.
TWarnErrorValue MakeWarnErrorValue(int Code, double Value, double Limit);

// "Error calculating component": the calculation of a component met a division by zero, an
// invalid operation or an overflow (inputs it cannot work with); the record carries no numbers.
inline constexpr int ErrorCalculatingComponent = 51;

// Records in the order they were added; duplicates allowed.
class TWarnList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  void Clear() { FItems.clear(); }
  void Add(const TWarnErrorValue& Item) { FItems.push_back(MakeWarnErrorValue(Item.Code, Item.Value, Item.Limit)); }
  void Add(int Code, double Value, double Limit) { FItems.push_back(MakeWarnErrorValue(Code, Value, Limit)); }

  // Appends copies of every record of AList, in order (also when AList is this list).
  void AddWarnErrors(const TWarnList& AList);
  // Replaces the records by copies of those of AList.
  void Assign(const TWarnList& AList);

  // Raise EListError for an index outside the list.
  const TWarnErrorValue& operator[](int Index) const;
  int GetCode(int Index) const { return (*this)[Index].Code; }
  double GetDataVal(int Index) const { return (*this)[Index].Value; }
  double GetDataComp(int Index) const { return (*this)[Index].Limit; }

  bool HasWarning(int AWarning) const;
  // True when any of the codes is present.
  bool HasWarnings(std::span<const int> AWarnings) const;
  bool HasWarnings(std::initializer_list<int> AWarnings) const {
    return HasWarnings(std::span<const int>(AWarnings.begin(), AWarnings.size()));
  }
  // True when the list holds exactly one record and its code is AWarning.
  bool OnlyWarning(int AWarning) const;

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

private:
  std::vector<TWarnErrorValue> FItems;
};

} // namespace fp
