/*
 * Composes a QVZ valve station from the choices on a page, or loads one from a type code, and
 * builds it into the selection line for rating. A manual choice of housing runs SelectHouse,
 * FillConnectionTypes, FillConnectionSizes, UpdateTypeCode and UpdateModuleLine in that order, as
 * the later steps read what the earlier ones set. Pasted, predefined, saved and favourite codes go
 * through LoadTypeCode and ApplyTypeCode, which fill the same fields. FInternalCall keeps the
 * setters from starting the chain inside a larger step. CalculateTypeCode builds and rates a
 * candidate code directly in a line.
 */
#include "ui/station/UNewQVZPresenter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/UCatalogueLists.h"
#include "equations/CBasicValve.h"
#include "equations/CQVZFavorite.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/UQVZCatalogue.h"
#include "equations/UQVZUtilities.h"
#include "model/CConnector.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "session/CQVZModuleHandler.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/UQVZResultsGrid.h"

namespace fp {

namespace {

void ErrorBox(const std::string& Text) {
  UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), Text);
}

// Module codes that can act as the station's expansion valve (MB only where the house allows).
bool ExpansionCapable(TModuleCode Code) {
  switch (Code) {
  case TModuleCode::mcAX:
  case TModuleCode::mcRA:
  case TModuleCode::mcRB:
  case TModuleCode::mcMA:
  case TModuleCode::mcM1:
  case TModuleCode::mcMB:
  case TModuleCode::mcM2:
  case TModuleCode::mcMC:
  case TModuleCode::mcD1:
  case TModuleCode::mcD2:
    return true;
  default:
    return false;
  }
}

// The text of the chosen entry of a drop-down list, empty without a choice.
template <class T>
std::string ChosenText(const std::vector<T>& Items, int Index, std::string T::*Text) {
  return Index >= 0 && Index < static_cast<int>(Items.size()) ? Items[static_cast<std::size_t>(Index)].*Text
                                                              : std::string();
}

// A refilled list chooses the entry of the text chosen before, else its first entry.
template <class T>
int IndexOfText(const std::vector<T>& Items, const std::string& Text, std::string T::*Member) {
  for (std::size_t i = 0; i < Items.size(); ++i)
    if (Items[i].*Member == Text)
      return static_cast<int>(i);
  // An unknown text falls back to entry 0; an empty list gives -1, which ConnectionChosen takes as
  // no choice.
  return Items.empty() ? -1 : 0;
}

// Limits the count a code claims to the positions that exist, so loops over a code stay within
// MaxModuleIndex.
int ClampedModules(const TTypeCode& Code) { return std::max(0, std::min(Code.NumModules(), MaxModuleIndex)); }

// Restores a flag when the scope ends, also when a message box's caller throws.
class TFlagGuard {
public:
  // FOld takes the flag in the initialiser list, before the body overwrites it, so nested guards
  // each return to the value they found.
  TFlagGuard(bool& Flag, bool Value) : FFlag(Flag), FOld(Flag) { FFlag = Value; }
  ~TFlagGuard() { FFlag = FOld; }
  TFlagGuard(const TFlagGuard&) = delete;
  TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
  bool& FFlag;
  bool FOld;
};

} // namespace

namespace {

struct THousingInfo {
  TQVZHousing Housing;
  const char* Name;
  int Size;
};
// In the order of the housing buttons.
constexpr THousingInfo Housings[QVZHousingCount] = {
    {TQVZHousing::hQVZ15, "QVZ 15", 15},       {TQVZHousing::hQVZ20, "QVZ 20", 20},
    {TQVZHousing::hQVZ25, "QVZ 25", 25},       {TQVZHousing::hQVZ40, "QVZ 40", 40},
    {TQVZHousing::hQVZ50, "QVZ 50", 50},       {TQVZHousing::hQVZ65, "QVZ 65", 65},
    {TQVZHousing::hQVZSS20, "QVZ SS 20", 20},  {TQVZHousing::hQVZSS25, "QVZ SS 25", 25},
    {TQVZHousing::hQVZ125, "QVZ 125", 125},    {TQVZHousing::hQVZ200, "QVZ 200", 200}};

// The table is indexed by the enum's value, so its rows must keep the order of TQVZHousing. A
// value outside the table gets the row of QVZ 65.
const THousingInfo& HousingInfo(TQVZHousing Housing) {
  const int index = static_cast<int>(Housing);
  return Housings[index >= 0 && index < QVZHousingCount ? index : static_cast<int>(TQVZHousing::hQVZ65)];
}

// The connection kinds the page composes, by their component function; pipe thread is welded as
// ANSI butt weld and therefore only read, never composed.
struct TConnectionInfo {
  TQVZConnectionType Type;
  int Function;
};
constexpr TConnectionInfo Connections[] = {
    {TQVZConnectionType::ctD, 2001}, {TQVZConnectionType::ctA, 2002}, {TQVZConnectionType::ctS, 2003},
    {TQVZConnectionType::ctK, 2501}, {TQVZConnectionType::ctZ, 3001}, {TQVZConnectionType::ctX, 3002}};

// The expansion position searched from the last module down; RB either ends the search in a
// house of size 50 or more and is passed over in smaller ones (loading), or counts like any
// expansion module (rating).
int ExpansionPosition(const TTypeCode& Code, TLineType LineType, bool RBCounts) {
  if (!IsQVZExpansionLineType(LineType))
    return -1;
  // Walking down from the last position lets the highest capable one win.
  for (int i = ClampedModules(Code); i >= MinModuleIndex; --i) {
    const TModuleCode module = Code.GetModuleCode(i);
    if (module == TModuleCode::mcRB && !RBCounts) {
      // Example with RB in position 3 and MA in position 2, while loading: a QVZ 65 ends here with
      // -1, a QVZ 25 goes on and finds position 2.
      if (Code.Size() >= 50)
        return -1;
      continue;
    }
    // MB counts in houses of size 20 alone; elsewhere the search passes over it.
    if (module == TModuleCode::mcMB && Code.Size() != 20)
      continue;
    if (ExpansionCapable(module))
      return i;
  }
  return -1;
}

} // namespace

