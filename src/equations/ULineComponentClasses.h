#pragma once
// The line components of the component equations (valves, valve stations, filters, driers, sight
// glasses, fixed pressure drops, the multi-ejector), made known to the line-component class registry
// of the model so that stored lines can recreate them by class name.

namespace fp {

// Registers every line-component class of the component equations; start-up and test mains call
// it beside RegisterModelLineComponentClasses. Calling it again changes nothing.
void RegisterEquationLineComponentClasses();

} // namespace fp
