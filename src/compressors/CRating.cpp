/*
 * Stores, finds and merges named rating conditions and looks up product-family and refrigerant
 * codes. A TRating writes itself under a key prefix; TRatingList adds a count and numbered
 * prefixes, and TRatingCategories writes the same layout from its map of lists, so a stored set
 * can be read back through a plain TRatingList. The set owns its ratings through the lists, and a
 * rating's Category decides which list it enters. Loading a set merges into what is already there,
 * so the database's conditions must be added before LoadFromStorage runs.
 */
#include "compressors/CRating.h"

#include "properties/UText.h"

namespace fp {

void TRating::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  const std::string k(Key);
  AStorage.WriteString(Section, k + "Category", Category);
  AStorage.WriteString(Section, k + "Name", Name);
  AStorage.WriteBool(Section, k + "UserRating", UserRating);
  AStorage.WriteBool(Section, k + "Enabled", Enabled);
  // A condition of the database ends here: its values come from the database, so only its identity
  // and its Enabled switch are stored.
  if (!UserRating)
    return;
  AStorage.WriteDouble(Section, k + "Te", Te);
  // The key is spelled differently from the field; writing and reading must keep the same
  // spelling, or stored superheats are no longer found.
  AStorage.WriteDouble(Section, k + "DTsh_evep", DTsh_evap);
  AStorage.WriteDouble(Section, k + "Trgt", Trgt);
  AStorage.WriteDouble(Section, k + "Tc", Tc);
  AStorage.WriteDouble(Section, k + "DTsc_cond", DTsc_cond);
  AStorage.WriteBool(Section, k + "TrgtDefined", TrgtDefined);
}

void TRating::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string k(Key);
  Category = AStorage.ReadString(Section, k + "Category", "");
  Name = AStorage.ReadString(Section, k + "Name", "");
  UserRating = AStorage.ReadBool(Section, k + "UserRating", true);
  Enabled = AStorage.ReadBool(Section, k + "Enabled", true);
  // The numbers then keep what the object held before. In a fresh TRating these are the initial
  // values, such as Te = 263.15, and not the database's.
  if (!UserRating)
    return;
  Te = AStorage.ReadNumber(Section, k + "Te", 0.0);
  DTsh_evap = AStorage.ReadNumber(Section, k + "DTsh_evep", 0.0);
  Trgt = AStorage.ReadNumber(Section, k + "Trgt", 0.0);
  Tc = AStorage.ReadNumber(Section, k + "Tc", 0.0);
  DTsc_cond = AStorage.ReadNumber(Section, k + "DTsc_cond", 0.0);
  TrgtDefined = AStorage.ReadBool(Section, k + "TrgtDefined", false);
}

bool TRatingList::HasEnabled() const {
  for (const auto& rating : *this)
    if (rating->Enabled)
      return true;
  return false;
}

int TRatingList::IndexOfRating(std::string_view AName) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText((*this)[i].Name, AName))
      return i;
  return -1;
}

void TRatingList::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  AStorage.WriteInteger(Section, "Count", Count());
  for (int i = 0; i < Count(); ++i)
    (*this)[i].SaveToStorage(AStorage, Section, "Rating_" + std::to_string(i) + "_");
}

void TRatingList::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  const int count = ReadStoredCount(AStorage, Section, "Count", "ratings");
  for (int i = 0; i < count; ++i) {
    auto rating = std::make_unique<TRating>();
    rating->LoadFromStorage(AStorage, Section, "Rating_" + std::to_string(i) + "_");
    Add(std::move(rating));
  }
}

// Without the check for self-assignment, clearing FLists would destroy the ratings about to be
// copied.
void TRatingCategories::Assign(const TRatingCategories& Categories) {
  if (&Categories == this)
    return;
  FLists.clear();
  for (const auto& [category, list] : Categories.FLists)
    for (const auto& rating : *list)
      AddRating(rating->CreateCopy());
}

TRating& TRatingCategories::AddRating(std::unique_ptr<TRating> ARating) {
  // Indexing the map creates an empty pointer for a new category, which is filled before use.
  // Category is read here, before the rating is moved away.
  auto& list = FLists[ARating->Category];
  if (!list)
    list = std::make_unique<TRatingList>();
  return (*list)[list->Add(std::move(ARating))];
}

int TRatingCategories::IndexOfRating(const std::string& ACategory, std::string_view AName) const {
  const auto it = FLists.find(ACategory);
  return it == FLists.end() ? -1 : it->second->IndexOfRating(AName);
}

TRating* TRatingCategories::GetRating(const std::string& ACategory, std::string_view AName) const {
  const int index = IndexOfRating(ACategory, AName);
  return index < 0 ? nullptr : &(*FLists.at(ACategory))[index];
}

std::unique_ptr<TRating> TRatingCategories::ExtractRating(const TRating& ARating) {
  for (auto it = FLists.begin(); it != FLists.end(); ++it) {
    TRatingList& list = *it->second;
    for (int i = 0; i < list.Count(); ++i) {
      if (&list[i] != &ARating)
        continue;
      // The rating leaves its list before the list may be erased, since erasing frees the list
      // with everything in it. The loops end here because the iterator and the list reference may
      // no longer be valid.
      std::unique_ptr<TRating> rating = list.Extract(i);
      if (list.Empty())
        FLists.erase(it);
      return rating;
    }
  }
  return nullptr;
}

// The test runs one way: a set with A equals one with A and B, but not the reverse, and an empty
// set equals any other.
bool TRatingCategories::EqualRatings(const TRatingCategories& ARatings) const {
  for (const auto& [category, list] : FLists)
    for (const auto& rating : *list)
      if (ARatings.IndexOfRating(category, rating->Name) < 0)
        return false;
  return true;
}

void TRatingCategories::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  int count = 0;
  // The number runs on across categories: two ratings in the first and one in the second give
  // Rating_0_ to Rating_2_, the numbering that TRatingList reads.
  for (const auto& [category, list] : FLists)
    for (const auto& rating : *list)
      rating->SaveToStorage(AStorage, Section, "Rating_" + std::to_string(count++) + "_");
  AStorage.WriteInteger(Section, "Count", count);
}

void TRatingCategories::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  TRatingList stored;
  stored.LoadFromStorage(AStorage, Section);
  for (const auto& rating : stored) {
    if (TRating* known = GetRating(rating->Category, rating->Name))
      known->Enabled = rating->Enabled;
    else if (rating->UserRating)
      AddRating(rating->CreateCopy());
  }
}

std::string TFamilyCodeList::GetDescription(int ACode) const {
  for (const auto& code : *this)
    if (code->Code == ACode)
      return code->Description;
  return "";
}

int TRefrigerantCodeList::IndexOfRefrigerant(std::string_view RNumber) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText((*this)[i].Refrigerant, RNumber))
      return i;
  return -1;
}

} // namespace fp
