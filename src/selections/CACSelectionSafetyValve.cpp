/*
 * Stores, copies and reloads a set of safety-valve relief cases together with the values they
 * share. The list owns its valves, and each valve owns an inlet and an outlet loss definition.
 * Saving passes down from list to valve to definition, each level extending the key it was given,
 * and loading follows the same keys. Valves enter through Add, whether new, copied or read back,
 * and there receive an identifier and the list's refrigerant and back pressure. The shared values
 * must therefore be set before valves are added, as Assign and LoadFromStorage do.
 */
#include "selections/CACSelectionSafetyValve.h"

#include <algorithm>

#include "model/CDataStorage.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UExceptions.h"

namespace fp {

namespace {

// Adds no separator, so each name brings its own underscore: "SV" and "_Count" give "SV_Count".
std::string K(std::string_view Key, std::string_view Name) { return std::string(Key) + std::string(Name); }

} // namespace

// ---- the loss definition ----

void TInletOutletLossDefinition::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  AStorage.WriteDouble(Section, K(Key, "_PipeLength"), PipeLength);
  AStorage.WriteDouble(Section, K(Key, "_PipeDiameter"), PipeDiameter);
  AStorage.WriteDouble(Section, K(Key, "_PipeFrictionCoef"), PipeFrictionCoef);
  AStorage.WriteInteger(Section, K(Key, "_NumBends"), NumBends);
  AStorage.WriteDouble(Section, K(Key, "_BendLossCoeff"), BendLossCoeff);
  AStorage.WriteInteger(Section, K(Key, "_NumCustom"), NumCustom);
  AStorage.WriteDouble(Section, K(Key, "_CustomLossCoeff"), CustomLossCoeff);
  AStorage.WriteBool(Section, K(Key, "_IncludeLosses"), IncludeLosses);
  AStorage.WriteBool(Section, K(Key, "_AutoDPipe"), AutoDPipe);
}

void TInletOutletLossDefinition::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  PipeLength = AStorage.ReadNumber(Section, K(Key, "_PipeLength"), PipeLength);
  PipeDiameter = AStorage.ReadNumber(Section, K(Key, "_PipeDiameter"), PipeDiameter);
  PipeFrictionCoef = AStorage.ReadNumber(Section, K(Key, "_PipeFrictionCoef"), PipeFrictionCoef);
  // A new definition starts with one bend, but reading a section without this key leaves it with
  // none.
  NumBends = AStorage.ReadInteger(Section, K(Key, "_NumBends"), 0);
  BendLossCoeff = AStorage.ReadNumber(Section, K(Key, "_BendLossCoeff"), BendLossCoeff);
  NumCustom = AStorage.ReadInteger(Section, K(Key, "_NumCustom"), 0);
  CustomLossCoeff = AStorage.ReadNumber(Section, K(Key, "_CustomLossCoeff"), CustomLossCoeff);
  IncludeLosses = AStorage.ReadBool(Section, K(Key, "_IncludeLosses"), IncludeLosses);
  AutoDPipe = AStorage.ReadBool(Section, K(Key, "_AutoDPipe"), AutoDPipe);
}

// ---- one relief case ----

TACSelectionSafetyValve::TACSelectionSafetyValve() : TACSelectionSafetyValve(GetRefrigWrapperList()) {}

// Both definitions are created here and afterwards only have their contents changed, which lets
// the accessors dereference them without a null check.
TACSelectionSafetyValve::TACSelectionSafetyValve(TRefrigWrapperList& Service)
    : TSafetyValve(Service),
      FInletDefinition(std::make_unique<TInletOutletLossDefinition>()),
      FOutletDefinition(std::make_unique<TInletOutletLossDefinition>()) {}

TACSelectionSafetyValve::~TACSelectionSafetyValve() = default;

