#pragma once
// The style manager of the running program: the desktop's widget style as the platform gives it,
// and "Varnolt", the program's own look (the Fusion widget style with the program's palette and
// its style sheet, a resource of the program). Setting a style changes every window at once.

#include <QIcon>
#include <QProxyStyle>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/UStyleChoice.h"

class QApplication;
class QPushButton;

namespace fp {

// The program's own look: Fusion drawn in the program's colours. With a sheet, the style gives it
// to the few widgets its rules draw (progress bars, the menu bar and its menus, the top bar, a
// context menu when it first opens), each with its children, and to no other: a sheet set on the
// whole application put every widget through style-sheet styling, slower to polish, size, paint
// and free, for rules that matched none of them (the windows' background is the palette's already).
// Push buttons take the sheet's button rules from one hidden model button that holds them: the
// style sizes and draws a push button by asking the model's sheet with the button's own state, so
// that the rules are parsed, matched and turned into brushes once for all buttons instead of once
// for each button and again for each child of it (the "New" page alone has dozens). A button with
// a sheet or a palette of its own, or under a widget with a sheet, is given the rules itself, so
// that they combine with its own as before.
class TVarnoltStyle final : public QProxyStyle {
  Q_OBJECT
public:
  explicit TVarnoltStyle(QString Sheet = {});
  ~TVarnoltStyle() override;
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

  // A push button drawn by the model's rules goes to the model's sheet, with the model in its place.
  void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                     const QWidget* Widget = nullptr) const override;
  void drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                   const QWidget* Widget = nullptr) const override;
  QRect subElementRect(SubElement Element, const QStyleOption* Option, const QWidget* Widget) const override;
  QSize sizeFromContents(ContentsType Type, const QStyleOption* Option, const QSize& Size,
                         const QWidget* Widget) const override;
  int pixelMetric(PixelMetric Metric, const QStyleOption* Option = nullptr,
                  const QWidget* Widget = nullptr) const override;
  // Each standard icon is made once and kept: Fusion makes a new icon for every ask, and every
  // button of every screen that shows one (a reset, a clear, a save button) then read and scaled
  // its pictures anew for itself. Fusion's icon depends only on the icon asked, the direction of
  // the text and the icon theme in force, not on the palette or the state of the widget, so the
  // icon kept for these is the one Fusion would make.
  // The extension button's icon of a menu bar (shown only when its menus do not fit) is Fusion's,
  // made when it is first drawn or measured: Fusion reads it from picture files through Qt's image
  // readers, which load every image format plugin, and every window's menu bar asks for it when it
  // is made, before the window is shown.
  QIcon standardIcon(StandardPixmap Pixmap, const QStyleOption* Option = nullptr,
                     const QWidget* Widget = nullptr) const override;

private:
  // The model's style when Widget is a push button drawn by the model's rules, else none.
  const QStyle* ModelStyleFor(const QWidget* Widget) const;
  // Whether Widget, a push button about to be polished, is drawn by the model's rules: no sheet or
  // palette of its own and no widget above it with a sheet. Its children then take their palette
  // and font from above, as under no sheet; under a sheet they took the application's.
  bool TakesModelRules(const QWidget& Widget) const;
  // The model, made with the sheet's button rules on first use.
  void MakeButtonModel();
  // The part of the sheet the widget is given: push buttons that take it themselves, progress
  // bars and menus outside the menu bar only the rules for their kind (a sheet is parsed again
  // for every widget that has one), the top bar and the menu bar all of it; empty for the rest.
  const QString& SheetFor(const QWidget& Widget) const;
  // Gives Widget its part of the sheet unless it is drawn by the sheet already.
  void GiveSheet(QWidget& Widget);
  // A menu polished while closed, about to open: given its rules now, before it lays out.
  void GiveOpeningMenuItsSheet();

  // What a standard icon depends on: the icon, whether the text runs right to left, the pixel
  // ratio of the widget's screen and the name of the icon theme.
  using TIconKey = std::tuple<int, bool, qreal, QString>;

  QString FSheet;
  QString FButtonSheet;
  QString FProgressSheet;
  QString FMenuSheet;
  std::unique_ptr<QPushButton> FButtonModel;
  // The standard icons made so far; asked on the window's thread only.
  mutable std::map<TIconKey, QIcon> FIcons;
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
