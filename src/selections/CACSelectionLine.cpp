#include "selections/CACSelectionLine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "catalogue/CDefaultSelectionValues.h"
#include "catalogue/CPerformanceDB.h"
#include "equations/C3OrificeExpansionValve.h"
#include "equations/CBasicValve.h"
#include "equations/CConstantPressureValve.h"
#include "equations/CExpansionValve.h"
#include "equations/CFixedDPComponent.h"
#include "equations/CQVZFavorite.h"
#include "equations/CQVZValve.h"
#include "equations/UQVZUtilities.h"
#include "model/CConnector.h"
#include "model/CDataStorage.h"
#include "model/CFitting.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/CPipe.h"
#include "model/CRefrigerationSystem.h"
#include "model/UComponentFunction.h"
#include "model/UModelSettings.h"
#include "properties/UExceptions.h"
#include "properties/UMessageFormat.h"
#include "properties/UNumericSolvers.h"
#include "selections/CACSelectionSafetyValve.h"
#include "selections/USelectionContext.h"

namespace fp {

namespace {

using T = TACComponentSelectionType;

// Connection warnings of a position.
constexpr int ConnectionSizesDoNotMatch = 60;
constexpr int MaybeAConnectionCanBeMade = 61;
constexpr int NoReducerFound = 63;
constexpr int NoExpanderFound = 64;
// Warnings by which an element that is no valve tells that it is choked or shut.
constexpr int WarningChokedComponent = 10;
constexpr int WarningClosedComponent = 1;
// A built-in reducer/expander is used from this excess of the connector's bore over the valve's.
constexpr double BuildInRedExpExcessMm = 2.0;
constexpr double SizeTolerance = 1e-9;
// The request a single product's page keeps without a product, under the keys a position's
// request has in the position's section.
constexpr std::string_view KeptCriteriaKey = "SelInfo_";

bool IsExpansionType(T Type) { return Ord(Type) >= Ord(T::stExpansionElectronic) && Ord(Type) <= Ord(T::stExpansionFloat); }
bool IsPressureType(T Type) { return Ord(Type) >= Ord(T::stTCHighPressure) && Ord(Type) <= Ord(T::stCstDiffPressure); }

bool IsOneOfLineTypes(TLineType Value, std::initializer_list<TLineType> Types) {
  return std::find(Types.begin(), Types.end(), Value) != Types.end();
}

// Reducer and expander function codes for the connection code of the line's inlet.
std::pair<int, int> FittingCodes(int ConnectionCode) {
  switch (ConnectionCode) {
  case 2000: case 2001: return {2203, 2298};
  case 2002: case 2003: return {2204, 2299};
  case 2500: case 2501: return {2703, 2748};
  case 2502: case 2503: return {2704, 2749};
  case 3000: case 3001: return {3203, 3248};
  case 3002: return {3204, 3249};
  default: return {2203, 2298};
  }
}

bool IsPipeMainFunction(int Code) {
  const int main = GetMainFunction(Code);
  return main == 2100 || main == 2600 || main == 3100;
}

// A product's connection variants, rebuilt from its connection code text when it has none yet.
TComponentConnections& ConnectionsOf(TACComponent& Component) {
  TComponentConnections& connections = Component.ComponentConnections();
  if (connections.Empty() && !Component.ConnectionCode().empty()) {
    try {
      connections.SetConnectionCode(Component.ConnectionCode());
    } catch (const EConvertError&) {
      // A code text that is no connection code leaves the product without variants.
    }
  }
  return connections;
}

std::string Indexed(std::string_view Prefix, int Index, std::string_view Suffix = "") {
  return std::string(Prefix) + std::to_string(Index) + std::string(Suffix);
}

// The connection type and end a line was given, by the catalogue's names: the connector holder
// itself keeps only a place in a list it builds anew, which told neither. A file without them
// (written before they were kept) reads as before.
void SaveConnectorChoice(const TACConnectorSelection& Connectors, TDataStorage& AStorage, std::string_view Section,
                         const std::string& Key) {
  const TACConnectorSelectionInfo& info = Connectors.SelectionInfo();
  const TACComponent* chosen = Connectors.Selected();
  // A type asked for without an end in the catalogue gave the line no connector to keep.
  if (info.ComponentFunction == 0 || chosen == nullptr)
    return;
  AStorage.WriteString(Section, Key + "SelInfo_ConnectorFamily", info.ConnectorFamily);
  AStorage.WriteInteger(Section, Key + "SelInfo_ComponentFunction", info.ComponentFunction);
  AStorage.WriteString(Section, Key + "Selected_ProductID", chosen->ProductID());
}

std::optional<std::pair<TACConnectorSelectionInfo, std::string>>
ReadConnectorChoice(TDataStorage& AStorage, std::string_view Section, const std::string& Key) {
  TACConnectorSelectionInfo info;
  info.ComponentFunction =
      static_cast<TACComponentFunction>(AStorage.ReadInteger(Section, Key + "SelInfo_ComponentFunction", 0));
  if (info.ComponentFunction == 0)
    return std::nullopt;
  info.ConnectorFamily = AStorage.ReadString(Section, Key + "SelInfo_ConnectorFamily", "");
  // As the line screens ask for a type's ends: smallest first, the line's needs decide.
  info.SelectionCriteria = TSelectionCriteria::scDefault;
  info.SelectionTarget = -1.0;
  info.SortSmallToLarge = true;
  return std::make_pair(info, AStorage.ReadString(Section, Key + "Selected_ProductID", ""));
}

} // namespace

void RegisterLineSelectionClasses() {
  RegisterSelectionClass("TACSelectionLine", [](TSelectionKind Kind) -> std::unique_ptr<TFrostplannerSelection> {
    return std::make_unique<TACSelectionLine>(Kind);
  });
}

// ---- construction and copying ----

TACSelectionLine::TACSelectionLine(TSelectionKind ASelectionKind)
    : TFrostplannerSelection(ASelectionKind),
      FSelectionSafetyValves(std::make_unique<TACSelectionSafetyValveList>()),
      FRefrigerationSystem(std::make_unique<TRefrigerationSystem>()),
      FLine(std::make_unique<TLine>(TLineType::ltNone)),
      FConnectorSelection(std::make_unique<TACConnectorSelection>(Checker())),
      FWaterValveSelection(std::make_unique<TACWaterValveSelection>(Checker())),
      FInternalHXSelection(std::make_unique<TACInternalHXSelection>(Checker())) {
  FLine->SetRefSystem(FRefrigerationSystem.get());
}

TACSelectionLine::~TACSelectionLine() {
  // The calculation line refers to the positions' products and the temporary elements.
  FLine->Clear();
}

TValidComponentChecker TACSelectionLine::Checker() const {
  return [this](TACProductSelector& Selector, TACComponent& Component, bool& Valid) {
    IsValidComponent(Selector, Component, Valid);
  };
}

std::unique_ptr<TACComponentSelection> TACSelectionLine::NewPosition(TACComponentSelectionType AType) const {
  return std::make_unique<TACComponentSelection>(Checker(), AType);
}

void TACSelectionLine::IsValidComponent(TACProductSelector&, TACComponent& Component, bool& Valid) const {
  if (!Valid)
    return;
  Valid = SelectionContext().ValidInfoCode(Component.InfoCode()) &&
          Component.SupportsRefrigerant(OperatingConditions().Refrigerant());
}

void TACSelectionLine::UpdateSystemOpCond() { FRefrigerationSystem->OperatingConditions().Assign(OperatingConditions()); }

void TACSelectionLine::Assign(const TFrostplannerSelection& ASelection) {
  if (&ASelection == this)
    return;
  TFrostplannerSelection::Assign(ASelection);
  const auto* other = dynamic_cast<const TACSelectionLine*>(&ASelection);
  if (other == nullptr)
    return;
  AssignSelection(*other);
  InternalReducerExpanderAdded = other->InternalReducerExpanderAdded;
  ReducerAndExpanderAdded = other->ReducerAndExpanderAdded;
  ExpanderAndReducerAdded = other->ExpanderAndReducerAdded;
  ReducerOrExpanderAdded = other->ReducerOrExpanderAdded;
  OnlyInlet = other->OnlyInlet;
  SingleComponentSelectionType = other->SingleComponentSelectionType;
  SingleComponentSelection = other->SingleComponentSelection;
  QVZTypeCode = other->QVZTypeCode;
  FTeAsPressure = other->FTeAsPressure;
  FTcAsPressure = other->FTcAsPressure;
  FTCAsPressure = other->FTCAsPressure;
  FDefrostAsPressure = other->FDefrostAsPressure;
  FReducedHotgasAsPressure = other->FReducedHotgasAsPressure;
  KeptCriteria = other->KeptCriteria;
  FCandidatesUnratedUnder = other->FCandidatesUnratedUnder;
  FConnectorSelection->Assign(*other->FConnectorSelection);
  FWaterValveSelection->Assign(*other->FWaterValveSelection);
  FInternalHXSelection->Assign(*other->FInternalHXSelection);
  FSelectionSafetyValves->Assign(*other->FSelectionSafetyValves);
  Clear();
  for (const auto& position : other->FSelections) {
    auto copy = NewPosition(T::stControlValve);
    copy->Assign(*position);
    FSelections.push_back(std::move(copy));
  }
}

std::unique_ptr<TFrostplannerSelection> TACSelectionLine::CreateCopy() const {
  auto copy = std::make_unique<TACSelectionLine>(SelectionKind());
  copy->Assign(*this);
  return copy;
}

void TACSelectionLine::AssignOpCond(TLineType ALineType, const TOperatingConditions& AOpCond) {
  FLine->SetLineType(ALineType);
  TFrostplannerSelection::AssignOpCond(AOpCond);
  FSelectionSafetyValves->SetRefrigerant(OperatingConditions().Refrigerant());
}

void TACSelectionLine::AssignSelection(const TFrostplannerSelection& ASelection, bool IgnoreFlooded) {
  if (const auto* other = dynamic_cast<const TACSelectionLine*>(&ASelection))
    FLine->SetLineType(other->FLine->LineType());
  TFrostplannerSelection::AssignOpCond(ASelection.OperatingConditions(), IgnoreFlooded);
  FSelectionSafetyValves->SetRefrigerant(OperatingConditions().Refrigerant());
}

// ---- positions ----

int TACSelectionLine::Add(std::unique_ptr<TACComponentSelection> ASelection) {
  FSelections.push_back(std::move(ASelection));
  return Count() - 1;
}

void TACSelectionLine::Insert(int Index, std::unique_ptr<TACComponentSelection> ASelection) {
  if (Index < 0 || Index > Count())
    throw EListError("Line position " + std::to_string(Index) + " out of bounds (0.." + std::to_string(Count()) + ")");
  FSelections.insert(FSelections.begin() + Index, std::move(ASelection));
}

int TACSelectionLine::InsertOrAdd(int Index, std::unique_ptr<TACComponentSelection> ASelection) {
  if (Index >= 0 && Index < Count()) {
    Insert(Index, std::move(ASelection));
    return Index;
  }
  return Add(std::move(ASelection));
}

void TACSelectionLine::Delete(int Index) {
  Items(Index);
  // The calculation line must not keep the product that goes with the position.
  RemoveTemporaryElements();
  FLine->Clear();
  FSelections.erase(FSelections.begin() + Index);
  ReCalculate(true);
}

void TACSelectionLine::Move(int FromIndex, int ToIndex) {
  Items(FromIndex);
  Items(ToIndex);
  auto moved = std::move(FSelections[static_cast<std::size_t>(FromIndex)]);
  FSelections.erase(FSelections.begin() + FromIndex);
  FSelections.insert(FSelections.begin() + ToIndex, std::move(moved));
}

void TACSelectionLine::Clear() {
  RemoveTemporaryElements();
  FLine->Clear();
  FSelections.clear();
}

void TACSelectionLine::SetSelected(int Index, const TACComponent* Value) {
  Items(Index).SetSelected(Value);
  if (!DontRecalculate)
    ReCalculate(true);
}

void TACSelectionLine::SetSelectedIdx(int Index, int Value) {
  Items(Index).SetSelectedIdx(Value);
  ReCalculate(true);
}

bool TACSelectionLine::SelectedIsRecommended(int Index) const {
  if (Index < 0 || Index >= Count())
    return false;
  const TACComponentSelection& position = Items(Index);
  return position.Selected() == position.Recommended();
}

TACComponentSelection& TACSelectionLine::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Line position " + std::to_string(Index) + " out of bounds (" + std::to_string(Count()) + ")");
  return *FSelections[static_cast<std::size_t>(Index)];
}

