// The glyph of the program's buttons (how many images a picture holds, which image each state
// shows) and the toggle groups among the buttons of one parent.

#include <QButtonGroup>
#include <QImage>
#include <QPainter>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "ui/foundation/UButtonGlyph.h"

namespace fp {
namespace {

// A picture of square images of Size pixels side by side, image i a square in Colors[i] on the
// magenta of a bitmap's transparent background.
QPixmap Strip(int Size, const std::vector<QColor>& Colors) {
  // Four colours at Size 16 give a picture of 64 x 16. The format has no alpha channel, so
  // transparency can only come from the magenta.
  QImage image(Size * static_cast<int>(Colors.size()), Size, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter painter(&image);
  // At Size 16 the square of image 1 covers x 20 to 27 and y 4 to 11, which leaves a magenta
  // border around every square.
  for (std::size_t i = 0; i < Colors.size(); ++i)
    painter.fillRect(static_cast<int>(i) * Size + Size / 4, Size / 4, Size / 2, Size / 2, Colors[i]);
  painter.end();
  return QPixmap::fromImage(image);
}

// For a 16-pixel image this is pixel (8, 8), well inside the coloured square that Strip() paints
// from 4 to 11.
QColor Centre(const QPixmap& Pixmap) { return Pixmap.toImage().pixelColor(Pixmap.width() / 2, Pixmap.height() / 2); }

TEST(ButtonGlyph, ThePictureSizeGivesTheNumberOfImages) {
  struct TCase {
    int Width, Height, Expected;
    const char* Why;
  } cases[] = {
      {16, 16, 1, "square: one image"},
      {32, 16, 2, "two side by side"},
      {64, 16, 4, "four side by side"},
      {80, 16, 1, "five is more than a glyph holds"},
      {40, 16, 1, "no whole multiple of the height"},
      {0, 16, 1, "empty picture"},
  };
  // The count is width divided by height when that is a whole number from 1 to 4, and 1 otherwise:
  // 64 / 16 gives 4, but 80 / 16 = 5 gives 1.
  for (const TCase& c : cases)
    EXPECT_EQ(GlyphCountOfSize(c.Width, c.Height), c.Expected) << c.Why;

  TButtonGlyph glyph;
  glyph.SetGlyph(Strip(16, {Qt::red, Qt::gray, Qt::blue, Qt::green}));
  EXPECT_EQ(glyph.NumGlyphs(), 4);
  // A count set by hand is limited to the range 1 to 4, so 7 becomes 4. A picture five images
  // wide, by contrast, counts as one.
  glyph.SetNumGlyphs(7);
  EXPECT_EQ(glyph.NumGlyphs(), 4) << "more than four stores four";
  glyph.SetNumGlyphs(0);
  EXPECT_EQ(glyph.NumGlyphs(), 1);
}

TEST(ButtonGlyph, EachStateShowsItsImageAndFallsBackAsTheButtonsDo) {
  struct TCase {
    std::vector<QColor> Images;
    QColor Up, Disabled, DownInGroup;
    const char* Why;
  } cases[] = {
      {{Qt::red, Qt::gray, Qt::blue, Qt::green}, Qt::red, Qt::gray, Qt::green, "four images: the fourth is down in a group"},
      {{Qt::red, Qt::gray, Qt::blue}, Qt::red, Qt::gray, Qt::blue, "three: the down image"},
      {{Qt::red, Qt::gray}, Qt::red, Qt::gray, Qt::red, "two: down falls back to up"},
  };
  for (const TCase& c : cases) {
    TButtonGlyph glyph;
    glyph.SetGlyph(Strip(16, c.Images));
    const QIcon icon = glyph.Icon();
    // QIcon's Off state is the button up and On is the button held down in its group, so the three
    // lookups cover Up, Disabled and DownInGroup in turn.
    EXPECT_EQ(Centre(icon.pixmap(16, 16, QIcon::Normal, QIcon::Off)), c.Up) << c.Why;
    EXPECT_EQ(Centre(icon.pixmap(16, 16, QIcon::Disabled, QIcon::Off)), c.Disabled) << c.Why;
    EXPECT_EQ(Centre(icon.pixmap(16, 16, QIcon::Normal, QIcon::On)), c.DownInGroup) << c.Why;
  }
  // Without a picture the icon is null rather than an empty image.
  TButtonGlyph none;
  EXPECT_TRUE(none.Icon().isNull());
}

TEST(ButtonGlyph, APictureWithoutTransparencyTakesItsBottomLeftColourAsTransparent) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  // The temporary painter ends with this statement, so the image is finished before it is
  // converted to a pixmap.
  QPainter(&image).fillRect(4, 4, 8, 8, Qt::black);
  TButtonGlyph glyph;
  glyph.SetGlyph(QPixmap::fromImage(image));
  // ARGB32 makes the alpha readable. Pixel (0, 0) is not the bottom-left one but shares its
  // colour, so the whole colour must have been made transparent.
  const QImage shown = glyph.Image(0).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0) << "the magenta background is see-through";
  EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::black));
}

