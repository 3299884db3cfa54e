// The detail tabs on Qt's offscreen platform: the mouse and the step inputs do nothing before a
// product is chosen, a tab is computed when it is shown, the envelope readout follows the mouse
// and comes back to the operating point, and a new step rebuilds the tables.
#include <QApplication>
#include <QStyle>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "CompressorScreensTestSupport.h"
#include "compressors/CCCComponent.h"
#include "compressors/CCompressorEnvelope.h"
#include "model/CRefrigerationSystem.h"
#include "properties/UText.h"
#include "ui/compressor/FCCAWEF.h"
#include "ui/compressor/FCCEcodesign.h"
#include "ui/compressor/FCCPerformance.h"
#include "ui/compressor/FCCCodeNumber.h"
#include "ui/compressor/FDrawEnvelope.h"
#include "ui/compressor/FSystemEcoLogPh.h"
#include "ui/compressor/FSelectedCCComponentDetails.h"
#include "model/CDataStorage.h"
#include "ui/compressor/UCCDebugging.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/DChartEditor.h"
#include "ui/foundation/UReportRenderer.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/DMCodeNumberData.h"
#include "ui/foundation/FSystemLogPh.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "ui/foundation/ULayoutCheck.h"
#include "session/CUnitConvSet.h"

namespace fp {
namespace {

class CCDetailsFrame : public test::TWithSampleCompressors {
protected:
  void SetUp() override {
    test::TWithSampleCompressors::SetUp();
    if (HasFatalFailure())
      return;
    SystemPtr = std::make_unique<TRefrigerationSystem>();
    Details = std::make_unique<TFrameSelectedCCComponentDetails>(&Units);
    Details->resize(1000, 600);
    Details->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    Details.reset();
    Selection.reset();
    SystemPtr.reset();
    test::TWithSampleCompressors::TearDown();
  }
  void Choose(TSelectionKind Kind, const std::string& Refrigerant) {
    Selection = RankedSelection(Kind, Refrigerant, 3000.0);
    Selection->SetSelected(Selection->Recommended());
    Details->InitFrame(Selection.get());
  }
  // The low-temperature scroll compressor SLE-90 running with its economizer at -35/40 degC.
  void ChooseEconomizerCompressor() {
    Selection = NewSelection(TSelectionKind::skCompressor, "R404A", test::K0 - 35.0, test::K0 + 40.0);
    Selection->CCFilter().FRefrigerants.Clear();
    Selection->CCFilter().FRefrigerants.Add("R404A");
    Selection->UpdateValidModels(DB);
    Selection->SelectModel();
    for (int i = 0; i < Selection->Count(); ++i)
      if (Selection->GetItems(i).ProductID() == "SLE-90" && Selection->GetItems(i).ActiveEconomizer())
        Selection->SetSelected(&Selection->GetItems(i));
  }
  // A mouse move over the chart at the chart values (Te, y).
  void MoveTo(double X, double Y) {
    TEnvelopeChartView* view = Details->DrawEnvelope()->ChartEnvelope();
    const QPointF scene = view->chart()->mapToScene(view->chart()->mapToPosition(QPointF(X, Y)));
    const QPoint at = view->mapFromScene(scene);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
  }

