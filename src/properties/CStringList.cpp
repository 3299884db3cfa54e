#include "properties/CStringList.h"

#include <algorithm>

#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp {

TStringList::TStringList(std::initializer_list<std::string> Items) : FItems(Items) {}

TStringList::TStringList(std::vector<std::string> Items) : FItems(std::move(Items)) {}

TStringList TStringList::CreateDelimited(bool Sorted, char Delimiter, TDuplicates Duplicates) {
  TStringList list;
  list.FSorted = Sorted;
  list.FDelimiter = Delimiter;
  list.FDuplicates = Duplicates;
  list.FStrictDelimiter = true;
  return list;
}

const std::string& TStringList::operator[](int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FItems[static_cast<std::size_t>(Index)];
}

void TStringList::Put(int Index, const std::string& Value) {
  (void)(*this)[Index];
  FItems[static_cast<std::size_t>(Index)] = Value;
}

int TStringList::Add(const std::string& Value) {
  if (!FSorted) {
    if (FDuplicates != TDuplicates::dupAccept && IndexOf(Value) >= 0) {
      if (FDuplicates == TDuplicates::dupError)
        throw EListError("String list does not allow duplicates");
      return -1;
    }
    FItems.push_back(Value);
    return Count() - 1;
  }
  const auto position = std::lower_bound(FItems.begin(), FItems.end(), Value, TCaseInsensitiveLess());
  if (position != FItems.end() && SameText(*position, Value) && FDuplicates != TDuplicates::dupAccept) {
    if (FDuplicates == TDuplicates::dupError)
      throw EListError("String list does not allow duplicates");
    return -1;
  }
  // Equal texts keep the order they came in.
  const auto after = std::upper_bound(FItems.begin(), FItems.end(), Value, TCaseInsensitiveLess());
  return static_cast<int>(FItems.insert(after, Value) - FItems.begin());
}

void TStringList::AddStrings(const std::vector<std::string>& Values) {
  for (const auto& value : Values)
    Add(value);
}

void TStringList::Insert(int Index, const std::string& Value) {
  if (FSorted)
    throw EListError("Operation not allowed on sorted list");
  if (Index < 0 || Index > Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  FItems.insert(FItems.begin() + Index, Value);
}

void TStringList::Delete(int Index) {
  (void)(*this)[Index];
  FItems.erase(FItems.begin() + Index);
}

int TStringList::IndexOf(std::string_view Value) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (SameText(FItems[i], Value))
      return static_cast<int>(i);
  return -1;
}

void TStringList::SetSorted(bool Value) {
  if (Value && !FSorted) {
    FSorted = true;
    Sort();
  }
  FSorted = Value;
}

void TStringList::Sort() { std::stable_sort(FItems.begin(), FItems.end(), TCaseInsensitiveLess()); }

std::string TStringList::DelimitedText() const {
  return JoinDelimited(FItems, FDelimiter, FStrictDelimiter, FQuoteChar);
}

void TStringList::SetDelimitedText(std::string_view Text) {
  FItems.clear();
  AddStrings(SplitDelimited(Text, FDelimiter, FStrictDelimiter, FQuoteChar));
}

std::string TStringList::CommaText() const { return JoinCommaText(FItems); }

void TStringList::SetCommaText(std::string_view Text) {
  FItems.clear();
  AddStrings(SplitCommaText(Text));
}

std::string TStringList::Text() const {
  std::string result;
  for (const auto& item : FItems) {
    result += item;
    result += "\r\n";
  }
  return result;
}

void TStringList::SetText(std::string_view Text) {
  FItems.clear();
  AddStrings(SplitLines(Text));
}

int TStringList::IndexOfName(std::string_view Name) const {
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    const auto equals = FItems[i].find('=');
    if (equals != std::string::npos && SameText(std::string_view(FItems[i]).substr(0, equals), Name))
      return static_cast<int>(i);
  }
  return -1;
}

std::string TStringList::Name(int Index) const {
  const std::string& item = (*this)[Index];
  const auto equals = item.find('=');
  return equals == std::string::npos ? std::string() : item.substr(0, equals);
}

std::string TStringList::ValueFromIndex(int Index) const {
  const std::string& item = (*this)[Index];
  const auto equals = item.find('=');
  return equals == std::string::npos ? std::string() : item.substr(equals + 1);
}

std::string TStringList::Value(std::string_view Name) const {
  const int index = IndexOfName(Name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStringList::SetValue(std::string_view Name, std::string_view Value) {
  const int index = IndexOfName(Name);
  const std::string line = std::string(Name) + "=" + std::string(Value);
  if (index >= 0) {
    if (Value.empty())
      Delete(index);
    else
      FItems[static_cast<std::size_t>(index)] = line;
  } else if (!Value.empty()) {
    Add(line);
  }
}

} // namespace fp
