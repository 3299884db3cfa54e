#pragma once
// Which product families a line offers for one kind of component, and why the others are not
// offered: families left out of the preference set, not allowed in the line or with the
// refrigerant, or not open to the user; the small icon a pipe or fitting family carries in the
// list; and which ready valve stations (favourites and the catalogue's quick selection) a line
// may take. Plain rules; the families frame shows them.

#include <functional>
#include <string>
#include <vector>

#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"

namespace fp {

class TFamilyList;
class TFamilyListItem;
class TInfoCode;
class TPerformanceDB;
class TPreferences;
class TQVZCatalogue;
class TQVZDBPredefined;
struct TFamilyListServices;

using TFamilyValidator = std::function<bool(const TFamilyListItem& Item)>;

// Walks the list from the last family to the first and removes every family that cannot be
// offered: one not selected in the preference set, one not allowed in the line, one not allowed
// with the refrigerant (each with a reason: display text, ": " and why), and one the user may not
// see (Valid refuses it; no reason). Answers the reasons in the order they were found. An empty
// Valid lets every family pass.
std::vector<std::string> RemoveUnavailableFamilies(TFamilyList& List, const TFamilyValidator& Valid);

// The families of a kind offered in a line of LineType with Refrigerant, sorted to the
// catalogue's order; Reasons receives why others are not offered.
void FillOfferedFamilies(TFamilyList& List, std::vector<std::string>& Reasons, const TPreferences& Preferences,
                         TACComponentSelectionType CompSelectionType, const std::string& Refrigerant,
                         TLineType LineType, const TFamilyListServices& Services, const TFamilyValidator& Valid);

// The information text when no family is left: the plain sentence, then the reasons.
std::string NoFamilyMessage(const std::vector<std::string>& Reasons);

// The small icon of a pipe or fitting family in the list: 0 pipe, 1 90-degree bend (its text
// has "90"), 2 other bend, 3 reducer, 4 expander; -1 for any other family.
int FamilyIconIndex(int ComponentFunction, const std::string& DisplayText);

// The families list header while the mouse rests on Item (none: "Product families"): a family
// whose refrigerant usage is uncertain asks to check its usage with the refrigerant.
std::string FamilyHeaderText(const TFamilyListItem* Item, const std::string& Refrigerant);

// ---- valve stations ----

// What the catalogue says of valve stations with a refrigerant.
struct TValveStationUsage {
  // False when the catalogue refuses the refrigerant.
  bool Allowed = true;
  // The captions of the favourites and quick-selection tabs.
  std::string FavoritesCaption;
  std::string QuickSelectionCaption;
  // For a refrigerant the catalogue is unsure of, "Check usage with R", said once over both tabs
  // (in each caption the two tabs are wider than the column); empty otherwise.
  std::string Note;
};
TValveStationUsage ValveStationRefrigerantUsage(const TPerformanceDB& Catalogue, const std::string& Refrigerant);
// "Refrigerant "R" is not allowed with QVZ."
std::string ValveStationRefusedText(const std::string& Refrigerant);

// True when every module the station's type code places (positions without a catalogue module
// for its house are skipped) is open to the user.
bool PredefinedStationAvailable(const TQVZDBPredefined& Station, const TQVZCatalogue& Catalogue,
                                const std::function<bool(const TInfoCode& Code)>& ValidInfoCode);
// Whether the preference set includes the station's connection type; ANSI pipe thread always.
bool ConnectionTypeIncluded(const TQVZDBPredefined& Station, const TPreferences& Preferences);
// The catalogue's quick-selection stations of a line type, in the catalogue's order.
std::vector<const TQVZDBPredefined*> QuickSelectStations(const TQVZCatalogue& Catalogue, TLineType LineType);

} // namespace fp
