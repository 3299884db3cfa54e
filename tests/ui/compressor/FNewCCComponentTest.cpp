// The compressor page on Qt's offscreen platform over the sample databases: opening a selection
// fills the grid with the green recommendation chosen, a filter that leaves nothing shows the
// message on every search, hides the candidates and keeps the chosen model for saving, and the
// grid's tree, header clicks and export answer the user.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "CompressorScreensTestSupport.h"
#include "compressors/CCCComponent.h"
#include "compressors/CCapacityStep.h"
#include "compressors/CCCPerformanceDB.h"
#include "model/CDataStorage.h"
#include "selections/CCCFilter.h"
#include "session/CPictureDatabase.h"
#include "session/CResultColumns.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/compressor/FCCCodeNumber.h"
#include "ui/compressor/FCCOperatingConditions.h"
#include "ui/compressor/FCCSelectionFilter.h"
#include "ui/compressor/FCCSelectionGrid.h"
#include "ui/compressor/FNewCCComponent.h"
#include "ui/compressor/FSelectedCCComponentDetails.h"
#include "ui/compressor/UCCFilterPresenter.h"
#include "properties/UText.h"
#include "ui/foundation/CBomList.h"
#include "ui/compressor/UCCCodeNumbers.h"
#include "ui/compressor/UCCDetails.h"
#include "ui/compressor/UCCScreenServices.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UCandidateGridDelegates.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/ULongWork.h"

namespace fp {
namespace {


class CCPage : public test::TWithSampleCompressors {
protected:
  void SetUp() override {
    test::TWithSampleCompressors::SetUp();
    if (HasFatalFailure())
      return;
    // The page searches the process-wide database.
    ASSERT_TRUE(GetCCPerformanceDB().LoadCCPerformanceDB((test::ProgramFolder() / "CCPerformanceDB.db3").string()));
    SetImagesDataModule(
        std::make_unique<TImagesDataModule>(nullptr, (test::ProgramFolder() / "PictureDB.db3").string()));
    FPreviousServices = SetCCScreenServices({&Columns, nullptr});
  }
  void TearDown() override {
    Page.reset();
    Selection.reset();
    SetCCScreenServices(FPreviousServices);
    SetImagesDataModule(nullptr);
    ResetPictureDatabase();
    test::TWithSampleCompressors::TearDown();
  }

  void Open(const std::string& Refrigerant, const std::function<void(TCCSelection&)>& Prepare = {},
            TSelectionKind Kind = TSelectionKind::skCompressor, bool ApplySelections = false) {
    // A page never outlives the selection it shows.
    Page.reset();
    Selection = SampleSelection(Kind, Refrigerant, 3000.0);
    if (Prepare)
      Prepare(*Selection);
    Page = std::make_unique<TFrameNewCCComponent>(&Units);
    Page->resize(1200, 800);
    Page->InitFrame(Selection.get(), ApplySelections);
    Page->show();
    QApplication::processEvents();
  }
  TCCSelectionGridPresenter& Grid() const { return Page->SelectionGrid()->Grid(); }
  // The grid as the engineer reads it: the captions, then every row, and the label over it.
  std::vector<std::string> GridTexts() const {
    std::vector<std::string> texts;
    for (int column = 0; column < Grid().ColumnCount(); ++column)
      texts.push_back(Grid().ColumnCaption(column));
    for (int row = 1; row <= Grid().RowCount(); ++row)
      for (int column = 0; column < Grid().ColumnCount(); ++column)
        texts.push_back(Grid().CellText(row, column));
    texts.push_back(Page->LblSelection()->text().toStdString());
    return texts;
  }
  void UseUnitSet(int Kind) { CreateStandardUnitSet(Units.UnitFamilies(), Kind)->ApplyToFamiles(Units.UnitFamilies()); }

