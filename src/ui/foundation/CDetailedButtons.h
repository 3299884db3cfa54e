#pragma once
// The speed buttons of the main window's top bar (selections, report, bill of materials, copy,
// screen dump): flat buttons whose hot, pressed and disabled looks have their own face colour,
// caption colour and caption style, so that the bar reads as one strip in the program's style.

#include <QColor>
#include <QString>

#include "ui/foundation/UButtonGlyph.h"

class QAction;

namespace fp {

// Caption styles; none set: the button's own font.
struct TFontStyles {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  bool operator==(const TFontStyles&) const = default;
};

// The eight look properties. An invalid colour is "none": the style's own fill or text colour.
struct TDetailedButtonLook {
  QColor HotColor;
  QColor HotFontColor;
  TFontStyles HotFontStyle;
  QColor DownColor;
  QColor DownFontColor;
  TFontStyles DownFontStyle;
  QColor DisabledFontColor;
  TFontStyles DisabledFontStyle;

  // The top bar in the program's own style: grey hot and down faces with white captions,
  // silver captions when disabled.
  static TDetailedButtonLook ProgramLook();
  bool operator==(const TDetailedButtonLook&) const = default;
};

// The style sheet that draws Look: hot (under the mouse), down (pressed or down in a group, which
// wins over hot) and disabled captions; hot and down faces never show on a disabled button.
// Empty when the look sets nothing, so that the button keeps the style's plain look.
QString DetailedButtonStyleSheet(const TDetailedButtonLook& Look);

class TDetailedSpeedButton : public TGlyphToolButton {
  Q_OBJECT
public:
  static constexpr int DefaultWidth = 22;
  static constexpr int DefaultHeight = 23;

  explicit TDetailedSpeedButton(QWidget* Parent = nullptr);

  const TDetailedButtonLook& Look() const { return FLook; }
  void SetLook(const TDetailedButtonLook& Value);

  // Binds the button to Action: caption, hint, enabled and checked state, and the action's icon
  // unless the button has its own glyph. Buttons bound to checkable actions of one QActionGroup
  // are grouped by it; the group number is for buttons without an action.
  void SetAction(QAction* Action);

protected:
  void actionEvent(QActionEvent* Event) override;
  // The button's own glyph, else its action's icon.
  void ShowGlyph() override;

private:
  TDetailedButtonLook FLook;
};

} // namespace fp
