/*
 * Sizes a cold room by picking a condensing unit, then a controller for it, then the products of
 * the liquid and suction lines. UpdateLines runs the whole chain: it searches the priority ranges
 * for SearchQe, writes the found unit's own capacity and condensing temperature into the operating
 * conditions, and has BuildLines define the lines from these before CreateLineSelections fills
 * them. The order matters, because each step reads what the one before left in the shared
 * conditions and in FCCSelection. FControllerUnitID ties the controller to the unit it was chosen
 * for, so TakeSelectedUnit can tell a newly picked unit from one already handled. The helpers at
 * the top carry the user's code numbers and line names across a rebuild, which destroys the old
 * lines.
 */
#include "selections/CCommercialColdRoom.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "compressors/CCCComponent.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCapacityStep.h"
#include "model/CDataStorage.h"
#include "model/COperatingConditions.h"
#include "model/UGatheredMessages.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/CCCFilter.h"
#include "selections/CCCSelection.h"
#include "selections/CColdRoom.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/CRoomControllerSelection.h"
#include "selections/UCommonFunctions.h"

namespace fp {

bool TColdRoomFamilies::IsBareRange(std::string_view Range) {
  return SameText(Range, BareRange) || SameText(Range, BareRangeMarked);
}

namespace {

using T = TACComponentSelectionType;
using Family = TColdRoomFamilies;

// A unit's cooling capacity may lie between these shares of the wanted one.
constexpr double MinCapacityFactor = 0.98;
constexpr double MaxCapacityFactor = 1.3;
// Length of the pipes the lines are rated with, m.
constexpr double PipeLength = 1.0;
// BuildLines compares the preferred connection's function with this code; a match switches both
// lines to the DIN pipes.
constexpr TACComponentFunction SolderDINConnection = 3001;

// Gives null when the selection's filter is of another type, so callers test the result before
// they touch ranges or regions.
TCCCondensingUnitFilter* UnitFilter(TCCSelection& ASelection) {
  return dynamic_cast<TCCCondensingUnitFilter*>(&ASelection.CCFilter());
}

// Whether any product of the line carries an error or a warning.
bool HasFaults(const TACSelectionLine& Line) {
  // Places without a product are skipped, so a line where nothing was selected counts as free of
  // faults and does not cause a second build with the large valve.
  for (int i = 0; i < Line.Count(); ++i)
    if (const TACComponent* component = Line.Selected(i))
      if (!component->ErrValue().Empty() || !component->WarnValue().Empty())
        return true;
  return false;
}

// Code numbers the user chose for the product at one place of the room's lines.
struct TChosenCodeNumbers {
  // Line and Position are indexes into the sub-system and into the line; together with ProductID
  // they decide whether the codes still apply after a rebuild.
  int Line = 0;
  int Position = 0;
  std::string ProductID;
  TStringList Codes;
};

// Copies the codes by value, since the products that hold them are gone once UpdateLines clears
// the sub-system. Items that are not component lines are passed over but still counted, so Line
// stays a true index.
std::vector<TChosenCodeNumbers> ChosenCodeNumbers(const TCommercialColdRoom& Room) {
  std::vector<TChosenCodeNumbers> chosen;
  for (int l = 0; l < Room.SubSystem().Count(); ++l)
    if (const auto* line = dynamic_cast<const TACSelectionLine*>(&Room.SubSystem().Items(l)))
      for (int i = 0; i < line->Count(); ++i)
        if (const TACComponent* product = line->Selected(i);
            product != nullptr && !product->SelectedCodeNumbers().Empty())
          chosen.push_back({l, i, product->ProductID(), product->SelectedCodeNumbers()});
  return chosen;
}

// A rebuilt line that holds the same product at the same place keeps the code numbers chosen
// for it; another product there starts without a choice.
void KeepChosenCodeNumbers(const std::vector<TChosenCodeNumbers>& Chosen, TCommercialColdRoom& Room) {
  for (const TChosenCodeNumbers& codes : Chosen) {
    // The rebuilt room can be shorter than the old one. An entry for position 3 is dropped, for
    // example, when the new line holds only positions 0 to 2.
    if (codes.Line >= Room.SubSystem().Count())
      continue;
    const auto* line = dynamic_cast<const TACSelectionLine*>(&Room.SubSystem().Items(codes.Line));
    TACComponent* product =
        line != nullptr && codes.Position < line->Count() ? line->Selected(codes.Position) : nullptr;
    if (product != nullptr && SameText(product->ProductID(), codes.ProductID))
      product->SelectedCodeNumbers() = codes.Codes;
  }
}

// The names of the room's lines as the project holds them, line by line.
std::vector<std::string> LineNames(const TCommercialColdRoom& Room) {
  std::vector<std::string> names;
  // Lines with an empty name get an entry too, because KeepLineNames uses the place in this list
  // as the line number.
  for (int l = 0; l < Room.SubSystem().Count(); ++l)
    names.push_back(Room.SubSystem().Items(l).SelectionName());
  return names;
}

// A rebuilt line keeps the name its line had: the names are made in the language of the run that
// first built the room, and a room built anew in another language must not rename what the
// project holds (a save would then write other names without anything changed).
void KeepLineNames(const std::vector<std::string>& Names, TCommercialColdRoom& Room) {
  // Stops at the shorter of the two lists. An empty old name leaves the name of the new line in
  // place.
  for (int l = 0; l < Room.SubSystem().Count() && l < static_cast<int>(Names.size()); ++l)
    if (!Names[static_cast<std::size_t>(l)].empty())
      Room.SubSystem().Items(l).SetSelectionName(Names[static_cast<std::size_t>(l)]);
}

} // namespace

void RegisterCommercialColdRoomClass() {
  RegisterSelectionClass("TCommercialColdRoom", [](TSelectionKind Kind) -> std::unique_ptr<TFrostplannerSelection> {
    return std::make_unique<TCommercialColdRoom>(Kind);
  });
}

TCommercialColdRoom::TCommercialColdRoom(TSelectionKind ASelectionKind)
    : TSubSystemSelection(ASelectionKind),
      FCCSelection(std::make_unique<TCCSelection>(TSelectionKind::skCondensingUnit)),
      FControllerSelection(std::make_unique<TRoomControllerSelection>(TSelectionKind::skRoomController)),
      FRoomDetails(std::make_unique<TRoomDetailsInfo>(this, TSelectionKind::skRoomDetails)),
      FColdRoom(std::make_unique<TColdRoom>()) {
  FControllerSelection->SetSelectionName(tr("Cold room controller"));
  FRoomDetails->SetSelectionName(tr("Cold room details"));
}

// Defined here because the header only forward-declares the types behind the unique_ptr members,
// and deleting them needs the complete types.
TCommercialColdRoom::~TCommercialColdRoom() = default;

void TCommercialColdRoom::Assign(const TFrostplannerSelection& ASelection) {
  TSubSystemSelection::Assign(ASelection);
  const auto* other = dynamic_cast<const TCommercialColdRoom*>(&ASelection);
  // A selection of another type contributes only its sub-system part. Self-assignment must stop
  // here, since clearing FPriorityRange below would empty the source as well.
  if (other == nullptr || other == this)
    return;
  Brass = other->Brass;
  PreferredRange = other->PreferredRange;
  ValidSelection = other->ValidSelection;
  FCCSelection->Assign(*other->FCCSelection);
  FControllerSelection->Assign(*other->FControllerSelection);
  FColdRoom->Assign(*other->FColdRoom);
  FPriorityRange.Clear();
  FPriorityRange.AddStrings(other->FPriorityRange.Items());
  BareUnit = other->BareUnit;
  SearchQe = other->SearchQe;
  ManualSelection = other->ManualSelection;
  // Without this id the copy would take its unit for a new one in TakeSelectedUnit and choose the
  // controller again, losing the user's variant.
  FControllerUnitID = other->FControllerUnitID;
  // The details' ColdRoom pointer is const, so the copy's details keep pointing at the copy and
  // not at the source room.
  FRoomDetails->Assign(*other->FRoomDetails);
}

std::unique_ptr<TFrostplannerSelection> TCommercialColdRoom::CreateCopy() const {
  auto copy = std::make_unique<TCommercialColdRoom>(SelectionKind());
  copy->AssignOpCond(OperatingConditions());
  copy->Assign(*this);
  return copy;
}

// FControllerUnitID is not written; LoadFromStorage derives it again from the unit and
// ValidSelection. A section "Room" puts the unit in "Room_CU", so key names cannot clash between
// the nested selections.
void TCommercialColdRoom::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  TSubSystemSelection::SaveToStorage(AStorage, Section);
  const std::string section(Section);
  FCCSelection->SaveToStorage(AStorage, section + "_CU");
  FControllerSelection->SaveToStorage(AStorage, section + "_Ctrl");
  FRoomDetails->SaveToStorage(AStorage, section + "_Details");
  FColdRoom->SaveToStorage(AStorage, Section, "ColdRoom");
  AStorage.WriteBool(Section, "Brass", Brass);
  AStorage.WriteBool(Section, "ManualSelection", ManualSelection);
  AStorage.WriteBool(Section, "PreferredRange", PreferredRange);
  AStorage.WriteBool(Section, "ValidSelection", ValidSelection);
  AStorage.WriteBool(Section, "BareUnit", BareUnit);
  AStorage.WriteDouble(Section, "SearchQe", SearchQe);
  AStorage.WriteStringList(Section, "PriorityRange", FPriorityRange);
}

