#pragma once
// The master refrigerant list that every refrigerant choice offers: the refrigerants the active
// property equation set can compute and the catalogue allows, and with the REFPROP set, when the
// preference set allows it, also refrigerants the catalogue does not know.

#include <string>

#include "properties/CStringList.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/URefrigTypes.h"

namespace fp {

class TRefrigWrapperList;

// The popular name given to a refrigerant the catalogue does not know; empty for any other.
std::string ExperimentalPopularName(const std::string& RNum);

class TRefrigHandler {
public:
  // Makes EqSet the property service's equation set (every live wrapper follows it), asks it
  // for the refrigerants it computes and rebuilds the master list from them, sorted by number.
  void SortOutRefrigerants(TRefrigWrapperList& Service, TRefrigerantEquationSet EqSet,
                           const TVarnoltRefrigerantList& AllowedSet, bool AllowExperimentalRefrig);
  // The same from a list of names joined by Separator (what the equation set offers).
  void SortOutRefrigerants(const std::string& OfferedNames, char Separator, TRefrigerantEquationSet EqSet,
                           const TVarnoltRefrigerantList& AllowedSet, bool AllowExperimentalRefrig);

  // The total names of the allowed records.
  void RefrigFillList(TStringList& Items) const;
  // Index of the R-number's total name in Items; an R-number the list does not hold is looked
  // up as R134a; -1 when Items lacks it.
  int RefrigIndexOfRNum(const TStringList& Items, const std::string& RNum) const;
  // The R-number of the total name at Selected; "R134a" when it is unknown or Selected is
  // outside Items.
  std::string RefrigRNumFromList(const TStringList& Items, int Selected) const;
  int RefrigSelectRNumInList(const TStringList& Items, const std::string& RNum) const {
    return RefrigIndexOfRNum(Items, RNum);
  }
  std::string RNumFromIndex(int Index) const { return FMasterRefrigerants.RNumFromIndex(Index); }
  bool RNumExists(const std::string& RNum) const { return FMasterRefrigerants.IndexOfRNum(RNum) >= 0; }
  const TVarnoltRefrigerantList& MasterRefrigerants() const { return FMasterRefrigerants; }

private:
  TVarnoltRefrigerantList FMasterRefrigerants;
};

} // namespace fp
