/*
 * Checks how a refrigerant handler turns a list of numbers, fetched from an equation service or
 * given as text, into display items, and how those items lead back to numbers. Each test first
 * sorts out the refrigerants against a small catalogue, then fills a string list from the handler
 * and queries it by number or by index.
 */
#include "session/CRefrigHandler.h"

#include <gtest/gtest.h>

#include "properties/CRefrigWrapper.h"
#include "properties/CUnavailableEquations.h"
#include "properties/UText.h"

namespace fp {
namespace {

// A loaded REFPROP set that computes R1270, R744, R717, R134a and R1234yf, in no order.
class TRefpropStandIn : public TUnavailableEquations {
public:
  TRefpropStandIn() { FLoaded = true; }
  // The qualified call goes past TUnavailableEquations to the general handling in
  // TRefrigerantEquations, so a number can be set here.
  void SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange,
                  const TOnRefrigerantChanged& OnAfterChange) override {
    TRefrigerantEquations::SetRNumber(Value, OnBeforeChange, OnAfterChange);
  }
  void GetRefrigerantList(std::string& AStr) override {
    const char s = ProgramFormatSettings().ListSeparator;
    // R744 stands here twice, yet the expected lists hold it once, so the handler has to drop
    // duplicates.
    AStr = std::string("R1270") + s + "R744" + s + "R717" + s + "R134a" + s + "R1234yf" + s + "R744";
  }
};

// The catalogue knows ammonia, carbon dioxide and R134a.
TVarnoltRefrigerantList Catalogue() {
  TVarnoltRefrigerantList list;
  for (auto [number, name] : {std::pair{"R717", "Ammonia"}, {"R744", "Carbon dioxide"}, {"R134a", ""}}) {
    auto record = std::make_shared<TVarnoltRefrigerant>(number);
    record->SetPopularName(name);
    list.Add(record);
  }
  return list;
}

TStringList Filled(const TRefrigHandler& Handler) {
  TStringList items;
  Handler.RefrigFillList(items);
  return items;
}

TEST(RefrigHandler, RefpropStandInOffersExperimentalRefrigerantsOnlyWhenAllowed) {
  TRefrigWrapperList service([] { return std::make_unique<TRefpropStandIn>(); });
  TRefrigHandler handler;
  // R1234yf and R1270 have no catalogue record, so they are offered while the last argument is
  // true, after the known ones, and vanish when it is false.
  handler.SortOutRefrigerants(service, TRefrigerantEquationSet::resREFPROP, Catalogue(), true);
  EXPECT_EQ(service.GetRefrigerantEquationSet(), TRefrigerantEquationSet::resREFPROP);
  EXPECT_EQ(Filled(handler).Items(), (std::vector<std::string>{"R134a", "R717 (Ammonia)", "R744 (Carbon dioxide)",
                                                               "R1234yf", "R1270 (Propylene)"}));
  EXPECT_TRUE(handler.RNumExists("r1270"));

  handler.SortOutRefrigerants(service, TRefrigerantEquationSet::resREFPROP, Catalogue(), false);
  EXPECT_EQ(Filled(handler).Items(),
            (std::vector<std::string>{"R134a", "R717 (Ammonia)", "R744 (Carbon dioxide)"}));
}

TEST(RefrigHandler, AserepNeverOffersExperimentalRefrigerants) {
  TRefrigHandler handler;
  handler.SortOutRefrigerants("R1270;R717;R290", ';', TRefrigerantEquationSet::resASEREP, Catalogue(), true);
  EXPECT_EQ(Filled(handler).Items(), (std::vector<std::string>{"R717 (Ammonia)"}));
  EXPECT_FALSE(handler.RNumExists("R1270"));
}

TEST(RefrigHandler, SelectingByNumber) {
  TRefrigHandler handler;
  handler.SortOutRefrigerants("R744;R717;R134a", ';', TRefrigerantEquationSet::resASEREP, Catalogue(), false);
  TStringList items = Filled(handler);
  EXPECT_EQ(handler.RefrigIndexOfRNum(items, "R717"), 1);
  EXPECT_EQ(handler.RefrigSelectRNumInList(items, "R404A"), 0);  // unknown: the R134a entry
  EXPECT_EQ(handler.RefrigRNumFromList(items, 2), "R744");
  // Index 7 lies past the three items, so the answer falls back to R134a.
  EXPECT_EQ(handler.RefrigRNumFromList(items, 7), "R134a");
  items.Delete(0);
  EXPECT_EQ(handler.RefrigIndexOfRNum(items, "R404A"), -1);  // no R134a entry: nothing selected
  // RNumFromIndex reads the handler's own list, so the deletion from items does not shift it.
  EXPECT_EQ(handler.RNumFromIndex(0), "R134a");
}

} // namespace
} // namespace fp
