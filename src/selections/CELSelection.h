#pragma once
// An electronic-controls selection: a shopping list of products of one button table of the
// electronic-controls catalogue (which product of which family, its code number, how many). It
// has no calculation; projects read it, keep it, copy it and write it back unchanged.

#include <memory>
#include <string>
#include <string_view>

#include "model/UOwningList.h"
#include "selections/CFrostplannerSelection.h"

namespace fp {

class TDataStorage;
class TELTable;

// One product entry of the list.
class TSingleELSelection {
public:
  void Assign(const TSingleELSelection& ASelection);
  std::unique_ptr<TSingleELSelection> CreateCopy() const;
  // Key + "CodeNum", "Quantity", "FamilyID", "ProductID", "ProductFamily".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // The same keys; missing ones read empty, quantity 0, family 0.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  std::string CodeNumber;
  int Quantity = 1;
  // The identifier of the product family record.
  int FamilyID = 0;
  std::string ProductID;
  std::string ProductFamily;
};

class TSingleELSelectionList : public TOwningList<TSingleELSelection> {
public:
  // Empties the list and appends a copy of every entry of AList.
  void Assign(const TSingleELSelectionList& AList);
  // "SelCount", then entry i under the key "Sel_" + i + "_".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section);
};

class TELSelection : public TFrostplannerSelection {
public:
  explicit TELSelection(TSelectionKind ASelectionKind = TSelectionKind::skElectronicControl);
  ~TELSelection() override;

  // The base part; from another electronic-controls selection also the table identifier and
  // copies of its entries (not the table, which the copy finds when it is read).
  void Assign(const TFrostplannerSelection& ASelection) override;
  std::unique_ptr<TFrostplannerSelection> CreateCopy() const override;
  // The base keys, "TableID" and the entries; operating conditions are not stored.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const override;
  // The same keys ("TableID" -1 when missing), then the table of that identifier in the
  // electronic-controls catalogue (nullptr when the catalogue has none, or is not loaded).
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section) override;

  int TableID = 0;
  TSingleELSelectionList Selections;
  // Not owned.
  TELTable* Table = nullptr;
};

// Registers TELSelection with the selection list's classes (start-up and test programs).
void RegisterELSelectionClass();

} // namespace fp