  TColumnHandlerList Columns;
  std::unique_ptr<TCCSelection> Selection;
  std::unique_ptr<TFrameNewCCComponent> Page;

private:
  TCCScreenServices FPreviousServices;
};

// Made among other screens under a progress bar (the report's), the page's larger parts - a chart
// per quantity, each detail tab, the candidates - are parts of their own between which the window
// runs its events; made for its own tab, in one piece.
TEST_F(CCPage, MadeAmongOtherScreensTheWindowRunsItsEventsBetweenItsParts) {
  int ranEvents = 0;
  // Every part outlasts its slice.
  std::chrono::steady_clock::time_point now;
  TSlices slices(std::chrono::milliseconds(40), [&now] { return now += std::chrono::seconds(1); },
                 [&ranEvents] { ++ranEvents; });
  {
    const TScreenPartsAnswer answering(slices);
    TFrameNewCCComponent page(&Units);
  }
  EXPECT_GE(ranEvents, CCQuantityCount + 4);
  ranEvents = 0;
  TFrameNewCCComponent alone(&Units);
  EXPECT_EQ(ranEvents, 0);
}

TEST_F(CCPage, OpeningASelectionChoosesTheGreenRecommendation) {
  Open("R134a");
  ASSERT_TRUE(Page->SelectionShown());
  EXPECT_TRUE(User.Messages.empty());
  ASSERT_GT(Grid().RowCount(), 0);
  EXPECT_EQ(Selection->Selected(), Selection->Recommended());
  const int row = Grid().RecommendedRow();
  EXPECT_EQ(Grid().SelectedRow(), row);
  const QModelIndex index = Page->SelectionGrid()->Model()->IndexOfGridRow(row, Grid().ModelColumn());
  EXPECT_EQ(index.data(Qt::BackgroundRole).value<QColor>(), QColor(0x7C, 0xCA, 0x62));
  EXPECT_EQ(Page->SelectionGrid()->Model()->IndexOfGridRow(row, Grid().RadioColumn()).data(Qt::CheckStateRole).toInt(),
            Qt::Checked);
  EXPECT_EQ(Page->LblSelection()->text().toStdString().rfind(
                "Selection: " + Selection->Selected()->ProductID() + ", R134a", 0),
            0u);
  // The five fixed pages, then one page per performance quantity: the economizer ones (this
  // model has none active) listed but not offered.
  ASSERT_EQ(Selection->ReportItems().Count(), 5 + 12);
  EXPECT_EQ(Selection->ReportItems().Items(5).ReportItemCaption, "Cooling capacity");
  EXPECT_TRUE(Selection->ReportItems().Items(5).ReportItemVisible);
  EXPECT_FALSE(Selection->ReportItems().Items(5).ReportItemIncluded);
  EXPECT_FALSE(Selection->ReportItems().Items(5 + 6).ReportItemVisible);

  // The report: the conditions, then the candidates around the chosen one, then its code number.
  TBaseReportBandList bands;
  Page->AddReportItems(bands, {true});
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[2]->Header, "Selected code number and spare parts");
  const auto* band = dynamic_cast<const TAdvSGBand*>(bands[1].get());
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->Header.rfind("Selection: " + Selection->Selected()->ProductID(), 0), 0u);
  EXPECT_EQ(band->SelectedRow, row);
  TBomList bom;
  Page->GetBOM(bom);
  ASSERT_EQ(bom.Count(), 1);
}

// A change of units shows the candidates as they were rated, in the new units, and back in the
// first units every text as it was. Their figures come from what was rated: figures changed behind
// the page's back show until a recalculation rates them again.
TEST_F(CCPage, AChangeOfUnitsShowsTheRatedCandidatesWithoutRatingThemAgain) {
  UseUnitSet(1);
  Open("R134a");
  ASSERT_GT(Grid().RowCount(), 0);
  const std::vector<std::string> international = GridTexts();
  const TCCComponent* chosen = Selection->Selected();

  UseUnitSet(2);
  Page->RefreshUnits();
  const std::vector<std::string> american = GridTexts();
  EXPECT_NE(american, international);
  EXPECT_EQ(std::count(american.begin(), american.end(), "Cooling [kW]"), 0);
  EXPECT_EQ(Selection->Selected(), chosen) << "the chosen model stays";
  UseUnitSet(1);
  Page->RefreshUnits();
  EXPECT_EQ(GridTexts(), international) << "back in the first units";

  TCCCandidates& candidates = Selection->Candidates();
  for (int i = 0; i < candidates.Count(); ++i)
    if (TCapacityStepResult* result = candidates.Items(i).CapResult())
      result->Qe *= 2.0;
  Page->RefreshUnits();
  EXPECT_NE(GridTexts(), international) << "the figures as kept: nothing was rated";
  Page->RefreshSelection();
  EXPECT_EQ(GridTexts(), international) << "a recalculation rates them again";
}

