#include "equations/CQVZHouseAndModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "properties/UExceptions.h"

namespace fp {
namespace {

using enum TQVZImageType;
using enum TModuleCode;
using enum TQVZApplicationCode;
using enum TQVZConnectionType;

std::vector<std::string> Names(const TStringList& List) { return List.Items(); }

// ---- drawings ----

TEST(QVZImages, CatalogueLettersGiveTopAndBottomDrawings) {
  struct Case {
    const char* Text;
    TQVZImageType Top, Bottom;
  };
  const Case cases[] = {
      {"A", qvzA, qvzNone},       {"b", qvzBTop, qvzBBottom}, {"C", qvzNone, qvzC},     {"E1", qvzE1, qvzNone},
      {"e2", qvzE2, qvzNone},     {"F", qvzNone, qvzF},       {"M", qvzM, qvzNone},     {"N", qvzNone, qvzN},
      {"O", qvzNone, qvzO},       {"P", qvzP, qvzNone},       {"R", qvzRTop, qvzRBottom}, {"s", qvzSTop, qvzSBottom},
      {"W", qvzWTop, qvzWBottom}, {"D1", qvzNone, qvzD1},     {"d2", qvzNone, qvzD2},   {"", qvzNone, qvzNone},
      {"E", qvzNone, qvzNone},    {"A ", qvzNone, qvzNone},   {"None", qvzNone, qvzNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(StrToModuleImageType(c.Text), c.Top);
    EXPECT_EQ(StrToModuleBottomImageType(c.Text), c.Bottom);
  }
}

TEST(QVZImages, EveryDrawingHasItsLetterAndReadsBack) {
  for (int i = 0; i <= Ord(qvzD2); ++i) {
    const auto type = static_cast<TQVZImageType>(i);
    const std::string text = ModuleImageTypeToStr(type);
    SCOPED_TRACE(text);
    if (type == qvzNone || type == qvzHouse4 || type == qvzHouse6) {
      EXPECT_EQ(text, "None");
      continue;
    }
    // Each module drawing comes back from its letter through the top or the bottom reading.
    EXPECT_TRUE(StrToModuleImageType(text) == type || StrToModuleBottomImageType(text) == type);
  }
}

TEST(QVZImages, DrawingKindPlacesTheModule) {
  struct Case {
    TQVZImageType Type;
    int Y, DX;
  };
  const Case cases[] = {
      {qvzNone, 7, 8},     {qvzA, 28, -1},      {qvzM, 28, -1},      {qvzBTop, 1, 8},     {qvzBBottom, 1, 8},
      {qvzC, 13, -4},      {qvzN, 13, -4},      {qvzE1, 29, -1},     {qvzE2, 34, -1},     {qvzF, 10, -1},
      {qvzO, 9, 8},        {qvzRTop, 32, -1},   {qvzSTop, 32, -1},   {qvzRBottom, 15, -1}, {qvzSBottom, 9, -1},
      {qvzP, 9, -1},       {qvzWTop, 9, 8},     {qvzWBottom, 2, 8},  {qvzD1, 14, -1},     {qvzD2, 14, -1},
      // The house drawings keep whatever the module drawing had.
      {qvzHouse4, 55, 66}, {qvzHouse6, 55, 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ModuleImageTypeToStr(c.Type) + " " + std::to_string(Ord(c.Type)));
    TQVZModuleImage image;
    image.SetYCoord(55);
    image.SetDX(66);
    image.SetImageType(c.Type);
    EXPECT_EQ(image.ImageType(), c.Type);
    EXPECT_EQ(image.YCoord(), c.Y);
    EXPECT_EQ(image.DX(), c.DX);
  }
}

TEST(QVZImages, HouseDrawingFollowsThePortCount) {
  TQVZDBHouse house;
  const TQVZHouseImage& image = house.HouseImage();
  EXPECT_EQ(image.YCoordTop(), 38);
  EXPECT_EQ(image.YCoordBottom(), 95);
  EXPECT_EQ(image.X1(), 27);
  EXPECT_EQ(image.X2(), 95);
  EXPECT_EQ(image.X3(), 163);
  for (auto [ports, drawing] : {std::pair{4, qvzHouse4}, {6, qvzHouse6}, {3, qvzHouse6}, {2, qvzHouse6}}) {
    house.SetNumPorts(ports);
    EXPECT_EQ(house.NumPorts(), ports);
    EXPECT_EQ(image.ImageType(), drawing) << ports << " ports";
  }
}

// ---- modules and houses ----

TEST(QVZModule, HousingTakesSemicolonOrCommaListsTrimmed) {
  struct Case {
    const char* Text;
    std::vector<std::string> Houses;
  };
  const Case cases[] = {
      {" QVZ 20 ; QVZ 25 ", {"QVZ 20", "QVZ 25"}},
      {"QVZ 20,QVZ SS 20", {"QVZ 20", "QVZ SS 20"}},   // older tables
      {"QVZ 20; QVZ 25 ,QVZ 32", {"QVZ 20", "QVZ 25", "QVZ 32"}},
      {"QVZ 40", {"QVZ 40"}},
      {"QVZ 20;;QVZ 25;", {"QVZ 20", "QVZ 25"}},       // no empty house names
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    TQVZDBModule module;
    module.AddHousing("QVZ 65");  // replaced, not added to
    module.AddHousing(c.Text);
    EXPECT_EQ(Names(module.Housing()), c.Houses);
  }
}

TEST(QVZModule, FitsHousesAndPositionsItIsMadeFor) {
  TQVZDBModule module;
  module.AddHousing("QVZ 20;QVZ SS 20");
  EXPECT_TRUE(module.AllowedInHouse("qvz ss 20"));
  EXPECT_TRUE(module.AllowedInHouse("QVZ 20"));
  EXPECT_FALSE(module.AllowedInHouse("QVZ 2"));
  EXPECT_FALSE(module.AllowedInHouse("QVZ 25"));

  for (int pos = 1; pos <= 6; ++pos)
    EXPECT_FALSE(module.GetAllowedInPos(pos));
  module.SetAllowedInPos(2, true);
  module.SetAllowedInPos(6, true);
  for (int pos = 1; pos <= 6; ++pos)
    EXPECT_EQ(module.GetAllowedInPos(pos), pos == 2 || pos == 6) << pos;
  for (int pos : {0, 7, -1}) {
    EXPECT_THROW(module.GetAllowedInPos(pos), EListError) << pos;
    EXPECT_THROW(module.SetAllowedInPos(pos, true), EListError) << pos;
  }

  module.SetProductID("ICM 20-A");
  module.SetProductDescription("Motor valve");
  EXPECT_EQ(module.IDAndDescription(), "ICM 20-A Motor valve");
}

TEST(QVZHouse, FixedModulesPerPosition) {
  TQVZDBHouse house;
  house.SetFixedModule(1, "SVA-S 20");
  house.SetFixedModule(6, "SVA-S 20 out");
  EXPECT_EQ(house.GetFixedModule(1), "SVA-S 20");
  EXPECT_EQ(house.GetFixedModule(2), "");
  EXPECT_EQ(house.GetFixedModule(6), "SVA-S 20 out");
  EXPECT_THROW(house.GetFixedModule(0), EListError);
  EXPECT_THROW(house.SetFixedModule(7, "x"), EListError);
}

TEST(QVZApplicationCode, EveryLineIsServedWhateverTheStrictFlagSays) {
  TQVZDBApplicationCode code;
  code.SetLineSupported(TLineType::ltLiquidLine, true);
  for (int i = 0; i < LineTypeCount; ++i) {
    const auto line = static_cast<TLineType>(i);
    EXPECT_TRUE(code.GetLineSupported(line)) << i;
    EXPECT_EQ(code.GetStrictLineSupported(line), line == TLineType::ltLiquidLine) << i;
  }
}

// ---- the record lists ----

std::unique_ptr<TQVZDBModule> Module(const char* ID, TModuleCode Code, const char* Housing, const char* CodeNumber) {
  auto module = std::make_unique<TQVZDBModule>();
  module->SetProductID(ID);
  module->SetModuleCode(Code);
  module->AddHousing(Housing);
  module->SetCodeNumber(CodeNumber);
  return module;
}

TEST(QVZLists, OwningAndReferringListsRefuseTheOtherKindOfAdd) {
  TQVZDBModuleList owning;
  TQVZDBModuleList referring(false);
  EXPECT_TRUE(owning.OwnsObjects());
  EXPECT_FALSE(referring.OwnsObjects());
  owning.Add(Module("A", mcSX, "QVZ 20", "1"));
  EXPECT_EQ(referring.Add(*owning[0]), 0);
  EXPECT_EQ(referring[0], owning[0]);
  EXPECT_THROW(owning.Add(*referring[0]), EListError);
  EXPECT_THROW(referring.Add(Module("B", mcSX, "QVZ 20", "2")), EListError);
  EXPECT_THROW(owning.Add(std::unique_ptr<TQVZDBModule>()), EListError);
  EXPECT_THROW(owning.Items(1), EListError);
  EXPECT_THROW(owning.Items(-1), EListError);
  EXPECT_EQ(owning.IndexOf(referring[0]), 0);

  // Clearing a referring list leaves the records with their owner.
  referring.Clear();
  EXPECT_EQ(owning.Count(), 1);
  EXPECT_EQ(owning[0]->ProductID(), "A");
  owning.Delete(0);
  EXPECT_EQ(owning.Count(), 0);
  EXPECT_THROW(owning.Delete(0), EListError);
}

TEST(QVZLists, ModuleLookUps) {
  TQVZDBModuleList modules;
  modules.Add(Module("FIA 20", mcF1, "QVZ 25", "148H3001"));
  modules.Add(Module("FIA 50", mcF1, "QVZ 50; QVZ 65", "148H3050"));
  modules.Add(Module("FIA 50 fine", mcF2, "QVZ 50", "148H3051"));
  modules.Add(Module("SVA 50", mcSX, "QVZ 50", "148H3100"));

  EXPECT_EQ(modules.IndexOfModuleCode(mcF1), 0);
  EXPECT_EQ(modules.IndexOfModuleCode(mcSX), 3);
  EXPECT_EQ(modules.IndexOfModuleCode(mcMA), -1);
  EXPECT_EQ(modules.IndexOfModuleCodeInHouse(mcF1, "qvz 50"), 1);
  EXPECT_EQ(modules.IndexOfModuleCodeInHouse(mcF1, "QVZ 40"), -1);
  EXPECT_EQ(modules.IndexOfModule("fia 50 FINE"), 2);
  EXPECT_EQ(modules.IndexOfModule("FIA"), -1);

  struct Case {
    const char* TypeCode;
    const char* CodeNumber;
    const char* Why;
  };
  const Case cases[] = {
      {"QVZ-50-4-50DSXF1IXSXXXXX2JXX", "148H3050", "first F1 that fits a size-50 house"},
      {"QVZ-50-4-50DSXF2IXSXXXXX2JXX", "148H3051", "the finer strainer"},
      {"QVZ-50-4-50DSXBXIXSXXXXX2JXX", "", "a blind cover has no code number of its own"},
      {"QVZ-50-4-50DSXF5IXSXXXXX2JXX", "", "no F5 module fits"},
      {"QVZ-25-4-25DSXF1IXSXXXXX2JXX", "", "only size-50 stations carry a separate module number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    TTypeCode code;
    code.SetTypeCode(c.TypeCode);
    ASSERT_TRUE(code.ValidTypeCode());
    EXPECT_EQ(modules.ModuleCodeNumber(code), c.CodeNumber);
  }
}

TEST(QVZLists, HouseAndApplicationCodeLookUps) {
  TQVZDBHouseList houses;
  for (auto [name, ports] : {std::pair{"QVZ 20", 6}, {"QVZ 20", 4}, {"QVZ 25", 6}}) {
    auto house = std::make_unique<TQVZDBHouse>();
    house->SetHouseName(name);
    house->SetNumPorts(ports);
    houses.Add(std::move(house));
  }
  EXPECT_EQ(houses.IndexOfHouse("qvz 20", 4), 1);
  EXPECT_EQ(houses.IndexOfHouse("QVZ 25", 6), 2);
  EXPECT_EQ(houses.IndexOfHouse("QVZ 25", 4), -1);
  EXPECT_EQ(houses.IndexOfHouse("QVZ 32", 6), -1);

  TQVZDBApplicationCodeList codes;
  for (auto value : {ac3, ac5, ac3}) {
    auto code = std::make_unique<TQVZDBApplicationCode>();
    code->SetApplCode(value);
    codes.Add(std::move(code));
  }
  EXPECT_EQ(codes.IndexOfApplCode(ac3), 0);
  EXPECT_EQ(codes.IndexOfApplCode(ac5), 1);
  EXPECT_EQ(codes.IndexOfApplCode(acX), -1);
}

// ---- predefined stations ----

std::unique_ptr<TQVZDBPredefined> Station(const char* CodeNumber, const char* TypeCode, double KvTot = 0,
                                          std::vector<TLineType> QuickSelect = {}) {
  auto station = std::make_unique<TQVZDBPredefined>();
  station->SetCodeNumber(CodeNumber);
  station->SetTypeString(std::string("Type ") + CodeNumber);
  station->SetTypeCodeStr(TypeCode);
  station->SetKvTot(KvTot);
  station->QuickSelect() = std::move(QuickSelect);
  return station;
}

std::vector<std::string> CodeNumbers(const TCustomQVZDBPredefinedList& List) {
  std::vector<std::string> numbers;
  for (int i = 0; i < List.Count(); ++i)
    numbers.push_back(List[i]->CodeNumber());
  return numbers;
}

TEST(QVZPredefined, CopyTakesEveryFieldAndReplacesTheQuickSelection) {
  TQVZDBApplicationCode appCode;
  auto source = Station("027L4100", "QVZ-20-6-25SSXFEEXOXMASX65XX", 4.2,
                        {TLineType::ltLiquidLine, TLineType::ltTCLiquidLineMT});
  source->SetAppCode(&appCode);
  source->SetImageIndex(7);

  const auto copy = source->CreateCopy();
  EXPECT_EQ(copy->CodeNumber(), "027L4100");
  EXPECT_EQ(copy->TypeString(), "Type 027L4100");
  EXPECT_EQ(copy->TypeCodeStr(), "QVZ-20-6-25SSXFEEXOXMASX65XX");
  EXPECT_TRUE(copy->TypeCode().ValidTypeCode());
  EXPECT_EQ(copy->AppCode(), &appCode);
  EXPECT_EQ(copy->ImageIndex(), 7);
  EXPECT_EQ(copy->QuickSelect(), source->QuickSelect());
  EXPECT_DOUBLE_EQ(copy->KvTot(), 4.2);

  TQVZDBPredefined target;
  target.QuickSelect() = {TLineType::ltSuctionLine, TLineType::ltDischargeLine, TLineType::ltWetReturnLine};
  target.Assign(*source);
  EXPECT_EQ(target.QuickSelect(), source->QuickSelect());
  // The copy has its own type code.
  source->TypeCode().SetSize(25);
  EXPECT_EQ(target.TypeCode().Size(), 20);
}

TEST(QVZPredefined, LookUpByCodeNumberAndTypeStringIgnoresCase) {
  TCustomQVZDBPredefinedList list;
  list.Add(Station("027l4100", "QVZ-20-6-25SSXFEEXOXMASX65XX"));
  list.Add(Station("027L4101", "QVZ-20-6-25SSXFEEXOXMASX65XX"));
  EXPECT_EQ(list.IndexOfCodeNum("027L4100"), 0);
  EXPECT_EQ(list.IndexOfCodeNum("027L4101"), 1);
  EXPECT_EQ(list.IndexOfCodeNum("027L410"), -1);
  EXPECT_EQ(list.IndexOfTypeString("TYPE 027L4101"), 1);
  EXPECT_EQ(list.IndexOfTypeString("Type"), -1);
}

TEST(QVZPredefined, SortByApplicationCodeThenTotalKv) {
  TCustomQVZDBPredefinedList list;
  // Application codes: "2X" is ac2, "1X" is ac1, "AX" is acA (after the digits).
  list.Add(Station("ac2-small", "QVZ-20-4-25DSXFEEXSXXXXX22XX", 2.0));
  list.Add(Station("acA", "QVZ-20-4-25DSXFEEXSXXXXX2AXX", 0.5));
  list.Add(Station("ac2-big", "QVZ-20-4-25DSXFEEXSXXXXX22XX", 9.0));
  list.Add(Station("ac1-big", "QVZ-20-4-25DSXFEEXSXXXXX21XX", 8.0));
  list.Add(Station("ac2-small-too", "QVZ-20-4-25DSXFEEXSXXXXX22XX", 2.0));
  list.Add(Station("ac1-small", "QVZ-20-4-25DSXFEEXSXXXXX21XX", 1.0));
  list.SortAppCodeKv();
  EXPECT_EQ(CodeNumbers(list), (std::vector<std::string>{"ac1-small", "ac1-big", "ac2-small", "ac2-small-too",
                                                          "ac2-big", "acA"}));
}

TEST(QVZPredefined, FilteringGroupsByHouseAndFilesQuickSelections) {
  TQVZDBPredefinedList list;
  using enum TLineType;
  list.Add(Station("A", "QVZ-20-6-25SSXFEEXOXMASX65XX", 1, {ltLiquidLine}));
  list.Add(Station("B", "QVZ-25-4-32DSXFEEXSXXXXX2XXX", 2, {ltSuctionLine, ltLiquidLine}));
  list.Add(Station("C", "qvz-20-6-25SSXFEEXOXMASX65XX", 3));
  list.Add(Station("D", "QVZ-20-6-32DSXFEEXOXMASX65XX", 4, {ltLiquidLine}));
  list.Add(Station("E", "QVZ-20-4-25SSXFEEXSXXXXX2XXX", 5));

  for (int pass = 0; pass < 2; ++pass) {  // a second call replaces the groups
    SCOPED_TRACE(pass);
    list.PrepareFiltering();
    const auto& houses = list.PredefinedHouses();
    ASSERT_EQ(houses.Count(), 3);
    EXPECT_EQ(houses[0]->HouseStr(), "QVZ");
    EXPECT_EQ(houses[0]->HouseSize(), 20);
    EXPECT_EQ(houses[0]->NumModules(), 6);
    EXPECT_EQ(CodeNumbers(houses[0]->Solutions()), (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_EQ(CodeNumbers(houses[1]->Solutions()), (std::vector<std::string>{"B"}));
    EXPECT_EQ(CodeNumbers(houses[2]->Solutions()), (std::vector<std::string>{"E"}));

    EXPECT_EQ(CodeNumbers(list.GetQuickSelectModules(ltLiquidLine)), (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_EQ(CodeNumbers(list.GetQuickSelectModules(ltSuctionLine)), (std::vector<std::string>{"B"}));
    EXPECT_EQ(list.GetQuickSelectModules(ltDischargeLine).Count(), 0);
  }

  TCustomQVZDBPredefinedList results(false);
  results.Add(*list[4]);  // emptied first
  list.GetSolutions("qvz 20", 6, 25, ctS, ac5, results);
  EXPECT_EQ(CodeNumbers(results), (std::vector<std::string>{"A", "C"}));
  list.GetSolutions("QVZ 20", 6, 32, ctD, ac5, results);
  EXPECT_EQ(CodeNumbers(results), (std::vector<std::string>{"D"}));
  list.GetSolutions("QVZ 20", 6, 25, ctS, ac6, results);
  EXPECT_EQ(results.Count(), 0);
  list.GetSolutions("QVZ 20", 5, 25, ctS, ac5, results);
  EXPECT_EQ(results.Count(), 0);
  list.GetSolutions("QVZ 25", 4, 32, ctD, acX, results);
  EXPECT_EQ(CodeNumbers(results), (std::vector<std::string>{"B"}));
  // The results refer to the catalogue's stations.
  ASSERT_EQ(results.Count(), 1);
  EXPECT_EQ(results[0], list[1]);
}

TQVZDBApplicationCodeList AppCodes(std::initializer_list<TQVZApplicationCode> Codes) {
  TQVZDBApplicationCodeList list;
  for (auto value : Codes) {
    auto code = std::make_unique<TQVZDBApplicationCode>();
    code->SetApplCode(value);
    list.Add(std::move(code));
  }
  return list;
}

TEST(QVZPredefined, TypeCodeSearchComparesHouseConnectionAndUsedModules) {
  TQVZDBPredefinedList list;
  list.Add(Station("50-F1", "QVZ-50-4-50DSXF1IXSXXXXX2JXX"));
  list.Add(Station("20-FE", "QVZ-20-4-25DSXFEEXSXXXXX21XX"));
  const TQVZDBApplicationCodeList codes = AppCodes({acJ, ac1});

  struct Case {
    const char* Code;
    bool StrictCheck;
    int Index;
    const char* Why;
  };
  const Case cases[] = {
      {"QVZ-50-4-50DSXF1IXSXXXXX2JXX", true, 0, "same code"},
      {"qvz-50-4-50DSXF1IXSXXXXXXXXX", true, 0, "house case, side ports and application code do not count"},
      {"QVZ-50-4-50DSXF2IXSXXXXX2JXX", false, 0, "size 50: position 2 ignored unless strict"},
      {"QVZ-50-4-50DSXF2IXSXXXXX2JXX", true, -1, "size 50, strict: position 2 compared"},
      {"QVZ-20-4-25DSXF7EXSXXXXX21XX", false, -1, "size 20: position 2 always compared"},
      {"QVZ-20-4-25DSXF7EXSXXXXX21XX", true, -1, "size 20, strict"},
      {"QVZ-50-4-50DSXF1IXSYXXXX2JXX", false, -1, "position 4 differs"},
      {"QVZ-50-4-65DSXF1IXSXXXXX2JXX", false, -1, "connection size"},
      {"QVZ-50-4-50ASXF1IXSXXXXX2JXX", false, -1, "connection type"},
      {"QVZ-20-5-25DSXFEEXSXXXXX21XX", false, -1, "module count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    TTypeCode code;
    code.SetTypeCode(c.Code);
    ASSERT_TRUE(code.ValidTypeCode());
    bool valid = false;
    EXPECT_EQ(list.IndexOfTypeCode(code, TLineType::ltSuctionLine, codes, valid, c.StrictCheck), c.Index);
    EXPECT_EQ(valid, c.Index >= 0);
  }

  // Positions beyond the module count do not count.
  TTypeCode code;
  code.SetTypeCode("QVZ-20-4-25DSXFEEXSXXXXX21XX");
  code.SetModuleCode(5, mcSY);
  code.SetModuleCode(6, mcMA);
  bool valid = false;
  EXPECT_EQ(list.IndexOfTypeCode(code, TLineType::ltSuctionLine, codes, valid, true), 1);
  EXPECT_TRUE(valid);
}

TEST(QVZPredefined, TypeCodeSearchPrefersStationsWithAKnownApplicationCode) {
  TQVZDBPredefinedList list;
  // Three stations of one configuration, differing only in their application code.
  list.Add(Station("other", "QVZ-20-4-25DSXFEEXSXXXXX2XXX"));
  list.Add(Station("known-1", "QVZ-20-4-25DSXFEEXSXXXXX21XX"));
  list.Add(Station("known-2", "QVZ-20-4-25DSXFEEXSXXXXX22XX"));
  list.Add(Station("other-2", "QVZ-20-4-25DSXFEEXSXXXXX2YXX"));
  list.Add(Station("different", "QVZ-20-4-25DSXFYEXSXXXXX21XX"));
  TTypeCode code;
  code.SetTypeCode("QVZ-20-4-25DSXFEEXSXXXXX2XXX");

  struct Case {
    TQVZDBApplicationCodeList Codes;
    int Index;
    bool Valid;
    const char* Why;
  };
  Case cases[] = {
      {AppCodes({ac2, ac1}), 1, true, "the first station whose code is known, not the first known code"},
      {AppCodes({ac2}), 2, true, "a later station"},
      {AppCodes({ac9}), 3, false, "none known: the last matching station"},
      {AppCodes({}), 3, false, "no application codes at all"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.Why);
    bool valid = !c.Valid;
    EXPECT_EQ(list.IndexOfTypeCode(code, TLineType::ltLiquidLine, c.Codes, valid, true), c.Index);
    EXPECT_EQ(valid, c.Valid);
  }

  TQVZDBPredefinedList empty;
  bool valid = true;
  EXPECT_EQ(empty.IndexOfTypeCode(code, TLineType::ltLiquidLine, cases[0].Codes, valid, true), -1);
  EXPECT_FALSE(valid);
}

} // namespace
} // namespace fp
