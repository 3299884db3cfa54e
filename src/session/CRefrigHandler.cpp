#include "session/CRefrigHandler.h"

#include <array>
#include <memory>
#include <utility>

#include "properties/CRefrigWrapper.h"
#include "properties/UText.h"

namespace fp {

std::string ExperimentalPopularName(const std::string& RNum) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 23> names{{
      {"R50", "Methane"},       {"R170", "Ethane"},     {"RE170", "Dimethylether"}, {"R290", "Propane"},
      {"R600", "Butane"},       {"R600a", "Isobutane"}, {"R601", "Pentane"},        {"R601a", "Isopentane"},
      {"R702", "Hydrogen"},     {"R702p", "Parahydrogen"}, {"R704", "Helium"},      {"R717", "Ammonia"},
      {"R718", "Water"},        {"R720", "Neon"},       {"R728", "Nitrogen"},       {"R729", "Air"},
      {"R732", "Oxygen"},       {"R740", "Argon"},      {"R744", "CO2"},            {"R744a", "N2O"},
      {"R764", "SO2"},          {"R1150", "Ethylene"},  {"R1270", "Propylene"},
  }};
  for (const auto& [number, name] : names)
    if (SameText(number, RNum))
      return std::string(name);
  return "";
}

void TRefrigHandler::SortOutRefrigerants(TRefrigWrapperList& Service, TRefrigerantEquationSet EqSet,
                                         const TVarnoltRefrigerantList& AllowedSet, bool AllowExperimentalRefrig) {
  FMasterRefrigerants.Clear();
  Service.SetRefrigerantEquationSet(EqSet);
  std::string offered;
  {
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
  TStringList names = TStringList::CreateDelimited(true, Separator, TDuplicates::dupIgnore);
  for (const std::string& name : SplitDelimited(OfferedNames, Separator, true))
    if (const std::string trimmed = Trim(name); !trimmed.empty())
      names.Add(trimmed);
  for (const std::string& name : names) {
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
  for (int i = 0; i < FMasterRefrigerants.Count(); ++i)
    if (FMasterRefrigerants.Items(i).Allowed())
      Items.Add(FMasterRefrigerants.Items(i).TotalName());
}

int TRefrigHandler::RefrigIndexOfRNum(const TStringList& Items, const std::string& RNum) const {
  const int index = FMasterRefrigerants.IndexOfRNum(RNum);
  const std::string name = index >= 0 ? FMasterRefrigerants.TotalNameFromIndex(index)
                                      : FMasterRefrigerants.TotalNameFromRNum("R134a");
  return Items.IndexOf(name);
}

std::string TRefrigHandler::RefrigRNumFromList(const TStringList& Items, int Selected) const {
  if (Selected < 0 || Selected >= Items.Count())
    return "R134a";
  return FMasterRefrigerants.RNumFromTotalName(Items[Selected]);
}

} // namespace fp
