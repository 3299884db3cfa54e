/*
 * Turns a selection line and the grid that shows it into the bands of the printed report and the
 * rows of the bill of materials. AddLineBands puts the line total first, then walks the positions
 * in order and gives a valve station its own bands and any other position one component band.
 * AddLineBOM makes a separate walk, gathers its rows in a local list and hands that over at the
 * end. The bands take descriptions, pictures and connection texts from the grid's cells, where
 * position Item stands in column Item + 1, so the grid must already be filled from the same line.
 * The request carries the settings and the callback that finds a position's code numbers.
 */
#include "ui/line/ULineReport.h"

#include <QPainter>

#include "catalogue/CPerformanceDB.h"
#include "equations/CQVZValve.h"
#include "equations/UQVZCatalogue.h"
#include "model/CFitting.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "model/COperatingConditions.h"
#include "model/CPipe.h"
#include "properties/UExceptions.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACSelectionLine.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/UCommonFunctions.h"
#include "session/CQVZModuleHandler.h"
#include "session/CStandardConverters.h"
#include "session/UWarningTexts.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CQVZDrawer.h"
#include "ui/foundation/CQVZModuleButton.h"
#include "ui/line/UCodeNumbers.h"
#include "ui/line/UHolderResultGrid.h"
#include "ui/line/ULineDetailsDialogs.h"
#include "ui/line/ULineGrid.h"
#include "ui/line/ULinePictures.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/line/UQVZResultsGrid.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// The component function of a valve station, under which its usage record is kept.
constexpr int StationUsageFunction = 500;
// Outlet velocity of a station's house, told with the station's own words.
constexpr int OutletVelocityWarning = 13;

// An SI value in the converter's unit, "-" when there is none.
std::string Shown(TNumericValueHandler& Converter, double SI) {
  // An undefined value and one the converter has no text for both end as "-", so the caller needs
  // no check of its own and the drop lines are printed even without a value.
  if (!IsDefined(SI))
    return "-";
  const std::string text = Converter.SIValueToText(SI);
  return text.empty() ? std::string("-") : text;
}

// The result loops below leave a value out when it is empty or a dash, so a band does not list
// results that do not apply to the component.
bool Printable(const std::string& Value) { return !Value.empty() && Value != "-"; }

std::string Refrigerant(const TACSelectionLine& Line) { return Line.OperatingConditions().Refrigerant(); }

// The pressure-drop and saturation-temperature lines of a line or a station.
void AddDrops(TReportColumnValueList& Column, double DPbar, double DTsat, bool OneLiner) {
  // Without converters there is neither a number format nor a unit, so both lines are left out
  // rather than printed as bare SI numbers.
  if (!StandardConvertersExist())
    return;
  TStandardConverters& conv = GetStandardConverters();
  // The drop comes in bar while the converter takes SI, so 0.2 bar is passed as 20000 Pa. The
  // temperature drop is passed on as it is.
  AddColumnValue(Column, tr("Pressure drop"), Shown(conv.DP(), DPbar * PaPerBar), conv.DP().UnitStr(), OneLiner);
  AddColumnValue(Column, tr("Saturation temperature drop"), Shown(conv.DT(), DTsat), conv.DT().UnitStr(), OneLiner);
}

// The whole text goes in the caption's place and value and unit stay empty, as a warning is a
// sentence and not a measured result.
void AddWarningLine(TReportColumnValueList& Column, const std::string& Text) {
  AddColumnValue(Column, Text, "", "", true, true);
}

// The connection row's long name and the grid's text of the position's connection.
void AddConnectionLine(TReportColumnValueList& Column, const TLineGrid& Grid, int Item, bool OneLiner) {
  // ConnectionRow counts the grid's fixed rows, ItemsInGrid does not: with 2 fixed rows, row 7 is
  // item 5. A row outside the items means the grid shows no connection, and no line is added.
  const int row = Grid.ConnectionRow();
  if (row < TLineGrid::FixedRows || row - TLineGrid::FixedRows >= Grid.ItemsInGridCnt())
    return;
  AddColumnValue(Column, Grid.ItemsInGrid()[row - TLineGrid::FixedRows].OnlyLongName(),
                 Grid.Cell(Item + 1, row).Text, "", OneLiner);
}

bool HasWarnings(const TACComponent& C) { return !C.WarnValue().Empty(); }

