// The filter column without widgets, over the sample compressor database: the repairs of empty
// choices, the refrigerants and power codes offered, reading and writing a filter, the model tree
// and code numbers, the product pictures and the reset.
#include "ui/compressor/UCCFilterPresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CompressorScreensTestSupport.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CCountryAndRegion.h"
#include "model/CDataStorage.h"
#include "selections/CCCFilter.h"
#include "session/CPictureDatabase.h"
#include "ui/foundation/CheckCombo.h"

namespace fp {
namespace {

using enum TCapacityControl;
using enum TCompressorType;

// ---- the free rules ----

TEST(CCFilterRulesTest, AParentBoxShowsItsTwoChildren) {
  // The order of the two children does not matter: one of them set gives the partial state,
  // whichever it is.
  EXPECT_EQ(ParentState(true, true), TParentCheckState::csChecked);
  EXPECT_EQ(ParentState(true, false), TParentCheckState::csPartial);
  EXPECT_EQ(ParentState(false, true), TParentCheckState::csPartial);
  EXPECT_EQ(ParentState(false, false), TParentCheckState::csUnchecked);
}

TEST(CCFilterRulesTest, ThePictureCodeNamesTheAllowedTypesAndSpeeds) {
  // The expected codes show how a code is built. The pair before the underscore stands for fixed
  // speed, the pair after it for variable speed. In each pair the first place is R for
  // reciprocating and the second is S for scroll, with X where that type lacks the speed.
  // Reciprocating fixed with scroll variable therefore gives "RX" and "XS". Selectable speed has
  // no place in the code, so it alone gives "XX_XX".
  struct {
    TCapacityControlSet Recip, Scroll;
    const char* Code;
  } cases[] = {
      {{ccFixedSpeed, ccVariableSpeed}, {ccFixedSpeed, ccVariableSpeed}, "RS_RS"},
      {{}, {ccFixedSpeed}, "XS_XX"},
      {{ccVariableSpeed}, {}, "XX_RX"},
      {{ccFixedSpeed}, {ccVariableSpeed}, "RX_XS"},
      {{ccSelectableSpeed}, {}, "XX_XX"},
  };
  for (const auto& c : cases) {
    // Both types are written on a fresh filter in each round, so neither the defaults nor the case
    // before can decide the code.
    TCCCompressorFilter filter;
    filter.SetCapacityControls(ctRecip, c.Recip);
    filter.SetCapacityControls(ctScroll, c.Scroll);
    EXPECT_EQ(CompressorPictureCode(filter), c.Code);
  }
}

TEST(CCFilterRulesTest, ASavedListChecksItsEntriesOrAllWhenNoneIsOffered) {
  TCheckedComboPresenter combo(';');
  // The text of entry 1 differs from its key, which is why the second call below has to pass a
  // list of keys beside the items.
  combo.SetItems({"All", "R404A (R404A)", "R134a", "R407C"});
  // One entry checked and the rest clear is a state that neither a reset to everything nor a
  // clearing would give, so the empty list is seen to change nothing.
  combo.UnCheckAll();
  combo.SetChecked(3, true);
  CheckListedItems(combo, TStringList{});
  EXPECT_TRUE(combo.GetChecked(3)) << "an empty list leaves the box as it is";
  EXPECT_FALSE(combo.GetChecked(1));

  // The keys run parallel to the items, with an empty key for "All" at 0. "r404a" finds entry 1
  // and "R290" finds nothing and is passed over. One match is enough to avoid the fallback to
  // everything, and entry 3, checked before, is cleared because the list does not hold it.
  CheckListedItems(combo, TStringList{"r404a", "R290"}, {"", "R404A", "R134a", "R407C"});
  EXPECT_TRUE(combo.GetChecked(1)) << "by key, without regard to case";
  EXPECT_FALSE(combo.GetChecked(2));
  EXPECT_FALSE(combo.GetChecked(3));

  CheckListedItems(combo, TStringList{"R1234yf"});
  EXPECT_TRUE(combo.AllChecked()) << "nothing offered matches: everything";
}

// ---- over the sample database ----

class CCFilterPresenter : public test::TWithCompressorSession {
protected:
  // An ASSERT that fails in the base SetUp returns from that function only, so the failure has to
  // be asked for here before the databases are loaded on top of a half-built session.
  void SetUp() override {
    test::TWithCompressorSession::SetUp();
    if (HasFatalFailure())
      return;
    const std::filesystem::path file = test::BuiltFile("CCPerformanceDB.db3");
    ASSERT_TRUE(DB.LoadCCPerformanceDB(file.string()));
    GetPictureDatabase().LoadPictureDatabase((test::ProgramFolder() / "PictureDB.db3").string());
    // This list and the picture database are reached through free functions and outlive a test,
    // which is why TearDown empties both. The regions have to be set before a unit presenter is
    // made, because its constructor already fills the region box.
    CountryAndRegionList().SetCCRegions({{0, "Europe"}, {1, "USA & Canada"}, {2, "Asia Pacific"}});
    Context.Global = true;
  }
  void TearDown() override {
    // The presenters go first, since they were built on the boxes and filled from the selection's
    // candidates. The shared lists are emptied after them, and the base session is taken down
    // last, in the reverse order of SetUp.
    Compressor.reset();
    Unit.reset();
    Selection.reset();
    CountryAndRegionList().SetCCRegions({});
    ResetPictureDatabase();
    test::TWithCompressorSession::TearDown();
  }

