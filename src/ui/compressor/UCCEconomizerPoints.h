#pragma once
// The state points of the economizer cycle a selected compressor or condensing unit runs in: the
// product's economizer calculation gives the temperatures and pressures of the 17 points and a
// few other properties; what it leaves open is completed here with the refrigerant properties,
// and the two compression stages are estimated from the product's isentropic efficiency and heat
// fraction. Plain data and rules; the economizer frame shows the table.

#include <string>
#include <vector>

#include "compressors/CCapacityStep.h"
#include "ui/foundation/UResultTable.h"
#include "ui/foundation/UStatePoints.h"

namespace fp {

class TRefrigWrapper;
class TStandardConverters;

// The marker of a state-point value the economizer table has no figure for; anything below
// EconomizerNoValueLimit counts as none.
inline constexpr double EconomizerNoValue = -1e200;
inline constexpr double EconomizerNoValueLimit = -1e100;

// The 17 rows in table order: the label the schematics carry ("1", "2s" ...), the translated
// description, and the point's position in the economizer arrays.
std::vector<TStatePointRow> EconomizerStatePointRows();

// Completes R for the economizer result E (isentropic efficiency, heat fraction, compressor and
// injection mass flow) with the properties of Refrig, whose refrigerant the caller has set to the
// product's: the qualities and temperatures after both throttles, the missing densities,
// enthalpies and entropies, and the estimated first-stage discharge (7), the mixed second-stage
// suction (8) and the final discharge (2). When any property call fails (no figure, an error, an
// arithmetic fault) every value of every point becomes EconomizerNoValue and the answer is false.
bool CompleteEconomizerPoints(TEconomizerResults& R, const TCapacityStepResult& E, TRefrigWrapper& Refrig);

// The table: the two head rows of the standard state-point table, then the 17 points with the
// standard converters' texts, "-" for a value below EconomizerNoValueLimit.
TResultTable EconomizerStatePointTable(const TEconomizerResults& R, TStandardConverters& Converters);

} // namespace fp
