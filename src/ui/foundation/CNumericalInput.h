#pragma once
// The fields through which the engineer types every number: the value is kept in SI inside a value
// handler and shown in the user's unit of the field's quantity; the field filters keystrokes, turns
// the text into a value when it is left, corrects values outside the limits, lets the screen veto a
// value, tells the screen (exited) only when the value really changed, and rewrites itself when the
// user switches units. An empty field stands for no value and shows a grey hint instead.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

#include "ui/foundation/UHeldUnits.h"
#include "ui/foundation/UNumericInputLogic.h"
#include "units/CNumericValueHandler.h"

class QKeyEvent;

namespace fp {

class TRefrigWrapper;

// Where the label of a labeled field stands beside it.
enum class TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };

// Text that fits into Width pixels of Metrics' font: itself, or its first characters followed by
// "..." (the value stays untouched; entering the field shows the full text). A figure in the
// program's number format loses decimals only, keeping its exponent, or is written with an
// exponent when its whole digits do not fit, so that what is left reads as the same size.
QString FitTextToWidth(const QString& Text, const QFontMetrics& Metrics, int Width);

// A key typed into the numeric text of Edit (a field, or the editor of a grid cell): the
// character the key filter makes of it (FilterNumericKey) goes in, AsTyped noting the key, or
// nothing goes in. False for a key that types no character (moves, deletes, shortcuts such as
// paste): it keeps its meaning, and pasted text is judged when the edit ends like typed text.
bool TypeNumericKey(QLineEdit& Edit, const QKeyEvent& Event, TDataType DataType, TTextAsTyped& AsTyped);

class TCustomNumericalInput : public QLineEdit, public IUnitsField {
  Q_OBJECT
public:
  explicit TCustomNumericalInput(QWidget* Parent = nullptr);
  ~TCustomNumericalInput() override;

  TNumericValueHandler& Handler() const { return *FHandler; }
  TNumericInputLogic& Logic() { return *FLogic; }

  // The value the field holds: the one it accepted last, not a text still being typed.
  virtual double Value();
  virtual void SetValue(double Value);
  double ValueInSI();
  void SetValueInSI(double Value);
  virtual double Min();
  virtual double Max();
  virtual void SetMin(double Value);
  virtual void SetMax(double Value);
  void SetMinMax(double AMin, double AMax);
  void SetMinMaxInSI(double AMinInSI, double AMaxInSI);
  // True when the field holds no value.
  bool IsDefault();
  std::string UnitStr() const { return FHandler->UnitStr(); }
  void SetUnitController(TUnitController* Value) { FHandler->SetUnitController(Value); }
  void SetUnitFamily(TUnitConvFamilyType Value) { FHandler->SetUnitFamily(Value); }

  bool AutoTextHint() const { return FAutoTextHint; }
  void SetAutoTextHint(bool Value);
  bool ChangeColorOnTooManyDigits() const { return FChangeColorOnTooManyDigits; }
  void SetChangeColorOnTooManyDigits(bool Value);
  // The screen's check of a value inside the limits (may refuse it and show its own message).
  void SetOnValidate(TValidateEvent Value) { FLogic->SetOnValidate(std::move(Value)); }
  // Enter moves the focus to the next control, Shift+Enter to the previous one.
  bool EnterMovesFocus() const { return FEnterMovesFocus; }
  void SetEnterMovesFocus(bool Value) { FEnterMovesFocus = Value; }

  QSize sizeHint() const override;
  // A text that waited for a screen out of view (another unit set) shown now.
  void ShowUnitsNow() override;

signals:
  // The value changed while the field had the focus (or was corrected into its limits).
  void exited();

protected:
  // Saturation: the field keeps a pressure (TSaturationPressureHandler).
  TCustomNumericalInput(QWidget* Parent, bool Saturation);
  // The handler's text changed: show it (cut to the width while the field is not being edited).
  virtual void UpdateText();

  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void ControllerFreed(TUnitController& Sender);
  // Shows Text, written by the program: nothing of it is typed.
  void ShowText(const QString& Text);
  // The text left of the field in its row of a grid layout (a label, a check box, the entry of a
  // combo box), without its colon; empty when there is none.
  std::string CaptionFromLayout();

  std::unique_ptr<TNumericValueHandler> FHandler;
  std::unique_ptr<TNumericInputLogic> FLogic;
  bool FAutoTextHint = true;
  bool FChangeColorOnTooManyDigits = true;
  bool FEnterMovesFocus = true;
  // The text shows cut to the field's width.
  bool FTextCut = false;
  // The field's name for messages comes from its row of the layout, not from the screen.
  bool FNamedByLayout = false;
  TUnitsWait FUnitsWait;
  // The field gave the focus back after refusing what it held: the text is selected when the
  // focus returns, until the user leaves the field.
  bool FSelectOnFocus = false;
  // The text as the user's keys typed it, which a refusal quotes.
  TTextAsTyped FAsTyped;
};