// ---- placing ----

int TACSelectionLine::SelectComponentIntoLine(const TACLineComponentSelectionInfo& SelectionInfo,
                                              const TDefaultSelectionValues& DefSelVals, int CompPos) {
  return PlaceItem(NewPosition(GetSingleComponentSelectionType()), SelectionInfo, CompPos, DefSelVals);
}

int TACSelectionLine::SelectComponentIntoLine(const TACLineComponentSelectionInfo& SelectionInfo,
                                              TACComponentSelectionType ACompSelType,
                                              const TDefaultSelectionValues& DefSelVals, int CompPos,
                                              const TComponentConnection& BaseSize, bool AutoReducerExpander,
                                              bool AutoBuildInRedExp, double ID_connector,
                                              TLineSelectionCriteria LineSelCriteria) {
  auto position = NewPosition(ACompSelType);
  UpdateSystemOpCond();
  if (const auto* connector = dynamic_cast<const TConnector*>(FConnectorSelection->Selected()))
    position->SetConnector(*connector);
  return PlaceConnectedItem(std::move(position), SelectionInfo, ACompSelType, DefSelVals, CompPos, BaseSize,
                            AutoReducerExpander, AutoBuildInRedExp, ID_connector, LineSelCriteria, false);
}

int TACSelectionLine::SelectQVZValveIntoLine(TQVZFavorite* AQVZFavorite, bool AQVZCreatedFromFavorite,
                                             const TACLineComponentSelectionInfo& SelectionInfo,
                                             const TDefaultSelectionValues& DefSelVals, int CompPos,
                                             const TComponentConnection& BaseSize, bool AutoReducerExpander,
                                             bool AutoBuildInRedExp, double ID_connector,
                                             TLineSelectionCriteria LineSelCriteria) {
  auto position = NewPosition(T::stMultifunction);
  position->QVZValve = true;
  if (AQVZFavorite != nullptr) {
    for (int i = MinModuleIndex; i <= MaxModuleIndex; ++i) {
      double degree = AQVZFavorite->GetOpeningDegree(i);
      if (std::isnan(degree)) {
        AQVZFavorite->SetOpeningDegree(i, 0.0);
        degree = 0.0;
      }
      position->SetQVZOpeningDegree(i, std::max(degree, 0.0));
    }
  }
  if (const auto* connector = dynamic_cast<const TConnector*>(FConnectorSelection->Selected()))
    position->SetConnector(*connector);
  // The favourite is the line's only while the station is placed, also when that fails.
  struct TFavoriteScope {
    TACSelectionLine& Line;
    ~TFavoriteScope() {
      Line.FQVZFavorite = nullptr;
      Line.FQVZCreatedFromFavorite = false;
    }
  } scope{*this};
  FQVZFavorite = AQVZFavorite;
  FQVZCreatedFromFavorite = AQVZCreatedFromFavorite;
  return PlaceConnectedItem(std::move(position), SelectionInfo, T::stMultifunction, DefSelVals, CompPos, BaseSize,
                            AutoReducerExpander, AutoBuildInRedExp, ID_connector, LineSelCriteria, true);
}

int TACSelectionLine::SelectEjector(const TACLineComponentSelectionInfo& SelectionInfo) {
  auto position = NewPosition(GetSingleComponentSelectionType());
  UpdateSystemOpCond();
  PopulateLine();
  const bool found = position->SelectEjector(*FLine, SelectionInfo);
  RemoveTemporaryElements();
  if (!found)
    return -1;
  position->HasConnection = false;
  const int index = Add(std::move(position));
  ReCalculate(true);
  return index;
}

void TACSelectionLine::SelectQVZModule(const TACComponent& AComponent, TACComponentSelectionType ACompSelType) {
  auto position = NewPosition(ACompSelType);
  position->SelectQVZModule(AComponent, ACompSelType);
  Add(std::move(position));
}

bool TACSelectionLine::SelectConnector(const TACConnectorSelectionInfo& SelectionInfo,
                                       const TDefaultSelectionValues& DefSelVals) {
  UpdateSystemOpCond();
  PopulateLine();
  const bool found = FConnectorSelection->SelectConnector(*FLine, SelectionInfo, DefSelVals);
  RemoveTemporaryElements();
  return found;
}

bool TACSelectionLine::SelectWaterValve(const TWaterValveSelectionInfo& SelectionInfo) {
  return FWaterValveSelection->SelectWaterValve(SelectionInfo);
}