void TCommercialColdRoom::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  TSubSystemSelection::LoadFromStorage(AStorage, Section);
  const std::string section(Section);
  FCCSelection->LoadFromStorage(AStorage, section + "_CU");
  FControllerSelection->LoadFromStorage(AStorage, section + "_Ctrl");
  FRoomDetails->LoadFromStorage(AStorage, section + "_Details");
  FColdRoom->LoadFromStorage(AStorage, Section, "ColdRoom");
  // Brass and ManualSelection fall back to fixed values when their key is absent, whereas the
  // values below keep what the object already holds.
  Brass = AStorage.ReadBool(Section, "Brass", true);
  ManualSelection = AStorage.ReadBool(Section, "ManualSelection", false);
  PreferredRange = AStorage.ReadBool(Section, "PreferredRange", PreferredRange);
  ValidSelection = AStorage.ReadBool(Section, "ValidSelection", ValidSelection);
  BareUnit = AStorage.ReadBool(Section, "BareUnit", BareUnit);
  SearchQe = AStorage.ReadNumber(Section, "SearchQe", SearchQe);
  AStorage.ReadStringList(Section, "PriorityRange", FPriorityRange);
  // The controller read was chosen for the unit read with it.
  FControllerUnitID = ValidSelection ? FCCSelection->SelectedComponentID() : std::string();
}