  // Made once the property library is in place.
  std::unique_ptr<TRefrigerationSystem> SystemPtr;
  std::unique_ptr<TCCSelection> Selection;
  std::unique_ptr<TFrameSelectedCCComponentDetails> Details;
};

TEST_F(CCDetailsFrame, MouseAndStepsDoNothingBeforeAProductIsChosen) {
  TFrameDrawEnvelope& envelope = *Details->DrawEnvelope();
  const QString status = envelope.LblStatus()->text();
  envelope.ChartMouseEnter();
  envelope.ChartEnvelope()->SetCursorActive(true);
  MoveTo(-10.0, 40.0);
  envelope.ShowPointValues(-10.0, 40.0);
  envelope.ChartMouseLeave();
  emit Details->CCPerformance()->EditDTe()->exited();
  emit Details->CCPerformance()->EditDTc()->exited();
  EXPECT_EQ(envelope.LblStatus()->text(), status);
  EXPECT_TRUE(Details->CCPerformance()->Tables().Te.empty());

  // A selection without a chosen model: the same.
  Choose(TSelectionKind::skCompressor, "R134a");
  Selection->SetSelected(nullptr);
  Details->UpdatePerformance(*SystemPtr, false);
  envelope.ShowPointValues(-10.0, 40.0);
  emit Details->CCPerformance()->EditDTe()->exited();
  EXPECT_EQ(envelope.LblStatus()->text(), status);
  EXPECT_TRUE(Details->CCPerformance()->Tables().Te.empty());
}

TEST_F(CCDetailsFrame, OnlyTheTabInViewIsComputedUntilTheOthersAreShown) {
  Choose(TSelectionKind::skCompressor, "R134a");
  Details->UpdatePerformance(*SystemPtr, false);
  EXPECT_FALSE(Details->TabPending(Details->TSPerformance()));
  EXPECT_FALSE(Details->CCPerformance()->Tables().Te.empty());
  EXPECT_TRUE(Details->TabPending(Details->TSEnvelope()));
  EXPECT_TRUE(Details->DrawEnvelope()->Drawing().Series.empty());
  Details->PCAdditional()->setCurrentWidget(Details->TSEnvelope());
  EXPECT_FALSE(Details->TabPending(Details->TSEnvelope()));
  EXPECT_FALSE(Details->DrawEnvelope()->Drawing().Series.empty());
  // The report asks for a tab that was never shown: it is computed then.
  TBaseReportBandList bands;
  Details->AddSysPerformanceReportItems(bands, false);
  EXPECT_FALSE(Details->TabPending(Details->TSPerformanceDetails()));
  EXPECT_FALSE(bands.empty());
  EXPECT_FALSE(Details->HasEcodesign());
  EXPECT_FALSE(Details->HasAWEF());
  EXPECT_TRUE(Details->HasPagesVisible());
}

// Of the twelve quantities only the one in view has a chart and a table (with its export menu)
// at first: each other one makes them when its tab is first shown or the report asks for it, and
// then shows what the quantity in view showed before.
TEST_F(CCDetailsFrame, OnlyTheQuantityInViewHasItsChartAndTableUntilTheOthersAreShownOrReported) {
  Choose(TSelectionKind::skCompressor, "R134a");
  Details->UpdatePerformance(*SystemPtr, false);
  QApplication::processEvents();
  TFrameCCPerformance& performance = *Details->CCPerformance();
  const auto page = [&performance](int Idx) {
    return Idx < static_cast<int>(TCCQuantity::ccqTIntermediate)
               ? performance.PCMain()->widget(Idx)
               : performance.PCEconomizer()->widget(Idx - static_cast<int>(TCCQuantity::ccqTIntermediate));
  };
  const auto made = [&page](int Idx) {
    QWidget* frame = page(Idx);
    return std::make_pair(frame->findChildren<QChartView*>().size(), frame->findChildren<QTableView*>().size());
  };
  const auto none = std::make_pair(qsizetype(0), qsizetype(0));
  const auto both = std::make_pair(qsizetype(1), qsizetype(1));
  EXPECT_EQ(made(0), both) << "the quantity in view";
  for (int i = 1; i < CCQuantityCount; ++i)
    EXPECT_EQ(made(i), none) << performance.QuantityName(i);

  struct TCase {
    const char* How;
    int Quantity;
    std::function<void()> Ask;
  };
  TBaseReportBandList bands;
  const std::vector<TCase> cases{
      {"its tab shown", 1, [&] { performance.PCMain()->setCurrentIndex(1); }},
      {"its tab shown with the table chosen", 2,
       [&] {
         performance.RBTable()->setChecked(true);
         performance.PCMain()->setCurrentIndex(2);
       }},
      {"the report", 3, [&] { performance.AddReportItems(bands, 3); }},
  };
  for (const TCase& c : cases) {
    c.Ask();
    QApplication::processEvents();
    EXPECT_EQ(made(c.Quantity), both) << c.How;
    EXPECT_GT(performance.QuantityFrame(c.Quantity)->Table().Cells.RowCount(), 1) << c.How;
  }
  EXPECT_FALSE(page(2)->findChild<QChartView*>()->isVisibleTo(page(2))) << "made with the table chosen";
  EXPECT_TRUE(page(2)->findChild<QTableView*>()->isVisibleTo(page(2)));
  ASSERT_EQ(bands.size(), 2u);
  // The chart band prints the chart of the quantity the report asked for.
  const auto printed = [](TChartBand& Band) {
    TQtTextMeasurer measurer;
    TReportPage page(measurer);
    SetupReportPage(page, TPageOrientation::poPortrait);
    TfrxBandList placed;
    Band.AddBand(page, placed);
    for (const auto& object : Band.Band()->Objects)
      if (const auto* picture = dynamic_cast<const TReportPicture*>(object.get()))
        return picture->Picture();
    return QImage();
  };
  TChartBand ofTheQuantity;
  ofTheQuantity.TakeChart(*performance.QuantityFrame(3)->ChartPerformance());
  const QImage expected = printed(ofTheQuantity);
  ASSERT_FALSE(expected.isNull());
  EXPECT_EQ(printed(dynamic_cast<TChartBand&>(*bands[0])), expected);
  for (int i = 4; i < CCQuantityCount; ++i)
    EXPECT_EQ(made(i), none) << performance.QuantityName(i);
}

TEST_F(CCDetailsFrame, TheReadoutFollowsTheMouseAndComesBackToTheOperatingPoint) {
  Choose(TSelectionKind::skCompressor, "R134a");
  Details->PCAdditional()->setCurrentWidget(Details->TSEnvelope());
  Details->UpdatePerformance(*SystemPtr, false);
  TFrameDrawEnvelope& envelope = *Details->DrawEnvelope();
  QApplication::processEvents();
  const std::vector<QString> atPoint = envelope.ValueTexts();
  const QString status = envelope.LblStatus()->text();
  ASSERT_FALSE(atPoint.empty());
  EXPECT_TRUE(atPoint[0].contains("-10.0")) << atPoint[0].toStdString();

  // Left of the outer rectangle: an error in red.
  const TLimitRect& outer = Selection->Selected()->ActiveEnvelope()->LowHighLimit;
  envelope.ChartMouseEnter();
  MoveTo(outer.TeMin - 2.0, 40.0);
  EXPECT_TRUE(envelope.LblStatus()->text().startsWith("Error: ")) << envelope.LblStatus()->text().toStdString();
  EXPECT_TRUE(envelope.StatusRed());
  EXPECT_NE(envelope.ValueTexts()[0], atPoint[0]);

  envelope.ChartMouseLeave();
  EXPECT_EQ(envelope.ValueTexts(), atPoint);
  EXPECT_EQ(envelope.LblStatus()->text(), status);
  EXPECT_FALSE(envelope.ChartEnvelope()->CursorActive());
}

// Pixels of exactly that colour in a picture of the widget.
int PixelsOf(QWidget& Widget, const QColor& Color) {
  const QImage image = Widget.grab().toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += image.pixelColor(x, y).rgb() == Color.rgb() ? 1 : 0;
  return count;
}

// A developer looks at the envelope in another light: a double click opens the chart editor
// (in a developer build only), whose changes the chart shows at once.
TEST_F(CCDetailsFrame, TheChartEditorChangesWhatTheEnvelopeShows) {
  Choose(TSelectionKind::skCompressor, "R134a");
  Details->PCAdditional()->setCurrentWidget(Details->TSEnvelope());
  Details->UpdatePerformance(*SystemPtr, false);
  QApplication::processEvents();
  TFrameDrawEnvelope& envelope = *Details->DrawEnvelope();
  TEnvelopeChartView& view = *envelope.ChartEnvelope();
  const QPoint middle = view.viewport()->rect().center();
  EXPECT_EQ(envelope.ChartEditorEnabled(), DeveloperToolsBuilt()) << "the build's developer switch decides";
  envelope.SetChartEditorEnabled(false);
  test::DoubleClick(view.viewport(), middle);
  EXPECT_EQ(envelope.findChild<TChartEditorDlg*>(), nullptr) << "the delivered program opens nothing";

  envelope.SetChartEditorEnabled(true);
  test::DoubleClick(view.viewport(), middle);
  auto* editor = envelope.findChild<TChartEditorDlg*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  QChart& chart = *view.chart();
  ASSERT_GE(editor->Axes.size(), 2u);
  ASSERT_FALSE(editor->Series.empty());

  editor->EdtTitle->setText(QStringLiteral("Envelope under review"));
  EXPECT_EQ(chart.title(), QStringLiteral("Envelope under review"));

  QValueAxis& axis = *editor->Axes[0].Axis;
  editor->Axes[0].Min->setValue(-35.0);
  editor->Axes[0].Max->setValue(15.0);
  EXPECT_DOUBLE_EQ(axis.min(), -35.0);
  EXPECT_DOUBLE_EQ(axis.max(), 15.0);
  editor->Axes[0].Min->setValue(20.0);
  EXPECT_DOUBLE_EQ(axis.min(), -35.0) << "a minimum above the maximum is no range";

  // The first visible series in a colour nothing else on the chart has, and wide.
  const QColor teal(0x12, 0xd0, 0xc8);
  EXPECT_EQ(PixelsOf(view, teal), 0);
  TChartEditorDlg::TSeriesRow* row = nullptr;
  for (auto& r : editor->Series)
    if (row == nullptr && r.Series->isVisible() && qobject_cast<QLineSeries*>(r.Series) != nullptr &&
        qobject_cast<QLineSeries*>(r.Series)->count() > 1)
      row = &r;
  ASSERT_NE(row, nullptr);
  row->Color->setText(teal.name());
  row->Width->setValue(5.0);
  auto* series = qobject_cast<QLineSeries*>(row->Series);
  EXPECT_EQ(series->color(), teal);
  EXPECT_DOUBLE_EQ(series->pen().widthF(), 5.0);
  QApplication::processEvents();
  EXPECT_GT(PixelsOf(view, teal), 20) << "the chart draws the series in its new colour";
  row->Visible->setChecked(false);
  EXPECT_FALSE(series->isVisible());
  editor->CBLegendVisible->setChecked(false);
  EXPECT_FALSE(chart.legend()->isVisible());
  editor->close();
}

// The title over the legend of the first quantity's chart: its first two entries, bold, drawing
// nothing and showing no symbol.
std::string LegendTitle(const TFrameCCPerformance& Performance) {
  QChart& chart = *Performance.QuantityFrame(0)->ChartPerformance()->chart();
  const QList<QLegendMarker*> markers = chart.legend()->markers();
  if (markers.size() < 2)
    return {};
  std::string title;
  for (int i = 0; i < 2; ++i) {
    QLegendMarker& line = *markers[i];
    const auto* series = qobject_cast<const QLineSeries*>(line.series());
    EXPECT_TRUE(series != nullptr && series->count() == 0) << "the title draws no curve";
    EXPECT_TRUE(series != nullptr && series->pen().color().alpha() == 0) << "and shows no symbol";
    EXPECT_EQ(line.shape(), QLegend::MarkerShapeFromSeries);
    EXPECT_TRUE(line.font().bold());
    title += (i > 0 ? "/" : "") + line.label().toStdString();
  }
  return title;
}

// Only the quantity in view is tabulated at once; each other one shows the latest tables as soon
// as its tab is shown or the report asks for it, never the tables of an earlier step.
TEST_F(CCDetailsFrame, EveryQuantityShowsTheLatestTablesWhenShownOrReported) {
  Choose(TSelectionKind::skCompressor, "R134a");
  Details->UpdatePerformance(*SystemPtr, false);
  TFrameCCPerformance& performance = *Details->CCPerformance();
  const auto tableOfTab = [&performance](int Tab) -> const TGridCellTable& {
    return qobject_cast<TFrameCCPerformanceTabs*>(performance.PCMain()->widget(Tab))->Table().Cells;
  };
  // Every quantity looked at once, then a finer step.
  for (int tab = 1; tab < 4; ++tab)
    performance.PCMain()->setCurrentIndex(tab);
  performance.PCMain()->setCurrentIndex(0);
  performance.EditDTe()->SetValueInSI(2.5);
  emit performance.EditDTe()->exited();
  const int columns = static_cast<int>(performance.Tables().Te.size()) + 1;
  ASSERT_EQ(tableOfTab(0).ColCount(), columns);
  performance.PCMain()->setCurrentIndex(1);
  EXPECT_EQ(tableOfTab(1).ColCount(), columns) << "the power tab shown after the new step";
  TBaseReportBandList bands;
  performance.AddReportItems(bands, 3);
  EXPECT_FALSE(bands.empty());
  EXPECT_EQ(tableOfTab(3).ColCount(), columns) << "the current's table as the report takes it";
}

// The steps typed on the performance page belong to the selection: saved and opened again (a
// reopened project), the page tabulates with them, not with the default 5 K.
TEST_F(CCDetailsFrame, TheTypedStepsComeBackWithTheSavedSelection) {
  for (const TSelectionKind kind : {TSelectionKind::skCompressor, TSelectionKind::skCondensingUnit}) {
    SCOPED_TRACE(kind == TSelectionKind::skCompressor ? "compressor" : "condensing unit");
    Choose(kind, kind == TSelectionKind::skCompressor ? "R134a" : "R404A");
    Details->UpdatePerformance(*SystemPtr, false);
    TFrameCCPerformance& performance = *Details->CCPerformance();
    performance.EditDTe()->SetValueInSI(2.5);
    performance.EditDTc()->SetValueInSI(10.0);
    emit performance.EditDTc()->exited();
    const std::size_t columns = performance.Tables().Te.size();
    const std::size_t rows = performance.Tables().Tc.size();
    TDataStorage storage(false, "saved");
    Selection->SaveToStorage(storage, "Sel");

    Details = std::make_unique<TFrameSelectedCCComponentDetails>(&Units);
    auto reopened = std::make_unique<TCCSelection>(kind);
    reopened->LoadFromStorage(storage, "Sel");
    reopened->UpdateValidModels(DB);
    reopened->SelectModel();
    reopened->SetSelectedComponent(Selection->Selected()->UniqueSelectionID());
    ASSERT_NE(reopened->Selected(), nullptr);
    Selection = std::move(reopened);
    Details->InitFrame(Selection.get());
    Details->UpdatePerformance(*SystemPtr, false);
    TFrameCCPerformance& again = *Details->CCPerformance();
    EXPECT_NEAR(again.EditDTe()->ValueInSI(), 2.5, 1e-9);
    EXPECT_NEAR(again.EditDTc()->ValueInSI(), 10.0, 1e-9);
    EXPECT_EQ(again.Tables().Te.size(), columns);
    EXPECT_EQ(again.Tables().Tc.size(), rows);
  }
}

TEST_F(CCDetailsFrame, ANewStepRebuildsTheTablesAndTheCondensingUnitShowsAmbientRows) {
  Choose(TSelectionKind::skCompressor, "R134a");
  Details->UpdatePerformance(*SystemPtr, false);
  TFrameCCPerformance& performance = *Details->CCPerformance();
  const std::size_t columns = performance.Tables().Te.size();
  performance.EditDTe()->SetValueInSI(2.5);
  emit performance.EditDTe()->exited();
  EXPECT_GT(performance.Tables().Te.size(), columns);
  const TGridCellTable& cells = performance.QuantityFrame(0)->Table().Cells;
  EXPECT_EQ(cells.Text(0, 0), "Tc\\Te");
  EXPECT_EQ(LegendTitle(performance), "Condensing/temperatures") << "what the curves' temperatures are";
  // The first and last columns lie one step outside the envelope's rectangle.
  for (int row = 1; row < cells.RowCount(); ++row) {
    EXPECT_EQ(cells.Text(1, row), "-");
    EXPECT_EQ(cells.Text(cells.ColCount() - 1, row), "-");
  }

  Choose(TSelectionKind::skCondensingUnit, "R404A");
  Details->UpdatePerformance(*SystemPtr, false);
  EXPECT_EQ(performance.QuantityFrame(0)->Table().Cells.Text(0, 0), "Tamb\\Te");
  EXPECT_EQ(LegendTitle(performance), "Ambient/temperatures");
  EXPECT_FALSE(performance.QuantityVisible(2)) << "no heating capacity for a condensing unit";
  EXPECT_FALSE(performance.QuantityVisible(5)) << "no mass flow for a condensing unit";
  EXPECT_FALSE(performance.PCMain()->isTabVisible(2));
  // The product line carries the model's first code number.
  TBomList bom;
  Details->GetBOM("Condensing unit: x.", bom);
  ASSERT_EQ(bom.Count(), 1);
  EXPECT_EQ(bom.Items(0).CodeNumber, SelectedProductCodeNumber(*Selection->Selected()));
}

// Until the engineer types a step, the tables lie on the program's: a round number of the unit
// shown, 5 K in SI units and 10 degF in American ones (5 K read 9.0 degF and laid the curves on
// 72, 81, 90 degF), greyed as the field's hint. A switch of units chooses it anew, both ways, and
// the selection keeps it as the program's in every unit set. A typed step is kept as typed and
// converted; an emptied field gives the program's step back.
TEST_F(CCDetailsFrame, TheProgramsStepFollowsTheUnitShownAndATypedStepIsKept) {
  Details->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Details.get()));
  Choose(TSelectionKind::skCompressor, "R134a");
  Details->UpdatePerformance(*SystemPtr, false);
  TFrameCCPerformance& performance = *Details->CCPerformance();
  TPerformanceStepInput& te = *performance.EditDTe();
  const auto useUnits = [this](int UnitSet) {
    CreateStandardUnitSet(Units.UnitFamilies(), UnitSet)->ApplyToFamiles(Units.UnitFamilies());
    Details->RefreshUnits();
    QApplication::processEvents();
  };
  const auto typeStep = [&performance](TPerformanceStepInput& Field, const QString& Text) {
    Field.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    Field.selectAll();
    if (Text.isEmpty())
      QTest::keyClick(&Field, Qt::Key_Delete);
    else
      QTest::keyClicks(&Field, Text);
    (&Field == performance.EditDTe() ? performance.EditDTc() : performance.EditDTe())->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  };
  // The grid's temperatures lie on whole multiples of the step shown.
  const auto expectGridOn = [&performance](double Step) {
    const TCCPerformanceTables& tables = performance.Tables();
    ASSERT_FALSE(tables.Te.empty());
    for (const std::vector<double>* values : {&tables.Te, &tables.Tc})
      for (const double value : *values)
        EXPECT_NEAR(value / Step, std::round(value / Step), 1e-9) << value << " on a step of " << Step;
  };