// Gives a new valve on the same property service with default contents; Assign is what copies the
// data.
std::unique_ptr<TFrostplannerComponent> TACSelectionSafetyValve::Create() const {
  return std::make_unique<TACSelectionSafetyValve>(Service());
}

// The list's item key already ends in an underscore, so the names here follow a double one: list
// key "SV" and valve 0 give "SV_Item_0__SelectionName" and "SV_Item_0__InletDef_PipeLength".
void TACSelectionSafetyValve::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TSafetyValve::SaveToStorage(AStorage, Section, Key);
  AStorage.WriteString(Section, K(Key, "_SelectionName"), SelectionName);
  AStorage.WriteString(Section, K(Key, "_ValveSelection"), ValveSelection);
  FInletDefinition->SaveToStorage(AStorage, Section, K(Key, "_InletDef"));
  FOutletDefinition->SaveToStorage(AStorage, Section, K(Key, "_OutletDef"));
}

void TACSelectionSafetyValve::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TSafetyValve::LoadFromStorage(AStorage, Section, Key);
  SelectionName = AStorage.ReadString(Section, K(Key, "_SelectionName"), "");
  ValveSelection = AStorage.ReadString(Section, K(Key, "_ValveSelection"), "");
  FInletDefinition->LoadFromStorage(AStorage, Section, K(Key, "_InletDef"));
  FOutletDefinition->LoadFromStorage(AStorage, Section, K(Key, "_OutletDef"));
}

void TACSelectionSafetyValve::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TSafetyValve::Assign(AComponent);
  // A component of another type passes only through the base Assign; name, product text and
  // definitions then stay as they were.
  if (const auto* other = dynamic_cast<const TACSelectionSafetyValve*>(&AComponent)) {
    SelectionName = other->SelectionName;
    ValveSelection = other->ValveSelection;
    // Copies the values into this valve's own definition, so later edits to one valve leave the
    // other alone.
    FInletDefinition->Assign(*other->FInletDefinition);
    FOutletDefinition->Assign(*other->FOutletDefinition);
  }
}

std::string TACSelectionSafetyValve::ClassName() const { return "TACSelectionSafetyValve"; }

// ---- the list ----

TACSelectionSafetyValveList::TACSelectionSafetyValveList()
    : FOutletLossElements(std::make_unique<TInletOutletLossDefinition>()) {}

TACSelectionSafetyValveList::~TACSelectionSafetyValveList() = default;

// Value must not be null. Identifiers are not reused after a Delete: with valves 0, 1 and 2,
// deleting 1 makes the next one 3.
int TACSelectionSafetyValveList::Add(std::unique_ptr<TACSelectionSafetyValve> Value) {
  const int id = NextCompID;
  Value->SetCompID(id);
  Value->SetRefrigerant(FRefrigerant);
  Value->SetP_back(FP_back);
  FItems.push_back(std::move(Value));
  ++NextCompID;
  return id;
}

// Takes the identifier, not the position. Valves behind the removed one move up a place but keep
// their identifiers.
void TACSelectionSafetyValveList::Delete(int CompID) {
  const int index = IndexOfComponent(CompID);
  if (index < 0)
    throw EListError("No safety valve with the component identifier " + std::to_string(CompID));
  FItems.erase(FItems.begin() + index);
}

int TACSelectionSafetyValveList::IndexOfComponent(int CompID) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<std::size_t>(i)]->CompID() == CompID)
      return i;
  return -1;
}

void TACSelectionSafetyValveList::Assign(const TACSelectionSafetyValveList& AList) {
  // Without this check, clearing the items below would also empty the source.
  if (&AList == this)
    return;
  FItems.clear();
  FRefrigerant = AList.FRefrigerant;
  ReliefType = AList.ReliefType;
  FP_back = AList.FP_back;
  FOutletLossElements->Assign(*AList.FOutletLossElements);
  for (const auto& valve : AList.FItems) {
    auto copy = std::make_unique<TACSelectionSafetyValve>(valve->Service());
    copy->Assign(*valve);
    // Add replaces the copied identifier with the next of this list. NextCompID is not reset, so a
    // list standing at 3 that takes two valves numbers them 3 and 4.
    Add(std::move(copy));
  }
}

