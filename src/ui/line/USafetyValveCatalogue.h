#pragma once
// What the safety-valve screens read of the catalogue: the valves (or the valve sets with their
// changeover valve) offered for a relief type, the bores of their connections, which
// refrigerants their families allow, the connections at a vessel and the bend kinds with their
// loss coefficients, and the standard pipes of the pipe-size menus.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/UCatalogueLists.h"
#include "model/UCommonTypes.h"
#include "ui/line/USafetyValveSizing.h"

namespace fp {

class TInfoCode;
class TPerformanceDB;
class TSafetyValve;
class TSVChangeoverValve;
class TSVSafetyAndChangeover;
class TVarnoltRefrigerantList;

// Function codes of the catalogue's reference lists for safety-valve piping.
inline constexpr int SVVesselConnectionFunction = 5102;
inline constexpr int SVBendFunction = 5104;
inline constexpr int SVPipeSizeFunction = 2001;
inline constexpr int SVSafetyValveFunction = 5000;

// A valve offered for a relief case: a single safety valve (internal relief) or a valve set of
// a safety valve with its changeover valve (external relief). Catalogue products, not owned.
struct TSVValveEntry {
  std::string Description;
  // The product the case stores as its choice: the set's or the valve's.
  std::string ProductID;
  const TSafetyValve* SafetyValve = nullptr;
  const TSVSafetyAndChangeover* Combination = nullptr;
  const TSVChangeoverValve* ChangeOver = nullptr;
};

// The offered valves in catalogue order. Internal relief: the safety valves whose relief
// application is both or internal (a valve without an entry counts) and whose info code
// Visible accepts. External relief: the valve sets whose record and safety valve Visible
// accepts and whose safety valve the catalogue holds.
std::vector<TSVValveEntry> SVValveEntries(const TPerformanceDB& Catalogue, TReliefType AReliefType,
                                          const std::function<bool(const TInfoCode&)>& Visible);

// The catalogue's default product of a relief type (a valve, or a valve set for external relief).
std::string SVDefaultProduct(TReliefType AReliefType);

// Bore (m) of an entry's inlet and outlet: a set's ID_1 and ID_2; a single valve's first
// connection's inlet (outlet) connector bore, else its own bore D_valve. 0 for no entry.
double SVEntryInletDiameter(const TSVValveEntry* Entry);
double SVEntryOutletDiameter(const TSVValveEntry* Entry);

// How a safety-valve family may be used with a refrigerant; none when the family has no usage
// record or does not list the refrigerant.
std::optional<TRefrigerantUsage> SVRefrigerantUsage(const TPerformanceDB& Catalogue, const std::string& Family,
                                                    const std::string& RNumber);
// Allowed, or allowed with reservation.
bool SVRefrigerantAllowed(const TPerformanceDB& Catalogue, const std::string& Family, const std::string& RNumber);

// The refrigerants (total names, in Master's order) of Master that some safety-valve family of
// the catalogue allows.
std::vector<std::string> SVRefrigerantNames(const TVarnoltRefrigerantList& Master, const TPerformanceDB& Catalogue);

// A connection at the vessel or a bend kind, with its loss coefficient.
struct TSVLossKind {
  std::string ProductID;
  std::string Description;
  double LossCoefficient = 0.0;
};

// The products of the first family of a function code, in catalogue order; empty when the
// catalogue has none.
std::vector<TSVLossKind> SVLossKinds(const TPerformanceDB& Catalogue, int FunctionCode);

// The connectors of the first family of the pipe-size function with a nominal size above 11
// mm, largest first (smallest first while the small-to-large setting is on).
std::vector<TSVPipeSize> SVStandardPipeSizes(const TPerformanceDB& Catalogue);

// The picture index the catalogue gives a vessel connection; -1 when none.
int SVConnectionPicture(const TPerformanceDB& Catalogue, const std::string& ProductID);

} // namespace fp
