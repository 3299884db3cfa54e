#include "ui/foundation/CFramePerformanceGraph.h"

#include <QApplication>
#include <QChart>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QTest>
#include <QPushButton>
#include <QToolButton>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <memory>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "common/TestSupport.h"
#include "equations/ULineComponentClasses.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/UModelSettings.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACSelectionLine.h"
#include "session/CPerformanceDataCreator.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CExportChartDlg.h"
#include "ui/foundation/UChartAxisScale.h"
#include "ui/foundation/ULayoutCheck.h"
#include "gallery/UPerformanceGraphGallery.h"
#include "units/CUnitController.h"
#include "ReportTestSupport.h"
#include "UiTestSupport.h"

namespace fp {
namespace {

// The graph of the sample's regulated ammonia liquid line, on the program folder's property
// library and catalogue.
class PerformanceGraphFrame : public ::testing::Test {
protected:
  void SetUp() override {
    ResetModelSettings();
    test::UseProgramFolderPropertyService();
    ResetPerformanceDB();
    RegisterModelLineComponentClasses();
    RegisterEquationLineComponentClasses();
    ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(test::BuiltFile("PerformanceDB.db3").string()));
    CreateStandardConverters(Units);
    Frame = std::make_unique<TFramePerformanceGraph>(Units);
    Frame->resize(900, 520);
    Frame->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    Frame.reset();
    Line.reset();
    ResetStandardConverters();
    ResetPerformanceDB();
    FreeRefrigWrapperList();
    SetProgramFolder("");
    ResetModelSettings();
  }

  // The chart position (view pixels) of a chart value of the curve at the valve's own opening.
  QPoint ViewPosition(QPointF Value) const {
    QChart* chart = Frame->ChartPerformanceDP();
    QAbstractSeries* actual = Frame->ChartView()->CursorSeries();
    return Frame->ChartView()->mapFromScene(chart->mapToScene(chart->mapToPosition(Value, actual)));
  }
  void Send(QEvent::Type Type) {
    QEvent event(Type);
    QApplication::sendEvent(Frame->ChartView()->viewport(), &event);
  }

  // The pointer enters the chart and stops beside the last point of the valve's own curve,
  // where it chokes; answers that point.
  TPlotPoint PointNearTheChoke() {
    const TPerformancePlot& plot = Frame->Plot();
    const TPlotPoint choke = plot.Series[plot.ActualSeries].Points.back();
    Send(QEvent::Enter);
    // Qt drops a move to where the pointer already is, and a test before may have left it there:
    // the pointer comes from beside the point.
    const QPoint target = ViewPosition({choke.X, choke.Y}) + QPoint(2, -3);
    QTest::mouseMove(Frame->ChartView()->viewport(), target + QPoint(-40, 40));
    QTest::mouseMove(Frame->ChartView()->viewport(), target);
    return choke;
  }

  TUnitController Units;
  std::unique_ptr<TACSelectionLine> Line;
  std::unique_ptr<TFramePerformanceGraph> Frame;
};

TEST_F(PerformanceGraphFrame, ALineWithoutASelectedComponentHidesChartAndReadout) {
  Line = std::make_unique<TACSelectionLine>(TSelectionKind::skLineCalculation);
  Line->Add(std::make_unique<TACComponentSelection>(nullptr, TACComponentSelectionType::stSolenoidValve));
  EXPECT_FALSE(Frame->UpdatePerformance(*Line, {"Empty"}));
  EXPECT_TRUE(Frame->ChartView()->isHidden());
  EXPECT_TRUE(Frame->PanelCoordinatesDP()->isHidden());
}

TEST_F(PerformanceGraphFrame, ALineWithoutPressureDropLeavesTheChartEmpty) {
  Line = SampleRegulatedLiquidLine(0.35, 100000.0);
  ASSERT_TRUE(Frame->UpdatePerformance(*Line, {"First"}));
  ASSERT_FALSE(Frame->ChartPerformanceDP()->series().isEmpty());
  // A load of 1 W: a drop far below the last digit the display shows.
  Line->OperatingConditions().OneStage().Capacity = 1.0;
  Line->ReCalculate(true);
  ASSERT_GT(Line->Line().DP_line(), 0.0);
  ASSERT_LT(Line->Line().DP_line(), 1e-6);
  EXPECT_FALSE(Frame->UpdatePerformance(*Line, {"Second"}));
  EXPECT_FALSE(Frame->ChartView()->isHidden());
  EXPECT_TRUE(Frame->ChartPerformanceDP()->series().isEmpty()) << "the old drawing is gone";
  // The curves are kept for a unit set in which the drop reads as something.
  EXPECT_NE(Frame->Data(), nullptr);
}

// A component's message stands in the chart's title: a line longer than the chart is wide breaks
// into lines at its words, at every width the page gives the chart, and none is cut to "...".
TEST_F(PerformanceGraphFrame, ATitleLongerThanTheChartBreaksIntoLinesAndKeepsEveryWord) {
  Line = SampleRegulatedLiquidLine(0.35, 100000.0);
  const std::string message = "Pressure drop (0.047 bar) is less than the minimum pressure drop (0.070 bar) of the valve "
                              "(valve is operating unstable). No product of this family fits at the current operating "
                              "conditions: each one has a warning or an error, and the one recommended is only the closest";
  ASSERT_TRUE(Frame->UpdatePerformance(*Line, {"SV-S 15", message}));
  for (const int width : {900, 600}) {
    Frame->resize(width, 520);
    QApplication::processEvents();
    QString title;
    for (const QGraphicsItem* item : Frame->ChartView()->scene()->items())
      if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item); text != nullptr && item->isVisible()) {
        EXPECT_FALSE(text->toPlainText().endsWith(QStringLiteral("..."))) << width << ": " << text->toPlainText().toStdString();
        if (text->toPlainText().startsWith(QStringLiteral("SV-S 15")))
          title = text->toPlainText();
      }
    EXPECT_EQ(title.simplified(), QString::fromStdString("SV-S 15 " + message)) << width;
  }
}

