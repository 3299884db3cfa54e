#pragma once
// A button with a small arrow that drops a menu: beside the pipe-diameter input it offers the
// standard pipe sizes, on the compressor conditions it is the wide "Custom" button that drops the
// rating conditions. It can also be a split button (a push part beside the arrow), a toggle in a
// group like a speed button, and a flat button that frames itself only under the mouse.

#include <QFont>
#include <QPointer>

#include <optional>

#include "ui/foundation/UButtonGlyph.h"

#include <QMenu>

namespace fp {

class TArrowButton : public TGlyphToolButton {
  Q_OBJECT
public:
  static constexpr int DefaultWidth = 42;
  static constexpr int DefaultHeight = 25;

  explicit TArrowButton(QWidget* Parent = nullptr);

  // The menu the arrow drops (not owned).
  QMenu* DropDown() const { return FDropDown; }
  void SetDropDown(QMenu* Value);
  // A press anywhere drops the menu and the button never clicks (default); otherwise only the
  // arrow part drops it and the push part clicks.
  bool DropOnButtonClick() const { return FDropOnButtonClick; }
  void SetDropOnButtonClick(bool Value);

  // The font while the mouse is over the button; none: the button's font.
  const std::optional<QFont>& FillFont() const { return FFillFont; }
  void SetFillFont(std::optional<QFont> Value);

  // Whether a press at Position (in the button) is one on the arrow: anywhere with
  // DropOnButtonClick, else inside the style's arrow part.
  bool IsArrowPress(const QPoint& Position) const;

signals:
  // The arrow was pressed, after its menu closed.
  void dropped();
  // A double click while the button is down in its group.
  void doubleClicked();

protected:
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;

private:
  void Drop();

  QPointer<QMenu> FDropDown;
  bool FDropOnButtonClick = true;
  std::optional<QFont> FFillFont;
  QFont FNormalFont;
  bool FFillFontShown = false;
};

} // namespace fp