// Steers two decisions: UpdateLines narrows the unit models by it, and ChooseController and
// RecheckController allow no controller when it holds. A second region in the filter, or no
// condensing-unit filter at all, makes it false.
bool TCommercialColdRoom::USorCanada() const {
  const auto* filter = UnitFilter(*FCCSelection);
  return filter != nullptr && filter->FRegions.Count() == 1 && IsUSAndCanadaRegion(filter->FRegions[0]);
}

void TCommercialColdRoom::UpdateLines() { UpdateLines(GetCCPerformanceDB()); }

void TCommercialColdRoom::UpdateLines(const TCCPerformanceDB& ADB) {
  // The lines are built position by position, and again a size up when the liquid line fails:
  // the user hears of what the room lacks once.
  TGatheredMessages gathered;
  // A reopened room is built anew from its values: what the user chose on its lines' products
  // must come through that.
  const std::vector<TChosenCodeNumbers> chosenCodes = ChosenCodeNumbers(*this);
  // Names and codes have to be read before the Clear below, which removes the lines they come
  // from.
  const std::vector<std::string> lineNames = LineNames(*this);
  // Lines left from an earlier build would be taken for the new ones.
  SubSystem().Clear();
  TOneStageCapacity& capacity = OperatingConditions().OneStage();
  // An earlier run left the found unit's capacity here. With SearchQe 2000 and a unit giving 2150,
  // the lines are rated at 2150, yet the next search must start from 2000 again.
  capacity.Capacity = SearchQe;
  TCCSelection& units = *FCCSelection;
  units.AssignOpCond(OperatingConditions());
  units.FShowAll = true;
  units.CCFilter().FSelectionMode = TCCSelectionMode::csmFilter;

  ValidSelection = true;
  PreferredRange = true;
  TCCCondensingUnitFilter* filter = UnitFilter(units);
  // Ranges are tried in order until one gives a recommended unit. With three ranges and a hit in
  // the second, PreferredRange ends false, ValidSelection stays true and BareUnit describes the
  // second range. Only a miss in the last range clears ValidSelection.
  for (int i = 0; i < FPriorityRange.Count(); ++i) {
    const std::string& range = FPriorityRange[i];
    if (filter != nullptr) {
      filter->FRanges.Clear();
      if (Family::IsBareRange(range)) {
        filter->FRanges.Add(Family::BareRange);
        filter->FRanges.Add(Family::BareRangeMarked);
      } else {
        filter->FRanges.Add(range);
      }
    }
    units.UpdateValidModels(ADB);
    // Works on the models just gathered for this range, so it belongs after UpdateValidModels and
    // before the unit is picked from them.
    if (USorCanada())
      units.OnlyAWEFUnits();
    units.SelectColdRoomCU(MinCapacityFactor, MaxCapacityFactor);
    BareUnit = Family::IsBareRange(range);
    if (units.RecommendedIdx() >= 0)
      break;
    PreferredRange = false;
    if (i == FPriorityRange.Count() - 1)
      ValidSelection = false;
  }

  TRoomControllerSelection& controller = *FControllerSelection;
  controller.Warnings.Clear();
  // Without a unit no controller: one chosen for an earlier unit would still be billed.
  controller.ValidSelection = false;
  FControllerUnitID.clear();
  const TCCComponent* unit = units.RecommendedIdx() >= 0 ? units.Recommended() : nullptr;
  if (const TCapacityStepResult* result = unit != nullptr ? unit->CapResult() : nullptr) {
    // The unit selection got its own conditions through AssignOpCond, so the condensing
    // temperature is set there and in the room's conditions as well.
    units.OperatingConditions().CondOpCond().SetTc(result->Tc);
    capacity.Capacity = result->Qe;
    OperatingConditions().CondOpCond().SetTc(result->Tc);
    // The unit must be selected before ChooseController runs, because the controller is chosen
    // from FCCSelection.
    units.SetSelectedIdx(units.RecommendedIdx());
    units.SetSelectedComponentID(unit->UniqueSelectionID());
    ChooseController(*unit);
  }

  // Cleared on each run, so a large valve from an earlier build is not carried over to a room that
  // no longer needs it.
  FSizeUp = false;
  BuildLines();
  CreateLineSelections();
  // Item 0 is the liquid line, which BuildLines adds first; faults on the suction line do not lead
  // to a rebuild. The cast to a reference throws std::bad_cast if the item is of another type.
  if (SubSystem().Count() > 0 && HasFaults(dynamic_cast<const TACSelectionLine&>(SubSystem().Items(0)))) {
    // The second result stands without another check, even if the large valve shows faults too.
    FSizeUp = true;
    SubSystem().Clear();
    BuildLines();
    CreateLineSelections();
  }
  // Done after the possible second build, so that codes reach the final products. A valve replaced
  // by one with another product ID starts without codes.
  KeepChosenCodeNumbers(chosenCodes, *this);
  KeepLineNames(lineNames, *this);
  gathered.Tell();
}

