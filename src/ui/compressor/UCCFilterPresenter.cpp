/*
 * Keeps the choices of the compressor and condensing unit selection filters without widgets, and
 * moves them between plain flags, checked combos and the filter objects. A click changes a flag,
 * refills the combos that depend on it and reports to the page. The page can then collect the
 * state with GetFilter and hand the products found back to the model tree and the code number
 * list. SetFilter goes the other way and reports nothing but a view change. FInternalCall ties the
 * two directions together: while it is set, a change made by the program does not come back as a
 * user's change.
 */
#include "ui/compressor/UCCFilterPresenter.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "compressors/CCCComponent.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CCountryAndRegion.h"
#include "compressors/CPowerCode.h"
#include "compressors/CProductRange.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CCCFilter.h"
#include "selections/USelectionContext.h"
#include "session/CPictureDatabase.h"
#include "ui/foundation/CheckCombo.h"

namespace fp {

namespace {

// The checked entries from index 1 on.
std::vector<int> CheckedEntries(const TCheckedComboPresenter& Combo) {
  // Entry 0 is the "All" line of the combo and stands for no value of its own, so it is skipped.
  std::vector<int> checked;
  for (int i = 1; i < static_cast<int>(Combo.Items().size()); ++i)
    if (Combo.GetChecked(i))
      checked.push_back(i);
  return checked;
}

// The texts of the checked entries, or nothing when all are checked (no restriction).
void AddCheckedTexts(const TCheckedComboPresenter& Combo, TStringList& List) {
  // A combo with nothing checked adds nothing either, so for the caller an empty list means no
  // restriction in both cases.
  if (Combo.AllChecked())
    return;
  for (int i : CheckedEntries(Combo))
    List.Add(Combo.Items()[static_cast<std::size_t>(i)]);
}

// The result is compared with TPowerCode::Frequency in RefillPowerCodes. Direct current counts as
// 0, and variable speed or an undefined supply falls under 50.
int Frequency(TPowerSupply Supply) {
  switch (Supply) {
  case TPowerSupply::ps60Hz:
    return 60;
  case TPowerSupply::psDC:
    return 0;
  default:
    return 50;
  }
}

// Handed to FillValidVersions as its password check. The context is tested first, so without one
// no user is valid and SelectionContext() is not called.
bool ValidProductUser(const std::string& UserName, const std::string& Password) {
  return HasSelectionContext() && SelectionContext().ValidProductPassword(UserName, Password);
}

// Meant for FAllVersions, which receives the versions of many ranges or units and so meets the
// same version repeatedly.
TStringList SortedWithoutDuplicates() {
  TStringList list;
  list.SetDuplicates(TDuplicates::dupIgnore);
  list.SetSorted(true);
  return list;
}

} // namespace

// ---- free rules ----

TParentCheckState ParentState(bool First, bool Second) {
  // With low temperature on and medium temperature off, for example, the parent is csPartial.
  if (First && Second)
    return TParentCheckState::csChecked;
  if (First || Second)
    return TParentCheckState::csPartial;
  return TParentCheckState::csUnchecked;
}

// Keys runs parallel to the combo's entries, index 0 included. An entry beyond its end is compared
// by its own text, which is how callers without keys use this. With entries All, A, B, C and List
// {B}, B alone ends up checked.
void CheckListedItems(TCheckedComboPresenter& Combo, const TStringList& List, const std::vector<std::string>& Keys) {
  // An empty list leaves the checks as the refill made them. The Reset methods therefore call
  // CheckAll themselves for an empty preference.
  if (List.Empty())
    return;
  Combo.UnCheckAll();
  for (std::size_t i = 1; i < Combo.Items().size(); ++i) {
    const std::string& key = i < Keys.size() ? Keys[i] : Combo.Items()[i];
    if (List.Contains(key))
      Combo.SetChecked(static_cast<int>(i), true);
  }
  // None of the listed texts is offered any more. Checking all avoids a combo with no choice,
  // which would offer no products.
  if (Combo.NoneChecked())
    Combo.CheckAll();
}

// Two letters for fixed speed, an underscore, then two for variable speed, reciprocating before
// scroll in each pair and X for a missing one. Reciprocating with both speeds and scroll with
// fixed speed only gives "RS_RX".
std::string CompressorPictureCode(const TCCFilter& Filter) {
  const TCapacityControlSet recip = Filter.GetCapacityControls(TCompressorType::ctRecip);
  const TCapacityControlSet scroll = Filter.GetCapacityControls(TCompressorType::ctScroll);
  std::string code;
  code += recip.Contains(TCapacityControl::ccFixedSpeed) ? 'R' : 'X';
  code += scroll.Contains(TCapacityControl::ccFixedSpeed) ? 'S' : 'X';
  code += '_';
  code += recip.Contains(TCapacityControl::ccVariableSpeed) ? 'R' : 'X';
  code += scroll.Contains(TCapacityControl::ccVariableSpeed) ? 'S' : 'X';
  return code;
}

// ---- the common part ----

TCCSelectionFilterPresenter::TCCSelectionFilterPresenter(const TCCPerformanceDB& DB,
                                                         TCheckedComboPresenter& Refrigerants,
                                                         TCheckedComboPresenter& PowerCodes)
    : FDB(DB), FRefrigerants(Refrigerants), FPowerCodes(PowerCodes) {}

TCCSelectionFilterPresenter::~TCCSelectionFilterPresenter() = default;

void TCCSelectionFilterPresenter::ViewChanged() {
  if (OnViewChanged)
    OnViewChanged();
}

// The flag stays set while the callbacks run, so a SetFilter or a tree selection the page makes in
// reply does not start another round. The mode is stored before them because the page may ask for
// it, and the view is refreshed before the page does its work.
void TCCSelectionFilterPresenter::Notify(TCCSelectionMode Mode) {
  if (FInternalCall)
    return;
  FInternalCall = true;
  FCCSelectionMode = Mode;
  ViewChanged();
  if (OnFilterChanged)
    OnFilterChanged();
  FInternalCall = false;
}

void TCCSelectionFilterPresenter::RefillRefrigerants(const TVarnoltRefrigerantList& Merged) {
  // The first, empty number is the partner of the "All" entry, so that combo entry i and
  // FRefrigerantNumbers[i] belong together.
  std::vector<std::string> numbers{std::string()};
  RefillCheckedCombo(FRefrigerants, [&Merged, &numbers](std::vector<std::string>& Items) {
    for (int i = 0; i < Merged.Count(); ++i) {
      Items.push_back(Merged.Items(i).TotalName());
      numbers.push_back(Merged.Items(i).RNumber());
    }
  });
  // The numbers must change together with the combo. GetCommonFilter indexes them with the combo's
  // entry numbers.
  FRefrigerantNumbers = std::move(numbers);
}

// Offers the codes whose frequency fits the supply and which the derived class accepts through
// UsesPowerCode. The stored pointers lead into the database's own list and are not owned here, so
// the database must outlive them. The null pointer at index 0 pairs with "All".
void TCCSelectionFilterPresenter::RefillPowerCodes(TPowerSupply Supply) {
  const int frequency = Frequency(Supply);
  std::vector<TPowerCode*> entries{nullptr};
  const TPowerCodeList& codes = FDB.AllPowerCodes();
  RefillCheckedCombo(FPowerCodes, [&](std::vector<std::string>& Items) {
    for (int i = 0; i < codes.Count(); ++i) {
      TPowerCode& code = codes[i];
      if (code.Frequency == frequency && UsesPowerCode(code)) {
        Items.push_back(code.StringRepresentation());
        entries.push_back(&code);
      }
    }
  });
  FPowerCodeEntries = std::move(entries);
}

// The filter stores refrigerant numbers while the combo shows total names, hence the comparison
// through FRefrigerantNumbers.
void TCCSelectionFilterPresenter::RestoreRefrigerants(const TCCFilter& AFilter) {
  CheckListedItems(FRefrigerants, AFilter.FRefrigerants, FRefrigerantNumbers);
}

// Power codes have no key list. Both sides are compared by StringRepresentation, the text
// RefillPowerCodes puts in the combo.
void TCCSelectionFilterPresenter::RestorePowerCodes(const TCCFilter& AFilter) {
  TStringList texts;
  for (int i = 0; i < AFilter.FPowerCodes.Count(); ++i)
    texts.Add(AFilter.FPowerCodes[i].StringRepresentation());
  CheckListedItems(FPowerCodes, texts);
}

// An undefined supply keeps the present supply and code list. Variable speed has no choice of its
// own here and becomes 50 Hz. The codes must be refilled before RestorePowerCodes checks any of
// them.
void TCCSelectionFilterPresenter::SelectSupply(TPowerSupply Supply) {
  switch (Supply) {
  case TPowerSupply::psUndefined:
    return;
  case TPowerSupply::psVSD:
  case TPowerSupply::ps50Hz:
    FPowerSupply = TPowerSupply::ps50Hz;
    break;
  case TPowerSupply::ps60Hz:
  case TPowerSupply::psDC:
    FPowerSupply = Supply;
    break;
  }
  RefillPowerCodes(FPowerSupply);
}

// AFilter must still hold the previous filter on entry, because the old refrigerant state is read
// from it before it is overwritten. "Multi" means any count but one, so an empty, unrestricted
// list is multi too. Going from one refrigerant to all gives OldMulti false with its number in
// OldRNum, and NewMulti true with NewRNum empty. SelectedRefrigerants is added to and not cleared.
void TCCSelectionFilterPresenter::GetCommonFilter(TCCFilter& AFilter, TStringList& SelectedRefrigerants,
                                                  bool& OldMulti, bool& NewMulti, std::string& OldRNum,
                                                  std::string& NewRNum) {
  OldRNum.clear();
  NewRNum.clear();
  // Has to come before the Clear below, which would lose the old choice.
  OldMulti = AFilter.FRefrigerants.Count() != 1;
  if (!OldMulti)
    OldRNum = AFilter.FRefrigerants[0];
  AFilter.FRefrigerants.Clear();
  // With all checked, the filter's own list stays empty as "no restriction", while
  // SelectedRefrigerants still names each refrigerant offered.
  if (FRefrigerants.AllChecked()) {
    for (std::size_t i = 1; i < FRefrigerantNumbers.size(); ++i)
      SelectedRefrigerants.Add(FRefrigerantNumbers[i]);
  } else {
    for (int i : CheckedEntries(FRefrigerants)) {
      const std::string& number = FRefrigerantNumbers[static_cast<std::size_t>(i)];
      SelectedRefrigerants.Add(number);
      AFilter.FRefrigerants.Add(number);
    }
  }
  NewMulti = AFilter.FRefrigerants.Count() != 1;
  if (!NewMulti)
    NewRNum = AFilter.FRefrigerants[0];

  AFilter.FPowerSupply = FPowerSupply;
  AFilter.FPowerCodes.Clear();
  if (!FPowerCodes.AllChecked())
    for (int i : CheckedEntries(FPowerCodes)) {
      // The filter gets its own copy, so it stays valid when the entries are refilled and does not
      // share the database's object.
      auto copy = std::make_unique<TPowerCode>();
      copy->Assign(*FPowerCodeEntries[static_cast<std::size_t>(i)]);
      AFilter.FPowerCodes.Add(std::move(copy));
    }
  AFilter.FDiscontinued = FDiscontinued;
}

// The code list is refilled before the report, so that a GetFilter made in reply reads codes of
// the new supply.
void TCCSelectionFilterPresenter::PowerSupplyClicked(TPowerSupply Supply) {
  FPowerSupply = Supply;
  RefillPowerCodes(Supply);
  ViewChanged();
  DoFilterChanged();
}

// The report waits until the combo closes, so checking several entries leads to one new selection
// and not one per check.
void TCCSelectionFilterPresenter::CheckedComboClosed() { DoFilterChanged(); }

void TCCSelectionFilterPresenter::DiscontinuedClicked(bool Checked) {
  FDiscontinued = Checked;
  DoFilterChanged();
}

// Clears the choice but not the tree. An index of -1 means nothing is chosen at that level.
void TCCSelectionFilterPresenter::ClearTreeSelection() {
  FSelectedFamily = -1;
  FSelectedModel = -1;
  FTreeText.clear();
}

void TCCSelectionFilterPresenter::ClearModel() {
  ClearTreeSelection();
  ViewChanged();
  DoFilterChanged();
}

// ---- the model tree ----

void TCCSelectionFilterPresenter::FillCCProductsInTree(const TCCFilter& AFilter,
                                                       const TValidModelsTree& ValidModelsTree) {
  // The selected indexes refer to the old tree, so they have to go together with it.
  FModelTree.clear();
  ClearTreeSelection();
  for (const auto& [name, products] : ValidModelsTree) {
    TModelTreeFamily family{name, {}, {}, {}};
    // Sorts the caller's list in place, before the copying below, so that Products, Texts and
    // ImageIndexes share one order and one index.
    products->SortCompName();
    for (int i = 0; i < products->Count(); ++i) {
      TCCComponent& product = (*products)[i];
      family.Products.push_back(&product);
      family.Texts.push_back(
          DecorateProductName(product.ProductStatus, product.NeedPassword, product.ProductIDRefrigerant()));
      // Product images start at 1: a compressor type with the value 0 takes image 1. Without tree
      // images the index is -1.
      family.ImageIndexes.push_back(TreeImages() ? 1 + static_cast<int>(product.CompressorType) : -1);
    }
    FModelTree.push_back(std::move(family));
  }
  UpdatePicture(AFilter);
  ViewChanged();
}

// An index out of range becomes -1. A valid model reports a specific choice, and a family with a
// negative Model reports a family choice. The rest reports a filter change, also when Model lies
// beyond the family's end. During an internal call the state and view still change, but nothing is
// reported.
void TCCSelectionFilterPresenter::TreeNodeSelected(int Family, int Model) {
  const bool validFamily = Family >= 0 && Family < static_cast<int>(FModelTree.size());
  const bool validModel =
      validFamily && Model >= 0 && Model < static_cast<int>(FModelTree[static_cast<std::size_t>(Family)].Products.size());
  FSelectedFamily = validFamily ? Family : -1;
  FSelectedModel = validModel ? Model : -1;
  if (validModel)
    FTreeText = FModelTree[static_cast<std::size_t>(Family)].Texts[static_cast<std::size_t>(Model)];
  else if (validFamily)
    FTreeText = FModelTree[static_cast<std::size_t>(Family)].Name;
  else
    FTreeText.clear();
  ViewChanged();
  if (FInternalCall)
    return;
  if (validModel)
    DoSpecificChanged();
  else if (validFamily && Model < 0)
    DoFamilyChanged();
  else
    DoFilterChanged();
}

// Without a chosen node the text in the tree field stands for nothing, so it is removed. With one
// chosen, its text stays.
void TCCSelectionFilterPresenter::TreeClosedWithoutSelection() {
  if (FSelectedFamily >= 0)
    return;
  FTreeText.clear();
  ViewChanged();
}

// Null, with both names untouched, unless a model is chosen. ModelName is the decorated text of
// the tree, the form SetSpecificComponent looks for. The product is not handed over: it stays with
// its list.
TCCComponent* TCCSelectionFilterPresenter::GetSpecificComponent(std::string& TypeName, std::string& ModelName,
                                                                TCCSelectionMode SelectionMode) {
  if (FSelectedFamily < 0 || FSelectedModel < 0)
    return nullptr;
  const TModelTreeFamily& family = FModelTree[static_cast<std::size_t>(FSelectedFamily)];
  TCCComponent* product = family.Products[static_cast<std::size_t>(FSelectedModel)];
  TypeName = product->ProductFamily();
  ModelName = family.Texts[static_cast<std::size_t>(FSelectedModel)];
  return product;
}

// A chosen model gives its tree text and leaves FamList alone. A chosen family gives its name and
// adds its products to FamList. With no choice the result is empty.
std::string TCCSelectionFilterPresenter::GetComponentFamily(TCCProductList& FamList) const {
  if (FSelectedFamily < 0)
    return std::string();
  if (FSelectedModel >= 0)
    return FTreeText;
  const TModelTreeFamily& family = FModelTree[static_cast<std::size_t>(FSelectedFamily)];
  for (TCCComponent* product : family.Products)
    FamList.Add(*product);
  return family.Name;
}

int TCCSelectionFilterPresenter::FindFamily(const std::string& TypeName) const {
  for (std::size_t i = 0; i < FModelTree.size(); ++i)
    if (SameText(FModelTree[i].Name, TypeName))
      return static_cast<int>(i);
  return -1;
}

// ---- compressors ----

TCompressorFilterPresenter::TCompressorFilterPresenter(const TCCPerformanceDB& DB,
                                                       TCheckedComboPresenter& Refrigerants,
                                                       TCheckedComboPresenter& PowerCodes)
    : TCCSelectionFilterPresenter(DB, Refrigerants, PowerCodes) {
  // Filled here and not in the base constructor because UsesPowerCode is answered by this class,
  // which a virtual call reaches only once the base part is complete.
  RefillCompressorRefrigerants(ReadApplications());
  RefillPowerCodes(FPowerSupply);
}

bool TCompressorFilterPresenter::UsesPowerCode(const TPowerCode& Code) const { return Code.UsedByCompressors; }

// Not a plain read: it can switch FLT back on. Callers refresh the view afterwards so that the box
// shows it.
TCompApplicationSet TCompressorFilterPresenter::ReadApplications() {
  TCompApplicationSet set;
  if (FMT)
    set.Include(TCompApplication::caRefrigerationMT);
  if (FLT)
    set.Include(TCompApplication::caRefrigerationLT);
  if (FHeating)
    set.Include(TCompApplication::caHeating);
  if (FAC)
    set.Include(TCompApplication::caAirConditioning);
  if (set.Empty()) {
    // Nothing to offer otherwise: low temperature comes back, "Refrigeration" shows grayed.
    FLT = true;
    set.Include(TCompApplication::caRefrigerationLT);
  }
  return set;
}

// Collects the refrigerants of the chosen applications. Sorting comes before the refill because
// the combo and FRefrigerantNumbers both take over this order.
void TCompressorFilterPresenter::RefillCompressorRefrigerants(TCompApplicationSet Applications) {
  TVarnoltRefrigerantList merged;
  for (TCompApplication application : {TCompApplication::caRefrigerationMT, TCompApplication::caRefrigerationLT,
                                       TCompApplication::caHeating, TCompApplication::caAirConditioning})
    if (Applications.Contains(application))
      FDB.GetRefrigComp(application).AddTotalNameToList(merged);
  merged.Sort();
  RefillRefrigerants(merged);
}

// The applications are read first since that may restore one, then the dependent refrigerants are
// refilled, and only then is the page told.
void TCompressorFilterPresenter::ApplicationsChanged() {
  RefillCompressorRefrigerants(ReadApplications());
  ViewChanged();
  DoFilterChanged();
}

// The parent box sets both children. Cleared while heating and air conditioning are off, it leaves
// no application, so ReadApplications turns low temperature on again and the parent ends up
// partial.
void TCompressorFilterPresenter::RefrigerationClicked(bool Checked) {
  FLT = Checked;
  FMT = Checked;
  ApplicationsChanged();
}

void TCompressorFilterPresenter::RefrigerationLTClicked(bool Checked) {
  FLT = Checked;
  ApplicationsChanged();
}

void TCompressorFilterPresenter::RefrigerationMTClicked(bool Checked) {
  FMT = Checked;
  ApplicationsChanged();
}

void TCompressorFilterPresenter::HeatingClicked(bool Checked) {
  FHeating = Checked;
  ApplicationsChanged();
}

void TCompressorFilterPresenter::AirConditioningClicked(bool Checked) {
  FAC = Checked;
  ApplicationsChanged();
}

void TCompressorFilterPresenter::SpeedsChanged() {
  // Some compressor must stay offered: fixed-speed reciprocating comes back.
  if (!FRecipFix && !FRecipVar && !FScrollFix && !FScrollVar)
    FRecipFix = true;
  ViewChanged();
  DoFilterChanged();
}

// Sets both speeds at once. Cleared while both scroll boxes are off, it ends with fixed-speed
// reciprocating checked again and variable speed off.
void TCompressorFilterPresenter::RecipClicked(bool Checked) {
  FRecipFix = Checked;
  FRecipVar = Checked;
  SpeedsChanged();
}

void TCompressorFilterPresenter::RecipFixClicked(bool Checked) {
  FRecipFix = Checked;
  SpeedsChanged();
}

void TCompressorFilterPresenter::RecipVarClicked(bool Checked) {
  FRecipVar = Checked;
  SpeedsChanged();
}

void TCompressorFilterPresenter::ScrollClicked(bool Checked) {
  FScrollFix = Checked;
  FScrollVar = Checked;
  SpeedsChanged();
}

void TCompressorFilterPresenter::ScrollFixClicked(bool Checked) {
  FScrollFix = Checked;
  SpeedsChanged();
}

void TCompressorFilterPresenter::ScrollVarClicked(bool Checked) {
  FScrollVar = Checked;
  SpeedsChanged();
}

void TCompressorFilterPresenter::ManifoldClicked(bool Checked) {
  FManifold = Checked;
  DoFilterChanged();
}

// AFilter must be a compressor filter, otherwise the cast throws std::bad_cast. Its old content
// matters, as GetCommonFilter compares the refrigerants before and after.
void TCompressorFilterPresenter::GetFilter(TCCFilter& AFilter, TStringList& SelectedRefrigerants, bool& OldMulti,
                                           bool& NewMulti, std::string& OldRNum, std::string& NewRNum) {
  auto& filter = dynamic_cast<TCCCompressorFilter&>(AFilter);
  filter.FCompApplications = ReadApplications();
  GetCommonFilter(filter, SelectedRefrigerants, OldMulti, NewMulti, OldRNum, NewRNum);
  TCapacityControlSet recip, scroll;
  if (FRecipFix)
    recip.Include(TCapacityControl::ccFixedSpeed);
  if (FRecipVar)
    recip.Include(TCapacityControl::ccVariableSpeed);
  if (FScrollFix)
    scroll.Include(TCapacityControl::ccFixedSpeed);
  if (FScrollVar)
    scroll.Include(TCapacityControl::ccVariableSpeed);
  filter.SetCapacityControls(TCompressorType::ctRecip, recip);
  filter.SetCapacityControls(TCompressorType::ctScroll, scroll);
  filter.FManifold = FManifold;
  // ReadApplications above may have switched a box back on, so the view is refreshed.
  ViewChanged();
}

// Takes over a stored filter without reporting a filter change. Ignored while a report is running,
// so the page may call it from its handler without starting a loop. Lists are refilled before
// their checks are restored, since a refill replaces the entries that the checks belong to.
void TCompressorFilterPresenter::SetFilter(const TCCFilter& AFilter) {
  if (FInternalCall)
    return;
  FInternalCall = true;
  const auto& filter = dynamic_cast<const TCCCompressorFilter&>(AFilter);
  FMT = filter.FCompApplications.Contains(TCompApplication::caRefrigerationMT);
  FLT = filter.FCompApplications.Contains(TCompApplication::caRefrigerationLT);
  FHeating = filter.FCompApplications.Contains(TCompApplication::caHeating);
  FAC = filter.FCompApplications.Contains(TCompApplication::caAirConditioning);
  // Uses the filter's applications as they stand, without the fallback of ReadApplications.
  RefillCompressorRefrigerants(filter.FCompApplications);
  RestoreRefrigerants(filter);
  SelectSupply(filter.FPowerSupply);
  RestorePowerCodes(filter);
  const TCapacityControlSet recip = filter.GetCapacityControls(TCompressorType::ctRecip);
  const TCapacityControlSet scroll = filter.GetCapacityControls(TCompressorType::ctScroll);
  FRecipFix = recip.Contains(TCapacityControl::ccFixedSpeed);
  FRecipVar = recip.Contains(TCapacityControl::ccVariableSpeed);
  FScrollFix = scroll.Contains(TCapacityControl::ccFixedSpeed);
  FScrollVar = scroll.Contains(TCapacityControl::ccVariableSpeed);
  FManifold = filter.FManifold;
  FDiscontinued = filter.FDiscontinued;
  FCCSelectionMode = filter.FSelectionMode;
  FInternalCall = false;
  ViewChanged();
}

// The picture follows the filter passed in, not the presenter's present flags.
void TCompressorFilterPresenter::UpdatePicture(const TCCFilter& AFilter) {
  FPictureCode = CompressorPictureCode(AFilter);
  FPictureIndex = GetPictureDatabase().CompressorCombinationImageIndex[static_cast<std::size_t>(
      CompressorCombinationIndex(FPictureCode))];
}

TCCComponent* TCompressorFilterPresenter::GetSpecificComponent(std::string& TypeName, std::string& ModelName,
                                                               TCCSelectionMode SelectionMode) {
  return TCCSelectionFilterPresenter::GetSpecificComponent(TypeName, ModelName, TCCSelectionMode::csmSpecific);
}

// Needs a filled model tree. An unknown family returns fsrNone and leaves the choice as it was.
TFilterSelectionResult TCompressorFilterPresenter::SetComponentFamily(const std::string& TypeName) {
  const int family = FindFamily(TypeName);
  if (family < 0)
    return TFilterSelectionResult::fsrNone;
  // The page asks for the choice it already holds: nothing goes back to it.
  const bool internal = std::exchange(FInternalCall, true);
  // The previous flag value is put back afterwards, not simply false, so a call from within a
  // running report does not lift that report's guard.
  TreeNodeSelected(family, -1);
  FInternalCall = internal;
  if (OnFocusApplications)
    OnFocusApplications();
  return TFilterSelectionResult::fsrFamily;
}

// ModelName is compared with the decorated tree texts. When the family exists but the model is
// gone, the family node is selected instead and the result is fsrFamily, which tells the caller
// that the product itself was not found.
TFilterSelectionResult TCompressorFilterPresenter::SetSpecificComponent(const std::string& TypeName,
                                                                        const std::string& ModelName) {
  const int family = FindFamily(TypeName);
  if (family < 0)
    return TFilterSelectionResult::fsrNone;
  const std::vector<std::string>& texts = FModelTree[static_cast<std::size_t>(family)].Texts;
  int model = -1;
  for (std::size_t i = 0; i < texts.size() && model < 0; ++i)
    if (SameText(texts[i], ModelName))
      model = static_cast<int>(i);
  const bool internal = std::exchange(FInternalCall, true);
  TreeNodeSelected(family, model);
  FInternalCall = internal;
  if (OnFocusApplications)
    OnFocusApplications();
  return model >= 0 ? TFilterSelectionResult::fsrModel : TFilterSelectionResult::fsrFamily;
}

// SetFilter leaves the checks alone for an empty list, so an unrestricted preference has to be
// checked in full here. SetFilter does not report either, hence the call at the end.
void TCompressorFilterPresenter::Reset() {
  const TCCCompressorFilter& preferences = SelectionContext().CompressorFilter();
  SetFilter(preferences);
  if (preferences.FRefrigerants.Empty())
    FRefrigerants.CheckAll();
  if (preferences.FPowerCodes.Count() == 0)
    FPowerCodes.CheckAll();
  DoFilterChanged();
}

// ---- condensing units ----

TCondensingUnitFilterPresenter::TCondensingUnitFilterPresenter(const TCCPerformanceDB& DB,
                                                               TCheckedComboPresenter& Refrigerants,
                                                               TCheckedComboPresenter& PowerCodes,
                                                               TCheckedComboPresenter& Regions,
                                                               TCheckedComboPresenter& Ranges,
                                                               TCheckedComboPresenter& Versions)
    : TCCSelectionFilterPresenter(DB, Refrigerants, PowerCodes),
      FRegions(Regions),
      FRanges(Ranges),
      FVersions(Versions),
      FAllVersions(SortedWithoutDuplicates()) {
  // The order counts: the refrigerants depend on the applications, and the version combo shows
  // what RefillRangesFromDatabase has gathered in FAllVersions.
  FAppSet = ReadApplications();
  RefillRegions();
  RefillCondensingUnitRefrigerants(FAppSet);
  RefillPowerCodes(FPowerSupply);
  RefillRangesFromDatabase();
  FillVersionCombo();
}

bool TCondensingUnitFilterPresenter::UsesPowerCode(const TPowerCode& Code) const { return Code.UsedByCondUnits; }

// May change FUniversal, as at least one application has to stay chosen for the refrigerant list
// and the filter.
TCondApplicationSet TCondensingUnitFilterPresenter::ReadApplications() {
  TCondApplicationSet set;
  if (FMBP)
    set.Include(TCondApplication::caCondUnitMT);
  if (FLBP)
    set.Include(TCondApplication::caCondUnitLT);
  if (FUniversal)
    set.Include(TCondApplication::caCondUnitUniversal);
  if (set.Empty()) {
    FUniversal = true;
    set.Include(TCondApplication::caCondUnitUniversal);
  }
  return set;
}

void TCondensingUnitFilterPresenter::RefillCondensingUnitRefrigerants(TCondApplicationSet Applications) {
  TVarnoltRefrigerantList merged;
  for (TCondApplication application :
       {TCondApplication::caCondUnitMT, TCondApplication::caCondUnitLT, TCondApplication::caCondUnitUniversal})
    if (Applications.Contains(application))
      FDB.GetRefrigCond(application).AddTotalNameToList(merged);
  merged.Sort();
  RefillRefrigerants(merged);
}

void TCondensingUnitFilterPresenter::RefillRegions() {
  const TStringList& regions = CountryAndRegionList().CCRegions();
  RefillCheckedCombo(FRegions, [&regions](std::vector<std::string>& Items) {
    // Region numbers the table skips leave empty names: nothing to choose.
    for (const std::string& region : regions)
      if (!region.empty())
        Items.push_back(region);
  });
}

// One pass fills the range combo and gathers the versions this user may see. The version combo
// itself is not touched, so FillVersionCombo has to follow.
void TCondensingUnitFilterPresenter::RefillRangesFromDatabase() {
  const TProductRangeList& ranges = FDB.CondUnitRangeAndVersion();
  FAllVersions.Clear();
  RefillCheckedCombo(FRanges, [&](std::vector<std::string>& Items) {
    for (int i = 0; i < ranges.Count(); ++i) {
      Items.push_back(ranges[i].Range);
      ranges[i].FillValidVersions(FAllVersions, ValidProductUser);
    }
  });
}

void TCondensingUnitFilterPresenter::FillVersionCombo() {
  RefillCheckedCombo(FVersions, [this](std::vector<std::string>& Items) {
    for (const std::string& version : FAllVersions)
      Items.push_back(version);
  });
}

void TCondensingUnitFilterPresenter::ApplicationsChanged() {
  FAppSet = ReadApplications();
  RefillCondensingUnitRefrigerants(FAppSet);
  ViewChanged();
  DoFilterChanged();
}

void TCondensingUnitFilterPresenter::UniversalClicked(bool Checked) {
  FUniversal = Checked;
  ApplicationsChanged();
}

void TCondensingUnitFilterPresenter::LBPClicked(bool Checked) {
  FLBP = Checked;
  ApplicationsChanged();
}

void TCondensingUnitFilterPresenter::MBPClicked(bool Checked) {
  FMBP = Checked;
  ApplicationsChanged();
}

// The flag holds only while the page handles the report. GetFilter then keeps the chosen ranges
// and drops the versions, and FillCCCodenumbers rebuilds the versions from the products found.
void TCondensingUnitFilterPresenter::ProductRangeClosed() {
  FUpdateOnlyVersion = true;
  DoFilterChanged();
  FUpdateOnlyVersion = false;
}

// Here both restrictions are kept, and FillCCCodenumbers leaves both combos alone. Rebuilding them
// would undo the checks the user has just made.
void TCondensingUnitFilterPresenter::ProductVersionClosed() {
  IgnoreProductChange = true;
  DoFilterChanged();
  IgnoreProductChange = false;
}

// Half-typed text only refreshes the view. A selection starts once the text equals one of the
// offered code numbers.
void TCondensingUnitFilterPresenter::CodeNumberTextChanged(const std::string& Text) {
  FCodeNumberText = Text;
  ViewChanged();
  if (std::find(FCodeNumberItems.begin(), FCodeNumberItems.end(), Text) != FCodeNumberItems.end())
    DoSpecificCodeChanged();
}

void TCondensingUnitFilterPresenter::ClearCodeNumber() {
  FCodeNumberText.clear();
  ViewChanged();
  DoFilterChanged();
}

void TCondensingUnitFilterPresenter::DoSpecificChanged() {
  if (FInternalCall)
    return;
  // A product is chosen either in the tree or by code number, so choosing in the tree empties the
  // code field.
  FCodeNumberText.clear();
  Notify(TCCSelectionMode::csmSpecific);
}

void TCondensingUnitFilterPresenter::DoFilterChanged() {
  // Notify has the same test, but the code number must survive a call that is going to be ignored.
  if (FInternalCall)
    return;
  FCodeNumberText.clear();
  Notify(TCCSelectionMode::csmFilter);
}

void TCondensingUnitFilterPresenter::DoSpecificCodeChanged() {
  if (FInternalCall)
    return;
  // The counterpart of DoSpecificChanged: the tree choice goes and the code number stays.
  ClearTreeSelection();
  Notify(TCCSelectionMode::csmSpecificCode);
}

// Ranges and versions depend on which control caused the call. After the version combo both are
// passed on, after the range combo only the ranges, and otherwise neither, so the filter is then
// open to all ranges and versions.
void TCondensingUnitFilterPresenter::GetFilter(TCCFilter& AFilter, TStringList& SelectedRefrigerants, bool& OldMulti,
                                               bool& NewMulti, std::string& OldRNum, std::string& NewRNum) {
  auto& filter = dynamic_cast<TCCCondensingUnitFilter&>(AFilter);
  filter.FRegions.Clear();
  AddCheckedTexts(FRegions, filter.FRegions);
  filter.FCondApplications = ReadApplications();
  FAppSet = filter.FCondApplications;
  GetCommonFilter(filter, SelectedRefrigerants, OldMulti, NewMulti, OldRNum, NewRNum);
  filter.FRanges.Clear();
  filter.FVersions.Clear();
  // A change of any other control lifts the range and version restriction.
  if (IgnoreProductChange) {
    AddCheckedTexts(FRanges, filter.FRanges);
    AddCheckedTexts(FVersions, filter.FVersions);
  } else if (FUpdateOnlyVersion) {
    AddCheckedTexts(FRanges, filter.FRanges);
  }
  ViewChanged();
}

// Works like the compressors' SetFilter, with regions, ranges and versions added. Each combo is
// refilled first and then checked from the filter.
void TCondensingUnitFilterPresenter::SetFilter(const TCCFilter& AFilter) {
  if (FInternalCall)
    return;
  FInternalCall = true;
  const auto& filter = dynamic_cast<const TCCCondensingUnitFilter&>(AFilter);
  RefillRegions();
  CheckListedItems(FRegions, filter.FRegions);
  FMBP = filter.FCondApplications.Contains(TCondApplication::caCondUnitMT);
  FLBP = filter.FCondApplications.Contains(TCondApplication::caCondUnitLT);
  FUniversal = filter.FCondApplications.Contains(TCondApplication::caCondUnitUniversal);
  FAppSet = filter.FCondApplications;
  RefillCondensingUnitRefrigerants(FAppSet);
  RestoreRefrigerants(filter);
  // An undefined supply keeps the present one, and variable speed is shown as 50 Hz.
  if (filter.FPowerSupply != TPowerSupply::psUndefined)
    FPowerSupply = filter.FPowerSupply == TPowerSupply::psVSD ? TPowerSupply::ps50Hz : filter.FPowerSupply;
  FDCVisible = FDB.CondUnitHasDC();
  // A stored DC choice cannot be shown when the database has no DC units. It becomes 50 Hz before
  // the refill below, which then offers codes with frequency 50 rather than 0.
  if (!FDCVisible && FPowerSupply == TPowerSupply::psDC)
    FPowerSupply = TPowerSupply::ps50Hz;
  RefillPowerCodes(FPowerSupply);
  RestorePowerCodes(filter);
  FDiscontinued = filter.FDiscontinued;
  // How the product was chosen, as for compressors: the page opens a saved selection by it.
  FCCSelectionMode = filter.FSelectionMode;
  // FillCCCodenumbers may have cut the combo down to the ranges of the last products found.
  // Without a refill from the database, a stored range could be missing, and CheckListedItems
  // would then check all.
  RefillRangesFromDatabase();
  CheckListedItems(FRanges, filter.FRanges);
  FillVersionCombo();
  CheckListedItems(FVersions, filter.FVersions);
  FInternalCall = false;
  ViewChanged();
}

// Takes over the code numbers and their products in two lists with a common index; the products
// are not owned. The two flags then decide what happens to the combos: after a version change
// nothing, after a range change only the versions are rebuilt, otherwise both are.
void TCondensingUnitFilterPresenter::FillCCCodenumbers(const TCCFilter& AFilter, const TCodeNumberList& CodeNumbers) {
  FCodeNumberItems.clear();
  FCodeNumberProducts.clear();
  for (const auto& [text, product] : CodeNumbers) {
    FCodeNumberItems.push_back(text);
    FCodeNumberProducts.push_back(product);
  }
  if (!IgnoreProductChange) {
    FVersions.SetItems({tr("All")});
    FAllVersions.Clear();
    if (FUpdateOnlyVersion) {
      for (TCCComponent* product : FCodeNumberProducts)
        if (const auto* unit = dynamic_cast<const TCondensingUnitModel*>(product))
          FAllVersions.Add(unit->Version);
      FillVersionCombo();
      FVersions.CheckAll();
    } else {
      std::vector<std::string> ranges;
      for (TCCComponent* product : FCodeNumberProducts)
        if (const auto* unit = dynamic_cast<const TCondensingUnitModel*>(product)) {
          // Many units share a range, so each name is taken once, in the order of first
          // appearance.
          if (std::none_of(ranges.begin(), ranges.end(),
                           [unit](const std::string& Range) { return SameText(Range, unit->Range); }))
            ranges.push_back(unit->Range);
          FAllVersions.Add(unit->Version);
        }
      // Shorter names come first, and names of equal length keep their order: lengths 5, 3, 5
      // become 3, 5, 5. "All" is inserted only after the sort, as it must be entry 0 whatever its
      // translated length.
      std::stable_sort(ranges.begin(), ranges.end(),
                       [](const std::string& A, const std::string& B) { return A.size() < B.size(); });
      ranges.insert(ranges.begin(), tr("All"));
      FRanges.SetItems(ranges);
      // The count includes "All": 7 ranges open 8 lines, and 25 ranges open 20.
      FRanges.SetDropDownLines(std::min(static_cast<int>(ranges.size()), 20));
      FillVersionCombo();
      // The entries come from the products just found, so all checked describes the present result
      // without restricting it.
      FRanges.CheckAll();
      FVersions.CheckAll();
    }
  }
  ViewChanged();
}

// Records the mode even when no product results. A tree choice goes to the base class, a code
// number is looked up in the list, and any other mode gives null.
TCCComponent* TCondensingUnitFilterPresenter::GetSpecificComponent(std::string& TypeName, std::string& ModelName,
                                                                   TCCSelectionMode SelectionMode) {
  FCCSelectionMode = SelectionMode;
  if (SelectionMode == TCCSelectionMode::csmSpecific)
    return TCCSelectionFilterPresenter::GetSpecificComponent(TypeName, ModelName, SelectionMode);
  if (SelectionMode != TCCSelectionMode::csmSpecificCode)
    return nullptr;
  // The text must match in full. If a code number is listed twice, the first entry counts.
  const auto hit = std::find(FCodeNumberItems.begin(), FCodeNumberItems.end(), FCodeNumberText);
  if (hit == FCodeNumberItems.end())
    return nullptr;
  TCCComponent* product = FCodeNumberProducts[static_cast<std::size_t>(hit - FCodeNumberItems.begin())];
  TypeName = product->ProductFamily();
  ModelName = DecorateProductName(product->ProductStatus, product->NeedPassword, product->ProductIDRefrigerant());
  return product;
}

// Looks first for the product under the given code number, then for the same product under any
// code. A unit stored with code A that is now listed only under code B is therefore still found,
// through B. Returns fsrNone and changes nothing if the product is not listed.
TFilterSelectionResult TCondensingUnitFilterPresenter::SetSpecificCode(const std::string& TypeName,
                                                                       const std::string& ModelName,
                                                                       const std::string& CodeNumber) {
  const auto offers = [&](std::size_t Entry) {
    const TCCComponent& product = *FCodeNumberProducts[Entry];
    return SameText(product.ProductFamily(), TypeName) &&
           SameText(DecorateProductName(product.ProductStatus, product.NeedPassword, product.ProductIDRefrigerant()),
                    ModelName);
  };
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < FCodeNumberItems.size() && !found; ++i)
    if (FCodeNumberItems[i] == CodeNumber && offers(i))
      found = i;
  for (std::size_t i = 0; i < FCodeNumberItems.size() && !found; ++i)
    if (offers(i))
      found = i;
  if (!found)
    return TFilterSelectionResult::fsrNone;
  const bool internal = std::exchange(FInternalCall, true);
  ClearTreeSelection();
  // Takes the text of the entry found, not CodeNumber, because GetSpecificComponent later searches
  // the list for exactly this text.
  FCodeNumberText = FCodeNumberItems[*found];
  FCCSelectionMode = TCCSelectionMode::csmSpecificCode;
  FInternalCall = internal;
  ViewChanged();
  return TFilterSelectionResult::fsrModel;
}