std::string QVZHousingName(TQVZHousing Housing) { return HousingInfo(Housing).Name; }

int QVZHousingSize(TQVZHousing Housing) { return HousingInfo(Housing).Size; }

TQVZHousing QVZHousingOfHouseName(std::string_view HouseName) {
  // The name must match exactly, spaces included. An unknown one becomes QVZ 65, so a caller
  // cannot tell it from a real QVZ 65.
  for (const THousingInfo& info : Housings)
    if (HouseName == info.Name)
      return info.Housing;
  return TQVZHousing::hQVZ65;
}

bool QVZHousingFourModulesOnly(TQVZHousing Housing) {
  // Leaves QVZ 20, 25 and 40 and both QVZ SS houses with the choice of six modules.
  return Housing == TQVZHousing::hQVZ15 || QVZHousingSize(Housing) >= 50;
}

bool QVZAllowedInLine(TLineType LineType) { return LineTypeTraits(LineType).AdmitsStation; }

int LoadedExpansionPosition(const TTypeCode& Code, TLineType LineType) {
  return ExpansionPosition(Code, LineType, false);
}

int CandidateExpansionPosition(const TTypeCode& Code, TLineType LineType) {
  return ExpansionPosition(Code, LineType, true);
}

int QVZConnectionFunction(TQVZConnectionType Type) {
  // ctF shares function 2002 with ctA, so the way back through QVZConnectionTypeOfFunction gives
  // ctA. ApplyTypeCode therefore puts the loaded code back at its end.
  if (Type == TQVZConnectionType::ctF)
    return 2002;
  for (const TConnectionInfo& info : Connections)
    if (info.Type == Type)
      return info.Function;
  return 0;
}

bool QVZConnectionTypeOfFunction(int Function, TQVZConnectionType& Type) {
  for (const TConnectionInfo& info : Connections)
    if (info.Function == Function) {
      Type = info.Type;
      return true;
    }
  // Type is left alone on failure, so a caller can set its default beforehand, as UpdateTypeCode
  // does with ctD.
  return false;
}

std::string QVZBomDescription(const std::string& TypeString, const std::vector<std::string>& ModuleShortNames,
                              const std::string& UsageNote) {
  // Two modules give "<type>. M1: <first>. M2: <second>"; UsageNote brings its own leading
  // separator and is appended as it is.
  std::string text = TypeString;
  for (std::size_t i = 0; i < ModuleShortNames.size(); ++i)
    text += ". M" + std::to_string(i + 1) + ": " + ModuleShortNames[i];
  return text + UsageNote;
}

// ---------------------------------------------------------------------------------------------

TNewQVZPresenter::TNewQVZPresenter(TQVZResultsGrid& Grid) : FGrid(Grid), FFavoritesHeader(tr("Favorites")) {
  // The callback captures this, and the grid is merely referenced and may live longer, so the
  // destructor has to take the callback off again.
  FGrid.OnValidateModule = [this](TQVZModuleHandler&, int Idx, TQVZModuleCategory ACat, bool& IsValid) {
    ValidateModule(Idx, ACat, IsValid);
  };
}

TNewQVZPresenter::~TNewQVZPresenter() { FGrid.OnValidateModule = nullptr; }

TLineType TNewQVZPresenter::LineType() const {
  return FSelectionLine != nullptr ? FSelectionLine->Line().LineType() : TLineType::ltNone;
}

TQVZModuleHandler& TNewQVZPresenter::Handler(int Position) const { return FGrid.ButtonModule(Position); }

void TNewQVZPresenter::Changed() const {
  if (OnChanged)
    OnChanged();
}

bool TNewQVZPresenter::HasStation() const {
  // Two items are the house at both ends, the least that UpdateModuleLine builds. A pending
  // message in the results area means that the last build failed.
  return FSelectionLine != nullptr && FQVZHouse != nullptr && FResultsMessage.empty() && FSelectionLine->Count() >= 2;
}

bool TNewQVZPresenter::ConnectionChosen() const {
  return FConnectionKindIndex >= 0 && FConnectionKindIndex < static_cast<int>(FConnectionKinds.size()) &&
         FConnectionSizeIndex >= 0 && FConnectionSizeIndex < static_cast<int>(FConnectionSizes.size());
}

void TNewQVZPresenter::ApplyFourModuleRule() {
  // Cuts the count to four but does not raise it again: going from QVZ 50 back to QVZ 25 stays at
  // four modules until the count is set anew.
  FModule6Enabled = !QVZHousingFourModulesOnly(FHousing);
  if (!FModule6Enabled)
    FModules = 4;
}

// ---- the engineer's choices ----

void TNewQVZPresenter::SetHousing(TQVZHousing Housing) {
  FHousing = Housing;
  ApplyFourModuleRule();
  // An internal caller gets the housing and the module limit set and does the rebuilding itself.
  if (FInternalCall)
    return;
  // The house decides which connection kinds exist, the kind decides the sizes, and the code needs
  // both. The line comes last because it is built with the chosen size.
  SelectHouse();
  FillConnectionTypes();
  FillConnectionSizes();
  UpdateTypeCode();
  UpdateModuleLine();
  Changed();
}