  // Makes a presenter over the fixture's boxes and replaces the one before. The counter is
  // attached after construction, so FilterChanges counts only what happens from then on. The
  // reference returned is good until the next call or TearDown.
  TCompressorFilterPresenter& NewCompressorFilter() {
    Compressor = std::make_unique<TCompressorFilterPresenter>(DB, Combos.Refrigerants(), Combos.PowerCodes());
    Compressor->OnFilterChanged = [this] { ++FilterChanges; };
    return *Compressor;
  }
  // Unlike the compressor helper this one attaches no counter: a test that needs to hear of filter
  // changes sets OnFilterChanged itself, and FilterChanges stays at 0 for units. A second call
  // ends the presenter that the first one returned.
  TCondensingUnitFilterPresenter& NewUnitFilter() {
    Unit = std::make_unique<TCondensingUnitFilterPresenter>(DB, Combos.Refrigerants(), Combos.PowerCodes(),
                                                            Combos.Regions(), Combos.Ranges(), Combos.Versions());
    return *Unit;
  }

  // The page's answer to a filter change: read the filter, rebuild the candidates, show them.
  void RunPage(TCCSelectionFilterPresenter& Filter) {
    // GetFilter needs these outputs, but the page run has no use for them. What counts is that the
    // selection's own filter is written in place.
    TStringList selected;
    bool oldMulti = false, newMulti = false;
    std::string oldRNum, newRNum;
    Filter.GetFilter(Selection->CCFilter(), selected, oldMulti, newMulti, oldRNum, newRNum);
    // The order matters: the candidates are worked out from the filter just written, and the tree
    // and the code numbers are then filled from those candidates. Filling first would show the
    // models of the filter before.
    Selection->UpdateValidModels(DB);
    Filter.FillCCProductsInTree(Selection->CCFilter(), Selection->Candidates().ValidModelsTree());
    Filter.FillCCCodenumbers(Selection->CCFilter(), Selection->Candidates().CodeNumbers());
  }

  // Gives a set, so that comparisons do not depend on the order in which the database lists its
  // refrigerants.
  static std::set<std::string> Numbers(const TVarnoltRefrigerantList& List) {
    std::set<std::string> numbers;
    for (int i = 0; i < List.Count(); ++i)
      numbers.insert(List.Items(i).RNumber());
    return numbers;
  }
  // Leaves out entry 0, which belongs to "All" and is no refrigerant. The list must hold at least
  // that entry. A set also hides duplicates, so a test that cares about them has to compare the
  // size of the list as well.
  std::set<std::string> Offered(const TCCSelectionFilterPresenter& Filter) const {
    return {Filter.RefrigerantNumbers().begin() + 1, Filter.RefrigerantNumbers().end()};
  }
  // The entries of a box in their shown order without the leading "All". Position n in this result
  // is therefore entry n + 1 in the box, which is the index that ItemClicked takes.
  static std::vector<std::string> Items(const TCheckedComboPresenter& Combo) {
    return {Combo.Items().begin() + 1, Combo.Items().end()};
  }

