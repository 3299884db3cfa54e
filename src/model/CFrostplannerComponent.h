#pragma once
// The base of every product a selection can offer. TFrostplannerComponent carries the product's
// identity, the user's name for it, the chosen code numbers and the error and warning lists of
// its last calculation. TACComponent adds what line components, valves, safety valves, water
// valves and heat exchangers share: the function codes that say what the product does, its
// connection variants, its info code and the refrigerants it must not be used with.
//
// Selections copy catalogue products with CreateCopy before they rate them, so that every
// candidate has its own warning lists; lines and loaders ask a component what it is through its
// virtual operations and recreate it by ClassName.

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "model/CComponentConnection.h"
#include "model/CDataStorage.h"
#include "model/CInfoCode.h"
#include "model/CWarnList.h"
#include "model/UComponentFunction.h"
#include "properties/CStringList.h"

namespace fp {

class TFrostplannerComponent {
public:
  TFrostplannerComponent();
  virtual ~TFrostplannerComponent();
  // Components are copied with CreateCopy or Assign, which keep the dynamic class.
  TFrostplannerComponent(const TFrostplannerComponent&) = delete;
  TFrostplannerComponent& operator=(const TFrostplannerComponent&) = delete;

  // ---- virtual operations, in this order in every class ----
  // Empties the error and warning lists; calculations call it before they recalculate.
  virtual void ClearWarnings();
  // A new, default instance of this object's class (the virtual constructor).
  virtual std::unique_ptr<TFrostplannerComponent> Create() const;
  // String keys Key + "ProductID", "ProductFamily", "CustomName" and "SelectedCodeNumbers" (the
  // code numbers as lines, each followed by CR LF).
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // Reads the same keys; absent keys give empty values.
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);
  // Copies both warning lists, ProductID, ProductFamily, NotInDB, CustomName and the code numbers.
  virtual void Assign(const TFrostplannerComponent& AComponent);
  // Orders by ProductID without regard to case: < 0 when this one sorts first, 0 when equal.
  // Classes override it to rank candidates by their own criteria.
  virtual int Compare(const TFrostplannerComponent& Right) const;
  // A new instance of this object's class with this object's data (Create, then Assign). Raises
  // EFrostplannerError when a class forgot to override Create, rather than slicing the copy.
  virtual std::unique_ptr<TFrostplannerComponent> CreateCopy() const;
  // The class name under which lines and lists store the component and registries recreate it.
  virtual std::string ClassName() const;

  // Appends an error, always (the same code may appear more than once).
  void AddError(int Code, double Value, double Limit);
  // Appends a warning unless WarnIgnore is set or a warning of that code is already present (the
  // first occurrence of a code keeps its value and limit).
  void AddWarning(int Code, double Value, double Limit);

  const std::string& ProductID() const { return FProductID; }
  void SetProductID(std::string_view Value) { FProductID = std::string(Value); }
  const std::string& ProductFamily() const { return FProductFamily; }
  void SetProductFamily(std::string_view Value) { FProductFamily = std::string(Value); }
  // Set by a selection when a loaded product is no longer in the catalogue.
  bool NotInDB() const { return FNotInDB; }
  void SetNotInDB(bool Value) { FNotInDB = Value; }
  TWarnList& ErrValue() { return FErrValue; }
  const TWarnList& ErrValue() const { return FErrValue; }
  TWarnList& WarnValue() { return FWarnValue; }
  const TWarnList& WarnValue() const { return FWarnValue; }
  const std::string& CustomName() const { return FCustomName; }
  void SetCustomName(std::string_view Value) { FCustomName = std::string(Value); }
  // The code numbers the user chose, one a line.
  TStringList& SelectedCodeNumbers() { return FSelectedCodeNumbers; }
  const TStringList& SelectedCodeNumbers() const { return FSelectedCodeNumbers; }
  // While true, AddWarning records nothing.
  bool WarnIgnore() const { return FWarnIgnore; }
  void SetWarnIgnore(bool Value) { FWarnIgnore = Value; }

private:
  std::string FProductID;
  std::string FProductFamily;
  bool FNotInDB = false;
  TWarnList FErrValue;
  TWarnList FWarnValue;
  std::string FCustomName;
  TStringList FSelectedCodeNumbers;
  bool FWarnIgnore = false;
};

