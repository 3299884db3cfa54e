/*
 * Translates component functions, line types and selection types into fixed picture and button
 * numbers, and works out where the module drawings sit on a house in the type code diagram. The
 * functions do not call each other and keep no state. The numbers are positions in picture lists,
 * so they have to change together with the order of those pictures. Input that is not recognised
 * gives a default number in some functions and an empty optional in others, and callers have to
 * treat the two differently.
 */
#include "ui/foundation/UPictureIndexes.h"

#include <cmath>

#include "equations/CTypeCode.h"
#include "properties/UTranslate.h"

namespace fp {

namespace {

// Straight pipes: the picture of the nearest whole angle, the four axis directions apart. A
// negative angle counts whole turns up until it is not negative any more (in one step, so that
// no angle keeps the loop turning); larger angles are not reduced.
int PipeAngleIndex(double Angle) {
  // Rounding first makes the exact comparisons below reliable: 89.6 becomes 90 and gets picture
  // 27. In the default rounding mode halves go to the even number, so 0.5 counts as 0.
  double a = std::nearbyint(Angle);
  if (a < 0) {
    // fmod keeps the sign, so one more turn may be needed: -450 becomes -90, then 270, which is
    // picture 31. For -360 the remainder is a negative zero, which is not below 0 and still equals
    // 0, giving 25.
    a = std::fmod(a, 360.0);
    if (a < 0)
      a += 360.0;
  }
  if (a == 0 || a == 360)
    return 25;
  if (a == 90)
    return 27;
  if (a == 180)
    return 29;
  if (a == 270)
    return 31;
  // The axis directions are gone by now, so each test stands for the open range between two of
  // them: 45 gives 26, 135 gives 28 and 225 gives 30. Everything above 270 ends at 32, 450
  // included.
  if (a < 90)
    return 26;
  if (a < 180)
    return 28;
  if (a < 270)
    return 30;
  return 32;
}

bool IsOneOf(int Code, std::initializer_list<int> Codes) {
  for (int c : Codes)
    if (c == Code)
      return true;
  return false;
}

} // namespace

int ProductImageIndex(TACComponentFunction ComponentFunction, TCommercialIndustrial BuildInDesign,
                      std::string_view ProductFamily, double Angle) {
  const int f = ComponentFunction;
  const bool ind = BuildInDesign == TCommercialIndustrial::ciIndustrial;
  // The commercial picture comes first and the industrial one second: function 200 gives 2 or 4.
  // Swapped arguments would compile and show the wrong design.
  auto pick = [ind](int Commercial, int Industrial) { return ind ? Industrial : Commercial; };
  if (f >= 100 && f <= 103)
    return pick(0, 1);
  if (f == 200)
    return pick(2, 4);
  if (f == 201)
    return pick(3, 5);
  if (f == 300 || (f >= 302 && f <= 304))
    return pick(6, 8);
  if (f == 301 || f == 401)
    return pick(7, 9);
  if (f == 400 || f == 403 || f == 404)
    return pick(10, 39);
  if (f == 402)
    return pick(11, 13);
  if (f == 405)
    return pick(12, 14);
  if (f >= 500 && f <= 506)
    return 15;
  if (f == 900)
    return 16;
  if (f == 1000)
    return pick(17, 18);
  if (f == 1100)
    return 37;
  if (f >= 1200 && f <= 1203)
    return pick(19, 20);
  if (f == 1300)
    return pick(21, 22);
  if (f == 1400)
    return pick(23, 24);
  if (f == 1501 || f == 1502)
    return 38;
  if (f == 1601)
    return 40;
  if (f == 1602)
    return 41;
  if (f == 1603)
    return 42;
  if (IsOneOf(f, {2100, 2101, 2102, 2600, 2601, 2602, 3100, 3101, 3102}))
    return PipeAngleIndex(Angle);
  // The two digits are searched anywhere in the family name, so a longer number that contains them
  // also selects 35.
  if (IsOneOf(f, {2201, 2202, 2701, 2702, 3201, 3202}))
    return ProductFamily.find("45") != std::string_view::npos ? 35 : 36;
  if (IsOneOf(f, {2203, 2204, 2703, 2704, 3203, 3204}))
    return 33;
  if (IsOneOf(f, {2298, 2299, 2748, 2749, 3248, 3249}))
    return 34;
  if (f == 4100)
    return 43;
  // An unknown function gets the same number as a commercial one from 100 to 103, so the result
  // does not tell whether the function was recognised.
  return 0;
}

// Several line types share a number, for instance 5 for the wet return line and the MT liquid
// line, so the number cannot be turned back into a line type. Discharge lines and all types not
// named get 1.
int SystemDiagramPictureIndex(TLineType LineType) {
  using enum TLineType;
  switch (LineType) {
  case ltLiquidLine: case ltTCReceiverInLine: case ltHGDefrostLine:
    return 2;
  case ltSuctionLine: case ltTCBypassLine: case ltHGDefrostDrainLine:
    return 3;
  case ltLiquidFeedLine: case ltTCCommonLiquidLine:
    return 4;
  case ltWetReturnLine: case ltTCLiquidLineMT:
    return 5;
  case ltHotgasBypassLine: case ltTCSuctionLineMT:
    return 6;
  case ltTCLiquidLineLT:
    return 7;
  case ltTCSuctionLineLT:
    return 8;
  default:
    return 1;
  }
}

// Each result holds picture and caption of the start, then picture and caption of the end. The
// captions are only marked for translation and returned untranslated, so they still have to go
// through tr before display.
std::optional<TLineEnds> LineStartEnd(TSystemType SystemType, TLineType LineType) {
  const bool dry = SystemType == TSystemType::stDry;
  const char* compressor = trNoop("Compressor");
  const char* condenser = trNoop("Condenser");
  const char* evaporator = trNoop("Evaporator");
  const char* separator = trNoop("Separator");
  const char* pump = trNoop("Pump");
  const char* receiver = trNoop("Receiver");
  const char* suctionLine = trNoop("Suction line");
  const char* liquidLine = trNoop("Liquid line");
  const char* ihx = trNoop("Internal HX");
  const char* hotGasLine = trNoop("Hot gas line");
  const char* gasCooler = trNoop("Gas cooler");
  using enum TLineType;
  switch (LineType) {
  case ltDischargeLine:
    // The caption is the same for every system type, but the picture differs: 3 for a dry system,
    // 5 otherwise.
    return TLineEnds{0, compressor, dry ? 3 : 5, condenser};
  case ltLiquidLine:
    return TLineEnds{dry ? 2 : 4, condenser, dry ? 3 : 7, dry ? evaporator : separator};
  case ltLiquidFeedLine: {
    const bool pumped = SystemType == TSystemType::stPump;
    return TLineEnds{pumped ? 8 : 6, pumped ? pump : separator, 3, evaporator};
  }
  case ltWetReturnLine: case ltHGDefrostDrainLine:
    return TLineEnds{2, evaporator, 7, separator};
  case ltSuctionLine:
    return TLineEnds{dry ? 2 : 6, dry ? evaporator : separator, 1, compressor};
  case ltTCDischargeLine:
    // A transcritical discharge line ends at the gas cooler: above the critical point nothing
    // condenses, and no condenser stands in the plant.
    return TLineEnds{0, compressor, 3, gasCooler};
  case ltTCReceiverInLine:
    return TLineEnds{2, gasCooler, 9, receiver};
  case ltTCBypassLine:
    return TLineEnds{10, receiver, 11, suctionLine};
  case ltTCCommonLiquidLine:
    return TLineEnds{10, receiver, 11, liquidLine};
  case ltTCLiquidLineMT:
    return TLineEnds{12, liquidLine, 3, evaporator};
  case ltTCSuctionLineMT:
    return TLineEnds{2, evaporator, 11, suctionLine};
  case ltTCLiquidLineLT:
    return TLineEnds{13, ihx, 3, evaporator};
  case ltTCSuctionLineLT:
    return TLineEnds{13, ihx, 1, compressor};
  case ltCommonHGDefrostLine:
    return TLineEnds{0, compressor, 11, hotGasLine};
  case ltHGDefrostLine:
    return TLineEnds{12, hotGasLine, 3, evaporator};
  default:
    return std::nullopt;
  }
}

int CategoryButtonPosition(TACComponentSelectionType CompSelType) {
  // Up to stInternalHX the button position is the enumerator's own value, so the declaration order
  // of the enumeration fixes the button order. The later types are placed one by one, and those
  // without a place get 0.
  const int ordinal = static_cast<int>(CompSelType);
  if (ordinal <= static_cast<int>(TACComponentSelectionType::stInternalHX))
    return ordinal;
  switch (CompSelType) {
  case TACComponentSelectionType::stTCHighPressure:
    return 17;
  case TACComponentSelectionType::stTCGasBypass:
    return 18;
  case TACComponentSelectionType::stEjector:
    return 19;
  default:
    return 0;
  }
}

std::optional<TCodeDiagramLayout> CodeDiagramLayout(std::string_view ATypeCode, const TQVZDBHouseList& Houses,
                                                    const TQVZDBModuleList& Modules) {
  TTypeCode code;
  code.SetTypeCode(ATypeCode);
  if (!code.ValidTypeCode())
    return std::nullopt;
  // The house is looked up by name and number of modules together. An invalid code or an unknown
  // house gives no layout at all, while an unknown module below only leaves its own place empty.
  const int houseIndex = Houses.IndexOfHouse(code.HouseName(), code.NumModules());
  if (houseIndex < 0)
    return std::nullopt;
  const TQVZDBHouse& house = *Houses.Items(houseIndex);
  const TQVZHouseImage& image = house.HouseImage();
  TCodeDiagramLayout layout;
  layout.House = image.ImageType();
  // Ports count from 1 and are limited by the house as well as by MaxModuleIndex. Skipped ports
  // add no entry, so an index in layout.Modules is not a port number.
  for (int port = 1; port <= house.NumPorts() && port <= MaxModuleIndex; ++port) {
    const int moduleIndex = Modules.IndexOfModuleCode(code.GetModuleCode(port));
    if (moduleIndex < 0)
      continue;
    const TQVZDBModule& module = *Modules.Items(moduleIndex);
    // Ports run in pairs along the house: 1 and 2 at X1, 3 and 4 at X2, the rest at X3, with odd
    // ports on top and even ones at the bottom. Port 3 is therefore the upper one at X2.
    const int x0 = port <= 2 ? image.X1() : port <= 4 ? image.X2() : image.X3();
    const bool top = port % 2 == 1;
    const TQVZModuleImage& drawing = top ? module.ImageTop() : module.ImageBottom();
    // Subtracting the drawing's own Y coordinate brings its reference height onto that of the
    // house: 100 on the house and 12 in the drawing place it at 88.
    const int y = (top ? image.YCoordTop() : image.YCoordBottom()) - drawing.YCoord();
    layout.Modules.push_back({drawing.ImageType(), x0 + drawing.DX(), y});
  }
  return layout;
}

} // namespace fp
