/*
 * Keeps one water-valve selection's figures, runs the search for its family and turns the chosen
 * valve into a verdict text. Init binds the selection and must come first: until then Search
 * returns at once and inputs or usage stay in the screen alone. Inputs pass the checks of SetInput
 * into FInputs and on to the holder; Search copies them with the family into a request, lets the
 * selection fill the holder's candidate list, then refills the grid from it. The verdict is
 * recomputed after a search, a restore, a change of units or a grid selection, and the bill of
 * materials reads that stored verdict.
 */
#include "ui/line/UWaterValveScreen.h"

#include <cmath>

#include "catalogue/CPerformanceDB.h"
#include "equations/CWaterValve.h"
#include "model/UUserInteraction.h"
#include "properties/UCatalogueText.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "session/UWarningTexts.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/UViewUtilities.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

constexpr TACComponentFunction WaterValveFunction = 6000;

// The field's caption without its colon, for messages.
std::string FieldName(const std::string& Caption) {
  // "Density:" becomes "Density". The empty test comes first because back() on an empty string is
  // undefined.
  return !Caption.empty() && Caption.back() == ':' ? Caption.substr(0, Caption.size() - 1) : Caption;
}

// Returns a reference into Info, so one mapping serves both reading and writing; Info must outlive
// the result.
double& InputOf(TWaterValveSelectionInfo& Info, TWaterValveField Field) {
  switch (Field) {
  case TWaterValveField::wvfCapacity: return Info.Q;
  case TWaterValveField::wvfTIn: return Info.T_in;
  case TWaterValveField::wvfTOut: return Info.T_out;
  case TWaterValveField::wvfRho: return Info.Rho;
  case TWaterValveField::wvfCp: return Info.Cp;
  case TWaterValveField::wvfDP: return Info.DP_max;
  }
  return Info.Q;
}

} // namespace

TWaterValveSelectionInfo TWaterValveScreen::StartValues() {
  TWaterValveSelectionInfo info;
  info.ComponentFunction = WaterValveFunction;
  info.Q = 10000.0;
  info.T_in = ZeroCelsius + 20.0;
  info.T_out = ZeroCelsius + 25.0;
  info.Rho = 1000.0;
  info.Cp = 4190.0;
  info.DP_max = 2e5;
  return info;
}

TWaterValveScreen::TWaterValveScreen(TColumnHandlerList& Columns) : FGrid(Columns) {
  // The callback holds this, so it stays tied to this very object and would not follow a copy.
  FGrid.OnSelectionChanged = [this] { UpdateSelectionLabel(); };
}

TACWaterValveSelection* TWaterValveScreen::Holder() const {
  return FSelection == nullptr ? nullptr : &FSelection->WaterValveSelection();
}

void TWaterValveScreen::Init(TACSelectionLine& Selection) {
  FSelection = &Selection;
  TACWaterValveSelection& holder = Selection.WaterValveSelection();
  FGrid.SetSource(&Selection, &holder);
  FUsage = holder.WaterValveUsage;
  FSelectionVisible = false;
  FVerdict = {};
  if (holder.Count() == 0) {
    // Figures typed without a search (or with one that found nothing) are the selection's own.
    const bool kept = holder.SelectionInfo().ComponentFunction == WaterValveFunction;
    // The function number tells figures kept from an earlier SetInput from a record that was never
    // filled. StartValues sets the number, so it travels along in FInputs.
    FInputs = kept ? holder.SelectionInfo() : StartValues();
    FFamily.clear();
    FFamilyDisplay.clear();
    return;
  }
  FInputs = holder.SelectionInfo();
  FInputs.ComponentFunction = WaterValveFunction;
  FFamily = FFamilyDisplay = FInputs.ProductFamily;
  std::unique_ptr<TACComponent> stored;
  if (const TACComponent* selected = holder.Selected())
    stored = CopyAs<TACComponent>(*selected);
  // Search empties the candidate list, which is why the chosen valve was copied just before.
  Search(true);
  if (stored == nullptr)
    return;
  // A stored valve the search does not list again is rated at the stored inputs, so that its
  // row shows its own figures and not empty cells.
  if (auto* valve = dynamic_cast<TWaterValve*>(stored.get())) {
    valve->ErrValue().Clear();
    valve->WarnValue().Clear();
    // Calculate takes kW, degrees Celsius and kJ/(kg K), while the inputs are in W, kelvin and
    // J/(kg K): the start values go in as 10, 20, 25, 1000 and 4.19. Density needs no conversion.
    valve->Calculate(FInputs.Q / 1000.0, FInputs.T_in - ZeroCelsius, FInputs.T_out - ZeroCelsius, FInputs.Rho,
                     FInputs.Cp / 1000.0);
  }
  FGrid.RestoreStored(std::move(stored));
  // The engineer's valve stays visible even when the family no longer lists any valve.
  FSelectionVisible = FGrid.RowCount() > 0;
  // A search that found nothing sets no application text, so the restored row would otherwise
  // stand under an empty one.
  if (FSelectionVisible && FApplicationText.empty())
    FApplicationText = UsageCaption(FUsage);
  UpdateSelectionLabel();
}

double TWaterValveScreen::Input(TWaterValveField Field) const {
  // The cast only lets the shared mapping be used; the value is read and returned as a copy.
  return InputOf(const_cast<TWaterValveSelectionInfo&>(FInputs), Field);
}

