#include "model/KqGeometry.h"

#include <gtest/gtest.h>

namespace fp {
namespace {

TEST(KqGeometry, Orientation) {
  struct Case {
    double x1, y1, x2, y2, x3, y3;
    int Expected;
    const char* Why;
  } cases[] = {
      {0, 0, 1, 0, 1, 1, 1, "left turn"},
      {0, 0, 1, 0, 1, -1, -1, "right turn"},
      {0, 0, 1, 1, 2, 2, 0, "on one line"},
      {0, 0, 0, 0, 5, 3, 0, "two equal points"},
      {1e5, 300, 2e5, 300, 1.5e5, 300.001, 1, "pressures in Pa against temperatures in K"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Orientation(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3), c.Expected) << c.Why;
}

TEST(KqGeometry, SegmentsIntersect) {
  struct Case {
    double ax, ay, bx, by, cx, cy, dx, dy;
    bool Expected;
    const char* Why;
  } cases[] = {
      {0, 0, 2, 2, 0, 2, 2, 0, true, "an X"},
      {0, 0, 2, 0, 0, 1, 2, 1, false, "parallel"},
      {0, 0, 2, 0, 3, -1, 3, 1, false, "the line would cross, the segment does not reach"},
      {0, 0, 2, 0, 1, 0, 1, 5, true, "an end point touching counts as a crossing"},
      {0, 0, 2, 0, 3, 0, 5, 0, false, "apart on one line"},
      {0, 0, 2, 0, 1, 0, 3, 0, false, "overlapping on one line: all orientations 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SegmentsIntersect(c.ax, c.ay, c.bx, c.by, c.cx, c.cy, c.dx, c.dy), c.Expected) << c.Why;
    EXPECT_EQ(SegmentsIntersect(c.cx, c.cy, c.dx, c.dy, c.ax, c.ay, c.bx, c.by), c.Expected) << c.Why << " (swapped)";
  }
}

TEST(KqGeometry, PointInPolygon) {
  // A motive envelope: gas-cooler pressure in Pa against temperature in K, with a notch so that
  // the polygon is not convex.
  const TPolygon2D envelope = {{60e5, 290}, {120e5, 290}, {120e5, 320}, {90e5, 305}, {60e5, 320}};
  const double refX = 120e5 + 1e7;  // right of every point, as the envelope's preparation puts it
  const double refY = 320.0;
  struct Case {
    double x, y;
    bool Inside;
    const char* Why;
  } cases[] = {
      {90e5, 295, true, "middle"},
      {70e5, 315, true, "left lobe"},
      {115e5, 312, true, "right lobe"},
      {90e5, 315, false, "in the notch"},
      {50e5, 300, false, "pressure too low"},
      {90e5, 285, false, "temperature too low"},
      {130e5, 300, false, "pressure too high"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PointInPolygon(envelope, c.x, c.y, refX, refY), c.Inside) << c.Why;

  EXPECT_FALSE(PointInPolygon({}, 90e5, 295, refX, refY)) << "an empty polygon holds nothing";
  EXPECT_FALSE(PointInPolygon(envelope, 90e5, 295, 91e5, 296)) << "a reference point inside inverts the answer";
  EXPECT_TRUE(PointInPolygon(envelope, 50e5, 300, 91e5, 296));

  const TBoundingBox2D box = EmptyBoundingBox2D;
  EXPECT_EQ(box.MaxX, -1e301) << "a search for the largest coordinate starts below every number";
  EXPECT_EQ(box.MinY, 1e301);
  EXPECT_EQ(ZeroPoint2D.x, 0.0);
}

} // namespace
} // namespace fp
