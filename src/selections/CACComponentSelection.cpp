/*
 * Holds the candidate products of a position together with two indexes into that list, the
 * selected and the recommended product. A Select call keeps the request, lets a TACProductSelector
 * work on the list and usually takes its choice for both indexes, while UpdateRecommended sets
 * only the recommended one. Storage holds the selected product but not the other candidates as
 * products. A loaded list therefore has one entry at most, and a line component's other candidates
 * are remembered by product ID until the list has been filled again and can be narrowed to them.
 * Code that changes the list must set both indexes anew.
 */
#include "selections/CACComponentSelection.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "model/CConnector.h"
#include "model/UStoredNumber.h"
#include "equations/CInternalHX.h"
#include "equations/CQVZFavorite.h"
#include "equations/CQVZValve.h"
#include "equations/CWaterValve.h"
#include "equations/UQVZUtilities.h"
#include "model/CDataStorage.h"
#include "model/CLine.h"
#include "model/UCommonTypes.h"
#include "model/CFrostplannerComponent.h"
#include "properties/CStringList.h"
#include "properties/UPhysicalUnits.h"
#include "properties/UExceptions.h"

namespace fp {

// ---- the request of a position ----

void SaveLineComponentSelectionInfo(const TACLineComponentSelectionInfo& Info, TDataStorage& AStorage,
                                    std::string_view Section, const std::string& Key) {
  AStorage.WriteString(Section, Key + "ProductFamily", Info.ProductFamily);
  AStorage.WriteInteger(Section, Key + "ComponentFunction", Info.ComponentFunction);
  AStorage.WriteDouble(Section, Key + "AdditionalData1", Info.AdditionalData1);
  AStorage.WriteDouble(Section, Key + "AdditionalData2", Info.AdditionalData2);
  SaveSelectionCriteria(Info.SelectionCriteria, AStorage, Section, Key + "SelectionCriteria");
  AStorage.WriteDouble(Section, Key + "SelectionTarget", Info.SelectionTarget);
  SaveSortBy(Info.SortBy, AStorage, Section, Key + "SortBy");
  AStorage.WriteBool(Section, Key + "SortSmallToLarge", Info.SortSmallToLarge);
  AStorage.WriteString(Section, Key + "ConnectionName", Info.ConnectionName);
  AStorage.WriteString(Section, Key + "SizeName", Info.SizeName);
  // Only a target typed is written: a file without one reads as before, with the default.
  const auto writeTarget = [&](const char* Name, double Target) {
    // The loader gives -1.0 for a target that is absent, which fails this test, so an absent
    // target stays absent through loading and saving again.
    if (Target > 0.0)
      AStorage.WriteDouble(Section, Key + Name, Target);
  };
  writeTarget("PressureDropTarget", Info.PressureDropTarget);
  writeTarget("VelocityTarget", Info.VelocityTarget);
  writeTarget("SatTempDropTarget", Info.SatTempDropTarget);
}

// Mirrors SaveLineComponentSelectionInfo: the same Key prefix and the same names after it. A name
// changed in one of the two would make the loader fall back to its default for files already
// written.
void LoadLineComponentSelectionInfo(TACLineComponentSelectionInfo& Info, TDataStorage& AStorage,
                                    std::string_view Section, const std::string& Key) {
  Info.ProductFamily = AStorage.ReadString(Section, Key + "ProductFamily", "");
  Info.ComponentFunction = static_cast<TACComponentFunction>(AStorage.ReadInteger(Section, Key + "ComponentFunction", 0));
  Info.AdditionalData1 = AStorage.ReadNumber(Section, Key + "AdditionalData1", 0.0);
  Info.AdditionalData2 = AStorage.ReadNumber(Section, Key + "AdditionalData2", 0.0);
  LoadSelectionCriteria(Info.SelectionCriteria, AStorage, Section, Key + "SelectionCriteria",
                        TSelectionCriteria::scDefault);
  Info.SelectionTarget = AStorage.ReadNumber(Section, Key + "SelectionTarget", 0.0);
  LoadSortBy(Info.SortBy, AStorage, Section, Key + "SortBy", TSortBy::sbDefault);
  Info.SortSmallToLarge = AStorage.ReadBool(Section, Key + "SortSmallToLarge", false);
  Info.ConnectionName = AStorage.ReadString(Section, Key + "ConnectionName", "");
  Info.SizeName = AStorage.ReadString(Section, Key + "SizeName", "");
  // A target missing or not above zero is none: the field shows its default. One beyond the
  // span of its quantity (the pressure drop kept in bar), or that is no number, is told.
  const auto readTarget = [&](const char* Name, double Max) {
    // The lower limit is minus infinity, so a stored 0 or -5 is not out of range; the next line
    // turns it into -1.0. A stored 0.02 below Max comes back as 0.02.
    const double target =
        ReadNumberIn(AStorage, Section, Key + Name, -1.0, -std::numeric_limits<double>::infinity(), Max);
    return target > 0.0 ? target : -1.0;
  };
  Info.PressureDropTarget = readTarget("PressureDropTarget", PressureDifferenceSpan.Max / PaPerBar);
  Info.VelocityTarget = readTarget("VelocityTarget", QuantitySpan(TUnitConvFamilyType::ufVelocity).Max);
  // A drop of the saturation temperature, or (for a pipe) of it per metre.
  Info.SatTempDropTarget =
      readTarget("SatTempDropTarget", std::max(DifferenceSpan.Max, QuantitySpan(TUnitConvFamilyType::ufTempDropPerLength).Max));
}

// ---- TACSelection ----

TACSelection::TACSelection(TValidComponentChecker AValidComponentChecker)
    : FValidComponentChecker(std::move(AValidComponentChecker)) {}

TACSelection::~TACSelection() = default;

// Replaces the list by copies of the other's candidates in the same order, which is why both
// indexes can be taken over as numbers. What a derived selection holds beyond that follows through
// AssignExclSelection. The component checker is not taken over.
void TACSelection::Assign(const TACSelection& ASelection) {
  // Without this test, clearing the list would empty the very source that is about to be copied.
  if (&ASelection == this)
    return;
  FSelectionList.Clear();
  for (const auto& candidate : ASelection.FSelectionList) {
    std::unique_ptr<TFrostplannerComponent> copy = candidate->CreateCopy();
    auto* typed = dynamic_cast<TACComponent*>(copy.get());
    if (typed == nullptr)
      throw EFrostplannerError("The copy of candidate \"" + candidate->ProductID() + "\" is no product");
    // Until here the copy belongs to its unique_ptr, so the throw above frees it. Once the cast
    // has succeeded, ownership passes to the list through typed, which points to the same object.
    copy.release();
    FSelectionList.Add(std::unique_ptr<TACComponent>(typed));
  }
  FSelectedIdx = ASelection.FSelectedIdx;
  FRecommendedIdx = ASelection.FRecommendedIdx;
  AssignExclSelection(ASelection);
}

// The base has nothing to add to the list and indexes. Overrides cast the source to their own type
// and leave their fields alone when it is of another kind.
void TACSelection::AssignExclSelection(const TACSelection&) {}

void TACSelection::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  AStorage.WriteInteger(Section, std::string(Key) + "SelectedIdx", FSelectedIdx);
}

