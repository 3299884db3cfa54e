/*
 * Makes up a sample report and sample selection screens from fixed data, without any calculation.
 * The two sample frames supply report bands; TSampleReport collects these behind a project band
 * when it is constructed, and Prepare lays them out on a page and returns the finished report,
 * which TReportGalleryFrame shows in a preview. AddSampleSelectionTabs puts the same frames into
 * tabs instead. In both uses a frame is initialised with a selection that someone else owns, so
 * the selection is stored alongside: in the report itself, or in a holder object under the tab's
 * sheet.
 */
#include "gallery/UReportGallery.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QLabel>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include "selections/CFrostplannerSelection.h"
#include "ui/foundation/CSelectionFrame.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/UReportRenderer.h"
#include "gallery/UScreenGallery.h"

namespace fp {

namespace {

// A valve as the line pictures draw it: two triangles tip to tip on a pipe.
QImage ValvePicture() {
  QImage image(64, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
  painter.drawLine(0, 26, 14, 26);
  painter.drawLine(50, 26, 64, 26);
  QPainterPath body;
  // The corners are visited crosswise, so the two slanted edges intersect at (32, 26), the middle
  // of the body at pipe height. That one closed path gives both triangles; in the order of a
  // rectangle it would be a plain box.
  body.moveTo(14, 16);
  body.lineTo(50, 36);
  body.lineTo(50, 16);
  body.lineTo(14, 36);
  body.closeSubpath();
  painter.setBrush(QColor(0x4F, 0x81, 0xBD));
  painter.drawPath(body);
  painter.drawLine(32, 26, 32, 6);
  painter.drawLine(24, 6, 40, 6);
  return image;
}

// A condensing unit: a casing with its fan.
QImage UnitPicture() {
  QImage image(180, 90, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
  painter.setBrush(QColor(0xDC, 0xE6, 0xF0));
  painter.drawRect(4, 4, 172, 82);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(60, 45), 32, 32);
  // The blades stand at 0, 120 and 240 degrees around the fan's centre. Each reaches from 4 to 28
  // pixels outwards and so stays inside the radius of 32; save and restore keep one rotation from
  // adding to the next.
  for (int blade = 0; blade < 3; ++blade) {
    painter.save();
    painter.translate(60, 45);
    painter.rotate(blade * 120.0);
    painter.setBrush(QColor(0x4F, 0x81, 0xBD));
    painter.drawEllipse(QRectF(4, -6, 24, 12));
    painter.restore();
  }
  painter.setBrush(QColor(0xA5, 0xA5, 0xA5));
  painter.drawRect(110, 50, 50, 30);
  return image;
}

// The candidate grid of a line position: type, capacity, pressure drop, velocity, code number.
TGridCellTable CandidateGrid() {
  // Five columns by eight rows, addressed column first. Row 0 holds the headings, so candidate r
  // reads entry r - 1 of the arrays, and each array needs seven entries.
  TGridCellTable grid(5, 8);
  const char* heads[] = {"Type", "Capacity [kW]", "Pressure drop [bar]", "Velocity [m/s]", "Code number"};
  for (int c = 0; c < 5; ++c)
    grid.SetText(c, 0, heads[c]);
  const char* types[] = {"NV 10", "NV 15", "NV 20", "NV 25", "NV 32", "NV 40", "NV 50"};
  const char* capacities[] = {"11.2", "16.8", "25.4", "38.0", "61.5", "95.0", "148.0"};
  const char* drops[] = {"0.58", "0.31", "0.14", "0.06", "0.03", "0.01", "0.01"};
  const char* velocities[] = {"21.4", "14.2", "9.6", "6.1", "3.8", "2.4", "1.6"};
  for (int r = 1; r < 8; ++r) {
    const auto i = static_cast<std::size_t>(r - 1);
    grid.SetText(0, r, types[i]);
    grid.SetText(1, r, capacities[i]);
    grid.SetText(2, r, drops[i]);
    grid.SetText(3, r, velocities[i]);
    // Row 3, the NV 20, gets 4100 + 33 and so 018F4133, the number that GetBOM of the line frame
    // lists for the same valve.
    grid.SetText(4, r, "018F" + std::to_string(4100 + r * 11));
  }
  return grid;
}

QChartView* PressureDropChart(QWidget* Parent) {
  auto* view = new QChartView(Parent);
  view->setRenderHint(QPainter::Antialiasing);
  QChart* chart = view->chart();
  chart->setTitle(QStringLiteral("Pressure drop over capacity"));
  chart->legend()->setAlignment(Qt::AlignBottom);
  // The chart colours are handed out in sequence from shared state; starting over here gives the
  // two curves the same colours however many charts were drawn before.
  ResetChartColors();
  for (const auto& [name, factor] : {std::pair{"NV 20", 0.14}, std::pair{"NV 25", 0.06}}) {
    auto* series = new QLineSeries();
    series->setName(QString::fromLatin1(name));
    series->setPen(QPen(NextChartColor(), 2));
    // Eleven points from 0 to 25 kW. The drop grows with the square of the capacity and reaches
    // the factor at 25 kW: for NV 20 it is 0.14 bar there and 0.14 * 0.25 = 0.035 bar at 12.5 kW.
    for (int q = 0; q <= 10; ++q)
      series->append(q * 2.5, factor * (q * 2.5 / 25.0) * (q * 2.5 / 25.0));
    chart->addSeries(series);
  }
  auto* x = new QValueAxis();
  x->setTitleText(QStringLiteral("Capacity [kW]"));
  auto* y = new QValueAxis();
  y->setTitleText(QStringLiteral("Pressure drop [bar]"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  // A series can be attached only to an axis that is already in its chart, so this follows the
  // adding of both.
  for (QAbstractSeries* series : chart->series()) {
    series->attachAxis(x);
    series->attachAxis(y);
  }
  // The view serves only as the source of the report's chart band. Unless hidden explicitly, it
  // would appear with its parent frame.
  view->hide();
  return view;
}

// A suction line: conditions, the candidates of its solenoid valve, their pressure drops and a
// stop valve as a line element.
class TSampleLineFrame final : public TSelectionFrame {
public:
  TSampleLineFrame() : FGrid(CandidateGrid()), FChart(PressureDropChart(this)) {}

  void RefreshSelection() override {}
  void RefreshStyle() override {}
  void RefreshRefrigerants() override {}
  void OnePageReport(TBaseReportBandList&) override {}

  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override {
    // Entries missing from the list count as wanted: an empty list gives all four items, and a
    // list holding a single false drops only the operating conditions.
    const auto wanted = [&](std::size_t Item) { return Item >= ItemsToAdd.size() || ItemsToAdd[Item]; };
    if (wanted(0)) {
      auto band = std::make_unique<TColumnBand>();
      band->Header = "Operating conditions";
      AddColumnValue(band->LeftColumn(), "Refrigerant", "R448A", "");
      AddColumnValue(band->LeftColumn(), "Evaporating temperature", "-10.0", "°C");
      AddColumnValue(band->LeftColumn(), "Condensing temperature", "40.0", "°C");
      AddColumnValue(band->LeftColumn(), "Cooling capacity", "25.0", "kW");
      AddColumnValue(band->RightColumn(), "Superheat", "6.0", "K");
      AddColumnValue(band->RightColumn(), "Subcooling", "2.0", "K");
      AddColumnValue(band->RightColumn(), "Mass flow", "0.142", "kg/s");
      AddColumnValue(band->InfoLines(), "Line type", "Suction line", "");
      AddColumnValue(band->InfoLines(),
                     "Pressure drop of the whole line with every valve, bend and filter between evaporator and "
                     "compressor",
                     "0.21 bar", "");
      AddColumnValue(band->InfoLines(), "Velocity in the riser is above the recommended limit", "", "", true, true);
      BandList.push_back(std::move(band));
    }
    if (wanted(1)) {
      auto band = std::make_unique<TAdvSGBand>();
      band->Header = "Solenoid valves";
      AddColumnValue(band->InfoLines(), "Selected: NV 20. Recommended: NV 25.", "", "");
      band->SetAdvSG(FGrid);
      // Rows 1 to 7 are the candidates; row 0 with the headings stays outside the range.
      band->FirstRow = 1;
      band->LastRow = 7;
      band->FirstCol = 0;
      band->LastCol = 4;
      // Counted in grid rows, headings included: 3 is NV 20 and 4 is NV 25. They have to agree
      // with the info line above, which names the same valves as text.
      band->SelectedRow = 3;
      band->SuggestedRow = 4;
      BandList.push_back(std::move(band));
    }
    if (wanted(2)) {
      auto band = std::make_unique<TChartBand>();
      band->Header = "Pressure drop";
      band->TakeChart(*FChart);
      BandList.push_back(std::move(band));
    }
    if (wanted(3)) {
      auto band = std::make_unique<TLineElementBand>();
      band->Header = "Stop valve SVX 25";
      band->ElementBitmap = ValvePicture();
      AddColumnValue(band->LeftColumn(), "Kv", "18.5", "m³/h");
      AddColumnValue(band->LeftColumn(), "Pressure drop", "0.008", "bar");
      AddColumnValue(band->LeftColumn(), "Velocity", "9.6", "m/s");
      AddColumnValue(band->InfoLines(), "Connection", "25 mm weld", "");
      BandList.push_back(std::move(band));
    }
  }

  void GetBOM(TBomList& AList) override {
    AList.AddHeader(ReportCaption());
    AList.AddBOMItem("Solenoid valve NV 20", "018F4133", "", 0.0);
    AList.AddBOMItem("Stop valve SVX 25", "148B4625", "", 0.0);
  }

private:
  TGridCellTable FGrid;
  QChartView* FChart;
};

// A condensing unit: its picture above its data.
class TSampleUnitFrame final : public TSelectionFrame {
public:
  void RefreshSelection() override {}
  void RefreshStyle() override {}
  void RefreshRefrigerants() override {}
  void OnePageReport(TBaseReportBandList&) override {}

  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override {
    // This frame has a single item, so only the first entry matters; as in the line frame, an
    // empty list means that it is wanted.
    if (!ItemsToAdd.empty() && !ItemsToAdd[0])
      return;
    auto band = std::make_unique<TColumnBand>();
    band->Header = "Condensing unit OCU 45";
    band->Bitmap = UnitPicture();
    AddColumnValue(band->LeftColumn(), "Cooling capacity", "24.6", "kW");
    AddColumnValue(band->LeftColumn(), "Power input", "9.8", "kW");
    AddColumnValue(band->RightColumn(), "COP", "2.51", "");
    AddColumnValue(band->RightColumn(), "Ambient temperature", "32.0", "°C");
    AddColumnValue(band->InfoLines(), "Seasonal efficiency (SEPR)", "2.87", "");
    BandList.push_back(std::move(band));
  }

  void GetBOM(TBomList& AList) override {
    AList.AddHeader(ReportCaption());
    AList.AddBOMItem("Condensing unit OCU 45", "114X4512", "", 0.0);
  }
};

// The sample report in the preview, on a sample selection screen.
class TReportGalleryFrame final : public TSelectionFrame {
public:
  // The sample report exists only during this constructor, and the preview is given the prepared
  // result. The measurer is a member and so outlives the sample, which works with it by reference.
  TReportGalleryFrame() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FPreview = new TReportPreview(this);
    layout->addWidget(FPreview);
    TSampleReport sample(FMeasurer);
    FPreview->SetReport(sample.Prepare());
    FPreview->setZoomMode(QPrintPreviewWidget::FitInView);
  }

  void RefreshSelection() override {}
  void RefreshStyle() override {}
  void RefreshRefrigerants() override {}
  // This frame is only the host of the preview, so it adds no items of its own to a report.
  void AddReportItems(TBaseReportBandList&, const std::vector<bool>&) override {}
  void OnePageReport(TBaseReportBandList&) override {}
  void GetBOM(TBomList&) override {}
  QSize sizeHint() const override { return {1200, 860}; }

private:
  TQtTextMeasurer FMeasurer;
  TReportPreview* FPreview = nullptr;
};

} // namespace

// Collects the bands once; Prepare can then lay them out as often as needed. The frames and their
// selections are kept in members beside the bands.
TSampleReport::TSampleReport(ITextMeasurer& Measurer) : Page(Measurer) {
  auto project = std::make_unique<TMasterReportBand>();
  project->Header = "Project information";
  AddColumnValue(project->InfoLines(), "Project name:", "Cold store Nordhafen, hall 2", "");
  AddColumnValue(project->InfoLines(), "Comments:", "Suction line and condensing unit of the chiller room", "");
  AddColumnValue(project->InfoLines(), "Created by:", "A. Planner", "");
  AddColumnValue(project->InfoLines(), "Frostplanner2 version:", "2.0.0. Database: 2.0.0", "");
  Bands.push_back(std::move(project));

  FFrames.push_back(std::make_unique<TSampleLineFrame>());
  FFrames.push_back(std::make_unique<TSampleUnitFrame>());
  // Read by the index of the frame, so there must be a name for each frame and in the same order.
  const char* names[] = {"Suction line 1", "Condensing unit 1"};
  for (std::size_t i = 0; i < FFrames.size(); ++i) {
    auto selection = std::make_unique<TFrostplannerSelection>(TSelectionKind::skLineCalculation);
    selection->SetSelectionName(names[i]);
    // Comes before the caption and the items are asked for, so that the frame already has its
    // selection. The raw pointer stays valid when the selection is moved into the list below,
    // since only its owner changes.
    FFrames[i]->InitFrame(selection.get(), false);
    AddReportHeaderBand(Bands, FFrames[i]->ReportCaption(), i > 0);
    // Four entries cover the four items of the line frame; the unit frame looks only at the first.
    FFrames[i]->AddReportItems(Bands, {true, true, true, true});
    FSelections.push_back(std::move(selection));
  }
}

TSampleReport::~TSampleReport() = default;

TPreparedReport TSampleReport::Prepare() {
  // Every build lays the bands out on a new page.
  BandInfos.Clear();
  // The measurer is carried over from the old page, while its bands are dropped. Otherwise a
  // second call would add another footer and another set of bands.
  Page = TReportPage(Page.Measurer());
  SetupReportPage(Page, TPageOrientation::poPortrait);
  TReportBand& footer = Page.AddBand(TReportBandKind::bkPageFooter, "PageFooter");
  const TReportFont footerFont{ReportFontName, 10.0, false, false};
  // One line of text in the footer font plus 7.5 mm; the memo takes the full height, so the number
  // is centred within it.
  footer.Height = MmToUnits(7.5) + TextMemoHeight(Page.Measurer(), footerFont, LineHeightSample);
  auto& number = footer.Add<TReportMemo>();
  number.Text = "Page [Page#]/[TotalPages#]";
  // Lets the bracketed names be replaced by numbers, so that the second of three pages reads "Page
  // 2/3".
  number.AllowExpressions = true;
  number.Font = footerFont;
  number.HAlign = THAlign::haRight;
  number.VAlign = TVAlign::vaCenter;
  // The memo fills the right fifth of the page: with a client width of 1000 it starts at 800 and
  // is 200 wide, ending at the right edge.
  number.Left = Page.ClientWidth() * 4 / 5;
  number.Width = Page.ClientWidth() / 5;
  number.Height = footer.Height;

  // The layout has to come first: it gets the emptied BandInfos, which PrepareReport then uses
  // together with the page.
  LayOutReportBands(Page, Bands, BandInfos);
  return PrepareReport(Page, BandInfos);
}

namespace {

// Keeps a sample screen's selection as long as the sheet that shows the screen.
class TSelectionHolder final : public QObject {
public:
  // As a child object, the holder is deleted along with its parent, and the selection goes with
  // it.
  TSelectionHolder(QObject* Parent, std::unique_ptr<TFrostplannerSelection> Selection)
      : QObject(Parent), FSelection(std::move(Selection)) {}

private:
  std::unique_ptr<TFrostplannerSelection> FSelection;
};

} // namespace

void AddSampleSelectionTabs(QTabWidget& Pages, int Count) {
  for (int i = 0; i < Count; ++i) {
    const bool line = i % 2 == 0;
    auto selection = std::make_unique<TFrostplannerSelection>(TSelectionKind::skLineCalculation);
    selection->SetSelectionName((line ? "Suction line " : "Condensing unit ") + std::to_string(i + 1));
    // The order matches the item numbers 0 to 3 that the line frame tests in AddReportItems. Unit
    // frames get the same four entries, although they have only one item.
    for (const char* caption : {"Operating conditions", "Candidates", "Pressure drop", "Line elements"})
      selection->ReportItems().Add(std::make_unique<TReportItem>(caption, true));
    auto* sheet = new selectionframe::TFrameSheet();
    // The two frame classes are unrelated pointer types, so one branch is cast to the common base
    // and the other converts to it.
    TSelectionFrame* frame = line ? static_cast<TSelectionFrame*>(new TSampleLineFrame()) : new TSampleUnitFrame();
    sheet->AlignClient(frame);
    sheet->ClientFrame = frame;
    frame->InitFrame(selection.get(), false);
    Pages.addTab(sheet, QString::fromStdString(selection->SelectionName()));
    // Must stay the last use of the selection in the loop, since the pointer is empty after the
    // move. The holder needs no variable because the sheet owns it.
    new TSelectionHolder(sheet, std::move(selection));
  }
  Pages.addTab(new QLabel(QStringLiteral("New selection")), QStringLiteral("+"));
}

void RegisterReportGalleryScreens() {
  RegisterGalleryScreen("report-preview", [](TGalleryContext&) -> std::unique_ptr<QWidget> {
    return std::make_unique<TReportGalleryFrame>();
  });
}

} // namespace fp
