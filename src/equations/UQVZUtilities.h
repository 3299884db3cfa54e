#pragma once
// What a valve-station module is for the user choosing it: the category of its module code
// (control, solenoid, check or stop valve, one of three expansion kinds, filter, cover ...), which
// can depend on whether the module expands the refrigerant and on the line the station sits in.

#include <memory>

#include "equations/CTypeCode.h"
#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"

namespace fp {

class TACComponent;

// The lines in which a station may expand the refrigerant: liquid lines, hot-gas bypass lines,
// transcritical high-pressure and bypass lines, defrost drain lines and their inner parts.
bool IsQVZExpansionLineType(TLineType LineType);

// The category of a module code. An empty position (XX) is shown as the blind cover and Code
// becomes BX. AX, RA/RB and the motor valves MA, M1, MB, M2, MC are expansion modules when
// IsExpansion; otherwise AX is a solenoid valve, RA/RB control valves, and the motor valves
// solenoid valves in discharge and liquid lines and control valves elsewhere.
TQVZModuleCategory ModuleCodeToCategory(TModuleCode& Code, bool IsExpansion, TLineType LineType);

// A copy of the catalogue valve AComponent for a station position of selection type SelType: the
// function it serves there (a control valve 303 when it offers it, else 300 at the preferences'
// station opening degree; solenoid 100, check 200, stop 1000, strainer 1400, house 501; the three
// expansion kinds 400, 401 and 405, which alone may act as expansion device; 0 for covers and the
// other types). A product that is no Kv valve raises EFrostplannerError naming it.
std::unique_ptr<TACComponent> CopyComponentForSelectionType(const TACComponent& AComponent,
                                                            TACComponentSelectionType SelType);

} // namespace fp