// The index read counts within the list as it was when saved, but the list is empty now. A saved 4
// makes Selected() return nullptr until a derived loader adds the product and sets the index to 0.
// The recommended index is not touched here, so derived loaders reset it themselves.
void TACSelection::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  FSelectionList.Clear();
  FSelectedIdx = AStorage.ReadInteger(Section, std::string(Key) + "SelectedIdx", -1);
}

TACComponent& TACSelection::Items(int Index) const { return *FSelectionList.Items(Index); }

// Turns the index -1 for "none", and an index left over from a longer list, into nullptr.
// Selected() and Recommended() rely on this and need no check of their own, whereas Items() passes
// its index straight to the list.
TACComponent* TACSelection::At(int Index) const {
  return Index >= 0 && Index < FSelectionList.Count() ? FSelectionList.Items(Index) : nullptr;
}

TACComponent* TACSelection::Selected() const { return At(FSelectedIdx); }

TACComponent* TACSelection::Recommended() const { return At(FRecommendedIdx); }

// One candidate with neither a warning nor an error is enough for false. An empty list also gives
// false, so "nothing was found" is not mistaken for "all that was found is unsuitable".
bool TACSelection::NoCandidateFits() const {
  if (FSelectionList.Count() == 0)
    return false;
  for (int i = 0; i < FSelectionList.Count(); ++i) {
    const TACComponent& candidate = *FSelectionList.Items(i);
    if (candidate.WarnValue().Empty() && candidate.ErrValue().Empty())
      return false;
  }
  return true;
}

