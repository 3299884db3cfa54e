/*
 * Holds a chosen set of catalogue products with their quantities as one selection of a project,
 * and copies, stores and reloads it. The selection handles its base part first, then the table
 * identifier, then passes on to the list, which gives each entry an indexed key prefix in the same
 * section. The table pointer is neither copied nor stored; loading looks it up again from the
 * identifier.
 */
#include "selections/CELSelection.h"

#include "catalogue/CELDatabase.h"
#include "model/CDataStorage.h"

namespace fp {

void TSingleELSelection::Assign(const TSingleELSelection& ASelection) {
  CodeNumber = ASelection.CodeNumber;
  Quantity = ASelection.Quantity;
  FamilyID = ASelection.FamilyID;
  ProductID = ASelection.ProductID;
  ProductFamily = ASelection.ProductFamily;
}

std::unique_ptr<TSingleELSelection> TSingleELSelection::CreateCopy() const {
  auto copy = std::make_unique<TSingleELSelection>();
  copy->Assign(*this);
  return copy;
}

void TSingleELSelection::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  const std::string key(Key);
  AStorage.WriteString(Section, key + "CodeNum", CodeNumber);
  AStorage.WriteInteger(Section, key + "Quantity", Quantity);
  AStorage.WriteInteger(Section, key + "FamilyID", FamilyID);
  AStorage.WriteString(Section, key + "ProductID", ProductID);
  AStorage.WriteString(Section, key + "ProductFamily", ProductFamily);
}

void TSingleELSelection::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string key(Key);
  // Absent keys overwrite the members too: an entry without a stored quantity becomes 0, although
  // a new entry starts with 1.
  CodeNumber = AStorage.ReadString(Section, key + "CodeNum", "");
  Quantity = AStorage.ReadInteger(Section, key + "Quantity", 0);
  FamilyID = AStorage.ReadInteger(Section, key + "FamilyID", 0);
  ProductID = AStorage.ReadString(Section, key + "ProductID", "");
  ProductFamily = AStorage.ReadString(Section, key + "ProductFamily", "");
}

void TSingleELSelectionList::Assign(const TSingleELSelectionList& AList) {
  // When both lists are the same, Clear would destroy the very entries that are about to be
  // copied.
  if (&AList == this)
    return;
  Clear();
  for (const auto& entry : AList)
    Add(entry->CreateCopy());
}

void TSingleELSelectionList::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  AStorage.WriteInteger(Section, "SelCount", Count());
  for (int i = 0; i < Count(); ++i)
    (*this)[i].SaveToStorage(AStorage, Section, "Sel_" + std::to_string(i) + "_");
}

void TSingleELSelectionList::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  Clear();
  const int count = ReadStoredCount(AStorage, Section, "SelCount", "electronic-controls entries");
  for (int i = 0; i < count; ++i) {
    auto entry = std::make_unique<TSingleELSelection>();
    entry->LoadFromStorage(AStorage, Section, "Sel_" + std::to_string(i) + "_");
    Add(std::move(entry));
  }
}

TELSelection::TELSelection(TSelectionKind ASelectionKind) : TFrostplannerSelection(ASelectionKind) {}

TELSelection::~TELSelection() = default;

void TELSelection::Assign(const TFrostplannerSelection& ASelection) {
  if (&ASelection == this)
    return;
  TFrostplannerSelection::Assign(ASelection);
  // A selection of another class passes on only its base part; TableID and the entries here then
  // keep their values. Table is left alone in both cases, and a fresh copy has nullptr there until
  // it is loaded.
  if (const auto* source = dynamic_cast<const TELSelection*>(&ASelection)) {
    TableID = source->TableID;
    Selections.Assign(source->Selections);
  }
}

std::unique_ptr<TFrostplannerSelection> TELSelection::CreateCopy() const {
  auto copy = std::make_unique<TELSelection>(SelectionKind());
  copy->Assign(*this);
  return copy;
}

void TELSelection::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  TFrostplannerSelection::SaveToStorage(AStorage, Section);
  AStorage.WriteInteger(Section, "TableID", TableID);
  Selections.SaveToStorage(AStorage, Section);
}

void TELSelection::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  TFrostplannerSelection::LoadFromStorage(AStorage, Section);
  // The default is -1, not the member's initial 0, so an absent key can be told from a stored 0.
  // The table lookup below needs this value to have been read first.
  TableID = AStorage.ReadInteger(Section, "TableID", -1);
  Selections.LoadFromStorage(AStorage, Section);
  Table = GetELDatabase().GetTable(TableID);
}

void RegisterELSelectionClass() {
  RegisterSelectionClass("TELSelection", [](TSelectionKind Kind) { return std::make_unique<TELSelection>(Kind); });
}

} // namespace fp
