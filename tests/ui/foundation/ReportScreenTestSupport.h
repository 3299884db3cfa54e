#pragma once
// Selection screens for the tests of the report screen: each holds a selection of its own with a
// few report items, adds one band per report item it is asked for (and records the flags it was
// given), and lists one header and its products in the bill of materials. A page control holds
// them as the main window does, the last tab being the new-selection tab.

#include <QChartView>
#include <QLabel>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "selections/CFrostplannerSelection.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/CSelectionFrame.h"

namespace fp::test {

class TRecordingFrame final : public TSelectionFrame {
public:
  // A selection called Name with the report items "Conditions", "Candidates" and "Pictures".
  explicit TRecordingFrame(const std::string& Name, double Price = 0.0)
      : FSelection(std::make_unique<TFrostplannerSelection>(TSelectionKind::skLineCalculation)), FPrice(Price) {
    FSelection->SetSelectionName(Name);
    for (const char* caption : {"Conditions", "Candidates", "Pictures"})
      FSelection->ReportItems().Add(std::make_unique<TReportItem>(caption, true));
    InitFrame(FSelection.get(), false);
  }

  // With RemakesItems, as a screen that recalculates: its report items made anew, each ticked as
  // the one of its caption was.
  void RefreshSelection() override {
    if (!RemakesItems)
      return;
    TReportItemList& items = FSelection->ReportItems();
    TReportItemList old;
    old.Assign(items);
    items.Clear();
    for (int i = 0; i < old.Count(); ++i)
      items.Add(std::make_unique<TReportItem>(old.Items(i).ReportItemCaption, old.Items(i).ReportItemIncluded));
  }
  void RefreshStyle() override {}
  void RefreshRefrigerants() override {}
  bool GetHasSelection() const override { return HasSomething; }
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override {
    Flags.push_back(ItemsToAdd);
    for (std::size_t i = 0; i < ItemsToAdd.size(); ++i) {
      if (!ItemsToAdd[i])
        continue;
      if (i == 2 && Chart != nullptr) {
        auto chart = std::make_unique<TChartBand>();
        chart->Header = ReportCaption() + ": Pictures";
        chart->TakeChart(*Chart);
        BandList.push_back(std::move(chart));
        continue;
      }
      if (i == 1 && Candidates.ColCount() > 0) {
        auto grid = std::make_unique<TAdvSGBand>();
        grid->Header = ReportCaption() + ": Candidates";
        grid->SetAdvSG(Candidates);
        grid->Transpose = false;
        grid->LastRow = Candidates.RowCount() - 1;
        grid->LastCol = Candidates.ColCount() - 1;
        BandList.push_back(std::move(grid));
        continue;
      }
      auto band = std::make_unique<TColumnBand>();
      band->Header = ReportCaption() + ": " + Selection()->ReportItems().Items(static_cast<int>(i)).ReportItemCaption;
      AddColumnValue(band->LeftColumn(), "Evaporating temperature", "-10.0", "°C");
      AddColumnValue(band->RightColumn(), "Cooling capacity", "25.0", "kW");
      BandList.push_back(std::move(band));
      if (AfterEachBand)
        AfterEachBand();
    }
  }
  void OnePageReport(TBaseReportBandList& BandList) override {
    auto band = std::make_unique<TColumnBand>();
    band->Header = ReportCaption() + " in short";
    AddColumnValue(band->LeftColumn(), "Cooling capacity", "25.0", "kW");
    BandList.push_back(std::move(band));
  }
  void GetBOM(TBomList& AList) override {
    AList.AddHeader(ReportCaption());
    AList.AddBOMItem("Solenoid valve NV 20", "018F4133", "", FPrice);
    AList.AddBOMItem("Solenoid valve NV 20", "018F4133", "", FPrice);
    AList.AddBOMItem("Valve station QVZ 25", "148H3001", "QVZ-25-2-25SMXMXXXXXXXX25XX", 0.0);
  }

  TFrostplannerSelection& OwnSelection() { return *FSelection; }

  bool HasSomething = true;
  bool RemakesItems = false;
  // The flags of every AddReportItems call.
  std::vector<std::vector<bool>> Flags;
  // Called after each band AddReportItems adds, as a screen that makes a part for it.
  std::function<void()> AfterEachBand;
  // The candidates' grid as the screen shows it; with columns, "Candidates" prints a copy of it.
  TGridCellTable Candidates;
  // A chart of the screen's own (a child of it); with one, "Pictures" prints it.
  QChartView* Chart = nullptr;

private:
  std::unique_ptr<TFrostplannerSelection> FSelection;
  double FPrice;
};

// The main window's selection tabs: one sheet per frame (captioned with the selection's name),
// then the new-selection tab. The frames belong to their sheets.
inline std::vector<TRecordingFrame*> FillMainPageControl(QTabWidget& Pages, const std::vector<std::string>& Names,
                                                         double Price = 0.0) {
  std::vector<TRecordingFrame*> frames;
  for (const std::string& name : Names) {
    auto* sheet = new selectionframe::TFrameSheet();
    auto* frame = new TRecordingFrame(name, Price);
    sheet->AlignClient(frame);
    sheet->ClientFrame = frame;
    Pages.addTab(sheet, QString::fromStdString(name));
    frames.push_back(frame);
  }
  Pages.addTab(new QLabel(QStringLiteral("New selection")), QStringLiteral("+"));
  return frames;
}

} // namespace fp::test
