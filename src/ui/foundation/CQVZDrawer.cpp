/*
 * Paints line symbols with QPainter from fixed coordinates around a centre. A module picture
 * number first becomes a kind and a set of modifiers; DrawComponent then moves and scales the
 * canvas, sets the offset that P, L and R add to their points, and calls the part drawers for
 * body, wheel, coil, head or float. Those parts use the painter and colour that Begin stores, so
 * they work only between Begin and End. The housing's path is first computed as plain lines and
 * then drawn unscaled in canvas coordinates. The relief sketches stand apart from this base and
 * save and restore the painter themselves.
 */
#include "ui/foundation/CQVZDrawer.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace fp {

namespace {

// Arcs are given as on the screen: angles from the 3 o'clock position, positive sweeps
// clockwise (y points down); the painter counts them the other way round.
void ArcTo(QPainterPath& Path, const QRectF& Rect, double StartDeg, double SweepDeg) {
  // For example, start -90 and sweep 180 reach the painter as 90 and -180: from the top, over the
  // right side, to the bottom.
  Path.arcTo(Rect, -StartDeg, -SweepDeg);
}

// The letters of a module symbol stand this much right of their rectangle's middle.
constexpr double TextNudge = 0.4;

// Points of a 96-dpi drawing on a device of any resolution.
double PointSizeOnDevice(double SizePt, const QPaintDevice* Device) {
  // A font's pixel height is points * dpi / 72, so scaling by 96 / dpi cancels the device: 8
  // points give about 10.7 pixels at 96 dpi, and at 192 dpi the 4 points returned give the same.
  // Without a device, or with a dpi of 0, the size stays as given.
  const int dpi = Device ? Device->logicalDpiY() : 96;
  return SizePt * 96.0 / (dpi > 0 ? dpi : 96);
}

} // namespace

QColor DrawingLineColor(const TDrawDetails& Details) {
  if (Details.Palette != nullptr) {
    QColor color = Details.Palette->color(Details.Group, Details.Role);
    if (color.isValid()) {
      // Palette colours may be translucent; crossing strokes would then show darker where they
      // overlap.
      color.setAlpha(255);
      return color;
    }
  }
  return QColor(8, 0, 0);
}

// ---- TGDIPlusDrawer ----

void TGDIPlusDrawer::Begin(QPainter& ACanvas, const TDrawDetails& Details) {
  // The painter is borrowed until End, which undoes the save below. Each Begin needs its End, or
  // the caller's painter keeps the changed state.
  FGraphics = &ACanvas;
  ACanvas.save();
  ACanvas.setRenderHint(QPainter::Antialiasing, true);
  ACanvas.setRenderHint(QPainter::TextAntialiasing, true);
  // The colour must be set before the pen is made, since PenOfWidth reads FPenColor.
  FPenColor = DrawingLineColor(Details);
  FPen = PenOfWidth(FPenWidth);
  ACanvas.setPen(FPen);
  ACanvas.setBrush(Qt::NoBrush);
}

void TGDIPlusDrawer::End() {
  if (FGraphics != nullptr)
    FGraphics->restore();
  FGraphics = nullptr;
}

QPen TGDIPlusDrawer::PenOfWidth(double Width, Qt::PenStyle Style) const {
  // Flat caps end a line exactly at its given points, and mitred joins keep the corners of
  // outlines sharp.
  QPen pen(FPenColor, Width, Style, Qt::FlatCap, Qt::MiterJoin);
  return pen;
}

void TGDIPlusDrawer::DrawText(const QString& Text, const QRectF& Rect, double SizePt, bool Italic,
                              const QString& FontName) {
  QFont font(FontName);
  font.setPointSizeF(PointSizeOnDevice(SizePt, FGraphics->device()));
  font.setItalic(Italic);
  font.setBold(false);
  // Font, pen and a possible flip are for this text only; the restore gives the symbol's own pen
  // back to the lines drawn after it.
  FGraphics->save();
  FGraphics->setFont(font);
  FGraphics->setPen(FPenColor);
  // m22 is the vertical scale of the current transform; it is negative when DrawComponent has
  // flipped the symbol.
  if (FGraphics->transform().m22() < 0) {
    // A symbol drawn upside down keeps its letters readable: an "M" must not read "W".
    FGraphics->translate(Rect.center());
    // With the origin at the rectangle's centre, this second flip cancels the first one for the
    // letters but leaves the text where it was.
    FGraphics->scale(1, -1);
    FGraphics->drawText(Rect.translated(-Rect.center()), Qt::AlignCenter, Text);
  } else {
    FGraphics->drawText(Rect, Qt::AlignCenter, Text);
  }
  FGraphics->restore();
}