class TACComponent : public TFrostplannerComponent {
public:
  TACComponent();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The base keys, then Key + "FunctionCode", "ConnectionCode" (strings), "ComponentFunction",
  // "ComponentConnection" (integers), "MultiFunction" (Boolean), the info code (Key +
  // "InfoCode") and "Exceptions" (the refrigerant exceptions joined by ";").
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  // The same keys; older files separate codes and names with ",". A stored MultiFunction flag
  // overrides what the function codes imply; absent, it is false. A function or connection
  // code that is not a number raises EConvertError naming the product.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The base part; from another TACComponent also the codes (through their setters), the chosen
  // function and variant, MultiFunction, the info code, the catalogue references of the
  // variants' ends and the refrigerant exceptions. ConnectSize is a working value: not copied.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;
  // Stores the ";"-separated four-digit codes and refills ComponentFunctions (which also sets
  // MultiFunction). A code that is not a number raises EConvertError and changes nothing.
  virtual void SetFunctionCode(std::string_view Value);

  const std::string& FunctionCode() const { return FFunctionCode; }
  const std::string& ConnectionCode() const { return FConnectionCode; }
  // Stores the text and rebuilds the connection variants. A malformed number raises
  // EConvertError and changes nothing.
  void SetConnectionCode(std::string_view Value);

  // A listed code equals AFunction or lies in the hundred AFunction names: a product listing 402
  // supports 402 and 400, not 401.
  bool SupportsFunction(int AFunction) const;
  bool SupportsOneOfFunction(std::span<const int> AFunctions) const;
  bool SupportsOneOfFunction(std::initializer_list<int> AFunctions) const {
    return SupportsOneOfFunction(std::span<const int>(AFunctions.begin(), AFunctions.size()));
  }
  // Expansion valve (400), constant-pressure (1500) or pressure-regulating (1600) function.
  bool SupportsExpansion() const;
  // False when ARef is one of the refrigerant exceptions (compared without regard to case).
  bool SupportsRefrigerant(std::string_view ARef) const;
  // Some connection variant has that connection code at its inlet (outlet).
  bool SupportsInletConnector(int AConnector) const;
  bool SupportsOutletConnector(int AConnector) const;

  const TComponentFunctionList& ComponentFunctions() const { return FComponentFunctions; }
  TComponentConnections& ComponentConnections() { return FComponentConnections; }
  const TComponentConnections& ComponentConnections() const { return FComponentConnections; }
  // A valve-station module that can take several functions.
  bool MultiFunction() const { return FMultiFunction; }
  void SetMultiFunction(bool Value) { FMultiFunction = Value; }
  TInfoCode& InfoCode() { return FInfoCode; }
  const TInfoCode& InfoCode() const { return FInfoCode; }
  // The function the product serves in its current use; 0 when none.
  TACComponentFunction ComponentFunction() const { return FComponentFunction; }
  void SetComponentFunction(TACComponentFunction Value) { FComponentFunction = Value; }
  // Nominal size of the connection chosen when the product was placed in a line.
  int ConnectSize() const { return FConnectSize; }
  void SetConnectSize(int Value) { FConnectSize = Value; }
  // Index of the variant chosen for the current use; -1 when none.
  int ComponentConnection() const { return FComponentConnection; }
  void SetComponentConnection(int Value) { FComponentConnection = Value; }
  // Refrigerants the product must not be used with.
  TStringList& RefrigExceptions() { return FRefrigExceptions; }
  const TStringList& RefrigExceptions() const { return FRefrigExceptions; }

private:
  TComponentFunctionList FComponentFunctions;
  TComponentConnections FComponentConnections;
  std::string FFunctionCode;
  bool FMultiFunction = false;
  TInfoCode FInfoCode;
  TACComponentFunction FComponentFunction = 0;
  int FConnectSize = 0;
  int FComponentConnection = -1;
  TStringList FRefrigExceptions;
  std::string FConnectionCode;
};

} // namespace fp
