#include "ui/line/ULinePresenter.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "equations/C3OrificeExpansionValve.h"
#include "equations/CQVZFavorite.h"
#include "equations/CQVZValve.h"
#include "model/CConnector.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACProductSelector.h"
#include "selections/CACSelectionLine.h"
#include "selections/CSubSystemSelection.h"
#include "selections/UCommonFunctions.h"
#include "session/CFamilyList.h"
#include "session/CPreferences.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/ULineGrid.h"
#include "ui/line/ULineReport.h"
#include "ui/line/ULineScreenServices.h"

namespace fp {

TLinePresenter::TLinePresenter(TLineGrid& Grid, TColumnHandlerList& Columns, ILineScreenParts& Parts)
    : FGrid(Grid), FColumns(Columns), FParts(Parts) {}

std::string TLinePresenter::SystemLineText() const {
  if (FLine == nullptr)
    return {};
  return SystemTypeToShortString(FLine->OperatingConditions().SystemType) + " - " +
         LineTypeToString(FLine->Line().LineType());
}

std::vector<TLineProductOffer> TLinePresenter::OfferedProductTypes(
    const std::function<bool(TACComponentSelectionType)>& HasProducts) const {
  std::vector<TLineProductOffer> offers;
  if (FLine == nullptr)
    return offers;
  const TLineType lineType = FLine->Line().LineType();
  const TPreferences* preferences = LineScreenServices().CurrentPreferences();
  for (const TLineProductType& type : LineProductTypes()) {
    if (!ComponentAllowedInLine(type.CompType, lineType) || (HasProducts && !HasProducts(type.CompType)))
      continue;
    TLineProductOffer offer;
    offer.CompType = type.CompType;
    offer.PictureCode = type.PictureCode;
    if (preferences != nullptr && preferences->FACSelectedFamiliesList != nullptr)
      offer.Caption = preferences->FACSelectedFamiliesList->GetItems(static_cast<int>(type.CompType)).FHeader;
    if (offer.Caption.empty())
      offer.Caption = GetComponentNouns(type.CompType).first;
    offers.push_back(std::move(offer));
  }
  return offers;
}

// ---- the positions ----

int TLinePresenter::DropPosition(int Col) const {
  if (FLine == nullptr)
    return -1;
  if (Col == 0)
    Col = 1;
  // The empty column of a new line stands for no position.
  return Col < 0 || Col > FLine->Count() ? -1 : Col - 1;
}

int TLinePresenter::ColumnOfAddedPosition(int CompPos) const {
  if (FLine == nullptr)
    return -1;
  return CompPos < 0 ? FLine->Count() : CompPos + 1;
}

bool TLinePresenter::AddFamily(const TLineFamilyChoice& Choice, int CompPos) {
  if (FLine == nullptr)
    return false;
  const bool station = Choice.Station;
  const std::string family = Trim(Choice.Family);
  if (family.empty() && !(station && Choice.Favorite != nullptr))
    return false;
  FParts.SetFloatSelection(FLine->HasFloatDrain());
  UpdateSystem();

  TACLineComponentSelectionInfo info;
  InitLineComponentSelectionInfo(info);
  info.ProductFamily = family;
  const TLineType lineType = FLine->Line().LineType();
  const TACComponentFunction familyFunction = station ? TQVZValve::StationFunction : Choice.Function;
  // What the new component is: a float valve, an expansion device.
  bool isFloat = false;
  bool isExpansion = false;
  if (station) {
    if (Choice.Favorite != nullptr) {
      TQVZValve probe;
      probe.SetLineType(lineType);
      probe.SetTypeCodeStr(Choice.Favorite->TypeCode());
      isFloat = dynamic_cast<TFloatExpansionValve*>(probe.ExpValve()) != nullptr;
      isExpansion = probe.HasExpValve();
    }
  } else {
    isFloat = familyFunction == 405;
    isExpansion = IsExpansionDeviceFunction(familyFunction);
  }
  const bool hasExp = FLine->HasExpansionValve();
  if (!hasExp && lineType == TLineType::ltHGDefrostDrainLine && isFloat) {
    FParts.SetFloatSelection(true);
    UpdateSystem();
  }
  if (hasExp && isExpansion) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             SecondExpansionDeviceMessage(lineType));
    return false;
  }

  const TPreferences* preferences = LineScreenServices().CurrentPreferences();
  if (preferences == nullptr)
    return false;
  const bool autoExt = preferences->FAutoExternalReducerExpander;
  const bool autoInt = preferences->FAutoInternalReducerExpander;
  FParts.UpdateSelectedConnectorSize();
  const auto* connector = dynamic_cast<const TConnector*>(FLine->ConnectorSelection().Selected());
  const TComponentConnection baseSize = connector != nullptr && connector->ComponentConnections().Count() > 0
                                            ? connector->ComponentConnections()[0]
                                            : TComponentConnection();
  const double id = connector != nullptr ? connector->ID : 0.0;
  const TLineSelectionCriteria criterion = SizingCriteria();

  std::vector<int> functions;
  if (const TComponentUsage* usage = GetPerformanceDB().ComponentUsage().Find(family))
    for (int k = 0; k < usage->ComponentFunctions.Count(); ++k)
      functions.push_back(usage->ComponentFunctions.GetCompFunc(k));
  if (functions.empty())
    functions.push_back(familyFunction);

  if (station) {
    FParts.GetSelectionInfo(info, Choice.CompType, TQVZValve::StationFunction);
    ApplyLineSelectionDefaults(info, Choice.CompType, criterion, functions, preferences);
    const int placed =
        FLine->SelectQVZValveIntoLine(Choice.Favorite, Choice.CreatedFromFavorite, info,
                                      preferences->FDefaultSelectionValues, CompPos, baseSize, autoExt, autoInt, id,
                                      criterion);
    if (placed < 0)
      return false;
    SizeNewPositions(placed, criterion);
    return true;
  }
  FParts.GetSelectionInfo(info, Choice.CompType, familyFunction);
  ApplyLineSelectionDefaults(info, Choice.CompType, criterion, functions, preferences);
  const int placed = FLine->SelectComponentIntoLine(info, Choice.CompType, preferences->FDefaultSelectionValues,
                                                    CompPos, baseSize, autoExt, autoInt, id, criterion);
  if (placed < 0) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             fp::tr("No components from the selected family fits in the line at the current operating "
                                    "conditions"));
    return false;
  }
  SizeNewPositions(placed, criterion);
  return true;
}

