/*
 * Checks a user name and password against stored pairs, and saves and loads the list of them. The
 * list does the looping and numbers the pairs, while each pair compares, writes and reads its own
 * two texts. Saving and loading build their keys separately, so a change to one needs the same
 * change in the other.
 */
#include "compressors/CCredentials.h"

#include <cstdint>

#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp {

// Both texts must match within the same pair; a name from one pair with the password of another
// fails.
bool TUserNameAndPassword::Valid(std::string_view AUserName, std::string_view APassword) const {
  return SameText(UserName, AUserName) && SameText(Password, APassword);
}

void TUserNameAndPassword::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                         std::string_view Key) const {
  AStorage.WriteString(Section, std::string(Key) + "UserName", UserName);
  AStorage.WriteString(Section, std::string(Key) + "Password", Password);
}

void TUserNameAndPassword::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  UserName = AStorage.ReadString(Section, std::string(Key) + "UserName", "");
  Password = AStorage.ReadString(Section, std::string(Key) + "Password", "");
}

bool TUserNameAndPasswordList::Valid(std::string_view AUserName, std::string_view APassword) const {
  for (const auto& pair : FItems)
    if (pair->Valid(AUserName, APassword))
      return true;
  return false;
}

// Each list owns its pairs, so they are copied one by one. Without the self check, clearing would
// destroy the source before it is read.
void TUserNameAndPasswordList::Assign(const TUserNameAndPasswordList& Source) {
  if (&Source == this)
    return;
  FItems.clear();
  for (const auto& pair : Source.FItems)
    FItems.push_back(pair->CreateCopy());
}

// Only the count carries Key. The second pair's name is stored under "UaP_1_UserName" whatever Key
// is, so each list needs a section of its own.
void TUserNameAndPasswordList::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                             std::string_view Key) const {
  AStorage.WriteInteger(Section, std::string(Key) + "Count", Count());
  for (int i = 0; i < Count(); ++i)
    FItems[i]->SaveToStorage(AStorage, Section, "UaP_" + std::to_string(i) + "_");
}

void TUserNameAndPasswordList::LoadFromStorage(TDataStorage& AStorage, std::string_view Section,
                                               std::string_view Key) {
  // Emptied before the count is read, so that a refused count leaves no old pairs behind.
  FItems.clear();
  const int count = ReadStoredCount(AStorage, Section, std::string(Key) + "Count", "users");
  for (int i = 0; i < count; ++i) {
    auto pair = std::make_unique<TUserNameAndPassword>();
    pair->LoadFromStorage(AStorage, Section, "UaP_" + std::to_string(i) + "_");
    FItems.push_back(std::move(pair));
  }
}

} // namespace fp