// The legend beside the plot names every opening under its title, one under another: at the
// least height the graph asks of its page, every entry stands inside the chart, whatever the
// lines of the chart's title above it take. A chart as low as its axes need left the largest
// openings below its edge.
TEST_F(PerformanceGraphFrame, EveryOpeningOfTheLegendStandsInTheChartAtItsLeastHeight) {
  struct TCase {
    const char* What;
    std::vector<std::string> Title;
    int Width;
  };
  const std::string message = "Pressure drop (0.047 bar) is less than the minimum pressure drop (0.070 bar) of the valve "
                              "(valve is operating unstable)";
  const TCase cases[] = {
      {"a line's two title lines", {"Liquid feed line", "Liquid feed line (Flooded evaporator, pump circulation. R717)"}, 900},
      {"a component's message broken into more lines", {"SV-S 15", message}, 600},
  };
  Line = SampleRegulatedLiquidLine(0.35, 100000.0);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_TRUE(Frame->UpdatePerformance(*Line, c.Title));
    Frame->resize(c.Width, 100);
    // The page gives the graph the height it asks for once it has laid out what it shows.
    for (int pass = 0; pass < 2; ++pass) {
      QApplication::processEvents();
      Frame->resize(c.Width, Frame->minimumSizeHint().height());
    }
    QApplication::processEvents();
    int entries = 0;
    for (QLegendMarker* marker : Frame->ChartPerformanceDP()->legend()->markers())
      entries += marker->isVisible() ? 1 : 0;
    ASSERT_EQ(entries, 12) << "the title, ten openings and the valve's own";
    const std::vector<TLayoutOffence> offences = CheckLayout(*Frame, QRect(0, 0, 1280, 800));
    EXPECT_TRUE(offences.empty()) << "at " << Frame->height() << " px:\n" << LayoutOffenceText(offences).toStdString();
  }
}

TEST_F(PerformanceGraphFrame, TheCurvesOfEveryOpeningUnderALegendWithTheActualOneInBlack) {
  Line = SampleRegulatedLiquidLine(0.35, 100000.0);
  ASSERT_TRUE(Frame->UpdatePerformance(*Line, {"Liquid line", "REG 20"}));
  // The legend is laid out for its new entries once the window handles its events, as before the
  // user sees it.
  QApplication::processEvents();
  QChart* chart = Frame->ChartPerformanceDP();
  EXPECT_TRUE(chart->legend()->isVisible());
  const TPerformancePlot& plot = Frame->Plot();
  const auto* actual = qobject_cast<QLineSeries*>(Frame->ChartView()->CursorSeries());
  ASSERT_NE(actual, nullptr);
  EXPECT_EQ(actual->pen().color(), QColor(Qt::black));
  EXPECT_EQ(actual->pen().width(), 2);
  EXPECT_EQ(actual->name(), QStringLiteral("35% (3 1/4 turns)"));
  QStringList inLegend;
  for (QLegendMarker* marker : chart->legend()->markers())
    if (marker->isVisible())
      inLegend << marker->label();
  ASSERT_EQ(inLegend.size(), 12) << "the title, ten openings and the valve's own; markers and choke lines stay out";
  EXPECT_EQ(inLegend.front(), QStringLiteral("Opening degree"));
  EXPECT_EQ(inLegend.back(), QStringLiteral("35% (3 1/4 turns)"));
  // The choke lines carry tag 1 for the export.
  int tagged = 0;
  for (QAbstractSeries* series : chart->series())
    tagged += series->property("fpSeriesTag").toInt() == 1 ? 1 : 0;
  EXPECT_GT(tagged, 0);
  auto* bottom = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).front());
  EXPECT_EQ(bottom->min(), 0.0);
  EXPECT_EQ(bottom->titleText(), QStringLiteral("Cooling capacity [kW]"));
  EXPECT_TRUE(plot.Band(TPlotBandKind::pbChoked).Active) << "the valve at 35 % chokes below 125 % load";
}

