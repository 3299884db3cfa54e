#include "equations/CQVZCategoriesInModule.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "QVZTestCatalogue.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

using enum TModuleCode;
using enum TQVZModuleCategory;
using enum TLineType;

using TContents = std::map<TQVZModuleCategory, std::vector<std::string>>;

constexpr const char* Discontinued = "0 - \"\" - 0 - \"\" - 1 - 0";

class QVZCategoriesInModule : public ::testing::Test {
protected:
  QVZCategoriesInModule() {
    Catalogue.AddHouse("QVZ 20", 6, {"SVA 20"});
    Catalogue.AddHouse("QVZ 25", 4);
    Catalogue.AddHouse("QVZ 40", 6, {"GHOST"});
    Catalogue.AddModule("SVA 20", mcSX, "123456", "QVZ 20;QVZ 25;QVZ 40", "1000");
    Catalogue.AddModule("FIA 20", mcFE, "2345", "QVZ 20", "1400");
    Catalogue.AddModule("ICM 20", mcMA, "23456", "QVZ 20", "0304;0404");
    Catalogue.AddModule("ICM 20 old", mcMA, "23456", "QVZ 20", "0304", Discontinued);
    Catalogue.AddModule("ICLX 20", mcEX, "23456", "QVZ 20,QVZ 25", "0100");
    Catalogue.AddModule("BLIND 20", mcBX, "23456", "QVZ 20, QVZ 25", "0503");
    Catalogue.AddModule("REG 20", mcRA, "345", "QVZ 20", "0301;0401");
    Catalogue.AddModule("FLOAT 20", mcD1, "5", "QVZ 20", "0405");
    Catalogue.AddModule("OPEN 20", mcOX, "2345", "QVZ 20", "");  // no catalogue product
    Catalogue.AddModule("NRVA 25", mcCX, "2345", "QVZ 25", "0200");
  }

  const TQVZDBHouse& House(const char* Name) const {
    return *Catalogue.Houses[Catalogue.Houses.IndexOfHouse(Name, Name == std::string("QVZ 25") ? 4 : 6)];
  }

  static TContents Contents(const TQVZCategoriesInModule& Position) {
    TContents contents;
    for (const auto& category : Position.CategoryList())
      for (int i = 0; i < category->Modules().Count(); ++i)
        contents[category->Category()].push_back(category->Modules()[i]->ProductID());
    return contents;
  }

  test::TTestQVZCatalogue Catalogue;
  test::TScopedQVZCatalogue Installed{Catalogue};
};

bool ActiveOnly(const TInfoCode& InfoCode) { return InfoCode.ProductStatus() == TProductStatus::psActive; }

