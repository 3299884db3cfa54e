#pragma once
// A safety-valve selection sizes one EN 13136 safety valve per relief case of a plant. Each case
// carries a name, the chosen product text and two simplified pressure-loss definitions (inlet and
// outlet line: a pipe, bends and custom elements) that the screens turn into the valve model's
// loss elements; the list holds the cases with what they share: refrigerant, back pressure,
// relief type and a common outlet line.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "equations/CSafetyValve.h"
#include "model/UCommonTypes.h"

namespace fp {

class TDataStorage;

// A simplified inlet or outlet line of a safety valve.
class TInletOutletLossDefinition {
public:
  void Assign(const TInletOutletLossDefinition& ALossDefinition) { *this = ALossDefinition; }
  // Key + "_PipeLength" ... Key + "_AutoDPipe", in field order.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // Absent keys keep the current values, except the two counts, which read 0.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  double PipeLength = 1.0;        // m
  double PipeDiameter = 0.0223;   // m
  double PipeFrictionCoef = 0.02; // friction factor
  int NumBends = 1;
  double BendLossCoeff = 0.25;    // per bend
  int NumCustom = 0;
  double CustomLossCoeff = 0.5;   // per custom element
  bool IncludeLosses = false;     // the losses enter the sizing
  bool AutoDPipe = true;          // the pipe diameter follows the valve connection
};

// One relief case: the valve model with the case's name, product text and loss definitions.
class TACSelectionSafetyValve : public TSafetyValve {
public:
  TACSelectionSafetyValve();
  explicit TACSelectionSafetyValve(TRefrigWrapperList& Service);
  ~TACSelectionSafetyValve() override;

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The model's keys, then Key + "_SelectionName", Key + "_ValveSelection", the definitions under
  // Key + "_InletDef" and Key + "_OutletDef".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The model's data and inputs; from another relief case also its name, product text and
  // definitions.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;

  std::string SelectionName;
  TInletOutletLossDefinition& InletDefinition() const { return *FInletDefinition; }
  TInletOutletLossDefinition& OutletDefinition() const { return *FOutletDefinition; }
  std::string ValveSelection;

private:
  std::unique_ptr<TInletOutletLossDefinition> FInletDefinition;
  std::unique_ptr<TInletOutletLossDefinition> FOutletDefinition;
};

// The relief cases of one selection with the values they share.
class TACSelectionSafetyValveList {
public:
  TACSelectionSafetyValveList();
  ~TACSelectionSafetyValveList();
  TACSelectionSafetyValveList(const TACSelectionSafetyValveList&) = delete;
  TACSelectionSafetyValveList& operator=(const TACSelectionSafetyValveList&) = delete;

  // Appends the valve with CompID := NextCompID and the list's refrigerant and back pressure;
  // returns the identifier given.
  int Add(std::unique_ptr<TACSelectionSafetyValve> Value);
  // Removes and frees the valve with that identifier; an identifier no valve has raises
  // EListError and changes nothing.
  void Delete(int CompID);
  // Position of the valve with that identifier, -1 when none.
  int IndexOfComponent(int CompID) const;
  // Empties the list, takes the shared values and adds copies of AList's valves (with new
  // identifiers).
  void Assign(const TACSelectionSafetyValveList& AList);
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // Empties the list and reads it back. A refrigerant the property service does not accept is
  // listed once among the storage's refrigerant errors and "R134a" is used.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  int Count() const { return static_cast<int>(FItems.size()); }
  // The valve at Index; another index raises EListError.
  TACSelectionSafetyValve& Items(int Index) const;
  void Clear() { FItems.clear(); }

  int NextCompID = 0;
  double P_back() const { return FP_back; }  // bar
  // Stores the value and gives it to every valve.
  void SetP_back(double Value);
  const std::string& Refrigerant() const { return FRefrigerant; }
  // Stores the name and gives it to every valve.
  void SetRefrigerant(const std::string& Value);
  TReliefType ReliefType = TReliefType::rtExternal;
  TInletOutletLossDefinition& OutletLossElements() const { return *FOutletLossElements; }

private:
  std::vector<std::unique_ptr<TACSelectionSafetyValve>> FItems;
  double FP_back = 1.0;
  std::string FRefrigerant = "R717";
  std::unique_ptr<TInletOutletLossDefinition> FOutletLossElements;
};

} // namespace fp
