/*
 * Keeps captions in step with a value handler: the handler's callback either rewrites the caption
 * at once or, while FUnitsWait holds it back, leaves that to ShowUnitsNow. The number label shows
 * the handler's text, the labeled one also passes the unit to its bound label, and the unit label
 * shows the symbol alone.
 */
#include "ui/foundation/CNumericalLabel.h"

namespace fp {

TCustomNumericalLabel::TCustomNumericalLabel(QWidget* Parent) : QLabel(Parent) {
  FHandler = std::make_unique<TNumericValueHandler>(
      [this](TNumericValueHandler&) {
        if (!FUnitsWait.Waits(*this, *this))
          UpdateCaption();
      },
      TUnitController::TFreeNotifyEvent::Of<&TCustomNumericalLabel::ControllerFreed>(this));
  // Any value is shown: a label has no limits to hold.
  FHandler->SetValidate(TValidate::vaNone);
  setText(QStringLiteral("0"));
}

TCustomNumericalLabel::~TCustomNumericalLabel() = default;

void TCustomNumericalLabel::UpdateCaption() {
  // A callback that arrives while the handler is still being built finds FHandler null and writes
  // nothing.
  if (FHandler)
    setText(QString::fromStdString(FHandler->Text()));
}

void TCustomNumericalLabel::ShowUnitsNow() {
  FUnitsWait.Done();
  UpdateCaption();
}

void TCustomNumericalLabel::ControllerFreed(TUnitController& Sender) {
  FHandler->Notification(Sender, TOperation::opRemove);
}

TCustomLabeledNumericalLabel::TCustomLabeledNumericalLabel(QWidget* Parent)
    : TCustomNumericalLabel(Parent), FBinding(new TLabelBinding(*this)) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Called again because the base constructor can only reach the base version of UpdateCaption;
  // this call fills the unit label.
  UpdateCaption();
}

void TCustomLabeledNumericalLabel::UpdateCaption() {
  TCustomNumericalLabel::UpdateCaption();
  if (FBinding != nullptr)
    FBinding->ShowText(QString::fromStdString(UnitStr()));
}

TUnitLabel::TUnitLabel(QWidget* Parent) : QLabel(Parent) {
  FHandler = std::make_unique<TNumericValueHandler>(
      [this](TNumericValueHandler&) {
        if (!FUnitsWait.Waits(*this, *this))
          UpdateCaption();
      },
      TUnitController::TFreeNotifyEvent::Of<&TUnitLabel::ControllerFreed>(this));
  FHandler->SetValidate(TValidate::vaNone);
  UpdateCaption();
}

TUnitLabel::~TUnitLabel() = default;

// Writes the unit symbol again, whatever the argument.
void TUnitLabel::SetCaption(const QString&) { UpdateCaption(); }

void TUnitLabel::UpdateCaption() {
  if (FHandler)
    setText(QString::fromStdString(FHandler->UnitStr()));
}

void TUnitLabel::ShowUnitsNow() {
  FUnitsWait.Done();
  UpdateCaption();
}

void TUnitLabel::ControllerFreed(TUnitController& Sender) { FHandler->Notification(Sender, TOperation::opRemove); }

} // namespace fp
