#include "app/FMenuBarButtons.h"

#include <QAction>
#include <QFontMetrics>

#include "ui/foundation/CDetailedButtons.h"
#include "ui/foundation/UGraphicLook.h"

namespace fp {

TMenuBarButtons::TMenuBarButtons(QWidget& Bar, QAction* Selections, QAction* Report, QAction* BillOfMaterials,
                                 QAction* Copy, QAction* ScreenDump)
    : FBar(Bar) {
  auto make = [this](QAction* Action, const char* Name) {
    auto* button = new TDetailedSpeedButton(&FBar);
    button->setObjectName(QString::fromLatin1(Name));
    // Caption, and the action's picture beside it where the action has one.
    button->SetAction(Action);
    button->SetFlat(true);
    return button;
  };
  DSBSelections = make(Selections, "DSBSelections");
  DSBReport = make(Report, "DSBReport");
  DSBBOM = make(BillOfMaterials, "DSBBOM");
  DSBCopy = make(Copy, "DSBCopy");
  DSBScreen = make(ScreenDump, "DSBScreen");
}

void TMenuBarButtons::ApplyColours() {
  // In the program's own style its style sheet draws the hot, pressed and disabled looks.
  const TDetailedButtonLook look =
      ActiveStyleName() == ProgramStyleName ? TDetailedButtonLook{} : TDetailedButtonLook::ProgramLook();
  for (TDetailedSpeedButton* button : {DSBSelections, DSBReport, DSBBOM, DSBCopy, DSBScreen})
    button->SetLook(look);
}

void TMenuBarButtons::ApplyWidths() {
  const QFontMetrics metrics(FBar.font());
  const auto fit = [&metrics](TDetailedSpeedButton* Button, int Extra) {
    Button->setFixedWidth(metrics.horizontalAdvance(Button->text()) + Extra);
  };
  for (TDetailedSpeedButton* button : {DSBSelections, DSBReport, DSBBOM})
    fit(button, ViewButtonExtraWidth);
  // These two carry a picture beside their caption.
  for (TDetailedSpeedButton* button : {DSBCopy, DSBScreen})
    fit(button, CommandButtonExtraWidth);
}

} // namespace fp
