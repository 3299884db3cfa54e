/*
 * Gives line components their common base: stored identity, copying, ordering by product ID and
 * the lists of errors and warnings, to which the second class adds function and connection codes.
 * These codes are kept twice, as text and as lists parsed from it; storage holds the text, while
 * the Supports queries search the lists. Both setters therefore replace text and list together,
 * and loading and assigning go through them. Loading, saving and assigning run the base class's
 * part first, then their own.
 */
#include "model/CFrostplannerComponent.h"

#include <typeinfo>

#include "model/UCommonTypes.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"
#include "properties/UValueInMessage.h"

namespace fp {

namespace {

// Longer than any function or connection code of a catalogue: a few dozen codes of a few digits.
constexpr std::size_t MaxStoredCodeLength = 1000;

// A stored code; one of an absurd length is refused at once, before it is split into codes.
std::string StoredCode(TDataStorage& AStorage, std::string_view Section, const std::string& Ident) {
  // An absent key reads as an empty code and passes. 1000 characters are still accepted, 1001
  // raise.
  std::string code = AStorage.ReadString(Section, Ident, "");
  if (code.size() > MaxStoredCodeLength)
    throw EConvertError("the " + Ident + " of " + std::to_string(code.size()) + " characters is longer than any code ('" +
                        ShortenedToLine(code) + "')");
  return code;
}

} // namespace

// ---- TFrostplannerComponent ----

TFrostplannerComponent::TFrostplannerComponent() = default;

TFrostplannerComponent::~TFrostplannerComponent() = default;

// FWarnIgnore stays as it is. Once the list is empty, AddWarning takes a code again that it had
// already recorded.
void TFrostplannerComponent::ClearWarnings() {
  FErrValue.Clear();
  FWarnValue.Clear();
}

std::unique_ptr<TFrostplannerComponent> TFrostplannerComponent::Create() const {
  return std::make_unique<TFrostplannerComponent>();
}

void TFrostplannerComponent::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                           std::string_view Key) const {
  // Key is a plain prefix: with "A_" the product ID is stored under "A_ProductID". FNotInDB,
  // errors and warnings are not stored.
  const std::string key(Key);
  AStorage.WriteString(Section, key + "ProductID", FProductID);
  AStorage.WriteString(Section, key + "ProductFamily", FProductFamily);
  AStorage.WriteString(Section, key + "CustomName", FCustomName);
  AStorage.WriteString(Section, key + "SelectedCodeNumbers", FSelectedCodeNumbers.Text());
}

void TFrostplannerComponent::LoadFromStorage(TDataStorage& AStorage, std::string_view Section,
                                             std::string_view Key) {
  // Absent keys load as empty texts, so nothing of an earlier identity survives in a reused
  // object; its errors, warnings and FNotInDB do.
  const std::string key(Key);
  FProductID = AStorage.ReadString(Section, key + "ProductID", "");
  FProductFamily = AStorage.ReadString(Section, key + "ProductFamily", "");
  FCustomName = AStorage.ReadString(Section, key + "CustomName", "");
  FSelectedCodeNumbers.SetText(AStorage.ReadString(Section, key + "SelectedCodeNumbers", ""));
}

// The copy also takes over the source's errors and warnings, but not FWarnIgnore, which keeps its
// own setting.
void TFrostplannerComponent::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  FErrValue.Assign(AComponent.FErrValue);
  FWarnValue.Assign(AComponent.FWarnValue);
  FProductID = AComponent.FProductID;
  FProductFamily = AComponent.FProductFamily;
  FNotInDB = AComponent.FNotInDB;
  FCustomName = AComponent.FCustomName;
  FSelectedCodeNumbers = AComponent.FSelectedCodeNumbers;
}

int TFrostplannerComponent::Compare(const TFrostplannerComponent& Right) const {
  return CompareText(FProductID, Right.FProductID);
}

std::unique_ptr<TFrostplannerComponent> TFrostplannerComponent::CreateCopy() const {
  std::unique_ptr<TFrostplannerComponent> copy = Create();
  const TFrostplannerComponent& created = *copy;
  // A derived class that inherits Create instead of overriding it would yield an object of its
  // base class, and Assign would then silently drop the derived fields. Comparing the dynamic
  // types turns that into an exception.
  if (typeid(created) != typeid(*this))
    throw EFrostplannerError("Cannot copy a " + ClassName() + ": its class does not create instances of itself");
  copy->Assign(*this);
  return copy;
}

std::string TFrostplannerComponent::ClassName() const { return "TFrostplannerComponent"; }

void TFrostplannerComponent::AddError(int Code, double Value, double Limit) { FErrValue.Add(Code, Value, Limit); }

// Only the first warning of a code is kept: code 12 added with 20 and then with 25 stays at 20
// until ClearWarnings. Errors are passed on without this filter.
void TFrostplannerComponent::AddWarning(int Code, double Value, double Limit) {
  if (FWarnIgnore || FWarnValue.HasWarning(Code))
    return;
  FWarnValue.Add(Code, Value, Limit);
}

// ---- TACComponent ----

TACComponent::TACComponent() : FRefrigExceptions(TStringList::CreateDelimited(false, ';', TDuplicates::dupAccept)) {}