  struct TCase {
    int UnitSet;
    double Shown;  // the program's step in the unit shown
    const char* Hint;
  };
  for (const TCase& c : {TCase{0, 5.0, "5.0"}, TCase{2, 10.0, "10.0"}, TCase{0, 5.0, "5.0"}, TCase{2, 10.0, "10.0"}}) {
    SCOPED_TRACE(testing::Message() << "unit set " << c.UnitSet);
    useUnits(c.UnitSet);
    for (TPerformanceStepInput* field : {performance.EditDTe(), performance.EditDTc()}) {
      EXPECT_TRUE(field->ProgramStep());
      EXPECT_DOUBLE_EQ(field->Step(), c.Shown);
      EXPECT_EQ(field->text().toStdString(), "") << "the program's step is the field's hint";
      EXPECT_EQ(field->placeholderText().toStdString(), c.Hint);
    }
    expectGridOn(c.Shown);
    EXPECT_FALSE(Selection->FPerformanceStepTeTyped);
    EXPECT_FALSE(Selection->FPerformanceStepTcTyped);
    EXPECT_EQ(Selection->FPerformanceStepTe, TCCSelection::DefaultPerformanceStep);
    EXPECT_EQ(Selection->FPerformanceStepTc, TCCSelection::DefaultPerformanceStep);
  }