// The station's results grid set up as the station's details form shows it.
void SetUpStationGrid(TQVZResultsGrid& Grid, const TQVZValve& Valve, TSystemType SystemType) {
  // The house is dereferenced at once, so callers must have checked that QVZHouse() is not null;
  // both callers in this file do.
  const TQVZDBHouse& house = *Valve.QVZHouse();
  const TTypeCode& code = Valve.TypeCode();
  const TLineType lineType = Valve.LineType();
  Grid.UpdateModules(Valve);
  // A station made from a favourite hands over each module's category along with its code. Any
  // other station gives the code and whether the module is the expansion module. These choices are
  // set before FillGrid is called.
  for (int i = MinModuleIndex; i <= MaxModuleIndex; ++i) {
    Grid.UpdateHouse(i, house, lineType);
    if (Valve.CreatedFromFavorite())
      Grid.SetSelectedModuleCategory(i, Valve.GetModuleCategory(i), lineType, code.GetModuleCode(i));
    else
      Grid.SetSelectedModuleCode(i, code.GetModuleCode(i), lineType, i == Valve.ExpansionModule());
  }
  // A negative expansion module index means that the station has none.
  Grid.FillGrid(house, Valve.ExpansionModule() >= 0, nullptr, false, lineType, SystemType, Valve.DTsat_line(),
                Valve.DP_line());
}

// Items count from 0 but are printed from 1, so item 0 reads "Position 1. ". The closing ". " lets
// callers append the name directly.
std::string Position(int Item) { return tr("Position") + " " + std::to_string(Item + 1) + ". "; }

void AddValveStationBands(TBaseReportBandList& BandList, const TACSelectionLine& Line, const TLineGrid& Grid, int Item,
                          const TLineReportRequest& Request) {
  // A position marked as a station but with nothing selected, or with another kind of component,
  // gets no band at all. ComponentBand differs here: it still returns a band with a header.
  auto* valve = dynamic_cast<TQVZValve*>(Line.Selected(Item));
  if (valve == nullptr)
    return;
  const std::string refrigerant = Refrigerant(Line);
  auto band = std::make_unique<TLineElementBand>();
  // The usage record is looked up under the station function, not the valve's own component
  // function. The note brings its own leading ". " and is empty when there is nothing to check, so
  // it can be appended as it stands.
  band->Header = Position(Item) + Grid.Cell(Item + 1, TLineGrid::PictureRow).Text +
                 CheckUsageNote(valve->ProductFamily(), StationUsageFunction, refrigerant);
  std::string typeString;
  std::string codeNumber;
  valve->GetTypeStringAndCodeNumber(typeString, codeNumber);
  band->ElementBitmap = StationDiagram(valve->TypeCodeStr());
  TReportColumnValueList& left = band->LeftColumn();
  AddColumnValue(left, tr("Type code:"), valve->TypeCodeStr(), "", true);
  AddColumnValue(left, tr("Type string:"), typeString, "", true);
  AddColumnValue(left, tr("Code number:"), codeNumber, "", true);
  // AddStationBOM adds the matching order row under the same two conditions; change both together
  // or the report and the bill will disagree.
  if (Request.PartOfApplication && Line.Line().LineType() == TLineType::ltWetReturnLine)
    AddColumnValue(left, tr("Order welding connection for QVZ side port separately"), "", "", true);
  AddDrops(left, valve->DP_line(), valve->DTsat_line(), true);
  AddConnectionLine(left, Grid, Item, true);
  // The station's band says just once that some module has a warning. The texts themselves are
  // printed in the module bands, which follow when stations are listed by module.
  bool modulesWarn = false;
  for (int k = 0; k < valve->Line().Count(); ++k)
    modulesWarn = modulesWarn || HasWarnings(valve->Line()[k]);
  if (modulesWarn)
    AddWarningLine(band->InfoLines(), tr("Warning in one or more modules"));
  BandList.push_back(std::move(band));

  // The station's own band is already in the list here, so returning leaves a complete short
  // report. The module bands need the house and the column catalogue to set up a results grid.
  if (!Request.ExplodeQVZ || valve->QVZHouse() == nullptr || Request.Columns == nullptr)
    return;
  // This grid is local to the report, so setting it up does not touch the line grid passed in.
  TQVZResultsGrid stationGrid(*Request.Columns);
  SetUpStationGrid(stationGrid, *valve, Line.OperatingConditions().SystemType);
  const int elements = valve->Line().Count();
  const int items = stationGrid.ItemsInGridCnt();
  // The elements run from house in to house out with the modules between: of 6 elements, 0 and 5
  // are houses and 1 to 4 are modules. The element's index therefore serves as the module index in
  // the station grid.
  for (int e = 0; e < elements; ++e) {
    TLineComponent& element = valve->Line()[e];
    const bool house = e == 0 || e == elements - 1;
    auto moduleBand = std::make_unique<TLineElementBand>();
    moduleBand->HeaderColor = Qt::white;
    std::string name;
    if (e == 0)
      name = tr("House in");
    else if (e == elements - 1)
      name = tr("House out");
    else {
      name = ModuleCategoryName(stationGrid.SelectedCategory(e)) + ": " + element.ProductID();
      // The module's button picture, drawn in near black for paper.
      if (const int image = stationGrid.ButtonModule(e).ImageIndex(); image >= 0)
        moduleBand->ElementBitmap = QVZModulePicture(image, QVZButtonPictureSize, TDrawDetails{});
    }
    moduleBand->Header = Position(Item) + name;
    // The last two result items are the connection and the result; the houses have no use for
    // the one before them either.
    for (int k = 0; k <= items - 3; ++k) {
      // With 10 result items a module prints items 0 to 7 and a house 0 to 6.
      if (house && k == items - 3)
        continue;
      std::string unit;
      std::string value;
      std::string caption;
      stationGrid.GetItemInGridValue(k, element, unit, value, caption, Line.Line().LineType());
      if (Printable(value))
        AddColumnValue(moduleBand->LeftColumn(), caption, value, unit);
    }
    // The outlet velocity text is made from the element as well as the record, while other
    // warnings need the record alone.
    for (int w = 0; w < element.WarnValue().Count(); ++w) {
      const TWarnErrorValue& record = element.WarnValue()[w];
      AddWarningLine(moduleBand->InfoLines(), record.Code == OutletVelocityWarning
                                                  ? OutletVelocityWarningToString(element, record)
                                                  : WarningToString(record));
    }
    BandList.push_back(std::move(moduleBand));
  }
}

