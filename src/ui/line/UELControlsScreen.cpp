/*
 * Lets the engineer browse the electronic-controls families of a table and collect products with
 * quantities in the selection. ChooseFamily builds the product rows, Add turns a row index into an
 * entry, and Remove and SetQuantity work on the rows of the chosen list. FChosen mirrors the
 * selection's entries by plain pointers while the selection owns them, so both must change
 * together. Init comes first and ties the screen to a selection.
 */
#include "ui/line/UELControlsScreen.h"

#include <algorithm>
#include <memory>

#include "catalogue/CELDatabase.h"
#include "model/UUserInteraction.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CELSelection.h"
#include "selections/UCommonFunctions.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

namespace {

// Product, type and code number come first; attribute a therefore stands in column 3 + a until the
// unfilled columns are removed.
constexpr int FixedProductColumns = 3;
constexpr int MaxQuantity = 1000;

} // namespace

// An empty function is replaced here, so FetchLinks can call FLookup without testing it.
TELControlsScreen::TELControlsScreen(TWebLinkLookup Lookup) : FLookup(std::move(Lookup)) {
  if (!FLookup)
    FLookup = [](const std::string& Code, std::string& Documents, std::string& Visuals) {
      return GetProductWebLinks(Code, Documents, Visuals);
    };
}

void TELControlsScreen::Init(TELSelection& Selection) {
  FSelection = &Selection;
  FFamily = nullptr;
  FProducts.clear();
  FProductRows.clear();
  FProductColumns.clear();
  // One null pointer is the empty row; the chosen list never has fewer rows than that.
  FChosen.assign(1, nullptr);
  // Without the table the stored entries cannot be shown against their products; they stay in
  // the selection untouched.
  if (!HasTable())
    return;
  FChosen.clear();
  // The pointers belong to the selection's entries. Entries removed from the selection by other
  // code would leave dangling rows here until the next Init.
  for (const auto& entry : Selection.Selections)
    FChosen.push_back(entry.get());
  if (FChosen.empty())
    FChosen.push_back(nullptr);
}

bool TELControlsScreen::HasTable() const { return FSelection != nullptr && FSelection->Table != nullptr; }

std::vector<std::string> TELControlsScreen::FamilyNames() const {
  std::vector<std::string> names;
  if (!HasTable())
    return names;
  // A family without a database record still gets an empty name, so that positions in this list
  // match the index ChooseFamily expects.
  for (const auto& family : FSelection->Table->ProductFamilies)
    names.push_back(family->DBProductFamily != nullptr ? family->DBProductFamily->ProductFamily : std::string());
  return names;
}

void TELControlsScreen::ChooseFamily(int Index) {
  FProducts.clear();
  FProductRows.clear();
  FProductColumns = {tr("Product"), tr("Type"), tr("Code number")};
  // The rows are already empty and the three fixed headings set at this point, while FFamily keeps
  // its earlier value.
  if (!HasTable() || Index < 0 || Index >= FSelection->Table->ProductFamilies.Count())
    return;
  const TELProductFamily& family = FSelection->Table->ProductFamilies[Index];
  if (family.Components.Empty())
    return;
  FFamily = &family;
  // The first product sets the number and the headings of the attribute columns for the whole
  // family.
  const TELComponent& first = family.Components[0];
  const int attributes = first.Attributes.Count();
  std::vector<bool> used(static_cast<std::size_t>(attributes), false);
  for (const auto& product : family.Components) {
    std::vector<std::string> row{product->ProductID(), product->ProductFamily(), product->CodeNumber};
    for (int a = 0; a < attributes; ++a) {
      // A product with fewer attributes is padded with empty texts and surplus ones are ignored.
      // All rows get the same width, which the erasing of columns below relies on.
      const std::string value = a < product->Attributes.Count() ? product->Attributes[a].Value : std::string();
      if (!Trim(value).empty())
        used[static_cast<std::size_t>(a)] = true;
      row.push_back(value);
    }
    // FProducts and FProductRows grow together, since Add uses a row index to find the product.
    FProducts.push_back(product.get());
    FProductRows.push_back(std::move(row));
  }
  for (int a = 0; a < attributes; ++a) {
    const TELDBAttribute* definition = first.Attributes[a].DBAttribute;
    FProductColumns.push_back(definition != nullptr ? definition->DisplayName : std::string());
  }
  // Attribute columns that no product of the family fills say nothing: they go.
  for (int a = attributes - 1; a >= 0; --a) {
    // Going from the last attribute to the first keeps the positions still to be visited valid.
    // With attributes 0 and 2 of three unfilled, column 5 goes first and then column 3.
    if (used[static_cast<std::size_t>(a)])
      continue;
    const auto column = static_cast<std::ptrdiff_t>(FixedProductColumns + a);
    FProductColumns.erase(FProductColumns.begin() + column);
    for (auto& row : FProductRows)
      row.erase(row.begin() + column);
  }
}