// Matches by address, not by product ID: a copy of a listed product, or nullptr, leaves nothing
// selected.
void TACSelection::SetSelected(const TACComponent* Value) {
  FSelectedIdx = -1;
  for (int i = 0; i < FSelectionList.Count(); ++i)
    if (FSelectionList.Items(i) == Value)
      FSelectedIdx = i;
}

// Narrows the list to the products named, counting duplicates. With the IDs A, A, B and the list A
// (selected), A, A, C, the count for A starts at 2, the selected one uses the first, the second A
// uses the other, and the third A and C find nothing left. Those two then stay only if
// WithoutErrors is set and they carry no error.
void TACSelection::KeepCandidates(const std::vector<std::string>& ProductIDs, bool WithoutErrors) {
  std::map<std::string, int> left;
  for (const std::string& id : ProductIDs)
    ++left[id];
  const TACComponent* selected = Selected();
  // The selected product counts as one of those named, so that a product offered twice keeps
  // its other place only when it was listed twice.
  if (selected != nullptr)
    if (auto named = left.find(selected->ProductID()); named != left.end() && named->second > 0)
      --named->second;
  RetainCandidates([&](const TACComponent& Candidate) {
    auto named = left.find(Candidate.ProductID());
    if (named == left.end() || named->second == 0)
      return WithoutErrors && Candidate.ErrValue().Empty();
    --named->second;
    return true;
  });
}

// Removes the candidates that Keep refuses, except the selected one, which stays whatever Keep
// would say. The recommended product has no such protection, and its index becomes -1 when it
// goes.
void TACSelection::RetainCandidates(const std::function<bool(const TACComponent& Candidate)>& Keep) {
  const TACComponent* selected = Selected();
  const TACComponent* recommended = Recommended();
  std::vector<bool> kept(static_cast<std::size_t>(FSelectionList.Count()));
  for (int i = 0; i < FSelectionList.Count(); ++i) {
    const TACComponent* candidate = FSelectionList.Items(i);
    // Keep runs in list order, once per candidate and not for the selected one. KeepCandidates
    // depends on this, as its callback uses up a name with each call. Deciding everything before
    // the first deletion also keeps the candidates in place meanwhile.
    kept[static_cast<std::size_t>(i)] = candidate == selected || Keep(*candidate);
  }
  // Deleting from the end leaves the positions still to be visited unchanged, so they go on
  // matching the entries of kept.
  for (int i = FSelectionList.Count() - 1; i >= 0; --i)
    if (!kept[static_cast<std::size_t>(i)])
      FSelectionList.Delete(i);
  // Both indexes may have shifted and are found again by address. The old pointers are only
  // compared, not followed, because the recommended product may have been deleted. When nothing
  // was selected before, no entry matches nullptr and the index stays -1.
  FSelectedIdx = -1;
  FRecommendedIdx = -1;
  for (int i = 0; i < FSelectionList.Count(); ++i) {
    if (FSelectionList.Items(i) == selected)
      FSelectedIdx = i;
    if (FSelectionList.Items(i) == recommended)
      FRecommendedIdx = i;
  }
}

// Selected and recommended start out as the same product. The result says whether the list has
// candidates, not whether the selector chose one of them.
bool TACSelection::TakeResult(const TACProductSelector& Selector) {
  FRecommendedIdx = Selector.SelectedIndex();
  FSelectedIdx = Selector.SelectedIndex();
  return !FSelectionList.Empty();
}

// ---- TACComponentSelection ----

namespace {

// The last position number given; positions are made on the window's thread and on workers.
std::atomic<std::uint64_t> LastPositionID{0};

} // namespace

// The atomic increment gives positions made on different threads different numbers, starting with
// 1.
TACComponentSelection::TACComponentSelection(TValidComponentChecker AValidComponentChecker,
                                             TACComponentSelectionType AComponentSelectionType)
    : TACSelection(std::move(AValidComponentChecker)), ComponentSelectionType(AComponentSelectionType),
      FPositionID(++LastPositionID), FConnector(std::make_unique<TConnector>()) {}

TACComponentSelection::~TACComponentSelection() = default;