// ---- module symbols ----

TModuleDrawing ModuleDrawingOfImage(int ImageIndex) {
  using enum TDrawModuleKind;
  using enum TValveModifier;
  // Numbers that share a result show the same symbol. Number 8 carries two modifiers, and
  // DrawValve draws both.
  switch (ImageIndex) {
    case 0: return {dmkValve, {vmTCE}};
    case 1:
    case 2: return {dmkTopCover, {}};
    case 3: return {dmkValve, {vmCheck}};
    case 4: return {dmkValve, {vmSolenoid}};
    case 5: return {dmkValve, {vmHandSolenoid}};
    case 6: return {dmkFilter, {}};
    case 7: return {dmkValve, {vmMotor}};
    case 8: return {dmkValve, {vmHand, vmCheck}};
    case 9: return {dmkManualOpening, {}};
    case 10:
    case 11: return {dmkValve, {vmHand, vmControl}};
    case 12:
    case 13: return {dmkValve, {vmHand}};
    case 14:
    case 15: return {dmkWelding, {}};
    case 16: return {dmkValve, {vmControl}};
    case 17: return {dmkFloat, {}};
    case 18: return {dmkFloatSpring, {}};
    // The button passes -1 while it has no handler and so gets a plain valve too.
    default: return {dmkValve, {}};
  }
}

QRectF TQVZModuleDrawer::R(double X1, double Y1, double X2, double Y2) const {
  // Both corners count as inside, hence the + 1: with no offset, R(-20, -10, 20, 10) is 41 wide
  // and 21 high and reaches to x = 21 and y = 11.
  return {X1 + FDX, Y1 + FDY, X2 - X1 + 1, Y2 - Y1 + 1};
}

void TQVZModuleDrawer::DrawComponent(QPainter& ACanvas, int XCenter, int YCenter, TDrawModuleKind DrawModuleKind,
                                     TValveModifierSet ValveModifiers, bool FlipHorizontal,
                                     const TDrawDetails& Details) {
  using enum TDrawModuleKind;
  using enum TValveModifier;
  Begin(ACanvas, Details);
  // Moving comes before scaling, so the centre stays in canvas pixels and only the symbol grows
  // around it. The pen grows too: width 1.75 at scale 1.25 draws about 2.2 pixels.
  ACanvas.translate(XCenter, YCenter);
  ACanvas.scale(FScale, FlipHorizontal ? -FScale : FScale);
  FDX = 0;
  // Only modifiers that put something above the body count here. A check or control mark alone
  // leaves the valve at its centre.
  const bool headed = ValveModifiers.Contains(vmHand) || ValveModifiers.Contains(vmSolenoid) ||
                      ValveModifiers.Contains(vmHandSolenoid) || ValveModifiers.Contains(vmMotor) ||
                      ValveModifiers.Contains(vmTCE);
  // With 7, a hand wheel whose top is at -35 starts at -28, and the body's middle moves from 0 to
  // 7.
  FDY = DrawModuleKind == dmkValve && headed ? 7 : 0;

  switch (DrawModuleKind) {
    case dmkValve:
      DrawValve(ValveModifiers, FlipHorizontal);
      break;
    case dmkFilter: {
      ACanvas.drawRect(R(-20, -10, 20, 10));
      // The solid outline is already painted, so the dashes affect only the middle line; End
      // brings back the caller's pen.
      ACanvas.setPen(PenOfWidth(FPenWidth, Qt::DashLine));
      ACanvas.drawLine(L(0, -10, 0, 10));
      break;
    }
    case dmkFloat:
      DrawFloat();
      break;
    case dmkFloatSpring:
      DrawFloat();
      // The float's box reaches from y = -10 to y = 11, and this bar at double width crosses its
      // full height.
      ACanvas.setPen(PenOfWidth(2 * FPenWidth));
      ACanvas.drawLine(L(-16, -10, -16, 11));
      break;
    case dmkTopCover:
      ACanvas.setPen(PenOfWidth(FPenWidth + 0.5));
      ACanvas.drawLine(L(-10, 0, 10, 0));
      break;
    case dmkWelding:
      ACanvas.setPen(PenOfWidth(FPenWidth + 0.5));
      ACanvas.drawLine(L(-10, 5, 10, 5));
      ACanvas.drawLine(L(0, 5, 0, -5));
      // A filled dot without outline, 6 by 6 around (0, 5), covers the joint of the two lines.
      ACanvas.setPen(Qt::NoPen);
      ACanvas.setBrush(FPenColor);
      ACanvas.drawEllipse(R(-3, 2, 2, 7));
      break;
    case dmkManualOpening:
      // Must be set before the wheel is drawn, because P, L and R read the offset at each call.
      FDY = 10;
      DrawHandWheel(0, 0);
      break;
  }
  End();
}