TEST_F(PerformanceGraphFrame, TheReadoutFollowsTheMouseAlongTheCurveAndReturnsToTheOperatingPoint) {
  Line = SampleRegulatedLiquidLine(0.35, 100000.0);
  ASSERT_TRUE(Frame->UpdatePerformance(*Line, {"Liquid line"}));
  EXPECT_EQ(Frame->StatusText(), QStringLiteral("Status: Open")) << "the operating point lies before the choke";
  EXPECT_FALSE(Frame->RedReadout());
  const QString atRest = Frame->YValueText();

  // The mouse near the end of the curve, where it chokes: the cursor snaps to the choking point.
  const TPlotPoint choke = PointNearTheChoke();
  ASSERT_TRUE(Frame->ChartView()->CursorPoint().has_value());
  EXPECT_DOUBLE_EQ(Frame->ChartView()->CursorPoint()->x(), choke.X);
  EXPECT_EQ(Frame->StatusText(), QStringLiteral("Status: Choked"));
  EXPECT_TRUE(Frame->RedReadout());
  EXPECT_EQ(Frame->PanelCoordinatesDP()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_NE(Frame->YValueText(), atRest);

  Send(QEvent::Leave);
  EXPECT_FALSE(Frame->ChartView()->CursorActive());
  EXPECT_EQ(Frame->StatusText(), QStringLiteral("Status: Open"));
  EXPECT_EQ(Frame->YValueText(), atRest);
  EXPECT_FALSE(Frame->RedReadout());
}

TEST_F(PerformanceGraphFrame, TheReadoutKeepsItsLeastWidthWhileItsStatusFollowsThePointer) {
  // The status reads "Open" at rest and "Choked" at the end of the curve; the page beside the
  // readout (the line screen's left column) must not move with the pointer.
  Line = SampleRegulatedLiquidLine(0.35, 100000.0);
  ASSERT_TRUE(Frame->UpdatePerformance(*Line, {"Liquid line"}));
  ASSERT_EQ(Frame->StatusText(), QStringLiteral("Status: Open"));
  const int atRest = Frame->minimumSizeHint().width();

  PointNearTheChoke();
  ASSERT_EQ(Frame->StatusText(), QStringLiteral("Status: Choked"));
  EXPECT_EQ(Frame->minimumSizeHint().width(), atRest);
  Send(QEvent::Leave);
  EXPECT_EQ(Frame->minimumSizeHint().width(), atRest);
}

// The readout below the curve stands in one row where the graph has the room for it and wraps
// into two where it has not: in one row always, its captions in German and its figures in long
// units made the graph, and with it the line screen, ask more width than the screen leaves
// beside the line's family column.
TEST_F(PerformanceGraphFrame, TheReadoutWrapsIntoTwoRowsWhereOneRowHasNoRoom) {
  Line = SampleRegulatedLiquidLine(0.35, 100000.0);
  ASSERT_TRUE(Frame->UpdatePerformance(*Line, {"Liquid line"}));
  QApplication::processEvents();
  std::vector<const QLabel*> readout;
  for (const QLabel* label : Frame->findChildren<const QLabel*>())
    if (label->isVisible() && !label->text().isEmpty())
      readout.push_back(label);
  ASSERT_GE(readout.size(), 5U) << "captions, figures and their units";
  // The rows the readout stands in: the distinct heights of its labels' middles.
  const auto rows = [&readout] {
    std::vector<int> middles;
    for (const QLabel* label : readout) {
      const int middle = label->geometry().center().y();
      if (std::none_of(middles.begin(), middles.end(), [middle](int M) { return std::abs(M - middle) < 8; }))
        middles.push_back(middle);
    }
    return middles.size();
  };
  int oneRow = 0;
  for (const QLabel* label : readout)
    oneRow += label->width();
  // A wide screen has the room for one row, with the widest status the pointer can bring.
  Frame->resize(1250, Frame->height());
  QApplication::processEvents();
  EXPECT_EQ(rows(), 1U) << "on a wide screen";

  const int least = Frame->minimumSizeHint().width();
  EXPECT_LT(least, oneRow) << "the readout asks less than its labels side by side";
  Frame->resize(least, Frame->height());
  QApplication::processEvents();
  EXPECT_EQ(rows(), 2U) << "at its least width";
  EXPECT_EQ(LayoutOffenceText(CheckLayout(*Frame, QRect(0, 0, 1280, 800))).toStdString(), "");

  Frame->resize(1250, Frame->height());
  QApplication::processEvents();
  EXPECT_EQ(rows(), 1U) << "wide again";
}

// The chart draws what was computed: each curve of the plot, in its order, as a line holding
// every point of it in order; a drawing anew at another capacity holds the new points only.
TEST_F(PerformanceGraphFrame, TheChartDrawsEveryComputedPointOfEveryCurve) {
  const auto expectDrawnAsComputed = [this](const char* What) {
    std::vector<const QLineSeries*> drawn;
    for (QAbstractSeries* series : Frame->ChartPerformanceDP()->series())
      if (const auto* line = qobject_cast<const QLineSeries*>(series); line != nullptr && line->count() > 0)
        drawn.push_back(line);
    std::vector<const TPlotSeries*> computed;
    for (const TPlotSeries& s : Frame->Plot().Series)
      if (s.Kind != TPlotSeriesKind::pskMarker)
        computed.push_back(&s);
    ASSERT_EQ(drawn.size(), computed.size()) << What;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const QList<QPointF> points = drawn[i]->points();
      ASSERT_EQ(points.size(), static_cast<qsizetype>(computed[i]->Points.size())) << What << ", curve " << i;
      for (qsizetype j = 0; j < points.size(); ++j) {
        EXPECT_EQ(points[j].x(), computed[i]->Points[static_cast<std::size_t>(j)].X) << What << ", curve " << i << " point " << j;
        EXPECT_EQ(points[j].y(), computed[i]->Points[static_cast<std::size_t>(j)].Y) << What << ", curve " << i << " point " << j;
      }
    }
  };
  Line = SampleRegulatedLiquidLine(0.35, 100000.0);
  ASSERT_TRUE(Frame->UpdatePerformance(*Line, {"Liquid line"}));
  ASSERT_GT(Frame->Plot().Series.size(), 10U) << "the curves of every opening";
  expectDrawnAsComputed("first drawing");
  Line = SampleRegulatedLiquidLine(0.35, 60000.0);
  ASSERT_TRUE(Frame->UpdatePerformance(*Line, {"Liquid line"}));
  expectDrawnAsComputed("drawn anew at another capacity");
}

