#pragma once
// Read-only numbers: a computed quantity (a mass flow, a capacity, a temperature) shown in the
// user's unit with the unit's digits, rewritten by itself when the user switches units. Screens set
// the value in SI after every calculation and never format numbers themselves.

#include <QLabel>
#include <QPointer>

#include <memory>
#include <string>

#include "ui/foundation/CNumericalInput.h"
#include "units/CNumericValueHandler.h"

namespace fp {

class TCustomNumericalLabel : public QLabel, public IUnitsField {
  Q_OBJECT
public:
  explicit TCustomNumericalLabel(QWidget* Parent = nullptr);
  ~TCustomNumericalLabel() override;

  TNumericValueHandler& NumericValueHandler() const { return *FHandler; }
  void SetUnitController(TUnitController* Value) { FHandler->SetUnitController(Value); }
  void SetUnitFamily(TUnitConvFamilyType Value) { FHandler->SetUnitFamily(Value); }
  double Value() { return FHandler->Value(); }
  void SetValue(double Value) { FHandler->SetValue(Value); }
  double ValueInSI() { return FHandler->ValueInSI(); }
  void SetValueInSI(double Value) { FHandler->SetValueInSI(Value); }
  std::string UnitStr() const { return FHandler->UnitStr(); }
  // A caption that waited for a screen out of view (another unit set) shown now.
  void ShowUnitsNow() override;

protected:
  // The handler's text changed.
  virtual void UpdateCaption();

private:
  void ControllerFreed(TUnitController& Sender);

  std::unique_ptr<TNumericValueHandler> FHandler;
  TUnitsWait FUnitsWait;
};

class TCustomLabeledNumericalLabel : public TCustomNumericalLabel {
  Q_OBJECT
public:
  explicit TCustomLabeledNumericalLabel(QWidget* Parent = nullptr);

  TBoundLabel* EditLabel() const { return FBinding->Label(); }
  TLabelBinding& LabelBinding() const { return *FBinding; }

protected:
  void UpdateCaption() override;

private:
  TLabelBinding* FBinding = nullptr;
};

class TLabeledNumericalLabel : public TCustomLabeledNumericalLabel {
  Q_OBJECT
public:
  using TCustomLabeledNumericalLabel::TCustomLabeledNumericalLabel;
};

// Only the unit symbol of a quantity, beside a plain edit: whatever text is written, it shows the
// symbol.
class TUnitLabel : public QLabel, public IUnitsField {
  Q_OBJECT
public:
  explicit TUnitLabel(QWidget* Parent = nullptr);
  ~TUnitLabel() override;

  void SetUnitController(TUnitController* Value) { FHandler->SetUnitController(Value); }
  void SetUnitFamily(TUnitConvFamilyType Value) { FHandler->SetUnitFamily(Value); }
  std::string UnitStr() const { return FHandler->UnitStr(); }
  // The written text is ignored: the label keeps showing the unit symbol.
  void SetCaption(const QString& Ignored);
  QString Caption() const { return text(); }
  // A symbol that waited for a screen out of view (another unit set) shown now.
  void ShowUnitsNow() override;

private:
  void UpdateCaption();
  void ControllerFreed(TUnitController& Sender);

  std::unique_ptr<TNumericValueHandler> FHandler;
  TUnitsWait FUnitsWait;
};

} // namespace fp
