#pragma once
// What the water-valve page does, without its widgets: the six water-side inputs in SI with the
// checks that keep impossible values (no density, no flow because inlet and outlet are equal)
// out of the valve equations, the application (condenser or evaporator) that relabels the
// capacity and is kept with the selection, the search of the chosen family, the result grid,
// the verdict line and the bill of materials. Messages go through the user-interaction service.

#include <memory>
#include <string>
#include <vector>

#include "model/UCommonTypes.h"
#include "selections/CACProductSelector.h"
#include "ui/line/UHolderResultGrid.h"
#include "units/CUnitFamily.h"

namespace fp {

class TACSelectionLine;
class TACWaterValveSelection;
class TBomList;
class TColumnHandlerList;

// The inputs of the page, in the order of the screen.
enum class TWaterValveField { wvfCapacity, wvfTIn, wvfTOut, wvfRho, wvfCp, wvfDP };

class TWaterValveScreen {
public:
  // The values a new selection starts with: 10 kW, 20 degC in, 25 degC out, 1000 kg/m3,
  // 4.19 kJ/(kg K), 2 bar.
  static TWaterValveSelectionInfo StartValues();

  explicit TWaterValveScreen(TColumnHandlerList& Columns);

  // Shows Selection (a water-valve selection; not owned). A selection that holds a valve brings
  // back its inputs, family and application and is searched again, its valve chosen (added as
  // the last row when the search no longer lists it); one without a valve starts with the
  // figures it keeps (typed before) or else the start values, no family and the application it
  // holds.
  void Init(TACSelectionLine& Selection);

  double Input(TWaterValveField Field) const;
  // Takes a value of a field (SI). A value the valve equations cannot use is refused with a
  // message and the field keeps its value: an empty value, a capacity, density, specific heat
  // or maximum pressure drop that is not above 0, a temperature at or below absolute zero, or an
  // inlet temperature equal to the outlet temperature. A value taken is kept with the selection.
  // Answers whether it was taken.
  bool SetInput(TWaterValveField Field, double ValueInSI);
  // The label, unit family and decimals of a field as the screen shows them.
  std::string FieldCaption(TWaterValveField Field) const;
  TUnitConvFamilyType FieldUnitFamily(TWaterValveField Field) const;
  static int FieldDecimals(TWaterValveField Field);

  TWaterValveUsage Usage() const { return FUsage; }
  // The application switch: kept with the selection; relabels the capacity, changes its unit
  // family (the value in SI stays) and does not search again.
  void SetUsage(TWaterValveUsage Value);
  // "Condenser" or "Evaporator".
  static std::string UsageCaption(TWaterValveUsage Value);

  const std::string& Family() const { return FFamily; }
  void SetFamily(const std::string& Name, const std::string& DisplayName);

  // Rates the valves of the family at the inputs; nothing happens without a family. Without a
  // valve the error box comes up and the result area is hidden. AChangeSelected chooses the
  // recommended valve; without it the valve chosen before stays chosen when still listed.
  void Search(bool AChangeSelected);
  // The valves as rated and the verdict in the units of now; nothing is rated.
  void ShowInUnitsOfNow();

  THolderResultGrid& Grid() { return FGrid; }
  const THolderResultGrid& Grid() const { return FGrid; }
  // The result area is shown (the last search found valves).
  bool SelectionVisible() const { return FSelectionVisible; }
  // The application shown over the results, as of the last search.
  const std::string& ApplicationText() const { return FApplicationText; }
  // The verdict: "Selection:" and the valve with its first error or warning.
  const std::string& SelectionLabel() const { return FVerdict.Label; }
  bool SelectionLabelRed() const { return FVerdict.Red; }
  const std::vector<std::string>& SelectionTexts() const { return FVerdict.Texts; }
  const std::string& SelectionString() const { return FVerdict.Heading; }

  // One line under the family group's caption when the result area is shown: the caption, ": "
  // and the chosen valve; no code number.
  void GetBOM(TBomList& AList, const std::string& GroupCaption) const;

  TACSelectionLine* Selection() const { return FSelection; }

private:
  TACWaterValveSelection* Holder() const;
  void UpdateSelectionLabel();

  THolderResultGrid FGrid;
  TACSelectionLine* FSelection = nullptr;
  TWaterValveSelectionInfo FInputs = StartValues();
  TWaterValveUsage FUsage = TWaterValveUsage::wvuCondenser;
  std::string FFamily;
  std::string FFamilyDisplay;
  bool FSelectionVisible = false;
  std::string FApplicationText;
  TSelectionVerdict FVerdict;
};

} // namespace fp
