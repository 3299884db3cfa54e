#pragma once
// The review copy of the performance graph and the line it shows: the liquid line of an ammonia
// pump plant with a servo-operated solenoid valve and a hand regulating valve from the sample
// catalogue, throttled so that its curve at the valve's own opening ends in choking. The
// benchmark of the curve data measures the same line.

#include <memory>

namespace fp {

class TACSelectionLine;

// The line, calculated: R717, -30 degC evaporating, 35 degC condensing, CapacityW at the
// evaporator; 10 m of steel pipe DN 20, the solenoid valve SV-S 15 and the regulating valve REG 20
// at Opening (fraction), copies of the loaded catalogue's products. Raises EFrostplannerError when
// the catalogue lacks one of them.
std::unique_ptr<TACSelectionLine> SampleRegulatedLiquidLine(double Opening, double CapacityW);

// "performance-graph": the graph of that line with the cursor on its choking point. Reads the
// sample catalogue and the property library of the program folder.
void RegisterPerformanceGraphGalleryScreens();

} // namespace fp