  // 20 degF typed in American units: kept, and read as 11.1 K in SI units.
  typeStep(te, QStringLiteral("20"));
  EXPECT_FALSE(te.ProgramStep());
  EXPECT_TRUE(Selection->FPerformanceStepTeTyped);
  EXPECT_NEAR(Selection->FPerformanceStepTe, 20.0 / 1.8, 1e-9);
  EXPECT_DOUBLE_EQ(te.Step(), 20.0);
  useUnits(0);
  EXPECT_EQ(te.text().toStdString(), "11.1");
  EXPECT_NEAR(te.Step(), 20.0 / 1.8, 1e-9);
  EXPECT_TRUE(performance.EditDTc()->ProgramStep()) << "the other step is still the program's";
  EXPECT_DOUBLE_EQ(performance.EditDTc()->Step(), 5.0);
  useUnits(2);
  EXPECT_EQ(te.text().toStdString(), "20.0");
  expectGridOn(10.0);
  EXPECT_NEAR(Selection->FPerformanceStepTe, 20.0 / 1.8, 1e-9) << "the switches leave the typed step";

  // Emptied: the program's step again, in the unit shown.
  typeStep(te, QString());
  EXPECT_TRUE(te.ProgramStep());
  EXPECT_FALSE(Selection->FPerformanceStepTeTyped);
  EXPECT_EQ(Selection->FPerformanceStepTe, TCCSelection::DefaultPerformanceStep);
  EXPECT_DOUBLE_EQ(te.Step(), 10.0);
  expectGridOn(10.0);

  // 9 degF typed is a typed step of 5 K: it stays 9 degF after SI units, where it reads as the
  // program's 5 K.
  typeStep(te, QStringLiteral("9"));
  EXPECT_TRUE(Selection->FPerformanceStepTeTyped);
  EXPECT_NEAR(Selection->FPerformanceStepTe, 5.0, 1e-9);
  useUnits(0);
  EXPECT_NEAR(te.Step(), 5.0, 1e-9);
  useUnits(2);
  EXPECT_NEAR(te.Step(), 9.0, 1e-9);
  EXPECT_EQ(te.text().toStdString(), "9.0");
  useUnits(0);
}

// A step is the program's in a project file unless it was typed: a file keeps no unit set's
// figure for it, and one of an earlier build, which kept no mark, was typed where it is not the
// default step.
TEST_F(CCDetailsFrame, TheSavedSelectionKnowsWhichStepsWereTyped) {
  struct TCase {
    double Te, Tc;
    bool TeTyped, TcTyped;
    bool WriteMarks;  // false: a file of an earlier build
    bool TeTypedRead, TcTypedRead;
  };
  const double d = TCCSelection::DefaultPerformanceStep;
  for (const TCase& c : {TCase{d, d, false, false, true, false, false}, TCase{d, 2.5, true, true, true, true, true},
                         TCase{d, d, true, false, true, true, false}, TCase{d, 2.5, false, false, false, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.Te << "/" << c.Tc << " typed " << c.TeTyped << c.TcTyped);
    TCCSelection saved(TSelectionKind::skCompressor);
    saved.FPerformanceStepTe = c.Te;
    saved.FPerformanceStepTc = c.Tc;
    saved.FPerformanceStepTeTyped = c.TeTyped;
    saved.FPerformanceStepTcTyped = c.TcTyped;
    TDataStorage storage(false, "saved");
    saved.SaveToStorage(storage, "Sel");
    if (!c.WriteMarks) {
      storage.DeleteKey("Sel", "PerformanceStepTeTyped");
      storage.DeleteKey("Sel", "PerformanceStepTcTyped");
    }
    TCCSelection read(TSelectionKind::skCompressor);
    read.LoadFromStorage(storage, "Sel");
    EXPECT_EQ(read.FPerformanceStepTeTyped, c.TeTypedRead);
    EXPECT_EQ(read.FPerformanceStepTcTyped, c.TcTypedRead);
    EXPECT_EQ(read.FPerformanceStepTe, c.Te);
    EXPECT_EQ(read.FPerformanceStepTc, c.Tc);
    auto copy = read.CreateCopy();
    auto* copied = dynamic_cast<TCCSelection*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->FPerformanceStepTeTyped, c.TeTypedRead);
    EXPECT_EQ(copied->FPerformanceStepTcTyped, c.TcTypedRead);
  }
}

// The head of a table names the temperature its figures were calculated at: a step of 4.5 K lays
// the grid on half kelvins (238.5 K) and on tenths of degF (105.3 degF), which the temperature's
// three significant digits alone read as 238 and 105.
TEST_F(CCDetailsFrame, TheTableHeadsReadTheTemperaturesTheFiguresStandAt) {
  const auto readBack = [](const std::string& Text) {
    std::string invariant = Text;
    std::replace(invariant.begin(), invariant.end(), ',', '.');
    return StrToFloat(invariant);
  };
  for (const int unitSet : {0, 2}) {
    for (const TSelectionKind kind : {TSelectionKind::skCompressor, TSelectionKind::skCondensingUnit}) {
      SCOPED_TRACE(testing::Message() << "unit set " << unitSet << ", kind " << static_cast<int>(kind));
      CreateStandardUnitSet(Units.UnitFamilies(), unitSet)->ApplyToFamiles(Units.UnitFamilies());
      Choose(kind, kind == TSelectionKind::skCompressor ? "R134a" : "R404A");
      Details->UpdatePerformance(*SystemPtr, false);
      TFrameCCPerformance& performance = *Details->CCPerformance();
      performance.EditDTe()->SetValueInSI(4.5);
      performance.EditDTc()->SetValueInSI(4.5);
      emit performance.EditDTc()->exited();
      const TCCPerformanceTables& tables = performance.Tables();
      const TGridCellTable& cells = performance.QuantityFrame(0)->Table().Cells;
      ASSERT_EQ(cells.ColCount(), static_cast<int>(tables.Te.size()) + 1);
      ASSERT_EQ(cells.RowCount(), static_cast<int>(tables.Tc.size()) + 1);
      for (std::size_t i = 0; i < tables.Te.size(); ++i)
        EXPECT_NEAR(readBack(cells.Text(static_cast<int>(i) + 1, 0)), tables.Te[i], 1e-6)
            << "column head " << cells.Text(static_cast<int>(i) + 1, 0);
      for (std::size_t i = 0; i < tables.Tc.size(); ++i)
        EXPECT_NEAR(readBack(cells.Text(0, static_cast<int>(i) + 1)), tables.Tc[i], 1e-6)
            << "row head " << cells.Text(0, static_cast<int>(i) + 1);
    }
  }
}

