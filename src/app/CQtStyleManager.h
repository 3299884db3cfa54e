#pragma once
// The style manager of the running program: the desktop's widget style as the platform gives it,
// and "Varnolt", the program's own look (the Fusion widget style with the program's palette and
// its style sheet, a resource of the program). Setting a style changes every window at once.

#include <QProxyStyle>
#include <QString>

#include <string>
#include <utility>
#include <vector>

#include "app/UStyleChoice.h"

class QApplication;

namespace fp {

// The program's own look: Fusion drawn in the program's colours. With a sheet, the style gives it
// to the few widgets its rules draw (push buttons, progress bars, the menu bar and its menus, the
// top bar), each with its children, and to no other: a sheet set on the whole application put
// every widget through style-sheet styling, slower to polish, size, paint and free, for rules
// that matched none of them (the windows' background is the palette's already).
class TVarnoltStyle final : public QProxyStyle {
  Q_OBJECT
public:
  explicit TVarnoltStyle(QString Sheet = {});
  QPalette standardPalette() const override;
  void polish(QWidget* Widget) override;
  using QProxyStyle::polish;
  // Takes the sheet back from every widget that has it from this style (before another style
  // is set) and gives it to no widget from then on.
  void Withdraw();
  // Whether the widget is drawn by the program's sheet, from its own or an ancestor's.
  static bool HasProgramSheet(const QWidget& Widget);
  // A drop-down list opens under its box, as many entries high as the box allows, and scrolls:
  // the Fusion menu that puts the current entry over the box stood a long list (the countries)
  // over the whole screen, its current entry hundreds of pixels from the box.
  int styleHint(StyleHint Hint, const QStyleOption* Option = nullptr, const QWidget* Widget = nullptr,
                QStyleHintReturn* Return = nullptr) const override;

private:
  // The part of the sheet the widget is given: push buttons and progress bars only the rules
  // for their kind (a sheet is parsed again for every widget that has one, and the window has
  // dozens of buttons), the top bar, the menu bar and the menus all of it; empty for the rest.
  const QString& SheetFor(const QWidget& Widget) const;

  QString FSheet;
  QString FButtonSheet;
  QString FProgressSheet;
};

// The program's style sheet; empty when the resource is missing.
QString VarnoltStyleSheet();

class TQtStyleManager final : public IStyleManager {
public:
  // The style the application has now is the desktop's.
  explicit TQtStyleManager(QApplication& Application);

  std::vector<std::string> StyleNames() const override;
  std::string ActiveStyleName() const override { return FActive; }
  std::string SystemStyleName() const override { return FSystem; }
  bool TrySetStyle(const std::string& Name, bool ReportFailure) override;
  bool AddStyleSheet(const std::string& Name, const std::string& Sheet) override;

private:
  // Looks loaded from style sheet files, by name.
  std::vector<std::pair<std::string, QString>> FSheetStyles;
  QApplication& FApplication;
  std::string FSystem;
  std::string FActive;
};

} // namespace fp
