#pragma once
// Who may see a product that is not open to everybody: the user name and password pairs a
// product carries. Both compare without regard to letter case.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/UOwningList.h"
#include "model/CDataStorage.h"

namespace fp {

class TUserNameAndPassword {
public:
  TUserNameAndPassword() = default;
  TUserNameAndPassword(std::string AUserName, std::string APassword)
      : UserName(std::move(AUserName)), Password(std::move(APassword)) {}

  void Assign(const TUserNameAndPassword& Other) { *this = Other; }
  std::unique_ptr<TUserNameAndPassword> CreateCopy() const { return std::make_unique<TUserNameAndPassword>(*this); }
  // Both equal to the stored ones, letter case ignored (two empty texts are equal).
  bool Valid(std::string_view AUserName, std::string_view APassword) const;
  // Key + "UserName" and Key + "Password".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  std::string UserName;
  std::string Password;
};

class TUserNameAndPasswordList : public TOwningList<TUserNameAndPassword> {
public:
  // True when some pair is valid; false for an empty list.
  bool Valid(std::string_view AUserName, std::string_view APassword) const;
  void Assign(const TUserNameAndPasswordList& Source);
  // Key + "Count", then each pair under "UaP_" + i + "_" (without Key).
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // Replaces the list; a count below zero or beyond the storage's limit loads nothing and is
  // reported in LoadErrors.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);
};

} // namespace fp
