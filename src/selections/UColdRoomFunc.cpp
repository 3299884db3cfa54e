/*
 * Fills the pick lists of wall panels and goods from built-in tables, and works out evaporating
 * temperature, run time and defrost power from fitted polynomials. The tables hold everyday units
 * (degC, %, kJ, inches), which become SI while the lists are filled, so code reading the lists
 * meets SI values. The three list classes own their entries and share ItemAt and AddItem for the
 * bounds and null checks. A suggestion turns the room humidity into a parameter, solves for the
 * evaporating temperature, limits the temperature difference and derives the run time from it.
 */
#include "selections/UColdRoomFunc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "properties/UExceptions.h"
#include "properties/UNumericSolvers.h"
#include "properties/UTranslate.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

constexpr double MetresPerInch = 0.0254;
// Thermal conductivity of the polyurethane foam of the standard panels, W/(m K).
constexpr double PolyurethaneLambda = 0.023;
// Insulation a panel needs per kelvin between its two sides, m/K.
constexpr double InsulationPerKelvin = 2.4 / 1000.0;

// The reference points at the heap object the unique_ptr owns, not into the vector, so it survives
// later additions to the list; clearing or destroying the list ends it.
template <class T>
const T& ItemAt(const std::vector<std::unique_ptr<T>>& Items, int Index, std::string_view ListName) {
  if (Index < 0 || Index >= static_cast<int>(Items.size()))
    throw EListError(std::string(ListName) + " index " + std::to_string(Index) + " out of bounds (0.." +
                     std::to_string(Items.size()) + ")");
  return *Items[static_cast<std::size_t>(Index)];
}

template <class T>
int AddItem(std::vector<std::unique_ptr<T>>& Items, std::unique_ptr<T> Item, std::string_view ListName) {
  // Refusing null here is what lets ItemAt and RecommendedPanel dereference entries without a
  // check of their own.
  if (!Item)
    throw EListError(std::string(ListName) + " takes no empty entry");
  Items.push_back(std::move(Item));
  return static_cast<int>(Items.size()) - 1;
}

// A panel family: thicknesses in metres, and the defined U-values of its thinnest panels.
struct TPanelFamilyRow {
  TFamilyUnit Unit;
  std::vector<double> Thicknesses;
  std::array<double, 5> UValues;
};

// One standard goods entry as the table is read by engineers: degC, %, kJ.
struct TGoodsRow {
  // The untranslated text; TStandardGoodsList::FillDefaults passes it to tr when it builds the
  // entry.
  std::string_view Name;
  TStorageTypeSet StorageType;
  TRespHeatType Resp;
  double TMin, TMax, TDefault;     // degC
  double RHMin, RHMax, RHDefault;  // %
  double TFreeze;                  // degC
  double CCool, CSolid;            // kJ/(kg K)
  double HeatOfFreezing;           // kJ/kg
  double LoadingDensity;           // kg/m3
  double LoadingCoeff;
};

using enum TStorageType;
using enum TRespHeatType;

