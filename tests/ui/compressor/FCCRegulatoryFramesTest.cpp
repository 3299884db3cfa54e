// The Ecodesign, AWEF and economizer frames on Qt's offscreen platform: the sheet's merged rows
// reach the grid, the report bands carry what the tabs show, and a frame without a selection
// hides its table.
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTableView>

#include <gtest/gtest.h>

#include "CompressorScreensTestSupport.h"
#include "compressors/CCompressorModel.h"
#include "ui/compressor/FCCAWEF.h"
#include "ui/compressor/FCCEcodesign.h"
#include "ui/compressor/FSystemEcoLogPh.h"
#include "ui/foundation/ULayoutCheck.h"
#include "units/CUnitFamily.h"

namespace fp::test {
namespace {

class RegulatoryFrames : public TWithSampleCompressors {};

TEST_F(RegulatoryFrames, EcodesignSheetWithMergedRowsAndItsBand) {
  TFrameCCEcodesign frame;
  frame.resize(600, 700);
  TCondensingUnitModel& unit = SampleUnit("QX-40");
  unit.Regions().Clear();
  ASSERT_TRUE(frame.UpdateEcodesign(&unit)) << "no region list counts as every region";
  QTableView* grid = frame.SGEcoDesign();
  const int columns = grid->model()->columnCount();
  EXPECT_EQ(grid->columnSpan(0, 0), columns) << "the model row spans the sheet";
  EXPECT_EQ(grid->columnSpan(2, 0), 1) << "the column heads do not";

  TBaseReportBandList bands;
  frame.AddEcodesignData(bands, true);
  ASSERT_EQ(bands.size(), 1u);
  auto* band = dynamic_cast<TAdvSGBand*>(bands[0].get());
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->Header, "Ecodesign");
  ASSERT_NE(band->AdvSG(), nullptr);
  EXPECT_EQ(*band->AdvSG(), frame.Presenter().Sheet().Cells);
  EXPECT_FALSE(band->Transpose);
  EXPECT_EQ(band->FixedRows, 0);
  EXPECT_EQ(band->FixedCols, 0);
  EXPECT_TRUE(band->NewPage);
}

// The sheet's columns are wide enough for every text as the grid itself draws it, the titles that
// span the sheet ("Parameters at part load and ambient temperature 288 K") above all: a text drawn
// whole may take a pixel more than its letters' widths add up to. Every temperature unit names
// the rating points with texts of other widths.
TEST_F(RegulatoryFrames, EveryTextOfTheEcodesignSheetFitsItsCellInEveryTemperatureUnit) {
  TUnitConvFamily& temperature = Units.TemperatureUnit();
  const int chosen = temperature.SelectedUnitIdx();
  for (TCapacityControl control : {TCapacityControl::ccFixedSpeed, TCapacityControl::ccVariableSpeed})
    for (int u = 0; u < temperature.NumUnits(); ++u) {
      temperature.SetSelectedUnitIdx(u);
      SCOPED_TRACE(testing::Message() << "capacity control " << static_cast<int>(control) << ", "
                                      << temperature.UnitString());
      TFrameCCEcodesign frame;
      frame.resize(1200, 900);
      TCondensingUnitModel& unit = SampleUnit("QX-40");
      unit.Regions().Clear();
      unit.CapacityControl = control;
      ASSERT_TRUE(frame.UpdateEcodesign(&unit));
      frame.show();
      QApplication::processEvents();
      EXPECT_EQ(LayoutOffenceText(CheckLayout(frame, QRect(0, 0, 4000, 4000))).toStdString(), "");
    }
  temperature.SetSelectedUnitIdx(chosen);
}

TEST_F(RegulatoryFrames, AWEFBandHoldsTheTwoLinesAndNoGrid) {
  TFrameCCAWEF frame;
  ASSERT_TRUE(frame.UpdateAWEF(&SampleUnit("OD-40")));
  EXPECT_TRUE(frame.LblAWEF()->text().startsWith("AWEF "));
  EXPECT_FALSE(frame.SGAWEF()->isVisibleTo(&frame));
  TBaseReportBandList bands;
  frame.AddAWEFData(bands, false);
  ASSERT_EQ(bands.size(), 1u);
  auto* band = dynamic_cast<TColumnBand*>(bands[0].get());
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->Header, "Annual Walk-in Energy Factor (AWEF)");
  ASSERT_EQ(band->InfoLines().size(), 2u);
  EXPECT_EQ(band->InfoLines()[0]->HeaderStr, frame.LblAWEFCaption()->text().toStdString());
  EXPECT_EQ(band->InfoLines()[1]->HeaderStr, frame.LblAWEF()->text().toStdString());
  EXPECT_FALSE(frame.UpdateAWEF(&SampleUnit("QX-40")));
}

TEST_F(RegulatoryFrames, EconomizerFrameWithoutASelectionHidesItsTable) {
  TFrameSystemEcoLogPh frame;
  frame.show();
  auto selection = NewSelection(TSelectionKind::skCompressor, "R404A", K0 - 35.0, K0 + 40.0);
  selection->UpdateValidModels(DB);
  selection->SelectModel();
  TCCComponent* product = nullptr;
  for (int i = 0; i < selection->Count(); ++i)
    if (selection->GetItems(i).ProductID() == "SLE-90" && selection->GetItems(i).ActiveEconomizer())
      product = &selection->GetItems(i);
  ASSERT_NE(product, nullptr);
  frame.AddSystem(selection.get(), product);
  EXPECT_TRUE(frame.PanelTable()->isVisible());
  EXPECT_TRUE(frame.SBLeft()->isVisible());
  EXPECT_FALSE(frame.ImagePI().isNull()) << "the P&I scheme is drawn";
  EXPECT_FALSE(frame.ImageLogPH().isNull());
  EXPECT_EQ(frame.SGStatePoints()->model()->rowCount(), 19);
  TBaseReportBandList bands;
  frame.AddReportItems(bands, true);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0]->Header, "System diagrams");
  EXPECT_EQ(dynamic_cast<TAdvSGBand&>(*bands[0]).Bitmaps().size(), 2u);
  EXPECT_EQ(bands[1]->Header, "State points");
  EXPECT_TRUE(bands[1]->NewPage);

  frame.AddSystem(nullptr, product);
  EXPECT_FALSE(frame.PanelTable()->isVisible());
  EXPECT_FALSE(frame.SBLeft()->isVisible());
}

} // namespace
} // namespace fp::test
