/*
 * Builds the master list of refrigerants that can be offered and translates between it and the
 * text list a user picks from. SortOutRefrigerants has to run first, because the other methods
 * only read the master list. RefrigFillList then writes the total names of the allowed entries,
 * and the two lookup methods convert between an R number and a position in that text list. They
 * match by total name, so the text list should come from the current master list.
 */
#include "session/CRefrigHandler.h"

#include <array>
#include <memory>
#include <utility>

#include "properties/CRefrigWrapper.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"

namespace fp {

// Searches the table from the top and returns an empty string for a number it does not hold. The
// name comes back as marked by trNoop, not yet translated.
std::string ExperimentalPopularName(const std::string& RNum) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 23> names{{
      {"R50", trNoop("Methane")},       {"R170", trNoop("Ethane")},     {"RE170", trNoop("Dimethylether")}, {"R290", trNoop("Propane")},
      {"R600", trNoop("Butane")},       {"R600a", trNoop("Isobutane")}, {"R601", trNoop("Pentane")},        {"R601a", trNoop("Isopentane")},
      {"R702", trNoop("Hydrogen")},     {"R702p", trNoop("Parahydrogen")}, {"R704", trNoop("Helium")},      {"R717", trNoop("Ammonia")},
      {"R718", trNoop("Water")},        {"R720", trNoop("Neon")},       {"R728", trNoop("Nitrogen")},       {"R729", trNoop("Air")},
      {"R732", trNoop("Oxygen")},       {"R740", trNoop("Argon")},      {"R744", "CO2"},            {"R744a", "N2O"},
      {"R764", "SO2"},          {"R1150", trNoop("Ethylene")},  {"R1270", trNoop("Propylene")},
  }};
  for (const auto& [number, name] : names)
    if (SameText(number, RNum))
      return std::string(name);
  return "";
}

void TRefrigHandler::SortOutRefrigerants(TRefrigWrapperList& Service, TRefrigerantEquationSet EqSet,
                                         const TVarnoltRefrigerantList& AllowedSet, bool AllowExperimentalRefrig) {
  // Cleared before the service is asked, so an exception there leaves an empty list rather than
  // the previous one.
  FMasterRefrigerants.Clear();
  Service.SetRefrigerantEquationSet(EqSet);
  std::string offered;
  {
    // The inner block ends the handle's life before the names are sorted out; only the text in
    // offered is needed after that.
    TRefrigWrapperHandle wrapper = Service.CreateRefrigerantWrapper();
    wrapper->GetRefrigerantList(offered);
  }
  // When the REFPROP library is missing the service stays on ASEREP; the list then shows what
  // can really be computed.
  SortOutRefrigerants(offered, ProgramFormatSettings().ListSeparator, Service.GetRefrigerantEquationSet(),
                      AllowedSet, AllowExperimentalRefrig);
}

void TRefrigHandler::SortOutRefrigerants(const std::string& OfferedNames, char Separator,
                                         TRefrigerantEquationSet EqSet, const TVarnoltRefrigerantList& AllowedSet,
                                         bool AllowExperimentalRefrig) {
  FMasterRefrigerants.Clear();
  // With dupIgnore a name offered twice is meant to yield one entry.
  TStringList names = TStringList::CreateDelimited(true, Separator, TDuplicates::dupIgnore);
  for (const std::string& name : SplitDelimited(OfferedNames, Separator, true))
    if (const std::string trimmed = Trim(name); !trimmed.empty())
      names.Add(trimmed);
  for (const std::string& name : names) {
    // Suppose AllowedSet holds only R134a and the offer is R134a, R50 and R999. R134a is taken
    // from AllowedSet. With REFPROP and experimental refrigerants allowed, R50 is added as Methane
    // and R999 with an empty popular name; otherwise both are left out.
    const int known = AllowedSet.IndexOfRNum(name);
    if (known >= 0)
      FMasterRefrigerants.AddCopy(AllowedSet.Items(known));
    else if (EqSet == TRefrigerantEquationSet::resREFPROP && AllowExperimentalRefrig) {
      auto record = std::make_shared<TVarnoltRefrigerant>(name);
      record->SetPopularName(ExperimentalPopularName(name));
      FMasterRefrigerants.Add(std::move(record));
    }
  }
  FMasterRefrigerants.Sort();
}

void TRefrigHandler::RefrigFillList(TStringList& Items) const {
  Items.Clear();
  // Entries that are not allowed are skipped, so positions in Items can differ from those in the
  // master list: if the second of three is skipped, the third has index 2 there but 1 in Items.
  for (int i = 0; i < FMasterRefrigerants.Count(); ++i)
    if (FMasterRefrigerants.Items(i).Allowed())
      Items.Add(FMasterRefrigerants.Items(i).TotalName());
}

int TRefrigHandler::RefrigIndexOfRNum(const TStringList& Items, const std::string& RNum) const {
  // This index only serves to find the total name; the position returned is looked up in Items. An
  // unknown number falls back to the name of R134a.
  const int index = FMasterRefrigerants.IndexOfRNum(RNum);
  const std::string name = index >= 0 ? FMasterRefrigerants.TotalNameFromIndex(index)
                                      : FMasterRefrigerants.TotalNameFromRNum("R134a");
  return Items.IndexOf(name);
}

std::string TRefrigHandler::RefrigRNumFromList(const TStringList& Items, int Selected) const {
  // Covers an empty list and a selection of -1, and keeps Items from being read out of range.
  if (Selected < 0 || Selected >= Items.Count())
    return "R134a";
  return FMasterRefrigerants.RNumFromTotalName(Items[Selected]);
}

} // namespace fp
