#pragma once
// How the selection-criteria frame turns what the engineer entered into the request a line
// position is selected with: the criterion and its target, the control-valve, pipe and
// expansion-device inputs, and the connection types a line may be built with. Plain rules
// without widgets; the frame shows them and reads its inputs into TSelectionCriteriaInputs.

#include <string>
#include <optional>
#include <vector>

#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"
#include "selections/CACProductSelector.h"
#include "selections/CConnectionCodeHolder.h"

namespace fp {

class TPerformanceDB;
class TPreferences;

// The criterion buttons of the frame.
enum class TCriterionButton { cbPressureDrop, cbVelocity, cbSize, cbSatTempDrop };

// Everything GetSelectionInfo reads off the frame, in SI units where not said otherwise.
struct TSelectionCriteriaInputs {
  TCriterionButton Criterion = TCriterionButton::cbPressureDrop;
  // Each target with whether its field shows its default (then no target is passed).
  double PressureDrop = -2.0;  // Pa
  bool PressureDropDefault = true;
  double Velocity = -2.0;  // m/s
  bool VelocityDefault = true;
  double DTSat = -2.0;  // K
  bool DTSatDefault = true;
  // The chosen connection type and size, and the bore of the chosen connector (mm).
  std::string ConnectionName;
  std::string SizeName;
  double ConnectorID = -1.0;
  bool HasOffset = false;
  bool HasOD = false;
  bool Expansion = false;
  bool OnlySize = false;
  double OpeningDegree = 80.0;  // %
  double Offset = 60000.0;      // Pa
  double PipeLength = 10.0;     // m
  int PipeAngle = 0;            // degrees
  double Load = 80.0;           // %
  double DistributorDP = 0.0;   // Pa
};

// Writes the request of a position of kind CompType and function CF (the chosen family's, 0 for
// the kind's own) into Info; fields the frame does not decide keep their values.
void GetSelectionInfo(const TSelectionCriteriaInputs& Inputs, TACLineComponentSelectionInfo& Info,
                      TACComponentSelectionType CompType, TACComponentFunction CF);

// The distributor's largest pressure drop (Pa) for a line whose pressure drop may be at most
// MaxDP (Pa): 0.5 bar less from 0.5 bar on, half of it below.
double DistributorMaxDP(double MaxDP);
// A pipe angle in degrees brought into 0..359 from below (-45 becomes 315).
int PositivePipeAngle(int Angle);

// Which extra input a control-valve family asks for, from its functions: a mechanical control
// valve (302) is set by its offset, a family with neither 302 nor the servo-piston valve (303)
// by its opening degree; a family with 303 only asks for neither.
struct TControlValveInputs {
  bool HasOffset = false;
  bool HasOD = false;
};
TControlValveInputs ControlValveInputs(const TComponentFunctionList& Functions);

// Whether a pipe function code (2100-2102, 2600-2602, 3100-3102).
bool IsPipeCode(int CF);
// Line types 11 to 15 (transcritical high-pressure side) have no saturation-temperature drop.
bool LineHasSatTempDrop(TLineType LineType);

// The connection types a line of LineType with Refrigerant may be built with, in the offered
// order, each as connector function and family name: those the preference set includes whose
// material (steel, copper) the catalogue's pipe usage allows for the line and refrigerant; the
// stainless butt weld alone when none is left (or there is no preference set).
std::vector<TConnectionCodeRecord> OfferedConnectionTypes(const TPreferences* Preferences,
                                                          const TPerformanceDB& Catalogue, TLineType LineType,
                                                          const std::string& Refrigerant);
// The connection type of a connector function as OfferedConnectionTypes names it, whatever a
// preference set includes; nothing for a function that is no connection type.
std::optional<TConnectionCodeRecord> ConnectionTypeOf(int ComponentFunction);
// The connection type of the family name Family; none for a name no type has.
std::optional<TConnectionCodeRecord> ConnectionTypeNamed(const std::string& Family);

} // namespace fp