TEST_F(PerformanceGraphFrame, TheLineIsLeftAtItsOwnConditions) {
  Line = SampleRegulatedLiquidLine(0.35, 100000.0);
  const double flow = Line->RefrigerationSystem().MdotLine();
  const double drop = Line->Line().DP_line();
  ASSERT_TRUE(Frame->UpdatePerformance(*Line, {"Liquid line"}));
  EXPECT_DOUBLE_EQ(Line->RefrigerationSystem().MdotLine(), flow);
  EXPECT_DOUBLE_EQ(Line->Line().DP_line(), drop);
  EXPECT_EQ(Line->OperatingConditions().OneStage().CapacityGivenAs, TCapacityInputType::citQe);
}

// The curves outlive the units they were computed in: redrawn after a change of units, every
// point of every series, the operating point and the readout are in the units the axes name, as a
// drawing computed afresh in those units has them; and back in the first units nothing changed.
TEST_F(PerformanceGraphFrame, ARedrawInOtherUnitsConvertsEveryPointOfEverySeries) {
  const auto points = [this] {
    std::vector<std::vector<TPlotPoint>> series;
    for (const TPlotSeries& s : Frame->Plot().Series)
      series.push_back(s.Points);
    return series;
  };
  const auto expectSame = [](const std::vector<std::vector<TPlotPoint>>& Actual,
                             const std::vector<std::vector<TPlotPoint>>& Expected, const char* What) {
    ASSERT_EQ(Actual.size(), Expected.size()) << What;
    for (std::size_t i = 0; i < Actual.size(); ++i) {
      ASSERT_EQ(Actual[i].size(), Expected[i].size()) << What << ", series " << i;
      for (std::size_t j = 0; j < Actual[i].size(); ++j) {
        EXPECT_NEAR(Actual[i][j].X, Expected[i][j].X, 1e-9 * std::abs(Expected[i][j].X) + 1e-12)
            << What << ", series " << i << " point " << j;
        EXPECT_NEAR(Actual[i][j].Y, Expected[i][j].Y, 1e-9 * std::abs(Expected[i][j].Y) + 1e-12)
            << What << ", series " << i << " point " << j;
      }
    }
  };
  const auto apply = [this](int Kind) {
    CreateStandardUnitSet(Units.UnitFamilies(), Kind)->ApplyToFamiles(Units.UnitFamilies());
  };
  apply(1);
  Line = SampleRegulatedLiquidLine(0.35, 100000.0);
  ASSERT_TRUE(Frame->UpdatePerformance(*Line, {"Liquid line"}));
  const auto international = points();
  const QString internationalReadout = Frame->YValueText();

  apply(2);
  ASSERT_TRUE(Frame->RedrawPerformance());
  const auto redrawn = points();
  const TPlotPoint operating = Frame->Plot().OperatingPoint;
  const QString redrawnReadout = Frame->YValueText();
  auto* bottom = qobject_cast<QValueAxis*>(Frame->ChartPerformanceDP()->axes(Qt::Horizontal).front());
  EXPECT_FALSE(bottom->titleText().contains(QStringLiteral("[kW]"))) << bottom->titleText().toStdString();

  ASSERT_TRUE(Frame->UpdatePerformance(*Line, {"Liquid line"}));
  expectSame(redrawn, points(), "redrawn against computed in American units");
  EXPECT_NEAR(operating.X, Frame->Plot().OperatingPoint.X, 1e-9 * std::abs(operating.X));
  EXPECT_NEAR(operating.Y, Frame->Plot().OperatingPoint.Y, 1e-9 * std::abs(operating.Y));
  EXPECT_EQ(redrawnReadout, Frame->YValueText());
  // The operating point in American units: the line's capacity in the unit the axis names.
  TNumericValueHandler& qe = GetStandardConverters().Qe();
  qe.SetValueInSI(Line->RefrigerationSystem().Qe());
  EXPECT_NEAR(operating.X, qe.Value(), 1e-9 * qe.Value());

  apply(1);
  ASSERT_TRUE(Frame->RedrawPerformance());
  expectSame(points(), international, "back in International units");
  EXPECT_EQ(Frame->YValueText(), internationalReadout);
}

