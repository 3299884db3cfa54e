#include "model/KqGeometry.h"

#include <cstddef>

namespace fp {

int Orientation(double x1, double y1, double x2, double y2, double x3, double y3) {
  const double cross = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
  return (cross > 0.0) - (cross < 0.0);
}

bool SegmentsIntersect(double Ax, double Ay, double Bx, double By, double Cx, double Cy, double Dx, double Dy) {
  return Orientation(Ax, Ay, Bx, By, Cx, Cy) != Orientation(Ax, Ay, Bx, By, Dx, Dy) &&
         Orientation(Cx, Cy, Dx, Dy, Ax, Ay) != Orientation(Cx, Cy, Dx, Dy, Bx, By);
}

bool PointInPolygon(const TPolygon2D& Polygon, double x, double y, double RefX, double RefY) {
  std::size_t crossings = 0;
  for (std::size_t k = 0; k < Polygon.size(); ++k) {
    const TPoint2D& from = Polygon[k];
    const TPoint2D& to = Polygon[(k + 1) % Polygon.size()];
    if (SegmentsIntersect(from.x, from.y, to.x, to.y, x, y, RefX, RefY))
      ++crossings;
  }
  return crossings % 2 == 1;
}

} // namespace fp