std::unique_ptr<TFrostplannerComponent> TACComponent::Create() const { return std::make_unique<TACComponent>(); }

void TACComponent::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TFrostplannerComponent::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteString(Section, key + "FunctionCode", FFunctionCode);
  AStorage.WriteString(Section, key + "ConnectionCode", FConnectionCode);
  SaveComponentFunction(FComponentFunction, AStorage, Section, key + "ComponentFunction");
  AStorage.WriteInteger(Section, key + "ComponentConnection", FComponentConnection);
  AStorage.WriteBool(Section, key + "MultiFunction", FMultiFunction);
  FInfoCode.SaveToStorage(AStorage, Section, Key);
  AStorage.WriteString(Section, key + "Exceptions", FRefrigExceptions.DelimitedText());
}

void TACComponent::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TFrostplannerComponent::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  // The base class must have loaded by now, because the message names the product by its ID.
  // Commas become semicolons before parsing, so "400,1500" is parsed, and later saved, as
  // "400;1500".
  try {
    SetFunctionCode(ReplaceAll(StoredCode(AStorage, Section, key + "FunctionCode"), ",", ";"));
    SetConnectionCode(ReplaceAll(StoredCode(AStorage, Section, key + "ConnectionCode"), ",", ";"));
  } catch (const EConvertError& error) {
    throw EConvertError("Product \"" + ShortenedToLine(ProductID()) + "\" in section \"" + ShortenedToLine(Section) +
                        "\": " + error.what());
  }
  LoadComponentFunction(FComponentFunction, AStorage, Section, key + "ComponentFunction", 0);
  FComponentConnection = AStorage.ReadInteger(Section, key + "ComponentConnection", -1);
  // Must follow SetFunctionCode, which sets the flag from the code and would overwrite the stored
  // value.
  FMultiFunction = AStorage.ReadBool(Section, key + "MultiFunction", false);
  FInfoCode.LoadFromStorage(AStorage, Section, Key);
  FRefrigExceptions.SetDelimitedText(ReplaceAll(AStorage.ReadString(Section, key + "Exceptions", ""), ",", ";"));
}

void TACComponent::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TFrostplannerComponent::Assign(AComponent);
  // A source that is no TACComponent gives only its base fields; codes, connections and exceptions
  // here stay unchanged.
  const auto* source = dynamic_cast<const TACComponent*>(&AComponent);
  if (source == nullptr)
    return;
  SetFunctionCode(source->FFunctionCode);
  SetConnectionCode(source->FConnectionCode);
  FComponentFunction = source->FComponentFunction;
  FComponentConnection = source->FComponentConnection;
  FMultiFunction = source->FMultiFunction;
  FInfoCode.Assign(source->FInfoCode);
  // Comes after SetConnectionCode, which works on the same list from the code text and would
  // otherwise undo what is taken over here.
  FComponentConnections.AssignInOut(source->FComponentConnections);
  FRefrigExceptions = source->FRefrigExceptions;
}

std::string TACComponent::ClassName() const { return "TACComponent"; }

void TACComponent::SetFunctionCode(std::string_view Value) {
  // Parsing into a local list leaves the old functions, flag and text untouched if FuncsFromString
  // throws.
  TComponentFunctionList functions;
  bool multiFunction = false;
  functions.FuncsFromString(Value, multiFunction);
  FComponentFunctions = std::move(functions);
  FMultiFunction = multiFunction;
  FFunctionCode = std::string(Value);
}

void TACComponent::SetConnectionCode(std::string_view Value) {
  // The text is replaced only after the list has accepted the code, so a throw here leaves the old
  // FConnectionCode.
  FComponentConnections.SetConnectionCode(Value);
  FConnectionCode = std::string(Value);
}

bool TACComponent::SupportsFunction(int AFunction) const {
  // Checked before the cast, so that -1 or 65536 is answered with false and never converted to a
  // function it does not stand for.
  if (AFunction < 0 || AFunction > 0xFFFF)
    return false;
  return FComponentFunctions.IndexOfIncMain(static_cast<TACComponentFunction>(AFunction)) >= 0;
}

bool TACComponent::SupportsOneOfFunction(std::span<const int> AFunctions) const {
  // Stops at the first supported function; an empty list gives false.
  for (int function : AFunctions)
    if (SupportsFunction(function))
      return true;
  return false;
}

// One of the three codes is enough: if only 1500 is supported, 400 misses, 1500 hits and 1600 is
// not looked up.
bool TACComponent::SupportsExpansion() const { return SupportsOneOfFunction({400, 1500, 1600}); }

// The list names exclusions, so a component with an empty one supports every refrigerant.
bool TACComponent::SupportsRefrigerant(std::string_view ARef) const { return !FRefrigExceptions.Contains(ARef); }

// Inlet and outlet are looked up separately; a connector found at one end says nothing about the
// other.
bool TACComponent::SupportsInletConnector(int AConnector) const {
  return FComponentConnections.IndexOfInletCode(AConnector) >= 0;
}

bool TACComponent::SupportsOutletConnector(int AConnector) const {
  return FComponentConnections.IndexOfOutletCode(AConnector) >= 0;
}

} // namespace fp
