#pragma once
// The kind of pipe connection a user prefers: a connector product family with its connector
// function code (2001 DIN-EN butt weld, 2501 stainless, 2002/2003 ANSI butt and socket weld,
// 3001/3002 soldering). The selection-criteria screen and the wizards offer lists of holders; a
// sub-system keeps one as the connection of all its lines and stores it in its project section.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/UOwningList.h"
#include "model/CDataStorage.h"
#include "model/UComponentFunction.h"

namespace fp {

struct TConnectionCodeRecord {
  TACComponentFunction ComponentFunction = 0;
  std::string FamilyName;
};

class TConnectionCodeRecordList {
public:
  int Count() const { return static_cast<int>(FRecords.size()); }
  // Raises EListError outside the list.
  const TConnectionCodeRecord& operator[](int Index) const;
  // Returns the index of the new record.
  int Add(TACComponentFunction AFunction, std::string_view AFamName);
  void Clear() { FRecords.clear(); }
  void Assign(const TConnectionCodeRecordList& AList);
  // The first record of that family, letter case ignored; -1 when none.
  int IndexOfFamily(std::string_view AFamName) const;
  // Key + "NumConRecs", then per record Key + "CompFunc_" + i + "_" and Key + "FamName_" + i + "_".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // Clears the list and reads the same keys; missing items read 0 and empty.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

private:
  std::vector<TConnectionCodeRecord> FRecords;
};

class TConnectionCodeHolder {
public:
  TConnectionCodeHolder() = default;
  TConnectionCodeHolder(TACComponentFunction AFunction, std::string_view AFamName);
  // One record per function, paired with the family name at the same index; raises EListError
  // when there are fewer names than functions.
  TConnectionCodeHolder(std::span<const TACComponentFunction> AFunctions, std::span<const std::string> AFamNames);

  // Replaces the records by copies of AHolder's.
  void Assign(const TConnectionCodeHolder& AHolder);
  const TConnectionCodeRecordList& ConnectionCodes() const { return FConnectionCodes; }
  // The first record's values; an empty holder raises EListError.
  const std::string& FamilyName() const;
  TACComponentFunction GetComponentFunction() const;
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

private:
  TConnectionCodeRecordList FConnectionCodes;
};

class TConnectionCodeHolderList : public TOwningList<TConnectionCodeHolder> {
public:
  // Replaces the holders by copies of AList's.
  void Assign(const TConnectionCodeHolderList& AList);
  // The first holder whose records hold that family (letter case ignored); -1 when none.
  int IndexOfFamName(std::string_view AFamName) const;
  // Key + "NumConHolders", then holder i under the key Key + "ConHolder_" + i + "_".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);
};

} // namespace fp