bool TACSelectionLine::SelectInternalHX(const std::string& ProductFamily) {
  UpdateSystemOpCond();
  PopulateLine();
  const bool found = FInternalHXSelection->SelectInternalHX(*FLine, ProductFamily);
  RemoveTemporaryElements();
  return found;
}

int TACSelectionLine::PlaceItem(std::unique_ptr<TACComponentSelection> Position,
                                const TACLineComponentSelectionInfo& SelectionInfo, int CompPos,
                                const TDefaultSelectionValues& DefSelVals) {
  UpdateSystemOpCond();
  PopulateLine();
  const bool found = Position->SelectComponent(*FLine, LineIndexOfPosition(CompPos), SelectionInfo, DefSelVals,
                                               IsAfterExpansionValve(CompPos));
  RemoveTemporaryElements();
  if (!found)
    return -1;
  Position->HasConnection = false;
  const int index = InsertOrAdd(CompPos, std::move(Position));
  ReCalculate(true);
  return index;
}

// ---- the calculation line ----

void TACSelectionLine::PopulateLine() {
  RemoveTemporaryElements();
  FLine->Clear();
  for (const auto& position : FSelections) {
    auto* product = dynamic_cast<TLineComponent*>(position->Selected());
    if (product == nullptr)
      continue;
    FLine->Add(*product);
    if (position->SelectionInfo().IncDistrib) {
      auto distributor = std::make_unique<TFixedDPComponent>();
      distributor->SetPressureDrop(position->SelectionInfo().AdditionalData2);
      FLine->Add(*distributor);
      FTemporary.push_back(std::move(distributor));
    }
  }
}

void TACSelectionLine::RemoveTemporaryElements() {
  for (const auto& element : FTemporary)
    if (FLine->IndexOfComponent(element->CompID()) >= 0)
      FLine->Delete(element->CompID());
  FTemporary.clear();
}

int TACSelectionLine::LineIndexOfPosition(int CompPos) const {
  if (CompPos < 0 || CompPos >= Count())
    return -1;
  // The product of the position, or, for a position without one in the line, the next product:
  // a product placed there goes in before it.
  for (int i = CompPos; i < Count(); ++i)
    if (const auto* product = dynamic_cast<const TLineComponent*>(Items(i).Selected())) {
      const int index = FLine->IndexOfComponent(product->CompID());
      if (index >= 0 && &FLine->Items(index) == product)
        return index;
    }
  return -1;
}

bool TACSelectionLine::SystemCalculate() {
  UpdateSystemOpCond();
  try {
    if (FLine->LineType() != TLineType::ltNone)
      FLine->CalcCycle(false);
    else
      FRefrigerationSystem->CycleCalculation(OperatingConditions().SystemType == TSystemType::stTranscritical
                                                 ? TLineType::ltTCDischargeLine
                                                 : TLineType::ltDischargeLine,
                                             nullptr, -1.0);
  } catch (const EMathError&) {
    FLine->ErrValue().Add(ErrorCycleCalculation, UndefinedValue, UndefinedValue);
    CalcErrors = true;
    return false;
  }
  TOperatingConditions& own = OperatingConditions();
  const TOperatingConditions& system = FRefrigerationSystem->OperatingConditions();
  if (own.SystemType == TSystemType::stTranscritical) {
    if (!own.TwoStage().UseTdisc_MT)
      own.TwoStage().Tdisc_MT = system.TwoStage().Tdisc_MT;
    if (!own.TwoStage().UseTdisc_LT)
      own.TwoStage().Tdisc_LT = system.TwoStage().Tdisc_LT;
  } else {
    if (!own.OneStage().UseTdisc)
      own.OneStage().Tdisc = system.OneStage().Tdisc;
    // The capacity holds the evaporator capacity only when it is given as one; a condenser
    // capacity or a mass flow the user gave must not be overwritten by a number of another kind.
    if (own.OneStage().CapacityGivenAs == TCapacityInputType::citQe)
      own.OneStage().Capacity = FRefrigerationSystem->Qe();
  }
  return true;
}

void TACSelectionLine::CalculateAndCheck(int EndIdx) {
  UpdateSystemOpCond();
  CalcErrors = false;
  try {
    FLine->CalcCycle(true);
    FLine->CalcLine(EndIdx);
  } catch (const EMathError&) {
    if (!FLine->ErrValue().HasWarning(ErrorCycleCalculation))
      FLine->ErrValue().Add(ErrorCycleCalculation, UndefinedValue, UndefinedValue);
  }
  for (int i = FLine->Count() - 1; i >= 0; --i) {
    TLineComponent& element = FLine->Items(i);
    if (!element.ErrValue().Empty())
      CalcErrors = true;
    TACProductSelector::CheckCandidateLimits(element, *FLine);
  }
  if (!FLine->ErrValue().Empty())
    CalcErrors = true;
  RemoveTemporaryElements();
  UpdateConnectionWarnings();
}

void TACSelectionLine::ReCalculate(bool RePopulateLine) {
  if (RePopulateLine)
    PopulateLine();
  CalculateAndCheck(-1);
}

void TACSelectionLine::UpdateRecommended(const TDefaultSelectionValues& DefSelVals) {
  FCandidatesUnratedUnder.reset();
  UpdateSystemOpCond();
  PopulateLine();
  int expansionIndex = INT_MAX;
  if (int found = IndexOfExpansionValve(); found >= 0)
    expansionIndex = found;
  for (int i = 0; i < Count(); ++i) {
    // A position whose product is not in the line has nothing to be re-rated in place of.
    const int lineIndex = LineIndexOfPosition(i);
    if (lineIndex < 0 || &FLine->Items(lineIndex) != Items(i).Selected())
      continue;
    Items(i).UpdateRecommended(*FLine, lineIndex, DefSelVals, expansionIndex < i);
  }
  CalculateAndCheck(-1);
}

void TACSelectionLine::RateCandidatesRead() {
  if (!FCandidatesUnratedUnder)
    return;
  TScopedSetting rule(ModelSettings().LineSelectionCriteria, *FCandidatesUnratedUnder);
  UpdateRecommended(SelectionContext().DefaultSelectionValues());
}

void TACSelectionLine::UpdateRecommendedIdx(int LineIdx, const TDefaultSelectionValues& DefSelVals) {
  Items(LineIdx);
  UpdateSystemOpCond();
  PopulateLine();
  const int lineIndex = LineIndexOfPosition(LineIdx);
  if (lineIndex >= 0 && &FLine->Items(lineIndex) == Items(LineIdx).Selected())
    Items(LineIdx).UpdateRecommended(*FLine, lineIndex, DefSelVals, IsAfterExpansionValve(LineIdx));
  // The whole line, not only up to the position: the elements behind it would keep the states of
  // the calculation before, and the line's drop from inlet to outlet (the operating point of its
  // performance chart) would mix two calculations.
  CalculateAndCheck(-1);
}

void TACSelectionLine::UpdatePipeRoughness() {
  // The roughness of the preference set in use, as a new pipe of that set gets it: going back to a
  // set gives its pressure drops back.
  for (const auto& position : FSelections) {
    const int mainFunction = GetMainFunction(position->SelectionInfo().ComponentFunction);
    if (!IsPipeFunction(mainFunction))
      continue;
    const double roughnessMm = ModelSettings().DefaultPipeRoughness(mainFunction) * 1000.0;
    for (int i = 0; i < position->Count(); ++i)
      if (auto* pipe = dynamic_cast<TPipe*>(&position->Items(i)))
        pipe->SetRoughness(roughnessMm);
  }
}

void TACSelectionLine::ReSelectAndCreate(const TDefaultSelectionValues& DefSelVals) {
  struct TKept {
    std::unique_ptr<TACComponentSelection> Settings;
    std::unique_ptr<TACComponentSelection> Original;
  };
  std::vector<TKept> kept;
  for (auto& position : FSelections) {
    if (position->AutoCreatedLeft || position->AutoCreatedRight)
      continue;
    auto settings = NewPosition(position->ComponentSelectionType);
    settings->AssignExclSelection(*position);
    kept.push_back({std::move(settings), std::move(position)});
  }
  RemoveTemporaryElements();
  FLine->Clear();
  UpdateSystemOpCond();
  FSelections.clear();
  const TLineSelectionCriteria criteria = ModelSettings().LineSelectionCriteria;
  for (auto& [settings, original] : kept) {
    const TACComponentSelection& s = *settings;
    int placed = -1;
    if (s.QVZValve) {
      // A valve station is built again from its type code, with its opening degrees.
      auto station = NewPosition(s.ComponentSelectionType);
      station->AssignExclSelection(s);
      placed = PlaceConnectedItem(std::move(station), s.SelectionInfo(), s.ComponentSelectionType, DefSelVals, -1,
                                  s.BaseSize(), s.AutoReducerExpander, s.AutoBuildInRedExp, s.ID_connector, criteria,
                                  true);
    } else {
      placed = SelectComponentIntoLine(s.SelectionInfo(), s.ComponentSelectionType, DefSelVals, -1, s.BaseSize(),
                                       s.AutoReducerExpander, s.AutoBuildInRedExp, s.ID_connector, criteria);
    }
    // A position the new conditions find nothing for keeps its product rather than vanishing
    // from the user's line; its warnings tell what no longer fits.
    if (placed < 0)
      Add(std::move(original));
  }
  ReCalculate(true);
}

