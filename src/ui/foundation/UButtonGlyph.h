#pragma once
// The pictures and toggle groups of the program's own buttons (the arrow button beside the pipe
// diameter, the view switches of the main window's top bar). A glyph is one picture holding up to
// four images side by side - up, disabled, down, down in a group - that becomes one icon with its
// modes; a toggle group is the set of buttons of one parent with the same group number, of which
// at most one is down.

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

class QAbstractButton;

namespace fp {

class TButtonGlyph {
public:
  static constexpr int MaxGlyphs = 4;

  const QPixmap& Glyph() const { return FGlyph; }
  // A picture whose width is a whole multiple of its height holds that many images when there
  // are at most four (the count follows); any other picture holds one.
  void SetGlyph(const QPixmap& Value);
  int NumGlyphs() const { return FNumGlyphs; }
  // Kept between 1 and 4.
  void SetNumGlyphs(int Value);

  // The images as icon modes: up as the normal image; the disabled image where one is given
  // (otherwise the style greys the up image); the image of a button down in a group (the fourth,
  // else the down image, else the up image) as the "on" state. A picture without transparency
  // takes the colour of its bottom-left pixel as transparent. Empty without a picture.
  QIcon Icon() const;
  // Image Index (0-based) of the picture; a null pixmap outside the images.
  QPixmap Image(int Index) const;

private:
  QPixmap FGlyph;
  int FNumGlyphs = 1;
};

// The number of images a picture of that size holds by itself.
int GlyphCountOfSize(int Width, int Height);

// Puts Button into toggle group GroupIndex among the buttons of its parent; 0 takes it out of
// every group and makes it a plain push button again. A grouped button can be checked; checking
// one releases the others. Call it again when the button gets another parent.
void SetToggleGroup(QAbstractButton& Button, int GroupIndex);
int ToggleGroupIndex(const QAbstractButton& Button);
// Whether the group of Button may have no button down: the setting belongs to the whole group
// (a group keeps the last one set). Without AllowAllUp a down button cannot be released by
// clicking it or by Down := false, only by another button of its group going down.
void SetToggleGroupAllowAllUp(QAbstractButton& Button, bool AllowAllUp);
bool ToggleGroupAllowAllUp(const QAbstractButton& Button);
// The Down rule of a grouped button: false without a group; ignored when unchanged or when the
// button is down and its group does not allow all up.
void SetToggleDown(QAbstractButton& Button, bool Down);

// What the arrow button and the speed button share: caption and glyph, flat look, and the toggle
// group with its Down rule.
class TGlyphToolButton : public QToolButton {
  Q_OBJECT
public:
  using QToolButton::QToolButton;

  int GroupIndex() const { return ToggleGroupIndex(*this); }
  void SetGroupIndex(int Value) { SetToggleGroup(*this, Value); }
  bool Down() const { return isChecked(); }
  void SetDown(bool Value) { SetToggleDown(*this, Value); }
  bool AllowAllUp() const { return ToggleGroupAllowAllUp(*this); }
  void SetAllowAllUp(bool Value) { SetToggleGroupAllowAllUp(*this, Value); }
  // Framed only under the mouse or while pressed.
  bool Flat() const { return autoRaise(); }
  void SetFlat(bool Value) { setAutoRaise(Value); }

  QString Caption() const { return text(); }
  void SetCaption(const QString& Value);
  const QPixmap& Glyph() const { return FGlyph.Glyph(); }
  void SetGlyph(const QPixmap& Value);
  int NumGlyphs() const { return FGlyph.NumGlyphs(); }
  void SetNumGlyphs(int Value);

protected:
  // Shows the glyph as the button's icon (a button may fall back on another picture).
  virtual void ShowGlyph();
  // Caption, picture or both, as the button has them.
  void UpdateButtonStyle();
  // A button that gets another parent joins the group of its new neighbours.
  bool event(QEvent* Event) override;

  TButtonGlyph FGlyph;
};

} // namespace fp