void TACSelectionSafetyValveList::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  AStorage.WriteDouble(Section, K(Key, "_P_back"), FP_back);
  AStorage.WriteString(Section, K(Key, "_Refrigerant"), FRefrigerant);
  SaveReliefType(ReliefType, AStorage, Section, K(Key, "_ReliefType"));
  AStorage.WriteInteger(Section, K(Key, "_Count"), Count());
  for (int i = 0; i < Count(); ++i)
    Items(i).SaveToStorage(AStorage, Section, K(Key, "_Item_" + std::to_string(i) + "_"));
  // This key is used without the Key prefix; LoadFromStorage reads the same literal, so both must
  // change together.
  FOutletLossElements->SaveToStorage(AStorage, Section, "_ComOutlet");
}

void TACSelectionSafetyValveList::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  FItems.clear();
  // An absent back pressure reads as 15 bar, not the 1 bar a new list starts with.
  FP_back = AStorage.ReadNumber(Section, K(Key, "_P_back"), 15.0);
  std::string refrigerant = AStorage.ReadString(Section, K(Key, "_Refrigerant"), "R717");
  {
    // Tried on a wrapper of its own, which leaves the service with the end of this block.
    TRefrigWrapperHandle trial = GetRefrigWrapperList().CreateRefrigerantWrapper();
    trial->SetRNumber(refrigerant);
    if (!trial->ValidRefrig() || !trial->ValidRNumber()) {
      // The rejected name is recorded before the replacement below overwrites it.
      if (!AStorage.RefrigErrors().Contains(refrigerant))
        AStorage.RefrigErrors().Add(refrigerant);
      refrigerant = "R134a";
    }
  }
  FRefrigerant = refrigerant;
  LoadReliefType(ReliefType, AStorage, Section, K(Key, "_ReliefType"), TReliefType::rtExternal);
  int count = AStorage.ReadInteger(Section, K(Key, "_Count"), 0);
  for (int i = 0; i < count; ++i) {
    const std::string itemKey = K(Key, "_Item_" + std::to_string(i) + "_");
    // Every valve writes its product identifier first: without it the stored count ran past the
    // valves of a damaged section.
    if (!AStorage.ValueExists(Section, itemKey + "ProductID")) {
      // With a count of 5 and three valves stored, the loop stops at i = 3, notes the difference
      // and keeps the three already read.
      AStorage.LoadErrors().Add("TACSelectionSafetyValveList.LoadFromStorage - " + K(Key, "_Count") + " " +
                                std::to_string(count) + " is more than the " + std::to_string(i) + " valves stored");
      break;
    }
    auto valve = std::make_unique<TACSelectionSafetyValve>();
    valve->LoadFromStorage(AStorage, Section, itemKey);
    // Added only after its own data is read, so the list's refrigerant and back pressure and a new
    // identifier override what the valve had stored.
    Add(std::move(valve));
  }
  FOutletLossElements->LoadFromStorage(AStorage, Section, "_ComOutlet");
}

TACSelectionSafetyValve& TACSelectionSafetyValveList::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Safety valve index " + std::to_string(Index) + " out of bounds (" + std::to_string(Count()) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

// Keeping the value in the list as well lets valves added later receive it.
void TACSelectionSafetyValveList::SetP_back(double Value) {
  FP_back = Value;
  for (auto& valve : FItems)
    valve->SetP_back(Value);
}

// The list does not try the name here as LoadFromStorage does; it is stored and handed on as
// given.
void TACSelectionSafetyValveList::SetRefrigerant(const std::string& Value) {
  FRefrigerant = Value;
  for (auto& valve : FItems)
    valve->SetRefrigerant(Value);
}

} // namespace fp