// ---- queries ----

bool TACSelectionLine::FindExpansionDevice(TACComponent*& Component, int& Index) const {
  Component = nullptr;
  Index = -1;
  const auto found = [&](int i) {
    Component = Items(i).Selected();
    Index = i;
    return true;
  };
  if (SelectionKind() == TSelectionKind::skQVZ) {
    if (!IsQVZExpansionLineType(FLine->LineType()))
      return false;
    for (int i = 0; i < Count(); ++i)
      if (const auto* valve = dynamic_cast<const TBasicValve*>(Items(i).Selected()); valve != nullptr && valve->CanBeExpansionValve())
        return found(i);
    return false;
  }
  if (SingleComponentSelection) {
    if (IsExpansionType(SingleComponentSelectionType) || IsPressureType(SingleComponentSelectionType)) {
      if (Count() > 0 && Items(0).Selected() != nullptr)
        return found(0);
      return false;
    }
    if (SingleComponentSelectionType == T::stControlValve)
      for (int i = 0; i < Count(); ++i)
        if (dynamic_cast<const TConstantPressureValve*>(Items(i).Selected()) != nullptr)
          return found(i);
    return false;
  }
  for (int i = 0; i < Count(); ++i) {
    const TACComponentSelection& position = Items(i);
    const TACComponent* product = position.Selected();
    if (const auto* station = dynamic_cast<const TQVZValve*>(product); station != nullptr && station->ExpansionModule() >= 0)
      return found(i);
    const T type = position.ComponentSelectionType;
    if (product != nullptr && (IsExpansionType(type) || IsPressureType(type)))
      return found(i);
    if (type == T::stControlValve && dynamic_cast<const TConstantPressureValve*>(product) != nullptr)
      return found(i);
  }
  return false;
}

bool TACSelectionLine::HasExpansionValve() const {
  TACComponent* component = nullptr;
  int index = -1;
  return FindExpansionDevice(component, index);
}

int TACSelectionLine::IndexOfExpansionValve() const {
  TACComponent* component = nullptr;
  int index = -1;
  return FindExpansionDevice(component, index) ? index : -1;
}

TExpansionValve* TACSelectionLine::ExpansionValve() const {
  TACComponent* component = nullptr;
  int index = -1;
  return FindExpansionDevice(component, index) ? dynamic_cast<TExpansionValve*>(component) : nullptr;
}

TACComponentSelectionType TACSelectionLine::GetSingleComponentSelectionType() const {
  if (SingleComponentSelectionType != T::stControlValve)
    return SingleComponentSelectionType;
  TACComponent* device = nullptr;
  int index = -1;
  if (FindExpansionDevice(device, index) && device != nullptr) {
    switch (device->ComponentFunction()) {
    case 1601: return T::stCstInletPressure;
    case 1602: return T::stCstOutletPressure;
    case 1603: return T::stCstDiffPressure;
    default: break;
    }
  }
  return SingleComponentSelectionType;
}

bool TACSelectionLine::HasTXV() const {
  if (SelectionKind() == TSelectionKind::skQVZ)
    return false;
  if (SingleComponentSelection)
    return SingleComponentSelectionType == T::stExpansionThermostatic;
  return std::any_of(FSelections.begin(), FSelections.end(), [](const auto& position) {
    return position->ComponentSelectionType == T::stExpansionThermostatic &&
           dynamic_cast<const TQVZValve*>(position->Selected()) == nullptr;
  });
}

bool TACSelectionLine::HasFloatDrain() const {
  if (FLine->LineType() != TLineType::ltHGDefrostDrainLine)
    return false;
  TACComponent* device = nullptr;
  int index = -1;
  if (!FindExpansionDevice(device, index))
    return false;
  if (const auto* station = dynamic_cast<const TQVZValve*>(device))
    return dynamic_cast<const TFloatExpansionValve*>(station->ExpValve()) != nullptr;
  return dynamic_cast<const TFloatExpansionValve*>(device) != nullptr;
}

bool TACSelectionLine::HasChoked() const {
  for (int i = 0; i < FLine->Count(); ++i) {
    const TLineComponent& element = FLine->Items(i);
    const auto* valve = dynamic_cast<const TBasicValve*>(&element);
    if (valve != nullptr ? valve->Choked() : element.WarnValue().HasWarning(WarningChokedComponent))
      return true;
  }
  return false;
}

bool TACSelectionLine::HasClosed() const {
  for (int i = 0; i < FLine->Count(); ++i) {
    const TLineComponent& element = FLine->Items(i);
    const auto* valve = dynamic_cast<const TBasicValve*>(&element);
    if (valve != nullptr ? valve->ValveState() == TValveState::vsClosed
                         : element.WarnValue().HasWarning(WarningClosedComponent))
      return true;
  }
  return false;
}

bool TACSelectionLine::HasDirectOperatedCtrlValve() const {
  return std::any_of(FSelections.begin(), FSelections.end(), [](const auto& position) {
    const TACComponent* product = position->Selected();
    if (const auto* station = dynamic_cast<const TQVZValve*>(product))
      return station->HasDirectOperatedCtrlValve();
    return product != nullptr && GetMainFunction(product->ComponentFunction()) == 300 &&
           product->SupportsOneOfFunction({301, 304});
  });
}

bool TACSelectionLine::HasVariableKv() const {
  return std::any_of(FSelections.begin(), FSelections.end(), [](const auto& position) {
    const T type = position->ComponentSelectionType;
    if (type == T::stControlValve || type == T::stCheckValve)
      return true;
    return type == T::stSolenoidValve && position->Selected() != nullptr && position->Selected()->SupportsFunction(103);
  });
}

bool TACSelectionLine::IsAfterExpansionValve(int CompPos) const {
  using L = TLineType;
  if (!IsOneOfLineTypes(FLine->LineType(), {L::ltLiquidLine, L::ltTCLiquidLineMT, L::ltTCLiquidLineLT,
                                            L::ltHGDefrostDrainLine, L::ltHGDefIntDrainOutLine}))
    return false;
  const int expansion = IndexOfExpansionValve();
  if (expansion < 0)
    return false;
  if (CompPos < 0 || CompPos >= Count())
    CompPos = Count();
  return expansion < CompPos;
}

// ---- connection matching ----

TComponentConnection TACSelectionLine::ConnectionBefore(int Index, const TComponentConnection& Default) const {
  if (Index < 0 || Index > Count())
    Index = Count();
  TComponentConnection result;
  result.Assign(Default);
  if (Index == 0)
    return result;
  TACComponent* product = Items(Index - 1).Selected();
  if (product == nullptr)
    return result;
  const TComponentConnections& connections = ConnectionsOf(*product);
  const int chosen = product->ComponentConnection();
  if (chosen >= 0 && chosen < connections.Count())
    result.Assign(connections[chosen]);
  return result;
}

int TACSelectionLine::ConnectItem(int CompPos, const TComponentConnection& BaseSize, TACComponent& Component) const {
  const TComponentConnection before = ConnectionBefore(CompPos, BaseSize);
  const TComponentConnections& connections = ConnectionsOf(Component);
  int variant = -1;
  const int result = connections.ConnectAfter(before, variant);
  Component.SetComponentConnection(variant);
  if (variant >= 0)
    Component.SetConnectSize(connections[variant].Inlet().NS);
  else if (const auto* element = dynamic_cast<const TLineComponent*>(&Component))
    Component.SetConnectSize(static_cast<int>(std::lround(element->NS_mm_1())));
  return result;
}

