// The module positions of a valve station as their buttons offer them: which positions a house
// shows, what the menu of a position holds, and what a choice the screen refuses leaves alone.

#include "session/CQVZModuleHandler.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "equations/QVZTestCatalogue.h"
#include "properties/UExceptions.h"
#include "selections/FakeSelectionContext.h"

namespace fp {
namespace {

using enum TModuleCode;
using enum TQVZModuleCategory;
using enum TLineType;

// The 1 in the fifth field makes the product discontinued; the other fields admit everyone.
constexpr const char* Discontinued = "0 - \"\" - 0 - \"\" - 1 - 0";

// The session offers only active products.
class TActiveProductsContext : public test::TFakeSelectionContext {
public:
  // Only the status counts here. Levels, customers and regions are ignored, so a module missing
  // from a menu is not missing because of them.
  bool ValidInfoCode(const TInfoCode& ACode) const override {
    return ACode.ProductStatus() == TProductStatus::psActive;
  }
};

class QVZModuleHandler : public ::testing::Test {
protected:
  QVZModuleHandler() {
    // Both QVZ 20 houses name SVA 20 as a fixed module, and position 1 cannot be changed there.
    // QVZ 25 names none, so the tests that choose modules use that house.
    Catalogue.AddHouse("QVZ 20", 6, {"SVA 20"});
    Catalogue.AddHouse("QVZ 20", 4, {"SVA 20"});
    Catalogue.AddHouse("QVZ 25", 6);
    Picture(Catalogue.AddModule("SVA 20", mcSX, "123456", "QVZ 20;QVZ 25", "1000"), "S", "S");
    // The filter has no top drawing. The menu test relies on this to see what an upper position
    // shows for it.
    Picture(Catalogue.AddModule("FIA 20", mcFE, "2345", "QVZ 20;QVZ 25", "1400"), "", "F");
    // The only module with two entries in its last text, and the only one the menu lists under two
    // headings: control valves and electronic expansion valves.
    Picture(Catalogue.AddModule("ICM 20", mcMA, "23456", "QVZ 20;QVZ 25", "0304;0404"), "M", "");
    // Matches the first entry of ICM 20 but is discontinued. If the session's product rule were
    // not applied, it would appear as a further motor valve.
    Picture(Catalogue.AddModule("ICM 20 old", mcMA, "23456", "QVZ 20;QVZ 25", "0304", Discontinued), "M", "");
    Picture(Catalogue.AddModule("ICLX 20", mcEX, "23456", "QVZ 20;QVZ 25", "0100"), "E1", "");
    Picture(Catalogue.AddModule("BLIND 20", mcBX, "23456", "QVZ 20;QVZ 25", "0503"), "B", "B");
    for (int i = 0; i < Catalogue.Modules.Count(); ++i)
      Catalogue.Modules[i]->SetProductDescription(Catalogue.Modules[i]->ProductID());
    // Menu captions are the product ID followed by the description. The other modules repeat their
    // ID, as in "ICM 20 ICM 20"; this one differs so that the two parts can be told apart.
    Catalogue.Modules[0]->SetProductDescription("Stop valve");
  }

  // Odd positions show the top drawing and even positions the bottom one, so each module gets
  // both. An empty text stands for no drawing.
  static void Picture(TQVZDBModule& Module, const char* Top, const char* Bottom) {
    Module.ImageTop().SetImageType(StrToModuleImageType(Top));
    Module.ImageBottom().SetImageType(StrToModuleBottomImageType(Bottom));
  }

  // The name alone is not enough, as QVZ 20 exists with four and with six ports. Ask only for
  // houses added in the constructor.
  const TQVZDBHouse& House(const char* Name, int Ports) const {
    return *Catalogue.Houses[Catalogue.Houses.IndexOfHouse(Name, Ports)];
  }