// clang-format off
constexpr std::array<TGoodsRow, 20> StandardGoodsTable{{
  {trNoop("Mixed products"),              {stFresh},           rhtNone,       2,   8,   5,    75, 85, 80, 0,    3.4,  0,    0,   400, 0.45},
  {trNoop("Mixed products, frozen"),      {stPacked},          rhtNone,       -30, -18, -18,  75, 85, 80, -2,   3.2,  2.1,  193, 370, 0.6},
  {trNoop("Backery products"),            {stFresh, stPacked}, rhtNone,       6,   15,  12,   75, 80, 75, -1,   2.93, 1.42, 123, 250, 0.45},
  {trNoop("Backery products, frozen"),    {stPacked, stFrozen}, rhtNone,      -30, -18, -18,  75, 80, 75, -1,   2.93, 1.42, 123, 250, 0.6},
  {trNoop("Beverage"),                    {stFresh, stPacked}, rhtNone,       0,   18,  7,    75, 90, 80, -0.4, 3.88, 1.77, 295, 650, 0.45},
  {trNoop("Dairy"),                       {stFresh, stPacked}, rhtNone,       -1,  12,  7,    75, 90, 75, -0.5, 3.2,  2.68, 170, 610, 0.5},
  {trNoop("Fish"),                        {stFresh},           rhtNone,       -5,  15,  0,    70, 100, 90, -2.2, 3.65, 2.16, 254, 600, 0.45},
  {trNoop("Fish, frozen"),                {stPacked, stFrozen}, rhtNone,      -28, -18, -18,  80, 90, 85, -2.2, 3.65, 2.16, 254, 600, 0.6},
  {trNoop("Flowers"),                     {stFresh},           rhtNone,       0,   4.5, 3,    80, 95, 85, -0.5, 3.89, 0,    0,   200, 0.45},
  {trNoop("Fruit"),                       {stFresh},           rhtFruits,     -1,  16,  5,    75, 95, 90, -1.6, 3.62, 2.15, 254, 350, 0.45},
  {trNoop("Meat"),                        {stFresh, stPacked}, rhtNone,       -3,  2,   1,    70, 90, 85, -1.7, 3.25, 2.38, 204, 330, 0.45},
  {trNoop("Meat, frozen"),                {stPacked, stFrozen}, rhtNone,      -30, -18, -18,  70, 90, 85, -1.7, 3.25, 2.38, 204, 330, 0.75},
  {trNoop("Sausage"),                     {stFresh, stPacked}, rhtNone,       0,   7,   3,    80, 90, 82, -1.8, 2.9,  2.39, 161, 350, 0.45},
  {trNoop("Sausage, frozen"),             {stPacked, stFrozen}, rhtNone,      -30, -18, -18,  80, 90, 80, -1.8, 2.9,  2.39, 161, 350, 0.8},
  {trNoop("Sea food"),                    {stFresh},           rhtNone,       -4,  0.5, -0.5, 85, 90, 87, -4,   2.85, 1.59, 210, 400, 0.45},
  {trNoop("Sea food, frozen"),            {stPacked, stFrozen}, rhtNone,      -29, -18, -18,  90, 95, 90, -4,   2.85, 1.59, 210, 400, 0.6},
  {trNoop("Vegetables"),                  {stFresh},           rhtVegetables, -1,  10,  0.5,  75, 98, 95, -1.5, 3.89, 1.89, 279, 450, 0.5},
  {trNoop("Ice cream"),                   {stPacked, stFrozen}, rhtNone,      -30, -18, -23,  70, 80, 75, -5.6, 3.17, 2.74, 197, 700, 0.65},
  {trNoop("Poultry products"),            {stFresh, stPacked}, rhtNone,       -1,  0.5, 0,    85, 90, 85, -2.8, 3.64, 2.68, 205, 300, 0.45},
  {trNoop("Poultry products, frozen"),    {stPacked, stFrozen}, rhtNone,      -30, -18, -18,  85, 90, 85, -2.8, 3.64, 2.68, 205, 300, 0.65},
}};
// clang-format on

// Residual tolerance of the evaporating-temperature search, K.
constexpr double TeTolerance = 0.0001;

} // namespace

double TStandardWallPanel::CalculateUValue(double ALambda) const {
  // The thickness test also keeps the division below away from zero: a panel left at thickness 0
  // returns its stored UValue. A panel of 0.12 m without a defined value gives 0.023 / 0.12, about
  // 0.19 W/(m2 K).
  if (UValueDefined || std::abs(Thickness) <= 1e-12)
    return UValue;
  return ALambda / Thickness;
}

const TStandardWallPanel& TStandardWallPanelFamily::Items(int Index) const {
  return ItemAt(FItems, Index, "Wall panel family");
}

int TStandardWallPanelFamily::AddPanel(double AThickness, double AUValue) {
  auto panel = std::make_unique<TStandardWallPanel>();
  panel->Thickness = AThickness;
  if (AUValue > 0.0) {
    panel->UValue = AUValue;
    panel->UValueDefined = true;
  }
  return AddItem(FItems, std::move(panel), "Wall panel family");
}

// The scan takes the first panel that fits, so it finds the thinnest one only if panels were added
// thinnest first; AddPanel does not sort. For DT = 30 K the need is 0.072 m, and the metric
// default family answers index 2, the 0.075 m panel.
int TStandardWallPanelFamily::RecommendedPanel(double DT) const {
  const double needed = DT * InsulationPerKelvin;
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<std::size_t>(i)]->Thickness >= needed)
      return i;
  return Count() - 1;
}

const TStandardWallPanelFamily& TStandardWallPanelFamilyList::Items(int Index) const {
  return ItemAt(FItems, Index, "Wall panel family list");
}

int TStandardWallPanelFamilyList::Add(std::unique_ptr<TStandardWallPanelFamily> AFamily) {
  return AddItem(FItems, std::move(AFamily), "Wall panel family list");
}