void TACSelectionLine::UpdateItemConnector(TACComponentSelection& Position) const {
  TACComponent* product = Position.Selected();
  if (product == nullptr)
    return;
  const TComponentConnections& connections = ConnectionsOf(*product);
  if (product->ComponentConnection() < 0 && !connections.Empty())
    product->SetComponentConnection(0);
  const int chosen = product->ComponentConnection();
  if (chosen < 0 || chosen >= connections.Count()) {
    if (const auto* connector = dynamic_cast<const TConnector*>(FConnectorSelection->Selected()))
      Position.SetConnector(*connector);
    return;
  }
  const TComponentConnection& variant = connections[chosen];
  for (int i = 0; i < FConnectorSelection->Count(); ++i) {
    auto* connector = dynamic_cast<TConnector*>(&FConnectorSelection->Items(i));
    if (connector == nullptr)
      continue;
    const TComponentConnections& own = ConnectionsOf(*connector);
    if (!own.Empty() && variant.EqualConnectionInOut(own[0])) {
      Position.SetConnector(*connector);
      return;
    }
  }
}

void TACSelectionLine::ApplyBuildInRedExp(bool AutoBuildInRedExp, TACComponent& Component, double Diameter) {
  if (!AutoBuildInRedExp)
    return;
  auto* valve = dynamic_cast<TBasicValve*>(&Component);
  if (valve == nullptr || !(Diameter - valve->ID_1() > BuildInRedExpExcessMm + SizeTolerance))
    return;
  valve->SetReducerExpander(true);
  valve->SetD_reducer(Diameter);
  valve->SetD_expander(Diameter);
  InternalReducerExpanderAdded = true;
}

int TACSelectionLine::PlaceConnectedItem(std::unique_ptr<TACComponentSelection> Position,
                                         TACLineComponentSelectionInfo SelectionInfo,
                                         TACComponentSelectionType ACompSelType,
                                         const TDefaultSelectionValues& DefSelVals, int CompPos,
                                         const TComponentConnection& BaseSize, bool AutoReducerExpander,
                                         bool AutoBuildInRedExp, double ID_connector,
                                         TLineSelectionCriteria LineSelCriteria, bool IsQVZ) {
  UpdateSystemOpCond();
  const int place = CompPos < 0 || CompPos > Count() ? Count() : CompPos;
  if (place > 0) {
    ID_connector = ConnectorIDBefore(place, BaseSize);
    if (LineSelCriteria == TLineSelectionCriteria::lscSize ||
        (LineSelCriteria == TLineSelectionCriteria::lscFittingsSize && ACompSelType == T::stPiping &&
         IsFittingFunction(SelectionInfo.ComponentFunction)))
      SelectionInfo.SelectionTarget = ID_connector;
  }

  PopulateLine();
  bool found = false;
  if (IsQVZ) {
    found = Position->SelectQVZValve(*FLine, SelectionInfo, FQVZCreatedFromFavorite, FQVZFavorite, DefSelVals);
    AutoBuildInRedExp = false;
  } else {
    found = Position->SelectComponent(*FLine, LineIndexOfPosition(CompPos), SelectionInfo, DefSelVals,
                                      IsAfterExpansionValve(CompPos));
  }
  RemoveTemporaryElements();
  if (!found || Position->Selected() == nullptr)
    return -1;

  Position->HasConnection = true;
  Position->SetBaseSize(BaseSize);
  Position->AutoReducerExpander = AutoReducerExpander;
  Position->AutoBuildInRedExp = AutoBuildInRedExp;
  Position->ID_connector = ID_connector;
  InternalReducerExpanderAdded = false;
  ReducerAndExpanderAdded = false;
  ExpanderAndReducerAdded = false;
  ReducerOrExpanderAdded = false;
  Position->ConnectionWarning = 0;

  TACComponent& product = *Position->Selected();
  const int result = ConnectItem(CompPos, BaseSize, product);
  UpdateItemConnector(*Position);
  SelectionsAdded = 1;
  const bool first = CompPos == 0 || Count() == 0;

  int index = -1;
  switch (result) {
  case 0:
    ApplyBuildInRedExp(AutoBuildInRedExp, product, ID_connector);
    index = InsertOrAdd(CompPos, std::move(Position));
    break;
  case 1:
    if (AutoReducerExpander && !IsReducerFunction(SelectionInfo.ComponentFunction) && !first) {
      const auto [reducerCode, expanderCode] = FittingCodes(BaseSize.Inlet().Code);
      std::vector<std::unique_ptr<TACComponentSelection>> chain;
      AddReducersExpanders(CompPos < 0 ? -10 : CompPos, place, *Position, reducerCode, expanderCode, BaseSize, chain);
      const int n = static_cast<int>(chain.size());
      for (int k = 0; k < n; ++k) {
        chain[static_cast<std::size_t>(k)]->AutoCreatedLeft = true;
        Insert(place + k, std::move(chain[static_cast<std::size_t>(k)]));
      }
      if (n > 0) {
        if (const auto* last = dynamic_cast<const TLineComponent*>(Items(place + n - 1).Selected()))
          ApplyBuildInRedExp(AutoBuildInRedExp, product, last->ID_2());
        if (IsPipeMainFunction(product.ComponentFunction()))
          ReducerOrExpanderAdded = true;
        SelectionsAdded = n + 1;
      }
      Insert(place + n, std::move(Position));
      index = place + n;
      // Each fitting, and the product behind them, sits on the size the position before it ends
      // in, as a reopened line places them one by one.
      for (int k = 0; k <= n; ++k)
        Items(place + k).ID_connector = ConnectorIDBefore(place + k, BaseSize);
      // The fittings added are sized by the line's criterion, and take the base size and the
      // connector of their ends, as every later rating gives them: a line kept as built (a cold
      // room's) must not change when the next refresh rates it.
      for (int k = 0; k < n; ++k) {
        Items(place + k).SetBaseSize(BaseSize);
        UpdateItemConnector(Items(place + k));
        UpdateSizeSelectionCriteria(place + k, BaseSize, LineSelCriteria);
      }
    } else {
      if (!first)
        Position->ConnectionWarning = ConnectionSizesDoNotMatch;
      index = InsertOrAdd(CompPos, std::move(Position));
    }
    break;
  default:
    if (Position->ComponentSelectionType == T::stConstantDP || first)
      Position->ConnectionWarning = 0;
    else
      Position->ConnectionWarning = MaybeAConnectionCanBeMade;
    index = InsertOrAdd(CompPos, std::move(Position));
    break;
  }

  // A product placed in front of positions already there (a capacity component chosen last, between
  // its neighbours) is now the connector in front of the next one.
  if (index >= 0 && index + 1 < Count() && Items(index + 1).HasConnection)
    Items(index + 1).ID_connector = ConnectorIDBefore(index + 1, Items(index + 1).BaseSize());
  if (const auto* valve = dynamic_cast<const TBasicValve*>(Items(index).Selected()))
    InternalReducerExpanderAdded = valve->ReducerExpander();
  ReCalculate(true);
  return index;
}

double TACSelectionLine::ConnectorIDBefore(int Place, const TComponentConnection& BaseSize) const {
  double id = Items(Place - 1).Connector().ID;
  const TComponentConnection before = ConnectionBefore(Place, BaseSize);
  if (const TConnector* connector = before.Outlet().Reference)
    id = connector->ID;
  return id;
}