void TLinePresenter::SizeNewPositions(int Placed, TLineSelectionCriteria Criterion) {
  // The product and the fittings placed with it take the line's rule; the positions after them
  // keep their criterion and, a fitting sized by size, the bore it sits on now, as every later
  // rating sizes them: left to the next rating, a change of preferences and back rewrote what
  // the line holds.
  TComponentConnection baseSize;
  if (!SelectedBaseSize(baseSize))
    return;
  const int added = std::max(FLine->SelectionsAdded, 1);
  FLine->UpdateSizeSelectionCriterias(baseSize, Criterion, Placed - added + 1, added);
}

bool TLinePresenter::DeletePosition(int Col) {
  const int item = FGrid.ItemOfColumn(Col);
  if (FLine == nullptr || item < 0 || item >= FLine->Count())
    return false;
  const std::uint64_t position = FLine->Items(item).PositionID();
  FLine->Delete(item);
  RemoveCodeNumberPage(position);
  FParts.SetFloatSelection(FLine->HasFloatDrain());
  return true;
}

// ---- the code-number pages ----

int TLinePresenter::CodeNumberPage(const TACComponentSelection& Position) const {
  const auto page = FCodeNumPages.find(Position.PositionID());
  return page != FCodeNumPages.end() ? page->second : -1;
}

void TLinePresenter::SetCodeNumberPage(const TACComponentSelection& Position, int PageID) {
  FCodeNumPages[Position.PositionID()] = PageID;
}