void TNewQVZPresenter::SetModules(int Modules) {
  // Six is granted while the housing allows it; other requests give four. SetHousing then rebuilds
  // with the housing unchanged.
  FModules = Modules == 6 && FModule6Enabled ? 6 : 4;
  SetHousing(FHousing);
}

void TNewQVZPresenter::SetCustomized(bool Customized) {
  FCustomized = Customized;
  for (int i = MinModuleIndex; i <= MaxModuleIndex; ++i)
    FGrid.SetEnabledMenu(i, Customized);
  // Switching off locks the module menus and leaves the station as it is.
  if (!Customized) {
    Changed();
    return;
  }
  const bool fromList =
      FSelectionView == TSelectionView::svSearch || FSelectionView == TSelectionView::svQuickSelect;
  if (fromList) {
    TFlagGuard guard(FInternalCall, true);
    // The list's station carries its own house; without one the largest common house is the
    // start of a station of one's own.
    if (FCurPredefined != nullptr) {
      FHousing = QVZHousingOfHouseName(FCurPredefined->TypeCode().HouseName());
      FModules = FCurPredefined->TypeCode().NumModules() == 6 ? 6 : 4;
    } else {
      FHousing = TQVZHousing::hQVZ25;
      FModules = 6;
    }
    FCurPredefined = nullptr;
  }
  // FCustomized is already set, so this call may find a matching catalogue station and fill
  // FCurPredefined again.
  UpdateTypeCode();
  {
    TFlagGuard guard(FInternalCall, true);
    ApplyFourModuleRule();
  }
  // The station is rated for the results it is shown in: rated while the page still stood at its
  // list, its curve was left undrawn and the readout at zero until the next rating.
  if (fromList) {
    FSelectionView = TSelectionView::svResult;
    // The guards above have ended; with FInternalCall still set this call would return before
    // building the station.
    SetHousing(FHousing);
  }
  SetSelectionView(TSelectionView::svResult);
}

void TNewQVZPresenter::ChooseConnectionKind(int Index) {
  FConnectionKindIndex = Index;
  if (FInternalCall)
    return;
  // A size with the same text stays chosen in the new kind; otherwise the first one is taken.
  FillConnectionSizes();
  UpdateTypeCode();
  UpdateModuleLine();
  Changed();
}

void TNewQVZPresenter::ChooseConnectionSize(int Index) {
  FConnectionSizeIndex = Index;
  if (FInternalCall)
    return;
  UpdateTypeCode();
  UpdateModuleLine();
  Changed();
}

void TNewQVZPresenter::ModuleClick() {
  // For a line with a type, UpdateModuleLine composes the code itself after recalculating, so
  // UpdateTypeCode is not called here.
  UpdateModuleLine();
  Changed();
}

void TNewQVZPresenter::ValidateModule(int Position, TQVZModuleCategory Category, bool& Accept) {
  // This hook can refuse but not approve: Accept turns false at a second expansion module and is
  // otherwise left as it came.
  if (!IsExpansionCategory(Category))
    return;
  for (int i = MinModuleIndex; i <= MaxModuleIndex; ++i) {
    // The position being changed is skipped, so one expansion module can replace another there.
    // Hidden positions are not part of the station.
    if (i == Position || !FGrid.ModuleVisible(i))
      continue;
    if (IsExpansionCategory(FGrid.SelectedCategory(i))) {
      ErrorBox(tr("There can only be one expansion valve in an QVZ"));
      Accept = false;
      return;
    }
  }
}

void TNewQVZPresenter::AcceptRefrigerant(const std::string& Refrigerant, bool& Accept) {
  const TComponentUsage* usage = GetPerformanceDB().GetCompUsageInfo("QVZ", 500);
  // Without a usage record, or without an entry for this refrigerant, both Accept and the header
  // stay as they were.
  if (usage == nullptr)
    return;
  const auto found = usage->RefUsage.find(Refrigerant);
  if (found == usage->RefUsage.end())
    return;
  switch (found->second) {
  case TRefrigerantUsage::ruAllowed:
    FFavoritesHeader = tr("Favorites");
    break;
  case TRefrigerantUsage::ruMaybe:
    FFavoritesHeader = tr("Favorites") + ". " + tr("Check usage with") + " " + Refrigerant;
    break;
  case TRefrigerantUsage::ruNotAllowed:
    ErrorBox(TrFormat("Refrigerant \"%s\" is not allowed with QVZ.", {Refrigerant}));
    Accept = false;
    break;
  }
  Changed();
}

void TNewQVZPresenter::PasteTypeCode(const std::string& Text) {
  const std::string text = Trim(Text);
  // A text that is no type code leaves everything as it was, the shown station's code number
  // included; only a valid code replaces the station.
  TTypeCode probe;
  probe.SetTypeCode(text);
  if (!probe.ValidTypeCode()) {
    ErrorBox(tr("Invalid typecode:") + "\r\n" + text);
    return;
  }
  // The view must be svResult before loading, because StoreTypeCode ignores codes composed in
  // another view.
  SetSelectionView(TSelectionView::svResult);
  FCurPredefined = nullptr;
  {
    // FPasteClicked makes UpdateTypeCode look the code up among the predefined stations even when
    // the page is not customized; this fills the type string and the code number.
    TFlagGuard guard(FPasteClicked, true);
    if (LoadTypeCode(text, nullptr, true))
      SetSelectionView(TSelectionView::svResult);
  }
  Changed();
}