  // The order of these members matters. Each scoped installer refers to the object declared before
  // it, and since members are destroyed in reverse, the installer goes first.
  test::TTestQVZCatalogue Catalogue;
  test::TScopedQVZCatalogue Installed{Catalogue};
  TActiveProductsContext Context;
  TScopedSelectionContext ContextInstalled{Context};
};

TEST_F(QVZModuleHandler, CategoryNamesAndMenuHeadings) {
  struct Case {
    TQVZModuleCategory Category;
    const char* Header;
    const char* LongName;
    const char* ShortName;
  };
  // The menu heading is often a plural of its own and not derived from the long name, so all three
  // texts are given for each category.
  const Case cases[] = {
      {mcControlValve, "Control and Regulating valves", "Control valve", "Control"},
      {mcSolenoidValve, "Solenoid valves", "Solenoid valve", "Solenoid"},
      {mcCheckValve, "Check valves", "Check valve", "Check"},
      {mcStopValve, "Stop and shut off valves", "Stop valve", "Stop"},
      {mcExpansionElectronic, "Electronic expansion valves", "Electronic expansion valve", "EEV"},
      {mcExpansionManual, "Manual expansion valves", "Manual expansion valve", "Manual EV"},
      {mcExpansionFloat, "Float expansion valves", "Float expansion valve", "Float EV"},
      {mcFilterStrainer, "Filters", "Filter", "Filter"},
      {mcBlindCover, "Blank top covers", "Blank top cover", "Blank"},
      {mcWeldingModule, "Welding modules", "Welding module", "Welding"},
      {mcManualOpening, "Manual opening", "Manual opening", "Manual"},
      {mcFixedCover, "NA", "NA", "NA"},
  };
  const TQVZModuleHandler handler(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.Category));
    EXPECT_EQ(handler.CategoryHeader(c.Category), c.Header);
    EXPECT_EQ(ModuleCategoryName(c.Category), c.LongName);
    EXPECT_EQ(ModuleCategoryShortName(c.Category), c.ShortName);
  }
  // A value outside the categories leaves the caller's text.
  const auto outside = static_cast<TQVZModuleCategory>(QVZModuleCategoryCount);
  EXPECT_EQ(ModuleCategoryName(outside, "as before"), "as before");
  EXPECT_EQ(ModuleCategoryShortName(outside, "as before"), "as before");
}

TEST_F(QVZModuleHandler, PositionsOutsideTheHouseAreHidden) {
  struct Case {
    int Ports;
    std::array<bool, 6> Visible;
  };
  const Case cases[] = {
      {4, {true, true, true, true, false, false}},
      {6, {true, true, true, true, true, true}},
  };
  // The same handlers serve all houses in turn, so a position hidden by one house must be able to
  // come back with the next.
  std::vector<std::unique_ptr<TQVZModuleHandler>> handlers;
  for (int pos = 1; pos <= 6; ++pos)
    handlers.push_back(std::make_unique<TQVZModuleHandler>(pos));
  for (const Case& c : cases) {  // each house, then the six-port one again: hidden buttons come back
    // For the four-port row this runs four ports and then six: positions 5 and 6 go from hidden to
    // visible.
    for (const Case& d : {c, cases[1]}) {
      SCOPED_TRACE(std::to_string(d.Ports) + " ports");
      for (int pos = 1; pos <= 6; ++pos) {
        int changes = 0;
        // The callback refers to this round's counter, so it has to be replaced before the next
        // update.
        handlers[pos - 1]->SetOnChanged([&changes] { ++changes; });
        handlers[pos - 1]->UpdateHouse(House("QVZ 20", d.Ports), ltLiquidLine, true);
        EXPECT_EQ(handlers[pos - 1]->Visible(), d.Visible[pos - 1]) << "position " << pos;
        EXPECT_GE(changes, 1) << "the button is told to show its new state";
      }
    }
  }
  // A house has no seventh position.
  EXPECT_THROW(TQVZModuleHandler(7), EListError);
}