// Whether a small drop reads as anything depends on the unit set; a redraw after a change of
// units answers as the line computed afresh in the units of now does, whichever set the curves
// were computed in (a page reopened in the other set shows the same).
TEST_F(PerformanceGraphFrame, ARedrawAnswersAsTheLineComputedAfreshInTheUnitsOfNow) {
  const auto apply = [this](int Kind) {
    CreateStandardUnitSet(Units.UnitFamilies(), Kind)->ApplyToFamiles(Units.UnitFamilies());
  };
  Line = SampleRegulatedLiquidLine(0.35, 100000.0);
  // A load of 10 W: a drop of half a pascal, which pascals show and bar or psi do not.
  Line->OperatingConditions().OneStage().Capacity = 10.0;
  Line->ReCalculate(true);
  constexpr int Kinds = 3;
  std::array<bool, Kinds> afresh{};
  for (int kind = 0; kind < Kinds; ++kind) {
    apply(kind);
    afresh[kind] = Frame->UpdatePerformance(*Line, {"Liquid line"});
  }
  ASSERT_NE(std::count(afresh.begin(), afresh.end(), true), 0) << "no unit set shows the drop";
  ASSERT_NE(std::count(afresh.begin(), afresh.end(), false), 0) << "every unit set shows the drop";
  for (int computed = 0; computed < Kinds; ++computed)
    for (int now = 0; now < Kinds; ++now) {
      apply(computed);
      Frame->UpdatePerformance(*Line, {"Liquid line"});
      apply(now);
      EXPECT_EQ(Frame->RedrawPerformance(), afresh[now]) << "computed in set " << computed << ", redrawn in set " << now;
      EXPECT_EQ(Frame->ChartPerformanceDP()->series().isEmpty(), !afresh[now])
          << "computed in set " << computed << ", redrawn in set " << now;
    }
}

TEST_F(PerformanceGraphFrame, TheExportButtonOpensTheExportDialogOnTheCurvesWithoutTheChokeLines) {
  Line = SampleRegulatedLiquidLine(0.35, 100000.0);
  ASSERT_TRUE(Frame->UpdatePerformance(*Line, {"Liquid line"}));
  EXPECT_EQ(Frame->BtnExportDP()->toolTip(), QStringLiteral("Export results"));
  SetExportChartDlg(std::make_unique<TExportChartDlg>());
  QTest::mouseClick(Frame->BtnExportDP(), Qt::LeftButton);
  TExportChartDlg& dialog = ExportChartDlg();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);

  // What the dialog writes of this chart: the eleven curves side by side; the choke lines
  // (tag 1), the markers (one point) and the legend's title (no point) are no curves.
  dialog.Presenter().SetChoice(TDelimiterChoice::dcSemicolon);
  const test::TempDir folder;
  const std::filesystem::path file = folder / "curves.csv";
  dialog.SetFileChooser([&file](const std::string&, const std::vector<std::string>&, int) {
    return std::optional<TExportChartPresenter::TChosenFile>(TExportChartPresenter::TChosenFile{file.string(), 1});
  });
  dialog.SetFileOpener([](const std::string&) {});
  QTest::mouseClick(dialog.ExportButton(), Qt::LeftButton);
  ASSERT_EQ(dialog.LastResult(), TExportChartPresenter::TExportResult::erWritten);
  const std::string text = test::ReadFileBytes(file);
  const std::string header = text.substr(0, text.find('\n'));
  EXPECT_EQ(std::count(header.begin(), header.end(), ';'), 21) << header;
  EXPECT_EQ(header.rfind("X;10% (1 1/4 turns);", 0), 0u) << header;
  EXPECT_NE(header.find("X;35% (3 1/4 turns)"), std::string::npos) << header;
  SetExportChartDlg(nullptr);
}

TEST_F(PerformanceGraphFrame, TheReportTakesTheGraphWithItsRegionsAsAChartBand) {
  Line = SampleRegulatedLiquidLine(0.35, 100000.0);
  ASSERT_TRUE(Frame->UpdatePerformance(*Line, {"Liquid line"}));
  TBaseReportBandList bands;
  Frame->AddReportItems(bands, "Performance curve");
  ASSERT_EQ(bands.size(), 1u);
  auto* band = dynamic_cast<TChartBand*>(bands.front().get());
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->Header, "Performance curve");
  EXPECT_TRUE(band->HasChart());

  test::TFakeMeasurer measurer;
  TReportPage page(measurer);
  SetupReportPage(page, TPageOrientation::poLandscape);
  TfrxBandList placed;
  LayOutReportBands(page, bands, placed);
  const TReportPicture* picture = nullptr;
  for (const auto& object : band->Band()->Objects)
    if (const auto* p = dynamic_cast<const TReportPicture*>(object.get()))
      picture = p;
  ASSERT_NE(picture, nullptr);
  // The choked region is painted behind the chart: its red is in the printed picture.
  const QImage image = picture->Picture().convertToFormat(QImage::Format_RGB32);
  int red = 0;
  for (int y = 0; y < image.height(); y += 5)
    for (int x = 0; x < image.width(); x += 5)
      red += image.pixelColor(x, y) == QColor(255, 128, 128) ? 1 : 0;
  EXPECT_GT(red, 20);
}

// The ticks an axis holds at this moment: the chart builds that many ticks, grid lines and labels
// whenever the range or the step changes.
double TicksOf(const QValueAxis& Axis) {
  if (Axis.tickType() != QValueAxis::TicksDynamic)
    return Axis.tickCount();
  return Axis.tickInterval() > 0.0 ? (Axis.max() - Axis.min()) / Axis.tickInterval()
                                   : std::numeric_limits<double>::infinity();
}