void TNewQVZPresenter::PasteCodeNumber(const std::string& Text) {
  const std::string text = Trim(Text);
  const TQVZDBPredefinedList& stations = QVZCatalogue().QVZPredefined();
  const int index = stations.IndexOfCodeNum(text);
  if (index < 0) {
    ErrorBox(tr("The pasted code number could not be found in the database:") + "\n\r" + text);
    return;
  }
  // The station is loaded through its type code, so it passes the same check and lookup as a
  // pasted code.
  PasteTypeCode(stations.Items(index)->TypeCodeStr());
}

void TNewQVZPresenter::SelectPredefined(const TQVZDBPredefined* Station) {
  // Set before loading: on a page that is not customized UpdateTypeCode makes no lookup here, so
  // the type string and code number shown are those of this station. Null clears the choice and
  // still switches the view.
  FCurPredefined = Station;
  SetSelectionView(TSelectionView::svResult);
  if (Station != nullptr)
    LoadTypeCode(Station->TypeCodeStr(), nullptr, true);
  Changed();
}

void TNewQVZPresenter::LoadFavorite(const TQVZFavorite& Favorite) {
  // The favourite is a station of its own: its type string and code number are looked up for
  // its code, as for a pasted one, instead of the station shown before staying named.
  FCurPredefined = nullptr;
  {
    TFlagGuard guard(FPasteClicked, true);
    LoadTypeCode(Favorite.TypeCode(), &Favorite, false);
  }
  Changed();
}

void TNewQVZPresenter::SetSelectionView(TSelectionView View) {
  FSelectionView = View;
  StoreTypeCode();
  Changed();
}

void TNewQVZPresenter::StoreTypeCode() {
  // The project keeps the code of the station the page shows. Before one is shown (the page at
  // its lists, or waiting for its line) the code is only the one the page composes for its
  // first housing: kept, it would reopen as a station the user never chose. A page reopened
  // shows its results before it has read the saved code back, which it must not overwrite.
  if (FSelectionLine != nullptr && FSelectionView == TSelectionView::svResult && !FEditTypeCode.empty())
    FSelectionLine->QVZTypeCode = FEditTypeCode;
}

void TNewQVZPresenter::BuildCustomStation() {
  SelectHouse();
  FillConnectionTypes();
  FillConnectionSizes();
  UpdateTypeCode();
  UpdateModuleLine();
  Changed();
}

void TNewQVZPresenter::LoadSavedStation() {
  if (FSelectionLine == nullptr || FSelectionLine->QVZTypeCode.empty())
    return;
  TACSelectionLine& line = *FSelectionLine;
  // A copy, because the load below may clear or rewrite the line's QVZTypeCode while the text is
  // still needed.
  const std::string saved = line.QVZTypeCode;
  TTypeCode code;
  code.SetTypeCode(saved);
  // Positions the saved line does not hold (a line that could not be read back whole) take the
  // category of their module code and the preferences' opening.
  const int expansion = LoadedExpansionPosition(code, LineType());
  // A temporary favourite carries the openings and categories through the load, which replaces the
  // valves they are read from.
  TQVZFavorite favorite(LineType());
  for (int i = MinModuleIndex; i <= ClampedModules(code); ++i) {
    TModuleCode module = code.GetModuleCode(i);
    // The first and last items are the house, so in a line of 6 items positions 1 to 4 are modules
    // and the test holds up to 6 - 2 = 4.
    if (i <= line.Count() - 2) {
      const auto* valve = dynamic_cast<const TBasicValve*>(line.Selected(i));
      favorite.SetOpeningDegree(i, valve != nullptr ? valve->OpeningDegree() : 0.0);
      favorite.SetModuleCategory(
          i, ModuleCodeToCategory(module, valve != nullptr && valve->CanBeExpansionValve(), LineType()));
    } else {
      favorite.SetOpeningDegree(i, ModelSettings().DefaultOpeningDegreeQVZ);
      favorite.SetModuleCategory(i, ModuleCodeToCategory(module, i == expansion, LineType()));
    }
  }
  FCurPredefined = nullptr;
  {
    TFlagGuard guard(FPasteClicked, true);
    LoadTypeCode(saved, &favorite, false);
  }
  Changed();
}

// ---- the steps ----

void TNewQVZPresenter::SelectHouse() {
  if (FInternalCall)
    return;
  TFlagGuard guard(FInternalCall, true);
  // Must run before the lookup, which searches by name and module count: six modules for a QVZ 65
  // become four here.
  ApplyFourModuleRule();
  const TQVZDBHouseList& houses = QVZCatalogue().QVZHouses();
  const int index = houses.IndexOfHouse(QVZHousingName(FHousing), FModules);
  FQVZHouse = index >= 0 ? houses.Items(index) : nullptr;
  for (int i = MinModuleIndex; i <= MaxModuleIndex; ++i) {
    // Without a house the positions are hidden, so that the loops testing ModuleVisible find no
    // modules in them.
    if (FQVZHouse != nullptr)
      FGrid.UpdateHouse(i, *FQVZHouse, LineType());
    else
      Handler(i).SetVisible(false);
  }
}

