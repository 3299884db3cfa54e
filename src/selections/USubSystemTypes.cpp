/*
 * Stores the application types of the evaporator lines by value name and reads them back. The
 * public functions only fix the enumeration type; two templates do the work, relying on the name
 * table that each type has in TEnumInfo. Both templates build the same item name, so what a saver
 * writes its loader finds.
 */
#include "selections/USubSystemTypes.h"

#include <string>

#include "model/CDataStorage.h"
#include "model/UCommonTypes.h"

namespace fp {
namespace {

// With Key "Feed", the value lfatInd is stored as the text "lfatInd" under "Feed_str". Renaming an
// entry in the name table therefore makes items stored earlier unreadable.
template <class E>
void SaveByName(E Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  Storage.WriteString(Section, std::string(Key) + "_str", EnumName(Value));
}

// Value is always overwritten, with the stored value or with Default; what it held before plays no
// part.
template <class E>
void LoadByName(E& Value, TDataStorage& Storage, std::string_view Section, E Default, std::string_view Key) {
  const std::string nameKey = std::string(Key) + "_str";
  // An absent item reads as empty text, just like one stored empty; ValueExists below tells the
  // two apart, so that only an item really present is reported.
  const std::string name = Storage.ReadString(Section, nameKey, "");
  const auto named = EnumFromName<E>(name);
  // Nothing stored is a file of an earlier build; a name stored that is none is told.
  if (!named && Storage.ValueExists(Section, nameKey))
    TellUnknownEnumValue(Storage, Section, nameKey, "\"" + name + "\"", EnumName(Default));
  // Reached after a report as well: an unknown name still leaves Value at Default.
  Value = named.value_or(Default);
}

} // namespace

void SaveEvapApplType(TEvapApplType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveByName(Value, Storage, Section, Key);
}
void LoadEvapApplType(TEvapApplType& Value, TDataStorage& Storage, std::string_view Section, TEvapApplType Default,
                      std::string_view Key) {
  LoadByName(Value, Storage, Section, Default, Key);
}
void SaveLFApplType(TLFApplType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveByName(Value, Storage, Section, Key);
}
void LoadLFApplType(TLFApplType& Value, TDataStorage& Storage, std::string_view Section, TLFApplType Default,
                    std::string_view Key) {
  LoadByName(Value, Storage, Section, Default, Key);
}
void SaveWRApplType(TWRApplType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveByName(Value, Storage, Section, Key);
}
void LoadWRApplType(TWRApplType& Value, TDataStorage& Storage, std::string_view Section, TWRApplType Default,
                    std::string_view Key) {
  LoadByName(Value, Storage, Section, Default, Key);
}
void SaveHGApplType(THGApplType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveByName(Value, Storage, Section, Key);
}
void LoadHGApplType(THGApplType& Value, TDataStorage& Storage, std::string_view Section, THGApplType Default,
                    std::string_view Key) {
  LoadByName(Value, Storage, Section, Default, Key);
}
void SaveDDApplType(TDDApplType Value, TDataStorage& Storage, std::string_view Section, std::string_view Key) {
  SaveByName(Value, Storage, Section, Key);
}
void LoadDDApplType(TDDApplType& Value, TDataStorage& Storage, std::string_view Section, TDDApplType Default,
                    std::string_view Key) {
  LoadByName(Value, Storage, Section, Default, Key);
}

} // namespace fp
