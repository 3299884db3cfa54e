/*
 * Keeps records that pair a component function with a family name, groups them in holders, and
 * collects the holders in an owning list. Saving, loading, copying and searching go from the list
 * to a holder and from there to its records. In storage the levels share one section, so each
 * level lengthens the key prefix it was given before handing it on. Loading replaces the previous
 * contents, and a stored count decides how many indexed items are read back.
 */
#include "selections/CConnectionCodeHolder.h"

#include "model/UCommonTypes.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp {

namespace {

// Builds the key of item Index; the closing underscore separates the number from whatever a nested
// level appends. With the key "ConHolder_1_", the name "FamName_" and index 2 the result is
// "ConHolder_1_FamName_2_".
std::string ItemKey(std::string_view Key, std::string_view Name, int Index) {
  return std::string(Key) + std::string(Name) + std::to_string(Index) + "_";
}

} // namespace

const TConnectionCodeRecord& TConnectionCodeRecordList::operator[](int Index) const {
  // The test comes before the cast to an unsigned type, where -1 would turn into a huge index. In
  // an empty list every index raises.
  if (Index < 0 || Index >= Count())
    throw EListError("List index " + std::to_string(Index) + " out of bounds (" + std::to_string(Count()) +
                     " connection codes)");
  return FRecords[static_cast<std::size_t>(Index)];
}

int TConnectionCodeRecordList::Add(TACComponentFunction AFunction, std::string_view AFamName) {
  FRecords.push_back({AFunction, std::string(AFamName)});
  return Count() - 1;
}

void TConnectionCodeRecordList::Assign(const TConnectionCodeRecordList& AList) {
  if (&AList != this)
    FRecords = AList.FRecords;
}

int TConnectionCodeRecordList::IndexOfFamily(std::string_view AFamName) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(FRecords[static_cast<std::size_t>(i)].FamilyName, AFamName))
      return i;
  return -1;
}

void TConnectionCodeRecordList::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                              std::string_view Key) const {
  AStorage.WriteInteger(Section, std::string(Key) + "NumConRecs", Count());
  for (int i = 0; i < Count(); ++i) {
    const TConnectionCodeRecord& record = FRecords[static_cast<std::size_t>(i)];
    SaveComponentFunction(record.ComponentFunction, AStorage, Section, ItemKey(Key, "CompFunc_", i));
    AStorage.WriteString(Section, ItemKey(Key, "FamName_", i), record.FamilyName);
  }
}

void TConnectionCodeRecordList::LoadFromStorage(TDataStorage& AStorage, std::string_view Section,
                                                std::string_view Key) {
  // Cleared before the count is read, so a failing read cannot leave old records mixed with new
  // ones. Records added before a failure stay in the list.
  FRecords.clear();
  const int count = ReadStoredCount(AStorage, Section, std::string(Key) + "NumConRecs", "connection codes");
  for (int i = 0; i < count; ++i) {
    TACComponentFunction function = 0;
    LoadComponentFunction(function, AStorage, Section, ItemKey(Key, "CompFunc_", i), 0);
    Add(function, AStorage.ReadString(Section, ItemKey(Key, "FamName_", i), ""));
  }
}

TConnectionCodeHolder::TConnectionCodeHolder(TACComponentFunction AFunction, std::string_view AFamName) {
  FConnectionCodes.Add(AFunction, AFamName);
}

TConnectionCodeHolder::TConnectionCodeHolder(std::span<const TACComponentFunction> AFunctions,
                                             std::span<const std::string> AFamNames) {
  // Surplus names are accepted and ignored: two functions with three names give two records. The
  // test keeps the loop below inside both spans.
  if (AFamNames.size() < AFunctions.size())
    throw EListError("A connection code holder needs a family name for each of its " +
                     std::to_string(AFunctions.size()) + " functions; " + std::to_string(AFamNames.size()) +
                     " given");
  for (std::size_t i = 0; i < AFunctions.size(); ++i)
    FConnectionCodes.Add(AFunctions[i], AFamNames[i]);
}

void TConnectionCodeHolder::Assign(const TConnectionCodeHolder& AHolder) {
  FConnectionCodes.Assign(AHolder.FConnectionCodes);
}

// The reference points into the holder's own records, so a later Assign or LoadFromStorage can
// invalidate it.
const std::string& TConnectionCodeHolder::FamilyName() const { return FConnectionCodes[0].FamilyName; }

TACComponentFunction TConnectionCodeHolder::GetComponentFunction() const {
  return FConnectionCodes[0].ComponentFunction;
}

void TConnectionCodeHolder::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                          std::string_view Key) const {
  FConnectionCodes.SaveToStorage(AStorage, Section, Key);
}

void TConnectionCodeHolder::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  FConnectionCodes.LoadFromStorage(AStorage, Section, Key);
}

void TConnectionCodeHolderList::Assign(const TConnectionCodeHolderList& AList) {
  // Without this return, Clear would empty the source too, and nothing would be left to copy.
  if (&AList == this)
    return;
  Clear();
  for (const auto& holder : AList) {
    auto copy = std::make_unique<TConnectionCodeHolder>();
    copy->Assign(*holder);
    Add(std::move(copy));
  }
}

int TConnectionCodeHolderList::IndexOfFamName(std::string_view AFamName) const {
  for (int i = 0; i < Count(); ++i)
    if ((*this)[i].ConnectionCodes().IndexOfFamily(AFamName) >= 0)
      return i;
  return -1;
}

void TConnectionCodeHolderList::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                              std::string_view Key) const {
  AStorage.WriteInteger(Section, std::string(Key) + "NumConHolders", Count());
  for (int i = 0; i < Count(); ++i)
    (*this)[i].SaveToStorage(AStorage, Section, ItemKey(Key, "ConHolder_", i));
}

void TConnectionCodeHolderList::LoadFromStorage(TDataStorage& AStorage, std::string_view Section,
                                                std::string_view Key) {
  Clear();
  const int count = ReadStoredCount(AStorage, Section, std::string(Key) + "NumConHolders", "connection choices");
  for (int i = 0; i < count; ++i) {
    auto holder = std::make_unique<TConnectionCodeHolder>();
    // Each holder reads its own record count under its own prefix, such as
    // "ConHolder_0_NumConRecs" and "ConHolder_1_NumConRecs", so the counts of two holders do not
    // collide.
    holder->LoadFromStorage(AStorage, Section, ItemKey(Key, "ConHolder_", i));
    Add(std::move(holder));
  }
}

} // namespace fp