void TELControlsScreen::Add(int ProductIndex) {
  if (FSelection == nullptr || ProductIndex < 0 || ProductIndex >= ProductCount())
    return;
  const TELComponent& product = *FProducts[static_cast<std::size_t>(ProductIndex)];
  for (TSingleELSelection* entry : FChosen)
    if (entry != nullptr && SameText(entry->CodeNumber, product.CodeNumber)) {
      ++entry->Quantity;
      return;
    }
  auto entry = std::make_unique<TSingleELSelection>();
  entry->CodeNumber = product.CodeNumber;
  entry->ProductID = product.ProductID();
  entry->ProductFamily = product.ProductFamily();
  if (FFamily != nullptr && FFamily->DBProductFamily != nullptr)
    entry->FamilyID = FFamily->DBProductFamily->ID;
  // The address is kept before ownership passes to the selection, because the unique pointer is
  // null afterwards.
  TSingleELSelection* added = entry.get();
  FSelection->Selections.Add(std::move(entry));
  // A lone empty row is filled in place; otherwise the first product would appear under a blank
  // line.
  if (!FChosen.empty() && FChosen.front() == nullptr && FChosen.size() == 1)
    FChosen.front() = added;
  else
    FChosen.push_back(added);
}

void TELControlsScreen::Remove(int Row) {
  if (FSelection == nullptr || Row < 0 || Row >= ChosenCount())
    return;
  TSingleELSelection* entry = FChosen[static_cast<std::size_t>(Row)];
  if (entry != nullptr) {
    TSingleELSelectionList& entries = FSelection->Selections;
    // The entry is found by its address, so the row number need not equal its position in the
    // selection.
    for (int i = 0; i < entries.Count(); ++i)
      if (&entries[i] == entry) {
        entries.Extract(i);
        break;
      }
  }
  // The last row stays as an empty one, which keeps ChosenCount at 1 or more.
  if (FChosen.size() == 1)
    FChosen.front() = nullptr;
  else
    FChosen.erase(FChosen.begin() + Row);
}

// Both limits are allowed: 1000 is taken, 1001 is refused and leaves the old quantity. A quantity
// of 0 does not remove the row.
bool TELControlsScreen::SetQuantity(int Row, int Quantity) {
  TSingleELSelection* entry = ChosenEntry(Row);
  if (entry == nullptr || Quantity < 0 || Quantity > MaxQuantity)
    return false;
  entry->Quantity = Quantity;
  return true;
}

// Null stands for an index out of range as well as for the empty row, so callers need one test for
// both.
TSingleELSelection* TELControlsScreen::ChosenEntry(int Row) const {
  return Row < 0 || Row >= ChosenCount() ? nullptr : FChosen[static_cast<std::size_t>(Row)];
}

std::vector<std::string> TELControlsScreen::ChosenColumns() {
  return {tr("Product"), tr("Type"), tr("Quantity"), tr("Code number")};
}

std::vector<std::string> TELControlsScreen::ChosenRow(int Row) const {
  const TSingleELSelection* entry = ChosenEntry(Row);
  if (entry == nullptr)
    return std::vector<std::string>(4);
  return {entry->ProductID, entry->ProductFamily, std::to_string(entry->Quantity), entry->CodeNumber};
}

void TELControlsScreen::FetchLinks(int Row) {
  const TSingleELSelection* entry = ChosenEntry(Row);
  if (entry == nullptr)
    return;
  // Emptied first, so that a look-up that fills in nothing cannot leave the addresses of the
  // product asked for before.
  FDocumentsURL.clear();
  FVisualsURL.clear();
  if (Trim(entry->CodeNumber).empty()) {
    FDocumentsCaption = FVisualsCaption = tr("No selected code number");
  } else {
    FDocumentsCaption = tr("Documentation");
    FVisualsCaption = tr("Visuals");
    FLookup(entry->CodeNumber, FDocumentsURL, FVisualsURL);
  }
  // The address decides, not the return value of the look-up. An entry without a code number ends
  // up here too, while missing visuals alone raise no message.
  if (FDocumentsURL.empty())
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             tr("Documentation and Visuals are currently not available.") + "\r\n" +
                                 tr("Please check your internet connection."));
}

bool TELControlsScreen::MayOpen(const std::string& URL) {
  const std::string address = Trim(URL);
  return address.size() > 8 && SameText(address.substr(0, 8), "https://");
}

} // namespace fp
