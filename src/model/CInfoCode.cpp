#include "model/CInfoCode.h"

#include <algorithm>

#include "properties/UText.h"

namespace fp {

namespace {

// The integers of a ";"-list; items that are no integer are skipped.
std::vector<int> ParseIntegers(std::string_view Field) {
  std::vector<int> values;
  for (const std::string& item : SplitDelimited(Field, ';', true))
    if (const auto value = TryStrToInt(Trim(item)))
      values.push_back(*value);
  return values;
}

// A text in double quotes holding ";"-separated names; blanks inside names are kept.
void ParseNames(std::string_view Field, TStringList& Names) {
  if (!Field.empty() && Field.front() == '"')
    Field.remove_prefix(1);
  if (!Field.empty() && Field.back() == '"')
    Field.remove_suffix(1);
  Names.SetDelimitedText(Field);
}

} // namespace

bool TUserAccesLevelList::AllUsersIncluded() const {
  return FLevels.empty() || std::find(FLevels.begin(), FLevels.end(), 0) != FLevels.end();
}

TInfoCode::TInfoCode()
    : FSpecificCustomers(TStringList::CreateDelimited(false, ';', TDuplicates::dupAccept)),
      FSpecificCountries(TStringList::CreateDelimited(false, ';', TDuplicates::dupAccept)) {}

void TInfoCode::SetInfoCodeStr(std::string_view Value) {
  FInfoCodeStr = std::string(Value);
  ParseInfoCode();
}

void TInfoCode::ParseInfoCode() {
  FUserAccessLevels.Clear();
  FSpecificCustomers.Clear();
  FRegions.clear();
  FSpecificCountries.Clear();
  if (FInfoCodeStr == NeutralCode)
    return;

  std::string_view rest = FInfoCodeStr;
  for (int field = 1; field <= 6; ++field) {
    std::string text;
    if (field < 6) {
      const std::size_t dash = rest.find('-');
      if (dash == std::string_view::npos)
        return;
      text = Trim(rest.substr(0, dash));
      rest.remove_prefix(dash + 1);
    } else {
      text = Trim(rest);
      if (text.empty())
        return;
    }
    switch (field) {
    case 1:
      for (int level : ParseIntegers(text))
        FUserAccessLevels.Add(level);
      break;
    case 2:
      ParseNames(text, FSpecificCustomers);
      break;
    case 3:
      FRegions = ParseIntegers(text);
      break;
    case 4:
      ParseNames(text, FSpecificCountries);
      break;
    case 5:
      // Taken as given: an ordinal outside the enumeration stays as it is for consumers to judge.
      if (const auto values = ParseIntegers(text); !values.empty())
        FProductStatus = static_cast<TProductStatus>(values.front());
      break;
    default:
      if (const auto values = ParseIntegers(text); !values.empty())
        FBuildInDesign = static_cast<TBuildInDesign>(values.front());
      break;
    }
  }
}

void TInfoCode::Assign(const TInfoCode& AInfoCode) {
  if (&AInfoCode != this)
    SetInfoCodeStr(AInfoCode.FInfoCodeStr);
}

void TInfoCode::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  AStorage.WriteString(Section, std::string(Key) + "InfoCode", FInfoCodeStr);
}

void TInfoCode::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  SetInfoCodeStr(ReplaceAll(AStorage.ReadString(Section, std::string(Key) + "InfoCode", ""), ",", ";"));
}

} // namespace fp
