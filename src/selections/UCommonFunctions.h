#pragma once
// What the screens, reports, the project and the selections show for the model's enumerations and
// codes: system and line types, selection criteria, valve states, component functions, valve-
// station connections, compressor kinds; the one-line names of products in grids and bills of
// materials; which kinds of component may sit in which line; inch sizes as fractions; two
// straight-line routines for charts; and the look-up of a code number's pages in the maker's
// online product catalogue. Every routine is stateless except for the catalogue's configured
// address. A value that a routine's table does not list gives an empty text.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "compressors/UCompressorTypes.h"
#include "equations/CTypeCode.h"
#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"

namespace fp {

class TACComponent;
class TConnector;
class TLineComponent;
class TQVZValve;
class IHttpClient;

// ---- valve-station connections ----
// Translated: "DIN-EN Butt weld", "ANSI Butt weld", ...
std::string QVZConnectionTypeToString(TQVZConnectionType AType);
// The inch size of a nominal size in mm with the inch sign (300 -> 12"); empty for a size
// that is no standard pipe size.
std::string ConnectionSizeToInches(int SizeMm);
// The type text, then the inch size for the ANSI kinds or " DN " and the size in mm.
std::string QVZConnectionToString(TQVZConnectionType AType, int SizeMm);

// ---- systems and lines ----
std::string SystemTypeToShortString(TSystemType AType);
std::string SystemTypeToString(TSystemType AType);
// Only the line types the user sees have a text.
std::string LineTypeToString(TLineType ALineType);

// ---- selection criteria and valve states ----
std::string SelectionCriterionToStr(TSelectionCriteria ACriterion);
// Compares with the translated names without regard to case; scDefault when none matches.
TSelectionCriteria StrToSelectionCriterion(std::string_view AText);
std::string ValveStateToString(TValveState AState);

// ---- component functions ----
// The plural group texts and the sub-function names of the line-component codes.
std::string ComponentFunctionToString(int ACode);
// Compressor (100) and condensing-unit (200) functions; 0 is "Unknown".
std::string CCComponentFunctionToString(int ACode);
// Singular names of pipes and fittings ("Copper bend"); empty for other codes.
std::string PipeFittingFunctionToString(int ACode);
// The function group a selection of that kind asks the catalogue for.
TACComponentFunction SelectionTypeToComponentFunction(TACComponentSelectionType AType);
// Singular and plural noun for messages ("filter", "filters"); empty for valve-station modules.
std::pair<std::string, std::string> GetComponentNouns(TACComponentSelectionType AType);
// Whether a component of that kind may be placed in a line of that type.
bool ComponentAllowedInLine(TACComponentSelectionType AType, TLineType ALineType);

// ---- product names ----
// A thermostatic expansion valve by its sub-type and orifice ("TX 2 - 03"), any other product by
// its product ID; WithSize adds " NS " and the connection size of a multi-size product placed
// with another size than its inlet's. Discontinued products are put in parentheses, products
// reserved for specific customers in square brackets.
std::string GetComponentDisplayName(const TLineComponent& AComponent, bool WithSize);
// The singular pipe or fitting noun of its function, then the display name.
std::string GetComponentDescription(const TLineComponent& AComponent, bool WithSize);
// The same for a product that does not sit in a line (a safety valve, a valve set, a loss
// element): the noun of its function (if it has one) and its product ID, marked as above.
std::string GetComponentDescription(const TACComponent& AComponent);
// Product ID and the station's connection ("QVZ 25 DIN-EN Butt weld DN 25").
std::string GetQVZValveDisplayName(const TQVZValve& AValve);
// The product ID without the connection method, with the other unit's size in parentheses:
// ANSI 1" (25) for an ANSI connector, DIN-EN 25 (1") otherwise.
std::string GetConnectorDisplayName(const TConnector& AConnector);
// ". Discontinued model" for a discontinued product, else empty.
std::string GetDiscontinuedText(TProductStatus AStatus);
std::string RemoveEnclosingParentheses(std::string_view AText);

// ---- regions ----
// The condensing-unit region of the United States and Canada ("USA & Canada", letter case
// ignored), where walk-in units must meet the efficiency rule and controllers need approval.
bool IsUSAndCanadaRegion(std::string_view ARegion);
// The supply of the grid in the countries of a condensing-unit region: 60 Hz in "USA & Canada",
// 50 Hz in the European regions; psUndefined for a region whose countries differ (Latin America,
// Asia Pacific) or that the program does not know.
TPowerSupply GridSupplyOfRegion(std::string_view ARegion);
// The supply of the grid in a country (its two-letter code, letter case ignored): 60 Hz in the
// countries of the Americas, Asia and Africa that run at 60 Hz, 50 Hz everywhere else;
// psUndefined for a country that runs on both (Japan) or an empty code. Where the code does not
// decide, the country's condensing-unit region does (GridSupplyOfRegion).
TPowerSupply GridSupplyOfCountry(std::string_view ACountryCode, std::string_view ARegion);

// ---- compressors ----
std::string CompressorTypeToString(TCompressorType AType);
std::string CompressorConfigurationToString(TCompressorConfiguration AConfiguration);
std::string CapacityControlToString(TCapacityControl AControl);

// ---- numbers and charts ----
// A number as a whole part and the nearest simple fraction of ninths to tenths ("2 1/2",
// "-1 3/4"); "0" for zero, empty for a number that is not finite.
std::string FloatToFractionString(double AValue);
struct TChartPoint {
  double X = 0.0;
  double Y = 0.0;
};
// The y of the straight line through P1 and P2 at X; the second point's y when both have the
// same x. The point found is handed back in APoint.
double InterpolateYAtX(double X, const TChartPoint& P1, const TChartPoint& P2, TChartPoint& APoint);
// The x where the straight line through P1 and P2 reaches Y; that x when both points have the
// same x; -1 when the line is flat.
double InterpolateXAtY(double Y, const TChartPoint& P1, const TChartPoint& P2, TChartPoint& APoint);

// ---- online product catalogue ----
// The catalogue's address ("http://catalogue.example"), set by start-up from the program's
// configuration; empty (the default) means there is none and no look-up leaves the machine.
void SetOnlineCatalogueAddress(std::string_view AAddress);
std::string OnlineCatalogueAddress();
// How long one look-up may take in all before it counts as failed.
inline constexpr std::chrono::milliseconds OnlineCatalogueTimeout{15000};

// Looks the code number up in the configured catalogue (see below). Without a configured address
// the result is 2 at once with empty addresses.
int GetProductWebLinks(std::string_view ACodeNumber, std::string& ADocumentsURL, std::string& AVisualsURL);
// Asks the catalogue at ACatalogueAddress through AClient for its search page of the code number
// and derives the documents and visuals pages from the first product link: result 0. Result 2
// when the request fails (empty addresses) or the page links no product (both addresses are the
// search address).
int GetProductWebLinks(std::string_view ACodeNumber, std::string& ADocumentsURL, std::string& AVisualsURL,
                       std::string_view ACatalogueAddress, IHttpClient& AClient);

} // namespace fp
