#pragma once
// What the electronic-controls page does, without its widgets: the product families of the
// selection's table, the products of the chosen family with the attribute columns any of them
// fills, the list of chosen products with their quantities (the same product twice is one entry
// of quantity 2), and the documentation and visuals addresses of a chosen product's code number
// from the online catalogue, of which only secure (https) addresses are ever opened. Everything
// chosen is written straight into the selection.

#include <functional>
#include <string>
#include <vector>

namespace fp {

class TELComponent;
class TELProductFamily;
class TELSelection;
class TSingleELSelection;

// Answers the documentation and visuals addresses of a code number (0 when found).
using TWebLinkLookup = std::function<int(const std::string& CodeNumber, std::string& DocumentsURL,
                                         std::string& VisualsURL)>;

class TELControlsScreen {
public:
  // The look-up in the configured online catalogue unless Lookup is given (tests).
  explicit TELControlsScreen(TWebLinkLookup Lookup = {});

  // Takes Selection (not owned). Without a table the page has no families and no products, and
  // the chosen list shows one empty row.
  void Init(TELSelection& Selection);
  bool HasTable() const;
  // The names of the table's families, in the table's order.
  std::vector<std::string> FamilyNames() const;

  // ---- the products of a family ----
  // Fills the product rows of the family at Index (of FamilyNames); another index empties them.
  void ChooseFamily(int Index);
  // The chosen family (none before ChooseFamily or without products); its picture and
  // description stay those of the last family that had products.
  const TELProductFamily* Family() const { return FFamily; }
  // "Product", "Type", "Code number", then the attribute columns that any product fills, headed
  // by the first product's names.
  const std::vector<std::string>& ProductColumns() const { return FProductColumns; }
  int ProductCount() const { return static_cast<int>(FProductRows.size()); }
  const std::vector<std::string>& ProductRow(int Index) const { return FProductRows.at(static_cast<std::size_t>(Index)); }

  // ---- the chosen products ----
  // Adds the product of row ProductIndex (nothing for another index): one more of a product
  // whose code number is listed already (letter case ignored), else a new entry that fills the
  // empty row, if there is one, or a new row.
  void Add(int ProductIndex);
  // Removes the entry of row Row from the selection; the only row is emptied rather than deleted.
  void Remove(int Row);
  // 0 to 1000; the quantity of an empty row cannot be set.
  bool SetQuantity(int Row, int Quantity);
  // At least one row; an empty row has no entry.
  int ChosenCount() const { return static_cast<int>(FChosen.size()); }
  TSingleELSelection* ChosenEntry(int Row) const;
  // "Product", "Type", "Quantity", "Code number" of a row (empty texts for the empty row).
  std::vector<std::string> ChosenRow(int Row) const;
  static std::vector<std::string> ChosenColumns();

  // ---- links ----
  // Asks the catalogue for the entry of Row: the captions and addresses of both links follow;
  // without a code number both captions read "No selected code number". When no documentation
  // address is found the error box says so. Nothing happens for a row without an entry.
  void FetchLinks(int Row);
  const std::string& DocumentsCaption() const { return FDocumentsCaption; }
  const std::string& VisualsCaption() const { return FVisualsCaption; }
  const std::string& DocumentsURL() const { return FDocumentsURL; }
  const std::string& VisualsURL() const { return FVisualsURL; }
  // Only an https address is opened: a plain http answer could have been altered on its way.
  static bool MayOpen(const std::string& URL);

private:
  TELSelection* FSelection = nullptr;
  TWebLinkLookup FLookup;
  const TELProductFamily* FFamily = nullptr;
  std::vector<const TELComponent*> FProducts;
  std::vector<std::string> FProductColumns;
  std::vector<std::vector<std::string>> FProductRows;
  // One per row; nullptr for the empty row.
  std::vector<TSingleELSelection*> FChosen;
  std::string FDocumentsCaption;
  std::string FVisualsCaption;
  std::string FDocumentsURL;
  std::string FVisualsURL;
};

} // namespace fp
