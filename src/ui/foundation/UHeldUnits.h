#pragma once
// A change of units shown first where the user looks. Every field that shows a value in the
// user's units rewrites itself when the unit set changes; with many screens made that is most of
// the switch. A holder (the tab of a screen out of view) makes the fields under it wait: each
// notes itself once and is shown anew, with its latest value, when the holder lets go - before
// anything reads the screen, or in the slices after the switch.

#include <QPointer>
#include <QWidget>

namespace fp {

// A field that can wait to show its text anew.
class IUnitsField {
public:
  virtual void ShowUnitsNow() = 0;

protected:
  ~IUnitsField() = default;
};

// The fields under Holder wait from now on.
void HoldFieldUnits(QWidget& Holder);
bool FieldUnitsHeld(const QWidget& Holder);
// Every field that waited under Holder shows its text now; Holder holds no more.
void ShowHeldFieldUnits(QWidget& Holder);
// Holder goes: its fields go with it, nothing is shown.
void DropHeldFieldUnits(const QWidget& Holder);

// A field's part: whether its new text waits for a holder above it (then noted there once).
class TUnitsWait {
public:
  bool Waits(QWidget& Field, IUnitsField& Shown);
  // The holder let go (before the field shows itself anew).
  void Done() { FWaiting = false; }

private:
  bool FWaiting = false;
};

} // namespace fp