  // The database and the boxes are declared before the presenters that refer to them, so they are
  // also destroyed after them.
  TCCPerformanceDB DB;
  TStandaloneCheckedCombos Combos;
  std::unique_ptr<TCompressorFilterPresenter> Compressor;
  std::unique_ptr<TCondensingUnitFilterPresenter> Unit;
  std::unique_ptr<TCCSelection> Selection;
  int FilterChanges = 0;
};

// All application boxes cleared: LT checked again, "Refrigeration" grayed, the LT refrigerants.
TEST_F(CCFilterPresenter, ClearingEveryApplicationLeavesLowTemperature) {
  TCompressorFilterPresenter& filter = NewCompressorFilter();
  filter.HeatingClicked(false);
  filter.AirConditioningClicked(false);
  // The third click takes the last application away, and this is where the repair sets in. It
  // raises no notification of its own: three clicks give a count of three.
  filter.RefrigerationClicked(false);
  EXPECT_TRUE(filter.RefrigerationLT());
  EXPECT_FALSE(filter.RefrigerationMT());
  EXPECT_EQ(filter.Refrigeration(), TParentCheckState::csPartial);
  EXPECT_EQ(Offered(filter), Numbers(DB.GetRefrigComp(TCompApplication::caRefrigerationLT)));
  EXPECT_EQ(FilterChanges, 3);
  EXPECT_EQ(filter.CCSelectionMode(), TCCSelectionMode::csmFilter);

  // With LT back from the repair, adding MT makes both children set. Taking LT away then leaves MT
  // alone, and taking MT away empties the set a second time, now through the child boxes instead
  // of the parent.
  filter.RefrigerationMTClicked(true);
  EXPECT_EQ(filter.Refrigeration(), TParentCheckState::csChecked);
  filter.RefrigerationLTClicked(false);
  EXPECT_EQ(filter.Refrigeration(), TParentCheckState::csPartial);
  filter.RefrigerationMTClicked(false);
  EXPECT_TRUE(filter.RefrigerationLT()) << "reading the empty set checks LT again";
  TCCCompressorFilter written;
  TStringList selected;
  bool oldMulti, newMulti;
  std::string oldRNum, newRNum;
  // The repaired choice must also reach the written filter, not just the boxes; an empty
  // application set would otherwise be handed to the search.
  filter.GetFilter(written, selected, oldMulti, newMulti, oldRNum, newRNum);
  EXPECT_EQ(written.FCompApplications, TCompApplicationSet{TCompApplication::caRefrigerationLT});
}

TEST_F(CCFilterPresenter, TheRefrigerantsMergeEveryChosenApplication) {
  TCompressorFilterPresenter& filter = NewCompressorFilter();
  // The expected offer is the union over the four applications, since a new presenter starts with
  // all of them chosen. Many refrigerants serve several applications, so a plain joining of the
  // lists would repeat them.
  std::set<std::string> all;
  for (TCompApplication a : {TCompApplication::caRefrigerationMT, TCompApplication::caRefrigerationLT,
                             TCompApplication::caHeating, TCompApplication::caAirConditioning})
    for (const std::string& n : Numbers(DB.GetRefrigComp(a)))
      all.insert(n);
  EXPECT_EQ(Offered(filter), all);
  // Offered returns a set and would hide a repeated refrigerant, so the length of the raw list is
  // compared too; the extra one is "All".
  EXPECT_EQ(filter.RefrigerantNumbers().size(), all.size() + 1) << "no refrigerant twice";
  EXPECT_EQ(Combos.Refrigerants().Items()[0], "All");
  EXPECT_TRUE(Combos.Refrigerants().AllChecked());
}

// Scroll fixed speed only: the picture of "XS_XX".
TEST_F(CCFilterPresenter, TheSpeedBoxesDecideThePictureAndNeverLeaveNothing) {
  Selection = std::make_unique<TCCSelection>(TSelectionKind::skCompressor);
  TCompressorFilterPresenter& filter = NewCompressorFilter();
  filter.SetFilter(Selection->CCFilter());
  // Clicking the parent off clears both reciprocating speeds. Together with the next click only
  // fixed-speed scroll is left, which is why the scroll parent turns partial.
  filter.RecipClicked(false);
  filter.ScrollVarClicked(false);
  EXPECT_EQ(filter.Recip(), TParentCheckState::csUnchecked);
  EXPECT_EQ(filter.Scroll(), TParentCheckState::csPartial);
  // The picture is settled while the page fills the model tree, so the code and the index are read
  // only after a full page run.
  RunPage(filter);
  EXPECT_EQ(filter.PictureCode(), "XS_XX");
  ASSERT_EQ(filter.PictureIndex(), GetPictureDatabase().CompressorCombinationImageIndex[11]);
  EXPECT_GE(filter.PictureIndex(), 0) << "the sample picture database has the picture";
  EXPECT_EQ(Selection->CCFilter().GetCapacityControls(ctRecip), TCapacityControlSet{});
  EXPECT_EQ(Selection->CCFilter().GetCapacityControls(ctScroll), TCapacityControlSet{ccFixedSpeed});

  // This takes away the last speed of both types. The repair does not bring scroll back but
  // fixed-speed reciprocating, so the code goes from "XS_XX" to "RX_XX".
  filter.ScrollFixClicked(false);
  EXPECT_TRUE(filter.RecipFix()) << "no speed left: fixed-speed reciprocating comes back";
  EXPECT_EQ(filter.Recip(), TParentCheckState::csPartial);
  RunPage(filter);
  EXPECT_EQ(filter.PictureCode(), "RX_XX");
}

TEST_F(CCFilterPresenter, WritingTheFilterTellsWhetherOneOrSeveralRefrigerantsAreChosen) {
  TCompressorFilterPresenter& filter = NewCompressorFilter();
  TCCCompressorFilter written;
  // The filter handed in plays the part of the earlier search: GetFilter reports its refrigerants
  // as the old state before it overwrites them with what the boxes hold.
  written.FRefrigerants.Add("R404A");
  TStringList selected;
  // Both flags start with the opposite of the expected values, so the checks fail if GetFilter
  // leaves either of them alone.
  bool oldMulti = true, newMulti = false;
  std::string oldRNum, newRNum;
  filter.GetFilter(written, selected, oldMulti, newMulti, oldRNum, newRNum);
  EXPECT_FALSE(oldMulti);
  EXPECT_EQ(oldRNum, "R404A");
  // Everything checked is written as an empty list, while the list of selected refrigerants still
  // names each one. Code that reads FRefrigerants must take empty as "all" and not as "none".
  EXPECT_TRUE(written.FRefrigerants.Empty()) << "all checked: no restriction";
  EXPECT_TRUE(newMulti);
  EXPECT_EQ(std::set<std::string>(selected.begin(), selected.end()), Offered(filter));

  // The numbers run parallel to the entries of the box, "All" included, so a position found here
  // can be used as the index of the click.
  const int r134a = static_cast<int>(std::find(filter.RefrigerantNumbers().begin(), filter.RefrigerantNumbers().end(),
                                               "R134a") -
                                     filter.RefrigerantNumbers().begin());
  // Unticking "All" clears the whole box; the click after it leaves R134a as the only choice.
  Combos.Refrigerants().ItemClicked(0, false);
  Combos.Refrigerants().ItemClicked(r134a, true);
  selected.Clear();
  filter.GetFilter(written, selected, oldMulti, newMulti, oldRNum, newRNum);
  // The first reading left FRefrigerants empty, meaning no restriction, and so the old state now
  // counts as several refrigerants.
  EXPECT_TRUE(oldMulti);
  EXPECT_FALSE(newMulti);
  EXPECT_EQ(newRNum, "R134a");
  EXPECT_EQ(written.FRefrigerants.Items(), std::vector<std::string>{"R134a"});
  EXPECT_EQ(selected.Items(), std::vector<std::string>{"R134a"});
}

// A saved filter reopens unchanged.
TEST_F(CCFilterPresenter, ASavedCompressorFilterReopensUnchanged) {
  const TPowerCodeList& codes = DB.AllPowerCodes();
  const TPowerCode* code60 = nullptr;
  // Stops at the first supply that has 60 Hz and is used by compressors. Both conditions are
  // needed, because a code the compressor box does not offer could not be checked again on
  // reopening.
  for (int i = 0; i < codes.Count() && code60 == nullptr; ++i)
    if (codes[i].Frequency == 60 && codes[i].UsedByCompressors)
      code60 = &codes[i];
  ASSERT_NE(code60, nullptr) << "the sample database has a 60 Hz compressor supply";

  TCCCompressorFilter saved;
  saved.SetDefaultValues();
  saved.FCompApplications = {TCompApplication::caRefrigerationMT, TCompApplication::caAirConditioning};
  saved.FRefrigerants.Add("R404A");
  saved.FRefrigerants.Add("R134a");
  saved.FPowerSupply = TPowerSupply::ps60Hz;
  // The filter's list takes ownership of what is added, while code60 points into the database's
  // own list, so a copy is handed over.
  auto copy = std::make_unique<TPowerCode>();
  copy->Assign(*code60);
  saved.FPowerCodes.Add(std::move(copy));
  saved.SetCapacityControls(ctRecip, {ccVariableSpeed});
  saved.SetCapacityControls(ctScroll, {ccFixedSpeed});
  saved.FManifold = false;
  saved.FDiscontinued = true;
  saved.FSelectionMode = TCCSelectionMode::csmFamily;
  TDataStorage storage(false, "test");
  saved.SaveToStorage(storage, "Sel", "CompressorFilter_");
  // Read into a filter that was never given any values, with the same section and prefix as the
  // saving, so that what the checks see comes from the storage.
  TCCCompressorFilter reopened;
  reopened.LoadFromStorage(storage, "Sel", "CompressorFilter_");

  TCompressorFilterPresenter& filter = NewCompressorFilter();
  filter.SetFilter(reopened);
  EXPECT_EQ(filter.CCSelectionMode(), TCCSelectionMode::csmFamily);
  EXPECT_EQ(filter.Refrigeration(), TParentCheckState::csPartial);
  EXPECT_EQ(FilterChanges, 0) << "showing a filter tells the page nothing";

  TCCCompressorFilter written;
  written.SetDefaultValues();
  TStringList selected;
  bool oldMulti, newMulti;
  std::string oldRNum, newRNum;
  filter.GetFilter(written, selected, oldMulti, newMulti, oldRNum, newRNum);
  EXPECT_EQ(written.FCompApplications, saved.FCompApplications);
  // Compared as sets, because the presenter writes the refrigerants in the order of its box and
  // not in the order in which they were added.
  EXPECT_EQ(std::set<std::string>(written.FRefrigerants.begin(), written.FRefrigerants.end()),
            (std::set<std::string>{"R404A", "R134a"}));
  EXPECT_TRUE(written.IsEqual(saved)) << "supply, speeds, flags and power codes";
  EXPECT_EQ(written.FPowerSupply, TPowerSupply::ps60Hz);
  ASSERT_EQ(written.FPowerCodes.Count(), 1);
  // The presenter's power code is another object than the one saved, so the two are compared by
  // their text.
  EXPECT_EQ(written.FPowerCodes[0].StringRepresentation(), code60->StringRepresentation());
  EXPECT_FALSE(written.FManifold);
  EXPECT_TRUE(written.FDiscontinued);
}

TEST_F(CCFilterPresenter, ASavedListThatIsNoLongerOfferedLeavesEverythingChecked) {
  TCompressorFilterPresenter& filter = NewCompressorFilter();
  TCCCompressorFilter saved;
  saved.SetDefaultValues();
  saved.FRefrigerants.Add("R1234zeE");
  saved.FPowerSupply = TPowerSupply::psUndefined;
  // 60 Hz is chosen first because 50 Hz is the starting value: a supply that was reset instead of
  // left alone would show up here.
  filter.PowerSupplyClicked(TPowerSupply::ps60Hz);
  const std::vector<std::string> codes60 = Items(Combos.PowerCodes());
  filter.SetFilter(saved);
  EXPECT_TRUE(Combos.Refrigerants().AllChecked());
  EXPECT_EQ(filter.PowerSupply(), TPowerSupply::ps60Hz) << "an undefined supply changes nothing";
  EXPECT_EQ(Items(Combos.PowerCodes()), codes60);
}

TEST_F(CCFilterPresenter, TheModelTreeListsFamiliesAndTellsHowTheProductWasPicked) {
  Selection = std::make_unique<TCCSelection>(TSelectionKind::skCompressor);
  TCompressorFilterPresenter& filter = NewCompressorFilter();
  filter.SetFilter(Selection->CCFilter());
  RunPage(filter);
  const std::vector<TModelTreeFamily>& tree = filter.ModelTree();
  ASSERT_FALSE(tree.empty());
  // The presenter keeps one family for each entry of the candidates' tree, so its family indexes
  // reach over the whole tree.
  EXPECT_EQ(tree.size(), Selection->Candidates().ValidModelsTree().size());
  const TModelTreeFamily& first = tree[0];
  ASSERT_FALSE(first.Products.empty());
  // Texts, Products and ImageIndexes of a family run parallel. The image is the number of the
  // compressor type plus one, so a change in the order of TCompressorType also shifts the
  // pictures.
  EXPECT_EQ(first.ImageIndexes[0], 1 + static_cast<int>(first.Products[0]->CompressorType));
  for (std::size_t i = 1; i < first.Texts.size(); ++i)
    EXPECT_LE(first.Products[i - 1]->ProductID(), first.Products[i]->ProductID()) << "sorted by product ID";

  // The arguments are the family and the product within it; -1 as the product picks the family
  // itself.
  filter.TreeNodeSelected(0, -1);
  EXPECT_EQ(filter.CCSelectionMode(), TCCSelectionMode::csmFamily);
  EXPECT_EQ(filter.TreeText(), first.Name);
  TCCProductList family(false);
  EXPECT_EQ(filter.GetComponentFamily(family), first.Name);
  EXPECT_EQ(family.Count(), static_cast<int>(first.Products.size()));

  filter.TreeNodeSelected(0, 0);
  EXPECT_EQ(filter.CCSelectionMode(), TCCSelectionMode::csmSpecific);
  std::string typeName, modelName;
  EXPECT_EQ(filter.GetSpecificComponent(typeName, modelName, TCCSelectionMode::csmSpecific), first.Products[0]);
  EXPECT_EQ(typeName, first.Products[0]->ProductFamily());
  EXPECT_EQ(modelName, first.Texts[0]);
  // One notification for each of the two picks; reading the family or the model back gives none.
  EXPECT_EQ(FilterChanges, 2);

  filter.ClearModel();
  EXPECT_TRUE(filter.TreeText().empty());
  EXPECT_EQ(filter.CCSelectionMode(), TCCSelectionMode::csmFilter);
  filter.TreeClosedWithoutSelection();
  EXPECT_TRUE(filter.TreeText().empty());

  int focused = 0;
  filter.OnFocusApplications = [&focused] { ++focused; };
  // Choices made by the page go by name instead of index. An unknown model in a known family falls
  // back to that family, and an unknown family gives fsrNone.
  EXPECT_EQ(filter.SetSpecificComponent(first.Name, first.Texts.back()), TFilterSelectionResult::fsrModel);
  EXPECT_EQ(filter.SelectedModel(), static_cast<int>(first.Texts.size()) - 1);
  EXPECT_EQ(filter.SetSpecificComponent(first.Name, "no such model"), TFilterSelectionResult::fsrFamily);
  EXPECT_EQ(filter.SetComponentFamily("no such family"), TFilterSelectionResult::fsrNone);
  EXPECT_EQ(filter.SetComponentFamily(first.Name), TFilterSelectionResult::fsrFamily);
  // Four calls were made and three of them found a family or a model; the focus was asked for
  // three times.
  EXPECT_EQ(focused, 3);
  EXPECT_EQ(FilterChanges, 3) << "the page's own choices are not sent back to it";
}

TEST_F(CCFilterPresenter, ResetShowsThePreferenceFilterWithEverythingOffered) {
  TCompressorFilterPresenter& filter = NewCompressorFilter();
  Combos.Refrigerants().ItemClicked(0, false);
  Combos.Refrigerants().ItemClicked(1, true);
  filter.ManifoldClicked(false);
  filter.PowerSupplyClicked(TPowerSupply::ps60Hz);
  // Counting starts again here, so the single notification expected below belongs to Reset alone,
  // although it changes several boxes.
  FilterChanges = 0;
  filter.Reset();
  EXPECT_TRUE(Combos.Refrigerants().AllChecked());
  EXPECT_TRUE(Combos.PowerCodes().AllChecked());
  EXPECT_TRUE(filter.Manifold());
  EXPECT_EQ(filter.PowerSupply(), TPowerSupply::ps50Hz);
  EXPECT_EQ(FilterChanges, 1);
}

// ---- condensing units ----

TEST_F(CCFilterPresenter, WithoutDCUnitsTheDCChoiceIsHiddenAndFallsBackTo50Hz) {
  ASSERT_FALSE(DB.CondUnitHasDC()) << "the sample condensing units run on AC";
  TCondensingUnitFilterPresenter& filter = NewUnitFilter();
  TCCCondensingUnitFilter saved;
  saved.SetDefaultValues();
  // A saved DC supply meets a database that has no DC unit. The presenter must not keep a choice
  // whose button is hidden, as the user could then neither see nor change it.
  saved.FPowerSupply = TPowerSupply::psDC;
  filter.SetFilter(saved);
  EXPECT_FALSE(filter.DCVisible());
  EXPECT_EQ(filter.PowerSupply(), TPowerSupply::ps50Hz);
  EXPECT_EQ(filter.CCSelectionMode(), TCCSelectionMode::csmFilter);
  // Entry 0 belongs to "All" and has no power code behind it, so it is left out before the
  // pointers are followed.
  for (TPowerCode* code : std::vector<TPowerCode*>(filter.PowerCodeEntries().begin() + 1, filter.PowerCodeEntries().end()))
    EXPECT_TRUE(code->UsedByCondUnits && code->Frequency == 50);
}

TEST_F(CCFilterPresenter, RegionNumbersWithoutANameOfferNothing) {
  // The regions are replaced before the presenter is made. Numbers 1 and 2 have no name, so the
  // box closes the gap: "Latin America" has number 3 but stands at entry 2.
  CountryAndRegionList().SetCCRegions({{0, "Europe"}, {3, "Latin America"}});
  NewUnitFilter();
  EXPECT_EQ(Items(Combos.Regions()), (std::vector<std::string>{"Europe", "Latin America"}));
  Combos.Regions().ItemClicked(0, false);
  // Entry 2 has to come out as the name of region 3. Taking the position in the box for the region
  // number would give a wrong or empty name.
  Combos.Regions().ItemClicked(2, true);
  TCCCondensingUnitFilter written;
  TStringList selected;
  bool oldMulti, newMulti;
  std::string oldRNum, newRNum;
  Unit->GetFilter(written, selected, oldMulti, newMulti, oldRNum, newRNum);
  EXPECT_EQ(written.FRegions.Items(), std::vector<std::string>{"Latin America"});
}

TEST_F(CCFilterPresenter, ClearingEveryUnitApplicationLeavesUniversal) {
  TCondensingUnitFilterPresenter& filter = NewUnitFilter();
  filter.MBPClicked(false);
  filter.LBPClicked(false);
  // The last click empties the set. The repair brings Universal back, and the refrigerants offered
  // are those of Universal alone.
  filter.UniversalClicked(false);
  EXPECT_TRUE(filter.Universal());
  EXPECT_EQ(filter.AppSet(), TCondApplicationSet{TCondApplication::caCondUnitUniversal});
  EXPECT_EQ(Offered(filter), Numbers(DB.GetRefrigCond(TCondApplication::caCondUnitUniversal)));
}

TEST_F(CCFilterPresenter, CodeNumberRangesAreOfferedShortestFirst) {
  TCondensingUnitFilterPresenter& filter = NewUnitFilter();
  // The code-number list holds plain pointers, so this vector keeps the units alive until the
  // checks are done.
  std::vector<std::unique_ptr<TCondensingUnitModel>> units;
  TCodeNumberList codes;
  // Four units but three ranges: "ab" and "AB" count as one, shown as "AB", while the version "3"
  // of the "ab" unit is still offered. The longer "ABC" comes first in the input, which shows that
  // the box is ordered by length.
  const char* ranges[][2] = {{"ABC", "1"}, {"AB", "2"}, {"ABCD", "1"}, {"ab", "3"}};
  int number = 0;
  for (const auto& [range, version] : ranges) {
    auto unit = std::make_unique<TCondensingUnitModel>();
    unit->Range = range;
    unit->Version = version;
    unit->Refrigerant = "R404A";
    codes["CN-" + std::to_string(++number) + ", R404A"] = unit.get();
    units.push_back(std::move(unit));
  }
  TCCCondensingUnitFilter current;
  filter.FillCCCodenumbers(current, codes);
  EXPECT_EQ(Items(Combos.Ranges()), (std::vector<std::string>{"AB", "ABC", "ABCD"}));
  EXPECT_EQ(Items(Combos.Versions()), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(Combos.Ranges().AllChecked());
  EXPECT_EQ(filter.CodeNumberItems().size(), 4U);
}

// Changing the refrigerant rebuilds ranges and versions with everything checked; closing the range
// box keeps the chosen ranges and rebuilds only the versions; closing the version box keeps both.
TEST_F(CCFilterPresenter, RangesAndVersionsFollowTheOtherChoices) {
  Selection = std::make_unique<TCCSelection>(TSelectionKind::skCondensingUnit);
  TCondensingUnitFilterPresenter& filter = NewUnitFilter();
  filter.SetFilter(Selection->CCFilter());
  // Runs the whole page inside the notification, as the real page does, so that each closing below
  // has already rebuilt the boxes when it returns.
  filter.OnFilterChanged = [this, &filter] { RunPage(filter); };
  filter.CheckedComboClosed();
  const std::vector<std::string> allRanges = Items(Combos.Ranges());
  ASSERT_GE(allRanges.size(), 3U) << "the sample units come in several ranges";

  // Only the first range: the versions are rebuilt from its units.
  Combos.Ranges().ItemClicked(0, false);
  // Entry 1 of the box is allRanges[0], because entry 0 is "All".
  Combos.Ranges().ItemClicked(1, true);
  filter.ProductRangeClosed();
  // A reference into the selection, whose filter the page run overwrites in place, so it shows the
  // newest state after each later step.
  auto& written = dynamic_cast<TCCCondensingUnitFilter&>(Selection->CCFilter());
  EXPECT_TRUE(written.FVersions.Empty());
  EXPECT_EQ(written.FRanges.Items(), std::vector<std::string>{allRanges[0]});
  EXPECT_EQ(Items(Combos.Ranges()), allRanges) << "the range list stays";
  EXPECT_FALSE(Combos.Ranges().AllChecked());
  EXPECT_TRUE(Combos.Versions().AllChecked());
  // The candidates must follow the range too, not just the written filter. The cast is to a
  // reference and throws if a candidate is no condensing unit.
  for (int i = 0; i < Selection->Count(); ++i)
    EXPECT_EQ(dynamic_cast<TCondensingUnitModel&>(Selection->GetItems(i)).Range, allRanges[0]);

  // A version closed: both kept.
  const std::vector<std::string> versions = Items(Combos.Versions());
  filter.ProductVersionClosed();
  EXPECT_EQ(written.FRanges.Items(), std::vector<std::string>{allRanges[0]});
  EXPECT_EQ(Items(Combos.Versions()), versions);
  EXPECT_FALSE(Combos.Ranges().AllChecked());

  // Another refrigerant: ranges and versions are rebuilt, everything checked.
  Combos.Refrigerants().ItemClicked(0, false);
  Combos.Refrigerants().ItemClicked(1, true);
  filter.CheckedComboClosed();
  EXPECT_TRUE(written.FRanges.Empty());
  EXPECT_TRUE(Combos.Ranges().AllChecked());
  EXPECT_TRUE(Combos.Versions().AllChecked());
}

TEST_F(CCFilterPresenter, ACodeNumberPicksItsUnit) {
  Selection = std::make_unique<TCCSelection>(TSelectionKind::skCondensingUnit);
  TCondensingUnitFilterPresenter& filter = NewUnitFilter();
  filter.SetFilter(Selection->CCFilter());
  int changes = 0;
  filter.OnFilterChanged = [&changes] { ++changes; };
  RunPage(filter);
  ASSERT_FALSE(filter.CodeNumberItems().empty());
  // A model is picked in the tree first, so that the code number chosen later has a choice to
  // clear. This pick is the one change counted below.
  filter.TreeNodeSelected(0, 0);
  EXPECT_EQ(filter.CCSelectionMode(), TCCSelectionMode::csmSpecific);
  const std::string code = filter.CodeNumberItems().front();
  filter.CodeNumberTextChanged(code.substr(0, 3));
  EXPECT_EQ(changes, 1) << "a text that is no code number picks nothing";
  filter.CodeNumberTextChanged(code);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(filter.CCSelectionMode(), TCCSelectionMode::csmSpecificCode);
  EXPECT_TRUE(filter.TreeText().empty()) << "the model tree's choice is cleared";
  std::string typeName, modelName;
  TCCComponent* unit = filter.GetSpecificComponent(typeName, modelName, TCCSelectionMode::csmSpecificCode);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit, Selection->Candidates().CodeNumbers().at(code));
  EXPECT_EQ(modelName, DecorateProductName(unit->ProductStatus, unit->NeedPassword, unit->ProductIDRefrigerant()));

  // The other direction: the two ways of naming a unit exclude each other, and after this pick
  // asking by code number gives a null pointer.
  filter.TreeNodeSelected(0, 0);
  EXPECT_TRUE(filter.CodeNumberText().empty()) << "a model from the tree clears the code number";
  EXPECT_EQ(filter.GetSpecificComponent(typeName, modelName, TCCSelectionMode::csmSpecificCode), nullptr);
}

// Whatever takes the search back to the filters (the model's clear button beside an empty tree,
// a closed checked box, discontinued models) leaves no code number shown that is not in force.
TEST_F(CCFilterPresenter, BackToTheFiltersNoCodeNumberStaysShown) {
  const std::vector<std::pair<const char*, std::function<void(TCondensingUnitFilterPresenter&)>>> ways = {
      {"the model's clear button", [](TCondensingUnitFilterPresenter& Filter) { Filter.ClearModel(); }},
      {"a checked box closed", [](TCondensingUnitFilterPresenter& Filter) { Filter.CheckedComboClosed(); }},
      {"the code number's clear button", [](TCondensingUnitFilterPresenter& Filter) { Filter.ClearCodeNumber(); }}};
  // Each way back starts from a new selection and a new presenter, so that one way cannot profit
  // from what the one before it cleared.
  for (const auto& [way, back] : ways) {
    Selection = std::make_unique<TCCSelection>(TSelectionKind::skCondensingUnit);
    TCondensingUnitFilterPresenter& filter = NewUnitFilter();
    filter.SetFilter(Selection->CCFilter());
    RunPage(filter);
    ASSERT_FALSE(filter.CodeNumberItems().empty());
    filter.CodeNumberTextChanged(filter.CodeNumberItems().front());
    ASSERT_EQ(filter.CCSelectionMode(), TCCSelectionMode::csmSpecificCode);
    back(filter);
    EXPECT_EQ(filter.CCSelectionMode(), TCCSelectionMode::csmFilter) << way;
    EXPECT_TRUE(filter.CodeNumberText().empty()) << way;
  }
}

TEST_F(CCFilterPresenter, ASavedCondensingUnitFilterReopensUnchanged) {
  // This first presenter serves only to learn which ranges and versions the sample units offer, as
  // its constructor fills the boxes.
  TCondensingUnitFilterPresenter& fresh = NewUnitFilter();
  const std::vector<std::string> ranges = Items(Combos.Ranges());
  const std::vector<std::string> versions = Items(Combos.Versions());
  ASSERT_GE(ranges.size(), 2U);
  ASSERT_FALSE(versions.empty());
  EXPECT_EQ(Items(Combos.Regions()), (std::vector<std::string>{"Europe", "USA & Canada", "Asia Pacific"}));
  (void)fresh;

  TCCCondensingUnitFilter saved;
  saved.SetDefaultValues();
  saved.FCondApplications = {TCondApplication::caCondUnitLT};
  saved.FRegions.Add("Asia Pacific");
  saved.FRanges.Add(ranges[1]);
  saved.FVersions.Add(versions[0]);
  saved.FRefrigerants.Add("R404A");
  saved.FDiscontinued = true;
  TDataStorage storage(false, "test");
  saved.SaveToStorage(storage, "Sel", "CompressorFilter_");
  TCCCondensingUnitFilter reopened;
  reopened.LoadFromStorage(storage, "Sel", "CompressorFilter_");

  // Replaces the first presenter over the same boxes, so the reference from the first call must
  // not be used from here on.
  TCondensingUnitFilterPresenter& filter = NewUnitFilter();
  filter.SetFilter(reopened);
  EXPECT_FALSE(filter.Universal());
  EXPECT_TRUE(filter.LBP());
  filter.IgnoreProductChange = true;  // as while the version box closes: ranges and versions are read
  TCCCondensingUnitFilter written;
  written.SetDefaultValues();
  TStringList selected;
  bool oldMulti, newMulti;
  std::string oldRNum, newRNum;
  filter.GetFilter(written, selected, oldMulti, newMulti, oldRNum, newRNum);
  EXPECT_EQ(written.FCondApplications, saved.FCondApplications);
  EXPECT_EQ(written.FRegions.Items(), saved.FRegions.Items());
  EXPECT_EQ(written.FRanges.Items(), saved.FRanges.Items());
  EXPECT_EQ(written.FVersions.Items(), saved.FVersions.Items());
  EXPECT_EQ(written.FRefrigerants.Items(), saved.FRefrigerants.Items());
  EXPECT_TRUE(written.IsEqual(saved));
}

TEST_F(CCFilterPresenter, TheUnitPictureComesFromTheOnlyRangeOrTheGeneralOne) {
  Selection = std::make_unique<TCCSelection>(TSelectionKind::skCondensingUnit);
  TCondensingUnitFilterPresenter& filter = NewUnitFilter();
  filter.SetFilter(Selection->CCFilter());
  RunPage(filter);
  const TStringList& types = GetPictureDatabase().CondensingUnitTypeNames;
  // IndexOf gives -1 when there is no entry "All", and the presenter is expected to show no
  // picture in the same way.
  EXPECT_EQ(filter.PictureIndex(), types.IndexOf("All")) << "several ranges: the general picture, if any";
  auto& unitFilter = dynamic_cast<TCCCondensingUnitFilter&>(Selection->CCFilter());
  unitFilter.FRanges.Clear();
  unitFilter.FRanges.Add(types.Empty() ? std::string("none") : types[0]);
  // Filling the tree settles the picture from the ranges in the filter handed in, so the changed
  // filter needs no full page run. With no type names at all, "none" finds nothing and the index
  // is -1.
  filter.FillCCProductsInTree(unitFilter, Selection->Candidates().ValidModelsTree());
  EXPECT_EQ(filter.PictureIndex(), types.Empty() ? -1 : 0) << "one range with a picture of its own";
}

} // namespace
} // namespace fp