void TNewQVZPresenter::FillConnectionTypes() {
  if (FQVZHouse == nullptr || FQVZHouse->Component() == nullptr) {
    // No house: no connection either, so that no code is composed for a house that is not there.
    FConnectionKinds.clear();
    FConnectionKindIndex = -1;
    return;
  }
  // The choice is remembered by its text, since its index has no meaning in the refilled list.
  const std::string remembered =
      ChosenText(FConnectionKinds, FConnectionKindIndex, &TQVZConnectionCodeHolder::FamilyName);
  FConnectionKinds.clear();
  const TComponentConnections& connections = FQVZHouse->Component()->ComponentConnections();
  for (int i = 0; i < connections.Count(); ++i) {
    const TComponentConnection& connection = connections[i];
    const int code = connection.Inlet().Code;
    const std::string text = ComponentFunctionToString(code);
    // Connections are grouped by the text of their inlet code. The group keeps the first code met,
    // and FillConnectionSizes looks all of its connection strings up under that code.
    auto holder = std::find_if(FConnectionKinds.begin(), FConnectionKinds.end(),
                               [&](const TQVZConnectionCodeHolder& H) { return H.FamilyName == text; });
    if (holder == FConnectionKinds.end())
      FConnectionKinds.push_back({code, text, {connection.ConnectionCodeStr()}});
    else
      holder->ConnectionStrings.push_back(connection.ConnectionCodeStr());
  }
  FConnectionKindIndex = IndexOfText(FConnectionKinds, remembered, &TQVZConnectionCodeHolder::FamilyName);
}

void TNewQVZPresenter::FillConnectionSizes() {
  // No kind means no sizes either, which makes ConnectionChosen false and stops the composing of a
  // code.
  if (FConnectionKindIndex < 0 || FConnectionKindIndex >= static_cast<int>(FConnectionKinds.size())) {
    FConnectionSizes.clear();
    FConnectionSizeIndex = -1;
    return;
  }
  const std::string remembered = ChosenText(FConnectionSizes, FConnectionSizeIndex, &TQVZConnectionSizeItem::Text);
  FConnectionSizes.clear();
  const TQVZConnectionCodeHolder& holder = FConnectionKinds[static_cast<std::size_t>(FConnectionKindIndex)];
  for (const std::string& connection : holder.ConnectionStrings) {
    auto* connector = dynamic_cast<TConnector*>(GetPerformanceDB().GetConnection(holder.ComponentFunction, connection));
    // A connection that is not found as a TConnector gets no entry, so the list can be shorter
    // than ConnectionStrings, or even empty.
    if (connector != nullptr)
      FConnectionSizes.push_back({GetConnectorDisplayName(*connector), connector, connection});
  }
  FConnectionSizeIndex = IndexOfText(FConnectionSizes, remembered, &TQVZConnectionSizeItem::Text);
}

void TNewQVZPresenter::UpdateTypeCode(TTypeCode* Out) {
  // Emptied first, so that leaving early without a connection shows no outdated code. Out is not
  // written in that case.
  FEditTypeCode.clear();
  if (!ConnectionChosen())
    return;
  const TQVZConnectionCodeHolder& holder = FConnectionKinds[static_cast<std::size_t>(FConnectionKindIndex)];
  const TQVZConnectionSizeItem& size = FConnectionSizes[static_cast<std::size_t>(FConnectionSizeIndex)];
  TTypeCode code;
  code.SetHouseStr("QVZ");
  code.SetSize(QVZHousingSize(FHousing));
  code.SetNumModules(FModules);
  // Stays ctD when the function is missing from the Connections table.
  TQVZConnectionType type = TQVZConnectionType::ctD;
  QVZConnectionTypeOfFunction(holder.ComponentFunction, type);
  code.SetConnectionType(type);
  // The code holds whole millimetres, so a size of 19.6 is written as 20. ApplyTypeCode rounds in
  // the same way when it looks for the size.
  code.SetConnectionSize(static_cast<int>(std::nearbyint(size.Connector->NS_mm)));
  code.SetApplicationCode(TQVZApplicationCode::acX);
  for (int i = MinModuleIndex; i <= MaxModuleIndex; ++i) {
    // A hidden or empty position is written as mcXX, so leftovers of a larger house do not get
    // into the code.
    const TQVZDBModule* module = FGrid.ModuleVisible(i) ? FGrid.SelectedModule(i) : nullptr;
    code.SetModuleCode(i, module != nullptr ? module->ModuleCode() : TModuleCode::mcXX);
  }
  code.UpdateAppCodeAndSideports(LineType());
  FEditTypeCode = code.TypeCode();
  StoreTypeCode();
  // A station picked from the list keeps its FCurPredefined; customized and pasted ones are looked
  // up anew. A match with a valid application code also replaces the composed text by the
  // catalogue's, while a match without it changes the type string and code number alone.
  if (FCustomized || FPasteClicked) {
    bool validAppCode = false;
    const TQVZDBPredefinedList& stations = QVZCatalogue().QVZPredefined();
    const int index =
        stations.IndexOfTypeCode(code, LineType(), QVZCatalogue().QVZApplicationCodes(), validAppCode, true);
    FCurPredefined = index >= 0 ? stations.Items(index) : nullptr;
    if (FCurPredefined != nullptr && validAppCode) {
      FEditTypeCode = FCurPredefined->TypeCodeStr();
      StoreTypeCode();
    }
  }
  ShowPredefinedInfo();
  if (Out != nullptr)
    *Out = code;
  // ShowPredefinedInfo has just written "-" if no catalogue station belongs to the code. In that
  // case the type string is put together from the base string and the modules' modifiers.
  if (SameText(FEditTypeString, "-")) {
    FEditTypeString = code.BaseTypeString();
    // Relies on the order of TQVZApplicationCode: codes after acQ keep the base string alone.
    if (code.ApplicationCode() <= TQVZApplicationCode::acQ) {
      for (int i = MinModuleIndex; i <= MaxModuleIndex; ++i) {
        const TQVZDBModule* module = FGrid.ModuleVisible(i) ? FGrid.SelectedModule(i) : nullptr;
        if (module != nullptr)
          FEditTypeString += module->TypeStringModifier();
      }
    }
  }
}