void TCommercialColdRoom::RecheckController() {
  TRoomControllerSelection& controller = *FControllerSelection;
  if (!ValidSelection || USorCanada()) {
    controller.ValidSelection = false;
    return;
  }
  // The selection runs on a throwaway object and only its verdict is copied, so the controller's
  // own product and variant stay untouched.
  TRoomControllerSelection probe;
  probe.SelectController(*FCCSelection, FColdRoom->PowerDefrostHeater);
  controller.ValidSelection = probe.ValidSelection;
}

bool TCommercialColdRoom::TakeSelectedUnit() {
  const TCCComponent* unit = FCCSelection->Selected();
  if (unit == nullptr || unit->CapResult() == nullptr)
    return false;
  // Both conditions are needed: after a search without a result ValidSelection is false, and then
  // even a unit with a matching id is taken.
  if (ValidSelection && SameText(unit->UniqueSelectionID(), FControllerUnitID))
    return false;
  ValidSelection = true;
  FCCSelection->SetSelectedComponentID(unit->UniqueSelectionID());
  ChooseController(*unit);
  return true;
}

void TCommercialColdRoom::ChooseController(const TCCComponent& Unit) {
  TRoomControllerSelection& controller = *FControllerSelection;
  controller.Warnings.Clear();
  // Recorded even where no controller is allowed, so TakeSelectedUnit does not treat the same unit
  // as new on every call.
  FControllerUnitID = Unit.UniqueSelectionID();
  if (USorCanada()) {
    controller.ValidSelection = false;
    controller.Warnings.Add(tr("Controller not UL approved"));
  } else {
    controller.SelectController(*FCCSelection, FColdRoom->PowerDefrostHeater);
  }
}