// The position number is left out on purpose of identity: after copying, this position still
// answers to its own FPositionID. The connector is owned through a pointer, so its content is
// assigned rather than the pointer.
void TACComponentSelection::AssignExclSelection(const TACSelection& ASelection) {
  const auto* other = dynamic_cast<const TACComponentSelection*>(&ASelection);
  if (other == nullptr || other == this)
    return;
  FSelectionInfo = other->FSelectionInfo;
  AutoCreatedLeft = other->AutoCreatedLeft;
  AutoCreatedRight = other->AutoCreatedRight;
  FBaseSize.Assign(other->FBaseSize);
  AutoReducerExpander = other->AutoReducerExpander;
  AutoBuildInRedExp = other->AutoBuildInRedExp;
  ID_connector = other->ID_connector;
  HasConnection = other->HasConnection;
  ComponentSelectionType = other->ComponentSelectionType;
  ConnectionWarning = other->ConnectionWarning;
  QVZValve = other->QVZValve;
  FQVZOpeningDegree = other->FQVZOpeningDegree;
  FConnector->Assign(*other->FConnector);
}

void TACComponentSelection::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                          std::string_view Key) const {
  const std::string k(Key);
  TACSelection::SaveToStorage(AStorage, Section, Key);
  // Product IDs are written in list order with duplicates included, because KeepCandidates counts
  // how often each one is named.
  TStringList candidates;
  for (int i = 0; i < Count(); ++i)
    candidates.Add(Items(i).ProductID());
  AStorage.WriteStringList(Section, k + "Candidates", candidates);
  AStorage.WriteBool(Section, k + "HasConnection", HasConnection);
  // This key carries no Key prefix, and LoadFromStorage reads it without one too. Both sides have
  // to agree, or the type falls back to stControlValve on loading.
  SaveACComponentSelectionType(ComponentSelectionType, AStorage, Section, "ComponentSelectionType");
  SaveLineComponentSelectionInfo(FSelectionInfo, AStorage, Section, k + "SelInfo_");
  // The class name tells the loader which kind of product to create before it can read the values.
  // With nothing selected, neither is written, and the missing name leaves the loaded list empty.
  if (const TACComponent* selected = Selected()) {
    AStorage.WriteString(Section, k + "Selected_Classname", selected->ClassName());
    selected->SaveToStorage(AStorage, Section, k + "Selection_");
  }
  FBaseSize.SaveToStorage(AStorage, Section, k + "BaseSize_");
  AStorage.WriteBool(Section, k + "AutoCreatedLeft", AutoCreatedLeft);
  AStorage.WriteBool(Section, k + "AutoCreatedRight", AutoCreatedRight);
  AStorage.WriteBool(Section, k + "AutoReducerExpander", AutoReducerExpander);
  AStorage.WriteBool(Section, k + "AutoBuildInRedExp", AutoBuildInRedExp);
  AStorage.WriteDouble(Section, k + "ID_connector", ID_connector);
  AStorage.WriteBool(Section, k + "QVZValve", QVZValve);
  for (int i = 1; i <= 6; ++i)
    AStorage.WriteDouble(Section, k + "QVZ_OD_" + std::to_string(i), GetQVZOpeningDegree(i));
  FConnector->SaveToStorage(AStorage, Section, k + "Connector_");
}

