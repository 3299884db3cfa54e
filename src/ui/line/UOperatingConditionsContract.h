#pragma once
// What every operating-conditions frame promises the screen that holds it, and what the system,
// line and refrigerant picker asks of the frame it notifies. A screen keeps one subcritical and one
// transcritical frame and speaks to whichever is shown only through these operations, so that it
// can switch between them when the system type changes. Plain C++: the picker's rules and their
// tests reach a frame through this without widgets.

#include <string>

#include "model/UCommonTypes.h"

namespace fp {

class TACSelectionLine;
class TColumnBand;

class IOperatingConditionsFrame {
public:
  virtual ~IOperatingConditionsFrame() = default;

  // The pressure span of the system, Pa: the screen's largest pressure drop criterion.
  virtual double MaxDP() = 0;
  // The height (pixels) the frame needs after its layout was brought up to date.
  virtual int OpCondHeight() = 0;
  // The frame edits the conditions of a transcritical system.
  virtual bool Transcritical() const { return false; }
  // The selection whose operating conditions the frame edits (not owned). The frame writes only
  // its operating conditions.
  virtual TACSelectionLine* SelectionLine() const { return FSelectionLine; }
  virtual void SetSelectionLine(TACSelectionLine* Value) { FSelectionLine = Value; }
  // Copies every input into the operating conditions, in SI units.
  virtual void GetOperatingConditions(TSystemType SystemType) = 0;
  // Fills every input from the operating conditions without raising a change.
  virtual void SetOperatingConditions() = 0;
  // The band's header and its rows of caption, value and unit.
  virtual void AddOperatingConditionsToReport(TSystemType SystemType, TColumnBand& ColumnBand) = 0;
  // Shows, hides and relabels the inputs that depend on line and system type.
  virtual void UpdateSelectedLine(TSystemType SystemType) = 0;
  // Makes NewRNum the refrigerant of the conditions and of the saturation inputs. When the
  // property service refuses it, OldRNum is restored, RefrigErr holds the service's message and
  // the answer is false.
  virtual bool UpdateRefrigerant(bool IsTrans, const std::string& OldRNum, const std::string& NewRNum,
                                 std::string& RefrigErr) = 0;
  // Refreshes the computed values after a calculation.
  virtual void UpdateCalculationResults() = 0;
  // Widens the drop-down lists of the frame's combo boxes to their widest item.
  virtual void UpdateCBWidths() = 0;

private:
  TACSelectionLine* FSelectionLine = nullptr;
};

} // namespace fp
