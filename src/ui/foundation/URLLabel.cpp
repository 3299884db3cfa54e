/*
 * Colours a label like a link and opens its target through the desktop when a left click ends
 * inside it. The mouse handlers share FPressed, set by a press and cleared by the release, and
 * ShowColor paints each state. The derived labels supply Target and show their first colour.
 */
#include "ui/foundation/URLLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace fp {

TLinkLabel::TLinkLabel(QWidget* Parent) : QLabel(Parent), ColorNormal(Qt::blue) {
  setCursor(Qt::PointingHandCursor);
}

void TLinkLabel::ShowColor(const QColor& Color, bool Underline) {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, Color);
  setPalette(colours);
  QFont look = font();
  look.setUnderline(Underline);
  setFont(look);
}

void TLinkLabel::enterEvent(QEnterEvent*) { ShowColor(FPressed ? ColorClick : ColorMoveOver, true); }
void TLinkLabel::leaveEvent(QEvent*) { ShowColor(ColorNormal, false); }

void TLinkLabel::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton)
    return;
  FPressed = true;
  ShowColor(ColorClick, font().underline());
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton || !FPressed)
    return;
  FPressed = false;
  // A release outside the label takes the click back: nothing is opened.
  if (!rect().contains(Event->position().toPoint())) {
    ShowColor(ColorNormal, false);
    return;
  }
  ShowColor(ColorMoveOver, true);
  QDesktopServices::openUrl(QUrl(Target()));
}

TURLLabel::TURLLabel(QWidget* Parent) : TLinkLabel(Parent) { ShowColor(ColorNormal, false); }

QString TURLLabel::Target() { return URL.isEmpty() ? text() : URL; }

TvrxEMailLabel::TvrxEMailLabel(QWidget* Parent) : TLinkLabel(Parent) {
  // Read before ShowColor writes the same palette entry, so the caption keeps the ordinary text
  // colour instead of blue.
  ColorNormal = palette().color(QPalette::WindowText);
  setText(QStringLiteral("Email"));
  ShowColor(ColorNormal, false);
}

QString TvrxEMailLabel::Target() {
  // Trims the fields themselves: a subject of spaces becomes empty and adds nothing to the target.
  Email = Email.trimmed();
  Subject = Subject.trimmed();
  QString target = QStringLiteral("mailto:") + (Email.isEmpty() ? text() : Email);
  if (!Subject.isEmpty())
    target += QStringLiteral("?subject=") + Subject;
  return target;
}

} // namespace fp
