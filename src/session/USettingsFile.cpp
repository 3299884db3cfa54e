/*
 * Reads a settings file into a store, and writes one back by a three-way merge of the last known
 * content, the caller's values and the file as it is now. The merge runs key by key and edits the
 * caller's store in place, which is then serialised whole. A file or base that cannot be read
 * turns the merge off.
 */
#include "session/USettingsFile.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "properties/UAtomicFile.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"

namespace fp {

namespace {

// Two absent items are equal, but an absent and a present one differ, so adding or dropping a key
// counts as a change.
bool SameItem(const TItem* A, const TItem* B) {
  if (A == nullptr || B == nullptr)
    return A == B;
  return A->ItemType == B->ItemType && A->Value == B->Value && A->StringValue == B->StringValue;
}

// A null Item removes the key, which is how a deletion made by another window reaches Mine.
void PutItem(TDataStorage& Storage, const std::string& Section, const std::string& Ident, const TItem* Item) {
  if (Item == nullptr)
    Storage.DeleteKey(Section, Ident);
  else if (Item->ItemType == TItemType::itString)
    Storage.WriteString(Section, Ident, Item->StringValue);
  else
    Storage.WriteBinaryStream(Section, Ident, Item->Value, Item->ItemType);
}

// Every (section, key) of the stores, each once (names compare without case, as the store does).
std::vector<std::pair<std::string, std::string>> AllKeys(std::initializer_list<const TDataStorage*> Stores) {
  std::vector<std::pair<std::string, std::string>> keys;
  std::unordered_set<std::string, TCaseInsensitiveHash, TCaseInsensitiveEqual> seen;
  for (const TDataStorage* store : Stores) {
    TStringList sections;
    store->ReadSections(sections);
    for (const std::string& section : sections) {
      TStringList idents;
      store->ReadSection(section, idents);
      for (const std::string& ident : idents) {
        // The unit separator cannot stand in a section or key name the program writes.
        const std::string both = section + '\x1f' + ident;
        if (seen.insert(both).second)
          keys.emplace_back(section, ident);
      }
    }
  }
  return keys;
}

} // namespace

TSettingsFile ReadSettingsFile(const std::string& FileName, const std::string& BuildVersion) {
  TSettingsFile file;
  bool loaded = false;
  file.Storage = std::make_unique<TDataStorage>(FileName, false, BuildVersion, loaded);
  // A failed load without an error text leaves Damage empty, so a missing file does not count as
  // damaged.
  if (!loaded)
    file.Damage = file.Storage->LastLoadError();
  else if (file.Storage->ContentCheck() == TContentCheck::ccDamaged)
    file.Damage = tr("its content does not match its checksum: it is not what was saved");
  if (!file.Damage.empty())
    // Nothing of a damaged file stays in use.
    file.Storage->Clear();
  return file;
}

std::string WriteSettingsMerged(const std::string& FileName, const std::string& BuildVersion, std::string_view Base,
                                TDataStorage& Mine, std::optional<unsigned> Mode) {
  TSettingsFile now = ReadSettingsFile(FileName, BuildVersion);
  TDataStorage base(false, BuildVersion);
  if (now.Damage.empty() && (Base.empty() || base.LoadFromBytes(Base))) {
    TDataStorage& theirs = *now.Storage;
    // AllKeys answers copies of the names, so PutItem may add or delete keys of Mine during the
    // loop.
    for (const auto& [section, ident] : AllKeys({&base, &Mine, &theirs})) {
      const TItem* mine = Mine.FindValue(section, ident);
      // With 1 in base, 1 in Mine and 2 in the file, Mine takes 2; with 3 in Mine it differs from
      // base and stays 3.
      if (!SameItem(mine, base.FindValue(section, ident)))
        continue;
      const TItem* current = theirs.FindValue(section, ident);
      if (!SameItem(mine, current))
        PutItem(Mine, section, ident, current);
    }
  }
  Mine.UpdateFile();
  std::string bytes = Mine.SaveToBytes();
  if (Mode)
    WriteFileAtomically(FileName, bytes, *Mode);
  else
    WriteFileAtomically(FileName, bytes);
  return bytes;
}

} // namespace fp