// A condensing unit shows the regulatory tab that applies to it and reports only that one.
TEST_F(CCDetailsFrame, RegulatoryTabsFollowTheUnit) {
  Choose(TSelectionKind::skCondensingUnit, "R404A");
  EXPECT_EQ(Details->PCAdditional()->tabText(Details->PCAdditional()->indexOf(Details->TSCodeNumber())), "Information");
  struct TCase {
    const char* Unit;
    bool Ecodesign;
    bool AWEF;
    const char* Why;
  };
  for (const TCase& c : {TCase{"OD-40", false, true, "a walk-in unit sold outside the Ecodesign region"},
                         TCase{"QX-40", true, false, "a unit of the Ecodesign region, no walk-in version"}}) {
    TCCComponent* unit = nullptr;
    for (int i = 0; i < Selection->Count(); ++i)
      if (Selection->GetItems(i).ProductID() == c.Unit)
        unit = &Selection->GetItems(i);
    ASSERT_NE(unit, nullptr) << c.Unit << " is no candidate at 3 kW";
    Selection->SetSelected(unit);
    Details->UpdatePerformance(*SystemPtr, false);
    EXPECT_EQ(Details->HasEcodesign(), c.Ecodesign) << c.Why;
    EXPECT_EQ(Details->HasAWEF(), c.AWEF) << c.Why;
    TBaseReportBandList bands;
    Details->AddECOReportItems(bands, false);
    Details->AddAWEFReportItems(bands, false);
    ASSERT_EQ(bands.size(), 1u) << c.Why;
    EXPECT_EQ(bands[0]->Header, c.Ecodesign ? "Ecodesign" : "Annual Walk-in Energy Factor (AWEF)") << c.Why;
  }
}

// The Ecodesign and AWEF pages are a condensing unit's alone: a compressor's details make neither,
// and the first unit shown makes both, after the Information tab, showing what the frames made for
// the unit alone show.
TEST_F(CCDetailsFrame, OnlyACondensingUnitMakesTheRegulatoryPages) {
  Choose(TSelectionKind::skCompressor, "R134a");
  Details->UpdatePerformance(*SystemPtr, false);
  QApplication::processEvents();
  EXPECT_EQ(Details->TSEcoDesign(), nullptr);
  EXPECT_EQ(Details->TSAWEF(), nullptr);
  EXPECT_TRUE(Details->findChildren<TFrameCCEcodesign*>().isEmpty()) << "a compressor made an Ecodesign page";
  EXPECT_TRUE(Details->findChildren<TFrameCCAWEF*>().isEmpty()) << "a compressor made an AWEF page";
  EXPECT_FALSE(Details->HasEcodesign());
  EXPECT_FALSE(Details->HasAWEF());

  const auto cells = [](const QTableView& Grid) {
    std::vector<std::string> texts;
    const QAbstractItemModel& model = *Grid.model();
    for (int r = 0; r < model.rowCount(); ++r)
      for (int c = 0; c < model.columnCount(); ++c)
        texts.push_back(model.index(r, c).data().toString().toStdString());
    return texts;
  };
  Choose(TSelectionKind::skCondensingUnit, "R404A");
  for (const char* id : {"QX-40", "OD-40"}) {
    SCOPED_TRACE(id);
    for (int i = 0; i < Selection->Count(); ++i)
      if (Selection->GetItems(i).ProductID() == id)
        Selection->SetSelected(&Selection->GetItems(i));
    ASSERT_EQ(Selection->Selected()->ProductID(), id) << id << " is no candidate at 3 kW";
    Details->UpdatePerformance(*SystemPtr, false);
    QApplication::processEvents();
    ASSERT_EQ(Details->findChildren<TFrameCCEcodesign*>().size(), 1);
    ASSERT_EQ(Details->findChildren<TFrameCCAWEF*>().size(), 1);
    const QTabWidget& tabs = *Details->PCAdditional();
    const int information = tabs.indexOf(Details->TSCodeNumber());
    EXPECT_EQ(tabs.indexOf(Details->TSEcoDesign()), information + 1);
    EXPECT_EQ(tabs.tabText(information + 1), "Ecodesign");
    EXPECT_EQ(tabs.indexOf(Details->TSAWEF()), information + 2);
    EXPECT_EQ(tabs.tabText(information + 2), "Annual Walk-in Energy Factor (AWEF)");

    auto* unit = dynamic_cast<TCondensingUnitModel*>(Selection->Selected());
    ASSERT_NE(unit, nullptr);
    TFrameCCEcodesign ecodesign;
    TFrameCCAWEF awef;
    const bool rated = ecodesign.UpdateEcodesign(unit);
    const bool walkIn = awef.UpdateAWEF(unit);
    EXPECT_NE(rated, walkIn) << "each sample unit has one of the two";
    EXPECT_EQ(Details->HasEcodesign(), rated);
    EXPECT_EQ(Details->HasAWEF(), walkIn);
    // The tab that applies shows what its frame alone shows.
    if (rated) {
      EXPECT_EQ(cells(*Details->EcoDesign()->SGEcoDesign()), cells(*ecodesign.SGEcoDesign()));
    }
    if (walkIn) {
      EXPECT_EQ(Details->AWEF()->LblAWEFCaption()->text(), awef.LblAWEFCaption()->text());
      EXPECT_EQ(Details->AWEF()->LblAWEF()->text(), awef.LblAWEF()->text());
    }
  }
}

// A product running with its economizer shows the economizer cycle on the details tab and in the
// report.
TEST_F(CCDetailsFrame, TheEconomizerCycleTakesTheStandardTablesPlace) {
  ChooseEconomizerCompressor();
  ASSERT_NE(Selection->Selected(), nullptr);
  ASSERT_TRUE(Selection->Selected()->ActiveEconomizer());
  Details->InitFrame(Selection.get());
  Details->PCAdditional()->setCurrentWidget(Details->TSPerformanceDetails());
  Details->UpdatePerformance(*SystemPtr, false);
  EXPECT_FALSE(Details->SystemEcoPerformance()->isHidden());
  EXPECT_TRUE(Details->SystemPerformance()->isHidden());
  TBaseReportBandList bands;
  Details->AddSysPerformanceReportItems(bands, false);
  ASSERT_EQ(bands.size(), 2u) << "the economizer table has no mass-flow band";
  EXPECT_EQ(bands[1]->Header, "State points");
  const TGridCellTable* statePoints = dynamic_cast<TAdvSGBand&>(*bands[1]).AdvSG();
  ASSERT_NE(statePoints, nullptr);
  EXPECT_EQ(*statePoints, Details->SystemEcoPerformance()->StatePoints().Cells);
}

