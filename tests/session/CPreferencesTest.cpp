/*
 * Checks preference sets from their making to the next program start: the three pre-defined sets,
 * the user's sets in storage, comparison, and the questions a session asks before it changes sets.
 * User sets follow the pre-defined ones in the list, so the first has index 3, while their storage
 * sections count from 0. Making a set current copies its values into the process-wide
 * ModelSettings(), so the tests share that state and the fixture resets it. TSessionPreferences
 * wraps such a list, and a scripted user answers its questions and records them.
 */
#include "session/CPreferences.h"
#include "session/CSessionPreferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "SessionCatalogueFixture.h"
#include "SessionTestSupport.h"
#include "model/CDataStorage.h"
#include "model/UModelSettings.h"
#include "compressors/CPowerCode.h"

namespace fp {
namespace {

struct Preferences : testing::Test {
  // Declared before Environment, which keeps a raw pointer to it. Members are built in this order
  // and destroyed in reverse, so the catalogue outlives both the environment and the list.
  std::unique_ptr<TPerformanceDB> Catalogue = test::SmallCatalogue();
  TPreferencesEnvironment Environment{Catalogue.get(), nullptr, {}, {}, {}};
  TPreferencesList List;

  Preferences() { CreatePredefinedPreferences(List, Environment, false); }
  // A test that makes a set current changes the process-wide settings, which would otherwise carry
  // over into the next test.
  ~Preferences() override { ResetModelSettings(); }