// The reason names the conditions in the units in force: a change of units writes it again, and
// back in the first units it reads as it did.
TEST_F(CCPage, TheReasonForNoCandidatesFollowsTheUnits) {
  UseUnitSet(1);
  // Evaporating at -75 degC: far below any R134a envelope.
  Open("R134a", [](TCCSelection& S) { S.OperatingConditions().EvapOpCond().SetTe(test::K0 - 75.0); });
  ASSERT_FALSE(Page->LblNoCandidates()->isHidden());
  EXPECT_EQ(User.Messages.size(), 1u) << "the search of the opening page found nothing";
  const QString international = Page->LblNoCandidates()->text();
  EXPECT_TRUE(international.contains(QStringLiteral("evaporating at -75.0 °C"))) << international.toStdString();

  UseUnitSet(2);
  Page->RefreshUnits();
  const QString american = Page->LblNoCandidates()->text();
  EXPECT_TRUE(american.contains(QStringLiteral("evaporating at -103.0 °F"))) << american.toStdString();
  EXPECT_FALSE(american.contains(QStringLiteral("°C"))) << american.toStdString();
  UseUnitSet(1);
  Page->RefreshUnits();
  EXPECT_EQ(Page->LblNoCandidates()->text(), international);
  EXPECT_EQ(User.Messages.size(), 1u) << "other units search nothing again";
}

// Every page of a compressor chosen: the envelope chart, the state points, the coefficient grids
// and two bands (chart and table) of each quantity the product offers; the bill of materials
// names the model with its code number.
TEST_F(CCPage, TheReportPrintsTheChosenDetailPages) {
  Open("R134a");
  ASSERT_TRUE(Page->SelectionShown());
  ASSERT_NE(Page->SelectedDetails(), nullptr);
  EXPECT_FALSE(Page->PanelDetailsParent()->isHidden());
  const int items = Selection->ReportItems().Count();
  TBaseReportBandList bands;
  Page->AddReportItems(bands, std::vector<bool>(static_cast<std::size_t>(items), true));
  int charts = 0, grids = 0;
  for (const auto& band : bands) {
    charts += dynamic_cast<const TChartBand*>(band.get()) != nullptr ? 1 : 0;
    grids += dynamic_cast<const TAdvSGBand*>(band.get()) != nullptr ? 1 : 0;
  }
  // The envelope and six quantities as charts; the candidates, the state points, one grid per
  // speed step and six quantity tables as grids.
  EXPECT_EQ(charts, 1 + 6);
  EXPECT_GE(grids, 1 + 1 + Selection->Selected()->NumCapacitySteps() + 6);
  TBomList bom;
  Page->GetBOM(bom);
  ASSERT_EQ(bom.Count(), 1);
  EXPECT_EQ(bom.Items(0).CodeNumber, Trim(Selection->Selected()->CodeNumbers().Count() > 0
                                              ? Selection->Selected()->CodeNumbers()[0]
                                              : std::string()));
}