void TStandardWallPanelFamilyList::FillDefaults() {
  const std::array<double, 5> definedUValues{0.42, 0.35, 0.28, 0.26, 0.22};
  const std::vector<TPanelFamilyRow> rows{
      {TFamilyUnit::fuSI, {0.05, 0.06, 0.075, 0.08, 0.10, 0.12, 0.14, 0.15, 0.16, 0.18, 0.20, 0.22}, definedUValues},
      {TFamilyUnit::fuUS,
       {2 * MetresPerInch, 2.5 * MetresPerInch, 3 * MetresPerInch, 3.5 * MetresPerInch, 4 * MetresPerInch,
        5 * MetresPerInch, 6 * MetresPerInch, 7 * MetresPerInch, 8 * MetresPerInch, 9 * MetresPerInch},
       definedUValues}};
  for (const TPanelFamilyRow& row : rows) {
    auto family = std::make_unique<TStandardWallPanelFamily>();
    family->Name = tr("Polyurethane");
    family->Lambda = PolyurethaneLambda;
    family->FamilyUnit = row.Unit;
    family->PanelType = 0;
    // U-values go to panels by position, so the first five thicknesses get the defined ones (0.05
    // m gets 0.42, 0.10 m gets 0.22). Later panels pass 0.0, which AddPanel takes as undefined,
    // and CalculateUValue then derives theirs from Lambda.
    for (std::size_t i = 0; i < row.Thicknesses.size(); ++i)
      family->AddPanel(row.Thicknesses[i], i < row.UValues.size() ? row.UValues[i] : 0.0);
    Add(std::move(family));
  }
}

const TStandardGoods& TStandardGoodsList::Items(int Index) const {
  return ItemAt(FItems, Index, "Standard goods list");
}

int TStandardGoodsList::Add(std::unique_ptr<TStandardGoods> AGoods) {
  return AddItem(FItems, std::move(AGoods), "Standard goods list");
}

// Converts each row to SI: 75 % becomes 0.75 and 3.4 kJ/(kg K) becomes 3400 J/(kg K). Names are
// translated at this moment and stored, so after a change of language the list needs Clear and a
// new fill.
void TStandardGoodsList::FillDefaults() {
  for (const TGoodsRow& row : StandardGoodsTable) {
    auto goods = std::make_unique<TStandardGoods>();
    goods->Name = tr(row.Name);
    goods->T_min = row.TMin + ZeroCelsius;
    goods->T_max = row.TMax + ZeroCelsius;
    goods->T_default = row.TDefault + ZeroCelsius;
    goods->RH_min = row.RHMin / 100.0;
    goods->RH_max = row.RHMax / 100.0;
    goods->RH_default = row.RHDefault / 100.0;
    goods->T_freeze = row.TFreeze + ZeroCelsius;
    goods->SpecHeatCool = row.CCool * 1000.0;
    goods->SpecHeatSolid = row.CSolid * 1000.0;
    goods->HeatOfFreezing = row.HeatOfFreezing * 1000.0;
    goods->RespHeatType = row.Resp;
    goods->StorageType = row.StorageType;
    goods->LoadingDensity = row.LoadingDensity;
    goods->LoadingCoeff = row.LoadingCoeff;
    Add(std::move(goods));
  }
}

// Cubic fits in degC, evaluated in nested form. Vegetables give about 0.013 W/kg at 0 degC and
// 0.049 W/kg at 10 degC. There is no limit on T, so a temperature far outside normal storage gives
// whatever the cubic yields there.
double RespirationHeat(TRespHeatType RespHeatType, double T) {
  const double t = T - ZeroCelsius;
  switch (RespHeatType) {
  case TRespHeatType::rhtVegetables:
    return ((2.9877e-6 * t + 1.11208e-4) * t + 0.002194333) * t + 0.0133858153;
  case TRespHeatType::rhtFruits:
    return ((1.577e-6 * t + 1.739088e-4) * t + 0.0041824075) * t + 0.0314172812;
  case TRespHeatType::rhtNone:
    break;
  }
  return 0.0;
}

void TSuggestionGenerator::FindTeTauRun(bool PackagedGoods, double T_room, double RH_room, double& Te,
                                        double& Tau_run) {
  const bool aboveFreezing = T_room >= 273.0;
  // Both members must be set before the solver runs, because TeResidual reads them. They also make
  // the generator stateful, so one object must not serve two threads at once.
  FTroom = T_room;
  Fh = aboveFreezing ? Fh1DTm(RH_room) : Fh3DTm(RH_room);

  Te = T_room - 12.0;
  // The search is given the range from 50 K to 0.1 K below the room, which keeps the evaporator
  // colder than the air. If it fails or ends on a value that is not finite, the starting guess of
  // 12 K below the room is used instead.
  const bool found = NewtonRaphson(Te, 100, true, TeTolerance, [this](double X) { return TeResidual(X); },
                                   T_room - 50.0, T_room - 0.1);
  if (!found || !std::isfinite(Te))
    Te = T_room - 12.0;

  double DT = std::min(T_room - Te, 15.0);
  // Smallest difference allowed for the run time. Below 273.0 K it is 8 K whether or not the goods
  // are packaged.
  const double lowest = !aboveFreezing ? 8.0 : PackagedGoods ? 7.5 : 4.0;
  DT = std::max(DT, lowest);
  Tau_run = RunTimeFromDT(DT);
  // The run time above may rest on a smaller difference than the returned temperature, which stays
  // at least 8 K below the room. With unpackaged goods in a room above freezing and a solved
  // difference of 5 K, Tau_run follows from 5 K (about 12.96 h) while Te is T_room - 8.
  Te = T_room - std::max(DT, 8.0);
}