void TACSelectionLine::AddReducersExpanders(int CompPos, int P, TACComponentSelection& Position, int ReducerCode,
                                            int ExpanderCode, const TComponentConnection& BaseSize,
                                            std::vector<std::unique_ptr<TACComponentSelection>>& Chain) {
  TComponentConnection connection;
  if (P < 1) {
    connection.Assign(BaseSize);
  } else {
    connection.Assign(ConnectionBefore(CompPos, BaseSize));
    if (connection.Outlet().Reference == nullptr)
      connection.Assign(BaseSize);
  }
  TACReducerSelectionInfo info;
  info.ComponentFunction = ReducerCode;
  info.ConnectionCode = connection.Inlet().Code;
  info.NS_in = connection.Outlet().NS;
  info.NS_out = Position.Selected()->ConnectSize();
  const bool reducer = info.NS_out < info.NS_in;
  const int missing = CompPos > 0 ? (reducer ? NoReducerFound : NoExpanderFound) : ConnectionSizesDoNotMatch;

  // Each fitting must bring the size strictly closer to the product's, and the chain is capped:
  // catalogue data can never make this loop run on.
  for (int step = 0; step < MaxFittingChain; ++step) {
    auto work = NewPosition(T::stPiping);
    work->HasConnection = true;
    TACProductSelector selector(work->SelectionList(), Checker(), work->LoadingMode());
    if (reducer)
      selector.SelectReducer(info);
    else
      selector.SelectExpander(info);

    // The candidate and the variant that joins it; in a reducer's own orientation an expander
    // sought from NS_in up to NS_out is a reducer from a larger inlet down to NS_in.
    int chosen = -1;
    int variant = -1;
    int best = 0;
    const bool exact = selector.SelectedIndex() >= 0;
    for (int j = 0; j < work->Count(); ++j) {
      if (exact && j != selector.SelectedIndex())
        continue;
      const TComponentConnections& connections = ConnectionsOf(work->Items(j));
      for (int v = 0; v < connections.Count(); ++v) {
        const TConnectionData& in = connections[v].Inlet();
        const TConnectionData& out = connections[v].Outlet();
        if (in.Code != info.ConnectionCode)
          continue;
        if (reducer) {
          const bool fits = in.NS == info.NS_in && (exact ? out.NS == info.NS_out : out.NS >= info.NS_out && out.NS < info.NS_in);
          if (fits && (chosen < 0 || out.NS < best)) {
            chosen = j;
            variant = v;
            best = out.NS;
          }
        } else {
          const bool fits = out.NS == info.NS_in && (exact ? in.NS == info.NS_out : in.NS <= info.NS_out && in.NS > info.NS_in);
          if (fits && (chosen < 0 || in.NS > best)) {
            chosen = j;
            variant = v;
            best = in.NS;
          }
        }
      }
    }
    if (exact && chosen < 0) {
      // The selector's choice joins by another variant: take its first of the inlet's code.
      chosen = selector.SelectedIndex();
      variant = ConnectionsOf(work->Items(chosen)).IndexOfInletCode(info.ConnectionCode);
    }
    if (chosen < 0) {
      Position.ConnectionWarning = missing;
      return;
    }

    work->SetSelectedIdx(chosen);
    work->SetRecommendedIdx(chosen);
    for (int j = 0; j < work->Count(); ++j) {
      TACComponent& candidate = work->Items(j);
      if (!reducer)
        if (auto* fitting = dynamic_cast<TReducer*>(&candidate))
          fitting->ChangeToExpander();
      candidate.SetComponentFunction(reducer ? ReducerCode : ExpanderCode);
    }
    TACComponent& fitting = work->Items(chosen);
    const TComponentConnections& connections = ConnectionsOf(fitting);
    if (variant < 0 || variant >= connections.Count())
      variant = connections.IndexOfInletCode(connection.Inlet().Code);
    fitting.SetComponentConnection(variant);
    TACLineComponentSelectionInfo workInfo = work->SelectionInfo();
    workInfo.ProductFamily = work->Items(0).ProductFamily();
    workInfo.ComponentFunction = reducer ? ReducerCode : ExpanderCode;
    work->SetSelectionInfo(workInfo);
    Chain.push_back(std::move(work));

    if (variant < 0)
      return;
    connection.Assign(connections[variant]);
    info.NS_in = connection.Outlet().NS;
    if (exact || info.NS_in == info.NS_out)
      return;
  }
  Position.ConnectionWarning = missing;
}

void TACSelectionLine::UpdateConnectionWarnings() {
  for (int i = 0; i < Count(); ++i) {
    TACComponentSelection& position = Items(i);
    TACComponent* product = position.Selected();
    if (!position.BaseSize().Valid() || product == nullptr)
      continue;
    const int result = ConnectItem(i, position.BaseSize(), *product);
    UpdateItemConnector(position);
    if (i == 0 || result == 0)
      position.ConnectionWarning = 0;
    else if (result == 1)
      position.ConnectionWarning = ConnectionSizesDoNotMatch;
    else
      position.ConnectionWarning = position.ComponentSelectionType == T::stConstantDP ? 0 : MaybeAConnectionCanBeMade;
  }
}

void TACSelectionLine::UpdateSizeSelectionCriterias(const TComponentConnection& BaseSize,
                                                    TLineSelectionCriteria LineSelCriteria) {
  UpdateSizeSelectionCriterias(BaseSize, LineSelCriteria, 0, Count());
}

void TACSelectionLine::UpdateSizeSelectionCriterias(const TComponentConnection& BaseSize,
                                                    TLineSelectionCriteria LineSelCriteria, int First, int Number) {
  // A fitting's size follows the connector of the position before it, which its connection to
  // the new base size tells: taken before, a line just built gave its fittings no size (or the
  // size of before), and the next refresh of the same line changed what the project holds.
  for (int i = 0; i < Count(); ++i)
    Items(i).SetBaseSize(BaseSize);
  UpdateConnectionWarnings();
  for (int i = std::max(First, 0); i < std::min(First + Number, Count()); ++i)
    UpdateSizeSelectionCriteria(i, BaseSize, LineSelCriteria);
  // "All by size" gives a fitting the line's bore, where every later rating keeps it on the bore
  // it sits on.
  for (int i = 0; i < Count(); ++i)
    KeepFittingOnItsBore(i, BaseSize);
}

void TACSelectionLine::UpdateBaseSize(const TComponentConnection& BaseSize) {
  UpdateSizeSelectionCriterias(BaseSize, TLineSelectionCriteria::lscAllDefault, 0, 0);
}

void TACSelectionLine::KeepFittingOnItsBore(int Index, const TComponentConnection& BaseSize) {
  TACComponentSelection& position = Items(Index);
  const TACComponent* product = position.Selected();
  TACLineComponentSelectionInfo info = position.SelectionInfo();
  if (product == nullptr || !IsFittingFunction(product->ComponentFunction()) ||
      info.SelectionCriteria != TSelectionCriteria::scSize)
    return;
  // Sized to the pipe it sits on, the size the position before ends in, as when it was placed:
  // behind a reducer that is the reducer's outlet, not its inlet.
  if (Index > 0) {
    info.SelectionTarget = ConnectorIDBefore(Index, BaseSize);
  } else if (const auto* lineConnector = dynamic_cast<const TConnector*>(FConnectorSelection->Selected())) {
    info.SelectionTarget = lineConnector->ID;
  } else {
    return;
  }
  position.SetSelectionInfo(info);
}

void TACSelectionLine::UpdateSizeSelectionCriteria(int Index, const TComponentConnection& BaseSize,
                                                   TLineSelectionCriteria LineSelCriteria) {
  TACComponentSelection& position = Items(Index);
  if (LineSelCriteria == TLineSelectionCriteria::lscFittingsSize) {
    const TACComponent* product = position.Selected();
    if (product == nullptr || !IsFittingFunction(product->ComponentFunction()))
      return;
    TACLineComponentSelectionInfo info = position.SelectionInfo();
    info.SelectionCriteria = TSelectionCriteria::scSize;
    position.SetSelectionInfo(info);
    KeepFittingOnItsBore(Index, BaseSize);
  } else if (const auto* lineConnector = dynamic_cast<const TConnector*>(FConnectorSelection->Selected());
             LineSelCriteria == TLineSelectionCriteria::lscSize && lineConnector != nullptr) {
    TACLineComponentSelectionInfo info = position.SelectionInfo();
    info.SelectionTarget = lineConnector->ID;
    position.SetSelectionInfo(info);
  }
}

// ---- storage ----

namespace {
// In the order of the transcritical frame's boxes: LT and MT evaporation, receiver.
constexpr const char* TranscriticalKindKeys[] = {"TeLTAsPressure", "TeMTAsPressure", "TIntermediateAsPressure"};
} // namespace

void TACSelectionLine::SaveInputKinds(TDataStorage& AStorage, std::string_view Section) const {
  AStorage.WriteBool(Section, "TeAsPressure", FTeAsPressure);
  AStorage.WriteBool(Section, "TcAsPressure", FTcAsPressure);
  for (std::size_t i = 0; i < FTCAsPressure.size(); ++i)
    AStorage.WriteBool(Section, TranscriticalKindKeys[i], FTCAsPressure[i]);
  AStorage.WriteBool(Section, "DefrostAsPressure", FDefrostAsPressure);
  AStorage.WriteBool(Section, "ReducedHotgasAsPressure", FReducedHotgasAsPressure);
}

void TACSelectionLine::LoadInputKinds(TDataStorage& AStorage, std::string_view Section) {
  // Files of older builds hold no kinds: their pages asked for temperatures.
  FTeAsPressure = AStorage.ReadBool(Section, "TeAsPressure", false);
  FTcAsPressure = AStorage.ReadBool(Section, "TcAsPressure", false);
  for (std::size_t i = 0; i < FTCAsPressure.size(); ++i)
    FTCAsPressure[i] = AStorage.ReadBool(Section, TranscriticalKindKeys[i], false);
  FDefrostAsPressure = AStorage.ReadBool(Section, "DefrostAsPressure", false);
  FReducedHotgasAsPressure = AStorage.ReadBool(Section, "ReducedHotgasAsPressure", false);
}

