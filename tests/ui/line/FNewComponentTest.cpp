// The general component page over the sample catalogue: solenoid valves in the liquid line of an
// ammonia plant of 100 kW (-10 degC evaporating, 35 degC condensing), searched, searched again at
// impossible and at corrected capacities, reported and ordered; reopened with a product the
// catalogue no longer lists, and reopened and copied without a product, its criteria kept.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SampleCataloguePreferences.h"
#include "equations/CSolenoidValve.h"
#include "model/CDataStorage.h"
#include "selections/UCommonFunctions.h"
#include "session/CPreferences.h"
#include "session/CUnitConvSet.h"
#include "session/UWarningTexts.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/ShownTextsSupport.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UiTestSupport.h"
#include "ui/line/FNewComponent.h"
#include "ui/line/FOperatingConditions.h"
#include "ui/line/FProductFamilies.h"
#include "ui/line/FSelectionCriteria.h"
#include "ui/line/FSelectionGrid.h"
#include "ui/line/FSystemLineRefrigerant.h"
#include "ui/line/UCandidateGrid.h"
#include "ui/line/UHolderResultGrid.h"
#include "ui/line/UProductFamilies.h"
#include "ui/line/USelectionCriteria.h"
#include "ui/line/PickerSessionTestSupport.h"
#include "ui/line/USystemLineRefrigerantLogic.h"

namespace fp::test {
namespace {

using T = TACComponentSelectionType;

constexpr const char* SteelValves = "Solenoid valves steel";

// What a save writes of the selection.
std::string SavedBytes(const TACSelectionLine& Selection) {
  TDataStorage storage(false, "x");
  Selection.SaveToStorage(storage, "Selection");
  return storage.SaveToBytes();
}

class ComponentPage : public TWithSampleCataloguePreferences {
protected:
  void SetUp() override {
    TWithSampleCataloguePreferences::SetUp();
    if (HasFatalFailure())
      return;
    Picker.emplace(EverySystem);
  }
  void TearDown() override {
    Frame.reset();
    Selection.reset();
    Picker.reset();
    SetImagesDataModule(nullptr);
    TWithSampleCataloguePreferences::TearDown();
  }

  TACSelectionLine& MakeSelection(T Type) {
    Selection = std::make_unique<TACSelectionLine>(TSelectionKind::skSingleComponent);
    Selection->SetSelectionName("Liquid valve");
    Selection->SingleComponentSelection = true;
    Selection->SingleComponentSelectionType = Type;
    TOperatingConditions conditions;
    AmmoniaConditions(conditions, TSystemType::stDry);
    Selection->AssignOpCond(TLineType::ltLiquidLine, conditions);
    return *Selection;
  }
  double& Capacity() { return Selection->OperatingConditions().OneStage().Capacity; }
  // A page presenter over a plain grid, searching the family at the selection's conditions.
  void Search(TComponentScreen& Screen, const std::string& Family, TRefrigerantUsage Usage, bool AChangeSelected) {
    Screen.UpdateSystem = [this] { Selection->SystemCalculate(); };
    Screen.SetFamily(Family, Family, 100, Usage);
    Screen.SelectComponents(AChangeSelected);
    Screen.UpdateSelectionLabel();
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& message : User.Messages)
      texts.push_back(message.Text);
    User.Messages.clear();
    return texts;
  }
  // The page on a shown screen, its family chosen by a click as the engineer does.
  void OpenPage(bool ApplySelections) {
    SetImagesDataModule(std::make_unique<TImagesDataModule>(nullptr, (ProgramFolder() / "PictureDB.db3").string()));
    Frame = std::make_unique<TFrameNewComponent>(nullptr, &Units, &Columns);
    Frame->resize(1300, 900);
    Frame->OnConditionChanged = [this](TSelectionFrame*, TFrostplannerSelection*) { ++Changes; };
    Frame->InitFrame(Selection.get(), ApplySelections);
  }
  bool ClickFamily(const std::string& Family) {
    TFamilyDragList& list = *Frame->FProductFamilies->LBProductFamilies;
    for (int row = 0; row < list.count(); ++row) {
      const auto* item =
          static_cast<const TFamilyListItem*>(list.item(row)->data(TFrameProductFamilies::FamilyItemRole).value<void*>());
      if (item != nullptr && item->FamilyName() == Family) {
        list.setCurrentRow(row);
        emit list.itemClicked(list.item(row));
        return true;
      }
    }
    return false;
  }
  // Another refrigerant chosen on the page, the loss of the selection confirmed.
  void ChooseRefrigerant(const char* Shown, const std::string& RNumber) {
    QComboBox& refrigerants = *Frame->FSystemLineRefrig->CBRefrigerant();
    const int other = refrigerants.findText(QString::fromUtf8(Shown));
    ASSERT_GE(other, 0);
    User.Answers.push_back(true);
    refrigerants.setCurrentIndex(other);
    ASSERT_EQ(Selection->OperatingConditions().Refrigerant(), RNumber);
  }
  // Each other pre-defined set, then the one in force again, the page rated anew at each choice:
  // UnderOther looks at the page under the other set (when given), Back once the first is back.
  void EveryOtherSetAndBack(const std::function<void()>& UnderOther, const std::function<void()>& Back) {
    const int first = Preferences.CurrentPreferencesIdx();
    for (int set = 0; set < Preferences.Count(); ++set) {
      if (set == first)
        continue;
      SCOPED_TRACE(Preferences.Items(set).FPreferenceName);
      Preferences.SetCurrentPreferencesIdx(set);
      Frame->RefreshSelection();
      if (UnderOther)
        UnderOther();
      Preferences.SetCurrentPreferencesIdx(first);
      Frame->RefreshSelection();
      Back();
    }
  }
  // The selection as a save writes it, read back as the reopened project holds it.
  std::unique_ptr<TACSelectionLine> Reopened() const {
    TDataStorage storage(false, "x");
    Selection->SaveToStorage(storage, "Sel");
    auto reopened = std::make_unique<TACSelectionLine>(TSelectionKind::skSingleComponent);
    reopened->LoadFromStorage(storage, "Sel");
    return reopened;
  }
  // A page of its own over Line, as the reopened project shows it.
  std::unique_ptr<TFrameNewComponent> PageOver(TACSelectionLine& Line) {
    auto page = std::make_unique<TFrameNewComponent>(nullptr, &Units, &Columns);
    page->resize(1300, 900);
    page->InitFrame(&Line, true);
    return page;
  }
  std::vector<std::string> ListedFamilies() const {
    std::vector<std::string> names;
    TFamilyDragList& list = *Frame->FProductFamilies->LBProductFamilies;
    for (int row = 0; row < list.count(); ++row)
      if (const auto* item = static_cast<const TFamilyListItem*>(
              list.item(row)->data(TFrameProductFamilies::FamilyItemRole).value<void*>()))
        names.push_back(item->FamilyName());
    return names;
  }

