// The speed buttons of the top bar: their look as a style sheet, what a button shows in each
// state, and the view switches that follow their actions.

#include <QAction>
#include <QActionGroup>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include "UiTestSupport.h"

#include "ui/foundation/CDetailedButtons.h"

namespace fp {
namespace {

// Whether any pixel of the button, drawn as it is, has Color.
bool Shows(QWidget& Button, const QColor& Color) {
  // Grabbing renders the button even though its window is never shown. The comparison is exact, so
  // blended edge pixels of text do not count, while one pure pixel is enough.
  const QImage image = Button.grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == Color)
        return true;
  return false;
}

// The sheet is compared as a whole string, so the order of the rules and their spacing matter. A
// look without settings gives an empty string, and a state that has nothing set gets no rule.
TEST(DetailedSpeedButton, ALookWithoutColoursLeavesTheStylesPlainLook) {
  EXPECT_EQ(DetailedButtonStyleSheet(TDetailedButtonLook()), QString());
  const QString sheet = DetailedButtonStyleSheet(TDetailedButtonLook::ProgramLook());
  EXPECT_EQ(sheet, QStringLiteral("QToolButton:hover:enabled { background-color: #898989; border: none; color: "
                                  "#ffffff; }\n"
                                  "QToolButton:pressed:enabled, QToolButton:checked:enabled { background-color: "
                                  "#898989; border: none; color: #ffffff; }\n"
                                  "QToolButton:disabled { color: #c0c0c0; }\n"));
  TDetailedButtonLook styled;
  // All four font styles are on. Underline and strike-out have to share one text-decoration,
  // because a second declaration would replace the first.
  styled.DownFontStyle = {true, true, true, true};
  EXPECT_EQ(DetailedButtonStyleSheet(styled),
            QStringLiteral("QToolButton:pressed:enabled, QToolButton:checked:enabled { font-weight: bold; font-style: "
                           "italic; text-decoration: underline line-through; }\n"));
}

// The first three flags put the button into its state, the next two say which fill colour must
// appear. Over the rows below, the down fill needs Enabled and Down; the hot fill needs Enabled
// and UnderMouse without Down.
struct TLookCase {
  bool Enabled;
  bool Down;
  bool UnderMouse;
  bool ShowsHot;
  bool ShowsDown;
  const char* Why;
};

class DetailedSpeedButtonLook : public testing::TestWithParam<TLookCase> {};

TEST_P(DetailedSpeedButtonLook, FillsOnlyAnEnabledButtonAndDownWinsOverHot) {
  const TLookCase& c = GetParam();
  // Two strong colours, distinct from each other and from the greys of a usual style, so that an
  // exact match can only come from the look's fill.
  const QColor hot(0xE0, 0x40, 0x10), down(0x10, 0x60, 0xE0);
  QWidget bar;
  TDetailedSpeedButton button(&bar);
  TDetailedButtonLook look;
  look.HotColor = hot;
  look.DownColor = down;
  button.SetLook(look);
  button.SetFlat(true);
  // The group is set before SetDown, since the down rows are about a button held down in its
  // group.
  button.SetGroupIndex(1);
  button.SetCaption(QStringLiteral("Report"));
  button.resize(90, 23);
  button.SetDown(c.Down);
  button.setEnabled(c.Enabled);
  // No pointer moves in this test, so the attribute that Qt sets on entering a widget is set by
  // hand.
  button.setAttribute(Qt::WA_UnderMouse, c.UnderMouse);
  EXPECT_EQ(Shows(button, hot), c.ShowsHot) << c.Why;
  EXPECT_EQ(Shows(button, down), c.ShowsDown) << c.Why;
}

INSTANTIATE_TEST_SUITE_P(States, DetailedSpeedButtonLook,
                         testing::Values(TLookCase{true, false, false, false, false, "normal: the style's face"},
                                         TLookCase{true, false, true, true, false, "hot"},
                                         TLookCase{true, true, false, false, true, "down in its group"},
                                         TLookCase{true, true, true, false, true, "down and hot: down"},
                                         TLookCase{false, true, true, false, false, "disabled: no fill at all"}));

TEST(DetailedSpeedButton, ADisabledCaptionTakesTheDisabledColour) {
  QWidget bar;
  TDetailedSpeedButton button(&bar);
  TDetailedButtonLook look;
  look.DisabledFontColor = QColor(0x00, 0xA0, 0x00);
  button.SetLook(look);
  button.SetCaption(QStringLiteral("BOM"));
  button.resize(90, 23);
  // Drawn enabled first, to prove that this green comes from nowhere else; after disabling, only
  // the caption can bring it in.
  EXPECT_FALSE(Shows(button, look.DisabledFontColor));
  button.setEnabled(false);
  EXPECT_TRUE(Shows(button, look.DisabledFontColor));
}

TEST(DetailedSpeedButton, TheViewSwitchesFollowTheirActionsAndReleaseEachOther) {
  QWidget bar;
  // An action group is exclusive by default, and actions created with it as parent join it. The
  // buttons get no group index here, so releasing the others runs through the actions. The actions
  // and buttons are declared after their parents and so are destroyed before them; a parent that
  // went first would delete objects living on the stack.
  QActionGroup views(&bar);
  QAction selections(QStringLiteral("Selections"), &views), report(QStringLiteral("Report"), &views),
      bom(QStringLiteral("Bill of materials"), &views);
  TDetailedSpeedButton dsbSelections(&bar), dsbReport(&bar), dsbBOM(&bar);
  const std::pair<QAction*, TDetailedSpeedButton*> pairs[] = {
      {&selections, &dsbSelections}, {&report, &dsbReport}, {&bom, &dsbBOM}};
  for (const auto& [action, button] : pairs) {
    // Needed for the checks below, since an action that is not checkable ignores setChecked.
    action->setCheckable(true);
    button->SetAction(action);
  }
  // This goes from action to button. The click further down goes the other way: the button checks
  // its action, the group unchecks the previous action, and that action's button comes up.
  selections.setChecked(true);
  EXPECT_TRUE(dsbSelections.Down());
  EXPECT_EQ(dsbReport.Caption(), QStringLiteral("Report"));

  dsbReport.click();
  EXPECT_TRUE(report.isChecked()) << "the report view's action is checked";
  EXPECT_TRUE(dsbReport.Down());
  EXPECT_FALSE(dsbSelections.Down()) << "the selections switch is released";
  EXPECT_FALSE(selections.isChecked());

  bom.setEnabled(false);
  EXPECT_FALSE(dsbBOM.isEnabled()) << "the button follows its action";
}

TEST(DetailedSpeedButton, ItsOwnGlyphWinsOverTheActionsIcon) {
  QWidget bar;
  QPixmap actionIcon(16, 16);
  actionIcon.fill(Qt::red);
  QImage ownImage(16, 16, QImage::Format_RGB32);
  ownImage.fill(Qt::magenta);
  // Fills pixels 4 to 11 in both directions, so the pixel read at (8, 8) is blue. The painter is a
  // temporary that ends with this statement, which leaves the image free to be converted on the
  // next line.
  QPainter(&ownImage).fillRect(4, 4, 8, 8, Qt::blue);
  const QPixmap own = QPixmap::fromImage(ownImage);
  QAction copy(QIcon(actionIcon), QStringLiteral("Copy"), &bar);
  TDetailedSpeedButton button(&bar);
  button.SetAction(&copy);
  // Without a glyph of its own the button shows the action's icon, which makes the later blue a
  // real change.
  EXPECT_EQ(button.icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
  button.SetGlyph(own);
  // A new text makes the action report a change, upon which a tool button reads text and icon from
  // it again. The caption has to follow while the glyph stays.
  copy.setText(QStringLiteral("Copy selection"));
  EXPECT_EQ(button.icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue)) << "also after the action changed";
  EXPECT_EQ(button.Caption(), QStringLiteral("Copy selection"));
}

} // namespace
} // namespace fp