// Restores the request, the settings and at most the selected product. The other candidates come
// back only as IDs in FCandidatesRead, for KeepCandidatesRead or KeepOnlyCandidatesRead to apply
// after a new selection has filled the list.
void TACComponentSelection::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string k(Key);
  TACSelection::LoadFromStorage(AStorage, Section, Key);
  FRecommendedIdx = -1;
  // Drops IDs left from an earlier load. If the file has no such key the optional stays empty,
  // which differs from a saved list without entries, although both methods that apply the IDs
  // treat the two alike.
  FCandidatesRead.reset();
  if (AStorage.ValueExists(Section, k + "Candidates")) {
    TStringList candidates;
    AStorage.ReadStringList(Section, k + "Candidates", candidates);
    FCandidatesRead = candidates.Items();
  }
  HasConnection = AStorage.ReadBool(Section, k + "HasConnection", false);
  LoadACComponentSelectionType(ComponentSelectionType, AStorage, Section, "ComponentSelectionType",
                               TACComponentSelectionType::stControlValve);
  LoadLineComponentSelectionInfo(FSelectionInfo, AStorage, Section, k + "SelInfo_");
  const std::string className = AStorage.ReadString(Section, k + "Selected_Classname", "");
  if (!className.empty()) {
    if (std::unique_ptr<TLineComponent> product = CreateLineComponent(className)) {
      product->LoadFromStorage(AStorage, Section, k + "Selection_");
      FSelectionList.Add(std::unique_ptr<TACComponent>(product.release()));
      // The saved index counted within the full list; this product is now the only entry, so a
      // saved 4 becomes 0.
      FSelectedIdx = 0;
    } else {
      // An unknown class does not stop the loading: the position goes on without a product,
      // Selected() gives nullptr, and the remaining settings are still read.
      AStorage.LoadErrors().Add("TACComponentSelection.LoadFromStorage - Key not found \"" + className +
                                "\" in LineComponentDictionary");
      // Told here: its values are not told again as values nobody read.
      AStorage.TakeKeys(Section, k + "Selection_");
    }
  }
  FBaseSize.LoadFromStorage(AStorage, Section, k + "BaseSize_");
  AutoCreatedLeft = AStorage.ReadBool(Section, k + "AutoCreatedLeft", false);
  AutoCreatedRight = AStorage.ReadBool(Section, k + "AutoCreatedRight", false);
  AutoReducerExpander = AStorage.ReadBool(Section, k + "AutoReducerExpander", false);
  AutoBuildInRedExp = AStorage.ReadBool(Section, k + "AutoBuildInRedExp", false);
  ID_connector = ReadNumberIn(AStorage, Section, k + "ID_connector", 0.0, BoreSpan);
  QVZValve = AStorage.ReadBool(Section, k + "QVZValve", false);
  // Positions without a stored value get 0.7. SelectQVZValve keeps such a value, since it fills in
  // only those that are zero.
  for (int i = 1; i <= 6; ++i)
    SetQVZOpeningDegree(i, ReadNumberIn(AStorage, Section, k + "QVZ_OD_" + std::to_string(i), 0.7, ShareSpan));
  FConnector->LoadFromStorage(AStorage, Section, k + "Connector_");
}

// The callback looks at FValidComponentChecker at each call, so it uses the checker set at that
// moment; with none set, IsValid stays as the selector passed it. It captures this and must not
// outlive the selection, which holds for the local selectors it is given to.
TValidComponentChecker TACComponentSelection::ForwardingChecker() {
  return [this](TACProductSelector& Sender, TACComponent& Component, bool& IsValid) {
    if (FValidComponentChecker)
      FValidComponentChecker(Sender, Component, IsValid);
  };
}

// The request is stored before the run because UpdateRecommended has no parameter for it and works
// with the stored one. The line, the position and the default values are not kept and have to be
// passed again.
bool TACComponentSelection::SelectComponent(TLine& ALine, int CompPos,
                                            const TACLineComponentSelectionInfo& SelectionInfo,
                                            const TDefaultSelectionValues& DefSelVals, bool AfterExpansionValve) {
  FSelectionInfo = SelectionInfo;
  TACProductSelector selector(FSelectionList, ForwardingChecker(), FLoadingMode);
  selector.SelectLineComponent(ALine, CompPos, FSelectionInfo, DefSelVals, AfterExpansionValve);
  return TakeResult(selector);
}

bool TACComponentSelection::SelectEjector(TLine& ALine, const TACLineComponentSelectionInfo& SelectionInfo) {
  FSelectionInfo = SelectionInfo;
  TACProductSelector selector(FSelectionList, ForwardingChecker(), FLoadingMode);
  selector.SelectEjector(ALine, FSelectionInfo);
  return TakeResult(selector);
}

// Runs the selector again with the stored request and leaves the selected index alone, so the
// user's choice can differ from the recommendation. With QVZValve set nothing is run:
// SelectQVZValve puts a single station in the list and points both indexes at it.
void TACComponentSelection::UpdateRecommended(TLine& ALine, int CompPos, const TDefaultSelectionValues& DefSelVals,
                                              bool AfterExpansionValve) {
  if (QVZValve)
    return;
  TACProductSelector selector(FSelectionList, ForwardingChecker(), FLoadingMode);
  selector.ReSelectLineComponent(ALine, CompPos, FSelectionInfo, DefSelVals, AfterExpansionValve);
  FRecommendedIdx = selector.SelectedIndex();
}