void TACSelectionLine::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  TFrostplannerSelection::SaveToStorage(AStorage, Section);
  SaveACComponentSelectionType(SingleComponentSelectionType, AStorage, Section, "CompSelType");
  AStorage.WriteBool(Section, "SingleComponentSelection", SingleComponentSelection);
  switch (SingleComponentSelectionType) {
  // A water or safety valve keeps the plant's conditions it was made with: a new selection of
  // the reopened project starts from those of the newest one, as it did before the save.
  case T::stWaterValve:
    FWaterValveSelection->SaveToStorage(AStorage, Section, "WaterValve_");
    SaveOpCond(AStorage, Section);
    return;
  case T::stSafetyValve:
    FSelectionSafetyValves->SaveToStorage(AStorage, Section, "SelectionSafetyValves");
    SaveOpCond(AStorage, Section);
    return;
  case T::stInternalHX:
    SaveOpCond(AStorage, Section);
    SaveInputKinds(AStorage, Section);
    FInternalHXSelection->SaveToStorage(AStorage, Section, "InternalHX_");
    return;
  default:
    break;
  }
  FConnectorSelection->SaveToStorage(AStorage, Section, "Connector_");
  // A single product's screen proposes its connection from the calculation each time it rates;
  // only a line keeps the type and end the user chose.
  if (!SingleComponentSelection)
    SaveConnectorChoice(*FConnectorSelection, AStorage, Section, "Connector_");
  SaveLineType(FLine->LineType(), AStorage, Section, "LineType");
  SaveOpCond(AStorage, Section);
  SaveInputKinds(AStorage, Section);
  AStorage.WriteString(Section, "QVZTypeCode", QVZTypeCode);
  AStorage.WriteInteger(Section, "ExpIdx", IndexOfExpansionValve());
  if (SingleComponentSelection && Count() == 0 && KeptCriteria)
    SaveLineComponentSelectionInfo(*KeptCriteria, AStorage, Section, std::string(KeptCriteriaKey));
  AStorage.WriteInteger(Section, "Count", Count());
  for (int j = 0; j < Count(); ++j)
    Items(j).SaveToStorage(AStorage, Indexed(std::string(Section) + "_LineItem_", j, "_"), "");
}

void TACSelectionLine::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  TFrostplannerSelection::LoadFromStorage(AStorage, Section);
  Clear();
  LoadInputKinds(AStorage, Section);
  LoadACComponentSelectionType(SingleComponentSelectionType, AStorage, Section, "CompSelType", T::stControlValve);
  SingleComponentSelection = AStorage.ReadBool(Section, "SingleComponentSelection", false);
  // Files of earlier builds hold no conditions for a water or safety valve: it keeps the ones it
  // was made with.
  const auto loadStoredOpCond = [&] {
    if (AStorage.ValueExists(Section, "OpCond_Refrigerant"))
      LoadOpCond(AStorage, Section);
  };
  switch (SingleComponentSelectionType) {
  case T::stWaterValve:
    FWaterValveSelection->LoadFromStorage(AStorage, Section, "WaterValve_");
    loadStoredOpCond();
    return;
  case T::stSafetyValve:
    FSelectionSafetyValves->LoadFromStorage(AStorage, Section, "SelectionSafetyValves");
    loadStoredOpCond();
    return;
  case T::stInternalHX:
    LoadOpCond(AStorage, Section);
    FInternalHXSelection->LoadFromStorage(AStorage, Section, "InternalHX_");
    return;
  default:
    break;
  }
  FConnectorSelection->LoadFromStorage(AStorage, Section, "Connector_");
  const auto connectorChoice =
      SingleComponentSelection ? std::nullopt : ReadConnectorChoice(AStorage, Section, "Connector_");
  TLineType lineType = TLineType::ltDischargeLine;
  LoadLineType(lineType, AStorage, Section, "LineType", TLineType::ltDischargeLine);
  FLine->SetLineType(lineType);
  LoadOpCond(AStorage, Section);
  FSelectionSafetyValves->SetRefrigerant(OperatingConditions().Refrigerant());
  QVZTypeCode = AStorage.ReadString(Section, "QVZTypeCode", "");
  // The expansion device's position follows from the positions read, and a save writes it from
  // them again: nothing of it is lost.
  AStorage.ReadInteger(Section, "ExpIdx", -1);
  const int count = AStorage.ReadInteger(Section, "Count", 0);
  // Files written before the page kept its request without a product have none: the page then
  // starts from the defaults, as it did.
  KeptCriteria.reset();
  if (SingleComponentSelection && count == 0 &&
      AStorage.ValueExists(Section, std::string(KeptCriteriaKey) + "SelectionTarget")) {
    TACLineComponentSelectionInfo kept;
    LoadLineComponentSelectionInfo(kept, AStorage, Section, std::string(KeptCriteriaKey));
    KeptCriteria = kept;
  }

  // While the positions are placed one by one the line is not marched: each placement would
  // otherwise rate every candidate of the family on a line that is not complete yet.
  FLine->SetDontCalculate();
  const TDefaultSelectionValues& defaults = SelectionContext().DefaultSelectionValues();
  for (int i = 0; i < count; ++i) {
    const std::string itemSection = Indexed(std::string(Section) + "_LineItem_", i, "_");
    if (!AStorage.SectionExists(itemSection)) {
      AStorage.LoadErrors().Add("TACSelectionLine.LoadFromStorage - Count " + std::to_string(count) + " of \"" +
                                std::string(Section) + "\" is more than the " + std::to_string(i) +
                                " positions stored");
      break;
    }
    if (SelectionKind() == TSelectionKind::skQVZ) {
      auto position = NewPosition(T::stControlValve);
      position->LoadFromStorage(AStorage, itemSection, "");
      position->SetSelectedIdx(0);
      if (auto* station = dynamic_cast<TQVZValve*>(position->Selected()))
        station->SetLineType(lineType);
      Add(std::move(position));
    } else {
      LoadLineItem(AStorage, itemSection, i, defaults);
    }
  }
  PopulateLine();
  UpdateSystemOpCond();
  CalcErrors = false;
  try {
    FLine->DoCalculate();
  } catch (const EMathError&) {
    FLine->ErrValue().Add(ErrorCycleCalculation, UndefinedValue, UndefinedValue);
  }
  // The calculation ran; the checks that end every recalculation follow.
  for (int i = FLine->Count() - 1; i >= 0; --i) {
    if (!FLine->Items(i).ErrValue().Empty())
      CalcErrors = true;
    TACProductSelector::CheckCandidateLimits(FLine->Items(i), *FLine);
  }
  if (!FLine->ErrValue().Empty())
    CalcErrors = true;
  RemoveTemporaryElements();
  UpdateConnectionWarnings();
  // After the positions, which were placed with the connectors the file gives them.
  if (connectorChoice)
    SelectStoredConnector(connectorChoice->first, connectorChoice->second, AStorage, defaults);
  FCandidatesUnratedUnder.reset();
  if (SelectionKind() == TSelectionKind::skQVZ || Count() == 0)
    return;
  // A valve station's line rates its candidates when its screen shows them: read with the
  // station, the ratings of its four lines were most of a project's opening. The file of this
  // build lists every position's candidates, the rating's result at the same conditions.
  const bool everyListed = std::all_of(FSelections.begin(), FSelections.end(), [](const auto& Position) {
    return Position->QVZValve || Position->CandidatesRead().has_value();
  });
  if (ModelSettings().StoredCandidatesLoading && everyListed) {
    for (const auto& position : FSelections)
      position->KeepOnlyCandidatesRead();
    FCandidatesUnratedUnder = ModelSettings().LineSelectionCriteria;
    return;
  }
  // The positions were placed on a suspended line, so their candidates were kept unrated: rated
  // now on the complete line, each recommends what the line needs, and beside the selected product
  // stand the candidates without errors, as a placement at these conditions offers them, and
  // those the file lists: the placement rated them on the line as far as it was built then, so a
  // candidate an error on the complete line marks stood there too, and the line written again is
  // the one read (a file of an earlier build lists none).
  UpdateRecommended(defaults);
  for (const auto& position : FSelections)
    position->KeepCandidatesRead();
}