void TQVZModuleDrawer::DrawValve(TValveModifierSet ValveModifiers, bool FlipHorizontal) {
  using enum TValveModifier;
  QPainter& g = *FGraphics;
  // Two triangles meeting at the centre.
  QPainterPath body;
  // One outline makes both triangles: down the left side, across to the upper right, down the
  // right side and back. The two diagonals cross at (0, 0).
  body.moveTo(P(-20, -10));
  body.lineTo(P(-20, 10));
  body.lineTo(P(20, -10));
  body.lineTo(P(20, 10));
  body.closeSubpath();
  g.drawPath(body);

  // An open V below the body, shared by the control, motor and TCE valves. Its ends (-6, 3) and
  // (6, 3) lie on the body's sloping edges, which follow y = x / 2 and y = -x / 2.
  const auto controlMark = [this, &g] {
    QPainterPath mark;
    mark.moveTo(P(-6, 3));
    mark.lineTo(P(0, 15));
    mark.lineTo(P(6, 3));
    g.drawPath(mark);
  };
  if (ValveModifiers.Contains(vmControl))
    controlMark();
  if (ValveModifiers.Contains(vmHand))
    DrawHandWheel(0, 0);
  if (ValveModifiers.Contains(vmSolenoid))
    DrawSolenoid(0, 0);
  // Wheel and coil stand side by side, so their stems end at y = -5, where the sloping edges are
  // at x = 10 and x = -10, and not at the centre.
  if (ValveModifiers.Contains(vmHandSolenoid)) {
    DrawHandWheel(10, -5);
    DrawSolenoid(-10, -5);
  }
  if (ValveModifiers.Contains(vmMotor)) {
    controlMark();
    DrawHead(QStringLiteral("M"));
  }
  if (ValveModifiers.Contains(vmTCE)) {
    controlMark();
    DrawHead(QStringLiteral("TCE"));
  }
  if (ValveModifiers.Contains(vmCheck)) {
    // The dots need a brush and no pen; without the restore, shapes drawn later would be filled
    // and lose their outline.
    g.save();
    g.setPen(Qt::NoPen);
    g.setBrush(FPenColor);
    // The dot stays above the body's left end on the screen also when the drawing is flipped: y
    // from 6 to 14 then appears as -14 to -6, the span of the unflipped one.
    g.drawEllipse(FlipHorizontal ? R(-24, 6, -17, 13) : R(-24, -14, -17, -7));
    g.drawEllipse(R(-4, -4, 3, 3));
    g.restore();
  }
}

// The hand wheel above the body at X: its stem from y = -14 down to StemEnd, the lower half of
// the wheel and the letter H.
void TQVZModuleDrawer::DrawHandWheel(double X, double StemEnd) {
  QPainter& g = *FGraphics;
  g.drawLine(L(X, -14, X, StemEnd));
  QPainterPath wheel;
  const QRectF square(X - 10 + FDX, -35 + FDY, 20, 20);
  // Puts the path at the arc's first point; otherwise arcTo would first draw a line from the
  // origin to it.
  wheel.arcMoveTo(square, 0);
  ArcTo(wheel, square, 0, 180);
  g.drawPath(wheel);
  DrawText(QStringLiteral("H"), R(X - 11, -35, X + 10, -15).translated(TextNudge, 0), 8);
}

void TQVZModuleDrawer::DrawSolenoid(double X, double StemEnd) {
  QPainter& g = *FGraphics;
  g.drawLine(L(X, -14, X, StemEnd));
  // One stroke, relative to X: a box 8 wide from y = -30 to -15, crossed by a slanted line from
  // (4, -20) to (-4, -25). Starting at the left end of the slant lets the pen draw it all without
  // lifting.
  static constexpr double coil[][2] = {{-4, -25}, {-4, -30}, {4, -30}, {4, -20},
                                       {-4, -25}, {-4, -15}, {4, -15}, {4, -20}};
  QPainterPath path;
  path.moveTo(P(X + coil[0][0], coil[0][1]));
  for (std::size_t i = 1; i < std::size(coil); ++i)
    path.lineTo(P(X + coil[i][0], coil[i][1]));
  g.drawPath(path);
}