void TLinePresenter::RemoveCodeNumberPage(std::uint64_t PositionID) {
  const auto page = FCodeNumPages.find(PositionID);
  if (page == FCodeNumPages.end())
    return;
  const int id = page->second;
  FCodeNumPages.erase(page);
  FParts.RemoveCodeNumberPage(id);
}

void TLinePresenter::RemovePagesOfPositionsGone() {
  std::set<std::uint64_t> held;
  if (FLine != nullptr)
    for (int i = 0; i < FLine->Count(); ++i)
      held.insert(FLine->Items(i).PositionID());
  std::vector<std::uint64_t> gone;
  for (const auto& [position, page] : FCodeNumPages)
    if (!held.contains(position))
      gone.push_back(position);
  for (const std::uint64_t position : gone)
    RemoveCodeNumberPage(position);
}

bool TLinePresenter::MovePosition(int FromCol, int ToCol) {
  if (FLine == nullptr)
    return false;
  const int from = FromCol - 1;
  const int to = std::clamp(ToCol - 1, 0, std::max(FLine->Count() - 1, 0));
  if (from < 0 || from >= FLine->Count() || from == to)
    return false;
  FLine->Move(from, to);
  return true;
}

bool TLinePresenter::EditCell(int Col, int Row, const std::string& Text, const std::string& Typed) {
  if (Row <= TLineGrid::DistributionRow || Row >= FGrid.RowCount())
    return false;
  return FGrid.EditCell(Col, Row, Text, Typed);
}

// ---- the recalculation chain ----

void TLinePresenter::UpdateSystem() {
  if (FLine == nullptr)
    return;
  FParts.ReadConditions();
  CalculateSystem();
}

void TLinePresenter::CalculateSystem() {
  if (FLine == nullptr)
    return;
  FParts.PassMaxPressureDrop();
  FLine->SystemCalculate();
  FParts.ShowCalculatedSystem();
}

void TLinePresenter::ConditionsChanged() {
  if (FLine == nullptr)
    return;
  UpdateSystem();
  if (FLine->Count() > 0)
    FParts.UpdateVelocity();
  else
    FParts.SizeFromCalculation();
  UpdateRecommendedSelection();
  FParts.ConditionChanged();
}

void TLinePresenter::CriteriaChanged() {
  if (FLine == nullptr)
    return;
  UpdateSystem();
  UpdateRecommendedSelection();
}

bool TLinePresenter::ChangeRefrigerant(const std::string& NewR) {
  if (FLine == nullptr)
    return false;
  const std::string oldR = FLine->OperatingConditions().Refrigerant();
  if (const std::optional<std::string> refusal = RefrigerantRefusal(*FLine, NewR)) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), *refusal);
    FParts.ShowRefrigerant(oldR);
    return false;
  }
  if (SameText(oldR, NewR))
    return false;
  std::string error;
  if (!FParts.UpdateRefrigerant(oldR, NewR, error)) {
    ShowRefrigerantError(error, NewR);
    FParts.ShowRefrigerant(oldR);
  }
  FParts.ClearFamilies();
  ShowingTheCurveOnce([this] {
    UpdateSystem();
    FParts.UpdateConnections();
    FParts.SizeFromCalculation();
    ReCalculateSelected();
    // The positions take the size the new refrigerant gives the line, as any later rating of the
    // line gives it them: left on the size of before, the next rating (other preferences, or a tab
    // shown again after a change of them) changed what the project holds.
    UpdateRecommendedSelection();
  });
  FParts.ConditionChanged();
  return true;
}

