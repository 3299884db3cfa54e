#pragma once
// A commercial walk-in cold room as one selection: the room's heat-load model, the condensing
// unit searched in a list of preferred ranges for the room's capacity, the controller that
// switches the unit and the defrost heater, and the two lines between unit and room - the liquid
// line with its solenoid valve, thermostatic expansion valve and, for larger rooms, a distributor,
// and the suction line.

#include <memory>
#include <string>
#include <string_view>

#include "properties/CStringList.h"
#include "properties/UTranslate.h"
#include "selections/CSubSystemSelection.h"

namespace fp {

class TCCComponent;
class TCCPerformanceDB;
class TCCSelection;
class TColdRoom;
class TCommercialColdRoom;
class TRoomControllerSelection;

// Registers the cold room for its kind (start-up and test programs).
void RegisterCommercialColdRoomClass();

// The catalogue families and the condensing-unit range the cold room builds from.
struct TColdRoomFamilies {
  // The open-frame condensing units for indoor installation: a unit of this range is a bare unit,
  // and its controller also follows its supply and compressor power.
  // Catalogues spell the range with or without its trademark sign; both are the bare units.
  static constexpr const char* BareRange = "Quellix";
  static constexpr const char* BareRangeMarked = "Quellix\u2122";
  static bool IsBareRange(std::string_view Range);
  static constexpr const char* SolenoidValve = "Solenoid valves brass";
  // The expansion valve of the liquid line: the large one when the first build showed faults,
  // else brass or stainless as the user chose.
  static constexpr const char* TXVLarge = "TXV large steel";
  static constexpr const char* TXVBrass = "TXV brass";
  static constexpr const char* TXVStainless = "TXV stainless";
  static constexpr const char* Distributor = "Distributor";
  static constexpr const char* PipeDIN = "DIN-EN";
  static constexpr const char* PipeANSI = "ANSI";
  // The names the room gives the positions of its lines, which head them in the report. Projects
  // store them as written here, whatever the language of the screen that made them.
  static constexpr const char* PipeCaption = trNoop("Pipe");
  static constexpr const char* SolenoidValveCaption = trNoop("Solenoid valve");
  static constexpr const char* TXVCaption = trNoop("TXV");
  static constexpr const char* DistributorCaption = trNoop("Distributer");
};

// A component's own name as it heads its position: a name the cold room gave in the user's
// language, any other (a station's position code, a name of the user's) as it stands. A name is
// the room's when it is written exactly as the room writes it, so that projects of any age and
// any screen language show it translated.
std::string ShownPositionCaption(std::string_view CustomName);

// The name of one of the room's pages (its unit, controller, details and lines) as its tab and
// the report show it: the name the program gives the page in the user's language, any other (one
// the user gave) as it stands. Projects keep the name as it was written when the page was made,
// so that a sample or an old project written in English reads in German too.
std::string ShownRoomPageName(std::string_view PageName);

// A capacity above this needs a distributor behind the expansion valve, W.
inline constexpr double ColdRoomDistributorCapacity = 1600.0;

// The project's handle for the room-details page and report of a cold room.
class TRoomDetailsInfo : public TFrostplannerSelection {
public:
  explicit TRoomDetailsInfo(TCommercialColdRoom* AColdRoom,
                            TSelectionKind ASelectionKind = TSelectionKind::skRoomDetails)
      : TFrostplannerSelection(ASelectionKind), ColdRoom(AColdRoom) {}

  // The cold room that owns these details.
  TCommercialColdRoom* const ColdRoom;
};

class TCommercialColdRoom : public TSubSystemSelection {
public:
  explicit TCommercialColdRoom(TSelectionKind ASelectionKind = TSelectionKind::skColdRoom);
  ~TCommercialColdRoom() override;

  // The sub-system copy; from another cold room also the room, the unit and controller
  // selections, the details, the ranges and the flags.
  void Assign(const TFrostplannerSelection& ASelection) override;
  // A new room of the same kind with this one's conditions (down to its lines), then Assign.
  std::unique_ptr<TFrostplannerSelection> CreateCopy() const override;
  // The sub-system keys; the unit, controller and details selections in Section + "_CU",
  // "_Ctrl" and "_Details"; the room under the key prefix "ColdRoom"; then the flags, "SearchQe"
  // and "PriorityRange".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section) override;
  // Searches the condensing unit for SearchQe in the priority ranges (from the compressor
  // database), chooses the controller and builds and selects the two lines (lines of an earlier
  // build are dropped first, but a product built again at the same place of a line keeps the
  // code numbers chosen for it); once more with the large expansion valve when the liquid line
  // shows errors or warnings.
  void UpdateLines() override;
  void UpdateLines(const TCCPerformanceDB& ADB);
  // Works out again whether the controller fits the selected unit and the defrost heater, keeping
  // the variant the user chose: for a room that is reopened without its lines being built anew.
  void RecheckController();
  // The unit selected in CCSelection becomes the room's when the controller was not chosen for
  // it (a unit the user picked on the unit page, also where no range gave one): the room holds a
  // valid selection and the controller is chosen for the unit as for one the search found. True
  // when the room took the unit; the unit the controller was chosen for keeps the user's variant,
  // and without a selected unit with a result nothing changes.
  bool TakeSelectedUnit();
  // Nothing to check here: the screens show the lines' own warnings.
  void CheckForWarnings() {}

  // The condensing-unit filter holds exactly the region "USA & Canada".
  bool USorCanada() const;

  TCCSelection& CCSelection() const { return *FCCSelection; }
  TColdRoom& ColdRoom() const { return *FColdRoom; }
  TRoomControllerSelection& ControllerSelection() const { return *FControllerSelection; }
  TRoomDetailsInfo& RoomDetails() const { return *FRoomDetails; }
  TStringList& PriorityRange() { return FPriorityRange; }
  const TStringList& PriorityRange() const { return FPriorityRange; }

  // The expansion valve comes from the brass family (else the stainless one).
  bool Brass = true;
  // The unit was found in the first range of PriorityRange.
  bool PreferredRange = false;
  // A unit was found in one of the ranges.
  bool ValidSelection = false;
  // The range searched last is the bare range.
  bool BareUnit = false;
  // The cooling capacity the unit is searched for, W.
  double SearchQe = 0.0;
  // A flag of the screens, stored and copied only.
  bool ManualSelection = false;

protected:
  // The two line definitions for the sub-system's capacity and connection, nothing selected.
  void BuildLines();
  // The liquid line takes the large expansion-valve family (set by UpdateLines).
  bool SizeUp() const { return FSizeUp; }

private:
  std::unique_ptr<TCCSelection> FCCSelection;
  std::unique_ptr<TRoomControllerSelection> FControllerSelection;
  std::unique_ptr<TRoomDetailsInfo> FRoomDetails;
  std::unique_ptr<TColdRoom> FColdRoom;
  TStringList FPriorityRange;
  bool FSizeUp = false;
  // The unit the controller was chosen for (its selection id); empty while none was.
  std::string FControllerUnitID;

  // The controller for Unit, selected in CCSelection: none, with the warning, in the USA and
  // Canada, else by the unit and the defrost heater.
  void ChooseController(const TCCComponent& Unit);
};

} // namespace fp
