#include "ui/line/ULineFrameLook.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>

#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/CNumericalLabel.h"

namespace fp {

namespace {

// The light blue of an optional input.
const QColor OptionalColor(0xBC, 0xCF, 0xE7);

} // namespace

TCustomNumericalInput* CreateFrameInput(TInputKind Kind, TUnitController* Units, TUnitConvFamilyType Family,
                                        int Decimals) {
  TCustomNumericalInput* field = nullptr;
  switch (Kind) {
  case TInputKind::ikPlain: field = new TNumericalInput(); break;
  case TInputKind::ikLabeled: field = new TLabeledNumericalInput(); break;
  case TInputKind::ikSaturation: field = new TLabeledSaturationPressureInput(); break;
  }
  // Decimals before the unit: a quantity with a unit shows the digits its unit is set to show,
  // as it does after every change of units; decimals set afterwards would hold only until the
  // first such change ("263.2 K" became "263 K" after American units and back).
  TNumericValueHandler& handler = field->Handler();
  handler.SetDigits(12);
  handler.SetDecimals(static_cast<std::uint16_t>(Decimals));
  field->SetUnitController(Units);
  if (Kind != TInputKind::ikSaturation)
    field->SetUnitFamily(Family);
  handler.SetValidate(TValidate::vaSilent);
  handler.SetDefaultTextHint(tr("Default"));
  // A narrow window must not squeeze a field below a whole value ("-32.0", "18.000"): the groups
  // beside it give way first.
  field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("-000.000")) + 8);
  return field;
}

QGridLayout* NewFrameGrid(QGroupBox& Group) {
  auto* grid = new QGridLayout(&Group);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  return grid;
}

void AddFrameRow(QGridLayout& Grid, int Row, QWidget* Caption, QWidget* Field, QWidget* Unit, int Column) {
  if (Caption != nullptr)
    Grid.addWidget(Caption, Row, Column);
  Grid.addWidget(Field, Row, Column + 1);
  if (Unit == nullptr)
    if (auto* labeled = qobject_cast<TCustomLabeledNumericalInput*>(Field))
      Unit = labeled->EditLabel();
  if (Unit != nullptr)
    Grid.addWidget(Unit, Row, Column + 2);
}

void FinishFrameGrid(QGridLayout& Grid, int Rows) { Grid.setRowStretch(Rows, 1); }

void ShowField(QWidget& Field, bool Visible) {
  Field.setVisible(Visible);
  if (auto* labeled = qobject_cast<TCustomLabeledNumericalInput*>(&Field))
    labeled->EditLabel()->setVisible(Visible);
  else if (auto* number = qobject_cast<TCustomLabeledNumericalLabel*>(&Field))
    number->EditLabel()->setVisible(Visible);
}

void MarkOptionalInput(QWidget& Field, bool Optional) {
  const QString hint = QString::fromStdString(tr("Optional input"));
  if (Optional) {
    QPalette palette = Field.palette();
    palette.setColor(QPalette::Base, OptionalColor);
    Field.setPalette(palette);
    Field.setToolTip(hint);
    return;
  }
  Field.setPalette(QPalette());
  if (SameText(Field.toolTip().toStdString(), hint.toStdString()))
    Field.setToolTip(QString());
}

void ReturnFocus(QWidget& Field) {
  QTimer::singleShot(0, &Field, [&Field] {
    Field.setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(&Field))
      edit->selectAll();
  });
}

} // namespace fp
