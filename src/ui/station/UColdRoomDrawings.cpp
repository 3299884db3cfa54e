/*
 * Builds the cold-room drawings as SVG text and renders them to pixmaps. Small helpers each return
 * one SVG fragment, and the picture functions concatenate these between an opening tag with a
 * white background and the closing tag. Later fragments cover earlier ones, so the order of
 * concatenation is the order of painting. Wiring diagrams are laid out from a table of terminals,
 * one column each, and translated while they are drawn, so the same drawing gives different text
 * in another language. The pixmap step uses that text as its cache key.
 */
#include "ui/station/UColdRoomDrawings.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <algorithm>
#include <locale>
#include <sstream>
#include <vector>

#include "properties/UTranslate.h"

namespace fp {

namespace {

// Written into the SVG attributes as they stand. A few fragments further down spell colours and
// the font out as literals, so a change here does not reach those.
constexpr const char* Ink = "#3a3f44";
constexpr const char* Steel = "#9aa5ae";
constexpr const char* Panel = "#e9eef2";
constexpr const char* Accent = "#2f5f8f";
constexpr const char* Heat = "#c8502c";
constexpr const char* Font = "DejaVu Sans";

// The drawing's coordinates are read by the SVG renderer: written with a point whatever locale
// the program's C++ streams are given.
std::ostringstream SvgStream() {
  std::ostringstream s;
  s.imbue(std::locale::classic());
  return s;
}

// Leaves the svg element open: the caller appends its fragments and then the closing tag. The view
// box equals the size, so one drawing unit is one pixel at default size.
std::string Open(int Width, int Height) {
  std::ostringstream s = SvgStream();
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Width << "\" height=\"" << Height
    << "\" viewBox=\"0 0 " << Width << ' ' << Height << "\"><rect width=\"" << Width << "\" height=\"" << Height
    << "\" fill=\"white\"/>";
  return s.str();
}

// Y is the baseline, not the top, which is why labels centred on a symbol pass Y + 4. Anchor
// decides whether X is the middle or, with "end", the right edge of the text. Body is inserted
// unchanged and must already be valid XML text.
std::string Text(double X, double Y, const std::string& Body, int Size = 11, const char* Anchor = "middle",
                 bool Bold = false) {
  std::ostringstream s = SvgStream();
  s << "<text x=\"" << X << "\" y=\"" << Y << "\" font-family=\"" << Font << "\" font-size=\"" << Size
    << "\" text-anchor=\"" << Anchor << "\" fill=\"" << Ink << "\"" << (Bold ? " font-weight=\"bold\"" : "") << ">"
    << Body << "</text>";
  return s.str();
}

// X and Y are the top left corner, unlike Circle, which takes its centre. R rounds the corners; 0
// leaves them square.
std::string Rect(double X, double Y, double W, double H, const char* Fill, const char* Stroke = Ink, double R = 0) {
  std::ostringstream s = SvgStream();
  s << "<rect x=\"" << X << "\" y=\"" << Y << "\" width=\"" << W << "\" height=\"" << H << "\" rx=\"" << R
    << "\" fill=\"" << Fill << "\" stroke=\"" << Stroke << "\" stroke-width=\"1.5\"/>";
  return s.str();
}

std::string LineTo(double X1, double Y1, double X2, double Y2, const char* Stroke = Ink, double Width = 1.5) {
  std::ostringstream s = SvgStream();
  s << "<line x1=\"" << X1 << "\" y1=\"" << Y1 << "\" x2=\"" << X2 << "\" y2=\"" << Y2 << "\" stroke=\"" << Stroke
    << "\" stroke-width=\"" << Width << "\"/>";
  return s.str();
}

std::string Circle(double X, double Y, double R, const char* Fill) {
  std::ostringstream s = SvgStream();
  s << "<circle cx=\"" << X << "\" cy=\"" << Y << "\" r=\"" << R << "\" fill=\"" << Fill << "\" stroke=\"" << Ink
    << "\" stroke-width=\"1.5\"/>";
  return s.str();
}

// The load symbols at the bottom of a diagram.
enum class TLoad { Motor, Heater, Lamp, Coil, Contact, Sensor, Supply };

// Label is drawn as it stands, while Name holds an untranslated key that Diagram translates.
struct TTerminal {
  std::string Label;  // on the terminal strip
  TLoad Load;
  std::string Name;   // under the symbol
};

// Draws the symbol centred on X, Y. It has to stay within 20 units above and below, because
// Diagram ends the incoming wire at Y - 20 and starts the return wire at Y + 20; the tallest
// symbols here reach 16.
std::string Symbol(TLoad Load, double X, double Y) {
  switch (Load) {
  case TLoad::Motor:
    return Circle(X, Y, 14, Panel) + Text(X, Y + 4, "M", 12, "middle", true);
  case TLoad::Heater: {
    std::string s = Rect(X - 8, Y - 16, 16, 32, "#fbe3da", Heat);
    // Three slanted strokes for the heating element, starting at Y - 8, Y and Y + 8. The last ends
    // at Y + 12, inside the box that ends at Y + 16.
    for (int i = 0; i < 3; ++i)
      s += LineTo(X - 8, Y - 8 + 8 * i, X + 8, Y - 4 + 8 * i, Heat, 1.2);
    return s;
  }
  case TLoad::Lamp:
    return Circle(X, Y, 12, "#fff6c8") + LineTo(X - 8, Y - 8, X + 8, Y + 8) + LineTo(X - 8, Y + 8, X + 8, Y - 8);
  case TLoad::Coil:
    return Rect(X - 12, Y - 10, 24, 20, Panel) + LineTo(X - 12, Y + 10, X + 12, Y - 10);
  case TLoad::Contact:
    // An open contact: the blade swings out to X + 9 and ends at Y + 6, short of the lower lead
    // that begins at Y + 8.
    return LineTo(X, Y - 16, X, Y - 6) + LineTo(X, Y - 6, X + 9, Y + 6) + LineTo(X, Y + 8, X, Y + 16);
  case TLoad::Sensor:
    return Rect(X - 5, Y - 16, 10, 32, Steel, Ink, 5);
  case TLoad::Supply:
    return Circle(X, Y, 10, "white") + Text(X, Y + 4, "~", 12);
  }
  return {};
}

// Draws one column per terminal: strip label, wire, symbol and name from top to bottom. Title is
// an untranslated key, Controller is shown as given. The height is fixed and only the width grows:
// ten terminals give 60 + 660 = 720.
std::string Diagram(const std::string& Title, const std::string& Controller, const std::vector<TTerminal>& Terminals) {
  const double step = 66.0;
  const double left = 30.0;
  const int width = static_cast<int>(left * 2 + step * static_cast<double>(Terminals.size()));
  const int height = 300;
  std::string s = Open(width, height);
  s += Text(width / 2.0, 22, tr(Title), 14, "middle", true);
  // The limits start crossed over, so the first power load sets both. If there is none, barLeft
  // stays greater than barRight and the conductor is skipped; a single load makes them equal,
  // which skips it too.
  double barLeft = width;
  double barRight = 0.0;
  // The controller with its terminal strip along its lower edge.
  s += Rect(left - 10, 36, width - 2 * (left - 10), 70, Panel, Ink, 6);
  s += Text(width / 2.0, 62, Controller, 13, "middle", true);
  for (std::size_t i = 0; i < Terminals.size(); ++i) {
    // Centre of the column: 30 + 66 * 0.5 = 63 for the first terminal, 129 for the second.
    const double x = left + step * (static_cast<double>(i) + 0.5);
    const TTerminal& t = Terminals[i];
    s += Rect(x - 18, 82, 36, 18, "white");
    s += Text(x, 95, t.Label, 10, "middle", true);
    const bool supply = t.Load == TLoad::Supply;
    s += LineTo(x, 100, x, 180, supply ? Accent : Ink);
    s += Symbol(t.Load, x, 200);
    // The power loads return on the common conductor; supply, contacts and sensors do not.
    const bool power = t.Load == TLoad::Motor || t.Load == TLoad::Heater || t.Load == TLoad::Lamp ||
                       t.Load == TLoad::Coil;
    if (power) {
      s += LineTo(x, 220, x, 240);
      barLeft = std::min(barLeft, x);
      barRight = std::max(barRight, x);
    }
    // Two lines of name under the symbol, split at the first space.
    const std::string name = tr(t.Name);
    // "Cond. fans 2" becomes "Cond." above "fans 2". Without a space find returns npos, and
    // substr(0, npos) then yields the whole name for the first line.
    const std::size_t space = name.find(' ');
    s += Text(x, 256, name.substr(0, space), 10);
    if (space != std::string::npos)
      s += Text(x, 270, name.substr(space + 1), 10);
  }
  // The common return conductor of the loads.
  if (barLeft < barRight) {
    // Spans from the first to the last power load, whatever lies between. In the one-phase diagram
    // these are the third and sixth terminals, so it runs from x = 195 to 393, and its label ends
    // at 393 below the names.
    s += LineTo(barLeft, 240, barRight, 240, Steel, 1.2);
    s += Text(barRight, 290, "N / PE", 10, "end");
  }
  return s + "</svg>\n";
}

// Draws the front of a controller with the name beneath it. The three-phase housing is wider and
// lower, 150 by 120 against 110 by 130, and both are centred: x is 25 or 45 in a picture 200 wide.
std::string ControllerPicture(const std::string& Name, bool ThreePhase) {
  const int width = 200;
  const int height = 170;
  std::string s = Open(width, height);
  const double w = ThreePhase ? 150 : 110;
  const double h = ThreePhase ? 120 : 130;
  const double x = (width - w) / 2;
  s += Rect(x, 10, w, h, Panel, Ink, 8);
  s += Rect(x + 15, 25, w - 30, 30, "#20303c", Ink, 3);
  // The reading is a fixed sample, not a value from the room. It is written out because Text
  // always uses the ink colour.
  s += "<text x=\"100\" y=\"47\" font-family=\"DejaVu Sans\" font-size=\"16\" font-weight=\"bold\" "
       "text-anchor=\"middle\" fill=\"#7fe08a\">-18.5</text>";
  // Four buttons spread evenly, the outer ones 22 from the housing's edges. For a width of 110 the
  // spacing is 66 / 3 = 22, which puts them at 67, 89, 111 and 133.
  for (int i = 0; i < 4; ++i)
    s += Circle(x + 22 + (w - 44) / 3 * i, 72, 6, Steel);
  if (ThreePhase) {
    s += Rect(x + w - 34, 90, 24, 30, "#d04030", Ink, 3);
    s += Text(x + 30, 110, "0 - I", 10);
  }
  s += Text(width / 2.0, 162, Name, 12, "middle", true);
  return s + "</svg>\n";
}

std::string ColdRoomPicture() {
  std::string s = Open(260, 200);
  // A box seen from the front and the right, its door on the front, the evaporator under the
  // ceiling inside.
  s += "<polygon points=\"40,60 180,60 220,30 80,30\" fill=\"#f4f7f9\" stroke=\"#3a3f44\" stroke-width=\"1.5\"/>";
  s += "<polygon points=\"180,60 220,30 220,140 180,170\" fill=\"#d7dee4\" stroke=\"#3a3f44\" stroke-width=\"1.5\"/>";
  // The front wall is painted before the door, the handle and the evaporator, which would
  // otherwise vanish behind it.
  s += Rect(40, 60, 140, 110, "#e9eef2");
  s += Rect(70, 85, 45, 85, "#c9d3db");
  s += Circle(108, 130, 3, Ink);
  s += Rect(125, 68, 48, 16, Accent);
  // Fans at x = 134, 149 and 164, inside the evaporator casing that spans 125 to 173.
  for (int i = 0; i < 3; ++i)
    s += Circle(134 + 15 * i, 76, 5, Steel);
  s += Text(130, 192, "Cold room", 11);
  return s + "</svg>\n";
}

} // namespace

// Captions are only marked with trNoop here; Diagram does the translating. A value without a case
// gives an empty string, which the pixmap function turns into a null pixmap.
std::string ColdRoomDrawingSvg(TColdRoomDrawing Drawing) {
  using L = TLoad;
  switch (Drawing) {
  case TColdRoomDrawing::crdColdRoom:
    return ColdRoomPicture();
  case TColdRoomDrawing::crdController101:
    return ControllerPicture("Vantor 101", false);
  case TColdRoomDrawing::crdController103:
    return ControllerPicture("Vantor 103", true);
  case TColdRoomDrawing::crdOnePhase:
    return Diagram(trNoop("One phase, 230 V"), "Vantor 101",
                   {{"L", L::Supply, trNoop("Supply L")},
                    {"N", L::Supply, trNoop("Supply N")},
                    {"1", L::Motor, trNoop("Compressor")},
                    {"2", L::Heater, trNoop("Defrost heater")},
                    {"3", L::Motor, trNoop("Evap. fans")},
                    {"4", L::Lamp, trNoop("Room light")},
                    {"5", L::Contact, trNoop("Alarm relay")},
                    {"6", L::Contact, trNoop("Door switch")},
                    {"S1", L::Sensor, trNoop("Room sensor")},
                    {"S2", L::Sensor, trNoop("Evap. sensor")}});
  // Both sizes share one table. The larger adds a second condenser fan right after the first, so
  // it has 15 terminals instead of 14 and is 1050 wide instead of 984.
  case TColdRoomDrawing::crd3PhaseLow:
  case TColdRoomDrawing::crd3PhaseHigh: {
    const bool high = Drawing == TColdRoomDrawing::crd3PhaseHigh;
    std::vector<TTerminal> terminals{{"L1", L::Supply, trNoop("Supply L1")},
                                     {"L2", L::Supply, trNoop("Supply L2")},
                                     {"L3", L::Supply, trNoop("Supply L3")},
                                     {"N", L::Supply, trNoop("Supply N")},
                                     {"UVW", L::Motor, trNoop("Compressor 3~")},
                                     {"C1", L::Motor, trNoop("Cond. fans")}};
    if (high)
      terminals.push_back({"C2", L::Motor, trNoop("Cond. fans 2")});
    const std::vector<TTerminal> rest{{"E", L::Motor, trNoop("Evap. fans")},
                                      {"D", L::Heater, trNoop("Defrost heater")},
                                      {"LT", L::Lamp, trNoop("Room light")},
                                      {"SV", L::Coil, trNoop("Solenoid valve")},
                                      {"OH", L::Heater, trNoop("Oil heater")},
                                      {"AL", L::Contact, trNoop("Alarm relay")},
                                      {"S1", L::Sensor, trNoop("Room sensor")},
                                      {"S2", L::Sensor, trNoop("Evap. sensor")}};
    terminals.insert(terminals.end(), rest.begin(), rest.end());
    return Diagram(high ? trNoop("Three phase, 400 V, 5.5 kW compressor") : trNoop("Three phase, 400 V, 3 kW compressor"),
                   "Vantor 103", terminals);
  }
  }
  return {};
}

QPixmap ColdRoomDrawingPixmap(TColdRoomDrawing Drawing) {
  // Every room's page shows the same drawings: each is drawn once and shared while Qt's pixmap
  // cache keeps it. The drawing's text (in the language of the moment) is its key.
  const std::string svg = ColdRoomDrawingSvg(Drawing);
  // The pixmap cache is shared by the whole program, so the prefix keeps these keys apart from
  // others.
  const QString key = QStringLiteral("fp-coldroom-drawing:") + QString::fromStdString(svg);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap))
    return pixmap;
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  // A drawing that cannot be parsed gives a null pixmap and is not cached, so the next call tries
  // again.
  if (!renderer.isValid())
    return {};
  pixmap = QPixmap(renderer.defaultSize());
  // A new pixmap has undefined contents until it is filled, so this must come before painting.
  pixmap.fill(Qt::white);
  {
    // The inner block ends the painter before the pixmap is cached and returned; a pixmap should
    // not be copied while a painter is active on it.
    QPainter painter(&pixmap);
    renderer.render(&painter);
  }
  // The cache may refuse or later drop the entry. The caller still gets its pixmap, and a later
  // call simply draws it again.
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

} // namespace fp