void TACSelectionLine::SelectStoredConnector(const TACConnectorSelectionInfo& Info, const std::string& ProductID,
                                             TDataStorage& AStorage, const TDefaultSelectionValues& DefSelVals) {
  const std::string note = "TACSelectionLine.LoadFromStorage - ";
  if (!SelectConnector(Info, DefSelVals)) {
    AStorage.LoadErrors().Add(note + "the connection type \"" + Info.ConnectorFamily + "\" of \"" + SelectionName() +
                              "\" is no longer in the catalogue; the line is shown with another connection type");
    return;
  }
  const int stored = FConnectorSelection->SelectionList().IndexOfProductID(ProductID);
  if (stored >= 0) {
    FConnectorSelection->SetSelectedIdx(stored);
    return;
  }
  // The size the line's flow needs, or the smallest where the flow tells none.
  if (FConnectorSelection->SelectedIdx() < 0)
    FConnectorSelection->SetSelectedIdx(0);
  AStorage.LoadErrors().Add(note + "the connection end \"" + ProductID + "\" of \"" + SelectionName() +
                            "\" is no longer in the catalogue; the line takes another size of its type");
}

void TACSelectionLine::LoadLineItem(TDataStorage& AStorage, std::string_view Section, int Index,
                                    const TDefaultSelectionValues& DefSelVals) {
  auto stored = NewPosition(T::stControlValve);
  stored->LoadFromStorage(AStorage, Section, "");
  const int storedIdx = AStorage.ReadInteger(Section, "SelectedIdx", -1);
  stored->SetSelectedIdx(stored->Count() > 0 ? 0 : -1);

  auto fresh = NewPosition(T::stControlValve);
  fresh->AssignExclSelection(*stored);
  fresh->SetCandidatesRead(stored->CandidatesRead());
  fresh->SetLoadingMode(true);
  TACComponentSelection* placedPosition = fresh.get();
  // A position read back keeps the criterion and target it was saved with: the sizing rule is
  // the run's (every start resets it), and by another rule than the one it was placed by a reopened
  // line held another request than the one saved. The rule that sets no target keeps them.
  const TLineSelectionCriteria criteria = TLineSelectionCriteria::lscAllDefault;
  int placed = -1;
  if (stored->QVZValve) {
    placed = PlaceConnectedItem(std::move(fresh), stored->SelectionInfo(), stored->ComponentSelectionType, DefSelVals,
                                Index, stored->BaseSize(), false, stored->AutoBuildInRedExp, stored->ID_connector,
                                criteria, true);
  } else if (stored->HasConnection) {
    placed = PlaceConnectedItem(std::move(fresh), stored->SelectionInfo(), stored->ComponentSelectionType, DefSelVals,
                                Index, stored->BaseSize(), false, stored->AutoBuildInRedExp, stored->ID_connector,
                                criteria, false);
  } else {
    placed = PlaceItem(std::move(fresh), stored->SelectionInfo(), Index, DefSelVals);
  }

  if (placed < 0) {
    if (stored->Selected() == nullptr)
      AStorage.LoadErrors().Add("TACSelectionLine.LoadFromStorage - no product of \"" +
                                stored->SelectionInfo().ProductFamily + "\" fits position " + std::to_string(Index) +
                                "; the position is kept without a product");
    TellCandidatesNotKept(AStorage, *stored, Index);
    KeepStoredPosition(std::move(stored), Index);
    return;
  }
  placedPosition->SetLoadingMode(false);
  // Placed without automatic fittings, since the file holds them; the position keeps whether the
  // user asked for them, so that a change of conditions builds them again as before.
  placedPosition->AutoReducerExpander = stored->AutoReducerExpander;
  if (auto* station = dynamic_cast<TQVZValve*>(placedPosition->Selected()))
    station->SetLineType(FLine->LineType());
  if (stored->Selected() == nullptr)
    return;

  const TACComponent& product = *stored->Selected();
  // Every save that writes a product writes its place among the candidates: a place that is none
  // is told, and the product stored is selected all the same.
  if (storedIdx < 0)
    AStorage.LoadErrors().Add(TrFormat("Position %s of \"%s\" stores its product \"%s\" at the place %s among its "
                                       "candidates, which is none: the product is selected where the candidates have it.",
                                       {std::to_string(Index), SelectionName(), product.ProductID(), std::to_string(storedIdx)}));
  // A family can offer one product twice (under two of its functions): the stored place among
  // equal products is kept. The place is one in the list the file holds, which may be shorter than
  // the family's (a station's line keeps the candidates listed): the product is the same
  // occurrence of its name here as there.
  const TACProductList& candidates = placedPosition->SelectionList();
  const auto sameProduct = [&](const std::string& ProductID) { return SameText(ProductID, product.ProductID()); };
  int found = -1;
  const auto& listed = stored->CandidatesRead();
  if (listed && storedIdx >= 0 && storedIdx < static_cast<int>(listed->size()) &&
      sameProduct((*listed)[static_cast<std::size_t>(storedIdx)])) {
    auto occurrence = std::count_if(listed->begin(), listed->begin() + storedIdx, sameProduct);
    for (int i = 0; i < candidates.Count() && found < 0; ++i)
      if (sameProduct(candidates.Items(i)->ProductID()) && occurrence-- == 0)
        found = i;
  }
  if (found < 0)
    found = storedIdx >= 0 && storedIdx < candidates.Count() && sameProduct(candidates.Items(storedIdx)->ProductID())
                ? storedIdx
                : candidates.IndexOfProductID(product.ProductID());
  if (found >= 0) {
    placedPosition->SetSelectedIdx(found);
    // The stored product knows its connections only as text; the candidate's refer to the
    // catalogue's connectors, whose bore the positions after it take as their connector's.
    TACComponent& candidate = placedPosition->Items(found);
    const std::unique_ptr<TACComponent> catalogued = CopyAs<TACComponent>(candidate);
    candidate.Assign(product);
    if (SameText(candidate.ConnectionCode(), catalogued->ConnectionCode()))
      candidate.ComponentConnections().AssignInOut(catalogued->ComponentConnections());
    if (auto* station = dynamic_cast<TQVZValve*>(placedPosition->Selected()))
      station->SetLineType(FLine->LineType());
    return;
  }
  Delete(placed);
  TellCandidatesNotKept(AStorage, *stored, Index);
  KeepStoredPosition(std::move(stored), Index);
}

// A position kept as stored holds its product alone: the other candidates the file lists for it
// would not be written back.
void TACSelectionLine::TellCandidatesNotKept(TDataStorage& AStorage, const TACComponentSelection& Stored, int Index) {
  const TACComponent* product = Stored.Selected();
  const auto& listed = Stored.CandidatesRead();
  if (!listed)
    return;
  const auto others = std::count_if(listed->begin(), listed->end(), [&](const std::string& ProductID) {
    return product == nullptr || !SameText(ProductID, product->ProductID());
  });
  if (others == 0)
    return;
  AStorage.LoadErrors().Add(TrFormat("Position %s of \"%s\" is kept as stored, without the %s other candidates the file "
                                     "lists for it: the catalogue offers none for it from its family \"%s\".",
                                     {std::to_string(Index), SelectionName(), std::to_string(others),
                                      Stored.SelectionInfo().ProductFamily}));
}

namespace {

// Whether the run's catalogue holds the product under its own function and family already (an
// earlier opening brought it, or the family had it and only the placement refused it).
bool CatalogueHolds(const TACComponent& Product) {
  TPerformanceDB& catalogue = GetPerformanceDB();
  const int code = Product.ComponentFunction();
  return (Product.MultiFunction() ? catalogue.GetComponentMulti(code, Product.ProductFamily(), Product.ProductID())
                                  : catalogue.GetComponent(code, Product.ProductFamily(), Product.ProductID())) !=
         nullptr;
}

} // namespace

// The stored product stays with its position, marked as not in the database, and a copy joins the
// run's catalogue, so that the selections made later in the run find it. Lines being read do not
// (the selector leaves such products out while a file is read): every opening of a file, the first
// of the run or a later one, keeps the product in the same way and saves the same file.
void TACSelectionLine::KeepStoredPosition(std::unique_ptr<TACComponentSelection> Stored, int Index) {
  if (TACComponent* product = Stored->Selected()) {
    Stored->SetNotInDB(true);
    if (auto* station = dynamic_cast<TQVZValve*>(product))
      station->SetLineType(FLine->LineType());
    else if (!CatalogueHolds(*product))
      AddComponentToPerformanceDB(CopyAs<TACComponent>(*product));
  }
  InsertOrAdd(Index, std::move(Stored));
}

} // namespace fp
