#include "properties/CVarnoltRefrigerant.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "properties/CStringList.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"

namespace fp {

namespace {

// What a name look-up answers when it finds nothing.
constexpr const char* NotFoundRNumber = "R134a";

// The digits of a refrigerant number read as one integer (R404A 404, R1234ze(E) 1234, 0 without
// a digit). Longer digit runs than any refrigerant has stop growing instead of overflowing.
std::int64_t NumberValue(const std::string& RNumber) {
  constexpr std::int64_t Largest = 1'000'000'000'000'000;
  std::int64_t value = 0;
  for (char c : RNumber)
    if (c >= '0' && c <= '9' && value < Largest)
      value = value * 10 + (c - '0');
  return value;
}

int TypeRank(const std::string& RefType) {
  if (SameText(RefType, "HC"))
    return 1;
  if (SameText(RefType, "HFO"))
    return 2;
  if (SameText(RefType, "HFC"))
    return 3;
  if (SameText(RefType, "HCFC"))
    return 4;
  return 0;
}

int Sign(std::int64_t Value) { return Value < 0 ? -1 : (Value > 0 ? 1 : 0); }

} // namespace

// ---- the record ----

TVarnoltRefrigerant::TVarnoltRefrigerant(std::string ARNum) : FRNumber(std::move(ARNum)) {}

TVarnoltRefrigerant::TVarnoltRefrigerant(const TVarnoltRefrigerant& ARefrig) { Assign(ARefrig); }

void TVarnoltRefrigerant::Assign(const TVarnoltRefrigerant& ARefrig) {
  if (this == &ARefrig)
    return;
  FRNumber = ARefrig.FRNumber;
  FPopularName = ARefrig.FPopularName;
  FFlammable = ARefrig.FFlammable;
  FRefType = ARefrig.FRefType;
  FSafetyClass = ARefrig.FSafetyClass;
  FGWP = ARefrig.FGWP;
  FMaxPPMWater1 = ARefrig.FMaxPPMWater1;
  FTMaxPPMWater1 = ARefrig.FTMaxPPMWater1;
  FMaxPPMWater2 = ARefrig.FMaxPPMWater2;
  FTMaxPPMWater2 = ARefrig.FTMaxPPMWater2;
  FInitialPPMARI = ARefrig.FInitialPPMARI;
  FFinalPPMARI = ARefrig.FFinalPPMARI;
  FAdsorbedPPMARI = ARefrig.FAdsorbedPPMARI;
  Fk1_drying = ARefrig.Fk1_drying;
  Fk2_drying = ARefrig.Fk2_drying;
}

bool TVarnoltRefrigerant::HasWaterSolubiltyData() const {
  // Values the catalogue does not give are stored as 0.
  constexpr double Given = 0.01;
  return Fk1_drying > Given && Fk2_drying > Given && FMaxPPMWater1 > Given && FMaxPPMWater2 > Given &&
         FInitialPPMARI > Given && FFinalPPMARI > Given && FAdsorbedPPMARI > Given;
}

std::string TVarnoltRefrigerant::TotalName() const {
  if (Trim(FPopularName).empty())
    return FRNumber;
  // The popular name is a word of the user's language ("Propan"); the number names the fluid.
  return FRNumber + " (" + tr(FPopularName) + ")";
}

// ---- comparers ----

int TVarnoltRefrigerantComparer::Compare(const TVarnoltRefrigerant& Left, const TVarnoltRefrigerant& Right) {
  const int byNumber = Sign(NumberValue(Left.RNumber()) - NumberValue(Right.RNumber()));
  if (byNumber != 0)
    return byNumber;
  return CompareText(Left.RNumber(), Right.RNumber());
}

int TVarnoltRefrigerantComparer2::Compare(const TVarnoltRefrigerant& Left, const TVarnoltRefrigerant& Right) {
  if (SameText(Left.RefType(), Right.RefType()))
    return TVarnoltRefrigerantComparer::Compare(Left, Right);
  return TypeRank(Left.RefType()) - TypeRank(Right.RefType());
}

// ---- the list ----

TVarnoltRefrigerant& TVarnoltRefrigerantList::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Refrigerant list index out of range (" + std::to_string(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

int TVarnoltRefrigerantList::Add(std::shared_ptr<TVarnoltRefrigerant> ARefrig) {
  if (!ARefrig)
    throw EListError("A refrigerant list holds records, not nothing");
  FItems.push_back(std::move(ARefrig));
  return Count() - 1;
}

void TVarnoltRefrigerantList::Delete(int Index) {
  Items(Index); // range check
  FItems.erase(FItems.begin() + Index);
}

int TVarnoltRefrigerantList::AddCopy(const TVarnoltRefrigerant& ARefrig) {
  return Add(std::make_shared<TVarnoltRefrigerant>(ARefrig));
}

void TVarnoltRefrigerantList::AddRNumsToList(TStringList& AList) const {
  for (const auto& item : FItems)
    if (item->Allowed())
      AList.Add(item->RNumber());
}

void TVarnoltRefrigerantList::AddPopularNamesToList(TStringList& AList) const {
  for (const auto& item : FItems)
    if (item->Allowed())
      AList.Add(item->PopularName());
}

void TVarnoltRefrigerantList::AddTotalNameToList(TStringList& AList) const {
  for (const auto& item : FItems)
    if (item->Allowed())
      AList.Add(item->TotalName());
}

void TVarnoltRefrigerantList::AddTotalNameToList(TVarnoltRefrigerantList& AList) const {
  // A snapshot, so that gathering a list into itself ends.
  const auto items = FItems;
  for (const auto& item : items)
    if (item->Allowed() && AList.IndexOfRNum(item->RNumber()) < 0)
      AList.Add(item);
}

int TVarnoltRefrigerantList::IndexOfRNum(const std::string& RNum) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[static_cast<std::size_t>(i)]->RNumber(), RNum))
      return i;
  return -1;
}

