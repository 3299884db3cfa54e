#include "ui/foundation/DMeanEvapTemp.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "model/UUserInteraction.h"
#include "properties/UNumericSolvers.h"
#include "properties/UTranslate.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/CNumericalLabel.h"
#include "ui/foundation/UDialogPictures.h"
#include "properties/UPhysicalUnits.h"
#include "ui/foundation/UQtText.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

namespace {



// A field and its unit label side by side.
QWidget* WithUnit(QWidget* Field, QWidget* Unit) {
  auto* row = new QWidget();
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Field);
  layout->addWidget(Unit);
  layout->addStretch(1);
  return row;
}

} // namespace

TMeanEvapTempDlg::TMeanEvapTempDlg(QWidget* Parent) : QDialog(Parent, Qt::Tool) {
  setWindowTitle(Tr("Mean evaporating temperature"));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  FEditTMean = new TLabeledNumericalInput();
  TNumericValueHandler& input = FEditTMean->Handler();
  input.SetUnitFamily(TUnitConvFamilyType::ufTemperature);
  input.SetNumericType(TNumericType::ntFixed);
  input.SetDecimals(1);
  input.SetDigits(12);
  input.SetSignificantDigits(4);
  input.SetValidate(TValidate::vaSilent);
  input.SetDefaultTextHint(fp::tr("Default"));
  FLblTDew = new TLabeledNumericalLabel();
  FLblTDew->SetUnitFamily(TUnitConvFamilyType::ufTemperature);
  FLblTDew->NumericValueHandler().SetNumericType(TNumericType::ntFixed);
  FLblTDew->NumericValueHandler().SetDecimals(1);

  auto* form = new QFormLayout();
  form->addRow(Tr("Mean temperature:"), WithUnit(FEditTMean, FEditTMean->EditLabel()));
  form->addRow(Tr("Dew point temperature:"), WithUnit(FLblTDew, FLblTDew->EditLabel()));
  auto* buttons = new QDialogButtonBox();
  buttons->addButton(Tr("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(Tr("Cancel"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Enter takes the value into the field and moves on; it does not close the dialog.
  for (QPushButton* button : buttons->findChildren<QPushButton*>())
    button->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DialogPictureLabel(QStringLiteral("mean_temperature"), this), 0, Qt::AlignHCenter);
  layout->addLayout(form);
  layout->addStretch(1);
  layout->addWidget(buttons);

  FEditTMean->installEventFilter(this);
  connect(FEditTMean, &TCustomNumericalInput::exited, this, [this] { MeanTemperatureEntered(); });
}

void TMeanEvapTempDlg::SetEdit(TLabeledSaturationPressureInput* AEdit) {
  FEdit = AEdit;
  if (AEdit == nullptr)
    return;
  TUnitController* units = AEdit->Handler().UnitController();
  FEditTMean->SetUnitController(units);
  FLblTDew->SetUnitController(units);
  // The mean field takes the means whose dew temperatures the field can hold; without them, the
  // field's own temperature limits where both are numbers (its highest pressure may have none).
  double tMin = 0.0;
  double tMax = 0.0;
  if (AEdit->TMeanLimits(tMin, tMax))
    FEditTMean->SetMinMaxInSI(tMin, tMax);
  else if (IsDefined(AEdit->Handler().MinInSI()) && IsDefined(AEdit->Handler().MaxInSI()))
    FEditTMean->SetMinMaxInSI(AEdit->Handler().MinInSI(), AEdit->Handler().MaxInSI());
  FTDew = AEdit->TemperatureInC() + ZeroCelsius;
  FEditTMean->SetValueInSI(AEdit->TMeanTDew(FTDew));
  FLblTDew->SetValueInSI(FTDew);
}

void TMeanEvapTempDlg::MeanTemperatureEntered() {
  if (!FEdit)
    return;
  const double tDew = FEdit->TDewTMean(FEditTMean->ValueInSI());
  if (!IsDefined(tDew)) {
    // The dew point stays as it was, and the mean field shows its mean again.
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             fp::tr("No dew point temperature belongs to this mean temperature."));
    FEditTMean->SetValueInSI(FEdit->TMeanTDew(FTDew));
    return;
  }
  FTDew = tDew;
  FLblTDew->SetValueInSI(FTDew);
}

void TMeanEvapTempDlg::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // The field takes the focus when the window becomes active, and entering it clears any
  // selection: the text is selected once the focus has arrived.
  FSelectOnFocus = true;
  FEditTMean->setFocus();
  FEditTMean->selectAll();
}

bool TMeanEvapTempDlg::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FEditTMean && FSelectOnFocus) {
    switch (Event->type()) {
      case QEvent::FocusIn:
        // Also when the window's activation brings the focus a second time.
        QTimer::singleShot(0, FEditTMean, [this] {
          if (FSelectOnFocus)
            FEditTMean->selectAll();
        });
        break;
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
        FSelectOnFocus = false;
        break;
      default:
        break;
    }
  }
  return QDialog::eventFilter(Watched, Event);
}

} // namespace fp