  TScriptedUser User;
  TEverySystemSession EverySystem;
  std::optional<TScopedPickerSession> Picker;
  std::unique_ptr<TACSelectionLine> Selection;
  std::unique_ptr<TFrameNewComponent> Frame;
  int Changes = 0;
};

TEST(ComponentPageFamilies, TheConstantPressureTypesListTheControlValveFamilies) {
  const struct {
    T Type;
    T Listed;
  } cases[] = {{T::stCstInletPressure, T::stControlValve},
               {T::stCstOutletPressure, T::stControlValve},
               {T::stCstDiffPressure, T::stControlValve},
               {T::stControlValve, T::stControlValve},
               {T::stSolenoidValve, T::stSolenoidValve},
               {T::stPiping, T::stPiping}};
  for (const auto& c : cases)
    EXPECT_EQ(TComponentScreen::FamilyListType(c.Type), c.Listed) << static_cast<int>(c.Type);
}

// Made among other screens under a progress bar (the report's), the component page's larger parts
// - families, conditions and criteria, candidates, curve, details - are parts of their own between
// which the window runs its events; made for its own tab, in one piece.
TEST_F(ComponentPage, MadeAmongOtherScreensTheWindowRunsItsEventsBetweenItsParts) {
  int ranEvents = 0;
  // Every part outlasts its slice.
  std::chrono::steady_clock::time_point now;
  TSlices slices(std::chrono::milliseconds(40), [&now] { return now += std::chrono::seconds(1); },
                 [&ranEvents] { ++ranEvents; });
  {
    const TScreenPartsAnswer answering(slices);
    TFrameNewComponent page(nullptr, &Units, &Columns);
  }
  EXPECT_GE(ranEvents, 5);
  ranEvents = 0;
  TFrameNewComponent alone(nullptr, &Units, &Columns);
  EXPECT_EQ(ranEvents, 0);
}

TEST_F(ComponentPage, AConstantPressurePageOffersTheControlValveFamilies) {
  MakeSelection(T::stControlValve);
  OpenPage(false);
  const std::vector<std::string> control = ListedFamilies();
  ASSERT_FALSE(control.empty());
  MakeSelection(T::stCstInletPressure);
  OpenPage(false);
  EXPECT_EQ(ListedFamilies(), control);
}

TEST_F(ComponentPage, AFailedSearchShowsTheOneBoxAndTheProductChosenBeforeComesBack) {
  TCandidateGrid grid(Columns);
  TComponentScreen screen(grid);
  screen.Init(MakeSelection(T::stFilterDrier));
  Selection->OperatingConditions().SetRefrigerant("R134a");
  screen.UpdateSystem = [this] { Selection->SystemCalculate(); };
  screen.SetFamily("Filter driers solid core", "Filter driers solid core", 1200, TRefrigerantUsage::ruAllowed);
  ASSERT_TRUE(screen.SelectComponents(true));
  ASSERT_TRUE(screen.SelectionVisible());
  ASSERT_GT(grid.RowCount(), 1);
  EXPECT_TRUE(Shown().empty());
  // The engineer takes another drier than the recommended one.
  const int other = grid.SelectedRow() == 0 ? 1 : 0;
  grid.UserChoseRow(other);
  const std::string chosen = grid.Row(other).Name;

  // Ten megawatts: no drier of the family passes that flow.
  Capacity() = 1e7;
  EXPECT_FALSE(screen.SelectComponents(false));
  EXPECT_EQ(Shown(), std::vector<std::string>{
                         "No filters with family name \"Filter driers solid core\" can be found using the defined "
                         "operating conditions.\nMost likely the specified capacity is too high.\n\nPlease try another "
                         "filter family."});
  EXPECT_FALSE(screen.SelectionVisible());
  EXPECT_TRUE(grid.InvalidSelection);
  EXPECT_EQ(grid.RowCount(), 0);
  EXPECT_EQ(Selection->Count(), 0) << "no position is kept";

  Capacity() = 100000.0;
  ASSERT_TRUE(screen.SelectComponents(false));
  EXPECT_FALSE(grid.InvalidSelection);
  ASSERT_GE(grid.SelectedRow(), 0);
  EXPECT_EQ(grid.Row(grid.SelectedRow()).Name, chosen);
  EXPECT_EQ(Selection->Selected(0), grid.Row(grid.SelectedRow()).Candidate);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ComponentPage, TheVerdictShowsOnlyTheFirstErrorOfAProductThatAlsoWarns) {
  TCandidateGrid grid(Columns);
  TComponentScreen screen(grid);
  screen.Init(MakeSelection(T::stSolenoidValve));
  Search(screen, SteelValves, TRefrigerantUsage::ruAllowed, true);
  TACComponent* chosen = screen.Chosen();
  ASSERT_NE(chosen, nullptr);
  chosen->WarnValue().Clear();
  chosen->ErrValue().Clear();
  screen.UpdateSelectionLabel();
  EXPECT_FALSE(screen.SelectionLabelRed()) << "a product without warnings";
  EXPECT_EQ(screen.SelectionString(), "Selection:");

  // Another product of the family fits: the verdict is the chosen one's alone.
  TACComponentSelection& position = Selection->Items(0);
  ASSERT_GT(position.Count(), 1);
  TACComponent& other = position.Items(&position.Items(0) == chosen ? 1 : 0);
  other.WarnValue().Clear();
  other.ErrValue().Clear();
  chosen->WarnValue().Add(2, 0.01, 0.05);
  chosen->ErrValue().Add(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
  chosen->ErrValue().Add(2, 1.0, 2.0);
  screen.UpdateSelectionLabel();
  const std::string error = "Error: " + ErrorToString(chosen->ErrValue()[0]);
  ASSERT_EQ(screen.SelectionTexts().size(), 2u);
  EXPECT_EQ(screen.SelectionTexts()[1], error);
  EXPECT_TRUE(screen.SelectionLabelRed());
  EXPECT_EQ(screen.SelectionLabel(), "Selection: " + screen.SelectionTexts()[0] + ". " + error);
}

// A family of which every product carries a warning or an error still shows the closest one; the
// page says that none of them fits, on screen and in the report, and stops saying it once one does.
TEST_F(ComponentPage, AFamilyNoneOfWhoseProductsFitsIsToldSo) {
  TCandidateGrid grid(Columns);
  TComponentScreen screen(grid);
  screen.Init(MakeSelection(T::stSolenoidValve));
  Search(screen, SteelValves, TRefrigerantUsage::ruAllowed, true);
  ASSERT_NE(screen.Chosen(), nullptr);
  TACComponentSelection& position = Selection->Items(0);
  ASSERT_GT(position.Count(), 1);
  const auto markEvery = [&position](bool Except) {
    for (int i = 0; i < position.Count(); ++i) {
      TACComponent& candidate = position.Items(i);
      candidate.WarnValue().Clear();
      candidate.ErrValue().Clear();
      if (!(Except && &candidate == position.Recommended()))
        candidate.WarnValue().Add(70, 88.4e5, 52e5);
    }
  };
  const std::string note = NoCandidateFitsText();

  markEvery(false);
  screen.UpdateSelectionLabel();
  EXPECT_TRUE(screen.SelectionLabelRed());
  ASSERT_FALSE(screen.SelectionTexts().empty());
  EXPECT_EQ(screen.SelectionTexts().back(), note);
  EXPECT_NE(screen.SelectionLabel().find(note), std::string::npos) << screen.SelectionLabel();
  const std::vector<std::string> band = screen.SelectionBandWarnings();
  EXPECT_NE(std::find(band.begin(), band.end(), note), band.end()) << "the report says it too";

  markEvery(true);
  screen.UpdateSelectionLabel();
  EXPECT_EQ(screen.SelectionLabel().find(note), std::string::npos) << "one product fits: " << screen.SelectionLabel();
}

TEST_F(ComponentPage, AFamilyWithoutUsageForTheRefrigerantIsMarkedOnScreenInTheReportAndTheOrderList) {
  TCandidateGrid grid(Columns);
  TComponentScreen screen(grid);
  screen.Init(MakeSelection(T::stSolenoidValve));
  Search(screen, SteelValves, TRefrigerantUsage::ruMaybe, true);
  ASSERT_NE(screen.Chosen(), nullptr);
  // The product's own warnings would join the verdict; only the usage is looked at here.
  screen.Chosen()->WarnValue().Clear();
  screen.UpdateSelectionLabel();
  ASSERT_TRUE(screen.NotReleasedForRefrigerant());
  EXPECT_TRUE(screen.SelectionLabelRed());
  const std::string product = screen.SelectionTexts()[0];
  EXPECT_EQ(screen.SelectionLabel(), "Selection: " + product + ". Product not released for R717");
  EXPECT_EQ(screen.SelectionBandHeader(), "Selection: " + product + ". Check usage with R717");
  EXPECT_EQ(screen.SelectionBandWarnings(), std::vector<std::string>{"Product not released for R717"});
  TBomList list;
  screen.GetBOM(list, nullptr, false);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Items(0).Description,
            FamilyGroupCaption(T::stSolenoidValve) + ": " + product + ". Check usage with R717");

  Search(screen, SteelValves, TRefrigerantUsage::ruAllowed, false);
  screen.Chosen()->WarnValue().Clear();
  screen.UpdateSelectionLabel();
  EXPECT_FALSE(screen.SelectionLabelRed());
  EXPECT_EQ(screen.SelectionBandHeader(), "Selection: " + product);
}

TEST_F(ComponentPage, APipeIsOrderedWithItsLengthOnlyWhenThePipingIsWanted) {
  TCandidateGrid grid(Columns);
  TComponentScreen screen(grid);
  screen.Init(MakeSelection(T::stPiping));
  Selection->OperatingConditions().SetRefrigerant("R134a");
  screen.UpdateSystem = [this] { Selection->SystemCalculate(); };
  screen.CompleteSelectionInfo = [](TACLineComponentSelectionInfo& Info, T, TACComponentFunction) {
    Info.AdditionalData1 = 7.5;  // m
  };
  screen.SetFamily("Copper tubes EN", "Copper tubes EN", 3100, TRefrigerantUsage::ruAllowed);
  ASSERT_TRUE(screen.SelectComponents(true));
  screen.UpdateSelectionLabel();
  TBomList list;
  screen.GetBOM(list, nullptr, false);
  EXPECT_EQ(list.Count(), 0) << "piping left out";
  screen.GetBOM(list, nullptr, true);
  ASSERT_EQ(list.Count(), 1);
  const std::string& text = list.Items(0).Description;
  const std::string tail = ". Length: 7.50 m";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(ComponentPage, ASavedProductTheCatalogueNoLongerListsReopensAsTheLastChosenRow) {
  TACSelectionLine& selection = MakeSelection(T::stSolenoidValve);
  auto position = std::make_unique<TACComponentSelection>(nullptr, T::stSolenoidValve);
  TACLineComponentSelectionInfo info;
  InitLineComponentSelectionInfo(info);
  info.ProductFamily = SteelValves;
  info.ComponentFunction = 100;
  position->SetSelectionInfo(info);
  auto gone = std::make_unique<TSolenoidValve>();
  gone->SetProductID("SVS 999 retired");
  gone->SetProductFamily(SteelValves);
  gone->SetComponentFunction(100);
  gone->SetKv_100(40.0);
  position->SelectionList().Add(std::move(gone));
  position->SetSelectedIdx(0);
  selection.Add(std::move(position));

  OpenPage(true);
  TCandidateGrid& grid = Frame->FSelectionGrid->Grid();
  ASSERT_GT(grid.RowCount(), 1) << "the family was searched anew";
  EXPECT_EQ(grid.SelectedRow(), grid.RowCount() - 1);
  ASSERT_NE(Frame->Screen().Chosen(), nullptr);
  EXPECT_EQ(Frame->Screen().Chosen()->ProductID(), "SVS 999 retired");
  EXPECT_TRUE(Frame->PanelSelectionParent->isVisibleTo(Frame.get()));
  EXPECT_EQ(Frame->Screen().SelectionString(), "Selection (not found in current database):");
  EXPECT_TRUE(Shown().empty());
}

// A change of units shows the valves as rated, the plant's figures and the curve in the new units
// and, back in the first units, every text as before. Figures changed behind the page's back show
// until a recalculation rates the valves again.
TEST_F(ComponentPage, AChangeOfUnitsShowsTheRatedValvesWithoutRatingThemAgain) {
  const auto useUnitSet = [this](int Kind) {
    CreateStandardUnitSet(Units.UnitFamilies(), Kind)->ApplyToFamiles(Units.UnitFamilies());
  };
  useUnitSet(1);
  MakeSelection(T::stSolenoidValve);
  OpenPage(false);
  ASSERT_TRUE(ClickFamily(SteelValves));
  ASSERT_TRUE(Frame->PanelSelectionParent->isVisibleTo(Frame.get()));
  const TACComponent* chosen = Frame->Screen().Chosen();
  const std::vector<std::string> international = ShownTexts(*Frame);
  ASSERT_TRUE(AnyHolds(international, "[bar]")) << "the curve's pressure drop";

  useUnitSet(2);
  Frame->RefreshUnits();
  const std::vector<std::string> american = ShownTexts(*Frame);
  EXPECT_TRUE(AnyHolds(american, "psi"));
  EXPECT_FALSE(AnyHolds(american, "[bar]"));
  EXPECT_FALSE(AnyHolds(american, "°C"));
  EXPECT_EQ(Frame->Screen().Chosen(), chosen) << "the chosen valve stays";
  useUnitSet(1);
  Frame->RefreshUnits();
  EXPECT_EQ(ShownTexts(*Frame), international) << "back in the first units";

  TACComponentSelection& valves = Selection->Items(0);
  for (int i = 0; i < valves.Count(); ++i)
    if (auto* valve = dynamic_cast<TLineComponent*>(&valves.Items(i)))
      valve->SetPoutFromDP(valve->PressureDrop() + 0.5);
  Frame->RefreshUnits();
  EXPECT_NE(ShownTexts(*Frame), international) << "the figures as kept: nothing was rated";
  Frame->RefreshSelection();
  EXPECT_EQ(ShownTexts(*Frame), international) << "a recalculation rates the valves again";
}

// A refrigerant chosen before any line is what the plant the page holds is calculated with: a
// later recalculation (another preference set, even chosen and chosen back) finds it unchanged.
TEST_F(ComponentPage, ARefrigerantChosenBeforeTheLineIsWhatThePlantIsCalculatedWith) {
  MakeSelection(T::stSightGlass);
  TOperatingConditions conditions;
  AmmoniaConditions(conditions, TSystemType::stDry);
  Selection->AssignOpCond(TLineType::ltNone, conditions);
  OpenPage(false);
  ASSERT_EQ(Frame->FSystemLineRefrig->SelectedLine(), 0);
  ASSERT_FALSE(Frame->PanelOpCondParent->isVisibleTo(Frame.get()));
  const double ammonia = Selection->OperatingConditions().OneStage().Tdisc;

  QComboBox& refrigerants = *Frame->FSystemLineRefrig->CBRefrigerant();
  const int r134a = refrigerants.findText(QStringLiteral("R134a"));
  ASSERT_GE(r134a, 0);
  refrigerants.setCurrentIndex(r134a);
  ASSERT_EQ(Selection->OperatingConditions().Refrigerant(), "R134a");
  const double chosen = Selection->OperatingConditions().OneStage().Tdisc;
  const std::string held = SavedBytes(*Selection);

  // From -10 to 35 degC at 70 % isentropic efficiency ammonia leaves the compressor above
  // 100 degC, R134a at about 60 degC (isentropically about 45 degC).
  EXPECT_GT(ammonia, CelsiusZero + 100.0);
  EXPECT_GT(chosen, CelsiusZero + 50.0);
  EXPECT_LT(chosen, CelsiusZero + 70.0);
  Frame->RefreshSelection();
  EXPECT_EQ(Selection->OperatingConditions().OneStage().Tdisc, chosen);
  EXPECT_TRUE(SavedBytes(*Selection) == held) << "a recalculation changed what the page holds";
}

// A preference set that does not offer the family of the product the page holds is no reason to
// drop that product: the page keeps it as the project opened under that set shows it, and back
// under the first set it holds and shows what it did.
TEST_F(ComponentPage, APreferenceSetWithoutTheFamilyOfTheProductHeldKeepsTheProduct) {
  MakeSelection(T::stSolenoidValve);
  OpenPage(false);
  ASSERT_TRUE(ClickFamily(SteelValves));
  ASSERT_NE(Frame->Screen().Chosen(), nullptr);
  const std::string product = Frame->Screen().Chosen()->ProductID();
  const std::string held = SavedBytes(*Selection);
  const std::vector<std::string> shown = ShownTexts(*Frame);
  const int first = Preferences.CurrentPreferencesIdx();
  const auto offers = [this](int Set) {
    TFamilyList families;
    std::vector<std::string> reasons;
    FillOfferedFamilies(families, reasons, Preferences.Items(Set), T::stSolenoidValve,
                        Selection->OperatingConditions().Refrigerant(), TLineType::ltLiquidLine,
                        LineScreenServices().Families(), LineScreenServices().ValidFamilyItem);
    for (int i = 0; i < families.Count(); ++i)
      if (families.Items(i).FamilyName() == SteelValves)
        return true;
    return false;
  };
  ASSERT_TRUE(offers(first));
  int without = -1;
  for (int set = 0; set < Preferences.Count() && without < 0; ++set)
    if (!offers(set))
      without = set;
  ASSERT_GE(without, 0) << "a pre-defined set without the steel valves";
  User.Messages.clear();

  Preferences.SetCurrentPreferencesIdx(without);
  Frame->RefreshSelection();
  ASSERT_EQ(Selection->Count(), 1) << "the product's position is kept";
  ASSERT_NE(Selection->Selected(0), nullptr);
  EXPECT_EQ(Selection->Selected(0)->ProductID(), product);
  EXPECT_EQ(Frame->FProductFamilies->CurrentFamily(), SteelValves);
  EXPECT_TRUE(Frame->PanelSelectionParent->isVisibleTo(Frame.get()));

  Preferences.SetCurrentPreferencesIdx(first);
  Frame->RefreshSelection();
  EXPECT_TRUE(SavedBytes(*Selection) == held) << "another set and back changed what the page holds";
  EXPECT_EQ(ShownTexts(*Frame), shown);
  EXPECT_TRUE(Shown().empty());
}

// The criterion the engineer chose for the product held stays through every other preference
// set, whatever criterion that set proposes for the line, as the project reopened under it shows;
// the first set chosen back gives back what the page holds and shows.
TEST_F(ComponentPage, TheCriterionOfTheProductHeldStaysThroughAnotherPreferenceSetAndBack) {
  const struct {
    const char* Name;
    QRadioButton* TFrameSelectionCriteria::*Criterion;
  } cases[] = {
      {"pressure drop", &TFrameSelectionCriteria::RBSelDP},
      {"velocity", &TFrameSelectionCriteria::RBSelVelocity},
      {"saturation temperature drop", &TFrameSelectionCriteria::RBSelDT},
      {"size", &TFrameSelectionCriteria::RBSelSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeSelection(T::stSolenoidValve);
    OpenPage(false);
    ASSERT_TRUE(ClickFamily(SteelValves));
    Frame->show();
    QApplication::processEvents();
    TFrameSelectionCriteria& criteria = *Frame->FSelectionCriteria;
    QRadioButton& chosen = *(criteria.*c.Criterion);
    ASSERT_TRUE(chosen.isVisibleTo(Frame.get()));
    chosen.click();
    ASSERT_TRUE(chosen.isChecked());
    ASSERT_NE(Selection->Selected(0), nullptr);
    const std::string held = SavedBytes(*Selection);
    const std::vector<std::string> shown = ShownTexts(*Frame);
    EveryOtherSetAndBack([&] { EXPECT_TRUE(chosen.isChecked()) << "under the other set"; },
                         [&] {
                           EXPECT_TRUE(chosen.isChecked()) << "back";
                           EXPECT_TRUE(SavedBytes(*Selection) == held)
                               << "another set and back changed what the page holds";
                           EXPECT_EQ(ShownTexts(*Frame), shown);
                         });
    Frame.reset();
    EXPECT_TRUE(Shown().empty());
  }
}

// A size the engineer chose by the size criterion is the line's connection, not only the text of
// the box: another preference set and back, and the project reopened, keep the line joined at it,
// with and without a product. The box showed the size kept while the line went back to the size
// the search of connections proposes, and saved that one.
TEST_F(ComponentPage, TheSizeChosenStaysTheLinesConnectionThroughAnotherPreferenceSetAndBack) {
  const struct {
    const char* Name;
    const char* Family;  // empty: the page holds no product
  } cases[] = {{"without a product", ""}, {"with a product", SteelValves}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeSelection(T::stSolenoidValve);
    OpenPage(false);
    const std::string family = c.Family;
    if (!family.empty()) {
      ASSERT_TRUE(ClickFamily(family));
    }
    Frame->show();
    QApplication::processEvents();
    TFrameSelectionCriteria& criteria = *Frame->FSelectionCriteria;
    criteria.RBSelSize->click();
    ASSERT_TRUE(criteria.RBSelSize->isChecked());
    QComboBox& sizes = *criteria.CBSizeConnections;
    ASSERT_GT(sizes.count(), 2);
    // A size away from the one proposed, as the engineer picks it.
    const int proposed = sizes.currentIndex();
    const int chosen = proposed == sizes.count() - 1 ? 0 : sizes.count() - 1;
    sizes.setCurrentIndex(chosen);
    const std::string size = sizes.currentText().toStdString();
    const double bore = criteria.SelectedConnectorID();
    ASSERT_GT(bore, 0.0);
    ASSERT_EQ(family.empty(), Selection->Count() == 0);
    const std::string held = SavedBytes(*Selection);
    const std::vector<std::string> shown = ShownTexts(*Frame);
    const auto joinedAtTheSizeShown = [&](TFrameNewComponent& Page, const char* When) {
      TFrameSelectionCriteria& its = *Page.FSelectionCriteria;
      EXPECT_TRUE(its.RBSelSize->isChecked()) << When;
      EXPECT_EQ(its.CBSizeConnections->currentText().toStdString(), size) << When;
      EXPECT_DOUBLE_EQ(its.SelectedConnectorID(), bore) << When << ": the line is joined at another size";
    };
    EveryOtherSetAndBack(nullptr, [&] {
      joinedAtTheSizeShown(*Frame, "back");
      EXPECT_TRUE(SavedBytes(*Selection) == held) << "another set and back changed what the page holds";
      EXPECT_EQ(ShownTexts(*Frame), shown);
    });
    {
      const std::unique_ptr<TACSelectionLine> reopened = Reopened();
      const std::unique_ptr<TFrameNewComponent> again = PageOver(*reopened);
      joinedAtTheSizeShown(*again, "reopened");
      EXPECT_TRUE(SavedBytes(*reopened) == held) << "the reopened page holds something else";
    }
    Frame.reset();
    (void)Shown();
  }
}

// A set without the performance hides its tabs; the tab the engineer looked at comes back in view
// with the set that shows them again, and the quiet change takes no code number as chosen.
TEST_F(ComponentPage, APreferenceSetWithoutThePerformanceAndBackKeepsTheTabInView) {
  MakeSelection(T::stSolenoidValve);
  OpenPage(false);
  ASSERT_TRUE(ClickFamily(SteelValves));
  ASSERT_NE(Frame->Screen().Chosen(), nullptr);
  Frame->show();
  QApplication::processEvents();
  QTabWidget& details = *Frame->PCAdditional;
  const int first = Preferences.CurrentPreferencesIdx();
  int without = -1;
  for (int set = 0; set < Preferences.Count(); ++set)
    if (!Preferences.Items(set).FShowPerformanceDetails)
      without = set;
  ASSERT_GE(without, 0) << "a pre-defined set without the performance";
  for (QWidget* tab : {Frame->TSPerformanceCurve, Frame->TSPerformanceDetails}) {
    SCOPED_TRACE(details.tabText(details.indexOf(tab)).toStdString());
    details.setCurrentWidget(tab);
    const std::string held = SavedBytes(*Selection);
    Preferences.SetCurrentPreferencesIdx(without);
    Frame->RefreshSelection();
    EXPECT_FALSE(details.isTabVisible(details.indexOf(tab)));
    Preferences.SetCurrentPreferencesIdx(first);
    Frame->RefreshSelection();
    EXPECT_EQ(details.currentWidget(), tab);
    EXPECT_TRUE(SavedBytes(*Selection) == held) << "another set and back changed what the page holds";
  }
}

TEST_F(ComponentPage, ACapacityTypedAsTextIsRefusedAndNothingIsRecalculated) {
  MakeSelection(T::stSolenoidValve);
  OpenPage(false);
  ASSERT_TRUE(ClickFamily(SteelValves));
  ASSERT_TRUE(Frame->PanelSelectionParent->isVisibleTo(Frame.get()));
  const TACComponent* before = Frame->Screen().Chosen();
  ASSERT_NE(before, nullptr);
  const int changes = Changes;

  Frame->show();
  Frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
  TCustomNumericalInput& capacity = *Frame->FOpCondSub->Input(TOpCondInput::oiCapacity);
  capacity.setFocus();
  QApplication::processEvents();
  capacity.selectAll();
  QApplication::clipboard()->setText(QStringLiteral("ten kW"));
  capacity.paste();
  QTest::keyClick(&capacity, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Shown(), std::vector<std::string>{"ten kW is not a valid numeric input\nCooling capacity (Capacity) must lie "
                                            "between 0.001 kW and 100000 kW."});
  EXPECT_EQ(Changes, changes) << "the owner hears of nothing";
  EXPECT_EQ(Frame->Screen().Chosen(), before) << "no new search";
  EXPECT_DOUBLE_EQ(Capacity(), 100000.0);

  // The page's report and order list.
  TBaseReportBandList bands;
  Frame->AddReportItems(bands, {false, false, false});
  ASSERT_EQ(bands.size(), 2u) << "conditions and selection";
  EXPECT_EQ(bands[1]->Header, Frame->Screen().SelectionBandHeader());
  TBomList list;
  Frame->GetBOM(list);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Items(0).Description, FamilyGroupCaption(T::stSolenoidValve) + ": " + Frame->Screen().SelectionTexts()[0]);
}

// The criterion and target the engineer set on a page that holds no product yet come back on the
// page reopened from the saved project and on its copy; a page whose criteria were never touched
// reopens with the defaults, as a project written before does.
TEST_F(ComponentPage, TheCriterionSetWithoutAProductComesBackReopenedAndCopied) {
  const struct {
    const char* Name;
    QRadioButton* TFrameSelectionCriteria::*Criterion;
    TLabeledNumericalInput* TFrameSelectionCriteria::*Target;
    const char* Typed;  // empty: nothing typed, the target stays at its default
    double SIPerShown;
  } cases[] = {
      {"pressure drop at its limit", &TFrameSelectionCriteria::RBSelDP, &TFrameSelectionCriteria::EditSelDP, "200", 1e5},
      {"velocity", &TFrameSelectionCriteria::RBSelVelocity, &TFrameSelectionCriteria::EditSelVelocity, "12", 1.0},
      {"saturation temperature drop", &TFrameSelectionCriteria::RBSelDT, &TFrameSelectionCriteria::EditSelDT, "1.5",
       1.0},
      {"nothing set", &TFrameSelectionCriteria::RBSelDP, &TFrameSelectionCriteria::EditSelDP, "", 1e5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeSelection(T::stExpansionThermostatic);
    OpenPage(false);
    TFrameSelectionCriteria& criteria = *Frame->FSelectionCriteria;
    ASSERT_TRUE(criteria.GBSelection->isVisibleTo(Frame.get())) << "a page without a product asks for a criterion";
    ASSERT_EQ(Selection->Count(), 0);
    const std::string typed = c.Typed;
    if (!typed.empty()) {
      Frame->show();
      Frame->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
      (criteria.*c.Criterion)->click();
      TLabeledNumericalInput& target = *(criteria.*c.Target);
      target.setFocus();
      target.selectAll();
      QTest::keyClicks(&target, c.Typed);
      QTest::keyClick(&target, Qt::Key_Tab);
      ASSERT_TRUE(Shown().empty());
      ASSERT_NEAR(target.ValueInSI(), std::stod(typed) * c.SIPerShown, 1e-6);
    }
    const std::vector<std::string> shown = ShownTexts(*Frame);
    const bool fromDefault = (criteria.*c.Target)->IsDefault();
    ASSERT_EQ(fromDefault, typed.empty());

    TDataStorage storage(false, "x");
    Selection->SaveToStorage(storage, "Sel");
    std::unique_ptr<TFrostplannerSelection> copy = Selection->CreateCopy();
    auto reopened = std::make_unique<TACSelectionLine>(TSelectionKind::skSingleComponent);
    reopened->LoadFromStorage(storage, "Sel");
    Frame.reset();
    for (auto* again : {reopened.get(), dynamic_cast<TACSelectionLine*>(copy.get())}) {
      SCOPED_TRACE(again == reopened.get() ? "reopened" : "copied");
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(again->Count(), 0);
      Frame = std::make_unique<TFrameNewComponent>(nullptr, &Units, &Columns);
      Frame->resize(1300, 900);
      Frame->InitFrame(again, true);
      TFrameSelectionCriteria& shownAgain = *Frame->FSelectionCriteria;
      EXPECT_TRUE((shownAgain.*c.Criterion)->isChecked());
      EXPECT_EQ((shownAgain.*c.Target)->IsDefault(), fromDefault);
      if (!typed.empty()) {
        EXPECT_NEAR((shownAgain.*c.Target)->ValueInSI(), std::stod(typed) * c.SIPerShown, 1e-6);
      }
      EXPECT_EQ(ShownTexts(*Frame), shown);
      Frame.reset();
    }
    EXPECT_TRUE(Shown().empty());
  }
}

// A page without a product whose criteria the engineer never touched saves nothing of its
// connection: it shows the type the preference set in force proposes, as the project reopened
// under that set shows it, and the first set chosen back gives back the page and what it holds.
// Another refrigerant, the loss confirmed: a product whose family is not made for it leaves the
// page and the project both; a family still offered is searched again for it. Before, the page
// showed no product and the project kept a brass valve in an ammonia line, which the next
// recalculation (another preference set, even chosen and chosen back) dropped, and a reopen
// brought back.
TEST_F(ComponentPage, AnotherRefrigerantDropsAProductOfAFamilyNotMadeForIt) {
  const struct {
    const char* Family;
    const char* From;
    const char* To;
    const char* ToShown;
    bool Offered;
  } cases[] = {{"Solenoid valves brass", "R134a", "R717", "R717 (Ammonia)", false},
               {SteelValves, "R134a", "R717", "R717 (Ammonia)", true},
               {SteelValves, "R717", "R404A", "R404A", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Family) + " " + c.From + " -> " + c.To);
    MakeSelection(T::stSolenoidValve);
    Selection->OperatingConditions().SetRefrigerant(c.From);
    OpenPage(false);
    ASSERT_TRUE(ClickFamily(c.Family));
    ASSERT_NE(Frame->Screen().Chosen(), nullptr);
    (void)Shown();

    ASSERT_NO_FATAL_FAILURE(ChooseRefrigerant(c.ToShown, c.To));

    const TACComponent* held = Selection->Count() > 0 ? Selection->Selected(0) : nullptr;
    if (c.Offered) {
      ASSERT_NE(held, nullptr) << "a family made for the new refrigerant is searched again";
      EXPECT_EQ(Frame->Screen().Chosen(), held);
      EXPECT_TRUE(Frame->PanelSelectionParent->isVisibleTo(Frame.get()));
    } else {
      EXPECT_EQ(held, nullptr) << "the project keeps " << held->ProductID() << " of a family not made for " << c.To;
      EXPECT_FALSE(Frame->PanelSelectionParent->isVisibleTo(Frame.get()));
    }
    const std::string saved = SavedBytes(*Selection);
    EXPECT_EQ(saved.find(c.Family) != std::string::npos, c.Offered);
    const std::vector<std::string> shown = ShownTexts(*Frame);
    Frame->RefreshSelection();
    EXPECT_TRUE(SavedBytes(*Selection) == saved) << "a recalculation changed what the page holds";
    EXPECT_EQ(ShownTexts(*Frame), shown);
  }
}

// The family searched again for another refrigerant stays chosen in the list, and the picture
// above the list is still that family's: emptied with the list, it came back blank.
TEST_F(ComponentPage, AFamilySearchedAgainForAnotherRefrigerantKeepsItsPicture) {
  const struct {
    const char* From;
    const char* To;
    const char* ToShown;
  } cases[] = {{"R134a", "R717", "R717 (Ammonia)"}, {"R717", "R404A", "R404A"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.From) + " -> " + c.To);
    MakeSelection(T::stSolenoidValve);
    Selection->OperatingConditions().SetRefrigerant(c.From);
    OpenPage(false);
    Frame->show();
    ASSERT_TRUE(ClickFamily(SteelValves));
    const QImage before = Frame->FProductFamilies->ProductFamilyBitmap();
    ASSERT_FALSE(before.isNull()) << "the family chosen shows its picture";
    (void)Shown();

    ASSERT_NO_FATAL_FAILURE(ChooseRefrigerant(c.ToShown, c.To));

    const TFamilyListItem* chosen = Frame->FProductFamilies->SelectedFamily();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->FamilyName(), SteelValves);
    const QImage after = Frame->FProductFamilies->ProductFamilyBitmap();
    EXPECT_FALSE(after.isNull()) << "the picture above the list is blank";
    EXPECT_TRUE(after == before) << "the picture is not the family's";
    EXPECT_TRUE(Frame->FProductFamilies->ImageProductFamily->isVisibleTo(Frame.get()));
  }
}

