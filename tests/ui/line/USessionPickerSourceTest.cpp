// The picker's view of the session over a small catalogue built in the test: the systems of the
// current preference set, the allowed refrigerants, and which refrigerants a selection may be
// offered by the usage records of its families or, for a valve station, of the stations.

#include <gtest/gtest.h>

#include "catalogue/UCatalogueLists.h"
#include "selections/CACSelectionLine.h"
#include "session/CProductAccess.h"
#include "session/CSessionPreferences.h"
#include "session/SessionCatalogueFixture.h"
#include "ui/line/USystemLineRefrigerantLogic.h"

namespace fp {
namespace {

// Checks what TSessionPickerSource answers from the current preference set and the catalogue's
// usage records. The fixture forbids R717 for two solenoid families and adds a station record,
// QVZ, that forbids R404A and allows R717. Catalogue is declared first because Preferences and
// Source are built on it and must be destroyed before it. The constructor body runs after Source
// exists, so the tests rely on records being read when a question is asked.
struct SessionPickerSource : testing::Test {
  SessionPickerSource() {
    Usage("Solenoid C")->RefUsage["R717"] = TRefrigerantUsage::ruNotAllowed;
    Usage("Solenoid I")->RefUsage["R717"] = TRefrigerantUsage::ruNotAllowed;
    auto stations = std::make_unique<TComponentUsage>();
    stations->ProductFamily = "QVZ";
    stations->RefUsage["R404A"] = TRefrigerantUsage::ruNotAllowed;
    stations->RefUsage["R717"] = TRefrigerantUsage::ruAllowed;
    Catalogue->ComponentUsage().Add("QVZ", std::move(stations));
  }
  ~SessionPickerSource() override { ResetModelSettings(); }

  // Find gives a const record; the cast lets the fixture edit it in the catalogue it owns. The
  // constructor dereferences the result unchecked, so the family must exist in the small
  // catalogue.
  TComponentUsage* Usage(const std::string& Family) {
    return const_cast<TComponentUsage*>(Catalogue->ComponentUsage().Find(Family));
  }

  std::unique_ptr<TPerformanceDB> Catalogue = test::SmallCatalogue();
  TSessionPreferences Preferences{TPreferencesEnvironment{Catalogue.get(), nullptr, {}, {}}, {}};
  TSessionPickerSource Source{Preferences, *Catalogue, TFamilyListServices{}, [] { return TAccessFacts{}; }};
};

TEST_F(SessionPickerSource, WithoutAPreferenceSetEverySystemAndRefrigerantIsOffered) {
  TACSelectionLine solenoid(TSelectionKind::skSingleComponent);
  solenoid.SingleComponentSelectionType = TACComponentSelectionType::stSolenoidValve;
  EXPECT_TRUE(Source.IncludedSystem(TSystemType::stGravityDefrost));
  // Both solenoid families forbid R717 in the fixture, yet it is offered: without a current set
  // the usage records do not count.
  EXPECT_TRUE(Source.RefrigerantOffered(solenoid, "R717"));
}

TEST_F(SessionPickerSource, TheCurrentSetDecidesSystemsAndTheFamiliesRefrigerants) {
  Preferences.CreatePredefinedPreferences();
  ASSERT_NE(Preferences.CurrentPreferences(), nullptr);
  Preferences.CurrentPreferences()->SetIncludedSystem(TSystemType::stGravity, false);
  EXPECT_FALSE(Source.IncludedSystem(TSystemType::stGravity));
  EXPECT_TRUE(Source.IncludedSystem(TSystemType::stPump));

  TACSelectionLine solenoid(TSelectionKind::skSingleComponent);
  solenoid.SingleComponentSelectionType = TACComponentSelectionType::stSolenoidValve;
  // The same question as in the test above now gets the opposite answer, because a preference set
  // exists.
  EXPECT_FALSE(Source.RefrigerantOffered(solenoid, "R717")) << "no solenoid family may be used with it";
  EXPECT_TRUE(Source.RefrigerantOffered(solenoid, "R134a")) << "a family without a record for it may";

  // A station is judged by the QVZ record, so R717 passes here although the solenoid families
  // forbid it.
  TACSelectionLine station(TSelectionKind::skQVZ);
  EXPECT_FALSE(Source.RefrigerantOffered(station, "R404A"));
  EXPECT_TRUE(Source.RefrigerantOffered(station, "R717"));
  EXPECT_TRUE(Source.RefrigerantOffered(station, "R290")) << "a refrigerant without an entry stays";
}

TEST_F(SessionPickerSource, OnlyAllowedRefrigerantsAreListed) {
  TVarnoltRefrigerantList allowed;
  allowed.Add(std::make_shared<TVarnoltRefrigerant>("R134a"));
  allowed.Add(std::make_shared<TVarnoltRefrigerant>("R717"));
  allowed.Items(1).SetPopularName("Ammonia");
  // Three refrigerants are named but two are in the allowed list, so R744 drops out and two
  // entries remain in order. The popular name set on the second shows in brackets in its
  // TotalName.
  Preferences.RefrigHandler().SortOutRefrigerants("R134a,R717,R744", ',', TRefrigerantEquationSet::resASEREP, allowed,
                                                  false);
  const std::vector<TPickerRefrigerant> list = Source.Refrigerants();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].RNum, "R134a");
  EXPECT_EQ(list[1].TotalName, "R717 (Ammonia)");
}

} // namespace
} // namespace fp
