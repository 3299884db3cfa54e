/*
 * Checks which line of a system diagram lies under the mouse, and that the pictures agree with
 * those areas. The first two tests ask for fixed points. The third draws the SVG pictures from the
 * source folder, finds the pixels that a highlighted variant changes and asks the hit test about
 * their centre. The last one checks another set of pictures, whose pipe lines must continue across
 * the edge where the parts are put together.
 */
#include "ui/foundation/UDiagramHitTest.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TestSupport.h"

namespace fp {
namespace {

// The functions get the current line by reference and return true when they change it. The same
// variable runs through all the calls, so each starts from the line the one before left, and
// moving a call can change what the next one returns.
TEST(DiagramHitTest, TheLineChangesOnlyWhenTheMouseCrossesIntoAnotherArea) {
  int line = 1;
  EXPECT_FALSE(PositionDry(200, 50, line)) << "still the discharge line";
  EXPECT_EQ(line, 1);
  EXPECT_TRUE(PositionDry(100, 50, line)) << "over the suction line";
  EXPECT_EQ(line, 3);
  EXPECT_TRUE(PositionPump(151, 56, line));
  EXPECT_EQ(line, 2);
  EXPECT_TRUE(PositionPumpDefrost(82, 50, line));
  EXPECT_EQ(line, 1) << "the common hot-gas line from x = 82";
  EXPECT_TRUE(PositionPumpDefrost(81, 50, line));
  EXPECT_EQ(line, 2) << "x = 81 is still the left branch";
  EXPECT_TRUE(PositionTrans(88, 67, line));
  EXPECT_EQ(line, 8);
}

// The borders of the areas as the rules write them (">" against ">="), one point each side.
TEST(DiagramHitTest, AreaBordersFallOnTheSideTheRulesGive) {
  struct TCase {
    TSystemType System;
    int X, Y, Line;
    const char* Why;
  } cases[] = {
      {TSystemType::stDry, 10, 85, 3, "y = 85 is not below the liquid border"},
      {TSystemType::stDry, 10, 86, 2, "below it the liquid line"},
      {TSystemType::stDry, 123, 10, 1, "x = 123 belongs to the discharge line"},
      {TSystemType::stPump, 151, 55, 1, "discharge up to y = 55 right of x = 151"},
      {TSystemType::stPump, 117, 56, 2, "liquid line from x = 117 below y = 55"},
      {TSystemType::stPump, 85, 55, 3, "suction from x = 85 above y = 55"},
      {TSystemType::stPump, 84, 80, 5, "wet return down to y = 80"},
      {TSystemType::stPump, 84, 81, 4, "liquid feed below"},
      {TSystemType::stGravity, 84, 81, 4, "gravity shares the pump layout"},
      {TSystemType::stPumpDefrost, 82, 50, 1, "common hot-gas line right of x = 81"},
      {TSystemType::stGravityDefrost, 10, 51, 3, "drain line below y = 50"},
      {TSystemType::stTranscritical, 88, 68, 7, "LT liquid below y = 67"},
      {TSystemType::stTranscritical, 129, 88, 6, "MT suction up to x = 129"},
      {TSystemType::stTranscritical, 170, 88, 3, "gas bypass up to x = 170"},
      {TSystemType::stTranscritical, 171, 88, 1, "discharge beyond"},
      {TSystemType::stTranscritical, 121, 89, 5, "MT liquid up to x = 121"},
      {TSystemType::stTranscritical, 158, 89, 4, "common liquid up to x = 158"},
      {TSystemType::stTranscritical, 159, 89, 2, "gas cooler to receiver beyond"},
      {TSystemType::stNone, 10, 86, 2, "no system type: the dry layout"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(SystemDiagramLineAt(c.System, c.X, c.Y), c.Line) << c.Why;
}

// Draws a picture at the size whose coordinates the hit test uses, so that a pixel's position can
// be passed on as a mouse position unchanged.
QImage RenderDiagram(const std::string& Name) {
  const auto file = test::SourceFolder() / "data" / "pictures" / "systems" / (Name + ".svg");
  QSvgRenderer renderer(QString::fromStdString(file.string()));
  // EXPECT rather than ASSERT, because an ASSERT returns without a value and so does not compile
  // in a function that returns an image.
  EXPECT_TRUE(renderer.isValid()) << file;
  QImage image(SystemDiagramWidth, SystemDiagramHeight, QImage::Format_ARGB32);
  // A new QImage has undefined pixels. Without the same ground under both pictures the comparison
  // would find differences that nobody drew.
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(0, 0, SystemDiagramWidth, SystemDiagramHeight));
  return image;
}

// The picker highlights picture i when the mouse is over line i: the pixels where picture i
// differs from the plain diagram must lie, around their centre, in the area of line i.
TEST(DiagramHitTest, EveryHighlightedLineLiesInItsOwnArea) {
  struct TDiagram {
    TSystemType System;
    const char* Name;
  } diagrams[] = {{TSystemType::stDry, "dry"},
                  {TSystemType::stPump, "pump"},
                  {TSystemType::stPumpDefrost, "pumpdefrost"},
                  {TSystemType::stGravity, "gravity"},
                  {TSystemType::stGravityDefrost, "gravitydefrost"},
                  {TSystemType::stTranscritical, "trans"}};
  for (const TDiagram& d : diagrams) {
    const QImage plain = RenderDiagram(std::string(d.Name) + "_0");
    // Picture 0 is the plain diagram and lines count from 1, so a diagram needs one picture more
    // than it has lines.
    for (int line = 1; line <= SystemDiagramLineCount(d.System); ++line) {
      const std::string name = std::string(d.Name) + "_" + std::to_string(line);
      const QImage variant = RenderDiagram(name);
      long long sumX = 0, sumY = 0, count = 0;
      for (int y = 0; y < SystemDiagramHeight; ++y)
        for (int x = 0; x < SystemDiagramWidth; ++x)
          if (variant.pixel(x, y) != plain.pixel(x, y)) {
            sumX += x;
            sumY += y;
            ++count;
          }
      // Also guards the division below, which would fail with a count of 0.
      ASSERT_GT(count, 50) << name << " highlights nothing";
      // The centre is the mean of the changed pixels: x values of 10, 11 and 15 would give 36 / 3
      // = 12. For a bent line it may lie beside the line itself, but it still has to fall in the
      // line's area.
      const int cx = static_cast<int>(sumX / count), cy = static_cast<int>(sumY / count);
      EXPECT_EQ(SystemDiagramLineAt(d.System, cx, cy), line)
          << name << ": the highlighted pixels centre at (" << cx << ", " << cy << ")";
    }
  }
}

// Unlike RenderDiagram, this keeps the picture's own size and a transparent ground, so that
// positions match the composed overview and the alpha value tells drawn from empty.
QImage RenderPicture(const std::string& Folder, const std::string& Name) {
  const auto file = test::SourceFolder() / "data" / "pictures" / Folder / (Name + ".svg");
  QSvgRenderer renderer(QString::fromStdString(file.string()));
  EXPECT_TRUE(renderer.isValid()) << file;
  QImage image(renderer.defaultSize(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

// A point outside the picture counts as empty, and so does a faint edge with an alpha of 128 or
// less. The range test must come first, since pixel() needs a valid position.
bool Inked(const QImage& Image, int X, int Y) { return Image.valid(X, Y) && qAlpha(Image.pixel(X, Y)) > 128; }

// The evaporator overview is composed from its line parts drawn at x 206 and the tops below,
// with the evaporator picture over them: each line must leave the evaporator picture on its row
// and go on in every part of that line at the same height, across the seam.
TEST(EvaporatorOverviewPicture, EveryLineMeetsItsPartsAcrossTheSeam) {
  constexpr int PartLeft = 206;
  // Top is where the part is placed in the overview and Row is the height of its line there.
  // Inside the part the line therefore lies at Row - Top: 77 - 6 = 71 for "wr" and 531 - 432 = 99
  // for "hg".
  struct TLinePart {
    const char* Prefix;
    int Top, Row;
    std::vector<const char*> Types;
  } parts[] = {{"wr", 6, 77, {"qvz", "ind"}},
               {"dd", 148, 219, {"qvz", "ind", "ind_lf_qvz"}},
               {"lf", 289, 360, {"qvz", "ind", "ind_dd_qvz"}},
               {"hg", 432, 531, {"qvz", "ind_large", "ind_small", "ind_large_icm"}}};
  for (const char* application : {"application_nopipe", "application_pipe"}) {
    const QImage evaporator = RenderPicture("evaporator", application);
    EXPECT_GE(evaporator.height(), 560) << application;
    for (const TLinePart& part : parts) {
      // Looks three pixels left of the seam, at x = 203. The point eight pixels higher must be
      // empty, or a filled area would pass for a line.
      EXPECT_TRUE(Inked(evaporator, PartLeft - 3, part.Row)) << application << " row " << part.Row;
      EXPECT_FALSE(Inked(evaporator, PartLeft - 3, part.Row - 8)) << application << ": a line, not a block";
      for (const char* type : part.Types) {
        const std::string name = std::string(part.Prefix) + "_" + type;
        const QImage piece = RenderPicture("evaporator", name);
        // A part placed at its offset must not reach beyond the right or lower edge of the
        // evaporator picture.
        EXPECT_LE(PartLeft + piece.width(), evaporator.width()) << name;
        EXPECT_LE(part.Top + piece.height(), evaporator.height()) << name;
        // Column 2 of the part is x = 208 in the overview, just right of the seam.
        EXPECT_TRUE(Inked(piece, 2, part.Row - part.Top)) << name << " does not go on at row " << part.Row;
      }
    }
  }
}

} // namespace
} // namespace fp