TEST_F(QVZCategoriesInModule, ModulesJoinTheCategoriesOfTheirFunctions) {
  const TContents liquidLine{
      {mcControlValve, {"ICM 20", "ICM 20 old", "REG 20"}},
      {mcSolenoidValve, {"ICLX 20"}},
      {mcStopValve, {"SVA 20"}},
      {mcExpansionElectronic, {"ICM 20"}},
      {mcExpansionManual, {"REG 20"}},
      {mcFilterStrainer, {"FIA 20"}},
      {mcBlindCover, {"BLIND 20"}},
  };
  TContents suctionLine = liquidLine;
  suctionLine.erase(mcExpansionElectronic);
  suctionLine.erase(mcExpansionManual);
  TContents activeOnly = liquidLine;
  activeOnly[mcControlValve] = {"ICM 20", "REG 20"};
  TContents position5 = liquidLine;
  position5[mcExpansionFloat] = {"FLOAT 20"};

  struct Case {
    const char* House;
    int Position;
    TLineType Line;
    TModuleValidator Validator;
    TContents Expected;
    const char* Why;
  };
  const Case cases[] = {
      {"QVZ 20", 3, ltLiquidLine, {}, liquidLine, "expansion line: the expansion categories are offered"},
      {"QVZ 20", 3, ltNone, {}, liquidLine, "no line yet: everything is offered"},
      {"QVZ 20", 3, ltTCBypassLine, {}, liquidLine, "transcritical bypass is an expansion line"},
      {"QVZ 20", 3, ltSuctionLine, {}, suctionLine, "suction line: no expansion categories"},
      {"QVZ 20", 3, ltLiquidLine, ActiveOnly, activeOnly, "the validator hides a discontinued module"},
      {"QVZ 20", 5, ltLiquidLine, {}, position5, "the float module fits only position 5"},
      {"QVZ 20", 6, ltLiquidLine,
       {},
       {{mcControlValve, {"ICM 20", "ICM 20 old"}},
        {mcSolenoidValve, {"ICLX 20"}},
        {mcStopValve, {"SVA 20"}},
        {mcExpansionElectronic, {"ICM 20"}},
        {mcBlindCover, {"BLIND 20"}}},
       "position 6"},
      {"QVZ 25", 3, ltLiquidLine,
       {},
       {{mcSolenoidValve, {"ICLX 20"}},
        {mcCheckValve, {"NRVA 25"}},
        {mcStopValve, {"SVA 20"}},
        {mcBlindCover, {"BLIND 20"}}},
       "another house, comma-separated housing lists included"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    TQVZCategoriesInModule position(c.Position);
    for (int pass = 0; pass < 2; ++pass) {  // refilled, not added to
      position.UpdateHouse(House(c.House), c.Line, c.Validator);
      EXPECT_EQ(Contents(position), c.Expected);
      EXPECT_FALSE(position.FixedModule());
      EXPECT_EQ(position.SelectedCategory(), mcBlindCover);
      EXPECT_EQ(position.ItemIndex(), 0);
      ASSERT_NE(position.SelectedModule(), nullptr);
      EXPECT_EQ(position.SelectedModule()->ProductID(), "BLIND 20");
    }
  }
}

TEST_F(QVZCategoriesInModule, HousePrescribedModuleIsSelected) {
  TQVZCategoriesInModule position(1);
  position.UpdateHouse(House("QVZ 20"), ltLiquidLine, {});
  EXPECT_TRUE(position.FixedModule());
  EXPECT_EQ(position.SelectedCategory(), mcStopValve);
  EXPECT_EQ(position.ItemIndex(), 0);
  ASSERT_NE(position.SelectedModule(), nullptr);
  EXPECT_EQ(position.SelectedModule()->ProductID(), "SVA 20");
  EXPECT_EQ(position.SelectedCompSelType(), TACComponentSelectionType::stStopValve);

  // A prescribed module that no category holds leaves no module chosen.
  TQVZCategoriesInModule ghost(1);
  ghost.UpdateHouse(House("QVZ 40"), ltLiquidLine, {});
  EXPECT_TRUE(ghost.FixedModule());
  EXPECT_EQ(ghost.ItemIndex(), -1);
  EXPECT_EQ(ghost.SelectedModule(), nullptr);

  // In a house that prescribes nothing the position is free again.
  position.UpdateHouse(House("QVZ 25"), ltLiquidLine, {});
  EXPECT_FALSE(position.FixedModule());
}

TEST_F(QVZCategoriesInModule, PositionBeyondTheHouseOffersNothingAndKeepsTheChoice) {
  TQVZCategoriesInModule position(5);
  position.UpdateHouse(House("QVZ 20"), ltLiquidLine, {});
  ASSERT_TRUE(position.SetSelectedModuleCode(mcD1, true, ltLiquidLine));
  position.UpdateHouse(House("QVZ 25"), ltLiquidLine, {});
  EXPECT_EQ(Contents(position), TContents{});
  EXPECT_EQ(position.SelectedCategory(), mcExpansionFloat);
  EXPECT_EQ(position.ItemIndex(), 0);
  // The chosen category is empty now: no module to hand out.
  EXPECT_EQ(position.SelectedModule(), nullptr);
}

TEST_F(QVZCategoriesInModule, ChoosingByModuleCode) {
  struct Case {
    TModuleCode Code;
    bool IsExpansion;
    TLineType Line;
    bool Found;
    TQVZModuleCategory Category;
    const char* Module;
  };
  const Case cases[] = {
      {mcMA, true, ltLiquidLine, true, mcExpansionElectronic, "ICM 20"},
      {mcMA, false, ltSuctionLine, true, mcControlValve, "ICM 20"},
      {mcRA, false, ltSuctionLine, true, mcControlValve, "REG 20"},
      {mcRA, true, ltLiquidLine, true, mcExpansionManual, "REG 20"},
      {mcXX, false, ltLiquidLine, true, mcBlindCover, "BLIND 20"},
      {mcFE, false, ltLiquidLine, true, mcFilterStrainer, "FIA 20"},
      // Not in the category: the blind cover, item 0.
      {mcMA, false, ltLiquidLine, false, mcBlindCover, "BLIND 20"},
      {mcCX, false, ltLiquidLine, false, mcBlindCover, "BLIND 20"},
      {mcOX, false, ltLiquidLine, false, mcBlindCover, "BLIND 20"},
  };
  TQVZCategoriesInModule position(3);
  position.UpdateHouse(House("QVZ 20"), ltLiquidLine, {});
  for (const Case& c : cases) {
    SCOPED_TRACE(ModuleCodeToStr(c.Code) + (c.IsExpansion ? " expansion " : " ") + EnumName(c.Line));
    EXPECT_EQ(position.SetSelectedModuleCode(c.Code, c.IsExpansion, c.Line), c.Found);
    EXPECT_EQ(position.SelectedCategory(), c.Category);
    ASSERT_NE(position.SelectedModule(), nullptr);
    EXPECT_EQ(position.SelectedModule()->ProductID(), c.Module);
  }

  EXPECT_TRUE(position.SetSelectedModuleCategory(mcControlValve, mcRA, ltLiquidLine));
  EXPECT_EQ(position.ItemIndex(), 2);
  EXPECT_FALSE(position.SetSelectedModuleCategory(mcFilterStrainer, mcSX, ltLiquidLine));
  EXPECT_EQ(position.SelectedCategory(), mcBlindCover);
  EXPECT_EQ(position.ItemIndex(), 0);
}

TEST_F(QVZCategoriesInModule, NoModuleWhereTheIndexPointsNowhere) {
  TQVZCategoriesInModule position(2);
  EXPECT_EQ(position.SelectedModule(), nullptr);  // nothing offered yet
  position.UpdateHouse(House("QVZ 20"), ltLiquidLine, {});
  position.SetItemIndex(-1);
  EXPECT_EQ(position.SelectedModule(), nullptr);
  position.SetItemIndex(1);  // the blind-cover category holds one module
  EXPECT_EQ(position.SelectedModule(), nullptr);
}

TEST(QVZCategoriesInModuleBasics, PositionsAreOneToSix) {
  for (int pos : {0, 7, -1})
    EXPECT_THROW(TQVZCategoriesInModule{pos}, EListError) << pos;
  const TQVZCategoriesInModule position(6);
  EXPECT_EQ(position.ModulePos(), 6);
  for (int i = 0; i < QVZModuleCategoryCount; ++i)
    EXPECT_EQ(position.CategoryList()[static_cast<std::size_t>(i)]->Category(), static_cast<TQVZModuleCategory>(i));
}

TEST(QVZCategoriesInModuleBasics, RefillingWithoutCatalogueIsRefused) {
  const TQVZCatalogueProvider previous = SetQVZCatalogueProvider({});
  TQVZDBHouse house;
  house.SetHouseName("QVZ 20");
  house.SetNumPorts(6);
  TQVZCategoriesInModule position(2);
  EXPECT_THROW(position.UpdateHouse(house, ltLiquidLine, {}), EFrostplannerError);
  SetQVZCatalogueProvider(previous);
}

} // namespace
} // namespace fp