// A change that leaves no candidate: the error message with its reason, after every search that
// ends without candidates, the candidates hidden, the grid refusing clicks, and the chosen model
// still what a save writes; the reason also stays on the page where the candidates stood, and
// candidates found again take it away without a message.
TEST_F(CCPage, EverySearchWithoutCandidatesSaysSoAndKeepsTheChosenModel) {
  // Fixed-speed compressors only: no propylene one of the sample runs on 60 Hz.
  Open("R1270", [](TCCSelection& S) {
    S.CCFilter().SetCapacityControls(TCompressorType::ctRecip, {TCapacityControl::ccFixedSpeed});
    S.CCFilter().SetCapacityControls(TCompressorType::ctScroll, {TCapacityControl::ccFixedSpeed});
  });
  ASSERT_TRUE(Page->SelectionShown());
  EXPECT_TRUE(Page->LblNoCandidates()->isHidden());
  const std::string chosen = Selection->Selected()->UniqueSelectionID();
  const std::string reason = "No compressors available for the selected filters or operating conditions.\n"
                             "No R1270 compressor in the catalogue passes the selected filters.";
  Page->FilterFrame()->Presenter().PowerSupplyClicked(TPowerSupply::ps60Hz);
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0].Kind, TMessageKind::mkError);
  EXPECT_EQ(User.Messages[0].Text, reason);
  EXPECT_FALSE(Page->LblNoCandidates()->isHidden());
  EXPECT_EQ(Page->LblNoCandidates()->text().toStdString(), reason);
  EXPECT_FALSE(Page->SelectionShown());
  EXPECT_TRUE(Page->PanelSelectionParent()->isHidden());
  EXPECT_TRUE(Page->SelectionGrid()->InvalidSelection());
  EXPECT_EQ(Selection->Count(), 0);
  EXPECT_EQ(Selection->SelectedComponentID(), chosen);
  TBomList bom;
  Page->GetBOM(bom);
  EXPECT_EQ(bom.Count(), 0);

  // Every further search that still finds nothing says it again.
  for (int edit = 0; edit < 4; ++edit)
    emit Page->OpCondFrame()->capacityChanged();
  EXPECT_EQ(User.Messages.size(), 5u);
  EXPECT_EQ(User.Messages.back().Text, reason);
  EXPECT_FALSE(Page->LblNoCandidates()->isHidden());
  EXPECT_TRUE(Page->SelectionGrid()->InvalidSelection());
  EXPECT_EQ(Selection->SelectedComponentID(), chosen);

  // Back to 50 Hz: candidates again, no message, the reason gone.
  Page->FilterFrame()->Presenter().PowerSupplyClicked(TPowerSupply::ps50Hz);
  EXPECT_EQ(User.Messages.size(), 5u);
  EXPECT_TRUE(Page->SelectionShown());
  EXPECT_TRUE(Page->LblNoCandidates()->isHidden());
  EXPECT_FALSE(Page->SelectionGrid()->InvalidSelection());
}

// The cell delegate's view of a cell, as the grid paints it.
class TCellLook : public TCandidateCellDelegate {
public:
  using TCandidateCellDelegate::initStyleOption;
};

// The sample's R448A compressors are all far larger than a 3 kW duty: every row is red for its
// match. Each says why wherever the pointer rests on it, and the chosen one stays red.
TEST_F(CCPage, EveryRedRowSaysWhyOnEachCellAndTheChosenOneStaysRed) {
  Open("R448A");
  // The factory match window of every pre-defined preference set.
  Grid().MatchLimits = [] { return TCCMatchLimits{90.0, 110.0}; };
  Page->RefreshSelection();
  ASSERT_GT(Grid().RowCount(), 1);
  TFrameCCSelectionGrid& frame = *Page->SelectionGrid();
  int red = 0;
  for (int row = 1; row <= Grid().RowCount(); ++row) {
    if (Grid().Row(row).State == 0)
      continue;
    ++red;
    const std::string reason = Grid().MatchBalloon(row).second;
    ASSERT_FALSE(reason.empty()) << "row " << row;
    for (int column = 0; column < Grid().ColumnCount(); ++column) {
      const QString tip = frame.Model()->IndexOfGridRow(row, column).data(Qt::ToolTipRole).toString();
      EXPECT_TRUE(tip.contains(QString::fromStdString(reason).toHtmlEscaped()))
          << "row " << row << ", column " << column << ": " << tip.toStdString();
    }
  }
  ASSERT_GT(red, 0) << "the sample lists no R448A compressor outside the match window at 3 kW";

  const int chosen = Grid().SelectedRow();
  ASSERT_GT(chosen, 0);
  ASSERT_NE(Grid().Row(chosen).State, 0) << "the chosen R448A compressor is expected outside the window";
  TCellLook look;
  QStyleOptionViewItem option;
  option.state |= QStyle::State_Selected;
  look.initStyleOption(&option, frame.Model()->IndexOfGridRow(chosen, Grid().ModelColumn()));
  EXPECT_EQ(option.palette.color(QPalette::HighlightedText), QColor(0xFF, 0x00, 0x00));
  EXPECT_NE(Page->LblSelection()->text().toStdString().find(Grid().MatchBalloon(chosen).second), std::string::npos)
      << Page->LblSelection()->text().toStdString();
}

