#pragma once
// What the sample data must hold so that a new user can reach every capability of the program.
// Each rule reads the data through the program's own catalogues, selections and wizard rules and
// answers its offences, one sentence each that names the product, family, refrigerant, range or
// list at fault; no offence means the rule holds. The rules expect a started program session
// (the catalogues, the compressor database, the system data and the selection context).

#include <memory>
#include <string>
#include <vector>

namespace fp {

class TCCCompressorFilter;
class TCommercialColdRoom;
class TIndustrialValveStation;
class TPreferences;
class TSessionPreferences;
class TVarnoltRefrigerantList;

namespace test {

using TOffences = std::vector<std::string>;

// Every compressor and condensing unit is offered, and recommended, by a selection at the rating
// point of each of its applications, with its own refrigerant and supply.
TOffences ProductsNotOfferedAtTheirRating();

// Every refrigerant of a product is in every list that may select it: the compressor and
// condensing-unit lists of its applications, the refrigerant list of the line screens and the
// evaporator-station wizard's list (unless its valve stations exclude it).
TOffences RefrigerantsMissingFromLists(const TVarnoltRefrigerantList& Master);

// Every product family has a description in the picture database that names its material(s) and
// its kind, and no material it is not made of.
TOffences FamilyDescriptionsAmiss(const std::string& PictureDatabaseFile);

// Every product the code-number database names belongs to a family whose selection offers code
// numbers, from the table that holds them.
TOffences CodeNumbersNotOffered(const std::string& CodeNumberDatabaseFile);

// Every catalogue text a user sees has its German entry in the message catalogue Catalogue (a .po
// file): each family name, each product name that is wording, and each value and column caption
// the code-number grids show, by its own entry or its number pattern ("solder %1 mm").
TOffences CatalogueTextsWithoutGerman(const std::string& CodeNumberDatabaseFile, const std::string& Catalogue);

// Every range the cold-room wizard offers holds units it can choose, in every region it offers.
TOffences EmptyColdRoomRanges();

// A cold room as the wizard builds it from one of its default rooms.
struct TWizardColdRoom {
  std::string Name;      // the default room it comes from ("Meat", "new room" ...)
  std::string Problem;   // why the wizard could not build it; empty when it did
  std::unique_ptr<TCommercialColdRoom> Room;
};
// The rooms of every default room of the wizard: the new room and the value wizard's room for
// each standard goods, in Region (the region of the session's country when empty), with the
// wizard's first range and its default refrigerant, built as the wizard's "Select" builds them;
// with a brass expansion valve, or a stainless one.
std::vector<TWizardColdRoom> WizardColdRooms(const TSessionPreferences& Preferences, const std::string& Region,
                                             bool Brass = true);
// The rooms of every default room of the wizard in Region, as above, with each range the region
// offers and each refrigerant the wizard lists for the room's temperature with that range.
std::vector<TWizardColdRoom> WizardColdRoomsOfEveryRefrigerant(const TSessionPreferences& Preferences,
                                                               const std::string& Region);
// The value wizard's room for Goods (a standard goods name) in a room of those inner dimensions
// (m), its goods estimated from the room's volume, built as above.
TWizardColdRoom WizardColdRoom(const TSessionPreferences& Preferences, const std::string& Region,
                               const std::string& Goods, double Length, double Width, double Height);
// Each room found a unit and a controller.
TOffences ColdRoomsWithoutUnitOrController(const std::vector<TWizardColdRoom>& Rooms);

// The stations the evaporator-station wizard builds with its default choices, for every
// connection family it offers and every refrigerant its valve stations take.
std::vector<std::unique_ptr<TIndustrialValveStation>> WizardValveStations(const TSessionPreferences& Preferences);
// Every line of the rooms and stations connects: each component fits the one before it, the
// first one the line's connector.
TOffences LinesNotConnected(const std::vector<TWizardColdRoom>& Rooms,
                            const std::vector<std::unique_ptr<TIndustrialValveStation>>& Stations);
// The same for the lines of a project file (the sample project), each as its page opens it: from
// the connector of its first product.
TOffences ProjectLinesNotConnected(const std::string& ProjectFile, const TSessionPreferences& Preferences);

// A duty a user asks the compressor selection for: refrigerant, application, evaporating and
// condensing (dew) temperatures in degC at 10 K superheat, and the capacity in W.
struct TCompressorDuty {
  std::string Refrigerant;
  bool LowTemperature = false;
  double Te = 0.0, Tc = 0.0, Capacity = 0.0;
};
// The duties at which the selection offers no compressor whose capacity there lies within
// MinRatio to MaxRatio times the duty's (any capacity where MaxRatio is 0), one sentence each.
// The selection's filter is Filter's (its supply, types and power codes) with the duty's
// refrigerant and application, else the plain 50 Hz filter.
TOffences DutiesWithoutCompressors(const std::vector<TCompressorDuty>& Duties, double MinRatio = 0.0,
                                   double MaxRatio = 0.0, const TCCCompressorFilter* Filter = nullptr);
// A preference set with American defaults for a user in the United States (both compressor
// filters at 60 Hz, the grid there) is offered compressors at the usual conditions of the
// refrigerants an American contractor works with:
// R744 as the low stage of a cascade, R448A, R449A, R404A and R717 at medium and low
// temperature, R290 and R134a at medium temperature.
TOffences AmericanDutiesWithoutCompressors(const TSessionPreferences& Preferences);
// No single-stage ammonia compressor is offered inside its envelope where its estimated discharge
// temperature lies above LimitC (degC): every main step of every R717 compressor, on a 1 K grid
// over its envelope at the step's rating superheat, wherever the envelope raises no error.
TOffences AmmoniaDischargeAboveLimit(double LimitC);
// Every refrigerant the line screens offer and the compressor database holds compressors of is
// offered compressors at the usual conditions of each application of those compressors.
TOffences RefrigerantsWithoutCompressorsAtUsualConditions(const TVarnoltRefrigerantList& Master);

// A pump-circulation evaporator station as the evaporator-station wizard builds it with vertical
// pipes of 3 m, on the first connection it offers, for Capacity (W) at Te/Tc (degC), once with a
// valve station on every line (its default) and once with individual valves: the wet return
// keeps its valve station, every position holds its product, every line connects, and no pipe
// sized by velocity runs above its line's default velocity in the largest size its family holds.
TOffences PumpPlantStationAmiss(const TSessionPreferences& Preferences, const std::string& Refrigerant,
                                double Capacity, double Te, double Tc);

// The discharge line and the gas-cooler line (gas cooler to receiver, at the gas cooler's
// pressure up to the high-pressure valve) of a CO2 booster as a new line of the line screen starts
// them (the preference set's transcritical conditions), the gas cooler held at Pgc (bar): for each
// pipe standard the line offers (steel DIN-EN and ANSI, stainless steel DIN-EN), some offered
// family's recommended pipe, 10 m of it placed alone, carries no pressure warning.
TOffences TranscriticalLinesWithoutPressureRatedPipe(const TSessionPreferences& Preferences, double Pgc);

// At a typical duty of each kind of line and each refrigerant family (fluorinated blends and
// single fluids, propane, ammonia, CO2 in a booster), the pipe the line selection recommends by
// Prefs' default criteria lies within the velocity and saturation-drop ranges the design guides
// give for such a line.
TOffences LinesSizedOutsideTheDesignGuides(const TPreferences& Prefs);

// A liquid line of copper (Family, function 3100) at a duty and a length of pipe.
struct TLiquidLineSizing {
  std::string Refrigerant;
  double Te = 0.0, Tc = 0.0;  // degC, dew
  double Capacity = 0.0;      // W of the evaporator
  double Length = 0.0;        // m
  std::string Family;
};
// The liquid lines whose recommended pipe is not the smallest size within the design guides'
// limits (velocity 0.3-1.5 m/s, saturation drop 0.02 K/m): the pipe lies outside them, or the
// next smaller size of the family lies within them. Each offence gives both sizes with their
// velocities and drops.
// The pipe recommended for the liquid line as "<product id> (<velocity> m/s, <drop> K/m)", or
// "nothing" when none is.
std::string RecommendedLiquidPipe(const TPreferences& Prefs, const TLiquidLineSizing& Line);
TOffences LiquidLinesNotTheSmallestWithinTheGuides(const TPreferences& Prefs,
                                                   const std::vector<TLiquidLineSizing>& Lines);

// A CO2 booster sized in the "Commercial applications" preference set, its gas cooler held at Pgc
// (bar): every line of it (discharge, gas cooler, flash-gas bypass, liquid and suction lines of
// both temperatures) gets from some offered pipe family a recommended pipe, 10 m of it placed
// alone, without a pressure warning; and a safety valve (single, and as a set with its changeover
// valve) for CO2 is set to 45 bar, as on a flash tank, and 10 bar above Pgc, on the gas-cooler side.
TOffences CommercialBoosterAmiss(const TSessionPreferences& Preferences, double Pgc);

// The cold-room wizard's refrigerant choice for a +2 degC chill room in Region: more than one
// refrigerant, and a unit and a controller for the room with each of them.
TOffences ChillRoomRefrigerantChoiceAmiss(const TSessionPreferences& Preferences, const std::string& Region);

// Every refrigerant the cold-room wizard offers, in every region and with every range it offers
// there, gives a +2 degC chill room of the wizard's default size, and R404A also the value
// wizard's room of frozen meat, a unit (and outside North America a controller) and whole lines:
// every position holds its product, joined to the one before, and none carries an error; with a
// brass expansion valve, and outside North America also with a stainless one.
TOffences ColdRoomRefrigerantsWithoutAWholeRoom(const TSessionPreferences& Preferences);

// The liquid line of a dry-expansion plant: refrigerant, evaporating and condensing (dew)
// temperatures in degC, capacity in W.
struct TLiquidLineDuty {
  std::string Refrigerant;
  double Te = 0.0, Tc = 0.0, Capacity = 0.0;
};
// The duties at which the thermostatic expansion valve Family recommends in the liquid line (the
// preference set's line defaults) is missing, carries an error or runs above its capacity.
TOffences LiquidLinesWithoutAnExpansionValve(const TSessionPreferences& Preferences, const std::string& Family,
                                             const std::vector<TLiquidLineDuty>& Duties);

// Every list a screen fills from the data holds entries: the safety valve's vessel connections,
// bend kinds and pipe sizes, the condensing-unit ranges, rating conditions and power codes, the
// regions, the connection types of both wizards, the valve-station quick selections of each line
// type the stations serve.
TOffences EmptyDataLists(const TSessionPreferences& Preferences);

} // namespace test
} // namespace fp
