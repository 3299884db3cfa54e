/*
 * Sorts mouse presses into menu drops and ordinary clicks. mousePressEvent asks IsArrowPress and
 * either runs Drop, which stays in the menu's own event loop until it closes and then emits
 * dropped, or leaves the press to the base class. The hover font is a separate matter, handled by
 * the enter and leave events.
 */
#include "ui/foundation/CArrowButton.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>

namespace fp {

TArrowButton::TArrowButton(QWidget* Parent) : TGlyphToolButton(Parent) {
  resize(DefaultWidth, DefaultHeight);
  setPopupMode(QToolButton::InstantPopup);
  UpdateButtonStyle();
}

void TArrowButton::SetDropDown(QMenu* Value) {
  FDropDown = Value;
  // The menu is set so that the style draws the arrow; the press that drops it is handled here.
  setMenu(Value);
}

void TArrowButton::SetDropOnButtonClick(bool Value) {
  FDropOnButtonClick = Value;
  // MenuButtonPopup makes the style set aside a separate arrow part, which IsArrowPress then
  // measures.
  setPopupMode(Value ? QToolButton::InstantPopup : QToolButton::MenuButtonPopup);
}

void TArrowButton::SetFillFont(std::optional<QFont> Value) { FFillFont = std::move(Value); }

bool TArrowButton::IsArrowPress(const QPoint& Position) const {
  if (FDropOnButtonClick)
    return rect().contains(Position);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this).contains(Position);
}

void TArrowButton::Drop() {
  // The button shows pressed while its menu is open; the press never becomes a click.
  setDown(true);
  // The QPointer turns null when the menu is deleted elsewhere; dropped is still emitted then.
  if (FDropDown)
    FDropDown->exec(mapToGlobal(rect().bottomLeft()));
  setDown(false);
  emit dropped();
}

void TArrowButton::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton && isEnabled() && IsArrowPress(Event->position().toPoint())) {
    Event->accept();
    Drop();
    return;
  }
  TGlyphToolButton::mousePressEvent(Event);
}

void TArrowButton::mouseDoubleClickEvent(QMouseEvent* Event) {
  if (isChecked() && Event->button() == Qt::LeftButton)
    emit doubleClicked();
  TGlyphToolButton::mouseDoubleClickEvent(Event);
}

void TArrowButton::enterEvent(QEnterEvent* Event) {
  // The flag stops a second enter from saving the fill font as the normal one.
  if (FFillFont && !FFillFontShown) {
    FNormalFont = font();
    setFont(*FFillFont);
    FFillFontShown = true;
  }
  TGlyphToolButton::enterEvent(Event);
}

void TArrowButton::leaveEvent(QEvent* Event) {
  // Testing the flag rather than FFillFont restores the normal font even if the fill font was
  // cleared during the hover.
  if (FFillFontShown) {
    setFont(FNormalFont);
    FFillFontShown = false;
  }
  TGlyphToolButton::leaveEvent(Event);
}

} // namespace fp
