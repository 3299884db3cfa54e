#include "ui/line/ULinePresenter.h"

#include <algorithm>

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
#include "selections/UCommonFunctions.h"
#include "session/CFamilyList.h"
#include "session/CPreferences.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CReportBands.h"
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
  FParts.UpdateSystem();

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
    FParts.UpdateSystem();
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
  const TLineSelectionCriteria criterion = ModelSettings().LineSelectionCriteria;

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
                                      preferences->FDefaultSelectionValues, CompPos, baseSize, autoExt, autoInt, id);
    return placed >= 0;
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
  return true;
}

bool TLinePresenter::DeletePosition(int Col, int& CodeNumPageID) {
  CodeNumPageID = -1;
  const int item = FGrid.ItemOfColumn(Col);
  if (FLine == nullptr || item < 0 || item >= FLine->Count())
    return false;
  CodeNumPageID = FLine->Items(item).CodeNumPageID();
  FLine->Delete(item);
  FParts.SetFloatSelection(FLine->HasFloatDrain());
  return true;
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

bool TLinePresenter::EditCell(int Col, int Row, const std::string& Text) {
  if (Row <= TLineGrid::DistributionRow || Row >= FGrid.RowCount())
    return false;
  return FGrid.EditCell(Col, Row, Text);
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
    request.CodeNumbers = [this](int Item) -> const TCodeNumberSelection* {
      const int id = FLine->Items(Item).CodeNumPageID();
      return id >= 0 ? FParts.CodeNumbers(id) : nullptr;
    };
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
