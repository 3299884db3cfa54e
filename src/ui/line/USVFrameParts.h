#pragma once
// Small building blocks the safety-valve frames share: their numeric fields, the caption of a
// field in a grid row, and the report line of a value.

#include <QString>

#include <string>

#include "ui/foundation/CReportBands.h"
#include "units/CUnitFamily.h"

class QGridLayout;
class QLabel;
class QWidget;

namespace fp {

class TLabeledNumericalInput;
class TNumericValueHandler;
class TUnitController;

// The text in the user's language as a QString.
QString SVTr(const char* Text);

// A field of a quantity in the user's units with Decimals fixed decimals, Enter moving on.
// Fields the sizing cannot do without (NeedsNumber) refuse to be emptied.
TLabeledNumericalInput* SVNumericInput(TUnitController* Units, TUnitConvFamilyType Family, int Decimals,
                                       double MinInSI, double MaxInSI, bool NeedsNumber = true);

// Puts Caption and Field (with its unit label) into row Row of Grid; the caption label.
QLabel* SVAddRow(QGridLayout& Grid, int Row, const QString& Caption, TLabeledNumericalInput* Field);

// A report line of the relief-source frames: the caption indented by four spaces, a colon, the
// value and its unit.
void SVAddReportValue(TReportColumnValueList& Lines, const std::string& Caption, const std::string& Value,
                      const std::string& Unit);
// The same with the value in SI through a converter.
void SVAddReportValue(TReportColumnValueList& Lines, const std::string& Caption, TNumericValueHandler& Converter,
                      double ValueInSI);
// A one-line entry: the caption only.
void SVAddReportLine(TReportColumnValueList& Lines, const std::string& Caption, bool Warning = false);

} // namespace fp