std::unique_ptr<TLineElementBand> ComponentBand(const TACSelectionLine& Line, const TLineGrid& Grid, int Item,
                                                const TLineReportRequest& Request) {
  // With no line component selected the band keeps just its header, so the position still appears
  // in the report under its number or name.
  auto* s = dynamic_cast<TLineComponent*>(Line.Selected(Item));
  auto band = std::make_unique<TLineElementBand>();
  band->Header = LineElementHeader(Line, Grid, Item);
  if (s == nullptr)
    return band;
  const int picture = Grid.Cell(Item + 1, TLineGrid::PictureRow).Picture;
  if (picture >= 0 && ImagesDataModuleExists())
    band->ElementBitmap = ImagesDataModule().ILProductTypes.Picture(picture);
  TReportColumnValueList& left = band->LeftColumn();
  const TLineType lineType = Line.Line().LineType();
  // Every result column but the connection and the result itself.
  const int results = Grid.ItemsInGridCnt() - 2;
  // With 12 items the loop prints items 0 to 9. The connection is added after it from the grid's
  // cell, so that the report shows the same text as the screen.
  for (int k = 0; k < results; ++k) {
    const TSelectionGridItem& column = Grid.ItemsInGrid()[k];
    const std::string value = column.GetValue(*s, lineType);
    if (Printable(value))
      AddColumnValue(left, column.OnlyLongName(), value, column.OnlyUnit());
  }
  AddConnectionLine(left, Grid, Item, false);
  const std::string usage = CheckUsageNote(s->ProductFamily(), s->ComponentFunction(), Refrigerant(Line));
  // The note is written to follow a header, so its first two characters, ". ", are cut off where
  // it stands as a line of its own: ". Check usage with R717" becomes "Check usage with R717".
  if (!usage.empty())
    AddWarningLine(band->InfoLines(), usage.substr(2));
  for (int w = 0; w < s->WarnValue().Count(); ++w)
    AddWarningLine(band->InfoLines(), WarningToString(s->WarnValue()[w]));
  // The callback may be unset, may return null for a position without code numbers, or may return
  // an empty choice; in these cases nothing is added.
  if (Request.CodeNumbers)
    if (const TCodeNumberSelection* codes = Request.CodeNumbers(Item); codes != nullptr && codes->GetNumCodeNumbers() > 0)
      codes->AddReportItems(*band, GetComponentDescription(*s, false));
  return band;
}