// Call this after a selection has refilled the list, as it can only remove candidates. The IDs are
// dropped afterwards, so they apply once.
void TACComponentSelection::KeepCandidatesRead() {
  KeepCandidates(FCandidatesRead.value_or(std::vector<std::string>()));
  FCandidatesRead.reset();
}

// Passing false removes unnamed products even when they have no error. If no IDs were read, or an
// earlier call has used them up, only the selected product remains.
void TACComponentSelection::KeepOnlyCandidatesRead() {
  KeepCandidates(FCandidatesRead.value_or(std::vector<std::string>()), false);
  FCandidatesRead.reset();
}

void TACComponentSelection::SelectQVZModule(const TACComponent& AComponent, TACComponentSelectionType ACompSelType) {
  // The copy is made before the list is cleared, so AComponent may itself be an entry of this
  // list.
  std::unique_ptr<TACComponent> module = CopyComponentForSelectionType(AComponent, ACompSelType);
  FSelectionList.Clear();
  // Has to be read before the module is moved into the list, which leaves this pointer null.
  FSelectionInfo.ComponentFunction = module->ComponentFunction();
  ComponentSelectionType = ACompSelType;
  FSelectionList.Add(std::move(module));
  FSelectedIdx = 0;
  FRecommendedIdx = 0;
}

// Builds the station directly instead of searching for products, so the list ends with this one
// entry and the result is true. The modules come from the favorite only if the flag is set and a
// favorite is given; otherwise the product family serves as the type code.
bool TACComponentSelection::SelectQVZValve(TLine& ALine, const TACLineComponentSelectionInfo& SelectionInfo,
                                           bool CreatedFromFavorite, const TQVZFavorite* Favorite,
                                           const TDefaultSelectionValues&) {
  FSelectionInfo = SelectionInfo;
  auto station = std::make_unique<TQVZValve>();
  station->SetLineType(ALine.LineType());
  if (CreatedFromFavorite && Favorite != nullptr)
    station->SetModulesFromFavorite(*Favorite);
  else
    station->SetTypeCodeStr(FSelectionInfo.ProductFamily);
  // The inner line holds the house inlet, one element per module position and the house outlet.
  const int modules = std::max(0, station->Line().Count() - 2);
  // A line of six elements gives modules = 4, and since the inlet has index 0, position i is also
  // the index of its module. With the degrees 0, 0.5, 0, 0, 0, 0, positions 1, 3 and 4 are filled
  // in, position 2 keeps 0.5, and positions 5 and 6 stay 0.
  for (int i = 1; i <= 6; ++i) {
    // Zero stands for a degree not yet given. A value filled in here is stored in the position as
    // well, so the next call finds it as given.
    if (std::abs(GetQVZOpeningDegree(i)) <= 1e-12 && i <= modules) {
      const TLineComponent& module = station->Line()[i];
      const bool controlValve = module.ComponentFunction() == 300 && !module.SupportsFunction(303);
      SetQVZOpeningDegree(i, controlValve ? 0.7 : 1.0);
    }
    // All six degrees are handed over, the given as well as the filled ones, before
    // UpdateOpeningDegree is called.
    station->SetQVZOpeningDegree(i, GetQVZOpeningDegree(i));
  }
  station->UpdateOpeningDegree();
  // The old list goes only now that the station is complete; an exception while building it leaves
  // the former candidates and indexes as they were.
  FSelectionList.Clear();
  FSelectionList.Add(std::unique_ptr<TACComponent>(station.release()));
  FSelectedIdx = 0;
  FRecommendedIdx = 0;
  return true;
}

// Setting the flag makes the first entry both selected and recommended and marks that product too;
// with an empty list Selected() gives nullptr and there is nothing to mark. Clearing it changes
// the flag alone.
void TACComponentSelection::SetNotInDB(bool Value) {
  FNotInDB = Value;
  if (!Value)
    return;
  FSelectedIdx = 0;
  FRecommendedIdx = 0;
  if (TACComponent* selected = Selected())
    selected->SetNotInDB(true);
}

void TACComponentSelection::SetConnector(const TConnector& Value) { FConnector->Assign(Value); }