void TCommercialColdRoom::BuildLines() {
  TSystemLineList& lines = SystemLine();
  lines.Clear();
  const TConnectionCodeHolder& connection = SubSysConnectionCode();
  // A room without a preferred connection gets the pipes of every other connection.
  const bool din = connection.ConnectionCodes().Count() > 0 && connection.GetComponentFunction() == SolderDINConnection;
  const char* const pipeFamily = din ? Family::PipeDIN : Family::PipeANSI;
  // The function code has to change together with the family name above, as both go into the same
  // pipe position.
  const TACComponentFunction pipeFunction = din ? 3101 : 3102;

  // The liquid line must stay first, since UpdateLines looks for faults in item 0 only.
  TSystemLine& liquid = lines.Add();
  liquid.SystemType = TSystemType::stDry;
  liquid.LineType = TLineType::ltLiquidLine;
  liquid.LineName = tr("Liquid line");
  TSelectionInLineList& positions = liquid.Selections();
  positions.Add(pipeFamily, pipeFunction, T::stPiping, -1.0, Family::PipeCaption, false, PipeLength, 0.0);
  positions.Add(Family::SolenoidValve, 100, T::stSolenoidValve, -1.0, Family::SolenoidValveCaption, false, 0.0, 0.0);
  // Sizing up outranks the user's material choice: with FSizeUp set, Brass has no effect.
  const char* const txvFamily = FSizeUp ? Family::TXVLarge : Brass ? Family::TXVBrass : Family::TXVStainless;
  positions.Add(txvFamily, 402, T::stExpansionThermostatic, -1.0, Family::TXVCaption, false, 0.0, 0.0);
  // The capacity is the found unit's, not SearchQe: a room searched at 1590 W with a unit giving
  // 1650 W gets a distributor, while exactly 1600 W does not. Standing last, the distributor does
  // not shift the positions before it, which the kept code numbers rely on.
  if (OperatingConditions().OneStage().Capacity > ColdRoomDistributorCapacity)
    positions.Add(Family::Distributor, 900, T::stDistributer, -1.0, Family::DistributorCaption, false, 1.0, 0.0);

  TSystemLine& suction = lines.Add();
  suction.SystemType = TSystemType::stDry;
  suction.LineType = TLineType::ltSuctionLine;
  suction.LineName = tr("Suction line");
  suction.Selections().Add(pipeFamily, pipeFunction, T::stPiping, -1.0, Family::PipeCaption, false, PipeLength, 0.0);
}

namespace {

// Name in the user's language when it is written exactly as one of the program's own Names.
std::string ShownOwnName(std::string_view Name, std::initializer_list<const char*> OwnNames) {
  // The comparison is exact, including case, so a name the user altered by one letter is shown as
  // typed.
  for (const char* own : OwnNames)
    if (Name == own)
      return tr(own);
  return std::string(Name);
}

} // namespace

// BuildLines stores these captions untranslated and they are translated only for display, so a
// caption added there must be listed here too.
std::string ShownPositionCaption(std::string_view CustomName) {
  return ShownOwnName(CustomName, {Family::PipeCaption, Family::SolenoidValveCaption, Family::TXVCaption,
                                   Family::DistributorCaption});
}

// The texts must match those given in the constructor and in BuildLines letter for letter; a page
// renamed there but not here would no longer be translated.
std::string ShownRoomPageName(std::string_view PageName) {
  return ShownOwnName(PageName, {trNoop("Condensing unit"), trNoop("Cold room controller"), trNoop("Cold room details"),
                                 trNoop("Liquid line"), trNoop("Suction line")});
}

} // namespace fp
