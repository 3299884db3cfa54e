/*
 * Turns line definitions into line selections filled with catalogue products, and picks a
 * predefined valve station where a position asks for one. Control runs from CreateLineSelections
 * through SelectComponentsIntoLine to SelectComponentInLine, which for a station position calls
 * SelectQVZStation; that method tries the candidates and lets TQVZStationRanking name the winner.
 * The line under construction is the shared working state: a trial puts a station at its end,
 * reads it and deletes it again, so each trial starts from the same line. The operating conditions
 * and the preferred connection are read while the lines are built, so both have to be set before
 * CreateLineSelections. Outcomes are written back into the positions of the definitions.
 */
#include "selections/CSubSystemSelection.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "catalogue/CDefaultSelectionValues.h"
#include "catalogue/CPerformanceDB.h"
#include "equations/CQVZFavorite.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/CQVZValve.h"
#include "equations/CTypeCode.h"
#include "model/CConnector.h"
#include "model/CDataStorage.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/UCommonTypes.h"
#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "properties/UCatalogueText.h"
#include "properties/UExceptions.h"
#include "properties/UMath.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACProductSelector.h"
#include "selections/CACSelectionLine.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/UCommonFunctions.h"
#include "selections/USelectionContext.h"

namespace fp {
namespace {

using T = TACComponentSelectionType;

// Warnings of a station that decide whether it is acceptable.
constexpr int VelocityAboveMaximum = 13;
constexpr int CapacityTooSmall = 23;

// Line types whose capacity component is selected after its neighbours, so that it is rated
// between the valves that feed and follow it.
bool DefersCapacityComponent(TLineType Type) {
  using L = TLineType;
  switch (Type) {
  case L::ltIntSinglePhaseLiquidLine: case L::ltLiquidLine: case L::ltIntTwoPhaseLine:
  case L::ltIntHotgasBypassInLine: case L::ltHotgasBypassLine: case L::ltIntHotgasBypassOutLine:
  case L::ltTCGascoolerOutLine: case L::ltTCIntHPValveInLine: case L::ltTCReceiverInLine:
  case L::ltTCIntHPValveOutLine: case L::ltTCIntBPValveInLine: case L::ltTCBypassLine:
  case L::ltTCIntBPValveOutLine: case L::ltTCLiquidLineMT: case L::ltTCIntTwoPhaseLineMT:
  case L::ltTCIntLiquidIHXInLineLT: case L::ltTCIntLiquidIHXOutLineLT: case L::ltTCLiquidLineLT:
  case L::ltTCIntTwoPhaseLineLT: case L::ltCommonHGDefrostIntInLine: case L::ltCommonHGDefrostLine:
  case L::ltCommonHGDefrostIntOutLine: case L::ltHGDefIntDrainInLine: case L::ltHGDefrostDrainLine:
  case L::ltHGDefIntDrainOutLine:
    return true;
  default:
    return false;
  }
}

// Null when the line has no selected connector or the selected item is of another type. Callers
// test for it and go on with a bore of 0 and a default connection.
const TConnector* LineConnector(const TACSelectionLine& Line) {
  return dynamic_cast<const TConnector*>(Line.ConnectorSelection().Selected());
}

// Whether a station's application code is one of the comma-separated codes of Allowed.
bool ApplicationAllowed(TQVZApplicationCode Code, std::string_view Allowed) {
  // An entry that StrToApplicationCode rejects is passed over instead of ending the search, so an
  // unreadable code does not hide the ones behind it. With "2,3" a station passes when its code
  // equals either entry.
  for (const std::string& entry : SplitCommaText(Allowed)) {
    TQVZApplicationCode listed{};
    if (StrToApplicationCode(entry, listed) && listed == Code)
      return true;
  }
  return false;
}

// What one trial of a station in the line showed.
struct TStationTrial {
  // Stays false when the line refused the station or the placed item is no TQVZValve. The other
  // fields then hold their defaults, which look like a station without warnings, so this one has
  // to be tested first.
  bool Placed = false;
  bool StationErrors = false;
  bool StationWarnings = false;
  bool VelocityWarning = false;
  bool OnlyVelocityWarning = false;
  bool CapacityWarning = false;
  // Judges the line's own errors and warnings with the station in place, apart from the station's.
  // One of either keeps the candidate out on every line type.
  bool LineClean = false;
  double Value = 0.0;  // velocity (m/s) or saturation drop (K); the Kv comes from the catalogue
};

} // namespace

// ---- positions and line definitions ----

int TSelectionInLineList::Add(std::string_view FamilyName, TACComponentFunction FunctionCode,
                              TACComponentSelectionType SelectionCode, double Size, std::string_view Caption,
                              bool CommonComponent, double Additional1, double Additional2) {
  auto position = std::make_unique<TSelectionInLine>();
  position->FamilyName = std::string(FamilyName);
  position->FunctionCode = FunctionCode;
  position->SelectionCode = SelectionCode;
  position->Size = Size;
  position->Caption = std::string(Caption);
  position->CommonComponent = CommonComponent;
  position->Additional1 = Additional1;
  position->Additional2 = Additional2;
  // Positions are held by pointer, so a reference obtained from Items stays valid while the vector
  // grows; Clear ends it.
  FItems.push_back(std::move(position));
  return Count() - 1;
}

TSelectionInLine& TSelectionInLineList::Items(int Index) const {
  // The lower bound matters as well: TSystemLine::LastSelection asks for index -1 when the list is
  // empty and relies on this exception.
  if (Index < 0 || Index >= Count())
    throw EListError("Line position index " + std::to_string(Index) + " out of bounds (" + std::to_string(Count()) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

TSystemLine& TSystemLineList::Add() {
  FItems.push_back(std::make_unique<TSystemLine>());
  return *FItems.back();
}

TSystemLine& TSystemLineList::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Line definition index " + std::to_string(Index) + " out of bounds (" + std::to_string(Count()) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

// ---- the sub-system ----

TSubSystemSelection::TSubSystemSelection(TSelectionKind ASelectionKind)
    : TFrostplannerSelection(ASelectionKind),
      FSubSysConnectionCode(std::make_unique<TConnectionCodeHolder>()),
      FSystemLine(std::make_unique<TSystemLineList>()) {}

// Defined here because the header only forward-declares TConnectionCodeHolder, and unique_ptr
// needs the complete type to destroy it.
TSubSystemSelection::~TSubSystemSelection() = default;

void TSubSystemSelection::Assign(const TFrostplannerSelection& ASelection) {
  TFrostplannerSelection::Assign(ASelection);
  // A selection that is no sub-system contributes its base data alone, and the identity test keeps
  // the members from being assigned to themselves. The line definitions in FSystemLine are not
  // carried over: the target keeps those it had, so a fresh copy has none.
  if (const auto* other = dynamic_cast<const TSubSystemSelection*>(&ASelection); other != nullptr && other != this) {
    FSubSysConnectionCode->Assign(*other->FSubSysConnectionCode);
    FRefrigerant = other->FRefrigerant;
    OperatingConditions().Assign(other->OperatingConditions());
  }
}

std::unique_ptr<TFrostplannerSelection> TSubSystemSelection::CreateCopy() const {
  // Builds a plain TSubSystemSelection of the same kind. A derived class has to override this
  // method, or its copies lose their own type and members.
  auto copy = std::make_unique<TSubSystemSelection>(SelectionKind());
  copy->Assign(*this);
  return copy;
}

void TSubSystemSelection::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  TFrostplannerSelection::SaveToStorage(AStorage, Section);
  FSubSysConnectionCode->SaveToStorage(AStorage, Section, "ConnectionCode_");
  AStorage.WriteString(Section, "Refrigerant", FRefrigerant);
  // The selection's section name is put in front, so several sub-systems can share one storage:
  // "Room1" writes to "Room1_SubSysOpCond". The prefix also keeps the section apart from the bare
  // "SubSysOpCond" that loading looks for.
  SaveOpCond(AStorage, std::string(Section) + "_SubSysOpCond");
}

void TSubSystemSelection::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  {
    // The lines read back are placed again position by position, by the station's sizing rule
    // they were built with, not by the one the line pages chose last ("All by size" gave every
    // position the bore in front of it as its target, and the reopened station held another
    // request than the one saved).
    TScopedSetting<TLineSelectionCriteria> rule(ModelSettings().LineSelectionCriteria, StationLineCriteria);
    // The surrounding braces end the lifetime of the scoped rule directly after this call, so the
    // rest of the loading no longer runs under it.
    TFrostplannerSelection::LoadFromStorage(AStorage, Section);
  }
  FSubSysConnectionCode->LoadFromStorage(AStorage, Section, "ConnectionCode_");
  FRefrigerant = AStorage.ReadString(Section, "Refrigerant", "R717");
  LoadOpCond(AStorage, std::string(Section) + "_SubSysOpCond");
  // Files of an early build kept one section "SubSysOpCond" without the selection's name and no
  // conditions of the sub-system worth reading: the conditions of its nested product selections
  // are then the sub-system's, the last such selection winning.
  if (AStorage.SectionExists("SubSysOpCond")) {
    // Needs the nested selections that the base call has loaded, and overwrites the conditions
    // read just above. The test below goes by enumerator order, so a kind inserted before or after
    // skElectronicControl in TSelectionKind changes which selections count.
    for (int i = 0; i < SubSystem().Count(); ++i) {
      const TFrostplannerSelection& nested = SubSystem().Items(i);
      if (nested.SelectionKind() < TSelectionKind::skElectronicControl)
        OperatingConditions().Assign(nested.OperatingConditions());
    }
    UpdateSystemOpCond();
  }
}

void TSubSystemSelection::UpdateLines() {}

void TSubSystemSelection::CreateLineSelections() {
  for (int i = 0; i < FSystemLine->Count(); ++i) {
    TSystemLine& definition = FSystemLine->Items(i);
    auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skLineCalculation);
    // Each line gets a copy of its own, because SystemType comes from the definition. Written into
    // the sub-system's conditions, it would carry one line's system over to the next.
    TOperatingConditions conditions;
    conditions.Assign(OperatingConditions());
    conditions.SystemType = definition.SystemType;
    // Has to come before the components are selected: SelectQVZStation takes the line type and the
    // defrost conditions from the line to decide how stations are rated.
    line->AssignOpCond(definition.LineType, conditions);
    line->SetSelectionName(definition.LineName);
    line->SelectionID = i;
    // Selections() is passed as a mutable reference, because every position receives its
    // SelectionResult, and on success SelectedCap, during the selection.
    SelectComponentsIntoLine(*line, definition.Selections());
    // Ownership passes to the nested list only once the line is filled, so an exception during the
    // selection leaves no half-built line in it.
    SubSystem().Add(std::move(line));
  }
}

void TSubSystemSelection::SelectComponentsIntoLine(TACSelectionLine& Line, TSelectionInLineList& Selections) {
  // Without connection codes this step is skipped, and the positions are then placed against
  // whatever LineConnector finds, possibly nothing. When there are codes, the connector has to go
  // in before the first position, since its bore and first connection are the starting size for
  // each of them.
  if (FSubSysConnectionCode->ConnectionCodes().Count() > 0) {
    TACConnectorSelectionInfo connector;
    connector.ConnectorFamily = FSubSysConnectionCode->FamilyName();
    connector.ComponentFunction = FSubSysConnectionCode->GetComponentFunction();
    connector.SelectionCriteria = TSelectionCriteria::scDefault;
    connector.SelectionTarget = -1.0;
    connector.SortSmallToLarge = true;
    Line.SelectConnector(connector, SelectionContext().DefaultSelectionValues());
  }
  // Index of the first capacity position, or -1. A second capacity position is not deferred; it is
  // placed in turn with its neighbours.
  int capacity = -1;
  if (DefersCapacityComponent(Line.Line().LineType()))
    for (int k = 0; k < Selections.Count(); ++k)
      if (IsCapacityFunction(GetMainFunction(Selections[k].FunctionCode))) {
        capacity = k;
        break;
      }
  // Deferring makes sense only with a neighbour on both sides. A capacity component at the first
  // or last position, or none at all (-1), takes the plain order below. With four positions and
  // the capacity component at index 2, the order of selection is 0, 1, 3, 2.
  if (capacity > 0 && capacity < Selections.Count() - 1) {
    for (int k = 0; k < capacity; ++k)
      SelectComponentInLine(Line, Selections[k], -1);
    // The insertion point is the number of items now in the line, not the position index:
    // automatic fittings may have added items, and a position that could not be filled added none.
    const int between = Line.Count();
    // The positions behind the capacity component are placed before it is there: fittings made
    // against the product in front of it would stay between the component and its neighbour.
    for (int k = capacity + 1; k < Selections.Count(); ++k)
      SelectComponentInLine(Line, Selections[k], -1, false);
    // Both neighbours are in place by now, so automatic fittings are permitted again through the
    // default argument.
    SelectComponentInLine(Line, Selections[capacity], between);
  } else {
    for (int k = 0; k < Selections.Count(); ++k)
      SelectComponentInLine(Line, Selections[k], -1);
  }
  // Comes last so that it also reaches items that no position captioned, such as automatic
  // fittings.
  FillEmptyCustomNames(Line);
}

void TSubSystemSelection::SelectComponentInLine(TACSelectionLine& Line, TSelectionInLine& Position, int CompPos,
                                                bool AutoFittings) {
  TACLineComponentSelectionInfo info;
  InitLineComponentSelectionInfo(info);
  // For a station position this is the comma text of application codes, not a product family.
  // SelectQVZStation replaces it with the winner's type code before anything is placed from this
  // info.
  info.ProductFamily = Position.FamilyName;
  info.AdditionalData1 = Position.Additional1;
  info.AdditionalData2 = Position.Additional2;
  info.SortBy = TSortBy::sbInletSize;
  info.SortSmallToLarge = true;
  // Without a size target, fittings still go by size while other components use the default
  // criterion. A positive Size overrides both: 50.0 gives scSize with target 50.0, while 0 or -1
  // leaves the target at -1.
  info.SelectionCriteria = IsFittingFunction(Position.FunctionCode) ? TSelectionCriteria::scSize : TSelectionCriteria::scDefault;
  info.SelectionTarget = -1.0;
  if (Position.Size > 0.0) {
    info.SelectionCriteria = TSelectionCriteria::scSize;
    info.SelectionTarget = Position.Size;
  }
  // Pipes and the three listed control valve functions are searched under the position's own
  // function. The rest use the function their selection type maps to, which would lose the
  // distinction between 1601, 1602 and 1603.
  const bool ownFunction =
      Position.SelectionCode == T::stPiping ||
      (Position.SelectionCode == T::stControlValve &&
       (Position.FunctionCode == 1601 || Position.FunctionCode == 1602 || Position.FunctionCode == 1603));
  info.ComponentFunction = ownFunction ? Position.FunctionCode : SelectionTypeToComponentFunction(Position.SelectionCode);
  // Reset on every call, because a definition can be selected again; the failing branches below
  // overwrite it.
  Position.SelectionResult = TSelectionResult::srOK;

  const TConnector* connector = LineConnector(Line);
  const TComponentConnection baseSize = connector != nullptr && connector->ComponentConnections().Count() > 0
                                            ? connector->ComponentConnections()[0]
                                            : TComponentConnection();
  const double idConnector = connector != nullptr ? connector->ID : 0.0;
  const ISelectionContext& context = SelectionContext();
  const TDefaultSelectionValues& defaults = context.DefaultSelectionValues();
  const bool autoReducerExpander = AutoFittings && context.AutoExternalReducerExpander();
  // AutoFittings has no say here: the internal preference also holds for positions placed without
  // external reducers and expanders.
  const bool autoBuildIn = context.AutoInternalReducerExpander();

  if (Position.FunctionCode == TQVZValve::StationFunction) {
    int placed = -1;
    if (SelectQVZStation(Line, Position, connector, baseSize, info)) {
      TQVZFavorite favorite(Line.Line().LineType());
      favorite.SetTypeCode(info.ProductFamily);
      Position.SelectedCap = info.ProductFamily;
      // Unlike the trials, the final placement follows the fitting preferences, so it is a new
      // request and its result is tested again. The station is appended; CompPos is not used for
      // station positions.
      placed = Line.SelectQVZValveIntoLine(&favorite, false, info, defaults, -1, baseSize, autoReducerExpander,
                                           autoBuildIn, idConnector, StationLineCriteria);
      if (placed >= 0 && Line.Count() > 0)
        if (TACComponent* station = Line.Selected(Line.Count() - 1))
          station->SetCustomName(Position.Caption);
    }
    if (placed < 0) {
      // A chosen station that could not be placed is as good as none: the line is built from
      // individual components instead.
      Position.SelectionResult = TSelectionResult::srNoQVZ;
      UserInteraction().Notify(TMessageKind::mkInformation, tr("Information"),
                               TrFormat("No suitable QVZ could be found for %s at given capacity", {Line.SelectionName()}) +
                                   "\n\r" + tr("QVZ will be replaced by individual components"));
    }
    return;
  }

  const int placed = Line.SelectComponentIntoLine(info, Position.SelectionCode, defaults, CompPos, baseSize,
                                                  autoReducerExpander, autoBuildIn, idConnector,
                                                  StationLineCriteria);
  // The index is used for Items below, so a value outside the line counts as a failure too.
  if (placed < 0 || placed >= Line.Count()) {
    Position.SelectionResult = TSelectionResult::srNoIndividual;
    UserInteraction().Notify(TMessageKind::mkError, tr("Error"),
                             TrFormat("No suitable components for %s in line %s could be found at the current operating conditions",
                                      {CatalogueText(Position.FamilyName), Line.SelectionName()}));
    // The line stays without this position and the caller carries on with the next one, so a
    // single gap does not stop the whole sub-system.
    return;
  }
  TACComponentSelection& item = Line.Items(placed);
  if (TACComponent* component = item.Selected()) {
    Position.SelectedCap = component->ProductID();
    component->SetCustomName(Position.Caption);
  }
  item.SkipFromReport = Position.CommonComponent;
}

bool TSubSystemSelection::PredefinedMatchesConnection(const TQVZDBPredefined& Predefined) const {
  if (FSubSysConnectionCode->ConnectionCodes().Count() == 0)
    return false;
  TACComponentFunction wanted = 0;
  // Each listed letter stands for one connector function that must equal the preferred one: ctA
  // passes only when GetComponentFunction returns 2002. ctF is refused whatever is preferred,
  // whereas a letter without a case passes without a comparison.
  switch (Predefined.TypeCode().ConnectionType()) {
  case TQVZConnectionType::ctD: wanted = 2001; break;
  case TQVZConnectionType::ctA: wanted = 2002; break;
  case TQVZConnectionType::ctS: wanted = 2003; break;
  case TQVZConnectionType::ctK: wanted = 2501; break;
  case TQVZConnectionType::ctF: return false;
  case TQVZConnectionType::ctZ: wanted = 3001; break;
  case TQVZConnectionType::ctX: wanted = 3002; break;
  default: return true;
  }
  return FSubSysConnectionCode->GetComponentFunction() == wanted;
}

// Works in passes: collect candidates, try each one in the line, then filter and rank the recorded
// results. SelectionInfo is changed only on success; after false it still holds the application
// codes and must not be used to place a station.
bool TSubSystemSelection::SelectQVZStation(TACSelectionLine& Line, const TSelectionInLine& Position,
                                           const TConnector* Connector, const TComponentConnection& BaseSize,
                                           TACLineComponentSelectionInfo& SelectionInfo) {
  const TPerformanceDB& catalogue = GetPerformanceDB();
  // Without a connector both values are 0. A DN15 station then differs by 15 from the connector,
  // no ordinary size matches, and the preference for the connector's own size drops out.
  const double connectorNS = Connector != nullptr ? Connector->NS_mm : 0.0;
  const double connectorID = Connector != nullptr ? Connector->ID : 0.0;

  // 1. Candidates: the predefined stations of the preferred connection and an allowed application.
  std::vector<std::unique_ptr<TQVZDBPredefined>> candidates;
  bool sizeMatch = false;
  const TQVZDBPredefinedList& predefined = catalogue.QVZPredefined();
  for (int i = 0; i < predefined.Count(); ++i) {
    // A copy, because the module code may be replaced below and the catalogue's own entry has to
    // stay as it is.
    auto copy = predefined[i]->CreateCopy();
    if (!PredefinedMatchesConnection(*copy) || !ApplicationAllowed(copy->TypeCode().ApplicationCode(), Position.FamilyName))
      continue;
    TTypeCode& code = copy->TypeCode();
    // Nominal sizes in mm, compared with a tolerance because they are floating-point values: 50
    // against 50 matches, 40 against 50 does not. One such candidate is enough, whether or not it
    // later passes its trial.
    if (std::abs(code.ConnectionSize() - connectorNS) < 1.0)
      sizeMatch = true;
    // The large liquid-feed house takes a filter element where the catalogue lists a blind cover.
    if (code.ApplicationCode() == TQVZApplicationCode::acL && code.Size() == 50 &&
        code.GetModuleCode(2) == TModuleCode::mcBX)
      code.SetModuleCode(2, TModuleCode::mcF5);
    candidates.push_back(std::move(copy));
  }
  if (candidates.empty())
    return false;

  // 2. What is rated on this line.
  const TLineType lineType = Line.Line().LineType();
  // The supply temperature counts only on the hot gas defrost line, where it sets the upper limit
  // of the accepted saturation drop.
  TQVZStationRanking ranking(lineType, Line.OperatingConditions().DefrostOpCond().TMainHotgasSupply);

  // 3. One trial per candidate: the station placed at the end of the line, read, taken out again.
  const TDefaultSelectionValues& defaults = SelectionContext().DefaultSelectionValues();
  auto trial = [&](const TQVZDBPredefined& Candidate) {
    TStationTrial result;
    // A copy per trial, so that the candidate's type code does not reach the caller's info before
    // a winner is known.
    TACLineComponentSelectionInfo info = SelectionInfo;
    info.ProductFamily = Candidate.TypeCodeStr();
    TQVZFavorite favorite(lineType);
    favorite.SetTypeCode(info.ProductFamily);
    // Both fitting switches are off so that the single Delete below can undo the trial. A reducer
    // or expander left behind would alter the line for the next candidate.
    const int placed = Line.SelectQVZValveIntoLine(&favorite, false, info, defaults, -1, BaseSize, false, false,
                                                   connectorID, StationLineCriteria);
    if (placed < 0 || placed >= Line.Count())
      return result;
    const auto* station = dynamic_cast<const TQVZValve*>(Line.Selected(placed));
    if (station != nullptr) {
      // All readings are taken before the Delete below, because the station belongs to the line
      // and the pointer is of no use afterwards.
      result.Placed = true;
      result.StationErrors = station->ErrValue().Count() > 0;
      result.StationWarnings = station->WarnValue().Count() > 0;
      result.VelocityWarning = station->WarnValue().HasWarning(VelocityAboveMaximum);
      result.OnlyVelocityWarning = station->WarnValue().OnlyWarning(VelocityAboveMaximum);
      result.CapacityWarning = station->WarnValue().HasWarning(CapacityTooSmall);
      result.LineClean = Line.Line().ErrValue().Count() == 0 && Line.Line().WarnValue().Count() == 0;
      if (ranking.RatesDTsat()) {
        result.Value = station->DTsat_line();
      } else {
        // The bore of the connector at the station's inlet; the line's connector when the station
        // carries none.
        double bore = connectorID;
        const int variant = station->ComponentConnection();
        if (variant >= 0 && variant < station->ComponentConnections().Count())
          if (const TConnector* inlet = station->ComponentConnections()[variant].Inlet().Reference)
            bore = inlet->ID;
        // The bore is kept in mm and handed over in metres: 50 mm becomes 0.05. The drain line
        // gets a velocity here as well, but step 4 ranks it by Kv instead.
        result.Value = station->CalcVelocity(bore / 1000.0, station->Rho(OutletSide));
      }
    }
    // Runs for an item that is no TQVZValve too, since it was placed all the same.
    Line.Delete(placed);
    return result;
  };

  std::vector<TStationTrial> trials;
  trials.reserve(candidates.size());
  // Remains true only while every usable trial carries the velocity warning; one station without
  // warnings, or with other warnings only, clears it. It tells step 4 whether the velocity warning
  // can be avoided at all.
  bool allVelocity = true;
  bool ownSizeClean = false;
  for (const auto& candidate : candidates) {
    trials.push_back(trial(*candidate));
    const TStationTrial& t = trials.back();
    // Unplaced stations and those with errors cannot be chosen, so they must not influence the two
    // flags either.
    if (!t.Placed || t.StationErrors)
      continue;
    if (t.StationWarnings && !t.VelocityWarning)
      allVelocity = false;
    if (!t.StationWarnings) {
      allVelocity = false;
      if (sizeMatch && std::abs(candidate->TypeCode().ConnectionSize() - connectorNS) <= 1.0)
        ownSizeClean = true;
    }
  }

  // 4. The trials are taken again as they were: the line is the same for every one.
  const bool toleratesVelocity = lineType == TLineType::ltHGDefrostLine || lineType == TLineType::ltHGDefrostDrainLine;
  // The index ties candidates and trials together and is also what the ranking returns, so both
  // vectors have to keep the same order.
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const TTypeCode& code = candidates[i]->TypeCode();
    const double sizeDifference = std::abs(code.ConnectionSize() - connectorNS);
    // A station of the connector's own size that passes without a warning keeps the other sizes
    // out. A clean station of another size is kept: dropping it (and only it) would leave a line
    // whose own-size stations all warn without a station, as the drain of a 500 kW ammonia plant,
    // whose DN32 station cannot pass the flashed liquid that a DN50 one passes.
    if (sizeMatch && ownSizeClean && sizeDifference > 1.0)
      continue;
    const TStationTrial& t = trials[i];
    if (!t.Placed || t.StationErrors || !t.LineClean)
      continue;
    bool acceptable = false;
    // If three drain stations all exceed the velocity, those with that warning alone are accepted.
    // If one of the three is clean, the velocity warning excludes a station again. A capacity
    // warning excludes in both cases, while other warnings are tolerated once allVelocity is
    // false. All remaining line types accept no station warning.
    if (toleratesVelocity)
      acceptable = allVelocity ? !t.CapacityWarning && (!t.StationWarnings || t.OnlyVelocityWarning)
                               : !t.CapacityWarning && !t.VelocityWarning;
    else
      acceptable = !t.StationWarnings;
    if (!acceptable)
      continue;
    const double kv = ranking.RatesKv() ? catalogue.QVZTotalKv(code) : 0.0;
    ranking.Offer(static_cast<int>(i), code.Size(), sizeDifference, ranking.RatesKv() ? kv : t.Value);
  }

