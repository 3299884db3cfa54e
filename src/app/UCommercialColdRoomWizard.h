#pragma once
// The rules of the commercial cold-room wizard without widgets: the inputs of the load step as
// one set of values (SI, as typed), how they become the room's heat-load model and come back from
// it, the checks before the load step may be left, the defrost choices a room temperature allows,
// the suggestions after the value wizard, the load overview, the region, range and frequency
// rules of the condensing-unit step, the refrigerants a region and range can deliver, the
// connection types of the preferences, the conditions the unit is searched with, and what the
// room takes over when the user presses "Select".

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/UColdRoomValueWizard.h"

namespace fp {

class TCCProductList;
class TCCSelection;
class TColdRoom;
class TCommercialColdRoom;
class TCondensingUnitModel;
class TConnectionCodeHolder;
class TOperatingConditions;
class TStandardGoodsList;
class TStandardWallPanelFamilyList;
struct TStandardGoods;
struct TStandardWallPanel;

// ---- the steps ----
inline constexpr int ColdRoomWizardSteps = 4;
// "Cold Room - Step 2 of 4: Review Cold Room Load".
std::string ColdRoomWizardTitle(int Step);
// "Cancel" on the first step, else "< Prev".
std::string ColdRoomWizardPrevCaption(int Step);
// "Select" on the last step, else "Next >".
std::string ColdRoomWizardNextCaption(int Step);

// ---- the load inputs ----
// One surface of the custom panels grid, in the grid's order.
enum class TColdRoomSurface { csFront, csLeft, csRight, csBack, csCeiling, csFloor };
inline constexpr int ColdRoomSurfaceCount = 6;
struct TColdRoomSurfaceInput {
  double Thickness = 0.1;    // m
  double Lambda = 0.023;     // W/(m K)
  double TAmbient = 301.15;  // K
};

// Everything the load step asks for, as a new room holds it.
struct TColdRoomWizardInputs {
  double Length = 6.0, Width = 5.0, Height = 3.6;  // m
  bool InnerDimensions = true;
  double TRoom = 278.15;        // K
  double RHRoomPct = 80.0;      // %
  double WorkingHours = 17.3;   // h a day
  bool StandardPanels = true;
  int PanelType = 0;       // index into the families of the user's unit system
  int PanelThickness = 0;  // index into the family's panels
  double TSurroundings = 301.15;  // K
  double TFloor = 283.15;         // K
  std::array<TColdRoomSurfaceInput, ColdRoomSurfaceCount> Custom{};
  bool FloorInsulated = true;
  double RHInfiltrationPct = 55.0;  // %
  double TInfiltration = 301.15;    // K
  bool DoorOpenings = true;
  int DoorFrequency = 1;           // 0 often, 1 regular, 2 rare
  double AirExchangeRate = 0.0;    // times the room volume a day
  int GoodsType = 0;               // index into the standard goods
  double GoodsPerDay = 4000.0;     // kg
  double GoodsMass = 20000.0;      // kg
  double TInlet = 283.15;          // K
  double Lights = 240.0, Fans = 210.0, Other = 0.0;  // W
  double PeopleHours = 1.0;        // h a day
  bool Defrost = true;
  bool ElectricDefrost = false;
  double DefrostPower = 1510.0;    // W
  double NumDefrosts = 4.0;        // a day
  double DefrostMinutes = 30.0;    // min each
};

// The standard panels and goods the wizard offers; the panel families are those of the user's
// unit system (the inch families when the thickness unit is the inch).
class TColdRoomCatalog {
public:
  TColdRoomCatalog(const TStandardWallPanelFamilyList& Panels, const TStandardGoodsList& Goods, bool Inch);
  const TStandardWallPanelFamilyList& Panels() const { return FPanels; }
  const TStandardGoodsList& Goods() const { return FGoods; }
  // Indices into Panels() of the families offered, in their order.
  const std::vector<int>& Families() const { return FFamilies; }
  // The offered family at Index (the first one outside the list); nullptr without any.
  const class TStandardWallPanelFamily* Family(int Index) const;
  // The panel chosen by the two indices, nullptr when there is none.
  const TStandardWallPanel* Panel(int FamilyIndex, int ThicknessIndex) const;
  // The standard goods at Index (the first one outside the list).
  const TStandardGoods& GoodsAt(int Index) const;
  // The panel of the family whose thickness is closest to Thickness (m); 0 for an empty family.
  int ClosestThickness(int FamilyIndex, double Thickness) const;

private:
  const TStandardWallPanelFamilyList& FPanels;
  const TStandardGoodsList& FGoods;
  std::vector<int> FFamilies;
};

// Writes the inputs into the working room: the six surfaces, dimensions, climate, one entry of
// the chosen goods, infiltration air, air exchange, internal loads and defrost. With door
// openings the room's suggested rate is taken, and the inputs show it rounded to two decimals.
void ColdRoomInputsToRoom(TColdRoomWizardInputs& Inputs, const TColdRoomCatalog& Catalog, TColdRoom& Room);
// The inputs a room shows. A room without goods gets one entry of the first standard goods with
// the quantities Defaults holds.
TColdRoomWizardInputs ColdRoomInputsFromRoom(TColdRoom& Room, const TColdRoomCatalog& Catalog,
                                             const TColdRoomWizardInputs& Defaults = {});
// The air exchange rate the door openings of the inputs give (walls, dimensions and room
// temperature as entered), rounded to two decimals.
double ColdRoomSuggestedAirExchange(const TColdRoomWizardInputs& Inputs, const TColdRoomCatalog& Catalog);
// A value typed into the custom panels grid, in SI (none: no number): thickness (column 1) and
// conductivity (2) must be numbers of at least 0, a temperature (3) must lie between -40 and
// 50 degC. A refused value leaves the cell as it was.
bool ColdRoomCustomCellValid(int Column, std::optional<double> SIValue);
// Goods that breathe: the stored mass and its respiration heat are asked for.
bool ColdRoomGoodsRespire(const TStandardGoods& Goods);

// Natural defrost needs a room at this temperature or warmer, K.
inline constexpr double ColdRoomNaturalDefrostMinT = 277.14;
struct TColdRoomDefrostState {
  bool Enabled = true;         // radios, defrosts per day and defrost time
  bool NaturalEnabled = true;
  bool Electric = false;       // the radio that is chosen
  bool PowerEnabled = false;
};
TColdRoomDefrostState ColdRoomDefrostState(bool Defrost, bool Electric, double TRoom);

// ---- leaving the load step ----
enum class TColdRoomReviewFocus { rfNone, rfInletTemperature, rfInfiltration, rfSurroundings, rfCustomGrid };
// The goods and air checks with their questions and errors (through the user-interaction
// service); true when the step may be left, else Focus names the input to correct.
bool ReviewColdRoomInputs(const TColdRoomWizardInputs& Inputs, const TStandardGoods& Goods,
                          TColdRoomReviewFocus& Focus);

// ---- the value wizard's results ----
// What the value wizard is handed: dimensions, goods, surroundings, floor and infiltration air.
TColdRoomWizardValues ColdRoomValueWizardValues(const TColdRoomWizardInputs& Inputs);
// Its results in the inputs: those values back, standard panels of the recommended type and
// thickness, and the room climate and operating hours it recommends.
void TakeColdRoomValueWizardValues(const TColdRoomWizardValues& Values, TColdRoomWizardInputs& Inputs);
// After the value wizard: door openings "Regular" with their rate, the light power, and the fan
// power and defrost suggested from the loads (once without fans and defrost, three more times
// with the previous results). The other inputs must hold the value wizard's values already.
void SuggestColdRoomLoads(TColdRoomWizardInputs& Inputs, const TColdRoomCatalog& Catalog);

// ---- the load overview ----
struct TColdRoomLoadRow {
  std::string Caption;
  double Value = 0.0;  // W
  bool Bold = false;
};
// The twelve rows of the load grid after RequiredCoolingCapacity, "Total:" last and bold.
std::vector<TColdRoomLoadRow> ColdRoomLoadRows(const TColdRoom& Room);

// ---- region, range and frequency ----
inline constexpr const char* RangePlusNewGeneration = "Quellix Plus new generation";
inline constexpr const char* RangeSlimPack = "Quellix Slim Pack";
inline constexpr const char* RangeSlim = "Quellix Slim";
inline constexpr const char* RangeQuellix = "Quellix";
// How the condensing-unit step looks for a region.
struct TColdRoomRegionView {
  bool USorCanada = false;
  int Frequency = 50;             // Hz of the (hidden) supply radios
  int RangeRadios = 3;            // "Slim pack" only outside the USA and Canada
  std::string FirstRangeCaption;  // the first radio's text
  bool AnsiConnection = false;    // the connection type to choose has "ANSI" in its text
};
TColdRoomRegionView ColdRoomRegionView(std::string_view Region);
// The ranges the room tries in order for the radio (0 first, 1 "Slim pack", 2 the plain range).
std::vector<std::string> ColdRoomPriorityRanges(bool USorCanada, int Radio);
// The radio a room's first priority range stands for.
int ColdRoomRangeRadio(bool USorCanada, std::string_view FirstRange);

// ---- refrigerants ----
struct TColdRoomRefrigerant {
  std::string RNumber;
  std::string Text;
};
// What a unit must offer on the condensing-unit step.
struct TColdRoomUnitCriteria {
  std::string Region;
  bool LowTemperature = false;
  std::string Range;
};
// A room below this temperature is served by low-temperature units, K.
inline constexpr double ColdRoomLowTemperatureLimit = 271.15;
// Units of the chosen frequency's list: no password, sold in the region (or everywhere), made for
// the application, not discontinued, of the range and for the refrigerant.
bool ColdRoomUnitQualifies(const TCondensingUnitModel& Unit, const TColdRoomUnitCriteria& Criteria,
                           std::string_view Refrigerant);
// The compressor database's refrigerants of condensing units for the application, by total name,
// sorted: what the condensing-unit step may offer before the units are asked.
std::vector<TColdRoomRefrigerant> CondensingUnitRefrigerants(bool LowTemperature);
// The allowed refrigerants some unit of Units qualifies for, in their order.
std::vector<TColdRoomRefrigerant> ColdRoomRefrigerants(const std::vector<TColdRoomRefrigerant>& Allowed,
                                                       const TCCProductList& Units,
                                                       const TColdRoomUnitCriteria& Criteria);
// The entry to select: the one shown before, else "R452A" (low temperature) or "R134a", else
// "R134a", else the first; -1 for an empty list.
int ColdRoomRefrigerantIndex(const std::vector<TColdRoomRefrigerant>& List, std::string_view Previous,
                             bool LowTemperature);

// ---- connection types ----
struct TColdRoomConnectionChoice {
  std::string Text;
  std::shared_ptr<TConnectionCodeHolder> Holder;
};
// Copper soldering DIN-EN and ANSI as the preferences allow; DIN-EN alone when neither.
std::vector<TColdRoomConnectionChoice> ColdRoomConnectionChoices(bool CopperDINSoldering, bool CopperANSISoldering);
// The first choice whose text has "ANSI" (Ansi) or has not; Current when none fits.
int ColdRoomConnectionIndex(const std::vector<TColdRoomConnectionChoice>& Choices, bool Ansi, int Current);
// The choice holding the room's connection family; -1 when the room has none or no choice fits.
int ColdRoomConnectionOfRoom(const std::vector<TColdRoomConnectionChoice>& Choices, const TConnectionCodeHolder& Room);

// ---- the unit's conditions ----
// The condenser's ambient temperature the wizard proposes for a room: its infiltration air + 1 K,
// at least 32 degC.
double ColdRoomCondenserAmbient(const TColdRoom& Room);
// Into the unit selection's conditions after the load was computed and the evaporating
// temperature suggested: refrigerant, Te, superheats, capacity, ambient and subcoolings. The
// ambient follows the room's infiltration air (ColdRoomCondenserAmbient) until the engineer gives
// the unit one of his own, which stays: Proposed is the ambient proposed last for this room (none
// for a new room), and conditions holding another one hold his own. Proposed becomes what the
// room proposes now.
void ColdRoomConditionsFromLoad(const TColdRoom& Room, const std::string& Refrigerant, TOperatingConditions& OpCond,
                                std::optional<double>& Proposed);
// Evaporating temperature plus evaporator superheat does not exceed the room temperature (an
// evaporating temperature without a value never fits).
bool ColdRoomEvaporationFits(const TOperatingConditions& OpCond, double TRoom);

// What the user chose on the condensing-unit and conditions steps.
struct TColdRoomSearchChoice {
  std::string Region;
  std::string Refrigerant;
  int Frequency = 50;
  int RangeRadio = 0;
  bool Brass = true;
  const TConnectionCodeHolder* Connection = nullptr;
};
// The room takes the selection's conditions, capacity, refrigerant, valve material, ranges and
// connection; the selection's filter is set to the choice first and the room's unit selection
// copied from it. The room's working model must be copied in by the caller.
void ColdRoomTakeSearch(TCommercialColdRoom& Room, TCCSelection& Selection, const TColdRoomSearchChoice& Choice);

} // namespace fp