void TCondensingUnitFilterPresenter::UpdatePicture(const TCCFilter& AFilter) {
  const auto& filter = dynamic_cast<const TCCCondensingUnitFilter&>(AFilter);
  std::string name;
  // A single range in the filter names the picture. Failing that, a combo with two entries, "All"
  // and one range, leaves no doubt either. In other cases, and for a range without a picture, the
  // "All" picture is used.
  if (filter.FRanges.Count() == 1)
    name = filter.FRanges[0];
  else if (FRanges.Items().size() == 2)
    name = FRanges.Items()[1];
  const TStringList& types = GetPictureDatabase().CondensingUnitTypeNames;
  int index = name.empty() ? -1 : types.IndexOf(name);
  if (index < 0)
    index = types.IndexOf("All");
  FPictureIndex = index;
}

// Works on a copy, so InitRegion sets the region without altering the stored preferences. As for
// compressors, empty lists are checked in full here and the report comes last.
void TCondensingUnitFilterPresenter::Reset() {
  TCCCondensingUnitFilter filter;
  filter.Assign(SelectionContext().CondensingUnitFilter());
  filter.InitRegion();
  SetFilter(filter);
  if (filter.FRegions.Empty())
    FRegions.CheckAll();
  if (filter.FRefrigerants.Empty())
    FRefrigerants.CheckAll();
  if (filter.FPowerCodes.Count() == 0)
    FPowerCodes.CheckAll();
  if (filter.FRanges.Empty())
    FRanges.CheckAll();
  if (filter.FVersions.Empty())
    FVersions.CheckAll();
  DoFilterChanged();
}

// ---- standalone combos ----

TStandaloneCheckedCombos::TStandaloneCheckedCombos() {
  // Five is the number of combos the condensing unit presenter takes: refrigerants, power codes,
  // regions, ranges and versions. The compressor presenter needs two.
  for (int i = 0; i < 5; ++i)
    FCombos.push_back(std::make_unique<TCheckedComboPresenter>(ProgramFormatSettings().ListSeparator));
}

TStandaloneCheckedCombos::~TStandaloneCheckedCombos() = default;

} // namespace fp