// Every state an axis passes through, as its signals report them, holds at most a few dozen
// ticks, whatever range and step it is given and in which order: a line whose capacity went from
// almost 0 to 10.5 kW once kept its old step of 0.0002 over the new range of 14 for a moment, and
// the chart built 70 000 ticks over minutes.
TEST(SetAxisRangeAndInterval, TheAxisHoldsAFewDozenTicksOnTheWayAndAtTheEnd) {
  struct TScale {
    double Min, Max, Interval;
  };
  struct Case {
    const char* Why;
    std::vector<TScale> Scales;
    double Min, Max, Interval;  // the axis at the end
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"a tiny range, then a wide one", {{0.0, 0.002, 0.0002}, {0.0, 14.0, 2.0}}, 0.0, 14.0, 2.0},
      {"a wide range, then a tiny one", {{0.0, 14.0, 2.0}, {0.0, 0.002, 0.0002}}, 0.0, 0.002, 0.0002},
      {"a step far below the range is widened", {{0.0, 1000.0, 1e-6}}, 0.0, 1000.0, 1000.0 / MaxAxisTicks},
      {"no step at all", {{-5.0, 5.0, 0.0}}, -5.0, 5.0, 10.0 / MaxAxisTicks},
      {"a step that is no number", {{0.0, 8.0, 1.0}, {0.0, 80.0, nan}}, 0.0, 80.0, 80.0 / MaxAxisTicks},
      {"a negative step", {{0.0, 8.0, -1.0}}, 0.0, 8.0, 8.0 / MaxAxisTicks},
      {"a range that is no range leaves the axis", {{0.0, 8.0, 1.0}, {3.0, 3.0, 0.5}, {5.0, 1.0, 0.5}}, 0.0, 8.0, 1.0},
      {"a missing value as the range leaves the axis", {{0.0, 8.0, 1.0}, {-1e301, nan, 1.0}}, 0.0, 8.0, 1.0},
  };
  for (const Case& c : cases) {
    QValueAxis axis;
    double most = 0.0;
    const auto look = [&] { most = std::max(most, TicksOf(axis)); };
    QObject::connect(&axis, &QValueAxis::rangeChanged, look);
    QObject::connect(&axis, &QValueAxis::tickIntervalChanged, look);
    QObject::connect(&axis, &QValueAxis::tickTypeChanged, look);
    QObject::connect(&axis, &QValueAxis::tickAnchorChanged, look);
    for (const TScale& scale : c.Scales)
      SetAxisRangeAndInterval(axis, scale.Min, scale.Max, scale.Interval);
    EXPECT_LE(most, MaxAxisTicks + 1) << c.Why;
    EXPECT_EQ(axis.tickType(), QValueAxis::TicksDynamic) << c.Why;
    EXPECT_DOUBLE_EQ(axis.min(), c.Min) << c.Why;
    EXPECT_DOUBLE_EQ(axis.max(), c.Max) << c.Why;
    EXPECT_NEAR(axis.tickInterval(), c.Interval, 1e-12 * c.Interval) << c.Why;
  }
}

// The labels go with the range: a scale the axis refuses (no range, its ends fallen together)
// leaves the labels of the range kept, not a format of 31 decimals for a range never shown.
TEST(ApplyAxisScale, AScaleThatIsNoRangeLeavesTheLabelsAsTheyAre) {
  QValueAxis axis;
  ApplyAxisScale(axis, TAxisScale{0.0, 8.0, 1.0, 1, 8}, true);
  ASSERT_EQ(axis.labelFormat(), QStringLiteral("%.1f"));
  ApplyAxisScale(axis, TAxisScale{0.0, 0.0, 1e-31, 31, 11}, true);
  EXPECT_EQ(axis.labelFormat(), QStringLiteral("%.1f"));
  EXPECT_DOUBLE_EQ(axis.min(), 0.0);
  EXPECT_DOUBLE_EQ(axis.max(), 8.0);
  EXPECT_DOUBLE_EQ(axis.tickInterval(), 1.0);
}

// A step set over the axis's present range is widened the same way.
TEST(SetAxisInterval, AStepFarBelowTheRangeIsWidened) {
  QValueAxis axis;
  SetAxisRangeAndInterval(axis, 0.0, 14.0, 2.0);
  SetAxisInterval(axis, 0.0002);
  EXPECT_DOUBLE_EQ(axis.tickInterval(), 14.0 / MaxAxisTicks);
  SetAxisInterval(axis, 5.0);
  EXPECT_DOUBLE_EQ(axis.tickInterval(), 5.0);
}