// The round head of a motor or TCE actuator on its stem.
void TQVZModuleDrawer::DrawHead(const QString& Text) {
  QPainter& g = *FGraphics;
  // The stem starts at -9, the lower edge of the head: R(-11, -30, 10, -10) is 21 high.
  g.drawLine(L(0, -9, 0, 0));
  const QRectF head = R(-11, -30, 10, -10);
  g.drawEllipse(head);
  // A single letter gets 8 points; "TCE" gets 6 to fit the circle 22 wide.
  DrawText(Text, head.translated(TextNudge, 0), Text.size() == 1 ? 8 : 6);
}

void TQVZModuleDrawer::DrawFloat() {
  QPainter& g = *FGraphics;
  g.drawRect(R(-20, -10, 10, 10));
  // Left-top (-10, 8), 9 wide, 3 high upwards.
  g.drawEllipse(QRectF(P(-10, 5), QSizeF(9, 3)));
  g.drawLine(L(10, 0, 20, 0));
  g.drawLine(L(-2, 6, 10, 0));
  // These three lines lead from the box's lower edge at y = 11 round its corner and up to the line
  // at y = 0.
  g.drawLine(L(4, 11, 4, 14));
  g.drawLine(L(4, 14, 16, 14));
  g.drawLine(L(16, 14, 16, 0));
}

// ---- the housing's flow path ----

std::vector<QLineF> QVZFlowPathLines(const std::array<QRect, 6>& BtnRects, int YC, int ColWidth, int BtnDX,
                                     int ModCnt) {
  // Integer halves: a gap of 20 or 21 gives 10. With ColWidth 100 the arrow is 50 long, from x =
  // 30 to 80, and the pipe rises at x = 90. ColWidth must exceed 5 * half, or the arrows shrink to
  // nothing or turn round.
  const int half = BtnDX / 2;
  const int width = ColWidth - 5 * half;
  const int hw = width / 2;
  const auto middle = [](const QRect& R) { return R.top() + R.height() / 2; };
  // QRect::right() is left + width - 1, one pixel short of the edge where the pipe has to start.
  const auto rightEdge = [](const QRect& R) { return R.left() + R.width(); };
  // The first two buttons give the heights for both rows, so the others must be aligned with them.
  const int yTop = middle(BtnRects[0]);
  const int yBot = middle(BtnRects[1]);
  const int x0 = 3 * half;
  std::vector<QLineF> lines;
  const auto line = [&lines](int X1, int Y1, int X2, int Y2) { lines.emplace_back(X1, Y1, X2, Y2); };

  // The inlet arrow, then up into button 1.
  line(x0, YC - hw, x0, YC + hw);
  line(x0, YC + hw, x0 + width, YC);
  line(x0 + width, YC, x0, YC - hw);
  line(x0 + width, YC, x0 + width + half, YC);
  line(x0 + width + half, YC, x0 + width + half, yTop);
  line(x0 + width + half, yTop, BtnRects[0].left(), yTop);

  // From each button to the next, down from the top row and up from the bottom row.
  const int last = ModCnt >= 5 ? 6 : 4;
  for (int i = 1; i < last; ++i) {
    const int b = rightEdge(BtnRects[static_cast<std::size_t>(i - 1)]);
    const int next = BtnRects[static_cast<std::size_t>(i)].left();
    // i is the index of the next button: i = 1 leads from button 1 on top down to button 2, i = 2
    // from there up to button 3.
    const bool down = i % 2 == 1;
    const int from = down ? yTop : yBot;
    const int to = down ? yBot : yTop;
    line(b, from, b + half, from);
    line(b + half, from, b + half, to);
    line(b + half, to, next, to);
  }

  // Out of the last button (a bottom one) down to the outlet arrow.
  const int h = rightEdge(BtnRects[static_cast<std::size_t>(last - 1)]);
  line(h, yBot, h + 2 * half, yBot);
  line(h + 2 * half, yBot, h + 2 * half, YC);
  line(h + 2 * half, YC, h + 3 * half, YC);
  const int tip = h + 3 * half;
  // The outlet triangle has its point at the pipe and its flat side to the right.
  line(tip, YC, tip + width, YC - hw);
  line(tip + width, YC - hw, tip + width, YC + hw);
  line(tip + width, YC + hw, tip, YC);
  return lines;
}