// Positions count from 1 to 6 and the array from 0 to 5, so position 6 is element 5. A position
// outside that range raises EListError instead of reaching past the array.
double TACComponentSelection::GetQVZOpeningDegree(int Index) const {
  if (Index < 1 || Index > 6)
    throw EListError("Valve-station module position out of range: " + std::to_string(Index));
  return FQVZOpeningDegree[static_cast<std::size_t>(Index - 1)];
}

void TACComponentSelection::SetQVZOpeningDegree(int Index, double Value) {
  if (Index < 1 || Index > 6)
    throw EListError("Valve-station module position out of range: " + std::to_string(Index));
  FQVZOpeningDegree[static_cast<std::size_t>(Index - 1)] = Value;
}

// ---- TACConnectorSelection ----

void TACConnectorSelection::AssignExclSelection(const TACSelection& ASelection) {
  if (const auto* other = dynamic_cast<const TACConnectorSelection*>(&ASelection))
    FSelectionInfo = other->FSelectionInfo;
}

bool TACConnectorSelection::SelectConnector(TLine& ALine, const TACConnectorSelectionInfo& SelectionInfo,
                                            const TDefaultSelectionValues& DefSelVals) {
  FSelectionInfo = SelectionInfo;
  TACProductSelector selector(FSelectionList, FValidComponentChecker, FLoadingMode);
  selector.SelectConnector(ALine, FSelectionInfo, DefSelVals);
  return TakeResult(selector);
}

// Works with the request stored by the last SelectConnector or copied by Assign, and sets only the
// recommended index.
void TACConnectorSelection::UpdateRecommended(TLine& ALine, const TDefaultSelectionValues& DefSelVals) {
  TACProductSelector selector(FSelectionList, FValidComponentChecker, FLoadingMode);
  selector.ReSelectConnector(ALine, FSelectionInfo, DefSelVals);
  FRecommendedIdx = selector.SelectedIndex();
}

// ---- TACWaterValveSelection ----

void TACWaterValveSelection::AssignExclSelection(const TACSelection& ASelection) {
  if (const auto* other = dynamic_cast<const TACWaterValveSelection*>(&ASelection)) {
    FSelectionInfo = other->FSelectionInfo;
    WaterValveUsage = other->WaterValveUsage;
  }
}

void TACWaterValveSelection::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                           std::string_view Key) const {
  const std::string k(Key);
  TACSelection::SaveToStorage(AStorage, Section, Key);
  AStorage.WriteString(Section, k + "SelInfo_ProductFamily", FSelectionInfo.ProductFamily);
  AStorage.WriteInteger(Section, k + "SelInfo_ComponentFunction", FSelectionInfo.ComponentFunction);
  AStorage.WriteDouble(Section, k + "SelInfo_Q", FSelectionInfo.Q);
  AStorage.WriteDouble(Section, k + "SelInfo_Rho", FSelectionInfo.Rho);
  AStorage.WriteDouble(Section, k + "SelInfo_Cp", FSelectionInfo.Cp);
  AStorage.WriteDouble(Section, k + "SelInfo_T_in", FSelectionInfo.T_in);
  AStorage.WriteDouble(Section, k + "SelInfo_T_out", FSelectionInfo.T_out);
  AStorage.WriteDouble(Section, k + "SelInfo_DP_max", FSelectionInfo.DP_max);
  SaveWaterValveUsage(WaterValveUsage, AStorage, Section, k + "WaterValveUsage");
  const TACComponent* selected = Selected();
  // A flag is enough here, without a class name, because the loader creates a TWaterValve in each
  // case.
  AStorage.WriteBool(Section, k + "HasSelected", selected != nullptr);
  if (selected != nullptr)
    selected->SaveToStorage(AStorage, Section, k + "Selection_");
}

