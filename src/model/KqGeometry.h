#pragma once
// Plane geometry for operating envelopes: a multi-ejector's motive envelope is a polygon of
// (pressure, temperature) points, and an operating point lies inside when a segment from it to
// a reference point outside crosses the polygon's edges an odd number of times.

#include <vector>

namespace fp {

struct TPoint2D {
  double x = 0.0;
  double y = 0.0;
};

// The points in order; the edges run from each point to the next and from the last back to the
// first.
using TPolygon2D = std::vector<TPoint2D>;

// The box that holds no point yet: any point's coordinates widen it. Searches for the largest
// coordinate start from its maximum (-1e301).
struct TBoundingBox2D {
  double MinX = 1e301;
  double MinY = 1e301;
  double MaxX = -1e301;
  double MaxY = -1e301;
};
inline constexpr TBoundingBox2D EmptyBoundingBox2D{};
inline constexpr TPoint2D ZeroPoint2D{};

// The sign (1, 0 or -1) of (x2 - x1)(y3 - y1) - (x3 - x1)(y2 - y1): 1 when the three points turn
// counter-clockwise, 0 when they lie on one line.
int Orientation(double x1, double y1, double x2, double y2, double x3, double y3);

// True when segment AB crosses segment CD: C and D lie on different sides of AB and A and B on
// different sides of CD. An end point touching the other segment (orientation 0 on one side)
// counts as a crossing.
bool SegmentsIntersect(double Ax, double Ay, double Bx, double By, double Cx, double Cy, double Dx, double Dy);

// True when (x, y) lies inside Polygon: the segment from it to (RefX, RefY) crosses an odd number
// of edges. The reference point must lie outside the polygon (with it inside the answer is
// inverted). An empty polygon holds no point.
bool PointInPolygon(const TPolygon2D& Polygon, double x, double y, double RefX, double RefY);

} // namespace fp
