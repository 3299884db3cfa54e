#pragma once
// The five buttons beside the main window's menu bar: the three views (Selections, Report, Bill
// of Materials) and two commands (Copy Selection, Screen Dump), each showing its action's caption
// and, where the action has one, its picture.

class QAction;
class QWidget;

namespace fp {

class TDetailedSpeedButton;

class TMenuBarButtons {
public:
  // The buttons on Bar for the actions, flat, named as the window's tests and journeys find them.
  TMenuBarButtons(QWidget& Bar, QAction* Selections, QAction* Report, QAction* BillOfMaterials, QAction* Copy,
                  QAction* ScreenDump);

  // In the program's own style its style sheet's look; in the desktop's style grey hot and
  // pressed faces with white captions and silver disabled captions.
  void ApplyColours();
  // The buttons as wide as their captions (in the bar's font) and the room their pictures need.
  void ApplyWidths();

  TDetailedSpeedButton* DSBSelections = nullptr;
  TDetailedSpeedButton* DSBReport = nullptr;
  TDetailedSpeedButton* DSBBOM = nullptr;
  TDetailedSpeedButton* DSBCopy = nullptr;
  TDetailedSpeedButton* DSBScreen = nullptr;

private:
  static constexpr int ViewButtonExtraWidth = 20;
  static constexpr int CommandButtonExtraWidth = 41;

  QWidget& FBar;
};

} // namespace fp