  // The set belongs to the caller until it is handed to List.Add, which takes it over and returns
  // its index.
  std::unique_ptr<TPreferences> UserSet(const std::string& Name, bool USDefault = false) {
    auto set = std::make_unique<TPreferences>(Environment, USDefault);
    set->FPreferenceName = Name;
    return set;
  }
  // Section "Preferences" and sets named "Mine 0", "Mine 1"... in "Preferences_<i>".
  static void WriteUserSets(TDataStorage& S, int Current, int Count) {
    // Current counts the pre-defined sets too, whereas the section numbers count the user's sets
    // alone: with two user sets, 4 means "Mine 1" in section "Preferences_1".
    S.WriteInteger("Preferences", "CurrentPreferences", Current);
    S.WriteInteger("Preferences", "NumPreferences", Count);
    for (int i = 0; i < Count; ++i)
      S.WriteString("Preferences_" + std::to_string(i), "PreferenceName", "Mine " + std::to_string(i));
  }
};

TEST_F(Preferences, PredefinedSets) {
  ASSERT_EQ(List.Count(), 3);
  EXPECT_FALSE(List.HasUserPreferences());
  const TPreferences& all = List.Items(0);
  const TPreferences& commercial = List.Items(1);
  const TPreferences& industrial = List.Items(2);
  EXPECT_EQ(all.FPreferenceName, "All applications");
  EXPECT_EQ(industrial.FSystemType, TSystemType::stPump);
  EXPECT_FALSE(commercial.FSteelPipeDIN);
  EXPECT_TRUE(commercial.FStainlessDINButtWeld);
  EXPECT_FALSE(commercial.FIncludeQVZ);
  EXPECT_FALSE(commercial.FShowPerformanceDetails);
  EXPECT_FALSE(industrial.FCopperPipeANSI);
  EXPECT_TRUE(industrial.FSteelPipeANSI);
  // Page order by scope; the two invisible pages (electronic controls, heat exchangers) last.
  auto tags = [](const TPreferences& P) {
    std::vector<int> order;
    for (int i = 0; i < P.FProductPages.Count(); ++i)
      order.push_back(P.FProductPages.Items(i).FTag);
    return order;
  };
  // Each scope puts its own page first and keeps all seven tags, so a page is never dropped, only
  // moved or unchecked.
  EXPECT_EQ(tags(all), (std::vector<int>{0, 1, 6, 5, 2, 4, 3}));
  EXPECT_EQ(tags(commercial), (std::vector<int>{6, 2, 0, 1, 5, 4, 3}));
  EXPECT_FALSE(commercial.FProductPages.GetPageFromTag(pptIndustrialApplications)->FChecked);
  EXPECT_EQ(tags(industrial), (std::vector<int>{5, 0, 1, 2, 6, 4, 3}));
  // The families of the scope.
  const TACSelectedFamilies& solenoids = commercial.FACSelectedFamiliesList->GetItems(1);
  // Both scopes list the same families and differ in the Selected flag: the commercial set takes
  // "Solenoid C" and leaves the second family, the industrial set leaves "Solenoid C".
  ASSERT_EQ(solenoids.Count(), 2);
  EXPECT_EQ(solenoids.Items(0).FamilyName, "Solenoid C");
  EXPECT_TRUE(solenoids.Items(0).Selected);
  EXPECT_FALSE(solenoids.Items(1).Selected);
  EXPECT_FALSE(industrial.FACSelectedFamiliesList->GetItems(1).Items(0).Selected);
  EXPECT_TRUE(industrial.FACSelectedFamiliesList->GetItems(3).Items(0).Selected);
}

TEST_F(Preferences, StoredCurrentIndexCountsThePredefinedSets) {
  // Three pre-defined and two user sets make 0 to 4 the valid range. Stored 4 gives 4 - 3 = 1,
  // thus "Mine 1", while 7 and -1 lie outside and fall back to the first set.
  struct Case {
    int Stored;
    int Current;
    std::string Name;
  } cases[] = {{4, 4, "Mine 1"}, {3, 3, "Mine 0"}, {7, 0, "All applications"}, {-1, 0, "All applications"}};
  for (const Case& c : cases) {
    TDataStorage s(false, "2.5.0.500");
    WriteUserSets(s, c.Stored, 2);
    List.LoadFromStorage(s, Environment);
    // The same list is loaded in every round and still counts five, so loading replaces the user's
    // sets instead of appending to them.
    ASSERT_EQ(List.Count(), 5);
    EXPECT_EQ(List.CurrentPreferencesIdx(), c.Current) << c.Stored;
    ASSERT_NE(List.CurrentPreferences(), nullptr);
    EXPECT_EQ(List.CurrentPreferences()->FPreferenceName, c.Name) << c.Stored;
  }
}

TEST_F(Preferences, AStoredCountBeyondTheStoredSetsMakesNoEmptySets) {
  TDataStorage storage(false, "");
  WriteUserSets(storage, 0, 2);
  // Overwrites the count of 2 written just before. Loading must go by the sections that exist, or
  // it would try to make two billion sets.
  storage.WriteInteger("Preferences", "NumPreferences", 2000000000);
  List.LoadFromStorage(storage, Environment);
  EXPECT_EQ(List.Count(), 3 + 2) << "the predefined sets and the two stored";
}

TEST_F(Preferences, DeletingAUserSetRenumbersTheSections) {
  TDataStorage in(false, "2.5.0.500");
  WriteUserSets(in, 4, 2);
  List.LoadFromStorage(in, Environment);
  // Index 3 is "Mine 0", the first user set. The current set "Mine 1" moves from 4 to 3, and the
  // current index has to move with it.
  List.Delete(3);
  EXPECT_EQ(List.CurrentPreferencesIdx(), 3);  // "Mine 1" stays current
  TDataStorage out(false, "2.5.0.500");
  List.SaveToStorage(out);
  EXPECT_EQ(out.ReadInteger("Preferences", "NumPreferences", -1), 1);
  EXPECT_EQ(out.ReadInteger("Preferences", "CurrentPreferences", -1), 3);
  // The remaining set is saved under section 0, although it was read from section 1. The stored
  // current index 3 still finds it, as 3 - 3 = 0.
  EXPECT_EQ(out.ReadString("Preferences_0", "PreferenceName", ""), "Mine 1");
  EXPECT_EQ(out.ReadString("Preferences_1", "PreferenceName", "none"), "none");
}

TEST_F(Preferences, ANewSISetAfterAUSSetGetsSIValues) {
  const int us = List.Add(UserSet("US", true));
  List.SetCurrentPreferencesIdx(us);
  // The US values are round in their own units: 9.144 is 30 * 0.3048, 4.572e-05 is 0.00015 *
  // 0.3048, and 410.9278 K is 280 °F.
  EXPECT_DOUBLE_EQ(ModelSettings().DefaultPipeLength, 9.144);
  EXPECT_DOUBLE_EQ(ModelSettings().DefaultSteelRoughness, 4.572e-05);
  EXPECT_DOUBLE_EQ(ModelSettings().MaxTDisc, 410.92777777777775);
  // Made while the US set is current and its values stand in ModelSettings(). A new set must start
  // from the factory values, since taking the published ones would give 9.144 here.
  const auto si = UserSet("SI");
  EXPECT_DOUBLE_EQ(si->FDefaultPipeLength, 10.0);
  EXPECT_DOUBLE_EQ(si->FDefaultSteelRoughness, 4.5e-5);
  EXPECT_DOUBLE_EQ(si->FDefaultOffset, 60000.0);
  EXPECT_DOUBLE_EQ(si->FMaxTDisc, 413.15);
  // A set read from a file without those keys also gets the factory values.
  TDataStorage s(false, "2.5.0.500");
  si->LoadFromStorage(s, "Preferences_0");
  EXPECT_DOUBLE_EQ(si->FDefaultPipeLength, 10.0);
}

TEST_F(Preferences, MakingASetCurrentPublishesItsValues) {
  auto set = UserSet("Long pipes");
  set->FDefaultPipeLength = 25.0;
  set->FMaximumVelocity = 40.0;
  set->FMaxNumCurvePts = 80;
  // The values are set before the set becomes current, because that is the moment they are
  // published.
  List.SetCurrentPreferencesIdx(List.Add(std::move(set)));
  EXPECT_DOUBLE_EQ(ModelSettings().DefaultPipeLength, 25.0);
  EXPECT_DOUBLE_EQ(ModelSettings().MaximumVelocity, 40.0);
  EXPECT_EQ(ModelSettings().MaxNumCurvePts, 80);
  List.SetCurrentPreferencesIdx(9);  // outside: nothing current, nothing published
  EXPECT_EQ(List.CurrentPreferences(), nullptr);
  EXPECT_DOUBLE_EQ(ModelSettings().DefaultPipeLength, 25.0);
}

TEST_F(Preferences, StorageRoundTripAndComparison) {
  auto set = UserSet("Mine");
  set->FSystemType = TSystemType::stGravityDefrost;
  set->SetIncludedSystem(TSystemType::stTranscritical, false);
  set->FRefrigerantEquationSet = TRefrigerantEquationSet::resREFPROP;
  set->FRefpropPath = "/opt/refprop";
  set->FIncludeDiscontinued = true;
  set->FCopperPipeANSI = false;
  set->FDefaultSteelRoughness = 5e-5;
  set->FNumModelsToShow = 7;
  // Family choices go to a section of their own for each component, with the family name as key,
  // as the check on "Solenoid I" below shows.
  set->FACSelectedFamiliesList->GetItems(1).Items(1).Selected = false;
  set->FProductPages.GetPageFromTag(pptComponentsInSeries)->FChecked = false;
  TDataStorage s(false, "2.5.0.500");
  set->SaveToStorage(s, "Preferences_0");
  EXPECT_FALSE(s.ReadBool("Preferences_0", "System_Transcritical", true));
  EXPECT_TRUE(s.ReadBool("Preferences_0", "System_Hot gas defrost, gravity", false));
  // The system type is stored by its enumerator's name, so the file does not depend on the numeric
  // order of the enumeration.
  EXPECT_EQ(s.ReadString("Preferences_0", "SystemType_str", ""), "stGravityDefrost");
  // The key differs from the field name FIncludeDiscontinued. Renaming the key would lose the
  // choice in files already saved.
  EXPECT_TRUE(s.ReadBool("Preferences_0", "IncludeObsolete", false));
  EXPECT_FALSE(s.ReadBool("Preferences_0_SelComp_1", "Solenoid I", true));

  // Starts without a name and with default values, so what the checks find must have come from
  // storage.
  auto back = UserSet("");
  back->LoadFromStorage(s, "Preferences_0");
  EXPECT_EQ(back->FPreferenceName, "Mine");
  EXPECT_FALSE(back->GetIncludedSystem(TSystemType::stTranscritical));
  EXPECT_EQ(back->FRefpropPath, "/opt/refprop");
  EXPECT_TRUE(back->IsEqual(*set));
  back->FDefaultSteelRoughness = 4.9e-5;
  EXPECT_FALSE(back->IsEqual(*set));
  // Name, included systems and the REFPROP folder take no part in the comparison.
  auto copy = set->CreateCopy();
  copy->FPreferenceName = "Other";
  copy->FRefpropPath.clear();
  copy->SetIncludedSystem(TSystemType::stDry, false);
  EXPECT_TRUE(copy->IsEqual(*set));
  // A family the preferences dialog did not offer takes no part either.
  copy->FACSelectedFamiliesList->GetItems(1).FVisible = true;
  copy->FACSelectedFamiliesList->GetItems(1).Items(0).Selected = false;
  EXPECT_TRUE(copy->IsEqual(*set));
  copy->FACSelectedFamiliesList->GetItems(1).Items(0).PrefVisible = true;
  EXPECT_FALSE(copy->IsEqual(*set));
}

TEST_F(Preferences, StoredSetsStayTheUsersAndFamiliesNewToTheCatalogueComeSelected) {
  TDataStorage s(false, "2.5.0.500");
  WriteUserSets(s, 3, 1);
  s.WriteBool("Preferences_0", "CanDelete", false);
  s.WriteBool("Preferences_0_SelComp_1", "Solenoid C", false);
  // The catalogue has no such family, so its entry is dropped and the component keeps its two
  // families. "Solenoid I" has no entry in the file and therefore comes selected.
  s.WriteBool("Preferences_0_SelComp_1", "Gone family", false);
  List.LoadFromStorage(s, Environment);
  const TPreferences& mine = List.Items(3);
  EXPECT_TRUE(mine.FCanDelete);  // else it would never be saved again
  EXPECT_FALSE(mine.FACSelectedFamiliesList->GetItems(1).Items(0).Selected);
  EXPECT_TRUE(mine.FACSelectedFamiliesList->GetItems(1).Items(1).Selected);
  EXPECT_EQ(mine.FACSelectedFamiliesList->GetItems(1).Count(), 2);
}

TEST_F(Preferences, CompressorFiltersFollowTheUnitsOfTheSet) {
  EXPECT_EQ(UserSet("US", true)->FCompressorFilter.FPowerSupply, TPowerSupply::ps60Hz);
  EXPECT_EQ(UserSet("US", true)->FCondensingUnitFilter.FPowerSupply, TPowerSupply::ps60Hz);
  auto si = UserSet("SI");
  EXPECT_EQ(si->FCompressorFilter.FPowerSupply, TPowerSupply::ps50Hz);
  si->FCondensingUnitFilter.FManifold = false;
  TDataStorage s(false, "2.5.0.500");
  si->SaveToStorage(s, "Preferences_0");
  // Made with US defaults on purpose: it starts at 60 Hz, so the 50 Hz found after loading can
  // only come from the file.
  auto back = UserSet("", true);
  back->LoadFromStorage(s, "Preferences_0");
  EXPECT_EQ(back->FCompressorFilter.FPowerSupply, TPowerSupply::ps50Hz);
  EXPECT_FALSE(back->FCondensingUnitFilter.FManifold);
  EXPECT_TRUE(back->IsEqual(*si));
  back->FCompressorFilter.FDiscontinued = true;
  EXPECT_FALSE(back->IsEqual(*si));
}

TEST_F(Preferences, FirstTimeChoicesAndTheSessionFile) {
  bool american = false;
  TSessionPreferences session(Environment, [&american] { return american; });
  // The flag american is false, yet the sets get US lengths, so the units follow the choices
  // passed here and not the callback. The third pre-defined set becomes current and its values are
  // published at once.
  session.ApplyFirstTimeChoices(2, 2);
  ASSERT_NE(session.CurrentPreferences(), nullptr);
  EXPECT_EQ(session.CurrentPreferences()->FPreferenceName, "Industrial applications");
  EXPECT_DOUBLE_EQ(session.CurrentPreferences()->FDefaultPipeLength, 9.144);
  EXPECT_DOUBLE_EQ(ModelSettings().DefaultPipeLength, 9.144);
  EXPECT_EQ(session.DefaultRefrigerant(), FactoryDefaults().DefaultRefrigerant());

  session.List().Add(UserSet("Mine"));
  // Index 3 is the set just added behind the three pre-defined ones.
  session.List().SetCurrentPreferencesIdx(3);
  TDataStorage s(false, "2.5.0.500");
  session.SaveToSessionFile(s);
  // The next start: pre-defined sets first (SI now), then the user's set from the file.
  TSessionPreferences next(Environment, [&american] { return american; });
  // Has to run before the file is loaded, because the stored current index 3 counts the
  // pre-defined sets.
  next.CreatePredefinedPreferences();
  next.LoadFromSessionFile(s);
  ASSERT_EQ(next.List().Count(), 4);
  EXPECT_EQ(next.CurrentPreferences()->FPreferenceName, "Mine");
  // The pre-defined sets had US lengths when the session was saved. They are made anew with the
  // callback's units, and the file brings back only the user's set.
  EXPECT_DOUBLE_EQ(next.List().Items(0).FDefaultPipeLength, 10.0);
}

TEST_F(Preferences, ChangedSolenoidCriteriaAreOfferedOnceForTheUsersSets) {
  TSessionPreferences session(Environment, {});
  session.CreatePredefinedPreferences();
  test::TScriptedUser user;
  TScopedUserInteraction interaction(user);
  int writes = 0;
  bool asked = false;
  // The flag is both read and set: true on entry suppresses the question, and the call leaves it
  // true. The callback stands for writing the preferences and is counted to show when that
  // happens.
  session.HandleDefaultPreferencesUpdates(asked, "Frostplanner2", [&writes] { ++writes; });
  EXPECT_TRUE(user.Asked.empty());  // no user sets: no question, yet marked asked
  EXPECT_TRUE(asked);

  session.List().Add(UserSet("Mine"));
  // Reads the set afresh at each call, so it shows the value before and after the update.
  auto criterion = [&session](TLineType Line) {
    return session.List().Items(3).FDefaultSelectionValues.DefaultSelectionCriteria(Line, 100);
  };
  const TSelectionCriteria before = criterion(TLineType::ltWetReturnLine);
  session.HandleDefaultPreferencesUpdates(asked, "Frostplanner2", [&writes] { ++writes; });
  EXPECT_TRUE(user.Asked.empty());  // asked in an earlier run

  asked = false;
  user.Answers = {false};
  // A No also marks the question as asked, but it changes no criterion and writes nothing.
  session.HandleDefaultPreferencesUpdates(asked, "Frostplanner2", [&writes] { ++writes; });
  ASSERT_EQ(user.Asked.size(), 1u);
  EXPECT_NE(user.Asked[0].Text.find("wet return lines"), std::string::npos);
  EXPECT_EQ(criterion(TLineType::ltWetReturnLine), before);
  EXPECT_EQ(writes, 0);
  EXPECT_TRUE(asked);

  asked = false;
  user.Answers = {true};
  // One Yes changes the criteria of both line types and still leads to a single write.
  session.HandleDefaultPreferencesUpdates(asked, "Frostplanner2", [&writes] { ++writes; });
  EXPECT_EQ(criterion(TLineType::ltWetReturnLine), TSelectionCriteria::scVelocity);
  EXPECT_EQ(criterion(TLineType::ltHGDefrostLine), TSelectionCriteria::scVelocity);
  EXPECT_EQ(writes, 1);
}

// A country chosen after the first start: Canada's grid runs at 60 Hz where the sets, made for a
// German first start, offer 50 Hz products; a new condensing-unit selection showed the region
// "USA & Canada" with 50 Hz units. The sets are the user's: the program asks, and only his Yes
// gives them the grid's supply. A set the user put on DC keeps it; power codes of 50 Hz go.
TEST_F(Preferences, ACountryChosenLaterOffersItsGridsSupplyToTheSets) {
  TPowerSupply grid = TPowerSupply::ps50Hz;
  // Captures grid by reference, so assigning to the variable later acts like choosing another
  // country.
  Environment.GridSupply = [&grid] { return grid; };
  TSessionPreferences session(Environment, {});
  session.CreatePredefinedPreferences();
  session.List().Add(UserSet("Mine"));
  TPreferences& mine = session.List().Items(session.List().Count() - 1);
  mine.FCompressorFilter.FPowerSupply = TPowerSupply::psDC;
  auto code = std::make_unique<TPowerCode>();
  code->Frequency = 50;
  // A 50 Hz code in the filter would exclude every 60 Hz unit, so a Yes to 60 Hz has to remove it
  // together with the old supply.
  mine.FCondensingUnitFilter.FPowerCodes.Add(std::move(code));
  test::TScriptedUser user;
  TScopedUserInteraction interaction(user);
  // The supply of each set's condensing-unit (Units) or compressor filter.
  const auto supplies = [&session](bool Units) {
    std::vector<TPowerSupply> result;
    for (int i = 0; i < session.List().Count(); ++i) {
      const TPreferences& set = session.List().Items(i);
      result.push_back(Units ? set.FCondensingUnitFilter.FPowerSupply : set.FCompressorFilter.FPowerSupply);
    }
    return result;
  };
  const auto all = [](std::size_t Count, TPowerSupply Supply) { return std::vector<TPowerSupply>(Count, Supply); };
  const std::size_t count = static_cast<std::size_t>(session.List().Count());

  // The result tells whether sets were changed, so it is false when there is nothing to ask as
  // well as when the user says No.
  EXPECT_FALSE(session.OfferGridSupply("Germany", "User, Language and Country"));
  EXPECT_TRUE(user.Asked.empty()) << "the sets run on Germany's grid already";

  grid = TPowerSupply::psUndefined;
  EXPECT_FALSE(session.OfferGridSupply("Japan", "User, Language and Country"));
  EXPECT_TRUE(user.Asked.empty()) << "a grid of two frequencies decides nothing";

  grid = TPowerSupply::ps60Hz;
  user.Answers = {false};
  EXPECT_FALSE(session.OfferGridSupply("Canada", "User, Language and Country"));
  ASSERT_EQ(user.Asked.size(), 1u);
  EXPECT_NE(user.Asked[0].Text.find("Canada"), std::string::npos) << user.Asked[0].Text;
  EXPECT_NE(user.Asked[0].Text.find("60 Hz"), std::string::npos) << user.Asked[0].Text;
  EXPECT_EQ(supplies(true), all(count, TPowerSupply::ps50Hz)) << "No keeps them";

  user.Answers = {true};
  EXPECT_TRUE(session.OfferGridSupply("Canada", "User, Language and Country"));
  EXPECT_EQ(supplies(true), all(count, TPowerSupply::ps60Hz));
  std::vector<TPowerSupply> compressors = all(count, TPowerSupply::ps60Hz);
  // The last set is the user's own, put on DC above. Its condensing-unit filter still changes to
  // 60 Hz, because the two filters are judged separately.
  compressors.back() = TPowerSupply::psDC;
  EXPECT_EQ(supplies(false), compressors) << "DC is a choice of its own";
  EXPECT_EQ(mine.FCondensingUnitFilter.FPowerCodes.Count(), 0) << "no 50 Hz code limits the 60 Hz units";

  EXPECT_FALSE(session.OfferGridSupply("Canada", "User, Language and Country"));
  // The record of questions grows over the whole test: one answered No, one answered Yes. The
  // compressor filter on DC does not count as a difference, or it would bring the question back
  // each time.
  EXPECT_EQ(user.Asked.size(), 2u) << "nothing left to offer";
}

// The preferences dialog confirmed: its sets' bytes before and after tell whether anything the
// selections are made from changed (the systems offered too, which IsEqual leaves out).
TEST_F(Preferences, TheirBytesChangeExactlyWithWhatTheSetsHold) {
  const std::string before = List.ContentBytes();
  EXPECT_EQ(List.ContentBytes(), before) << "read twice";
  // Includes a renamed set and a system left out, which IsEqual ignores, so the bytes must cover
  // more than that comparison does.
  const std::vector<std::pair<const char*, std::function<void(TPreferencesList&)>>> changes = {
      {"a pre-defined set's roughness", [](TPreferencesList& L) { L.Items(1).FDefaultSteelRoughness *= 2.0; }},
      {"a system left out", [](TPreferencesList& L) { L.Items(0).SetIncludedSystem(TSystemType::stTranscritical, false); }},
      {"another set in use", [](TPreferencesList& L) { L.SetCurrentPreferencesIdx(2); }},
      {"a set renamed", [](TPreferencesList& L) { L.Items(0).FPreferenceName += " (mine)"; }},
  };
  for (const auto& [what, change] : changes) {
    // Each change gets a list of its own, so that one change cannot hide behind another.
    TPreferencesList list;
    CreatePredefinedPreferences(list, Environment, false);
    // Two lists built alike must give equal bytes. Otherwise the inequality checked after the
    // change would prove nothing.
    ASSERT_EQ(list.ContentBytes(), before) << what;
    change(list);
    EXPECT_NE(list.ContentBytes(), before) << what;
  }
  List.Add(UserSet("Mine"));
  EXPECT_NE(List.ContentBytes(), before) << "a set added";
}

} // namespace
} // namespace fp