// The fits work on humidity in percent, hence the factor 100: an RH of 0.85 enters as x = 85.
// Passing percent instead of a fraction would put x far outside the scale.
double TSuggestionGenerator::Fh1DTm(double RH) {
  const double x = 100.0 * RH;
  return (((-0.000187491340157169 * x + 0.0477979128368222) * x - 4.05399010801739) * x + 115.931924118151) /
         (((2.09427209201946e-6 * x - 0.000124485121244648) * x - 0.014367180204562) * x + 1.0);
}

// A quotient of two fifth-degree polynomials in percent humidity, split into numerator and
// denominator for legibility.
double TSuggestionGenerator::Fh2DTm(double RH) {
  const double x = 100.0 * RH;
  const double numerator =
      ((((-3.6081790433163e-8 * x + 1.49855138774316e-5) * x - 0.00247229364861499) * x + 0.202134000664232) * x -
       8.17449823939429) * x + 130.768422561123;
  const double denominator =
      ((((2.23338692444113e-10 * x - 5.20966584233383e-8) * x + 1.81989285118522e-6) * x + 0.000423849713832703) * x -
       0.0402053417839759) * x + 1.0;
  return numerator / denominator;
}

// Only even powers of the percent humidity occur, so the polynomial is nested in y = x * x and
// reaches the eighth power of x.
double TSuggestionGenerator::Fh3DTm(double RH) {
  const double x = 100.0 * RH;
  const double y = x * x;
  return (((1.03307699092879e-14 * y - 3.22067692311402e-10) * y + 4.0615545752628e-6) * y - 0.0263012965121111) * y +
         75.5994331346411;
}

double TSuggestionGenerator::RunTimeFromDT(double DT) {
  // The polynomial yields hours, which the return line caps and turns into seconds. 8 K gives
  // about 17.1 h and 15 K about 20.65 h; 16 K would give about 21.3 h and is cut to 21.
  const double hours = (((0.000304 * DT - 0.003971) * DT - 0.142073) * DT + 3.380693) * DT - 0.081971;
  return std::min(hours, 21.0) * 3600.0;
}

// F is the difference wanted at this Te, a cubic in t (degC) and in h with mixed terms. The result
// is positive while the actual difference exceeds the wanted one.
double TSuggestionGenerator::TeResidual(double Te) const {
  const double t = Te - ZeroCelsius;
  const double h = Fh;
  const double F = 1.80845475007434 - 0.0678954448624243 * t - 4.98624519789201e-5 * t * t +
                   8.47221232181311e-6 * t * t * t + 0.64072675169443 * h - 0.0161128419407465 * h * h +
                   0.000459235559969248 * h * h * h +
                   t * h * (0.0003505517328781 - 0.000150819626640646 * h - 4.09045294404786e-6 * t);
  return (FTroom - Te) - F;
}

// Here RH_room comes before T_room, the reverse of FindTeTauRun. Both are doubles, so swapped
// arguments would compile without complaint.
void FindSuggestedTeTauRun(bool PackagedGoods, double& Te, double& Tau_run, double RH_room, double T_room) {
  TSuggestionGenerator generator;
  generator.FindTeTauRun(PackagedGoods, T_room, RH_room, Te, Tau_run);
}

// The fits take and give kW, hence the division and the final factor 1000. A load of 10 kW gives
// about 3.7 kW in a room at or above 273.0 K and about 6.3 kW in a colder one. A zero load still
// gives the constant term, 134 W or 370 W.
double SuggestedDefrostPower(double Q, double T_room) {
  const double x = Q / 1000.0;
  if (T_room >= 273.0)
    return ((((6.302173957296063e-6 * x - 0.000398806309949534) * x + 0.008450642901142273) * x +
             0.3070721943409765) * x + 0.1340779801375979) * 1000.0;
  return ((((9.162899999999981e-6 * x - 0.0008202930999999986) * x + 0.02069583399999997) * x + 0.4613419302000003) *
              x + 0.3702743587999995) * 1000.0;
}

} // namespace fp
