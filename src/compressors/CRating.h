#pragma once
// Rating conditions: named operating points (evaporating temperature, condensing or ambient
// temperature, superheat or return-gas temperature, subcooling) grouped by category. The database
// supplies one set for compressors and one for condensing units; the user adds his own and
// switches conditions on and off in the preferences.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "compressors/UCompressorTypes.h"
#include "model/UOwningList.h"
#include "model/CDataStorage.h"

namespace fp {

class TRating {
public:
  void Assign(const TRating& Other) { *this = Other; }
  std::unique_ptr<TRating> CreateCopy() const { return std::make_unique<TRating>(*this); }
  // Key + "Category", "Name", "UserRating", "Enabled"; a user's condition also its values ("Te",
  // "DTsh_evep", "Trgt", "Tc", "DTsc_cond", "TrgtDefined").
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // The values of a condition of the database are not read: they stay as they are.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  std::string Category;
  std::string Name;          // look-ups ignore letter case
  double Te = 263.15;        // K
  double DTsh_evap = 10.0;   // K
  double Trgt = 273.15;      // return-gas temperature, K
  double Tc = 303.15;        // K; the ambient temperature for condensing units
  double DTsc_cond = 0.0;    // K
  bool TrgtDefined = false;  // given by Trgt rather than DTsh_evap
  bool UserRating = true;    // made by the user (stored in full)
  bool Enabled = true;
};

class TRatingList : public TOwningList<TRating> {
public:
  bool HasEnabled() const;
  // Without regard to case; -1 when absent.
  int IndexOfRating(std::string_view AName) const;
  // "Count", then each rating under "Rating_" + i + "_".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const;
  // Appends the stored ratings; a count below zero or beyond the storage's limit loads none and
  // is reported in LoadErrors.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section);
};

// The rating conditions by category (exact category names).
class TRatingCategories {
public:
  // Copies of every rating of the other set, each in the list of its category.
  void Assign(const TRatingCategories& Categories);
  // Adds a rating to the list of its category; returns it.
  TRating& AddRating(std::unique_ptr<TRating> ARating);
  // Index in the category's list; -1 when the category or the name is absent.
  int IndexOfRating(const std::string& ACategory, std::string_view AName) const;
  TRating* GetRating(const std::string& ACategory, std::string_view AName) const;
  // Takes ARating (found by identity, in whichever list holds it) out of the set and hands it to
  // the caller; a category left empty goes with it. nullptr when the set does not hold it.
  std::unique_ptr<TRating> ExtractRating(const TRating& ARating);
  // Every rating of this set (category and name) is in ARatings too.
  bool EqualRatings(const TRatingCategories& ARatings) const;
  // The ratings of all categories as one list.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const;
  // Stored conditions found here keep their values and take the stored Enabled; the user's own
  // conditions not found here are added; conditions of the database that this set no longer has
  // are dropped (they would come back with made-up values). Nothing is removed.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section);
  const std::map<std::string, std::unique_ptr<TRatingList>>& Lists() const { return FLists; }

private:
  std::map<std::string, std::unique_ptr<TRatingList>> FLists;
};

// The database's numbering of product families and refrigerants.
struct TFamilyCode {
  int Code = 0;
  std::string Description;
};

class TFamilyCodeList : public TOwningList<TFamilyCode> {
public:
  // The description of the first entry with that code; empty when none.
  std::string GetDescription(int ACode) const;
};

struct TRefrigerantCode {
  std::string Refrigerant;
  TCompApplicationSet CompApplSet;
  TCondApplicationSet CondApplSet;
};

class TRefrigerantCodeList : public TOwningList<TRefrigerantCode> {
public:
  // The first entry of that refrigerant, without regard to case; -1 when none.
  int IndexOfRefrigerant(std::string_view RNumber) const;
};

} // namespace fp
