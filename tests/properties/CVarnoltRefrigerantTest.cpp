#include "properties/CVarnoltRefrigerant.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "properties/CStringList.h"
#include "properties/UExceptions.h"
#include "properties/UTranslate.h"

namespace fp {
namespace {

std::shared_ptr<TVarnoltRefrigerant> Record(const std::string& RNumber, const std::string& PopularName = "",
                                            const std::string& RefType = "", bool Allowed = true) {
  auto record = std::make_shared<TVarnoltRefrigerant>(RNumber);
  record->SetPopularName(PopularName);
  record->SetRefType(RefType);
  record->SetAllowed(Allowed);
  return record;
}

std::vector<std::string> Numbers(const TVarnoltRefrigerantList& List) {
  std::vector<std::string> result;
  for (int i = 0; i < List.Count(); ++i)
    result.push_back(List.RNumFromIndex(i));
  return result;
}

// A record with every drier value given.
TVarnoltRefrigerant DrierRecord() {
  TVarnoltRefrigerant record("R134a");
  record.Setk1_drying(0.8);
  record.Setk2_drying(1.2);
  record.SetMaxPPMWater1(60.0);
  record.SetTMaxPPMWater1(297.15);
  record.SetMaxPPMWater2(120.0);
  record.SetTMaxPPMWater2(325.15);
  record.SetInitialPPMARI(1050.0);
  record.SetFinalPPMARI(75.0);
  record.SetAdsorbedPPMARI(975.0);
  return record;
}

TEST(VarnoltRefrigerant, TotalNameAddsAPopularNameInBrackets) {
  struct Case {
    const char* PopularName;
    const char* Expected;
  };
  for (const Case& c : {Case{"Propane", "R290 (Propane)"}, Case{"", "R290"}, Case{"   ", "R290"}}) {
    TVarnoltRefrigerant record("R290");
    record.SetPopularName(c.PopularName);
    EXPECT_EQ(record.TotalName(), c.Expected) << '"' << c.PopularName << '"';
  }
}

TEST(VarnoltRefrigerant, ThePopularNameIsInTheUsersLanguageAndStillFindsTheNumber) {
  TVarnoltRefrigerantList list;
  auto propane = std::make_shared<TVarnoltRefrigerant>("R290");
  propane->SetPopularName("Propane");
  list.Add(std::move(propane));
  TTranslateHook previous = SetTranslateHook([](std::string_view Text) {
    return Text == "Propane" ? std::string("Propan") : std::string(Text);
  });
  EXPECT_EQ(list.Items(0).TotalName(), "R290 (Propan)");
  EXPECT_EQ(list.RNumFromTotalName("R290 (Propan)"), "R290") << "a list entry shown in German leads back to its number";
  SetTranslateHook(std::move(previous));
  EXPECT_EQ(list.Items(0).TotalName(), "R290 (Propane)");
}

TEST(VarnoltRefrigerant, WaterSolubilityDataNeedsEverySevenValues) {
  EXPECT_TRUE(DrierRecord().HasWaterSolubiltyData());
  // The temperatures of the solubility points are not needed.
  TVarnoltRefrigerant withoutTemperatures(DrierRecord());
  withoutTemperatures.SetTMaxPPMWater1(0.0);
  withoutTemperatures.SetTMaxPPMWater2(0.0);
  EXPECT_TRUE(withoutTemperatures.HasWaterSolubiltyData());

  using Setter = void (TVarnoltRefrigerant::*)(double);
  const std::vector<std::pair<const char*, Setter>> values{{"k1_drying", &TVarnoltRefrigerant::Setk1_drying},
                                                           {"k2_drying", &TVarnoltRefrigerant::Setk2_drying},
                                                           {"MaxPPMWater1", &TVarnoltRefrigerant::SetMaxPPMWater1},
                                                           {"MaxPPMWater2", &TVarnoltRefrigerant::SetMaxPPMWater2},
                                                           {"InitialPPMARI", &TVarnoltRefrigerant::SetInitialPPMARI},
                                                           {"FinalPPMARI", &TVarnoltRefrigerant::SetFinalPPMARI},
                                                           {"AdsorbedPPMARI", &TVarnoltRefrigerant::SetAdsorbedPPMARI}};
  for (const auto& [name, setter] : values) {
    for (double missing : {0.0, 0.005}) {
      TVarnoltRefrigerant record(DrierRecord());
      (record.*setter)(missing);
      EXPECT_FALSE(record.HasWaterSolubiltyData()) << name << " = " << missing;
    }
  }
}

TEST(VarnoltRefrigerant, CopiesTakeTheCatalogueValuesButNotTheBan) {
  TVarnoltRefrigerant banned(DrierRecord());
  banned.SetPopularName("Tetrafluoroethane");
  banned.SetFlammable("no");
  banned.SetRefType("HFC");
  banned.SetSafetyClass("A1");
  banned.SetGWP(1430.0);
  banned.SetAllowed(false);

  const TVarnoltRefrigerant copy(banned);
  EXPECT_TRUE(copy.Allowed());
  TVarnoltRefrigerant assigned("R22");
  assigned.SetAllowed(false);
  assigned.Assign(banned);
  banned.SetAllowed(true);
  assigned.Assign(banned);
  EXPECT_FALSE(assigned.Allowed());

  for (const TVarnoltRefrigerant* record : {&copy, static_cast<const TVarnoltRefrigerant*>(&assigned)}) {
    EXPECT_EQ(record->RNumber(), "R134a");
    EXPECT_EQ(record->PopularName(), "Tetrafluoroethane");
    EXPECT_EQ(record->Flammable(), "no");
    EXPECT_EQ(record->RefType(), "HFC");
    EXPECT_EQ(record->SafetyClass(), "A1");
    EXPECT_EQ(record->GWP(), 1430.0);
    EXPECT_EQ(record->TMaxPPMWater2(), 325.15);
    EXPECT_EQ(record->AdsorbedPPMARI(), 975.0);
    EXPECT_EQ(record->k2_drying(), 1.2);
  }
}

class VarnoltRefrigerantList : public ::testing::Test {
protected:
  VarnoltRefrigerantList() {
    List.Add(Record("R134a", "Tetrafluoroethane", "HFC"));
    List.Add(Record("R290", "Propane", "HC"));
    List.Add(Record("R22", "", "HCFC", false));
    List.Add(Record("R744", "Carbon dioxide", "Natural"));
  }
  TVarnoltRefrigerantList List;
};

TEST_F(VarnoltRefrigerantList, LooksUpWithoutRegardToCase) {
  EXPECT_EQ(List.IndexOfRNum("r744"), 3);
  EXPECT_EQ(List.IndexOfRNum("R22"), 2); // not allowed, still found
  EXPECT_EQ(List.IndexOfRNum("R32"), -1);
  EXPECT_EQ(List.IndexOfPopularName("PROPANE"), 1);
  EXPECT_EQ(List.IndexOfTotalName("r290 (propane)"), 1);
  EXPECT_EQ(List.IndexOfTotalName("R290"), -1);

  EXPECT_EQ(List.RNumFromPopularName("carbon dioxide"), "R744");
  EXPECT_EQ(List.RNumFromTotalName("R290 (Propane)"), "R290");
  EXPECT_EQ(List.TotalNameFromRNum("r134A"), "R134a (Tetrafluoroethane)");
  // A name that is not there falls back to R134a.
  EXPECT_EQ(List.RNumFromPopularName("Ammonia"), "R134a");
  EXPECT_EQ(List.RNumFromTotalName("R717 (Ammonia)"), "R134a");
  EXPECT_EQ(List.TotalNameFromRNum("R717"), "R134a");

  EXPECT_EQ(List.TotalNameFromIndex(2), "R22");
  EXPECT_EQ(List.PopularNameFromIndex(1), "Propane");
  EXPECT_THROW(List.RNumFromIndex(4), EListError);
  EXPECT_THROW(List.Items(-1), EListError);
}

TEST_F(VarnoltRefrigerantList, NameListsHoldOnlyAllowedRecords) {
  TStringList numbers, popular, total;
  List.AddRNumsToList(numbers);
  List.AddPopularNamesToList(popular);
  List.AddTotalNameToList(total);
  EXPECT_EQ(numbers.Items(), (std::vector<std::string>{"R134a", "R290", "R744"}));
  EXPECT_EQ(popular.Items(), (std::vector<std::string>{"Tetrafluoroethane", "Propane", "Carbon dioxide"}));
  EXPECT_EQ(total.Items(),
            (std::vector<std::string>{"R134a (Tetrafluoroethane)", "R290 (Propane)", "R744 (Carbon dioxide)"}));
}

TEST_F(VarnoltRefrigerantList, AGatheringListSharesTheRecordsOfNumbersItLacks) {
  TVarnoltRefrigerantList gathered;
  gathered.Add(Record("R290", "Propane (other list)"));
  List.AddTotalNameToList(gathered);
  EXPECT_EQ(Numbers(gathered), (std::vector<std::string>{"R290", "R134a", "R744"}));
  EXPECT_EQ(gathered.PopularNameFromIndex(0), "Propane (other list)");
  // Shared, not copied: a change shows in both lists, and the record outlives its first list.
  gathered.Items(1).SetPopularName("Norflurane");
  EXPECT_EQ(List.PopularNameFromIndex(0), "Norflurane");
  List.Clear();
  EXPECT_EQ(gathered.TotalNameFromIndex(1), "R134a (Norflurane)");
}

TEST_F(VarnoltRefrigerantList, AddCopyMakesAnAllowedRecordOfItsOwn) {
  const int index = List.AddCopy(List.Items(2));
  EXPECT_EQ(index, 4);
  EXPECT_TRUE(List.Items(4).Allowed());
  EXPECT_FALSE(List.Items(2).Allowed());
  List.Items(4).SetPopularName("Chlorodifluoromethane");
  EXPECT_EQ(List.PopularNameFromIndex(2), "");
}

TEST(VarnoltRefrigerantSort, ByNumberValueThenText) {
  TVarnoltRefrigerantList list;
  for (const char* number :
       {"R1234yf", "R404A", "R407C", "R32", "R134a", "R407A", "R1234ze(E)", "RE170", "R744", "Water"})
    list.Add(Record(number));
  list.Sort();
  EXPECT_EQ(Numbers(list), (std::vector<std::string>{"Water", "R32", "R134a", "RE170", "R404A", "R407A", "R407C",
                                                     "R744", "R1234yf", "R1234ze(E)"}));
}

TEST(VarnoltRefrigerantSort, ByTypeThenNumber) {
  TVarnoltRefrigerantList list;
  list.Add(Record("R22", "", "HCFC"));
  list.Add(Record("R32", "", "HFC"));
  list.Add(Record("R1234yf", "", "HFO"));
  list.Add(Record("R290", "", "hc"));
  list.Add(Record("R744", "", "Natural"));
  list.Add(Record("R134a", "", "HFC"));
  list.Add(Record("R600a", "", "HC"));
  list.Add(Record("R1234ze(E)", "", "hfo"));
  list.SortRefType();
  // Other types first, then HC, HFO (whatever its number), HFC, HCFC.
  EXPECT_EQ(Numbers(list),
            (std::vector<std::string>{"R744", "R290", "R600a", "R1234yf", "R1234ze(E)", "R32", "R134a", "R22"}));
}

TEST(VarnoltRefrigerantSort, DigitsBeyondAnyRefrigerantNumberDoNotOverflow) {
  TVarnoltRefrigerant huge("R" + std::string(40, '9'));
  TVarnoltRefrigerant small("R32");
  EXPECT_GT(TVarnoltRefrigerantComparer::Compare(huge, small), 0);
  EXPECT_LT(TVarnoltRefrigerantComparer::Compare(small, huge), 0);
}

} // namespace
} // namespace fp
