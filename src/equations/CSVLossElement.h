#pragma once
// The pipework before and after a safety valve as ordered lists of loss elements: connections at
// the vessel, angled flush connections, bends, straight pipes, custom losses and a changeover
// valve. Each element answers its loss coefficient zeta; a list sums them, referred to one
// reference diameter, and says which kinds of element it lacks. The safety valve turns the sums
// into the inlet and outlet pressure drops that the standard limits.
//
// Lengths and diameters in mm, angles in degrees, Kv_100 in m3/h; zeta is dimensionless.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/CFrostplannerComponent.h"
#include "properties/UFunctionRef.h"

namespace fp {

// The base of every loss element; on its own it has no loss.
class TSVLossElement : public TACComponent {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The TACComponent part and the element ID. The source must be a loss element: another kind
  // of product raises EFrostplannerError and changes nothing.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;

  // The element's zeta referred to the cross section of CoeffDiameter (mm; only the changeover
  // valve uses it). An element whose zeta cannot be computed (a pipe without diameter, a valve
  // without Kv, numbers that leave the finite range) records ErrorCalculatingComponent and
  // answers UndefinedValue; otherwise its error list is empty.
  virtual double LossCoeff(double CoeffDiameter);

  // A copy of this element's class and data (CreateCopy, typed).
  std::unique_ptr<TSVLossElement> CopyElement() const;

  // Identifies the element within its list; 0 for elements read from a file.
  int ElementID() const { return FElementID; }
  void SetElementID(int Value) { FElementID = Value; }

protected:
  // Evaluates Zeta's formula where an arithmetic fault cannot escape: a fault or a non-finite
  // result records the error and gives UndefinedValue.
  double GuardedLossCoeff(TFunctionRef<double()> Formula);
  // Records the error for inputs the formula cannot take and gives UndefinedValue.
  double FailedLossCoeff();

private:
  int FElementID = 0;
};

// A loss given as a coefficient (a custom loss).
class TSVSimpleLossElement : public TSVLossElement {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The TACComponent keys, then doubles Key + "LossCoefficient", "FrictionCoefficient".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  // The same keys, 0 when absent.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;
  // LossCoefficient.
  double LossCoeff(double CoeffDiameter) override;

  double LossCoefficient() const { return FLossCoefficient; }
  void SetLossCoefficient(double Value) { FLossCoefficient = Value; }
  // Darcy friction factor lambda of a pipe.
  double FrictionCoefficient() const { return FFrictionCoefficient; }
  void SetFrictionCoefficient(double Value) { FFrictionCoefficient = Value; }

private:
  double FLossCoefficient = 0.0;
  double FFrictionCoefficient = 0.0;
};

// The connection of the inlet pipe at the vessel, with a coefficient from the screens' list.
class TSVPipeConnection : public TSVSimpleLossElement {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  std::string ClassName() const override;
};

// A flush connection at the vessel wall whose pipe meets the wall at Angle degrees:
// zeta = 0.5 + 0.3 cos(Angle) + 0.2 cos^2(Angle), 0.5 square to the wall, 1.0 along it.
class TSVAngeledFlushConnection : public TSVPipeConnection {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The pipe-connection keys, then the double Key + "Angle".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;
  double LossCoeff(double CoeffDiameter) override;

  double Angle() const { return FAngle; }  // degrees
  void SetAngle(double Value) { FAngle = Value; }

private:
  double FAngle = 0.0;
};

// A bend, with a coefficient from the screens' list.
class TSVPipeBend : public TSVPipeConnection {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  std::string ClassName() const override;
};

// A straight pipe: zeta = lambda * Length / Diameter. A pipe without a friction factor (0 or
// less) is given 0.02, which it keeps. Its diameter becomes the list's reference diameter.
class TSVPipe : public TSVSimpleLossElement {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The simple-element keys, then doubles Key + "Length", "Diameter".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;
  // A Diameter of 0 or less has no zeta (error, UndefinedValue).
  double LossCoeff(double CoeffDiameter) override;