// The product line(s) of a valve station.
void AddStationBOM(TBomList& L, const TACSelectionLine& Line, const TQVZValve& Valve, const std::string& Text,
                   const TLineReportRequest& Request) {
  const TLineType lineType = Line.Line().LineType();
  std::string codeNumber;
  std::string moduleCodeNumber;
  std::string modules;
  try {
    const TQVZCatalogue& catalogue = QVZCatalogue();
    bool validAppCode = false;
    const TQVZDBPredefinedList& stations = catalogue.QVZPredefined();
    // A negative index means the type code is not among the predefined stations. The code number
    // then stays empty and the order row is identified by the type code.
    const int index =
        stations.IndexOfTypeCode(Valve.TypeCode(), lineType, catalogue.QVZApplicationCodes(), validAppCode, true);
    if (index >= 0)
      codeNumber = stations.Items(index)->CodeNumber();
    moduleCodeNumber = catalogue.QVZModules().ModuleCodeNumber(Valve.TypeCode());
  } catch (const EFrostplannerError&) {
    // No station catalogue: the station is ordered by its type code alone.
  }
  if (Valve.QVZHouse() != nullptr && Request.Columns != nullptr) {
    TQVZResultsGrid stationGrid(*Request.Columns);
    SetUpStationGrid(stationGrid, Valve, Line.OperatingConditions().SystemType);
    // The count includes both houses, so 6 elements give last = 4 and the text "M1: a. M2: b. M3:
    // c. M4: d". Index 0, the house in, is skipped by starting at 1.
    const int last = Valve.Line().Count() - 2;
    for (int p = 1; p <= last && p <= MaxModuleIndex; ++p)
      modules += (p == 1 ? "M1: " : ". M" + std::to_string(p) + ": ") +
                 ModuleCategoryShortName(stationGrid.SelectedCategory(p));
  }
  L.AddBOMItem(modules.empty() ? Text : Text + ". " + modules, codeNumber, Valve.TypeCodeStr(), -1.0);
  // The filter in module 2 has a code number of its own, so it becomes a separate row besides the
  // station; without that number there is no row.
  if (!moduleCodeNumber.empty())
    L.AddBOMItem(Text + ". M2: " + tr("Filter"), moduleCodeNumber, "", -1.0);
  if (Request.PartOfApplication && lineType == TLineType::ltWetReturnLine)
    L.AddBOMItem(tr("Welding connection for QVZ side port"), "", "", -1.0);
}

} // namespace

// An empty position and function 4100 do not count whatever the settings are. Pipes and fittings
// count when piping is included, and other components count in either case.
bool CountsForBOM(const TACComponent* S, bool IncludePiping) {
  if (S == nullptr || S->ComponentFunction() == 4100)
    return false;
  return IncludePiping || !IsPipeOrFittingFunction(S->ComponentFunction());
}

// The returned text starts with ". " so that it can be appended to a header or description;
// callers that print it alone must strip those two characters.
std::string CheckUsageNote(const std::string& Family, TACComponentFunction Function, const std::string& Refrigerant) {
  const TComponentUsage* usage = GetPerformanceDB().GetCompUsageInfo(Family, Function);
  if (usage == nullptr)
    return {};
  // A refrigerant missing from the record is treated like an allowed one, as is a family without a
  // record. The note appears just for a refrigerant that is listed with another usage than
  // allowed.
  const auto found = usage->RefUsage.find(Refrigerant);
  if (found == usage->RefUsage.end() || found->second == TRefrigerantUsage::ruAllowed)
    return {};
  return ". " + tr("Check usage with") + " " + Refrigerant;
}

void SetLineReportItems(TFrostplannerSelection& Selection, bool ShowPerformanceDetails) {
  TReportItemList& items = Selection.ReportItems();
  // Clearing also drops the engineer's marks, so turning the details on again starts from the
  // defaults below.
  if (!ShowPerformanceDetails) {
    items.Clear();
    return;
  }
  const std::vector<std::pair<std::string, bool>> wanted{{tr("Performance curve"), true},
                                                         {tr("System performance details"), false},
                                                         {tr("Component performance details"), false}};
  // A list that already has the three items keeps its marks and gets its captions anew, which
  // matters when the language has changed. Captions are matched by index, so a new order in the
  // table above would put them on the wrong marks.
  if (items.Count() == static_cast<int>(wanted.size())) {
    for (int k = 0; k < items.Count(); ++k)
      items.Items(k).ReportItemCaption = wanted[static_cast<std::size_t>(k)].first;
    return;
  }
  items.Clear();
  for (const auto& [caption, included] : wanted)
    items.Add(std::make_unique<TReportItem>(caption, included));
}