// The tick step on a squeezed axis: the round step while labels have room, then 2 and 5 times,
// never past the whole span. Room is both air between neighbours and, for each label, the chart's
// share of the axis (its length over the labels' count, less 4 px on each side) holding its box.
TEST(ReadableTickInterval, CoarsensAlongOneTwoFiveUntilTheLabelsHaveRoom) {
  struct Case {
    double Round, Min, Max, Length, Extent, Box, Expected;
  };
  const Case cases[] = {
      {0.01, 0.0, 0.07, 400.0, 14.0, 10.0, 0.01},  // 57 px a step: room enough
      {0.01, 0.0, 0.07, 120.0, 14.0, 10.0, 0.02},  // 17 px a step: labels touch
      {0.01, 0.0, 0.07, 60.0, 14.0, 10.0, 0.05},   // 8.6 px: twice is not enough either
      {0.02, 0.0, 0.14, 60.0, 14.0, 10.0, 0.05},   // 2 goes on to 5
      {0.5, 0.0, 3.0, 40.0, 14.0, 10.0, 2.0},      // 5 goes on to 10 times the power below
      {1.0, 0.0, 2.0, 5.0, 14.0, 10.0, 2.0},       // the whole span at most
      {0.01, 0.0, 0.07, 0.0, 14.0, 10.0, 0.01},    // not laid out yet: left alone
      // Twelve labels from 2.45 to 3.00 on 202 px: 18.4 px apart is air enough, but each label's
      // share is 16.8 px, 8.8 px within the padding, too little for a box of 16.
      {0.05, 2.45, 3.0, 202.0, 14.0, 16.0, 0.1},
      // Eleven labels from 0 to 10: each share holds a box of 16 from 264 px on.
      {1.0, 0.0, 10.0, 264.0, 14.0, 16.0, 1.0},
      {1.0, 0.0, 10.0, 263.0, 14.0, 16.0, 2.0},
      // Labels counted where the steps fall: -35 to 15 by 5 is eleven labels, -33 to 13 nine.
      {5.0, -35.0, 15.0, 400.0, 20.0, 30.0, 10.0},
      {5.0, -33.0, 13.0, 400.0, 20.0, 30.0, 5.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ReadableTickInterval(c.Round, c.Min, c.Max, c.Length, {c.Extent, c.Box}), c.Expected, 1e-12)
        << c.Round << " from " << c.Min << " to " << c.Max << " on " << c.Length << " px";
}

// However high a chart is, the fit leaves no figure of its axes cut to "...": the chart cuts a
// label whose share of the axis is too small for it, which a step far enough apart for the
// labels not to touch did not yet avoid (the twelve figures 2.45 to 3.00 of a compressor's
// performance chart at 290 px).
TEST(KeepAxesReadable, NoAxisFigureIsCutAtAnyHeightOfTheChart) {
  struct Range {
    double Min, Max, Interval;
    int Decimals;
  };
  for (const Range& range : {Range{2.45, 3.0, 0.05, 2}, Range{0.0, 10.0, 1.0, 0}, Range{-40.0, 20.0, 5.0, 0}}) {
    QChartView view;
    QChart& chart = *view.chart();
    InitChartStyle(chart);
    chart.setTitle(QStringLiteral("Freezer compressor - Cooling capacity [kBTU/h]"));
    QLineSeries* series = AddChartLineSeries(chart, Qt::black, QStringLiteral("curve"), false, 1);
    series->append(-40.0, range.Min);
    series->append(10.0, range.Max);
    ApplyAxisScale(ChartAxis(chart, Qt::AlignBottom), ComputeNiceAxisScale(-40.0, 10.0, false), true);
    ApplyAxisScale(ChartAxis(chart, Qt::AlignLeft), TAxisScale{range.Min, range.Max, range.Interval, range.Decimals, 0},
                   false);
    ChartAxis(chart, Qt::AlignLeft).setTitleText(QStringLiteral("Cooling capacity [kBTU/h]"));
    chart.legend()->setAlignment(Qt::AlignRight);
    view.show();
    // From the least height at which the axis title stands whole on one line, as the program's
    // performance charts are kept.
    for (int height = 230; height <= 460; height += 5) {
      view.resize(950, height);
      QApplication::processEvents();
      std::vector<std::string> cut;
      int shown = 0;
      for (const QGraphicsItem* item : view.scene()->items())
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item); text != nullptr && item->isVisible()) {
          ++shown;
          if (text->toPlainText().endsWith(QStringLiteral("...")))
            cut.push_back(text->toPlainText().toStdString());
        }
      EXPECT_GT(shown, 0) << height;
      EXPECT_EQ(cut, std::vector<std::string>{}) << range.Min << " to " << range.Max << " at " << height << " px";
    }
  }
}

// A chart squeezed to a strip keeps every drawn label and its axis title, and gets its fine grid
// and one-line title back when it grows again.
TEST(KeepAxesReadable, ASqueezedChartCoarsensItsGridAndBreaksTheTitleAndGrowsBack) {
  QChartView view;
  QChart& chart = *view.chart();
  InitChartStyle(chart);
  QLineSeries* series = AddChartLineSeries(chart, Qt::black, QStringLiteral("curve"), false, 1);
  series->append(0.0, 0.0);
  series->append(12.0, 0.065);
  QValueAxis& left = ChartAxis(chart, Qt::AlignLeft);
  ApplyAxisScale(ChartAxis(chart, Qt::AlignBottom), ComputeNiceAxisScale(0.0, 12.0, false), true);
  ApplyAxisScale(left, ComputeNiceAxisScale(0.0, 0.065, true), true);
  const double fine = left.tickInterval();
  left.setTitleText(QStringLiteral("Pressure difference [bar]"));

  view.resize(900, 700);
  view.show();
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(left.tickInterval(), fine);
  EXPECT_EQ(left.titleText(), QStringLiteral("Pressure difference [bar]"));

  view.resize(900, 170);
  QApplication::processEvents();
  EXPECT_GT(left.tickInterval(), fine);
  const double drawn = chart.plotArea().height() * left.tickInterval() / (left.max() - left.min());
  EXPECT_GE(drawn, QFontMetricsF(left.labelsFont()).height());
  EXPECT_TRUE(left.titleText().contains(QStringLiteral("<br>[bar]"))) << left.titleText().toStdString();
  EXPECT_TRUE(left.titleText().startsWith(QStringLiteral("<div align=\"center\">Pressure"))) << left.titleText().toStdString();

  view.resize(900, 700);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(left.tickInterval(), fine);
  EXPECT_EQ(left.titleText(), QStringLiteral("Pressure difference [bar]"));
}