// A compressor running with its economizer has twelve quantities to show: their tabs fit the
// details as wide as the page leaves them beside the filter column, each tab in view and whole,
// and the economizer's quantities are filled when their tab is shown.
TEST_F(CCDetailsFrame, AnEconomizerCompressorsQuantityTabsFitBesideTheFilters) {
  ChooseEconomizerCompressor();
  ASSERT_NE(Selection->Selected(), nullptr);
  ASSERT_TRUE(Selection->Selected()->ActiveEconomizer());
  // The program's window at 1280 px less the filter column and the page's margins, as high as
  // the details need: a chart keeps the room of its legend and the page scrolls for it.
  Details->resize(965, 330);
  QApplication::processEvents();
  Details->resize(965, std::max(330, Details->minimumSizeHint().height()));
  Details->InitFrame(Selection.get());
  Details->UpdatePerformance(*SystemPtr, false);
  QApplication::processEvents();
  TFrameCCPerformance& performance = *Details->CCPerformance();
  for (int i = 0; i < CCQuantityCount; ++i)
    EXPECT_TRUE(performance.QuantityVisible(i)) << performance.QuantityName(i);
  ASSERT_TRUE(performance.PCMain()->tabBar()->isVisible()) << "the quantities' tabs are in view";
  const std::vector<TLayoutOffence> offences = CheckLayout(*Details, QRect(0, 0, 1280, 800));
  EXPECT_TRUE(offences.empty()) << LayoutOffenceText(offences).toStdString();

  // The economizer's tab, and on it its fourth quantity.
  constexpr int liquid = static_cast<int>(TCCQuantity::ccqTLiquid);
  ASSERT_GE(performance.PCMain()->indexOf(performance.PCEconomizer()), 0);
  auto* frame = qobject_cast<TFrameCCPerformanceTabs*>(
      performance.PCEconomizer()->widget(liquid - static_cast<int>(TCCQuantity::ccqTIntermediate)));
  ASSERT_NE(frame, nullptr);
  performance.PCMain()->setCurrentWidget(performance.PCEconomizer());
  performance.PCEconomizer()->setCurrentWidget(frame);
  EXPECT_EQ(performance.CurrentQuantity(), liquid);
  EXPECT_GT(frame->Table().Cells.RowCount(), 1) << "the liquid temperatures tabulated once their tab is shown";
  QApplication::processEvents();
  Details->resize(965, std::max(330, Details->minimumSizeHint().height()));
  QApplication::processEvents();
  const std::vector<TLayoutOffence> shown = CheckLayout(*Details, QRect(0, 0, 1280, 800));
  EXPECT_TRUE(shown.empty()) << LayoutOffenceText(shown).toStdString();
}

// The quantities' tabs of a compressor, and of one running with its economizer (a tab more),
// with whichever tab is chosen (its caption bold) in each language and unit set: they stand whole
// in the width the page leaves its details beside the filters once it scrolls up and down, its
// scroll bar taking part of that width. The American "Heating capacity [kBTU/h]" chosen made the
// tabs 6 px wider than that, and the last ones stood behind the bar's scroll arrows.
TEST_F(CCDetailsFrame, TheQuantitiesTabsStandWholeBesideThePagesScrollBar) {
  const int width = 965 - QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (const test::TLanguageAndUnits& c : test::LanguagesAndUnitSets) {
    const test::TShownLanguage shown(c.Language);
    CreateStandardUnitSet(Units.UnitFamilies(), c.UnitSet)->ApplyToFamiles(Units.UnitFamilies());
    for (const bool economizer : {false, true}) {
      Details = std::make_unique<TFrameSelectedCCComponentDetails>(&Units);
      Details->resize(width, 600);
      Details->show();
      if (economizer)
        ChooseEconomizerCompressor();
      else
        Selection = RankedSelection(TSelectionKind::skCompressor, "R134a", 3000.0);
      if (!economizer)
        Selection->SetSelected(Selection->Recommended());
      ASSERT_NE(Selection->Selected(), nullptr);
      ASSERT_EQ(Selection->Selected()->ActiveEconomizer(), economizer);
      Details->InitFrame(Selection.get());
      Details->PCAdditional()->setCurrentWidget(Details->TSPerformance());
      Details->UpdatePerformance(*SystemPtr, false);
      QTabWidget& pages = *Details->CCPerformance()->PCMain();
      for (int i = 0; i < pages.count(); ++i) {
        if (!pages.isTabVisible(i))
          continue;
        pages.setCurrentIndex(i);
        QApplication::processEvents();
        Details->resize(width, std::max(600, Details->minimumSizeHint().height()));
        QApplication::processEvents();
        const std::vector<TLayoutOffence> offences = CheckLayout(*Details, QRect(0, 0, 1280, 800));
        EXPECT_TRUE(offences.empty()) << test::Describe(c) << (economizer ? ", economizer" : "") << ", the tab \""
                                      << pages.tabText(i).toStdString() << "\" chosen:\n"
                                      << LayoutOffenceText(offences).toStdString();
      }
    }
  }
  CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
}

// At the least height the page gives its details at 1280 x 800 and as wide as it leaves them
// beside the filters, in American units (the widest readout, "= 44.66 kBTU/h"): the envelope's
// readout line fits, and a performance table shows six of its rows, within that height except
// where the economizer's own bar of quantities stands above it.
TEST_F(CCDetailsFrame, TheEnvelopeReadoutAndThePerformanceTableFitThePagesLeastRoom) {
  CreateStandardUnitSet(Units.UnitFamilies(), 2)->ApplyToFamiles(Units.UnitFamilies());
  static constexpr int PageLeastHeight = 260;
  const auto check = [this](const char* Why) {
    // The page gives the details their least height once they have laid out what they show (a
    // table first shown under the economizer's bar asks for its rows then).
    for (int pass = 0; pass < 2; ++pass) {
      QApplication::processEvents();
      Details->resize(965, std::max(PageLeastHeight, Details->minimumSizeHint().height()));
    }
    QApplication::processEvents();
    const std::vector<TLayoutOffence> offences = CheckLayout(*Details, QRect(0, 0, 1280, 800));
    EXPECT_TRUE(offences.empty()) << Why << ":\n" << LayoutOffenceText(offences).toStdString();
  };
  for (const TSelectionKind kind : {TSelectionKind::skCompressor, TSelectionKind::skCondensingUnit}) {
    Choose(kind, kind == TSelectionKind::skCompressor ? "R134a" : "R404A");
    ASSERT_NE(Selection->Selected(), nullptr);
    Details->PCAdditional()->setCurrentWidget(Details->TSEnvelope());
    Details->UpdatePerformance(*SystemPtr, false);
    ASSERT_FALSE(Details->DrawEnvelope()->ValueTexts().front().isEmpty());
    check("the envelope's readout");
    Details->PCAdditional()->setCurrentWidget(Details->TSPerformance());
    Details->CCPerformance()->RBTable()->setChecked(true);
    check("the performance table");
    EXPECT_LE(Details->minimumSizeHint().height(), PageLeastHeight) << "the table in the page's least room";
  }

  // The economizer's quantities under their second bar: the details grow for the six rows.
  ChooseEconomizerCompressor();
  ASSERT_NE(Selection->Selected(), nullptr);
  Details->InitFrame(Selection.get());
  Details->UpdatePerformance(*SystemPtr, false);
  TFrameCCPerformance& performance = *Details->CCPerformance();
  performance.PCMain()->setCurrentWidget(performance.PCEconomizer());
  check("an economizer quantity's table");
}

// What the "Information" tab shows, as text: whether the code numbers stand, then every grid's
// caption and cells (the code numbers, the parts offered and picked, each data category's).
std::vector<std::string> InformationShown(TFrameCCCodeNumber& Codes) {
  std::vector<std::string> shown{Codes.PanelTop()->isHidden() ? "code numbers hidden" : "code numbers shown"};
  const auto grid = [&shown](const std::string& Caption, const QAbstractItemModel& Model) {
    shown.push_back(Caption);
    for (int r = 0; r < Model.rowCount(); ++r)
      for (int c = 0; c < Model.columnCount(); ++c)
        shown.push_back(Model.index(r, c).data().toString().toStdString() + "|" +
                        Model.index(r, c).data(CodeNumberChosenRole).toString().toStdString());
  };
  grid("codes", *Codes.SGCodeNumbers()->model());
  grid("offered", *Codes.SGSpareParts()->model());
  grid("picked", *Codes.SGSelectedSpareParts()->model());
  for (int i = 0; i < Codes.PCExtra()->count(); ++i)
    shown.push_back("tab " + Codes.PCExtra()->tabText(i).toStdString());
  shown.push_back("in front " + std::to_string(Codes.PCExtra()->currentIndex()));
  for (TCategorySheet* sheet : Codes.CategorySheets())
    grid("category", *sheet->CatFrame->SGCategory()->model());
  return shown;
}