TEST_F(QVZModuleHandler, ButtonPictureFollowsTheChosenModule) {
  // Pictures are numbered from the first module drawing: A = 0, B top = 1, B bottom = 2,
  // E1 = 4, F = 6, M = 7, S top = 12, S bottom = 13.
  struct Case {
    int Position;
    TModuleCode Code;
    bool Expansion;
    int Picture;
    const char* Why;
  };
  const Case cases[] = {
      {1, mcSX, false, 12, "odd position: the stop valve's top drawing"},
      {2, mcSX, false, 13, "even position: its bottom drawing"},
      {3, mcMA, true, 7, "motor valve on top"},
      {3, mcEX, false, 4, "solenoid valve on top"},
      {4, mcFE, false, 6, "filter below"},
      {4, mcXX, false, 2, "an empty position shows the blank cover below"},
      {5, mcXX, false, 1, "and above"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    TQVZModuleHandler handler(c.Position);
    // The last argument says whether the picture is updated at once. With false the index stays at
    // -1 through the update and the choice, until UpdateButtonImage is called.
    handler.UpdateHouse(House("QVZ 25", 6), ltLiquidLine, false);
    EXPECT_EQ(handler.ImageIndex(), -1) << "no picture asked for yet";
    EXPECT_TRUE(handler.SetSelectedModuleCode(c.Code, c.Expansion, ltLiquidLine, false));
    EXPECT_EQ(handler.ImageIndex(), -1) << "the picture waits until asked";
    handler.UpdateButtonImage();
    EXPECT_EQ(handler.ImageIndex(), c.Picture);
  }

  // A module the category does not hold: the blank cover, and the picture follows it.
  TQVZModuleHandler handler(3);
  // With true the picture is set during the call. A position without a chosen module starts with
  // the blank cover, whose top drawing is 1.
  handler.UpdateHouse(House("QVZ 25", 6), ltLiquidLine, true);
  EXPECT_EQ(handler.ImageIndex(), 1);
  EXPECT_TRUE(handler.SetSelectedModuleCategory(mcControlValve, mcMA, ltLiquidLine, true));
  EXPECT_EQ(handler.ImageIndex(), 7);
  // The stop valve is not among the filters. The call returns false but still changes the
  // selection to the blank cover, unlike a choice the screen refuses, which leaves everything as
  // it was.
  EXPECT_FALSE(handler.SetSelectedModuleCategory(mcFilterStrainer, mcSX, ltLiquidLine, true));
  EXPECT_EQ(handler.SelectedCategory(), mcBlindCover);
  EXPECT_EQ(handler.ImageIndex(), 1);
}

TEST_F(QVZModuleHandler, MenuOffersTheCategoriesWithModules) {
  TQVZModuleHandler handler(3);
  // Without this the menu of a changeable position holds only a hint.
  handler.SetEnabledMenu(true);
  handler.UpdateHouse(House("QVZ 25", 6), ltLiquidLine, true);
  const TQVZModuleMenu menu = handler.BuildMenu();
  EXPECT_TRUE(menu.Hint.empty());

  // The rows stand in menu order and are compared by index. Categories without an offered module,
  // such as check valves, get no submenu.
  struct Expected {
    TQVZModuleCategory Category;
    std::vector<std::string> Captions;
    std::vector<int> Pictures;
  };
  // The discontinued motor valve is not offered: the session shows only active products.
  const Expected expected[] = {
      {mcControlValve, {"ICM 20 ICM 20"}, {7}},
      {mcSolenoidValve, {"ICLX 20 ICLX 20"}, {4}},
      {mcStopValve, {"SVA 20 Stop valve"}, {12}},
      {mcExpansionElectronic, {"ICM 20 ICM 20"}, {7}},
      {mcFilterStrainer, {"FIA 20 FIA 20"}, {-3}},
      {mcBlindCover, {"BLIND 20 BLIND 20"}, {1}},
  };
  // A wrong count ends the test here, because the loop below indexes the submenus by the expected
  // rows.
  ASSERT_EQ(menu.SubMenus.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TQVZModuleSubMenu& sub = menu.SubMenus[i];
    SCOPED_TRACE(EnumName(expected[i].Category));
    // The submenu tag is the category's value and the item tag the index within that submenu.
    // ChooseModule takes this pair, so both must stay in step with the lists.
    EXPECT_EQ(sub.Tag, static_cast<int>(expected[i].Category));
    EXPECT_EQ(sub.Caption, handler.CategoryHeader(expected[i].Category));
    ASSERT_EQ(sub.Items.size(), expected[i].Captions.size());
    for (std::size_t k = 0; k < sub.Items.size(); ++k) {
      EXPECT_EQ(sub.Items[k].Caption, expected[i].Captions[k]);
      EXPECT_EQ(sub.Items[k].Tag, static_cast<int>(k));
      // Position 3 looks for top drawings. The filter has none, so -3 is expected in place of a
      // picture number.
      EXPECT_EQ(sub.Items[k].ImageIndex, expected[i].Pictures[k]);
    }
  }

  // The same modules below show their bottom drawings.
  TQVZModuleHandler lower(4);
  lower.SetEnabledMenu(true);
  lower.UpdateHouse(House("QVZ 25", 6), ltLiquidLine, true);
  for (const TQVZModuleSubMenu& sub : lower.BuildMenu().SubMenus)
    if (sub.Tag == static_cast<int>(mcFilterStrainer)) {
      ASSERT_EQ(sub.Items.size(), 1u);
      // Position 4 uses the bottom drawing, which the filter does have, so the same module now
      // gets picture 6.
      EXPECT_EQ(sub.Items[0].ImageIndex, 6);
    }
}

TEST_F(QVZModuleHandler, MenuOnlyHintsWhereModulesCannotBeChanged) {
  struct Case {
    const char* House;
    int Position;
    bool Enabled;
    const char* Hint;
  };
  // The last two rows differ only in the enabled flag: a fixed module gives the same hint either
  // way, so that rule goes before the switch.
  const Case cases[] = {
      {"QVZ 25", 3, false, "Select \"Customized QVZ\" to change modules"},
      {"QVZ 20", 1, true, "Fixed module... Cannot be changed"},
      {"QVZ 20", 1, false, "Fixed module... Cannot be changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Hint);
    TQVZModuleHandler handler(c.Position);
    handler.SetEnabledMenu(c.Enabled);
    handler.UpdateHouse(House(c.House, 6), ltLiquidLine, true);
    // Makes sure that the missing submenus come from the rule and not from a position without
    // modules.
    ASSERT_FALSE(handler.CategoriesInModule().Category(mcStopValve).Modules().Count() == 0)
        << "modules exist for the position";
    const TQVZModuleMenu menu = handler.BuildMenu();
    EXPECT_EQ(menu.Hint, c.Hint);
    EXPECT_TRUE(menu.SubMenus.empty());
  }
}

TEST_F(QVZModuleHandler, ChoiceAskedOfTheScreen) {
  TQVZModuleHandler handler(3);
  handler.SetEnabledMenu(true);
  handler.UpdateHouse(House("QVZ 25", 6), ltLiquidLine, true);
  // Kept as a pointer, so that the check after the refusal compares the very same module object.
  // It is the blank cover, not null.
  const TQVZDBModule* before = handler.SelectedModule();
  ASSERT_NE(before, nullptr);
  ASSERT_EQ(handler.ImageIndex(), 1);

  // The screen's rule reads this variable by reference, so the test can turn a refusal into a
  // permission without installing a new rule.
  bool allow = false;
  std::vector<std::pair<int, TQVZModuleCategory>> asked;
  int clicks = 0;
  handler.SetOnValidateCategory([&](TQVZModuleHandler& Sender, int Idx, TQVZModuleCategory ACat, bool& IsValid) {
    EXPECT_EQ(&Sender, &handler);
    EXPECT_TRUE(IsValid) << "the screen is asked with a valid answer preset";
    asked.emplace_back(Idx, ACat);
    // The answer goes back through the reference parameter. A rule that leaves it alone has
    // agreed, since it arrives as true.
    IsValid = allow;
  });
  handler.SetOnButtonClick([&](TQVZModuleHandler& Sender) {
    EXPECT_EQ(&Sender, &handler);
    ++clicks;
  });

  // Refused: nothing changes and no click is reported.
  EXPECT_FALSE(handler.ChooseModule(static_cast<int>(mcSolenoidValve), 0));
  // The screen is asked once, with the position number 3 and the category, before anything is
  // changed.
  EXPECT_EQ(asked, (std::vector<std::pair<int, TQVZModuleCategory>>{{3, mcSolenoidValve}}));
  EXPECT_EQ(handler.SelectedModule(), before);
  EXPECT_EQ(handler.SelectedCategory(), mcBlindCover);
  EXPECT_EQ(handler.ImageIndex(), 1);
  EXPECT_EQ(clicks, 0);

  // Allowed: the module, its category and its picture, then the click.
  allow = true;
  EXPECT_TRUE(handler.ChooseModule(static_cast<int>(mcSolenoidValve), 0));
  EXPECT_EQ(handler.SelectedCategory(), mcSolenoidValve);
  ASSERT_NE(handler.SelectedModule(), nullptr);
  EXPECT_EQ(handler.SelectedModule()->ProductID(), "ICLX 20");
  // The component type follows from the chosen category, so it has to change together with the
  // module.
  EXPECT_EQ(handler.SelectedCompSelType(), TACComponentSelectionType::stSolenoidValve);
  EXPECT_EQ(handler.ImageIndex(), 4);
  EXPECT_EQ(clicks, 1);

  // An entry that is not (or no longer) in the menu changes nothing and asks nobody.
  asked.clear();
  // Solenoid valves hold one module, so index 1 is past the end, and check valves hold none. The
  // last two pairs lie just below and just above the category values, so the tag must be checked
  // before it is used as a category.
  for (auto [category, module] : {std::pair{static_cast<int>(mcSolenoidValve), 1}, {static_cast<int>(mcCheckValve), 0},
                                  {-1, 0}, {QVZModuleCategoryCount, 0}}) {
    EXPECT_FALSE(handler.ChooseModule(category, module));
  }
  EXPECT_TRUE(asked.empty());
  // The choice made before the bad entries is still in place.
  EXPECT_EQ(handler.SelectedModule()->ProductID(), "ICLX 20");
  EXPECT_EQ(clicks, 1);

  // Without a screen rule every category is taken.
  handler.SetOnValidateCategory(nullptr);
  EXPECT_TRUE(handler.ChooseModule(static_cast<int>(mcControlValve), 0));
  // ICM 20 is the first control valve offered.
  EXPECT_EQ(handler.SelectedModule()->ProductID(), "ICM 20");
  EXPECT_EQ(clicks, 2);
}

TEST_F(QVZModuleHandler, DisabledMenuOnlyShowsTheStation) {
  TQVZModuleHandler handler(3);
  handler.SetEnabledMenu(true);
  handler.UpdateHouse(House("QVZ 25", 6), ltLiquidLine, true);
  int clicks = 0;
  handler.SetOnButtonClick([&](TQVZModuleHandler&) { ++clicks; });
  EXPECT_FALSE(handler.WhiteButton());

  // This differs from a menu that is merely not enabled: the button turns white, the menu loses
  // its hint as well as its submenus, and the click callback is dropped.
  handler.SetDisableMenu(true);
  EXPECT_TRUE(handler.WhiteButton());
  EXPECT_FALSE(handler.OnButtonClick()) << "the click report is forgotten";
  const TQVZModuleMenu menu = handler.BuildMenu();
  EXPECT_TRUE(menu.Hint.empty());
  EXPECT_TRUE(menu.SubMenus.empty());
  // Disabling the menu and building it must not report a click themselves.
  EXPECT_EQ(clicks, 0);
}

TEST_F(QVZModuleHandler, HouseNeedsTheSessionsProductRules) {
  TQVZModuleHandler handler(3);
  // UpdateHouse needs the installed context to decide which modules may be offered. Without one it
  // throws, and does not offer the modules unfiltered.
  InstallSelectionContext(nullptr);
  EXPECT_THROW(handler.UpdateHouse(House("QVZ 25", 6), ltLiquidLine, true), EFrostplannerError);
  // Put back before the fixture is torn down, so that its scoped installer finds the context it
  // installed. EXPECT_THROW does not end the test on failure, so this line is reached then too.
  InstallSelectionContext(&Context);
}

} // namespace
} // namespace fp