// A title whose one word is longer than a short axis (German compounds on the compressor page's
// charts) goes onto lines the axis holds, every letter kept, instead of being cut; the word breaks
// only at the joint of the compound ("Verflüssigungs-" over "temperatur"), never between any
// two letters ("Verflüssi-" "gungste-" "mperatur"), and the title is set smaller where a part
// is still longer than the axis. With room again the title is whole in its own size.
TEST(KeepAxesReadable, AWordLongerThanTheAxisBreaksOnlyAtItsJoint) {
  QChartView view;
  QChart& chart = *view.chart();
  InitChartStyle(chart);
  QLineSeries* series = AddChartLineSeries(chart, Qt::black, QStringLiteral("curve"), false, 1);
  series->append(-40.0, 20.0);
  series->append(10.0, 60.0);
  QValueAxis& left = ChartAxis(chart, Qt::AlignLeft);
  ApplyAxisScale(ChartAxis(chart, Qt::AlignBottom), ComputeNiceAxisScale(-40.0, 10.0, false), true);
  ApplyAxisScale(left, ComputeNiceAxisScale(20.0, 60.0, true), true);
  const QString word = QString::fromUtf8("Verflüssigungstemperatur");
  const QString title = word + QString::fromUtf8(" [°C]");
  left.setTitleText(title);
  const qreal size = left.titleFont().pointSizeF();
  const QFontMetricsF own(left.titleFont());
  for (const int height : {170, 190}) {
    SCOPED_TRACE(height);
    view.resize(700, height);
    view.show();
    QApplication::processEvents();
    const double length = chart.plotArea().height();
    ASSERT_GT(own.horizontalAdvance(word), length) << "the word must be longer than the axis";
    QString shown = left.titleText();
    shown.remove(QStringLiteral("<div align=\"center\">")).remove(QStringLiteral("</div>"));
    const QStringList lines = shown.split(QStringLiteral("<br>"));
    EXPECT_EQ(lines, (QStringList{QString::fromUtf8("Verflüssigungs-"), QString::fromUtf8("temperatur [°C]")}))
        << left.titleText().toStdString();
    const QFontMetricsF metrics(left.titleFont());
    EXPECT_GE(left.titleFont().pointSizeF(), 6.0);
    for (const QString& line : lines)
      EXPECT_LE(metrics.horizontalAdvance(line), length) << line.toStdString();
    QString letters = lines.join(QString());
    EXPECT_EQ(letters.remove(QLatin1Char('-')), title) << "every letter kept: " << left.titleText().toStdString();
  }
  view.resize(700, 700);
  QApplication::processEvents();
  EXPECT_EQ(left.titleText(), title);
  EXPECT_EQ(left.titleFont().pointSizeF(), size);
}

// A word breaks after its own hyphen too, and a title that fits stays one line.
TEST(FitAxisTitle, BreaksCompoundsAtTheirJointsOnly) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(9.0);
  const QFontMetricsF metrics(font);
  const QString hotGas = QString::fromUtf8("Heißgas-Abtauleitung [bar]");
  const TAxisTitleFit whole = FitAxisTitle(hotGas, font, metrics.horizontalAdvance(hotGas) + 1);
  EXPECT_EQ(whole.Lines, QStringList{hotGas});
  EXPECT_EQ(whole.PointSize, 9.0);
  const double narrow = metrics.horizontalAdvance(QStringLiteral("Abtauleitung")) + 1;
  const TAxisTitleFit broken = FitAxisTitle(hotGas, font, narrow);
  EXPECT_EQ(broken.Lines, (QStringList{QString::fromUtf8("Heißgas-"), QStringLiteral("Abtauleitung [bar]")}))
      << "two lines, in a smaller size where the unit then fits beside the compound's end";
  EXPECT_LT(broken.PointSize, 9.0);
  EXPECT_GE(broken.PointSize, 6.0);
  QFont shown = font;
  shown.setPointSizeF(broken.PointSize);
  for (const QString& line : broken.Lines)
    EXPECT_LE(QFontMetricsF(shown).horizontalAdvance(line), narrow) << line.toStdString();
}

TEST(LocalizeChartNumbers, AxisLabelsTakeTheSessionsDecimalSeparatorWithoutGrouping) {
  const auto label = [](QChart& Chart) { return Chart.locale().toString(1234.5, 'f', 1); };
  {
    QChart chart;
    InitChartStyle(chart);
    EXPECT_TRUE(chart.localizeNumbers());
    EXPECT_EQ(label(chart), QStringLiteral("1234.5"));
  }
  test::TGermanNumbers german;
  QChart chart;
  InitChartStyle(chart);
  EXPECT_EQ(label(chart), QStringLiteral("1234,5")) << "a decimal comma and no thousands dot on an axis";
  QChart plain;
  LocalizeChartNumbers(plain);
  EXPECT_EQ(label(plain), QStringLiteral("1234,5")) << "charts made without the program's style too";
}

} // namespace
} // namespace fp
