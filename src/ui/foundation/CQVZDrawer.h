#pragma once
// The small line drawings the station screens paint themselves: the symbol of a valve-station
// module on its button (valve body with hand wheel, coil, motor or check ball, filter, float,
// covers), the flow path of a whole station housing that zig-zags from the inlet through the
// module buttons to the outlet, and the sketch of a safety valve's relief case (vessel,
// compressor, mass flow) on the buttons of the safety-valve screen. Each drawing is given in
// pixels around a centre; its lines take the text colour of the widget it is drawn on, so that it
// follows light and dark looks.

#include <QColor>
#include <QLineF>
#include <QPalette>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QString>

#include <array>
#include <vector>

#include "model/UCommonTypes.h"
#include "properties/UEnumNames.h"

class QPainter;

namespace fp {

// Where a drawing takes its line colour: a colour role of the palette of the widget it is drawn
// on, in the widget's state. Without a palette (no look in use) the lines are near black.
struct TDrawDetails {
  const QPalette* Palette = nullptr;
  QPalette::ColorGroup Group = QPalette::Active;
  QPalette::ColorRole Role = QPalette::ButtonText;
};

// The line colour of a drawing: the palette's colour when one is given and valid, else red 8,
// green 0, blue 0; always opaque.
QColor DrawingLineColor(const TDrawDetails& Details);

// The common set-up of the drawings: anti-aliased painting, one pen of the line colour and the
// drawer's width, texts in that colour centred in their rectangles.
class TGDIPlusDrawer {
public:
  TGDIPlusDrawer() = default;
  virtual ~TGDIPlusDrawer() = default;

  double PenWidth() const { return FPenWidth; }
  void SetPenWidth(double Value) { FPenWidth = Value; }

protected:
  // Saves the painter's state, switches anti-aliasing on and makes the pen; End restores.
  void Begin(QPainter& ACanvas, const TDrawDetails& Details);
  void End();
  // Text centred horizontally and vertically in Rect, in Arial (or FontName) of SizePt points
  // (points of a 96-dpi drawing), regular or italic; upright also in a drawing turned upside
  // down.
  void DrawText(const QString& Text, const QRectF& Rect, double SizePt, bool Italic = false,
                const QString& FontName = QStringLiteral("Arial"));
  // A pen of the line colour with another width (and dash style).
  QPen PenOfWidth(double Width, Qt::PenStyle Style = Qt::SolidLine) const;

  QPainter* FGraphics = nullptr;
  QPen FPen;
  QColor FPenColor;
  double FPenWidth = 1.75;
};

// What a module symbol shows.
enum class TDrawModuleKind { dmkValve, dmkFilter, dmkFloat, dmkFloatSpring, dmkTopCover, dmkWelding, dmkManualOpening };
template <>
struct TEnumInfo<TDrawModuleKind> {
  static constexpr std::array<std::string_view, 7> Names{"dmkValve",      "dmkFilter",  "dmkFloat",        "dmkFloatSpring",
                                                         "dmkTopCover",   "dmkWelding", "dmkManualOpening"};
};
// What a valve body carries.
enum class TValveModifier { vmHand, vmSolenoid, vmHandSolenoid, vmMotor, vmTCE, vmCheck, vmControl };
using TValveModifierSet = TEnumSet<TValveModifier>;

// The symbol of a module button picture (as the station's module handler numbers them: 0 for the
// first module drawing): the kind and, for a valve, what it carries. Any other picture is a
// plain valve.
struct TModuleDrawing {
  TDrawModuleKind Kind = TDrawModuleKind::dmkValve;
  TValveModifierSet Modifiers;
};
TModuleDrawing ModuleDrawingOfImage(int ImageIndex);

// The symbol of one module. Every point is moved by (FDX, FDY): a valve with a hand wheel, coil,
// motor or TCE head stands 7 pixels lower so that the whole symbol is centred, a manual opening
// 10 pixels.
class TQVZModuleDrawer : public TGDIPlusDrawer {
public:
  // Draws the symbol around (XCenter, YCenter); FlipHorizontal mirrors it about the horizontal
  // axis (drawn upside down, for the lower module row), its letters staying upright.
  void DrawComponent(QPainter& ACanvas, int XCenter, int YCenter, TDrawModuleKind DrawModuleKind,
                     TValveModifierSet ValveModifiers, bool FlipHorizontal, const TDrawDetails& Details);
  // The symbol is drawn this many times its size around its centre (the module buttons: 1.25).
  double Scale() const { return FScale; }
  void SetScale(double Value) { FScale = Value; }

private:
  void DrawValve(TValveModifierSet ValveModifiers, bool FlipHorizontal);
  void DrawHandWheel(double X, double StemEnd);
  void DrawSolenoid(double X, double StemEnd);
  void DrawHead(const QString& Text);
  void DrawFloat();
  // Point and rectangle moved by (FDX, FDY); a rectangle by its two corners, both inside.
  QPointF P(double X, double Y) const { return {X + FDX, Y + FDY}; }
  QLineF L(double X1, double Y1, double X2, double Y2) const { return {P(X1, Y1), P(X2, Y2)}; }
  QRectF R(double X1, double Y1, double X2, double Y2) const;

  int FDX = 0;
  int FDY = 0;
  double FScale = 1.0;
};

// The flow path of a station housing: the inlet arrow, the zig-zag through the module buttons
// (odd positions on the top row, even ones on the bottom row) and the outlet arrow after the last
// button of the house, as straight lines.
// BtnRects: the bounds of the buttons of positions 1-6 on the drawing; YC: the height of the
// inlet and outlet; ColWidth and BtnDX: the width of a module column and the gap between two
// buttons, from which pipe and arrow sizes follow; ModCnt: the house's positions (4 or 6).
std::vector<QLineF> QVZFlowPathLines(const std::array<QRect, 6>& BtnRects, int YC, int ColWidth, int BtnDX, int ModCnt);

class TQVZDrawer : public TGDIPlusDrawer {
public:
  void DrawQVZValve(QPainter& ACanvas, const std::array<QRect, 6>& BtnRects, int YC, int ColWidth, int BtnDX,
                    int ModCnt, const TDrawDetails& Details);
};

// The sketch of a relief case with its caption: the caption in the lower half of the area
// around the centre, the sketch in the upper half. Thin lines until the screen sets a width.
class TSVDrawReleaseType {
public:
  TSVDrawReleaseType() = default;

  // The area is the rectangle of twice XCenter by twice YCenter; the caption is written in the
  // canvas's font.
  void DrawComponent(QPainter& ACanvas, int XCenter, int YCenter, const QString& ACaption,
                     TReleaseCalcBase ReleaseCalcBase, const TDrawDetails& Details);

  double PenWidth() const { return FPenWidth; }
  void SetPenWidth(double Value) { FPenWidth = Value; }
  // The sketch's area (around the centre) of the last drawing.
  const QRectF& PicRect() const { return FPicRect; }

private:
  int FDX = 0;
  int FDY = 0;
  QString FFontName;
  QColor FLineColor;
  double FPenWidth = 0.0;
  QRectF FPicRect;
};

} // namespace fp