// A page without a product whose preference set proposes the size criterion, and whose size no
// one chose, shows the size the calculation proposes for the conditions it holds now: another
// capacity moves it, as the project reopened shows it. Left at the size of the capacity before, the
// next preference set (even chosen and chosen back) proposed the size anew and moved the line.
TEST_F(ComponentPage, ASizeNoOneChoseFollowsTheConditionsUnderTheSizeCriterion) {
  const struct {
    const char* Name;
    T Type;
  } cases[] = {{"sight glass", T::stSightGlass}, {"solenoid valve", T::stSolenoidValve}, {"stop valve", T::stStopValve}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeSelection(c.Type);
    // Every set proposes the size criterion for the kind on this line.
    const TACComponentFunction function = SelectionTypeToComponentFunction(c.Type);
    for (int set = 0; set < Preferences.Count(); ++set)
      Preferences.Items(set).FDefaultSelectionValues.SetDefaultSelectionCriteria(TLineType::ltLiquidLine, function,
                                                                                TSelectionCriteria::scSize);
    OpenPage(false);
    Frame->show();
    Frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
    TFrameSelectionCriteria& criteria = *Frame->FSelectionCriteria;
    ASSERT_TRUE(criteria.RBSelSize->isChecked());
    ASSERT_EQ(Selection->Count(), 0);
    ASSERT_FALSE(Selection->KeptCriteria.has_value());
    const std::string sizeBefore = criteria.CBSizeConnections->currentText().toStdString();

    TCustomNumericalInput& capacity = *Frame->FOpCondSub->Input(TOpCondInput::oiCapacity);
    capacity.setFocus();
    capacity.selectAll();
    QTest::keyClicks(&capacity, "5000");
    QTest::keyClick(&capacity, Qt::Key_Tab);
    (void)Shown();
    ASSERT_DOUBLE_EQ(Capacity(), 5e6);
    ASSERT_FALSE(Selection->KeptCriteria.has_value()) << "a capacity is no criterion the engineer set";
    const std::string size = criteria.CBSizeConnections->currentText().toStdString();
    {
      const std::unique_ptr<TACSelectionLine> reopened = Reopened();
      const std::unique_ptr<TFrameNewComponent> again = PageOver(*reopened);
      EXPECT_EQ(again->FSelectionCriteria->CBSizeConnections->currentText().toStdString(), size)
          << "the reopened page proposes another size";
    }
    EXPECT_NE(size, sizeBefore) << "fifty times the capacity at the size proposed for the capacity before";
    const std::string held = SavedBytes(*Selection);
    const std::vector<std::string> shown = ShownTexts(*Frame);
    EveryOtherSetAndBack(nullptr, [&] {
      (void)Shown();
      EXPECT_EQ(criteria.CBSizeConnections->currentText().toStdString(), size) << "back";
      EXPECT_TRUE(SavedBytes(*Selection) == held) << "another set and back changed what the page holds";
      EXPECT_EQ(ShownTexts(*Frame), shown);
    });
    Frame.reset();
  }
}