  if (ranking.BestIndex() < 0)
    return false;
  SelectionInfo.ProductFamily = candidates[static_cast<std::size_t>(ranking.BestIndex())]->TypeCodeStr();
  return true;
}

void TSubSystemSelection::FillEmptyCustomNames(TACSelectionLine& Line) {
  for (int i = 0; i < Line.Count(); ++i)
    if (TACComponent* component = Line.Selected(i); component != nullptr && component->CustomName().empty())
      component->SetCustomName(" ");
}

// ---- ranking ----

TQVZStationRanking::TQVZStationRanking(TLineType ALineType, double TMainHotgasSupply) {
  switch (ALineType) {
  case TLineType::ltLiquidFeedLine:
    FMode = TMode::Velocity;
    FTarget = 1.0;
    // Open limits: the feed accepts any velocity and only looks for the nearest. Of 0.4 and 1.5
    // m/s the second wins, with a deviation of 0.5 against 0.6.
    FLow = -1e100;
    FHigh = 1e100;
    break;
  case TLineType::ltWetReturnLine:
    FMode = TMode::Velocity;
    FTarget = 12.0;
    FLow = 4.0;
    FHigh = 1.5 * FTarget;
    break;
  case TLineType::ltHGDefrostLine:
    FMode = TMode::DTsat;
    FTarget = 5.0;
    FLow = 0.1;
    // The supply temperature has to be in kelvin. At 353.15 K the limit is 79 K; below 274.25 K it
    // falls under FLow and no station is accepted.
    FHigh = TMainHotgasSupply - 274.15;
    break;
  case TLineType::ltHGDefrostDrainLine:
    // Target and limits stay 0 and unused, because Offer returns from its Kv branch before they
    // are read.
    FMode = TMode::Kv;
    break;
  default:
    // No valve-station position is defined on other lines: nothing is accepted.
    FMode = TMode::None;
    break;
  }
}

