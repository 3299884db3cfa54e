#pragma once
// What the internal heat-exchanger page does, without its widgets: it always rates a one-stage
// dry-expansion plant on its suction line; which refrigerants have a heat-exchanger family to
// offer (a selection of another refrigerant opens with R134a, unless it holds an exchanger rated
// with its own); the search of the chosen family on the calculated cycle, whose first exchanger
// is chosen (none is recommended); the verdict and the bill of materials with the first code
// number. Messages go through the user-interaction service.

#include <memory>
#include <string>
#include <vector>

#include "ui/line/UHolderResultGrid.h"

namespace fp {

class TACComponent;
class TACInternalHXSelection;
class TACSelectionLine;
class TBomList;
class TColumnHandlerList;

class TInternalHXScreen {
public:
  // The refrigerant a selection falls back to when its own has no heat-exchanger family.
  static constexpr const char* FallbackRefrigerant = "R134a";

  explicit TInternalHXScreen(TColumnHandlerList& Columns);

  // Whether the current preferences offer the user a heat-exchanger family that may carry the
  // refrigerant.
  static bool RefrigerantHasFamilies(const std::string& Refrigerant);
  // Of Refrigerants, those with a family, in their order.
  static std::vector<std::string> RefrigerantsWithFamilies(const std::vector<std::string>& Refrigerants);

  // Takes Selection (not owned): a one-stage dry-expansion plant on its suction line, with the
  // refrigerant OpeningRefrigerant gives. A stored exchanger is kept aside (StoredExchanger) for
  // the first search.
  void Init(TACSelectionLine& Selection);
  // The refrigerant the selection is shown with under the preferences of now: the one it holds
  // when it holds an exchanger or the preferences offer a family for it, else R134a.
  std::string OpeningRefrigerant() const;
  // Keeps the chosen exchanger aside for the next search, as Init keeps a stored one: the page
  // chooses its family and its exchanger again after the family list was filled anew.
  void KeepChosen();
  // The stored family of a reopened selection (or the one KeepChosen kept); empty for a new one.
  const std::string& StoredFamily() const { return FStoredFamily; }
  bool HasStored() const { return FStored != nullptr; }
  // What the page says where its results would stand when the preferences offer no exchanger
  // family for the selection's refrigerant (no family is set); empty otherwise.
  std::string NothingOfferedText() const;

  const std::string& Family() const { return FFamily; }
  const std::string& FamilyDisplay() const { return FFamilyDisplay; }
  void SetFamily(const std::string& Name, const std::string& DisplayName);
  // Rates the exchangers of the family on the plant's cycle (the caller has read the conditions
  // into the selection). Without one the error box comes up and the results are hidden.
  // AChangeSelected chooses the first exchanger; without it the one chosen before stays chosen
  // when still listed. The first search after Init chooses the stored exchanger (added as the
  // last row when it is no longer listed).
  void Search(bool AChangeSelected);
  // The heat exchangers as rated and the verdict in the units of now; nothing is rated.
  void ShowInUnitsOfNow();

  THolderResultGrid& Grid() { return FGrid; }
  const THolderResultGrid& Grid() const { return FGrid; }
  bool SelectionVisible() const { return FSelectionVisible; }
  // The chosen exchanger; none without.
  TACComponent* Chosen() const;
  const std::string& SelectionLabel() const { return FVerdict.Label; }
  bool SelectionLabelRed() const { return FVerdict.Red; }
  const std::vector<std::string>& SelectionTexts() const { return FVerdict.Texts; }
  const std::string& SelectionString() const { return FVerdict.Heading; }

  // One line when the results are shown: the group caption, ": " and the chosen exchanger, with
  // FirstCodeNumber (empty: none) as its code number.
  void GetBOM(TBomList& AList, const std::string& GroupCaption, const std::string& FirstCodeNumber) const;

  TACSelectionLine* Selection() const { return FSelection; }

private:
  TACInternalHXSelection* Holder() const;
  void UpdateSelectionLabel();

  THolderResultGrid FGrid;
  TACSelectionLine* FSelection = nullptr;
  std::unique_ptr<TACComponent> FStored;
  std::string FStoredFamily;
  std::string FFamily;
  std::string FFamilyDisplay;
  bool FSelectionVisible = false;
  TSelectionVerdict FVerdict;
};

} // namespace fp