void TNewQVZPresenter::ShowPredefinedInfo() {
  FEditTypeString = FCurPredefined != nullptr ? FCurPredefined->TypeString() : "-";
  FEditCodeNumber = FCurPredefined != nullptr ? FCurPredefined->CodeNumber() : "-";
}

void TNewQVZPresenter::UpdateModuleLine(const TQVZFavorite* Favorite) {
  if (FSelectionLine == nullptr)
    return;
  TACSelectionLine& line = *FSelectionLine;
  // A house the catalogue lacks, or one it offers no connector for, cannot be built: the line is
  // emptied and the results area says why instead of showing a station that does not exist.
  std::string problem;
  if (FQVZHouse == nullptr || FQVZHouse->Component() == nullptr)
    problem = TrFormat("The catalogue holds no housing \"%s\" with %s modules.",
                       {QVZHousingName(FHousing), std::to_string(FModules)});
  else if (!ConnectionChosen())
    problem = TrFormat("The catalogue holds no connector for the housing \"%s\".", {QVZHousingName(FHousing)});
  if (!problem.empty()) {
    line.Clear();
    // FResultsMessage remembers the last problem, so repeated rebuilds with the same cause open no
    // further message box, while a new cause does.
    if (problem != FResultsMessage)
      ErrorBox(problem);
    FResultsMessage = problem;
    // The shown and the saved code are both emptied, so the project does not keep the code of a
    // station that could not be built.
    FEditTypeCode.clear();
    line.QVZTypeCode.clear();
    if (OnUpdateResults)
      OnUpdateResults();
    return;
  }
  FResultsMessage.clear();

  // Opening degrees to carry over, one slot per position. They must be collected before
  // line.Clear(), which takes away the valves they are read from.
  std::array<std::optional<double>, MaxModuleIndex> kept{};
  for (int i = MinModuleIndex; i <= MaxModuleIndex; ++i) {
    const TQVZDBModule* module = FGrid.SelectedModule(i);
    if (!FGrid.ModuleVisible(i) || i >= line.Count() || module == nullptr || module->ModuleComponent() == nullptr)
      continue;
    if (FGrid.SelectedCompSelType(i) != TACComponentSelectionType::stControlValve ||
        module->ModuleComponent()->SupportsFunction(303))
      continue;
    // A favourite's value comes first, then that of the valve now in the same position if it
    // supports function 300, and last the preferences' default. A valve of that kind set to 50
    // thus keeps 50 when the housing changes.
    double degree = ModelSettings().DefaultOpeningDegreeQVZ;
    if (Favorite != nullptr)
      degree = Favorite->GetOpeningDegree(i);
    else if (const auto* valve = dynamic_cast<const TBasicValve*>(line.Selected(i));
             valve != nullptr && valve->SupportsFunction(300))
      degree = valve->OpeningDegree();
    kept[ModuleSlot(i)] = degree;
  }

  line.Clear();
  TACComponent& house = *FQVZHouse->Component();
  const TQVZConnectionSizeItem& size = FConnectionSizes[static_cast<std::size_t>(FConnectionSizeIndex)];
  // The connection is set before the house is first added, so both house items are added with the
  // same one.
  house.SetComponentConnection(house.ComponentConnections().IndexOfConnectionStr(size.ConnectionString));
  line.SelectQVZModule(house, TACComponentSelectionType::stQVZHouse);
  for (int i = MinModuleIndex; i <= MaxModuleIndex; ++i) {
    const TQVZDBModule* module = FGrid.SelectedModule(i);
    if (!FGrid.ModuleVisible(i) || module == nullptr || module->ModuleComponent() == nullptr)
      continue;
    line.SelectQVZModule(*module->ModuleComponent(), FGrid.SelectedCompSelType(i));
    // The module just added is the last item. Its index can differ from i when an earlier position
    // was skipped, hence Count() - 1.
    if (kept[ModuleSlot(i)].has_value())
      if (auto* valve = dynamic_cast<TBasicValve*>(line.Selected(line.Count() - 1)); valve != nullptr)
        valve->SetOpeningDegree(*kept[ModuleSlot(i)]);
    // Can switch a menu off but not on: a position that was locked before stays locked.
    FGrid.SetEnabledMenu(i, FGrid.EnabledMenu(i) && FCustomized);
  }
  // The house closes the line as it opened it; LoadSavedStation and BomDescription count on this
  // when they take Count() - 2 as the last module.
  line.SelectQVZModule(house, TACComponentSelectionType::stQVZHouse);

  // Without a line type the station is built but not rated.
  if (LineType() != TLineType::ltNone) {
    // Reported before the recalculation, so that what a listener sets in response counts in the
    // results.
    if (OnFloatSelection)
      OnFloatSelection(line.HasFloatDrain());
    line.ReCalculate(true);
    UpdateTypeCode();
    UpdateResults();
  }
}

void TNewQVZPresenter::UpdateResults() {
  // A listener takes over the display completely; the grid is filled here when there is none.
  if (OnUpdateResults) {
    OnUpdateResults();
    return;
  }
  // Also ensures that FSelectionLine and FQVZHouse, dereferenced below, are not null.
  if (!HasStation())
    return;
  FGrid.UpdateModules(*FSelectionLine);
  const TLine& line = FSelectionLine->Line();
  FGrid.FillGrid(*FQVZHouse, FSelectionLine->HasExpansionValve(), FSelectionLine, false, LineType(),
                 FSelectionLine->OperatingConditions().SystemType, line.DTsat_line(), line.DP_line());
}