TEST_F(ComponentPage, APageWithoutAProductShowsTheConnectionTheSetInForceProposes) {
  MakeSelection(T::stExpansionThermostatic);
  OpenPage(false);
  ASSERT_EQ(Selection->Count(), 0);
  ASSERT_FALSE(Selection->KeptCriteria.has_value());
  const auto offered = [this](int Set) {
    std::vector<int> types;
    for (const TConnectionCodeRecord& record :
         OfferedConnectionTypes(&Preferences.Items(Set), GetPerformanceDB(), TLineType::ltLiquidLine,
                                Selection->OperatingConditions().Refrigerant()))
      types.push_back(record.ComponentFunction);
    return types;
  };
  const QComboBox& types = *Frame->FSelectionCriteria->CBConnectionFamily;
  // The combo boxes are no text the page shows otherwise.
  const auto connection = [](const TFrameNewComponent& Page) {
    return Page.FSelectionCriteria->CBConnectionFamily->currentText().toStdString() + " " +
           Page.FSelectionCriteria->CBSizeConnections->currentText().toStdString();
  };
  const int first = Preferences.CurrentPreferencesIdx();
  ASSERT_FALSE(offered(first).empty());
  ASSERT_EQ(types.currentText().toStdString(), ComponentFunctionToString(offered(first)[0]));
  int other = -1;
  for (int set = 0; set < Preferences.Count() && other < 0; ++set)
    if (const std::vector<int> its = offered(set); std::find(its.begin(), its.end(), offered(first)[0]) == its.end())
      other = set;
  ASSERT_GE(other, 0) << "a pre-defined set without the first set's first connection type";
  const std::string held = SavedBytes(*Selection);
  const std::vector<std::string> shown = ShownTexts(*Frame);
  const std::string connected = connection(*Frame);

  Preferences.SetCurrentPreferencesIdx(other);
  Frame->RefreshSelection();
  EXPECT_EQ(types.currentText().toStdString(), ComponentFunctionToString(offered(other)[0]));
  const std::vector<std::string> shownUnderOther = ShownTexts(*Frame);
  const std::string connectedUnderOther = connection(*Frame);
  {
    const std::unique_ptr<TACSelectionLine> reopened = Reopened();
    const std::unique_ptr<TFrameNewComponent> again = PageOver(*reopened);
    EXPECT_EQ(connection(*again), connectedUnderOther) << "reopened under the set in force";
    EXPECT_EQ(ShownTexts(*again), shownUnderOther);
  }

  Preferences.SetCurrentPreferencesIdx(first);
  Frame->RefreshSelection();
  EXPECT_TRUE(SavedBytes(*Selection) == held) << "another set and back changed what the page holds";
  EXPECT_EQ(connection(*Frame), connected);
  EXPECT_EQ(ShownTexts(*Frame), shown);
  EXPECT_TRUE(Shown().empty());
}

} // namespace
} // namespace fp::test