// Parent must stay the first member, since the buttons are created with its address. It also owns
// them and deletes them.
struct TGroupedButtons {
  QWidget Parent;
  QToolButton* A = new QToolButton(&Parent);
  QToolButton* B = new QToolButton(&Parent);
  QToolButton* Other = new QToolButton(&Parent);

  TGroupedButtons() {
    SetToggleGroup(*A, 1);
    SetToggleGroup(*B, 1);
    SetToggleGroup(*Other, 2);
  }
};

TEST(ToggleGroups, AButtonGoingDownReleasesTheOthersOfItsGroupOnly) {
  TGroupedButtons buttons;
  // Other goes down first, so that both clicks in group 1 happen while group 2 has a button down.
  SetToggleDown(*buttons.Other, true);
  buttons.A->click();
  EXPECT_TRUE(buttons.A->isChecked());
  buttons.B->click();
  EXPECT_TRUE(buttons.B->isChecked());
  EXPECT_FALSE(buttons.A->isChecked()) << "same group: released";
  EXPECT_TRUE(buttons.Other->isChecked()) << "another group stays down";
}

// Covers both ways of releasing a button, by click and by SetToggleDown(), first under the default
// setting and then with AllowAllUp on.
TEST(ToggleGroups, WithoutAllowAllUpTheDownButtonStaysDown) {
  TGroupedButtons buttons;
  buttons.A->click();
  buttons.A->click();
  EXPECT_TRUE(buttons.A->isChecked()) << "a second click does not release it";
  SetToggleDown(*buttons.A, false);
  EXPECT_TRUE(buttons.A->isChecked()) << "nor does Down := false";

  // Set through B and read through A: the setting applies to the group, not to a single button.
  SetToggleGroupAllowAllUp(*buttons.B, true);
  EXPECT_TRUE(ToggleGroupAllowAllUp(*buttons.A)) << "the whole group takes the setting over";
  buttons.A->click();
  EXPECT_FALSE(buttons.A->isChecked()) << "with AllowAllUp a click releases it";
  // AllowAllUp permits no button down but still not two: putting B down releases A.
  SetToggleDown(*buttons.A, true);
  SetToggleDown(*buttons.B, true);
  EXPECT_FALSE(buttons.A->isChecked()) << "still only one down";
  SetToggleDown(*buttons.B, false);
  EXPECT_FALSE(buttons.B->isChecked());
}

TEST(ToggleGroups, APlainButtonIsNeverDownAndLeavingTheGroupFreesIt) {
  TGroupedButtons buttons;
  // Shares the parent but joins no group. Declared after buttons, it is destroyed first and so
  // leaves the parent before the parent deletes its children.
  QToolButton plain(&buttons.Parent);
  SetToggleDown(plain, true);
  EXPECT_FALSE(plain.isChecked());
  buttons.A->click();
  // Group 0 means no group: the button is released and can no longer be checked.
  SetToggleGroup(*buttons.A, 0);
  EXPECT_FALSE(buttons.A->isCheckable());
  EXPECT_FALSE(buttons.A->isChecked());
  buttons.B->click();
  // The group is a QButtonGroup below the common parent, found by a name ending in the group
  // number. Only B is left in it.
  EXPECT_EQ(buttons.B->group(), buttons.Parent.findChild<QButtonGroup*>("fpToggleGroup_1"));
  EXPECT_EQ(buttons.B->group()->buttons().size(), 1);
}

} // namespace
} // namespace fp