bool TNewQVZPresenter::LoadTypeCode(const std::string& Text, const TQVZFavorite* Favorite, bool ClearLine) {
  TTypeCode code;
  code.SetTypeCode(Text);
  // Favourites, saved codes and predefined stations come here unchecked, so the code is tested
  // before the line or the page is changed. A result of true means that the code was readable;
  // ApplyTypeCode may still have reported modules it could not place.
  if (!code.ValidTypeCode()) {
    ErrorBox(tr("Invalid typecode:") + "\r\n" + Text);
    return false;
  }
  // UpdateModuleLine carries opening degrees over by position. Emptying the line first keeps those
  // of the previous station out of the new one.
  if (ClearLine && FSelectionLine != nullptr)
    FSelectionLine->Clear();
  ApplyTypeCode(code, Favorite);
  return true;
}

void TNewQVZPresenter::ApplyTypeCode(const TTypeCode& ACode, const TQVZFavorite* Favorite) {
  TFlagGuard guard(FInternalCall, true);
  FEditTypeCode.clear();
  FEditTypeString.clear();
  FEditCodeNumber.clear();
  FHousing = QVZHousingOfHouseName(ACode.HouseName());
  // Counts other than 4 become 6; SelectHouse then cuts them to 4 for houses that allow no more.
  FModules = ACode.NumModules() == 4 ? 4 : 6;
  const int expansion = LoadedExpansionPosition(ACode, LineType());
  // SelectHouse returns at once while FInternalCall is set, so the flag is lowered for this one
  // call. The guard still restores the value found on entry.
  FInternalCall = false;
  SelectHouse();
  FInternalCall = true;
  FillConnectionTypes();
  const int function = QVZConnectionFunction(ACode.ConnectionType());
  // Overrides the choice that filling has made. If the house lacks this function, that choice
  // stays; if several kinds match, the last one wins.
  for (std::size_t i = 0; i < FConnectionKinds.size(); ++i)
    if (FConnectionKinds[i].ComponentFunction == function)
      FConnectionKindIndex = static_cast<int>(i);
  FillConnectionSizes();
  // Sizes are compared as whole millimetres, the form in which UpdateTypeCode writes them. Without
  // a match the size chosen by FillConnectionSizes stays.
  for (std::size_t i = 0; i < FConnectionSizes.size(); ++i)
    if (static_cast<int>(std::nearbyint(FConnectionSizes[i].Connector->NS_mm)) == ACode.ConnectionSize())
      FConnectionSizeIndex = static_cast<int>(i);
  for (int i = MinModuleIndex; i <= ClampedModules(ACode); ++i) {
    if (FQVZHouse == nullptr)
      break;
    FGrid.UpdateHouse(i, *FQVZHouse, LineType());
    const TModuleCode module = ACode.GetModuleCode(i);
    // A favourite brings the category of each module along. Without one the module code decides,
    // and the position found by LoadedExpansionPosition is treated as the expansion valve.
    const bool placed = Favorite != nullptr
                            ? FGrid.SetSelectedModuleCategory(i, Favorite->GetModuleCategory(i), LineType(), module)
                            : FGrid.SetSelectedModuleCode(i, module, LineType(), i == expansion);
    // A module that does not fit is reported and the loop goes on, so the others are still loaded.
    if (!placed)
      ErrorBox(tr("Invalid typecode.") + "\r\n" + TrFormat("Module: %s", {ModuleCodeToStr(module)}) + "\r\n" +
               TrFormat("Cannot be placed in position: %s", {std::to_string(i)}) + "\r\n");
  }
  UpdateTypeCode();
  UpdateModuleLine(Favorite);
  // The code shown and saved is the one loaded: a pipe-thread station keeps its letter F even
  // though the page composes its connection as ANSI butt weld.
  if (FResultsMessage.empty()) {
    FEditTypeCode = ACode.TypeCode();
    StoreTypeCode();
  }
}

namespace {

// Builds the station of a code into Line and recalculates it: the house, then per position the
// module that Position (the position's module handler after it took the house and the code's
// module) offers, then the house again. A house the catalogue lacks leaves the line as it was.
int BuildCandidate(const TTypeCode& ATypeCode, TLineType LineType, TACSelectionLine* Line,
                   const std::function<TQVZModuleHandler&(int Index, const TQVZDBHouse& House, bool IsExpansion)>& Position) {
  const int expansion = CandidateExpansionPosition(ATypeCode, LineType);
  const TQVZDBHouseList& houses = QVZCatalogue().QVZHouses();
  const int index = houses.IndexOfHouse(ATypeCode.HouseName(), ATypeCode.NumModules());
  // The expansion position is returned even when nothing was built, so the result is no sign of
  // success.
  if (index < 0 || Line == nullptr)
    return expansion;
  const TQVZDBHouse& house = *houses.Items(index);
  if (house.Component() == nullptr)
    return expansion;
  TACSelectionLine& line = *Line;
  line.Clear();
  line.SelectQVZModule(*house.Component(), TACComponentSelectionType::stQVZHouse);
  for (int i = MinModuleIndex; i <= ClampedModules(ATypeCode); ++i) {
    // Called for each position of the code, also where no module results; such a position adds no
    // item to the line.
    const TQVZModuleHandler& handler = Position(i, house, i == expansion);
    const TQVZDBModule* module = handler.SelectedModule();
    if (module != nullptr && module->ModuleComponent() != nullptr)
      line.SelectQVZModule(*module->ModuleComponent(), handler.SelectedCompSelType());
  }
  line.SelectQVZModule(*house.Component(), TACComponentSelectionType::stQVZHouse);
  // Depends on the finished station and enters the rating, so it stands after the last module and
  // before ReCalculate.
  line.OperatingConditions().DefrostOpCond().ValveDimXZero = line.HasFloatDrain();
  line.ReCalculate(true);
  return expansion;
}

} // namespace