// The Information tab's grids are made when the tab is first shown, not with every product the
// page rates while another tab is in front; made then, they show what a page that had the tab in
// front from the start shows. The report, the bill and the kept choice do not wait for them.
TEST_F(CCDetailsFrame, TheInformationIsMadeWhenItsTabIsFirstShownAndShowsTheSameThen) {
  UseCodeNumberData();
  ASSERT_TRUE(DataModuleCCData().HasData());
  for (const auto& [kind, refrigerant] : {std::pair{TSelectionKind::skCompressor, "R134a"},
                                          std::pair{TSelectionKind::skCondensingUnit, "R404A"}}) {
    SCOPED_TRACE(kind == TSelectionKind::skCompressor ? "compressor" : "condensing unit");
    // The page as it was always made: the Information tab in front when the product is rated.
    TFrameSelectedCCComponentDetails inFront(&Units);
    inFront.resize(1000, 600);
    inFront.show();
    inFront.PCAdditional()->setCurrentWidget(inFront.TSCodeNumber());
    Choose(kind, refrigerant);
    inFront.InitFrame(Selection.get());
    inFront.UpdatePerformance(*SystemPtr, false);
    QApplication::processEvents();
    TBaseReportBandList reportInFront;
    inFront.AddCodeNumReportItems(reportInFront);
    inFront.AddTechDataReportItems(reportInFront, false);
    TBomList bomInFront;
    inFront.GetBOM("Product", bomInFront);
    const TCCPartsChoice keptInFront = Selection->FPartsChoice;

    Details = std::make_unique<TFrameSelectedCCComponentDetails>(&Units);
    Details->resize(1000, 600);
    Details->show();
    Details->InitFrame(Selection.get());
    Details->UpdatePerformance(*SystemPtr, false);
    QApplication::processEvents();
    EXPECT_TRUE(Details->CCCodeNumber()->findChildren<QTableView*>().empty())
        << "the grids are made while the performance tab is in front";
    EXPECT_EQ(Selection->FPartsChoice, keptInFront);
    TBaseReportBandList report;
    Details->AddCodeNumReportItems(report);
    Details->AddTechDataReportItems(report, false);
    ASSERT_EQ(report.size(), reportInFront.size());
    TBomList bom;
    Details->GetBOM("Product", bom);
    ASSERT_EQ(bom.Count(), bomInFront.Count());
    for (int i = 0; i < bom.Count(); ++i)
      EXPECT_EQ(bom.Items(i).CodeNumber, bomInFront.Items(i).CodeNumber);
    EXPECT_TRUE(Details->CCCodeNumber()->findChildren<QTableView*>().empty()) << "the report and the bill make no grids";

    Details->PCAdditional()->setCurrentWidget(Details->TSCodeNumber());
    QApplication::processEvents();
    EXPECT_FALSE(Details->CCCodeNumber()->findChildren<QTableView*>().empty());
    EXPECT_TRUE(Details->CCCodeNumber()->SGCodeNumbers()->isVisible() || kind != TSelectionKind::skCompressor);
    EXPECT_EQ(InformationShown(*Details->CCCodeNumber()), InformationShown(*inFront.CCCodeNumber()));
  }
  SetDataModuleCCData(nullptr);
}

// A chart filled again with labels as wide as before keeps its plot area: the performance and
// envelope charts of a page low enough that their axes take a coarser step than the round one
// keep every figure and title of their axes whole when the same conditions are rated again (a
// preference set switched and back) and across another unit set and back, on each tab shown.
TEST_F(CCDetailsFrame, EveryAxisFigureStaysWholeWhenTheChartsAreFilledAgain) {
  const auto useUnits = [this](int UnitSet) {
    CreateStandardUnitSet(Units.UnitFamilies(), UnitSet)->ApplyToFamiles(Units.UnitFamilies());
    Details->RefreshUnits();
  };
  // The texts the chart in view draws cut to "..." or outside its room, as the layout check
  // names them.
  const auto cutTexts = [this] {
    std::vector<std::string> cut;
    for (const TLayoutOffence& offence : CheckLayout(*Details, QRect(0, 0, 1280, 800)))
      if (offence.What.contains(QStringLiteral("drawing text")))
        cut.push_back((offence.Where + QStringLiteral(": ") + offence.What).toStdString());
    return cut;
  };
  struct TCase {
    TSelectionKind Kind;
    const char* Refrigerant;
    bool Envelope;
  };
  for (const TCase& c : {TCase{TSelectionKind::skCompressor, "R134a", false}, TCase{TSelectionKind::skCompressor, "R134a", true},
                         TCase{TSelectionKind::skCondensingUnit, "R404A", false},
                         TCase{TSelectionKind::skCondensingUnit, "R404A", true}}) {
    SCOPED_TRACE(testing::Message() << (c.Kind == TSelectionKind::skCompressor ? "compressor " : "condensing unit ")
                                    << (c.Envelope ? "envelope" : "performance"));
    useUnits(0);
    Choose(c.Kind, c.Refrigerant);
    ASSERT_NE(Selection->Selected(), nullptr);
    Details->PCAdditional()->setCurrentWidget(c.Envelope ? Details->TSEnvelope() : Details->TSPerformance());
    Details->UpdatePerformance(*SystemPtr, false);
    QChartView& view = c.Envelope ? static_cast<QChartView&>(*Details->DrawEnvelope()->ChartEnvelope())
                                  : *Details->CCPerformance()->QuantityFrame(0)->ChartPerformance();
    // The page's least height, as beside a long list of candidates.
    Details->resize(1000, Details->minimumSizeHint().height());
    QApplication::processEvents();
    const struct {
      const char* What;
      std::function<void()> Do;
    } steps[] = {
        {"first shown", [] {}},
        {"rated again", [&] { Details->UpdatePerformance(*SystemPtr, false); }},
        {"in American units", [&] { useUnits(2); }},
        {"in SI units again", [&] { useUnits(0); }},
        {"rated again once more", [&] { Details->UpdatePerformance(*SystemPtr, false); }},
    };
    for (const auto& step : steps) {
      step.Do();
      QApplication::processEvents();
      ASSERT_TRUE(view.isVisible()) << step.What;
      EXPECT_EQ(cutTexts(), std::vector<std::string>{}) << step.What;
    }
  }
}

// With the code-number database the bill of materials takes the chosen code number and the spare
// parts picked, indented below the product.
TEST_F(CCDetailsFrame, TheBillOfMaterialsCarriesTheSparePartsPicked) {
  UseCodeNumberData();
  ASSERT_TRUE(DataModuleCCData().HasData());
  Details = std::make_unique<TFrameSelectedCCComponentDetails>(&Units);
  Choose(TSelectionKind::skCompressor, "R134a");
  Details->UpdatePerformance(*SystemPtr, false);
  TFrameCCCodeNumber& codes = *Details->CCCodeNumber();
  ASSERT_FALSE(codes.SelectedCodeNumber().empty());
  ASSERT_FALSE(codes.Presenter().AvailableSpareParts().empty());
  codes.SGSpareParts()->selectRow(0);
  codes.BtnAddSparePartClick();
  codes.BtnAddSparePartClick();
  TBomList bom;
  Details->GetBOM("Compressor: x.", bom);
  SetDataModuleCCData(nullptr);
  ASSERT_EQ(bom.Count(), 2) << "the same part twice is one line of two";
  EXPECT_EQ(bom.Items(0).CodeNumber, codes.SelectedCodeNumber());
  EXPECT_EQ(bom.Items(1).Description, "    " + codes.GetSparePartName(0));
  EXPECT_EQ(bom.Items(1).CodeNumber, codes.GetSparePartCode(0));
  EXPECT_EQ(bom.Items(1).Quantity, 2);
}