  double Length() const { return FLength; }      // mm
  void SetLength(double Value) { FLength = Value; }
  double Diameter() const { return FDiameter; }  // mm, inner
  void SetDiameter(double Value) { FDiameter = Value; }

private:
  double FLength = 0.0;
  double FDiameter = 0.0;
};

// The changeover valve that joins two safety valves to one vessel, with its catalogue data.
// zeta = 2.592 (A / Kv_100)^2 / 1000 with A = pi/4 d^2 in mm2: d is CoeffDiameter when it is 0
// or more (the pipe's cross section), else the valve's own D_valve.
class TSVChangeoverValve : public TSVLossElement {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The TACComponent keys, then doubles Key + "MaxOpeningDP", "MaxOperatingGaugePres" (the
  // maximum working gauge pressure), "MaxOperatingTemp", "MinOperatingTemp", "D_valve", "Kv_100",
  // "NS_mm", "NS_inch".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  // The same keys; absent ones give 0, except 1000, 1000 and -273.15 for the gauge pressure and
  // the two temperatures.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;
  // A Kv_100 or a diameter d of 0 or less has no zeta (error, UndefinedValue).
  double LossCoeff(double CoeffDiameter) override;

  double MaxOperatingTemp() const { return FMaxOperatingTemp; }  // degC
  void SetMaxOperatingTemp(double Value) { FMaxOperatingTemp = Value; }
  double MaxOpeningDP() const { return FMaxOpeningDP; }  // bar
  void SetMaxOpeningDP(double Value) { FMaxOpeningDP = Value; }
  double MinOperatingTemp() const { return FMinOperatingTemp; }  // degC
  void SetMinOperatingTemp(double Value) { FMinOperatingTemp = Value; }
  double MaxWorkingPressureGauge() const { return FMaxWorkingPressureGauge; }  // bar g
  void SetMaxWorkingPressureGauge(double Value) { FMaxWorkingPressureGauge = Value; }
  double D_valve() const { return FD_valve; }  // mm, flow diameter
  void SetD_valve(double Value) { FD_valve = Value; }
  double Kv_100() const { return FKv_100; }  // m3/h
  void SetKv_100(double Value) { FKv_100 = Value; }
  double NS_mm() const { return FNS_mm; }
  void SetNS_mm(double Value) { FNS_mm = Value; }
  double NS_inch() const { return FNS_inch; }
  void SetNS_inch(double Value) { FNS_inch = Value; }

private:
  double FMaxOperatingTemp = 1000.0;
  double FMaxOpeningDP = 0.0;
  double FMinOperatingTemp = -273.15;
  double FMaxWorkingPressureGauge = 1000.0;
  double FD_valve = 0.0;
  double FKv_100 = 0.0;
  double FNS_mm = 0.0;
  double FNS_inch = 0.0;
};

// The inlet or the outlet line of a safety valve: an owning, ordered list of loss elements.
class TSVLossElementList {
public:
  // WarningCode: the sum of the flags of what LossCoeff found.
  static constexpr int WarnNoPipe = 1;
  static constexpr int WarnNoChangeoverValve = 10;
  // Some element's zeta could not be computed (see TSVLossElement::LossCoeff); the sum leaves it
  // out, so the line's pressure drop is not to be trusted.
  static constexpr int WarnElementWithoutLoss = 100;

  TSVLossElementList() = default;
  virtual ~TSVLossElementList() = default;
  TSVLossElementList(const TSVLossElementList&) = delete;
  TSVLossElementList& operator=(const TSVLossElementList&) = delete;

  // Each Add... appends a new element, gives it the next element ID (1, 2, ... from creation)
  // and returns that ID.
  int AddConnection(double ALossCoeff);
  int AddAngledFlushConnection(double Angle);
  int AddPipe(double L, double D, double Lambda);
  int AddBend(double ALossCoeff);
  int AddCustomLoss(double ALossCoeff);
  int AddChangeOverValve(double D_valve, double Kv_100);

  // Replaces the elements by copies of AList's, element IDs included; the next ID stays.
  void Assign(const TSVLossElementList& AList);
  // Index of the first element with that ID; -1 when none.
  int IndexOfElementID(int AElementID) const;

  // The summed zeta of all elements (0 for an empty list). Diameter receives the reference
  // diameter: the last pipe's, else the first changeover valve's D_valve, else 0. A changeover
  // valve's zeta is referred to the pipe's cross section when there is a pipe. Sets WarningCode.
  double LossCoeff(double& Diameter);

  // Key + "Count_", then per element i Key + "ClassName_" + i and the element's keys under
  // Key + "Item_" + i + "_". Element IDs are not stored.
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // Replaces the elements by those stored, recreated through the class registry (their IDs 0).
  // A class name the registry does not know is skipped and reported in the storage's
  // LoadErrors; an element that raises while loading leaves the list as it was.
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  // Result flags of the last LossCoeff: WarnNoPipe, WarnNoChangeoverValve, WarnElementWithoutLoss.
  int WarningCode() const { return FWarningCode; }

  int Count() const { return static_cast<int>(FItems.size()); }
  // Raise EListError for an index outside the list.
  TSVLossElement& Items(int Index);
  const TSVLossElement& Items(int Index) const;
  // Appends an element as it is (no ID given).
  void Add(std::unique_ptr<TSVLossElement> AElement);
  // Removes and frees the element at Index; EListError outside the list.
  void Delete(int Index);
  void Clear() { FItems.clear(); }

private:
  int AddElement(std::unique_ptr<TSVLossElement> AElement);

  std::vector<std::unique_ptr<TSVLossElement>> FItems;
  int FWarningCode = 0;
  int FNextCompID = 1;
};

// ---- class registry: loaded lists recreate their elements by class name ----

// Creates a new element of one class.
using TSVLossElementClass = std::unique_ptr<TSVLossElement> (*)();

// Registers the seven loss-element classes under their class names; start-up and test mains call
// it, and calling it again changes nothing.
void RegisterSVLossElementClasses();
// Empties the registry (end of the program, tests).
void UnregisterSVLossElementClasses();
// The class registered under ClassName (case-sensitive); nullptr when none.
TSVLossElementClass FindSVLossElementClass(std::string_view ClassName);
// The registered names in registration order.
std::vector<std::string> RegisteredSVLossElementClassNames();

} // namespace fp