void TQVZStationRanking::Offer(int Index, int StationSize, double SizeDifference, double Value) {
  if (FMode == TMode::None)
    return;
  // FBestIsSize15 is set only in the Kv branch, so this test never turns a station away when
  // velocity or saturation drop is rated.
  if (FBestIsSize15 && StationSize != 15)
    return;
  if (FMode == TMode::Kv) {
    // Offered in turn, a DN25 with Kv 8 wins, a DN15 with Kv 12 replaces it despite the larger Kv,
    // and a DN15 with Kv 10 replaces that one. A DN20 with Kv 3 no longer gets this far.
    const bool wins = FBestIsSize15 ? StationSize == 15 && Value < FBestKv : Value < FBestKv || StationSize == 15;
    if (wins) {
      FBestIndex = Index;
      FBestKv = Value;
      FBestIsSize15 = StationSize == 15;
    }
    return;
  }
  // The limits themselves are accepted: on the wet return 4.0 and 18.0 m/s still pass.
  if (Value < FLow || Value > FHigh)
    return;
  const double deviation = std::abs(Value - FTarget);
  // Wet return velocities of 10 and 14 m/s both deviate by 2, so the size difference decides: 0 mm
  // beats 15 mm in either order. The first station within the limits takes the other branch, as
  // the starting deviation is 1e100.
  if (SameValue(deviation, FBestDeviation)) {
    if (SizeDifference < FBestSizeDifference) {
      FBestIndex = Index;
      FBestSizeDifference = SizeDifference;
    }
  } else if (deviation < FBestDeviation) {
    FBestIndex = Index;
    FBestSizeDifference = SizeDifference;
    FBestDeviation = deviation;
  }
}

} // namespace fp