// Variable-speed products fold their speed rows under the head; a header click sorts and keeps
// the choice; the export writes a workbook.
TEST_F(CCPage, TheGridFoldsModeRowsSortsOnHeaderClicksAndExports) {
  Open("R134a");
  ASSERT_GT(Grid().Nodes().Count(), 0) << "the sample database lists no R134a product with several modes";
  TFrameCCSelectionGrid& frame = *Page->SelectionGrid();
  QTreeView* view = frame.SGSelections();
  const int head = Grid().Nodes()[0].StartRow;
  const QModelIndex headIndex = frame.Model()->IndexOfGridRow(head, 0);
  EXPECT_EQ(frame.Model()->rowCount(headIndex), Grid().Nodes()[0].RowSpan - 1);
  if (Grid().Nodes().HeadRowOf(Grid().SelectedRow()) != head) {
    EXPECT_FALSE(view->isExpanded(headIndex));
  }

  const TCCComponent* chosen = Selection->Selected();
  const int column = Grid().FirstItemColumn() + 5;  // cooling capacity in the default order
  ASSERT_LT(column, Grid().MatchColumn());
  emit view->header()->sectionClicked(column);
  EXPECT_EQ(Selection->Selected(), chosen);
  EXPECT_EQ(Grid().CurrentSortDirection(), TSortDirection::sdDescending);
  EXPECT_EQ(frame.Model()->GridRow(view->currentIndex()), Grid().SelectedRow());

  QTemporaryDir folder;
  const QString file = folder.filePath("candidates.xlsx");
  frame.ExportMenu().ExportShowInExcel = false;
  ASSERT_TRUE(frame.ExportMenu().ExportToFile(file));
  EXPECT_GT(std::filesystem::file_size(file.toStdString()), 0u);
}

// A reopened selection gets back the candidate saved with it (its ID compared without regard to
// case) instead of the recommended one; a condensing unit saved in family mode reopens in filter
// mode.
TEST_F(CCPage, AReopenedSelectionGetsItsSavedCandidateBack) {
  const auto ranked = RankedSelection(TSelectionKind::skCompressor, "R134a", 3000.0);
  ASSERT_GE(ranked->Count(), 2);
  const TCCComponent& other = ranked->GetItems(ranked->RecommendedIdx() == 0 ? ranked->Count() - 1 : 0);
  std::string saved = other.UniqueSelectionID();
  for (char& ch : saved)
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  Open("R134a", [&saved](TCCSelection& S) { S.SetSelectedComponentID(saved); }, TSelectionKind::skCompressor, true);
  ASSERT_NE(Selection->Selected(), nullptr);
  EXPECT_EQ(Selection->Selected()->UniqueSelectionID(), other.UniqueSelectionID());
  EXPECT_NE(Selection->Selected(), Selection->Recommended());
  EXPECT_EQ(Grid().Row(Grid().SelectedRow()).Candidate, Selection->Selected());

  Open("R404A", [](TCCSelection& S) {
    S.CCFilter().FSelectionMode = TCCSelectionMode::csmFamily;
    S.CCFilter().FTypeName = "Quellix";
  }, TSelectionKind::skCondensingUnit);
  EXPECT_EQ(Selection->CCFilter().FSelectionMode, TCCSelectionMode::csmFilter);
  EXPECT_EQ(Page->FilterFrame()->CCSelectionMode(), TCCSelectionMode::csmFilter);
  EXPECT_TRUE(Page->SelectionShown());
}

// A condensing unit chosen by its code number is chosen by that code number again once the
// project is saved and reopened: the entry, the one candidate and the mode come back, for the
// first and the last entry of the list alike.
TEST_F(CCPage, AReopenedCondensingUnitChosenByCodeNumberKeepsIt) {
  Open("R404A", {}, TSelectionKind::skCondensingUnit);
  auto& filter = dynamic_cast<TCondensingUnitFilterPresenter&>(Page->FilterFrame()->Presenter());
  const std::vector<std::string> entries = filter.CodeNumberItems();
  ASSERT_GE(entries.size(), 2U);
  for (const std::string& entry : {entries.front(), entries.back()}) {
    SCOPED_TRACE(entry);
    Open("R404A", {}, TSelectionKind::skCondensingUnit);
    auto& chosen = dynamic_cast<TCondensingUnitFilterPresenter&>(Page->FilterFrame()->Presenter());
    chosen.CodeNumberTextChanged(entry);
    ASSERT_EQ(Selection->CCFilter().FSelectionMode, TCCSelectionMode::csmSpecificCode);
    ASSERT_EQ(Selection->Count(), 1);
    const std::string product = Selection->GetItems(0).UniqueSelectionID();
    TDataStorage storage(false, "saved");
    Selection->SaveToStorage(storage, "Sel");

    Open("R404A", [&storage](TCCSelection& S) { S.LoadFromStorage(storage, "Sel"); },
         TSelectionKind::skCondensingUnit, true);
    auto& reopened = dynamic_cast<TCondensingUnitFilterPresenter&>(Page->FilterFrame()->Presenter());
    EXPECT_EQ(reopened.CodeNumberText(), entry);
    EXPECT_EQ(Page->FilterFrame()->CCSelectionMode(), TCCSelectionMode::csmSpecificCode);
    EXPECT_EQ(Selection->CCFilter().FSelectionMode, TCCSelectionMode::csmSpecificCode);
    ASSERT_EQ(Selection->Count(), 1);
    EXPECT_EQ(Selection->GetItems(0).UniqueSelectionID(), product);
  }
}