QImage WithClearStripBelow(const QImage& Picture) {
  if (Picture.isNull())
    return Picture;
  QImage result(Picture.width(), Picture.height() + 4, QImage::Format_ARGB32);
  // The ratio must be set before painting. At ratio 2 a picture of 200 by 100 pixels is drawn 100
  // by 50 units large, which fills 200 by 100 pixels here too; at ratio 1 it would shrink to a
  // quarter of the area.
  result.setDevicePixelRatio(Picture.devicePixelRatio());
  // A new QImage holds undefined pixels, so without this fill the 4 added rows could show noise.
  result.fill(Qt::transparent);
  QPainter painter(&result);
  painter.drawImage(QPoint(0, 0), Picture);
  return result;
}

QImage SystemLineReportPicture(TSystemType System, TLineType Line) {
  if (!ImagesDataModuleExists())
    return {};
  QImage picture(246, 161, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  ImagesDataModule().RedrawBitmap(System, Line, painter);
  // The painter is ended before the picture is used as the source of another drawing. The result
  // is 246 by 165 pixels, the strip included.
  painter.end();
  return WithClearStripBelow(picture);
}

std::string LineElementHeader(const TACSelectionLine& Line, const TLineGrid& Grid, int Item) {
  const TACComponentSelection& position = Line.Items(Item);
  const TACComponent* s = position.Selected();
  const std::string group = FamilyGroupCaption(position.ComponentSelectionType);
  const std::string description = Grid.Cell(Item + 1, TLineGrid::PictureRow).Text;
  std::string header;
  const std::string custom = s != nullptr ? s->CustomName() : std::string();
  // Three cases: no custom name gives the numbered "Position 3. ", a name of blanks alone gives a
  // header without number or name, and a real name replaces the number. The test for empty must
  // come first, since a trimmed empty name would also pass as blank.
  if (custom.empty())
    header = Position(Item) + group + ": " + description;
  else if (Trim(custom).empty())
    header = group + ": " + description;
  else
    header = ShownPositionCaption(custom) + ". " + group + ": " + description;
  if (s != nullptr)
    header += GetDiscontinuedText(s->InfoCode().ProductStatus());
  return header;
}

void AddLineTotalBand(TBaseReportBandList& BandList, const TACSelectionLine& Line, const TLineGrid& Grid) {
  auto band = std::make_unique<TColumnBand>();
  band->Header = tr("Line total");
  AddDrops(band->LeftColumn(), Line.Line().DP_line(), Line.Line().DTsat_line(), false);
  const TWarnList& lineWarnings = Line.Line().WarnValue();
  // Just the first of the line's warnings is printed, and that only while the grid marks the line
  // as having one.
  if (Grid.LineHasWarning() && !lineWarnings.Empty())
    AddWarningLine(band->InfoLines(), WarningToString(lineWarnings[0]));
  // Positions without a selected component are passed over. Their warnings are summed up in one
  // line here, as the texts stand in the positions' own bands.
  bool componentsWarn = false;
  for (int i = 0; i < Line.Count(); ++i)
    if (const TACComponent* s = Line.Selected(i))
      componentsWarn = componentsWarn || HasWarnings(*s);
  if (componentsWarn)
    AddWarningLine(band->InfoLines(), tr("Warning in one or more components"));
  BandList.push_back(std::move(band));
}

void AddLineBands(TBaseReportBandList& BandList, const TACSelectionLine& Line, const TLineGrid& Grid,
                  const TLineReportRequest& Request) {
  AddLineTotalBand(BandList, Line, Grid);
  for (int i = 0; i < Line.Count(); ++i) {
    const TACComponentSelection& position = Line.Items(i);
    // Skipping does not renumber: when the second position is left out, the third is still headed
    // "Position 3", as its grid column and header use the index in the line.
    if (position.SkipFromReport)
      continue;
    if (position.QVZValve)
      AddValveStationBands(BandList, Line, Grid, i, Request);
    else
      BandList.push_back(ComponentBand(Line, Grid, i, Request));
  }
}

namespace {

// A position counts for the order when its component does, unless it is the same piece of plant
// as a position of another line (the stop valve and the pipe that an evaporator's liquid feed and
// defrost drain share): that one is ordered with the line that owns it, as the report lists it.
bool PositionCountsForBOM(const TACSelectionLine& Line, int Index, bool IncludePiping) {
  return !Line.Items(Index).SkipFromReport && CountsForBOM(Line.Selected(Index), IncludePiping);
}

} // namespace

void AddLineBOM(TBomList& AList, const TACSelectionLine& Line, const TLineReportRequest& Request) {
  // The first pass looks for anything to order, so that a line without such positions does not
  // leave a lone header in the bill.
  bool any = false;
  for (int i = 0; i < Line.Count(); ++i)
    any = any || PositionCountsForBOM(Line, i, Request.IncludePiping);
  if (!any)
    return;
  TBomList L;
  // On a page of an application the caption stands alone; otherwise the system's text goes before
  // it.
  L.AddHeader(Request.PartOfApplication ? Request.ReportCaption : Request.SystemText + ". " + Request.ReportCaption);
  const std::string refrigerant = Refrigerant(Line);
  for (int i = 0; i < Line.Count(); ++i) {
    if (!PositionCountsForBOM(Line, i, Request.IncludePiping))
      continue;
    // The pointer cannot be null here, because PositionCountsForBOM refuses a position without a
    // component.
    TACComponent* s = Line.Selected(i);
    const TACComponentSelection& position = Line.Items(i);
    const auto* valve = dynamic_cast<const TQVZValve*>(s);
    const auto* component = dynamic_cast<const TLineComponent*>(s);
    std::string text = valve != nullptr      ? GetQVZValveDisplayName(*valve)
                       : component != nullptr ? GetComponentDescription(*component, true)
                                              : GetComponentDescription(*s);
    text += CheckUsageNote(s->ProductFamily(), valve != nullptr ? StationUsageFunction : s->ComponentFunction(),
                           refrigerant);
    // The station's rows are complete after this call, so the code-number and fitting steps below
    // are skipped for it.
    if (valve != nullptr) {
      AddStationBOM(L, Line, *valve, text, Request);
      continue;
    }
    const int main = GetMainFunction(s->ComponentFunction());
    // A pipe with one of these main functions is described by its length in the user's unit and
    // gets no group caption. Other components, including pipes of other functions, get the caption
    // of their product type in front.
    if (const auto* pipe = dynamic_cast<const TPipe*>(s); pipe != nullptr && (main == 2100 || main == 2600 || main == 3100)) {
      if (StandardConvertersExist()) {
        TNumericValueHandler& length = GetStandardConverters().L();
        text += ". " + tr("Length: ") + length.SIValueToText(pipe->Length()) + " " + length.UnitStr();
      }
    } else {
      text = FamilyGroupCaption(position.ComponentSelectionType) + ": " + text;
    }
    const TCodeNumberSelection* codes = Request.CodeNumbers ? Request.CodeNumbers(i) : nullptr;
    const int n = codes != nullptr ? codes->GetNumCodeNumbers() : 0;
    // A row of identical fittings is ordered one fitting at a time.
    int fittings = 1;
    // A fitting that reports a count of 0 or less is still ordered once, since the position itself
    // has been accepted for the bill.
    if (const auto* fitting = dynamic_cast<const TFitting*>(s); fitting != nullptr && IsFittingFunction(s->ComponentFunction()))
      fittings = std::max(fitting->NumFittings(), 1);
    for (int f = 0; f < fittings; ++f) {
      // Several code numbers make a header with one indented row for each; one or none makes a
      // single row with the description. Three fittings with 2 code numbers give one header and 6
      // rows, and three with one code number give 3 equal rows.
      if (n > 1) {
        if (f == 0)
          L.AddHeader(TrFormat("Code numbers for %s", {text}));
        for (int k = 0; k < n; ++k)
          L.AddBOMItem("    " + codes->GetCodeNumberType(k), codes->GetCodeNumber(k), "", -1.0);
      } else {
        L.AddBOMItem(text, n == 1 ? codes->GetCodeNumber(0) : std::string(), "", -1.0);
      }
    }
  }
  // The caller's list is touched just here, so it receives the header and the rows of this line as
  // one block.
  AList.AddList(L);
}

} // namespace fp