void TQVZDrawer::DrawQVZValve(QPainter& ACanvas, const std::array<QRect, 6>& BtnRects, int YC, int ColWidth,
                              int BtnDX, int ModCnt, const TDrawDetails& Details) {
  Begin(ACanvas, Details);
  for (const QLineF& line : QVZFlowPathLines(BtnRects, YC, ColWidth, BtnDX, ModCnt))
    ACanvas.drawLine(line);
  End();
}

// ---- relief cases ----

void TSVDrawReleaseType::DrawComponent(QPainter& ACanvas, int XCenter, int YCenter, const QString& ACaption,
                                       TReleaseCalcBase ReleaseCalcBase, const TDrawDetails& Details) {
  ACanvas.save();
  ACanvas.setRenderHint(QPainter::Antialiasing, true);
  ACanvas.setRenderHint(QPainter::TextAntialiasing, true);
  FFontName = ACanvas.font().family();
  FLineColor = DrawingLineColor(Details);
  FDX = 0;
  FDY = 0;
  // From here (0, 0) is the middle of the area, which reaches from -XCenter to XCenter and from
  // -YCenter to YCenter.
  ACanvas.translate(XCenter, YCenter);

  // The caption in the lower half, in the canvas's font.
  QFont captionFont = ACanvas.font();
  captionFont.setBold(false);
  captionFont.setItalic(false);
  ACanvas.setFont(captionFont);
  ACanvas.setPen(FLineColor);
  // A caption wider than the button wraps rather than being cut at its edges.
  ACanvas.drawText(QRectF(2 - XCenter, 2, 2 * XCenter - 4, YCenter - 4), Qt::AlignCenter | Qt::TextWordWrap, ACaption);

  // The upper half less a margin of 2 pixels, relative to the centre: XCenter 60 and YCenter 40
  // give left -58, top -38, 116 by 36, with its middle at (0, -20).
  FPicRect = QRectF(2 - XCenter, 2 - YCenter, 2 * XCenter - 4, YCenter - 4);
  const double cx = FPicRect.center().x() + FDX;
  const double cy = FPicRect.center().y() + FDY;
  // Width 0, the initial value, is Qt's cosmetic pen: one pixel at any scale.
  QPen pen(FLineColor, FPenWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  ACanvas.setPen(pen);
  ACanvas.setBrush(Qt::NoBrush);

  switch (ReleaseCalcBase) {
    case TReleaseCalcBase::rcbExternalHeatSource:
    case TReleaseCalcBase::rcbInternalHeatSource: {
      // A lying vessel with rounded ends, one closed outline.
      QPainterPath vessel;
      vessel.moveTo(cx - 25, cy - 10);
      vessel.lineTo(cx + 25, cy - 10);
      // The arc starts at the top of its rectangle, (cx + 25, cy - 10), just where the line ended,
      // so no extra edge appears; the left end mirrors this.
      ArcTo(vessel, QRectF(cx + 20, cy - 10, 10, 20), -90, 180);
      vessel.lineTo(cx - 25, cy + 10);
      ArcTo(vessel, QRectF(cx - 30, cy - 10, 10, 20), 90, 180);
      vessel.closeSubpath();
      ACanvas.drawPath(vessel);
      break;
    }
    case TReleaseCalcBase::rcbCompressor:
      ACanvas.drawEllipse(QRectF(cx - 10, cy - 10, 20, 20));
      // The two chords draw closer from left to right, from 14 apart to 10.
      ACanvas.drawLine(QLineF(cx - 6, cy - 7, cx + 8, cy - 5));
      ACanvas.drawLine(QLineF(cx - 6, cy + 7, cx + 8, cy + 5));
      ACanvas.drawLine(QLineF(cx - 20, cy, cx - 10, cy));
      ACanvas.drawLine(QLineF(cx + 10, cy, cx + 20, cy));
      break;
    case TReleaseCalcBase::rcbMassFlow: {
      QFont font(QStringLiteral("Arial"));
      font.setPointSizeF(PointSizeOnDevice(14, ACanvas.device()));
      font.setItalic(true);
      ACanvas.setFont(font);
      ACanvas.setPen(FLineColor);
      ACanvas.drawText(FPicRect, Qt::AlignCenter, QStringLiteral("m"));
      // The dot over the m, as in the usual sign for a mass flow: filled, without outline, 2
      // pixels below the top of the sketch's area.
      ACanvas.setPen(Qt::NoPen);
      ACanvas.setBrush(FLineColor);
      ACanvas.drawEllipse(QRectF(cx, FPicRect.top() + 2, 4, 4));
      break;
    }
  }
  ACanvas.restore();
}

} // namespace fp