// A model other than the one a search chooses first, saved with a spare part picked on it:
// reopened, the page comes back to that model with its code number and the part, and the
// selection still keeps them for the next save, for a compressor and a condensing unit alike.
TEST_F(CCPage, AReopenedModelKeepsTheSparePartsPickedOnIt) {
  UseCodeNumberData();
  ASSERT_TRUE(DataModuleCCData().HasData());
  struct TCase {
    TSelectionKind Kind;
    const char* Refrigerant;
  };
  for (const TCase& c : {TCase{TSelectionKind::skCompressor, "R134a"}, TCase{TSelectionKind::skCondensingUnit, "R404A"}}) {
    const bool compressor = c.Kind == TSelectionKind::skCompressor;
    SCOPED_TRACE(compressor ? "compressor" : "condensing unit");
    Open(c.Refrigerant, {}, c.Kind);
    ASSERT_NE(Selection->Selected(), nullptr);
    const std::string first = Selection->Selected()->CodeNumbers()[0];
    // A candidate of another code number that offers spare parts.
    std::string saved;
    TCCPartsChoice kept;
    for (int i = 0; i < Selection->Count() && saved.empty(); ++i) {
      TCCComponent& candidate = Selection->GetItems(i);
      TCCCodeNumberPresenter codes(CCCodeNumberSourceFromDataModule());
      codes.SetSelectedModel(&candidate, false, compressor);
      if (codes.AvailableSpareParts().empty() || SameText(codes.SelectedCodeNumber(), first))
        continue;
      saved = candidate.UniqueSelectionID();
      kept = {codes.SelectedCodeNumber(), {codes.AvailableSpareParts().back().Code}};
    }
    ASSERT_FALSE(saved.empty()) << "no other candidate offers spare parts";

    Open(c.Refrigerant, [&](TCCSelection& S) {
      S.SetSelectedComponentID(saved);
      S.FPartsChoice = kept;
    }, c.Kind, true);
    ASSERT_NE(Selection->Selected(), nullptr);
    EXPECT_EQ(Selection->Selected()->UniqueSelectionID(), saved);
    EXPECT_EQ(Selection->FPartsChoice, kept);
    const TFrameCCCodeNumber& shown = *Page->SelectedDetails()->CCCodeNumber();
    EXPECT_EQ(shown.SelectedCodeNumber(), kept.CodeNumber);
    ASSERT_EQ(shown.SparePartCount(), 1);
    EXPECT_EQ(shown.GetSparePartCode(0), kept.SpareParts[0]);
  }
}

// The header menu is offered from the model column on; "Manage columns..." refills with the
// dialog's columns and keeps the chosen model.
TEST_F(CCPage, ManagingColumnsRefillsAndKeepsTheChoice) {
  Open("R134a");
  TFrameCCSelectionGrid& frame = *Page->SelectionGrid();
  EXPECT_FALSE(frame.ShowColumnMenu({0, 0}, 0));
  EXPECT_FALSE(frame.ShowColumnMenu({0, 0}, 1));
  Grid().UserChoseRow(Grid().RowCount());
  const TCCComponent* chosen = Selection->Selected();
  const int before = Grid().MatchColumn();
  frame.RunManageColumnsDialog = [](TColumnHandler& Handler) {
    for (TResultColumn* column : {&Handler.ResultColumns()[0], &Handler.ResultColumns()[1]})
      column->SetVisible(false);
    return true;
  };
  frame.ManageColumns();
  EXPECT_EQ(Grid().MatchColumn(), before - 2);
  EXPECT_EQ(Selection->Selected(), chosen);
  EXPECT_EQ(frame.Model()->columnCount(), Grid().ColumnCount());
}

} // namespace
} // namespace fp
