// The picker's view of the session over the line screens' services, on a small catalogue built in
// the test: the systems of the current preference set, the allowed refrigerants of the selection
// context, and which refrigerants a selection may be offered by the usage records of its families
// or, for a valve station, of the stations.

#include <gtest/gtest.h>

#include <optional>

#include "catalogue/UCatalogueLists.h"
#include "selections/CACSelectionLine.h"
#include "selections/FakeSelectionContext.h"
#include "session/CSessionPreferences.h"
#include "session/SessionCatalogueFixture.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/line/USystemLineRefrigerantLogic.h"

namespace fp {
namespace {

struct LineServicesPickerSource : testing::Test {
  LineServicesPickerSource() {
    Usage("Solenoid C")->RefUsage["R717"] = TRefrigerantUsage::ruNotAllowed;
    Usage("Solenoid I")->RefUsage["R717"] = TRefrigerantUsage::ruNotAllowed;
    auto stations = std::make_unique<TComponentUsage>();
    stations->ProductFamily = "QVZ";
    stations->RefUsage["R404A"] = TRefrigerantUsage::ruNotAllowed;
    stations->RefUsage["R717"] = TRefrigerantUsage::ruAllowed;
    Catalogue->ComponentUsage().Add("QVZ", std::move(stations));
    TLineScreenServices services;
    services.PreferenceSets = &Preferences.List();
    services.FamilyServices.Catalogue = Catalogue.get();
    services.FamilyServices.FamilyPicture = [](const std::string&, int&, TStringList&) { return false; };
    services.ValidFamilyItem = [this](const TFamilyListItem& Item) { return Item.FFamilyName != Hidden; };
    Services.emplace(std::move(services));
    Solenoid.SingleComponentSelectionType = TACComponentSelectionType::stSolenoidValve;
  }
  ~LineServicesPickerSource() override {
    Services.reset();
    ResetModelSettings();
  }

  TComponentUsage* Usage(const std::string& Family) {
    return const_cast<TComponentUsage*>(Catalogue->ComponentUsage().Find(Family));
  }

  std::unique_ptr<TPerformanceDB> Catalogue = test::SmallCatalogue();
  TSessionPreferences Preferences{TPreferencesEnvironment{Catalogue.get(), nullptr, {}, {}, {}}, {}};
  std::optional<TScopedLineScreenServices> Services;
  std::string Hidden;
  TACSelectionLine Solenoid{TSelectionKind::skSingleComponent};
  TLineServicesPickerSource Source;
};

TEST_F(LineServicesPickerSource, WithoutAPreferenceSetEverySystemAndRefrigerantIsOffered) {
  EXPECT_TRUE(Source.IncludedSystem(TSystemType::stGravityDefrost));
  EXPECT_TRUE(Source.RefrigerantOffered(Solenoid, "R717"));
}

TEST_F(LineServicesPickerSource, TheCurrentSetDecidesSystemsAndTheFamiliesRefrigerants) {
  Preferences.CreatePredefinedPreferences();
  ASSERT_NE(Preferences.CurrentPreferences(), nullptr);
  Preferences.CurrentPreferences()->SetIncludedSystem(TSystemType::stGravity, false);
  EXPECT_FALSE(Source.IncludedSystem(TSystemType::stGravity));
  EXPECT_TRUE(Source.IncludedSystem(TSystemType::stPump));

  EXPECT_FALSE(Source.RefrigerantOffered(Solenoid, "R717")) << "no solenoid family may be used with it";
  EXPECT_TRUE(Source.RefrigerantOffered(Solenoid, "R134a")) << "a family without a record for it may";
  Usage("Solenoid I")->RefUsage["R134a"] = TRefrigerantUsage::ruNotAllowed;
  Hidden = "Solenoid C";
  EXPECT_FALSE(Source.RefrigerantOffered(Solenoid, "R134a")) << "the family left is one the user may not see";

  TACSelectionLine station(TSelectionKind::skQVZ);
  EXPECT_FALSE(Source.RefrigerantOffered(station, "R404A"));
  EXPECT_TRUE(Source.RefrigerantOffered(station, "R717"));
  EXPECT_TRUE(Source.RefrigerantOffered(station, "R290")) << "a refrigerant without an entry stays";
}

TEST_F(LineServicesPickerSource, OnlyAllowedRefrigerantsOfTheSelectionContextAreListed) {
  EXPECT_TRUE(Source.Refrigerants().empty()) << "no selection context, no refrigerants";
  test::TFakeSelectionContext context;
  context.Refrigerants.Add(std::make_shared<TVarnoltRefrigerant>("R134a"));
  context.Refrigerants.Add(std::make_shared<TVarnoltRefrigerant>("R717"));
  context.Refrigerants.Add(std::make_shared<TVarnoltRefrigerant>("R22"));
  context.Refrigerants.Items(1).SetPopularName("Ammonia");
  context.Refrigerants.Items(2).SetAllowed(false);
  TScopedSelectionContext installed(context);
  const std::vector<TPickerRefrigerant> list = Source.Refrigerants();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].RNum, "R134a");
  EXPECT_EQ(list[1].TotalName, "R717 (Ammonia)");
  EXPECT_EQ(PickerSession().Refrigerants().size(), 2u) << "the picker reads the line screens' view by default";
}

} // namespace
} // namespace fp
