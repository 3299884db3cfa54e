/*
 * Builds the numeric fields, grid rows and report lines that the safety-valve frames are put
 * together from. A field carries its own number handler and unit label, so a frame creates it
 * first and then hands it to the row function. The report functions all end in AddColumnValue.
 */
#include "ui/line/USVFrameParts.h"

#include <QGridLayout>
#include <QLabel>

#include "properties/UTranslate.h"
#include "ui/foundation/CNumericalInput.h"

namespace fp {

QString SVTr(const char* Text) { return QString::fromStdString(tr(Text)); }

TLabeledNumericalInput* SVNumericInput(TUnitController* Units, TUnitConvFamilyType Family, int Decimals,
                                       double MinInSI, double MaxInSI, bool NeedsNumber) {
  // The field starts without a parent. It stays the caller's to delete until a layout that sits on
  // a widget takes it over.
  auto* edit = new TLabeledNumericalInput();
  TNumericValueHandler& handler = edit->Handler();
  handler.SetDataType(TDataType::dtDouble);
  handler.SetNumericType(TNumericType::ntFixed);
  handler.SetDecimals(static_cast<std::uint16_t>(Decimals));
  // The unit last: a quantity shows the digits of its unit from the start, as after a change
  // of units.
  edit->SetUnitController(Units);
  handler.SetUnitFamily(Family);
  edit->SetMinMaxInSI(MinInSI, MaxInSI);
  edit->Logic().SetValueRequired(NeedsNumber);
  edit->setFixedWidth(70);
  return edit;
}

QLabel* SVAddRow(QGridLayout& Grid, int Row, const QString& Caption, TLabeledNumericalInput* Field) {
  auto* label = new QLabel(Caption);
  Grid.addWidget(label, Row, 0);
  Grid.addWidget(Field, Row, 1);
  Grid.addWidget(Field->EditLabel(), Row, 2);
  return label;
}

void SVAddReportValue(TReportColumnValueList& Lines, const std::string& Caption, const std::string& Value,
                      const std::string& Unit) {
  AddColumnValue(Lines, "    " + Caption + ":", Value, Unit);
}

void SVAddReportValue(TReportColumnValueList& Lines, const std::string& Caption, TNumericValueHandler& Converter,
                      double ValueInSI) {
  const std::string value = Converter.SIValueToText(ValueInSI);
  // Number and unit come from the same converter, so the printed unit fits the printed figure.
  SVAddReportValue(Lines, Caption, value, Converter.UnitStr());
}

void SVAddReportLine(TReportColumnValueList& Lines, const std::string& Caption, bool Warning) {
  // Value and unit stay empty, which leaves the caption alone on the line.
  AddColumnValue(Lines, Caption, "", "", true, Warning);
}

} // namespace fp