int TNewQVZPresenter::CalculateTypeCode(const TTypeCode& ATypeCode) {
  // Works with the grid's own handlers, so the grid's positions take over the candidate's house
  // and modules. The overload with a Line brings its own handlers and leaves the grid alone.
  return BuildCandidate(ATypeCode, LineType(), FSelectionLine,
                        [&](int Index, const TQVZDBHouse& House, bool IsExpansion) -> TQVZModuleHandler& {
                          FGrid.UpdateHouseAndCode(Index, House, IsExpansion, ATypeCode, LineType());
                          return FGrid.ButtonModule(Index);
                        });
}

int TNewQVZPresenter::CalculateTypeCode(const TTypeCode& ATypeCode, TACSelectionLine& Line) {
  const TLineType lineType = Line.Line().LineType();
  // Keeps the handlers alive until the build is done. Holding them by pointer keeps a returned
  // reference valid when the vector grows.
  std::vector<std::unique_ptr<TQVZModuleHandler>> positions;
  return BuildCandidate(ATypeCode, lineType, &Line,
                        [&](int Index, const TQVZDBHouse& House, bool IsExpansion) -> TQVZModuleHandler& {
                          auto& handler = *positions.emplace_back(std::make_unique<TQVZModuleHandler>(Index));
                          handler.UpdateHouse(House, lineType, false);
                          handler.SetSelectedModuleCode(ATypeCode.GetModuleCode(Index), IsExpansion, lineType, false);
                          return handler;
                        });
}

// ---- report, bill of materials, favourites ----

std::string TNewQVZPresenter::UsageNote() const {
  if (FSelectionLine == nullptr)
    return {};
  const TComponentUsage* usage = GetPerformanceDB().GetCompUsageInfo("QVZ", 500);
  if (usage == nullptr)
    return {};
  const std::string& refrigerant = FSelectionLine->OperatingConditions().Refrigerant();
  const auto found = usage->RefUsage.find(refrigerant);
  // A usage other than ruAllowed gives the note, ruNotAllowed included; a refrigerant without an
  // entry gives none.
  if (found == usage->RefUsage.end() || found->second == TRefrigerantUsage::ruAllowed)
    return {};
  return ". " + tr("Check usage with") + " " + refrigerant;
}

std::string TNewQVZPresenter::BomDescription() const {
  std::vector<std::string> modules;
  // Three items are the house, one module and the house again, the least with something to list. A
  // line of 6 items lists four modules.
  if (FSelectionLine != nullptr && FSelectionLine->Count() >= 3)
    for (int i = MinModuleIndex; i <= FSelectionLine->Count() - 2 && i <= MaxModuleIndex; ++i)
      modules.push_back(ModuleCategoryShortName(FGrid.SelectedCategory(i)));
  return QVZBomDescription(FEditTypeString, modules, UsageNote());
}

void TNewQVZPresenter::GetBOM(TBomList& AList) const {
  TBomList items;
  // A station outside the catalogue goes in with an empty code number, not with the "-" that the
  // page shows.
  items.AddBOMItem(BomDescription(), FCurPredefined != nullptr ? FCurPredefined->CodeNumber() : std::string(),
                   FEditTypeCode, -1.0);
  AList.AddList(items);
}

std::string TNewQVZPresenter::DefaultFavoriteName() const {
  if (FCurPredefined == nullptr)
    return {};
  return FCurPredefined->TypeString() + " (" + FCurPredefined->CodeNumber() + ")";
}

bool TNewQVZPresenter::AddFavorite(const std::string& Name) {
  // After a failed build the code is empty, so a station that does not exist cannot become a
  // favourite.
  if (FFavorites == nullptr || FEditTypeCode.empty())
    return false;
  auto favorite = std::make_unique<TQVZFavorite>(LineType());
  favorite->SetName(Name);
  favorite->SetTypeCode(FEditTypeCode);
  for (int i = MinModuleIndex; i <= MaxModuleIndex; ++i) {
    if (!FGrid.ModuleVisible(i))
      continue;
    // Category and opening are stored next to the code because the code alone does not hold the
    // opening; LoadFavorite hands both back to the load.
    favorite->SetModuleCategory(i, FGrid.SelectedCategory(i));
    if (FSelectionLine != nullptr && i < FSelectionLine->Count())
      if (const auto* valve = dynamic_cast<const TBasicValve*>(FSelectionLine->Selected(i)); valve != nullptr)
        favorite->SetOpeningDegree(i, valve->OpeningDegree());
  }
  // Ownership passes to the store; favorite is empty after this call.
  FFavorites->AddFavorite(LineType(), std::move(favorite));
  Changed();
  return true;
}

std::vector<TQVZFavorite*> TNewQVZPresenter::LineFavorites() const {
  std::vector<TQVZFavorite*> favorites;
  if (FFavorites == nullptr)
    return favorites;
  // The pointers lead to the store's own entries, in its order. The caller must not delete them.
  for (int i = 0; i < FFavorites->GetCount(LineType()); ++i)
    favorites.push_back(FFavorites->GetFavorite(LineType(), i));
  return favorites;
}

} // namespace fp
