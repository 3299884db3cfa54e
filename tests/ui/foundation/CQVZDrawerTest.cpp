// The module symbols, the housing's flow path and the relief-case sketches, drawn onto pictures
// and read back pixel by pixel: where the ink lies tells whether a symbol is centred, how far a
// valve with a head is moved, where the flow path runs and where it ends.

#include "ui/foundation/CQVZDrawer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace fp {
namespace {

using enum TDrawModuleKind;
using enum TValveModifier;

constexpr int Side = 160;
constexpr int Centre = 80;

QImage Blank(int Width = Side, int Height = Side) {
  QImage image(Width, Height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

bool Inked(const QImage& Image, int X, int Y) {
  return Image.rect().contains(X, Y) && qAlpha(Image.pixel(X, Y)) > 96;
}

// Ink within one pixel of the point.
bool InkNear(const QImage& Image, double X, double Y) {
  const int x = static_cast<int>(std::lround(X)), y = static_cast<int>(std::lround(Y));
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (Inked(Image, x + dx, y + dy))
        return true;
  return false;
}

// The smallest rectangle holding every inked pixel.
std::optional<QRect> InkBounds(const QImage& Image) {
  QRect bounds;
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x)
      if (Inked(Image, x, y))
        bounds = bounds.united(QRect(x, y, 1, 1));
  if (bounds.isNull())
    return std::nullopt;
  return bounds;
}

QImage Symbol(TDrawModuleKind Kind, TValveModifierSet Modifiers, bool Flip = false, double Scale = 1.0) {
  QImage image = Blank();
  QPainter painter(&image);
  TQVZModuleDrawer drawer;
  drawer.SetScale(Scale);
  drawer.DrawComponent(painter, Centre, Centre, Kind, Modifiers, Flip, {});
  return image;
}

TEST(QVZModuleDrawer, PlainValveIsCentred) {
  const QImage plain = Symbol(dmkValve, {});
  const auto ink = InkBounds(plain);
  ASSERT_TRUE(ink);
  // The body spans 20 pixels each side and 10 above and below the centre (pen included).
  EXPECT_NEAR(ink->left(), Centre - 20, 1);
  EXPECT_NEAR(ink->right(), Centre + 20, 2);
  EXPECT_NEAR(ink->top(), Centre - 10, 1);
  EXPECT_NEAR(ink->bottom(), Centre + 10, 2);
  EXPECT_NEAR((ink->top() + ink->bottom()) / 2.0, Centre, 1.0);
  EXPECT_NEAR((ink->left() + ink->right()) / 2.0, Centre, 1.0);
  // The two triangles meet at the centre.
  EXPECT_TRUE(InkNear(plain, Centre, Centre));
  EXPECT_FALSE(InkNear(plain, Centre, Centre - 6)) << "nothing above the meeting point inside the body";
}

TEST(QVZModuleDrawer, ValvesWithAHeadStandSevenPixelsLower) {
  struct Case {
    TValveModifierSet Modifiers;
    int Shift;
    // The lowest point of the symbol before the shift: the body, or the control mark's tip.
    int Bottom;
    const char* Why;
  };
  const Case cases[] = {
      {{}, 0, 10, "a plain valve"},
      {{vmCheck}, 0, 10, "check balls stay within the body's height"},
      {{vmControl}, 0, 15, "the control mark below the body"},
      {{vmHand}, 7, 10, "hand wheel"},
      {{vmHand, vmCheck}, 7, 10, "hand wheel and check"},
      {{vmSolenoid}, 7, 10, "coil"},
      {{vmHandSolenoid}, 7, 10, "hand wheel beside the coil"},
      {{vmHand, vmControl}, 7, 15, "hand-set control valve"},
      {{vmMotor}, 7, 15, "motor head with its control mark"},
      {{vmTCE}, 7, 15, "TCE head"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    const auto ink = InkBounds(Symbol(dmkValve, c.Modifiers));
    ASSERT_TRUE(ink);
    EXPECT_NEAR(ink->bottom(), Centre + c.Bottom + c.Shift, 1);
    // Upside down for the lower row: the shift goes up. A check ball stays at the upper left,
    // 4 pixels above the body's edge.
    const auto flipped = InkBounds(Symbol(dmkValve, c.Modifiers, true));
    ASSERT_TRUE(flipped);
    const int ballAbove = c.Modifiers.Contains(vmCheck) ? 4 : 0;
    EXPECT_NEAR(flipped->top(), Centre - c.Bottom - c.Shift - ballAbove, 1);
  }
  // The hand wheel and check valve's body lies 7 pixels below the plain one's: its right corners.
  const QImage plain = Symbol(dmkValve, {});
  const QImage hand = Symbol(dmkValve, {vmHand, vmCheck});
  EXPECT_TRUE(InkNear(plain, Centre + 20, Centre - 10));
  EXPECT_TRUE(InkNear(plain, Centre + 20, Centre + 10));
  EXPECT_FALSE(InkNear(plain, Centre + 20, Centre + 17));
  EXPECT_FALSE(InkNear(hand, Centre + 20, Centre - 10 + 3 - 2));
  EXPECT_TRUE(InkNear(hand, Centre + 20, Centre - 10 + 7));
  EXPECT_TRUE(InkNear(hand, Centre + 20, Centre + 10 + 7));
  // Its check ball at the upper left and the one at the centre.
  EXPECT_TRUE(Inked(hand, Centre - 21, Centre - 11 + 7));
  EXPECT_TRUE(Inked(hand, Centre, Centre + 7));
  // The wheel is open at the top: its lower half only.
  EXPECT_TRUE(InkNear(hand, Centre, Centre - 15 + 7));
  EXPECT_FALSE(InkNear(hand, Centre, Centre - 35 + 7 - 1));
}

TEST(QVZModuleDrawer, OtherModuleKinds) {
  struct Case {
    TDrawModuleKind Kind;
    QRect Expected;  // ink bounds relative to the centre, pen width included
    const char* Why;
    // A letter stands above the drawing's top, as high as the font makes it.
    bool LetterOnTop = false;
  };
  const Case cases[] = {
      {dmkFilter, QRect(QPoint(-20, -10), QPoint(21, 11)), "a rectangle 41 x 21"},
      {dmkFloat, QRect(QPoint(-20, -10), QPoint(20, 15)), "the float chamber with its outlet"},
      {dmkFloatSpring, QRect(QPoint(-20, -10), QPoint(20, 15)), "the float with its spring"},
      {dmkTopCover, QRect(QPoint(-10, -1), QPoint(10, 1)), "a short thick line"},
      {dmkWelding, QRect(QPoint(-10, -5), QPoint(10, 7)), "a welding stub"},
      {dmkManualOpening, QRect(QPoint(-10, -15), QPoint(10, 10)), "a hand wheel 10 pixels lower", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    const auto ink = InkBounds(Symbol(c.Kind, {}));
    ASSERT_TRUE(ink);
    const QRect relative = ink->translated(-Centre, -Centre);
    EXPECT_NEAR(relative.left(), c.Expected.left(), 1);
    EXPECT_NEAR(relative.right(), c.Expected.right(), 1);
    if (c.LetterOnTop)
      EXPECT_LT(relative.top(), c.Expected.top());
    else
      EXPECT_NEAR(relative.top(), c.Expected.top(), 1);
    EXPECT_NEAR(relative.bottom(), c.Expected.bottom(), 1);
  }
  // The filter's middle line is dashed: ink and gaps along it.
  const QImage filter = Symbol(dmkFilter, {});
  int inked = 0, gaps = 0;
  for (int y = Centre - 8; y <= Centre + 8; ++y)
    (Inked(filter, Centre, y) ? inked : gaps) += 1;
  EXPECT_GT(inked, 3);
  EXPECT_GT(gaps, 3);
}

// Pixels that differ clearly between two pictures of one size.
int Differences(const QImage& A, const QImage& B) {
  int count = 0;
  for (int y = 0; y < A.height(); ++y)
    for (int x = 0; x < A.width(); ++x)
      count += std::abs(qAlpha(A.pixel(x, y)) - qAlpha(B.pixel(x, y))) > 96 ? 1 : 0;
  return count;
}

TEST(QVZModuleDrawer, LettersStayUprightUpsideDown) {
  // The motor head's "M": its head lies 12.5 pixels above the centre, or below it upside down.
  const QImage upright = Symbol(dmkValve, {vmMotor}).copy(Centre - 6, 2 * Centre - 99, 13, 13);
  const QImage flipped = Symbol(dmkValve, {vmMotor}, true).copy(Centre - 6, 86, 13, 13);
  ASSERT_TRUE(InkBounds(upright));
  // The ring looks the same either way; the letter reads "M", not "W".
  EXPECT_LT(Differences(flipped, upright), Differences(flipped, upright.mirrored(false, true)));
}

TEST(QVZModuleDrawer, ScaledSymbolGrowsAroundItsCentre) {
  const auto ink = InkBounds(Symbol(dmkValve, {}, false, 1.25));
  ASSERT_TRUE(ink);
  EXPECT_NEAR(ink->left(), Centre - 25, 1);
  EXPECT_NEAR(ink->right(), Centre + 25, 2);
  EXPECT_NEAR(ink->top(), Centre - 12.5, 1.5);
  EXPECT_NEAR(ink->bottom(), Centre + 12.5, 2);
}

TEST(QVZModuleDrawer, ButtonPictureNumbersName) {
  struct Case {
    int Image;
    TDrawModuleKind Kind;
    TValveModifierSet Modifiers;
  };
  const Case cases[] = {
      {0, dmkValve, {vmTCE}},          {1, dmkTopCover, {}},           {2, dmkTopCover, {}},
      {3, dmkValve, {vmCheck}},        {4, dmkValve, {vmSolenoid}},    {5, dmkValve, {vmHandSolenoid}},
      {6, dmkFilter, {}},              {7, dmkValve, {vmMotor}},       {8, dmkValve, {vmHand, vmCheck}},
      {9, dmkManualOpening, {}},       {10, dmkValve, {vmHand, vmControl}}, {11, dmkValve, {vmHand, vmControl}},
      {12, dmkValve, {vmHand}},        {13, dmkValve, {vmHand}},       {14, dmkWelding, {}},
      {15, dmkWelding, {}},            {16, dmkValve, {vmControl}},    {17, dmkFloat, {}},
      {18, dmkFloatSpring, {}},        {19, dmkValve, {}},             {-1, dmkValve, {}},
      {-3, dmkValve, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Image);
    const TModuleDrawing drawing = ModuleDrawingOfImage(c.Image);
    EXPECT_EQ(drawing.Kind, c.Kind);
    EXPECT_EQ(drawing.Modifiers, c.Modifiers);
  }
}

TEST(QVZDrawingColour, PaletteOrNearBlack) {
  // No look in use: near black, whatever the palette of the application says.
  EXPECT_EQ(DrawingLineColor({}), QColor(8, 0, 0));
  QPalette dark;
  dark.setColor(QPalette::Active, QPalette::ButtonText, QColor(230, 230, 240));
  dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120, 128));
  EXPECT_EQ(DrawingLineColor({&dark, QPalette::Active, QPalette::ButtonText}), QColor(230, 230, 240));
  EXPECT_EQ(DrawingLineColor({&dark, QPalette::Disabled, QPalette::ButtonText}), QColor(120, 120, 120))
      << "always opaque";

  // The lines carry that colour.
  QImage image = Blank();
  {
    QPainter painter(&image);
    TQVZModuleDrawer drawer;
    drawer.DrawComponent(painter, Centre, Centre, dmkTopCover, {}, false, {&dark, QPalette::Active, QPalette::ButtonText});
  }
  const QColor line = image.pixelColor(Centre, Centre);
  EXPECT_EQ(line.alpha(), 255);
  EXPECT_EQ(line.rgb(), QColor(230, 230, 240).rgb());
  QImage plain = Blank();
  {
    QPainter painter(&plain);
    TQVZModuleDrawer drawer;
    drawer.DrawComponent(painter, Centre, Centre, dmkTopCover, {}, false, {});
  }
  EXPECT_EQ(plain.pixelColor(Centre, Centre).rgb(), QColor(8, 0, 0).rgb());
}

// ---- the flow path ----

// Buttons as the results grid places them: 76 x 57, a gap of 20, odd positions on top, even
// ones 28 pixels lower; the first one a column and half a gap in.
constexpr int Gap = 20, ButtonWidth = 76, ButtonHeight = 57, ColWidth = Gap + ButtonWidth, YC = 45;
std::array<QRect, 6> Buttons() {
  std::array<QRect, 6> buttons;
  for (int i = 0; i < 6; ++i)
    buttons[static_cast<std::size_t>(i)] = QRect(ColWidth + Gap / 2 + i * ColWidth, i % 2 == 0 ? 2 : 30, ButtonWidth, ButtonHeight);
  return buttons;
}

TEST(QVZFlowPath, ZigZagsThroughTheHouseAndEndsAfterItsLastButton) {
  const std::array<QRect, 6> buttons = Buttons();
  const int yTop = 2 + ButtonHeight / 2, yBot = 30 + ButtonHeight / 2;
  const int half = Gap / 2, width = ColWidth - 5 * half, hw = width / 2;
  for (int ports : {4, 6}) {
    SCOPED_TRACE(std::to_string(ports) + " ports");
    const std::vector<QLineF> lines = QVZFlowPathLines(buttons, YC, ColWidth, Gap, ports);
    // Inlet (6 lines), three per step between buttons, outlet (6 lines).
    ASSERT_EQ(lines.size(), 6u + 3u * static_cast<unsigned>(ports - 1) + 6u);

    // The inlet arrow points right at the height of the inlet, then the pipe climbs into
    // button 1.
    EXPECT_EQ(lines[0], QLineF(3 * half, YC - hw, 3 * half, YC + hw));
    EXPECT_EQ(lines[1].p2(), QPointF(3 * half + width, YC));
    EXPECT_EQ(lines[5], QLineF(3 * half + width + half, yTop, buttons[0].left(), yTop));
    // Each step leaves a button at its right edge and enters the next at its left edge, on the
    // row of each.
    for (int i = 0; i < ports - 1; ++i) {
      const QLineF& leave = lines[6 + 3 * static_cast<std::size_t>(i)];
      const QLineF& enter = lines[6 + 3 * static_cast<std::size_t>(i) + 2];
      const QRect& from = buttons[static_cast<std::size_t>(i)];
      const QRect& to = buttons[static_cast<std::size_t>(i + 1)];
      EXPECT_EQ(leave.p1(), QPointF(from.left() + from.width(), i % 2 == 0 ? yTop : yBot)) << "step " << i + 1;
      EXPECT_EQ(enter.p2(), QPointF(to.left(), i % 2 == 0 ? yBot : yTop)) << "step " << i + 1;
    }
    // The outlet leaves the last button of the house (a bottom one) and points right.
    const QRect& last = buttons[static_cast<std::size_t>(ports - 1)];
    const int h = last.left() + last.width();
    const std::size_t outlet = lines.size() - 6;
    EXPECT_EQ(lines[outlet], QLineF(h, yBot, h + 2 * half, yBot));
    EXPECT_EQ(lines[outlet + 2], QLineF(h + 2 * half, YC, h + 3 * half, YC));
    EXPECT_EQ(lines[outlet + 3], QLineF(h + 3 * half, YC, h + 3 * half + width, YC - hw));
    EXPECT_EQ(lines[outlet + 5], QLineF(h + 3 * half + width, YC + hw, h + 3 * half, YC));
    // Connected runs: the inlet's pipe from the arrow's tip into button 1, each step from one
    // button into the next, and the outlet's pipe from the last button to its arrow; the arrows
    // are closed triangles.
    std::vector<std::vector<std::size_t>> runs{{0, 1, 2}, {3, 4, 5}};
    for (std::size_t step = 0; step + 1 < static_cast<std::size_t>(ports); ++step)
      runs.push_back({6 + 3 * step, 7 + 3 * step, 8 + 3 * step});
    runs.push_back({outlet, outlet + 1, outlet + 2});
    runs.push_back({outlet + 3, outlet + 4, outlet + 5});
    for (const auto& run : runs)
      for (std::size_t k = 1; k < run.size(); ++k)
        EXPECT_EQ(lines[run[k]].p1(), lines[run[k - 1]].p2()) << "line " << run[k];
    EXPECT_EQ(lines[2].p2(), lines[0].p1()) << "the inlet arrow is closed";
    EXPECT_EQ(lines[outlet + 5].p2(), lines[outlet + 3].p1()) << "the outlet arrow is closed";
    EXPECT_EQ(lines[3].p1(), lines[1].p2()) << "the inlet pipe starts at the arrow's tip";
    EXPECT_EQ(lines[outlet + 3].p1(), lines[outlet + 2].p2()) << "the outlet arrow starts where the pipe ends";
  }
}

TEST(QVZFlowPath, DrawnWhereItRuns) {
  const std::array<QRect, 6> buttons = Buttons();
  const int yTop = 2 + ButtonHeight / 2;
  for (int ports : {4, 6}) {
    SCOPED_TRACE(std::to_string(ports) + " ports");
    QImage image = Blank(8 * ColWidth, 100);
    {
      QPainter painter(&image);
      TQVZDrawer().DrawQVZValve(painter, buttons, YC, ColWidth, Gap, ports, {});
    }
    // Every point of every line is drawn (within a pixel).
    for (const QLineF& line : QVZFlowPathLines(buttons, YC, ColWidth, Gap, ports)) {
      const int steps = std::max(1, static_cast<int>(line.length() / 2));
      for (int k = 0; k <= steps; ++k) {
        const QPointF p = line.pointAt(static_cast<double>(k) / steps);
        ASSERT_TRUE(InkNear(image, p.x(), p.y())) << "(" << p.x() << ", " << p.y() << ")";
      }
    }
    // Between button 4 and button 5 the path climbs only when the house has six positions; a
    // four-port house leaves there at the outlet, which runs down to the inlet height instead.
    const int b4 = buttons[3].left() + buttons[3].width();
    const int climb = (yTop + YC) / 2;
    EXPECT_EQ(InkNear(image, b4 + Gap / 2, climb), ports == 6);
    EXPECT_EQ(InkNear(image, buttons[4].left() - 1, yTop), ports == 6) << "into button 5";
    // Nothing right of the outlet arrow's base.
    const QRect& last = buttons[static_cast<std::size_t>(ports - 1)];
    const int base = last.left() + last.width() + 3 * (Gap / 2) + (ColWidth - 5 * (Gap / 2));
    for (int x = base + 3; x < image.width(); ++x)
      for (int y = 0; y < image.height(); ++y)
        ASSERT_FALSE(Inked(image, x, y)) << "(" << x << ", " << y << ")";
    EXPECT_TRUE(InkNear(image, base, YC));
  }
}

// ---- relief cases ----

TEST(SVDrawReleaseType, SketchAboveCaptionBelow) {
  constexpr int XC = 60, YC2 = 50;
  struct Case {
    TReleaseCalcBase Base;
    std::vector<QPointF> Ink;    // relative to the sketch's centre
    std::vector<QPointF> Empty;  // relative to the sketch's centre
    const char* Why;
  };
  const Case cases[] = {
      {TReleaseCalcBase::rcbExternalHeatSource,
       {{-25, -10}, {0, -10}, {25, -10}, {0, 10}, {30, 0}, {-30, 0}},
       {{0, 0}, {34, 0}, {-34, 0}},
       "a vessel with rounded ends"},
      {TReleaseCalcBase::rcbInternalHeatSource, {{0, -10}, {30, 0}, {-30, 0}}, {{0, 0}}, "the same vessel"},
      {TReleaseCalcBase::rcbCompressor,
       {{10, 0}, {-10, 0}, {0, -10}, {0, 10}, {-20, 0}, {20, 0}, {1, -6}},
       {{0, 0}, {-24, 0}},
       "a compressor with its pipes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    QImage image = Blank(2 * XC, 2 * YC2);
    TSVDrawReleaseType drawer;
    drawer.SetPenWidth(1.51);
    {
      QPainter painter(&image);
      drawer.DrawComponent(painter, XC, YC2, QStringLiteral("Caption"), c.Base, {});
    }
    EXPECT_EQ(drawer.PicRect(), QRectF(2 - XC, 2 - YC2, 2 * XC - 4, YC2 - 4));
    const QPointF centre = drawer.PicRect().center() + QPointF(XC, YC2);
    for (const QPointF& p : c.Ink)
      EXPECT_TRUE(InkNear(image, centre.x() + p.x(), centre.y() + p.y())) << p.x() << ", " << p.y();
    for (const QPointF& p : c.Empty)
      EXPECT_FALSE(InkNear(image, centre.x() + p.x(), centre.y() + p.y())) << p.x() << ", " << p.y();
    // The caption lies in the lower half.
    QImage lower = image.copy(0, YC2 + 2, 2 * XC, YC2 - 4);
    EXPECT_TRUE(InkBounds(lower).has_value());
  }
  // The mass flow: a letter with its dot above, inside the sketch's area.
  QImage image = Blank(2 * XC, 2 * YC2);
  TSVDrawReleaseType drawer;
  {
    QPainter painter(&image);
    drawer.DrawComponent(painter, XC, YC2, QString(), TReleaseCalcBase::rcbMassFlow, {});
  }
  const auto ink = InkBounds(image);
  ASSERT_TRUE(ink);
  EXPECT_TRUE(QRectF(drawer.PicRect().translated(XC, YC2)).adjusted(-1, -1, 1, 1).contains(QRectF(*ink)));
  EXPECT_TRUE(InkNear(image, drawer.PicRect().center().x() + XC + 2, drawer.PicRect().top() + YC2 + 4))
      << "the dot above the letter";
}

} // namespace
} // namespace fp