// A switch of units while the page is out of view (the report in front) renames the quantities'
// tabs; back in view, each tab has the room of its new name, for either product kind, however
// often the switch comes.
TEST_F(CCDetailsFrame, TheQuantitiesRenamedOutOfViewHaveTheRoomOfTheirNamesBackInView) {
  for (const TSelectionKind kind : {TSelectionKind::skCompressor, TSelectionKind::skCondensingUnit}) {
    SCOPED_TRACE(kind == TSelectionKind::skCompressor ? "compressor" : "condensing unit");
    Choose(kind, kind == TSelectionKind::skCompressor ? "R134a" : "R404A");
    Details->PCAdditional()->setCurrentWidget(Details->TSPerformance());
    Details->UpdatePerformance(*SystemPtr, false);
    QApplication::processEvents();
    for (const int unitSet : {2, 1, 2}) {
      Details->hide();
      CreateStandardUnitSet(Units.UnitFamilies(), unitSet)->ApplyToFamiles(Units.UnitFamilies());
      Details->RefreshUnits();
      Details->show();
      QApplication::processEvents();
      const QTabBar& bar = *Details->CCPerformance()->PCMain()->tabBar();
      for (int i = 0; i < bar.count(); ++i) {
        if (!bar.isTabVisible(i))
          continue;
        EXPECT_GE(bar.tabRect(i).width(), bar.fontMetrics().horizontalAdvance(bar.tabText(i)))
            << "unit set " << unitSet << ": the tab \"" << bar.tabText(i).toStdString() << "\"";
      }
    }
    CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
  }
}

// The Ecodesign sheet's figures carry units: a new unit set shows them as a rating in that set
// does.
TEST_F(CCDetailsFrame, TheEcodesignSheetShowsTheUnitsOfANewUnitSetAsARatingInThatSetDoes) {
  Choose(TSelectionKind::skCondensingUnit, "R404A");
  for (int i = 0; i < Selection->Count(); ++i)
    if (Selection->GetItems(i).ProductID() == "QX-40")
      Selection->SetSelected(&Selection->GetItems(i));
  ASSERT_EQ(Selection->Selected()->ProductID(), "QX-40");
  Details->PCAdditional()->setCurrentWidget(Details->TSEcoDesign());
  const auto sheet = [this] {
    const QAbstractItemModel& model = *Details->EcoDesign()->SGEcoDesign()->model();
    std::vector<std::string> cells;
    for (int r = 0; r < model.rowCount(); ++r)
      for (int c = 0; c < model.columnCount(); ++c)
        cells.push_back(model.index(r, c).data().toString().toStdString());
    return cells;
  };
  std::map<int, std::vector<std::string>> rated;
  for (const int unitSet : {1, 2}) {
    CreateStandardUnitSet(Units.UnitFamilies(), unitSet)->ApplyToFamiles(Units.UnitFamilies());
    Details->UpdatePerformance(*SystemPtr, false);
    ASSERT_TRUE(Details->HasEcodesign());
    rated[unitSet] = sheet();
  }
  ASSERT_NE(rated[1], rated[2]) << "the sets show the sheet's figures in other units";
  for (const int unitSet : {1, 2, 1}) {
    SCOPED_TRACE("unit set " + std::to_string(unitSet));
    CreateStandardUnitSet(Units.UnitFamilies(), unitSet)->ApplyToFamiles(Units.UnitFamilies());
    Details->RefreshUnits();
    EXPECT_EQ(sheet(), rated[unitSet]);
  }
}

// The spare parts picked belong to the selection: a saved and reopened project, a copy and a
// rating of the same product again show them, with the code number they were picked for.
TEST_F(CCDetailsFrame, TheSparePartsPickedComeBackReopenedCopiedAndRatedAgain) {
  UseCodeNumberData();
  ASSERT_TRUE(DataModuleCCData().HasData());
  const auto picked = [](const TFrameCCCodeNumber& Codes) {
    std::vector<std::string> codes{Codes.SelectedCodeNumber()};
    for (int i = 0; i < Codes.SparePartCount(); ++i)
      codes.push_back(Codes.GetSparePartCode(i));
    return codes;
  };
  // A page made anew for Shown, as a reopened project or a copy makes it.
  const auto showAnew = [this](std::unique_ptr<TCCSelection> Shown) {
    Details = std::make_unique<TFrameSelectedCCComponentDetails>(&Units);
    Shown->UpdateValidModels(DB);
    Shown->SelectModel();
    Shown->SetSelectedComponent(Selection->Selected()->UniqueSelectionID());
    EXPECT_NE(Shown->Selected(), nullptr);
    Selection = std::move(Shown);
    Details->InitFrame(Selection.get());
    Details->UpdatePerformance(*SystemPtr, false);
    return Details->CCCodeNumber();
  };
  for (const TSelectionKind kind : {TSelectionKind::skCompressor, TSelectionKind::skCondensingUnit}) {
    SCOPED_TRACE(kind == TSelectionKind::skCompressor ? "compressor" : "condensing unit");
    Details = std::make_unique<TFrameSelectedCCComponentDetails>(&Units);
    Choose(kind, kind == TSelectionKind::skCompressor ? "R134a" : "R404A");
    Details->UpdatePerformance(*SystemPtr, false);
    TFrameCCCodeNumber* codes = Details->CCCodeNumber();
    const std::size_t offered = codes->Presenter().AvailableSpareParts().size();
    ASSERT_GT(offered, 0u);
    codes->SGSpareParts()->selectRow(static_cast<int>(offered) - 1);
    codes->BtnAddSparePartClick();
    codes->SGSpareParts()->selectRow(0);
    codes->BtnAddSparePartClick();
    codes->BtnAddSparePartClick();
    const std::vector<std::string> chosen = picked(*codes);
    ASSERT_EQ(chosen.size(), 4u);

    Details->UpdatePerformance(*SystemPtr, false);
    EXPECT_EQ(picked(*Details->CCCodeNumber()), chosen) << "the same product rated again";

    TDataStorage storage(false, "saved");
    Selection->SaveToStorage(storage, "Sel");
    auto reopened = std::make_unique<TCCSelection>(kind);
    reopened->LoadFromStorage(storage, "Sel");
    codes = showAnew(std::move(reopened));
    EXPECT_EQ(picked(*codes), chosen) << "reopened";
    TDataStorage again(false, "again");
    Selection->SaveToStorage(again, "Sel");
    EXPECT_EQ(again.ReadString("Sel", "SpareParts", ""), storage.ReadString("Sel", "SpareParts", ""))
        << "saved again as read";

    auto copy = std::unique_ptr<TCCSelection>(static_cast<TCCSelection*>(Selection->CreateCopy().release()));
    codes = showAnew(std::move(copy));
    EXPECT_EQ(picked(*codes), chosen) << "copied";

    // Another product: its code number drops the picks, in the selection too.
    int other = -1;
    for (int i = 0; i < Selection->Count() && other < 0; ++i)
      if (Selection->GetItems(i).CodeNumbers().Count() > 0 &&
          Selection->GetItems(i).CodeNumbers()[0] != Selection->Selected()->CodeNumbers()[0])
        other = i;
    ASSERT_GE(other, 0);
    Selection->SetSelectedIdx(other);
    Details->UpdatePerformance(*SystemPtr, false);
    EXPECT_EQ(Details->CCCodeNumber()->SparePartCount(), 0);
    EXPECT_TRUE(Selection->FPartsChoice.SpareParts.empty());
  }
  SetDataModuleCCData(nullptr);
}

} // namespace
} // namespace fp
