#pragma once
// The developers' texts of the compressor details: the stored data of the selected product, a
// program of an equation solver that recomputes the product's cycle from its polynomials, the
// Ecodesign and AWEF figures of every condensing unit of the database, and the switch that rates
// condensing units as the first program generation did. The Debugging tab that shows them exists
// only in a developer build.

#include <string>
#include <vector>

namespace fp {

class TCCComponent;
class TCCPerformanceDB;
class TDBCountryAndRegionList;
class TOperatingConditions;

// True in a developer build (the build option FP_DEVELOPER_TOOLS); the delivered build has no
// Debugging tab.
bool DeveloperToolsBuilt();

// "Compressors: <n>. Condensing units: <m>" of the whole database.
std::string CCDatabaseCountsText(const TCCPerformanceDB& DB);

// The stored data of a product in three blocks, each aligned at its " = ": identity and
// credentials; countries and code numbers; the economizer and liquid-injection steps with their
// polynomial sets and envelopes. Empty without a product.
std::vector<std::string> CCListDBValues(const TCCComponent* Product);

// The equation-solver program of the product's active polynomial set and its cycle at the
// conditions (a condensing unit's condenser balance included). Empty without a product or
// without a polynomial set.
std::vector<std::string> CCEquationProgram(const TCCComponent* Product, const TOperatingConditions& OpCond);

// One tab-separated header line and one line per condensing unit of the database with its
// Ecodesign figures (SEPR, rating points A to D and 3 per application), AWEF where it applies,
// applications and evaporating range. RGTInEcodesign: the Ecodesign rating takes the fixed return
// gas temperature (the model setting is left so for the run, as the tab shows it).
std::vector<std::string> CCCondUnitEcodesignList(const TCCPerformanceDB& DB, const TDBCountryAndRegionList& Regions,
                                                 bool RGTInEcodesign);

// The process-wide switch that rates condensing units as the first program generation did.
bool CUFirstGenerationCalc();
void SetCUFirstGenerationCalc(bool Value);

} // namespace fp