void TLinePresenter::PreferencesChanged() {
  if (FLine == nullptr)
    return;
  // Other preferences or units change what a new choice is made from, not the size the engineer
  // chose for an empty line: switching back could not give it back.
  const double chosenSize = FLine->Count() == 0 ? FParts.ChosenConnectionSize() : 0.0;
  FLine->UpdatePipeRoughness();
  FParts.UpdateConnections();
  UpdateSystem();
  if (FLine->Count() > 0)
    FParts.UpdateVelocity();
  else if (chosenSize > 0.0)
    FParts.KeepConnectionSize(chosenSize);
  else
    FParts.SizeFromCalculation();
  ShowingTheCurveOnce([this] {
    ReCalculateSelected();
    UpdateRecommendedSelection();
  });
}

bool TLinePresenter::CellTyped(int Col, int Row, const std::string& Text, const std::string& Typed) {
  if (!EditCell(Col, Row, Text, Typed))
    return false;
  ReCalculateSelected();
  FParts.ConditionChanged();
  return true;
}

void TLinePresenter::PositionDeleted() {
  ReCalculateSelected();
  if (FLine != nullptr && FLine->Count() == 0) {
    FParts.SizeFromCalculation();
    // The line's columns go with it: one empty column again.
    FillLineGrid(false);
  }
}

bool TLinePresenter::LineOpened(double HeldSize) {
  if (FLine == nullptr)
    return false;
  // A line read with its candidates as stored shows them rated.
  FLine->RateCandidatesRead();
  if (FLine->Count() == 0) {
    if (HeldSize > 0.0)
      FParts.KeepConnectionSize(HeldSize);
    else
      FParts.SizeFromCalculation();
    FillLineGrid(false);
    return false;
  }
  // The pipes keep the roughness the project holds: a set's default roughness is what a new pipe
  // gets and what the pipes get when the user chooses another set, never what opening a project
  // writes over its stored figure.
  FillLineGrid(true);
  // Inputs typed into the line (lengths, angles, openings) hold for every candidate of their
  // position, which the reopened line rated anew.
  FGrid.ApplyShownValues();
  if (BetweenParts)
    BetweenParts();
  UpdatePerformanceGraph();
  return true;
}

TLineSelectionCriteria TLinePresenter::SizingCriteria() const {
  return FPartOfApplication ? StationLineCriteria : ModelSettings().LineSelectionCriteria;
}

bool TLinePresenter::SelectedBaseSize(TComponentConnection& BaseSize) {
  FParts.UpdateSelectedConnectorSize();
  const auto* connector = dynamic_cast<const TConnector*>(FLine->ConnectorSelection().Selected());
  if (connector == nullptr)
    return false;
  BaseSize = connector->ComponentConnections().Count() > 0 ? connector->ComponentConnections()[0] : TComponentConnection();
  return true;
}

bool TLinePresenter::UpdateSizeCriteria() {
  TComponentConnection baseSize;
  if (!SelectedBaseSize(baseSize))
    return false;
  // The sizing rule is the run's and every start resets it: applied at every rating, the first
  // rating after a restart (a preference set switched) gave positions placed by another rule
  // this one, and the project changed though the engineer changed nothing of the line.
  FLine->UpdateBaseSize(baseSize);
  return true;
}

void TLinePresenter::UpdateRecommendedSelection() {
  if (FLine == nullptr || !UpdateSizeCriteria())
    return;
  if (const TPreferences* preferences = LineScreenServices().CurrentPreferences())
    FLine->UpdateRecommended(preferences->FDefaultSelectionValues);
  FillLineGrid(false);
  UpdatePerformanceGraph();
}

void TLinePresenter::UpdateRecommendedItem(int LineIdx, bool Refresh) {
  if (FLine == nullptr || !UpdateSizeCriteria())
    return;
  if (const TPreferences* preferences = LineScreenServices().CurrentPreferences())
    FLine->UpdateRecommendedIdx(LineIdx, preferences->FDefaultSelectionValues);
  if (Refresh) {
    FillLineGrid(false);
    UpdatePerformanceGraph();
  }
}

void TLinePresenter::ReCalculateSelected() {
  if (FLine == nullptr)
    return;
  // The fittings are sized to the position before them as the line now stands (another candidate
  // chosen for a position, a position moved or deleted), as every later rating sizes them: left
  // on the size of before, other preferences and back changed what the project holds.
  if (!UpdateSizeCriteria())
    return;
  FLine->ReCalculate(true);
  FillLineGrid(false);
  UpdatePerformanceGraph();
}

