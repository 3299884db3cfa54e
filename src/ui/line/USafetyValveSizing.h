#pragma once
// What the safety-valve screens reckon apart from any widget: the diameter of a common outlet
// line that several valves blow into and the standard pipe it needs, the pressure drop of that
// line, the check of the back pressure against a valve's set point, the inlet temperature that
// follows the set point, the valve offered first, and the rows of a valve's result grid.
//
// The screens keep SI values (Pa, K, m); the valve model keeps bar, degC, kg/h and mm. The two
// meet only here and in the frames' writes into the valve: every function says its units.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/UCommonTypes.h"

namespace fp {

class TInletOutletLossDefinition;
class TSafetyValve;
class TSVLossElementList;

inline constexpr double SVPascalPerBar = 100000.0;
// A gauge set point is an absolute pressure this much lower.
inline constexpr double SVAtmospherePa = 101325.0;
inline constexpr double SVCelsiusZero = 273.15;
// The saturated suction temperature at which a compressor's volume flow is given: +10 °C.
inline constexpr double SVSuctionRatingK = SVCelsiusZero + 10.0;

// The caption of the compressor's suction volume flow with its rating temperature in the user's
// temperature unit (RatingInUnit in Unit): "Suction volume flow at +10 °C, saturated:",
// "... at +50 °F, ..." or "... at 283 K, ..." (a thermodynamic temperature has no sign).
std::string SuctionVolumeFlowCaption(double RatingInUnit, const std::string& Unit);

// A standard pipe of the pipe-size menus.
struct TSVPipeSize {
  std::string Caption;
  double NS_mm = 0.0;  // nominal size
  double ID_mm = 0.0;  // inner diameter
};

// ---- the common outlet ----

// The diameter (m) whose cross section is the sum of the cross sections of outlets of these
// inner diameters (m): sqrt(sum d^2); 0 for no outlets.
double SVEquivalentDiameter(std::span<const double> OutletDiametersM);

// The inner diameter (m) of the smallest standard pipe whose bore is at least RequiredM (1e-6 m
// of rounding allowed); none when every standard pipe is narrower, or there are none. A pipe
// narrower than the outlets it collects would throttle them, so a narrower one is never offered.
std::optional<double> SVStandardDiameterFor(std::span<const TSVPipeSize> Sizes, double RequiredM);

// The size whose inner diameter is nearest DiameterM (the first of equally near ones); -1 for
// no sizes. The pipe-size menu marks it before it drops.
int SVNearestPipeSize(std::span<const TSVPipeSize> Sizes, double DiameterM);

// The coefficient nearest Value (the first of equally near ones); -1 for none. A stored bend
// coefficient selects its bend kind this way.
int SVNearestCoefficient(std::span<const double> Coefficients, double Value);

// What the valves blow into the common outlet: their summed adjusted capacities (kg/h), and the
// largest relieving specific volume (m3/kg) with the relieving pressure (bar, absolute) of the
// valve that has it.
struct TSVOutletFlow {
  double MassFlowKgH = 0.0;
  double VMax = 0.0;
  double PRelVMaxBar = 0.0;
};

// Pressure drop (bar) of the common outlet of summed loss coefficient Zeta and reference
// diameter DiameterMM at the back pressure PBackBar (absolute):
// sqrt(0.064 zeta (3.469 m / A)^2 p_rel v + pb^2) - pb with A = pi/4 d^2 in mm2. None when the
// line has no diameter or the figures leave the finite range.
std::optional<double> SVCommonOutletDrop(double Zeta, double DiameterMM, const TSVOutletFlow& Flow, double PBackBar);

// The loss elements of a simplified line (stored in m): a pipe (in mm) when it has a length,
// then its bends and its custom elements, appended to List or to one side of Valve.
void SVAddLossElements(const TInletOutletLossDefinition& Definition, TSVLossElementList& List);
void SVAddLossElements(const TInletOutletLossDefinition& Definition, TSafetyValve& Valve, TSVInletOutlet Side);

// The common outlet line after the valves were calculated on their own: the bore it is
// reckoned with (m), its pressure drop (bar) and what it cannot do.
struct TSVCommonOutletResult {
  double DiameterM = 0.0;
  double DropBar = 0.0;
  std::vector<std::string> Errors;
};

// Sizes the common outlet of Definition (stored in m). With AutoDiameter the bore is the
// smallest standard pipe at least as wide as the summed outlet areas (d_eq of OutletDiametersM);
// when every standard pipe is narrower the line is reckoned at d_eq and an error says so, since a
// narrower pipe would throttle the valves. A line without pipe, bends or custom elements has no
// drop; bends and custom elements without a pipe are referred to the line's bore. A drop the
// figures cannot give is an error, never a zero drop.
TSVCommonOutletResult SVCommonOutlet(const TInletOutletLossDefinition& Definition, bool AutoDiameter,
                                     std::span<const double> OutletDiametersM, std::span<const TSVPipeSize> Sizes,
                                     const TSVOutletFlow& Flow, double PBackBar);

// ---- back pressure ----

// Whether an absolute back pressure PBackAbsPa may stand against a valve of gauge set point
// SetPointGaugePa: not when it exceeds the set point's absolute pressure (set point + 101325
// Pa) by more than 1 Pa; PBackAbsPa then becomes that absolute pressure.
bool SVValidBackPressure(double& PBackAbsPa, double SetPointGaugePa);

// ---- inlet temperature ----

struct TSVInletTemperature {
  double ValueK = 0.0;
  double LowerLimitK = 0.0;
};

// The inlet temperature after the set point, the refrigerant or the back pressure changed:
// the lower limit becomes TMinK (the dew temperature at relief) and a value below it is raised
// to it. The value then follows the case's default (TDiscK for a compressor, TMinK otherwise)
// unless the engineer gives his own temperature (UserTemperature) and it stood at least 0.1 K
// away from the old limit. An undefined TMinK changes nothing; an undefined TDiscK counts as
// TMinK.
TSVInletTemperature SVUpdateInletTemperature(TSVInletTemperature Current, double TMinK, double TDiscK,
                                             bool CompressorCase, bool UserTemperature);

// The inlet temperature of a valve opened again from its project, StoredK as saved: shown as it
// stands (raised only to TMinK, the dew temperature at relief), and whether it is the engineer's
// own (Own: at least 0.1 K away from the one the case follows, TDiscK for a compressor and TMinK
// otherwise), which the box that says so, not kept in the project, then shows. An undefined TMinK
// leaves the value and its old lower limit LowerLimitK.
struct TSVStoredInletTemperature {
  TSVInletTemperature Temperature;
  bool Own = false;
};
TSVStoredInletTemperature SVStoredInletTemperature(double StoredK, double LowerLimitK, double TMinK, double TDiscK,
                                                   bool CompressorCase);

// ---- the valve offered ----

// A catalogue valve (or valve set) sized for the relief case: its product ID and how much its
// capacity exceeds the required one (kg/h; undefined when it could not be sized).
struct TSVCandidate {
  std::string ProductID;
  double ExcessKgH = 0.0;
};

// Which candidate is chosen: the one stored with the case (product ID without regard to case),
// else the catalogue's default product, else the smallest one whose capacity exceeds the
// required one (the first of equal ones), else the first. -1 for no candidates.
int SVChooseValve(std::span<const TSVCandidate> Candidates, std::string_view Stored, std::string_view DefaultProduct);

// ---- the result grid of a valve ----

struct TSVResultRow {
  std::string Caption;  // with its colon; empty on the further rows of a list of messages
  std::string Value;
  std::string Unit;
  std::string Share;    // share of the relieving pressure, one decimal; empty where none
  std::string Percent;  // "%" beside a share
  // A row of an error (or of a warning) text.
  bool Error = false;
  bool Warning = false;
};

struct TSVResults {
  std::vector<TSVResultRow> Rows;
  // The valve (or the common outlet it blows into) has errors.
  bool CalculateErr = false;
  // Errors or warnings: the value column is drawn in red.
  bool Red = false;
};

// The rows of a valve's result grid after a calculation, in the user's units through the
// standard converters: relieving pressure, required, selected and adjusted capacity, inlet and
// outlet pressure loss with their shares of the relieving pressure ("Total outlet pressure loss"
// with CommonOutlet), then the messages: the errors first ("Errors:"), OutletErrors (what the
// common outlet cannot do) among them, then the warnings ("Warnings:"), each in a row of its own;
// without either "Result:" "OK". At least seven rows.
TSVResults SVResults(const TSafetyValve& V, bool CommonOutlet, std::span<const std::string> OutletErrors);

} // namespace fp