bool TWaterValveScreen::SetInput(TWaterValveField Field, double ValueInSI) {
  const std::string name = FieldName(FieldCaption(Field));
  std::string refusal;
  // This test goes first because comparisons with NaN are false, so NaN would slip through the
  // range checks below. Values down at -1e300 count as empty.
  if (!std::isfinite(ValueInSI) || ValueInSI <= -1e300)
    refusal = TrFormat("%s needs a value; the field keeps its value.", {name});
  else if ((Field == TWaterValveField::wvfTIn || Field == TWaterValveField::wvfTOut) && ValueInSI <= 0.0)
    refusal = TrFormat("%s must lie above absolute zero.", {name});
  else if (Field != TWaterValveField::wvfTIn && Field != TWaterValveField::wvfTOut && ValueInSI <= 0.0)
    refusal = TrFormat("%s must be above 0.", {name});
  else if ((Field == TWaterValveField::wvfTIn && std::fabs(ValueInSI - FInputs.T_out) < 1e-9) ||
           (Field == TWaterValveField::wvfTOut && std::fabs(ValueInSI - FInputs.T_in) < 1e-9))
    refusal = tr("The inlet and outlet temperatures must differ: with equal temperatures no water flows.");
  // Nothing has been written yet, so a refusal leaves both FInputs and the holder as they were.
  // Since each temperature is checked against the other's present value, order matters: going from
  // 20/25 to 25/30 degrees needs the outlet set first, as an inlet of 25 would equal the old
  // outlet.
  if (!refusal.empty()) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), refusal);
    return false;
  }
  InputOf(FInputs, Field) = ValueInSI;
  if (TACWaterValveSelection* holder = Holder())
    holder->KeepInputs(FInputs);
  return true;
}

std::string TWaterValveScreen::FieldCaption(TWaterValveField Field) const {
  switch (Field) {
  case TWaterValveField::wvfCapacity:
    return FUsage == TWaterValveUsage::wvuEvaporator ? tr("Cooling capacity:") : tr("Heating capacity:");
  case TWaterValveField::wvfTIn: return tr("Inlet temperature:");
  case TWaterValveField::wvfTOut: return tr("Outlet temperature:");
  case TWaterValveField::wvfRho: return tr("Density:");
  case TWaterValveField::wvfCp: return tr("Specific heat capacity:");
  case TWaterValveField::wvfDP: return tr("Maximum pressure drop:");
  }
  return {};
}

TUnitConvFamilyType TWaterValveScreen::FieldUnitFamily(TWaterValveField Field) const {
  using U = TUnitConvFamilyType;
  switch (Field) {
  case TWaterValveField::wvfCapacity:
    return FUsage == TWaterValveUsage::wvuEvaporator ? U::ufCoolingCapacity : U::ufHeatingCapacity;
  case TWaterValveField::wvfTIn:
  case TWaterValveField::wvfTOut: return U::ufTemperature;
  case TWaterValveField::wvfRho: return U::ufDensity;
  case TWaterValveField::wvfCp: return U::ufSpecificHeatCapacity;
  case TWaterValveField::wvfDP: return U::ufPressureDifference;
  }
  return U::ufTemperature;
}

int TWaterValveScreen::FieldDecimals(TWaterValveField Field) {
  switch (Field) {
  case TWaterValveField::wvfTIn:
  case TWaterValveField::wvfTOut: return 1;
  case TWaterValveField::wvfRho:
  case TWaterValveField::wvfCp: return 2;
  default: return 3;
  }
}

void TWaterValveScreen::SetUsage(TWaterValveUsage Value) {
  FUsage = Value;
  // Kept with the selection, so that a reopened project shows the application it was sized for.
  if (TACWaterValveSelection* holder = Holder())
    holder->WaterValveUsage = Value;
}

std::string TWaterValveScreen::UsageCaption(TWaterValveUsage Value) {
  return Value == TWaterValveUsage::wvuEvaporator ? tr("Evaporator") : tr("Condenser");
}

void TWaterValveScreen::SetFamily(const std::string& Name, const std::string& DisplayName) {
  FFamily = Name;
  FFamilyDisplay = DisplayName.empty() ? CatalogueText(Name) : DisplayName;
}

void TWaterValveScreen::Search(bool AChangeSelected) {
  // Leaving here keeps the earlier candidates, grid and visibility untouched.
  TACWaterValveSelection* holder = Holder();
  if (holder == nullptr || Trim(FFamily).empty())
    return;
  FSelectionVisible = false;
  // The candidates of another family or other inputs must not survive a search that finds none.
  holder->SelectionList().Clear();
  // The old indexes pointed into the list just emptied.
  holder->SetSelectedIdx(-1);
  holder->SetRecommendedIdx(-1);
  // The family goes into this copy only; FInputs keeps the family it was loaded with.
  TWaterValveSelectionInfo info = FInputs;
  info.ProductFamily = FFamily;
  info.ComponentFunction = WaterValveFunction;
  FSelection->SelectWaterValve(info);
  if (holder->Count() > 0) {
    // A snapshot: SetUsage leaves this text alone until another search finds valves.
    FApplicationText = UsageCaption(FUsage);
    FSelectionVisible = true;
  } else {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             NoCandidateText(TACComponentSelectionType::stWaterValve, FFamilyDisplay));
  }
  // Runs after a failed search too, so that the grid follows the emptied list.
  FGrid.Fill(AChangeSelected);
  UpdateSelectionLabel();
}

void TWaterValveScreen::ShowInUnitsOfNow() {
  FGrid.ShowInUnitsOfNow();
  UpdateSelectionLabel();
}

void TWaterValveScreen::UpdateSelectionLabel() {
  FVerdict = ChosenVerdict(Holder() == nullptr ? nullptr : Holder()->Selected(), WaterValveFunction);
}

void TWaterValveScreen::GetBOM(TBomList& AList, const std::string& GroupCaption) const {
  if (!FSelectionVisible)
    return;
  AddVerdictBOMItem(AList, GroupCaption, FVerdict, "");
}

} // namespace fp