class TNumericalInput : public TCustomNumericalInput {
  Q_OBJECT
public:
  using TCustomNumericalInput::TCustomNumericalInput;
};

// The unit label of a labeled field.
class TBoundLabel : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;
};

// The unit label of a labeled field or number, kept beside its owner as a sibling: it follows the
// owner's place, parent, visibility and enabled state, and goes with it. A label the screen has
// put into a layout is left where the layout puts it.
class TLabelBinding : public QObject {
  Q_OBJECT
public:
  explicit TLabelBinding(QWidget& Owner);
  ~TLabelBinding() override;

  TBoundLabel* Label() const { return FLabel; }
  // Shows Text in the label and places it anew.
  void ShowText(const QString& Text);
  TLabelPosition LabelPosition() const { return FPosition; }
  void SetLabelPosition(TLabelPosition Value);
  int LabelSpacing() const { return FSpacing; }
  void SetLabelSpacing(int Value);
  void Place();

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  QWidget& FOwner;
  QPointer<TBoundLabel> FLabel;
  TLabelPosition FPosition = TLabelPosition::lpRight;
  int FSpacing = 3;
};

class TCustomLabeledNumericalInput : public TCustomNumericalInput {
  Q_OBJECT
public:
  explicit TCustomLabeledNumericalInput(QWidget* Parent = nullptr);

  // The unit label (a sibling of the field; freed with it) and where it stands.
  TBoundLabel* EditLabel() const { return FBinding->Label(); }
  TLabelBinding& LabelBinding() const { return *FBinding; }

protected:
  TCustomLabeledNumericalInput(QWidget* Parent, bool Saturation);
  void UpdateText() override;

private:
  TLabelBinding* FBinding = nullptr;
};

class TLabeledNumericalInput : public TCustomLabeledNumericalInput {
  Q_OBJECT
public:
  using TCustomLabeledNumericalInput::TCustomLabeledNumericalInput;
};

// A field that keeps a saturation pressure but shows and takes the refrigerant's dew, mean or
// bubble temperature (or the pressure itself).
class TLabeledSaturationPressureInput : public TCustomLabeledNumericalInput {
  Q_OBJECT
public:
  // Supplies the evaporator inlet enthalpy (J/kg) for the mean-temperature conversions.
  using TGetHEvapInEvent = std::function<void(double& HEvapIn)>;

  explicit TLabeledSaturationPressureInput(QWidget* Parent = nullptr);

  TSaturationPressureHandler& SaturationHandler() const;
  double TemperatureInC() { return SaturationHandler().TemperatureInC(); }
  void SetTemperatureInC(double Value) { SaturationHandler().SetTemperatureInC(Value); }
  TSaturationInputType SaturationInputType() const { return SaturationHandler().SaturationInputType(); }
  void SetSaturationInputType(TSaturationInputType Value) { SaturationHandler().SetSaturationInputType(Value); }
  TRefrigWrapper* Refrigerant() const { return SaturationHandler().Refrigerant(); }
  void SetRefrigerant(TRefrigWrapper* Value) { SaturationHandler().SetRefrigerant(Value); }
  double PressureValueInSI() const { return SaturationHandler().PressureValueInSI(); }
  void SetPressureValueInSI(double Value) { SaturationHandler().SetPressureValueInSI(Value); }
  void SetOnGetHEvapIn(TGetHEvapInEvent Value) { FOnGetHEvapIn = std::move(Value); }

  // With a refrigerant the limits come from its pressure range: these then do nothing.
  void SetMin(double Value) override;
  void SetMax(double Value) override;
  // The dew temperature (K) of the mean evaporating temperature TMean (K): the field's own
  // temperature without a refrigerant or an enthalpy source, the no-result marker when the
  // conversion fails.
  double TDewTMean(double TMean);
  // The mean temperature (K) of the dew temperature TDew (K); the field's own temperature without
  // a refrigerant or an enthalpy source or when the conversion fails.
  double TMeanTDew(double TDew);
  // The mean temperatures (K) whose dew temperatures the field can take: those of its lowest dew
  // temperature and of its highest one; false when the refrigerant or the conversion gives none.
  bool TMeanLimits(double& TMin, double& TMax);

private:
  TGetHEvapInEvent FOnGetHEvapIn;
};

} // namespace fp