// The current request supplies the defaults: a key missing from the file leaves its field at the
// value it had before loading, where TACComponentSelection falls back to fixed defaults.
void TACWaterValveSelection::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string k(Key);
  TACSelection::LoadFromStorage(AStorage, Section, Key);
  FRecommendedIdx = -1;
  TWaterValveSelectionInfo& i = FSelectionInfo;
  i.ProductFamily = AStorage.ReadString(Section, k + "SelInfo_ProductFamily", i.ProductFamily);
  i.ComponentFunction = static_cast<TACComponentFunction>(
      AStorage.ReadInteger(Section, k + "SelInfo_ComponentFunction", i.ComponentFunction));
  i.Q = ReadNumberIn(AStorage, Section, k + "SelInfo_Q", i.Q, CapacitySpan);
  i.Rho = ReadNumberIn(AStorage, Section, k + "SelInfo_Rho", i.Rho, DensitySpan);
  i.Cp = ReadNumberIn(AStorage, Section, k + "SelInfo_Cp", i.Cp, SpecificHeatSpan);
  i.T_in = ReadNumberIn(AStorage, Section, k + "SelInfo_T_in", i.T_in, TemperatureSpan);
  i.T_out = ReadNumberIn(AStorage, Section, k + "SelInfo_T_out", i.T_out, TemperatureSpan);
  i.DP_max = ReadNumberIn(AStorage, Section, k + "SelInfo_DP_max", i.DP_max, PressureDifferenceSpan);
  LoadWaterValveUsage(WaterValveUsage, AStorage, Section, k + "WaterValveUsage", WaterValveUsage);
  if (AStorage.ReadBool(Section, k + "HasSelected", false)) {
    auto valve = std::make_unique<TWaterValve>();
    valve->LoadFromStorage(AStorage, Section, k + "Selection_");
    FSelectionList.Add(std::unique_ptr<TACComponent>(valve.release()));
    // Replaces the index read by the base, which counted within the list as saved.
    FSelectedIdx = 0;
  }
}

bool TACWaterValveSelection::SelectWaterValve(const TWaterValveSelectionInfo& SelectionInfo) {
  FSelectionInfo = SelectionInfo;
  TACProductSelector selector(FSelectionList, FValidComponentChecker, FLoadingMode);
  selector.SelectWaterValve(FSelectionInfo);
  return TakeResult(selector);
}

// Takes over new input values but keeps the product family chosen before. No selector runs, so the
// list and both indexes stay as they are. The family is copied first because the assignment
// overwrites it.
void TACWaterValveSelection::KeepInputs(const TWaterValveSelectionInfo& Inputs) {
  const std::string family = FSelectionInfo.ProductFamily;
  FSelectionInfo = Inputs;
  FSelectionInfo.ProductFamily = family;
}

// Unlike the other UpdateRecommended methods, this one takes a request and stores it, product
// family included; use KeepInputs where the family has to stay.
void TACWaterValveSelection::UpdateRecommended(const TWaterValveSelectionInfo& SelectionInfo) {
  FSelectionInfo = SelectionInfo;
  TACProductSelector selector(FSelectionList, FValidComponentChecker, FLoadingMode);
  selector.ReSelectWaterValve(FSelectionInfo);
  FRecommendedIdx = selector.SelectedIndex();
}

// ---- TACInternalHXSelection ----

void TACInternalHXSelection::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                           std::string_view Key) const {
  const std::string k(Key);
  TACSelection::SaveToStorage(AStorage, Section, Key);
  const TACComponent* selected = Selected();
  AStorage.WriteBool(Section, k + "HasSelected", selected != nullptr);
  if (selected != nullptr)
    selected->SaveToStorage(AStorage, Section, k + "Selection_");
}

// The product type is fixed, so the flag alone decides whether an exchanger is created and read.
// Without one the list stays empty and Selected() gives nullptr, whatever index was read.
void TACInternalHXSelection::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string k(Key);
  TACSelection::LoadFromStorage(AStorage, Section, Key);
  FRecommendedIdx = -1;
  if (AStorage.ReadBool(Section, k + "HasSelected", false)) {
    auto exchanger = std::make_unique<TInternalHX>();
    exchanger->LoadFromStorage(AStorage, Section, k + "Selection_");
    FSelectionList.Add(std::unique_ptr<TACComponent>(exchanger.release()));
    FSelectedIdx = 0;
  }
}

// Does not use TakeResult: the first candidate becomes the selected one and none is recommended.
// Index 0 is set for an empty list too, where Selected() still gives nullptr and the result is
// false. The product family is not stored here.
bool TACInternalHXSelection::SelectInternalHX(TLine& ALine, const std::string& ProductFamily) {
  TACProductSelector selector(FSelectionList, FValidComponentChecker, FLoadingMode);
  selector.SelectInternalHX(ALine, ProductFamily);
  FRecommendedIdx = -1;
  FSelectedIdx = 0;
  return !FSelectionList.Empty();
}

} // namespace fp