int TVarnoltRefrigerantList::IndexOfPopularName(const std::string& PopularName) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[static_cast<std::size_t>(i)]->PopularName(), PopularName))
      return i;
  return -1;
}

int TVarnoltRefrigerantList::IndexOfTotalName(const std::string& TotalName) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[static_cast<std::size_t>(i)]->TotalName(), TotalName))
      return i;
  return -1;
}

std::string TVarnoltRefrigerantList::RNumFromIndex(int Index) const { return Items(Index).RNumber(); }

std::string TVarnoltRefrigerantList::PopularNameFromIndex(int Index) const { return Items(Index).PopularName(); }

std::string TVarnoltRefrigerantList::TotalNameFromIndex(int Index) const { return Items(Index).TotalName(); }

std::string TVarnoltRefrigerantList::RNumFromPopularName(const std::string& PopularName) const {
  const int index = IndexOfPopularName(PopularName);
  return index >= 0 ? RNumFromIndex(index) : NotFoundRNumber;
}

std::string TVarnoltRefrigerantList::RNumFromTotalName(const std::string& TotalName) const {
  const int index = IndexOfTotalName(TotalName);
  return index >= 0 ? RNumFromIndex(index) : NotFoundRNumber;
}

std::string TVarnoltRefrigerantList::TotalNameFromRNum(const std::string& RNum) const {
  const int index = IndexOfRNum(RNum);
  return index >= 0 ? TotalNameFromIndex(index) : NotFoundRNumber;
}

void TVarnoltRefrigerantList::Sort() {
  std::stable_sort(FItems.begin(), FItems.end(), [](const auto& Left, const auto& Right) {
    return TVarnoltRefrigerantComparer::Compare(*Left, *Right) < 0;
  });
}

void TVarnoltRefrigerantList::SortRefType() {
  std::stable_sort(FItems.begin(), FItems.end(), [](const auto& Left, const auto& Right) {
    return TVarnoltRefrigerantComparer2::Compare(*Left, *Right) < 0;
  });
}

} // namespace fp
