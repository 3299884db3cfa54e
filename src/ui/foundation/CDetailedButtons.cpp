/*
 * Turns a look into style sheet rules and keeps a button's icon in step with its glyph and action.
 * SetLook passes the look through DetailedButtonStyleSheet, which builds one rule per state from
 * Declarations and drops the empty ones. SetAction and actionEvent both end in ShowGlyph, since
 * binding or changing an action can overwrite the icon.
 */
#include "ui/foundation/CDetailedButtons.h"

#include <QAction>
#include <QActionEvent>
#include <QStringList>

namespace fp {

namespace {

// Unset values add no line, so an empty list means the state has no look of its own. A fill of
// 0x89, 0x89, 0x89 with white text gives "background-color: #898989; border: none;" and "color:
// #ffffff;".
QStringList Declarations(const QColor& Fill, const QColor& Text, const TFontStyles& Style) {
  QStringList lines;
  // The style's own frame would cover a fill: a filled face is drawn without it.
  if (Fill.isValid())
    lines << QStringLiteral("background-color: %1; border: none;").arg(Fill.name());
  if (Text.isValid())
    lines << QStringLiteral("color: %1;").arg(Text.name());
  if (Style.Bold)
    lines << QStringLiteral("font-weight: bold;");
  if (Style.Italic)
    lines << QStringLiteral("font-style: italic;");
  // Both decorations go into one declaration, because a second text-decoration would replace the
  // first.
  QStringList decoration;
  if (Style.Underline)
    decoration << QStringLiteral("underline");
  if (Style.StrikeOut)
    decoration << QStringLiteral("line-through");
  if (!decoration.isEmpty())
    lines << QStringLiteral("text-decoration: %1;").arg(decoration.join(' '));
  return lines;
}

void AddRule(QString& Sheet, const QString& Selector, const QStringList& Lines) {
  if (!Lines.isEmpty())
    Sheet += Selector + QStringLiteral(" { ") + Lines.join(' ') + QStringLiteral(" }\n");
}

} // namespace

TDetailedButtonLook TDetailedButtonLook::ProgramLook() {
  TDetailedButtonLook look;
  look.HotColor = QColor(0x89, 0x89, 0x89);
  look.HotFontColor = QColor(Qt::white);
  look.DownColor = QColor(0x89, 0x89, 0x89);
  look.DownFontColor = QColor(Qt::white);
  look.DisabledFontColor = QColor(0xC0, 0xC0, 0xC0);
  return look;
}

QString DetailedButtonStyleSheet(const TDetailedButtonLook& Look) {
  QString sheet;
  // Down after hot: a button that is down and under the mouse shows down.
  AddRule(sheet, QStringLiteral("QToolButton:hover:enabled"),
          Declarations(Look.HotColor, Look.HotFontColor, Look.HotFontStyle));
  AddRule(sheet, QStringLiteral("QToolButton:pressed:enabled, QToolButton:checked:enabled"),
          Declarations(Look.DownColor, Look.DownFontColor, Look.DownFontStyle));
  // The invalid colour leaves out the fill, and with it the "border: none", so this rule does not
  // touch the frame.
  AddRule(sheet, QStringLiteral("QToolButton:disabled"),
          Declarations(QColor(), Look.DisabledFontColor, Look.DisabledFontStyle));
  return sheet;
}

TDetailedSpeedButton::TDetailedSpeedButton(QWidget* Parent) : TGlyphToolButton(Parent) {
  resize(DefaultWidth, DefaultHeight);
  UpdateButtonStyle();
}

void TDetailedSpeedButton::SetLook(const TDetailedButtonLook& Value) {
  FLook = Value;
  // Replaces the button's whole style sheet; an empty look clears it.
  setStyleSheet(DetailedButtonStyleSheet(FLook));
}

// The own glyph comes first, then the action's icon, then an empty icon that removes one left from
// before. The icon size is set just for the own glyph.
void TDetailedSpeedButton::ShowGlyph() {
  if (!FGlyph.Glyph().isNull()) {
    setIcon(FGlyph.Icon());
    setIconSize(FGlyph.Image(0).size());
  } else if (defaultAction() != nullptr) {
    setIcon(defaultAction()->icon());
  } else {
    setIcon(QIcon());
  }
  UpdateButtonStyle();
}

void TDetailedSpeedButton::SetAction(QAction* Action) {
  setDefaultAction(Action);
  ShowGlyph();
}

void TDetailedSpeedButton::actionEvent(QActionEvent* Event) {
  // The base class goes first because it copies the action's icon to the button; ShowGlyph has to
  // run after that to win.
  TGlyphToolButton::actionEvent(Event);
  // A change of the action puts its icon back; the button's own glyph stays.
  if (Event->type() == QEvent::ActionChanged && Event->action() == defaultAction())
    ShowGlyph();
}

} // namespace fp