void TLinePresenter::FillLineGrid(bool ReCalc) {
  FGrid.Fill(FLine, ReCalc);
  FParts.ShowGrid();
}

void TLinePresenter::ShowingTheCurveOnce(const std::function<void()>& Steps) {
  if (FCurveHeld) {
    Steps();
    return;
  }
  FCurveHeld = true;
  FCurveWanted = false;
  {
    struct TRelease {
      bool& Held;
      ~TRelease() { Held = false; }
    } release{FCurveHeld};
    Steps();
  }
  if (std::exchange(FCurveWanted, false))
    UpdatePerformanceGraph();
}

void TLinePresenter::UpdatePerformanceGraph() {
  if (FCurveHeld) {
    FCurveWanted = true;
    return;
  }
  FParts.ShowCodeNumbers();
  const TPreferences* preferences = LineScreenServices().CurrentPreferences();
  if (!FCurveShown || FLine == nullptr || preferences == nullptr || !preferences->FShowPerformanceDetails)
    return;
  if (FLine->Count() == 0)
    return;
  // The graph's frame stays; only its curves are computed anew.
  FParts.ShowPerformanceCurve(PerformanceTitle());
}

std::vector<std::string> TLinePresenter::PerformanceTitle() const {
  if (FLine == nullptr)
    return {};
  const TOperatingConditions& c = FLine->OperatingConditions();
  return {FLine->SelectionName(), LineTypeToString(FLine->Line().LineType()) + " (" +
                                      SystemTypeToString(c.SystemType) + ". " + c.Refrigerant() + ")"};
}

// ---- the report and the bill of materials ----

TLineReportRequest TLinePresenter::ReportRequest(const TLineReportSettings& Settings) const {
  TLineReportRequest request;
  request.PartOfApplication = FPartOfApplication;
  request.ExplodeQVZ = Settings.ExplodeQVZ;
  request.SystemText = SystemLineText();
  request.ReportCaption = Settings.ReportCaption;
  request.IncludePiping = Settings.IncludePiping;
  request.Columns = &FColumns;
  // Code numbers count only while their tab is shown.
  if (Settings.CodeNumbersShown && FLine != nullptr)
    request.CodeNumbers = [this](int Item) { return FParts.CodeNumbers(FLine->Items(Item)); };
  return request;
}

void TLinePresenter::AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd,
                                    const TLineReportSettings& Settings) {
  if (FLine == nullptr)
    return;
  auto band = std::make_unique<TColumnBand>();
  const TSystemType system = FLine->OperatingConditions().SystemType;
  band->Bitmap = SystemLineReportPicture(system, FLine->Line().LineType());
  band->BitmapPos = TBitmapPos::bpBottom;
  FParts.AddConditionsToReport(system, *band);
  AddColumnValue(band->InfoLines(), fp::tr("System and line:"), SystemLineText());
  FParts.AddCriteriaToReport(*band);
  BandList.push_back(std::move(band));
  // The line's own bands do not depend on where its grid is shown: an application may show it
  // in a summary of its own.
  AddLineBands(BandList, *FLine, FGrid, ReportRequest(Settings));
  const auto marked = [&ItemsToAdd](std::size_t Index) { return Index < ItemsToAdd.size() && ItemsToAdd[Index]; };
  if (marked(0))
    FParts.AddPerformanceCurveToReport(BandList);
  if (marked(1))
    FParts.AddSystemPerformanceToReport(BandList, marked(0));
  if (marked(2))
    FParts.AddComponentPerformanceToReport(BandList);
}

void TLinePresenter::AddBOM(TBomList& AList, const TLineReportSettings& Settings) {
  if (FLine == nullptr)
    return;
  AddLineBOM(AList, *FLine, ReportRequest(Settings));
}

} // namespace fp
