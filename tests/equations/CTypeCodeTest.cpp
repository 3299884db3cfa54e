#include "equations/CTypeCode.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "properties/UExceptions.h"

namespace fp {
namespace {

using enum TModuleCode;
using enum TQVZApplicationCode;
using enum TQVZConnectionType;

constexpr const char* ReferenceTypeCode = "QVZ-20-6-25SSXFEEXOXMASX65XX";

TTypeCode Parsed(std::string_view Code) {
  TTypeCode code;
  code.SetTypeCode(Code);
  return code;
}

TEST(TypeCode, StartsEmpty) {
  const TTypeCode code;
  EXPECT_EQ(code.NumModules(), 0);
  EXPECT_EQ(code.Size(), 0);
  EXPECT_EQ(code.HouseStr(), "");
  EXPECT_EQ(code.ConnectionType(), ctD);
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(code.GetModuleCode(i), mcXX);
  EXPECT_EQ(code.SidePorts(), 'X');
  EXPECT_EQ(code.ApplicationCode(), ac1);
  EXPECT_EQ(code.Reserved1(), 'X');
  EXPECT_FALSE(code.ValidTypeCode());
}

TEST(TypeCode, ReferenceCodeParsesComposesAndDerives) {
  TTypeCode code = Parsed(ReferenceTypeCode);
  ASSERT_TRUE(code.ValidTypeCode());
  EXPECT_EQ(code.HouseStr(), "QVZ");
  EXPECT_EQ(code.Size(), 20);
  EXPECT_EQ(code.NumModules(), 6);
  EXPECT_EQ(code.ConnectionSize(), 25);
  EXPECT_EQ(code.ConnectionType(), ctS);
  const TModuleCodes modules{mcSX, mcFE, mcEX, mcOX, mcMA, mcSX};
  EXPECT_EQ(code.ModuleCodes(), modules);
  EXPECT_EQ(code.SidePorts(), '6');
  EXPECT_EQ(code.ApplicationCode(), ac5);
  EXPECT_EQ(code.Reserved1(), 'X');

  EXPECT_EQ(code.TypeCode(), ReferenceTypeCode);
  EXPECT_EQ(code.ShortCode(), "QVZ-20-6-25S");
  EXPECT_EQ(code.HouseCode(), "QVZ-20-6");
  EXPECT_EQ(code.ConnCode(), "25S");
  EXPECT_EQ(code.HouseName(), "QVZ 20");
  EXPECT_EQ(code.BaseTypeString(), "QVZ 20-6-5");

  code.SetSidePorts('X');
  code.SetApplicationCode(acY);
  code.UpdateAppCodeAndSideports(TLineType::ltLiquidLine);
  EXPECT_EQ(code.SidePorts(), '6');
  EXPECT_EQ(code.ApplicationCode(), ac5);
  EXPECT_EQ(code.TypeCode(), ReferenceTypeCode);
}

TEST(TypeCode, LargeHouseIsCodedThreeAndHoldsFourModules) {
  TTypeCode code;
  code.SetHouseStr("QVZ");
  code.SetSize(65);
  code.SetNumModules(4);
  code.SetConnectionSize(80);
  code.SetConnectionType(ctD);
  code.SetModuleCodes({mcSX, mcF1, mcIX, mcSX, mcXX, mcXX});
  code.UpdateAppCodeAndSideports(TLineType::ltSuctionLine);
  EXPECT_EQ(code.SidePorts(), '2');
  EXPECT_EQ(code.ApplicationCode(), acJ);
  const std::string text = code.TypeCode();
  EXPECT_EQ(text, "QVZ-65-3-80DSXF1IXSXXXXX2JXX");
  EXPECT_EQ(text.substr(7, 2), "3-");
  EXPECT_EQ(code.HouseCode(), "QVZ-65-3");
  EXPECT_EQ(code.BaseTypeString(), "QVZ 65-3-41");

  const TTypeCode back = Parsed(text);
  ASSERT_TRUE(back.ValidTypeCode());
  EXPECT_EQ(back.NumModules(), 4);
  EXPECT_EQ(back.TypeCode(), text);
  // Whatever the module-count character says.
  EXPECT_EQ(Parsed("QVZ-65-6-80DSXF1IXSXXXXX2JXX").NumModules(), 4);
}

// The houses of the DN100 and DN150 lines: three-digit sizes lengthen the code by a character
// each and move every later part on; the return-line rules of the large houses hold for them.
TEST(TypeCode, ThreeDigitSizesMoveTheLaterPartsOn) {
  struct Case {
    int size, connectionSize;
    TModuleCodes m;
    const char* text;
    const char* house;
    const char* shortCode;
    TQVZApplicationCode app;
  } cases[] = {
      {100, 125, {mcSX, mcBX, mcIX, mcSX, mcXX, mcXX}, "QVZ-100-4-125DSXBXIXSXXXXX2JXX", "QVZ-100-4", "QVZ-100-4-125D", acJ},
      {150, 200, {mcSX, mcF1, mcMA, mcRB, mcXX, mcXX}, "QVZ-150-4-200DSXF1MARBXXXX2OXX", "QVZ-150-4", "QVZ-150-4-200D", acO},
      {100, 80, {mcSX, mcF5, mcIX, mcRB, mcXX, mcXX}, "QVZ-100-4-80DSXF5IXRBXXXX2MXX", "QVZ-100-4", "QVZ-100-4-80D", acM},
      {65, 100, {mcSX, mcBX, mcIX, mcSX, mcXX, mcXX}, "QVZ-65-3-100DSXBXIXSXXXXX2JXX", "QVZ-65-3", "QVZ-65-3-100D", acJ},
  };
  for (const Case& c : cases) {
    TTypeCode code;
    code.SetHouseStr("QVZ");
    code.SetSize(c.size);
    code.SetNumModules(4);
    code.SetConnectionSize(c.connectionSize);
    code.SetConnectionType(ctD);
    code.SetModuleCodes(c.m);
    code.UpdateAppCodeAndSideports(TLineType::ltWetReturnLine);
    EXPECT_EQ(code.ApplicationCode(), c.app) << c.text;
    EXPECT_EQ(code.SidePorts(), '2') << c.text;
    EXPECT_EQ(code.TypeCode(), c.text);
    EXPECT_EQ(code.HouseCode(), c.house) << c.text;
    EXPECT_EQ(code.ShortCode(), c.shortCode) << c.text;
    const TTypeCode back = Parsed(c.text);
    ASSERT_TRUE(back.ValidTypeCode()) << c.text;
    EXPECT_EQ(back.Size(), c.size) << c.text;
    EXPECT_EQ(back.NumModules(), 4) << c.text;
    EXPECT_EQ(back.ConnectionSize(), c.connectionSize) << c.text;
    EXPECT_EQ(back.ConnectionType(), ctD) << c.text;
    EXPECT_EQ(back.GetModuleCode(3), c.m[2]) << c.text;
    EXPECT_EQ(back.ApplicationCode(), c.app) << c.text;
    EXPECT_EQ(back.HouseName(), "QVZ " + std::to_string(c.size)) << c.text;
    EXPECT_EQ(back.TypeCode(), c.text);
  }
  // A three-digit code one character short of its length is refused, as a short two-digit one.
  EXPECT_FALSE(Parsed("QVZ-100-4-125DSXBXIXSXXXXX2JX").ValidTypeCode());
  EXPECT_FALSE(Parsed("QVZ-100-4-125DSXBXIXSXXXXX2J").ValidTypeCode());
}

TEST(TypeCode, HouseOfFourCharactersHasNoDash) {
  TTypeCode code = Parsed(ReferenceTypeCode);
  code.SetHouseStr("QVZS");
  code.SetConnectionType(ctK);
  const std::string text = code.TypeCode();
  EXPECT_EQ(text, "QVZS20-6-25KSXFEEXOXMASX65XX");
  EXPECT_EQ(code.HouseName(), "QVZS SS 20");
  const TTypeCode back = Parsed(text);
  ASSERT_TRUE(back.ValidTypeCode());
  EXPECT_EQ(back.HouseStr(), "QVZS");
  EXPECT_EQ(back.ConnectionType(), ctK);
  EXPECT_EQ(back.TypeCode(), text);
}

TEST(TypeCode, ApplicationCodeTexts) {
  struct Case {
    const char* text;
    bool ok;
    TQVZApplicationCode code;
  } cases[] = {
      {"5X", true, ac5},  {"5", true, ac5},   {" 5x ", true, ac5}, {"AX", true, acA},   {"ax", true, acA},
      {"X", true, acX},   {"XX", true, acX},  {"Z", true, acX},    {"zX", true, acX},   {"YX", true, acY},
      {"1A", true, ac1A}, {"5a", true, ac5A}, {"QX", true, acQ},   {"R", false, ac1},   {"RX", false, ac1},
      {"1B", false, ac1}, {"", false, ac1},   {"6A", false, ac1},  {"XXX", false, ac1},
  };
  for (const auto& c : cases) {
    TQVZApplicationCode code = acY;
    EXPECT_EQ(StrToApplicationCode(c.text, code), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(code, c.code) << '"' << c.text << '"';
  }
  struct Written {
    TQVZApplicationCode code;
    const char* text;
    int number;
  } written[] = {
      {ac1, "1X", 1},   {ac9, "9X", 9},   {acA, "AX", 10},  {acI, "IX", 18},    {acJ, "JX", 41},
      {acQ, "QX", 48},  {acX, "XX", 90},  {acY, "YX", 99},  {ac1A, "1A", 101}, {ac5A, "5A", 105},
  };
  for (const auto& w : written) {
    EXPECT_EQ(ApplicationCodeToStr(w.code), w.text);
    EXPECT_EQ(ApplicationCodeToNumber(w.code), w.number) << w.text;
  }
  for (int i = 0; i < QVZApplicationCodeCount; ++i) {
    const auto code = static_cast<TQVZApplicationCode>(i);
    TQVZApplicationCode back{};
    EXPECT_TRUE(StrToApplicationCode(ApplicationCodeToStr(code), back)) << i;
    EXPECT_EQ(back, code) << ApplicationCodeToStr(code);
  }
}

TEST(TypeCode, ConnectionLettersAndModuleTexts) {
  const char letters[] = "DASKFZX";
  for (int i = 0; i < QVZConnectionTypeCount; ++i) {
    const auto type = static_cast<TQVZConnectionType>(i);
    EXPECT_EQ(QVZConnectionTypeToChar(type), letters[i]);
    TQVZConnectionType back = ctD;
    EXPECT_TRUE(CharToQVZConnectionType(static_cast<char>(letters[i] + ('a' - 'A')), back)) << "lower case";
    EXPECT_EQ(back, type);
  }
  TQVZConnectionType type = ctD;
  EXPECT_FALSE(CharToQVZConnectionType('B', type));
  EXPECT_EQ(type, ctX);

  for (int i = 0; i < ModuleCodeCount; ++i) {
    const auto module = static_cast<TModuleCode>(i);
    const std::string text = ModuleCodeToStr(module);
    ASSERT_EQ(text.size(), 2u);
    TModuleCode back = mcXB;
    EXPECT_TRUE(StrToModuleCode(text, back)) << text;
    EXPECT_EQ(back, module) << text;
  }
  EXPECT_EQ(ModuleCodeToStr(mcF7), "F7");
  EXPECT_EQ(ModuleCodeToStr(mcXB), "XB");
  for (const char* unknown : {"sx", "ZZ", "S", "SXX", ""}) {
    TModuleCode module = mcSX;
    EXPECT_FALSE(StrToModuleCode(unknown, module)) << '"' << unknown << '"';
    EXPECT_EQ(module, mcXX);
  }
}

// Each bad code is parsed into an object that holds the reference code; the fields before the
// failing one take the bad code's values, the rest keep the reference's.
TEST(TypeCode, ParseFailuresKeepTheFieldsReadSoFar) {
  struct Case {
    const char* text;
    const char* why;
    const char* house;
    int size, modules, connectionSize;
    TQVZConnectionType connectionType;
    TModuleCode m3;
    char sidePorts;
  } cases[] = {
      {"QVZ-20-6-25SSXFEEXOXMASX65X", "27 characters", "QVZ", 20, 6, 25, ctS, mcEX, '6'},
      {"QVY-2A-6-25SSXFEEXOXMASX65XX", "size not a number", "QVY", 20, 6, 25, ctS, mcEX, '6'},
      {"QVY-25-X-25SSXFEEXOXMASX65XX", "module count not a number", "QVY", 25, 6, 25, ctS, mcEX, '6'},
      {"QVY-25-7-25SSXFEEXOXMASX65XX", "more modules than positions", "QVY", 25, 6, 25, ctS, mcEX, '6'},
      {"QVY-25-0-25SSXFEEXOXMASX65XX", "no module positions", "QVY", 25, 6, 25, ctS, mcEX, '6'},
      {"QVY-25-4-3ZSSXFEEXOXMASX65XX", "connection size not a number", "QVY", 25, 4, 25, ctS, mcEX, '6'},
      {"QVY-25-4-32QSXFEEXOXMASX65XX", "unknown connection letter", "QVY", 25, 4, 32, ctS, mcEX, '6'},
      {"QVY-25-4-32DSXFEZZOXMASX65XX", "unknown third module", "QVY", 25, 4, 32, ctD, mcEX, '6'},
      {"QVY-25-4-32DSXFEEHOXMASX4RXX", "unknown application code", "QVY", 25, 4, 32, ctD, mcEH, '4'},
  };
  for (const auto& c : cases) {
    TTypeCode code = Parsed(ReferenceTypeCode);
    code.SetTypeCode(c.text);
    EXPECT_FALSE(code.ValidTypeCode()) << c.why;
    EXPECT_EQ(code.HouseStr(), c.house) << c.why;
    EXPECT_EQ(code.Size(), c.size) << c.why;
    EXPECT_EQ(code.NumModules(), c.modules) << c.why;
    EXPECT_EQ(code.ConnectionSize(), c.connectionSize) << c.why;
    EXPECT_EQ(code.ConnectionType(), c.connectionType) << c.why;
    EXPECT_EQ(code.GetModuleCode(3), c.m3) << c.why;
    EXPECT_EQ(code.SidePorts(), c.sidePorts) << c.why;
    EXPECT_EQ(code.ApplicationCode(), ac5) << c.why;
  }
}

TEST(TypeCode, PositionsBeyondTheModuleCountAreNotRead) {
  TTypeCode code = Parsed(ReferenceTypeCode);
  code.SetTypeCode("QVZ-25-4-32DSXFEEXSXZZ?!49XX");
  ASSERT_TRUE(code.ValidTypeCode()) << "positions 5 and 6 are not checked";
  EXPECT_EQ(code.GetModuleCode(4), mcSX);
  EXPECT_EQ(code.GetModuleCode(5), mcMA) << "kept from before";
  EXPECT_EQ(code.GetModuleCode(6), mcSX) << "kept from before";
  EXPECT_EQ(code.SidePorts(), '4');
  EXPECT_EQ(code.ApplicationCode(), ac9);
  EXPECT_EQ(code.TypeCode(), "QVZ-25-4-32DSXFEEXSXMASX49XX");
  EXPECT_TRUE(Parsed("QVZ-20-6-25SSXFEEXOXMASX65XX and a comment").ValidTypeCode()) << "longer text";
  EXPECT_TRUE(Parsed("QVZ-20-6-25sSXFEEXOXMASX6ZXX").ValidTypeCode()) << "lower-case letter, Z application";
}

// Codes whose numbers are not their digits exactly: read as numbers they would compose into a
// code of another length that no longer parses, and the station would be lost on reopening.
TEST(TypeCode, NumbersThatAreNotTheirDigitsAreRefused) {
  using namespace std::string_literals;
  const std::pair<std::string, const char*> cases[] = {
      {"QVZ-2 -6-25SSXFEEXOXMASX65XX", "a blank in the size"},
      {"QVZ-6\x15-4-50SSXBXIXSXXXXX2JXX"s, "a control character in the size"},
      {"QVZ- 2-6-25SSXFEEXOXMASX65XX", "a leading blank in the size"},
      {"QVZ-+2-6-25SSXFEEXOXMASX65XX", "a sign in the size"},
      {"QVZ--6-6-25SSXFEEXOXMASX65XX", "a negative size"},
      {"QVZ-20- -25SSXFEEXOXMASX65XX", "a blank module count"},
      {"QVZ-20-\x15-25SSXFEEXOXMASX65XX"s, "a control character as module count"},
      {"QVZ-20-6-2 SSXFEEXOXMASX65XX", "a blank in the connection size"},
      {"QVZ-20-6-+5SSXFEEXOXMASX65XX", "a sign in the connection size"},
      {"QVZ-20-6-\t5SSXFEEXOXMASX65XX", "a tab in the connection size"},
      {"QV -20-6-25SSXFEEXOXMASX65XX", "a blank in a house of three characters"},
      {"QVZ\t20-6-25SSXFEEXOXMASX65XX", "a tab ending a house of four characters"},
      {" QV-20-6-25SSXFEEXOXMASX65XX", "a blank starting the house"},
      {"Q\x01VZ20-6-25SSXFEEXOXMASX65XX"s, "a control character in the house"},
  };
  for (const auto& [text, why] : cases)
    EXPECT_FALSE(Parsed(text).ValidTypeCode()) << why;
}

// Whatever a valid code looked like, its composition parses to the same fields and composes to
// itself.
TEST(TypeCode, ValidCodesComposeIntoCodesThatParseBackToThemselves) {
  const std::pair<const char*, const char*> cases[] = {
      {ReferenceTypeCode, ReferenceTypeCode},
      {"QVZ-05-6-08SSXFEEXOXMASX65XX", "QVZ-05-6-08SSXFEEXOXMASX65XX"},  // leading zeros stay
      {"QVZW20-4-32dSXFEEXSXZZ?!4AXX", "QVZW20-4-32DSXFEEXSXXXXX4AXX"},  // lower case, unread positions
      {"QVZ-65-x-50KSXBXIXSXXXXX2ZXX", "QVZ-65-3-50KSXBXIXSXXXXX2XXX"},  // the large house, Z application
      {"QVZ-20-6-25SSXFEEXOXMASX6 5X and more", "QVZ-20-6-25SSXFEEXOXMASX65XX"},
      {"QVZ-150-4-200ASXBXIXSXXXXX2JXX", "QVZ-150-4-200ASXBXIXSXXXXX2JXX"},  // three-digit sizes
      {"QVZS100-4-125dSXBXIXSXXXXX2JXX", "QVZS100-4-125DSXBXIXSXXXXX2JXX"},
  };
  for (const auto& [text, composed] : cases) {
    const TTypeCode first = Parsed(text);
    ASSERT_TRUE(first.ValidTypeCode()) << text;
    EXPECT_EQ(first.TypeCode(), composed) << text;
    const TTypeCode again = Parsed(first.TypeCode());
    ASSERT_TRUE(again.ValidTypeCode()) << text;
    EXPECT_EQ(again.TypeCode(), first.TypeCode()) << text;
    EXPECT_EQ(again.HouseStr(), first.HouseStr()) << text;
    EXPECT_EQ(again.Size(), first.Size()) << text;
    EXPECT_EQ(again.NumModules(), first.NumModules()) << text;
    EXPECT_EQ(again.ConnectionSize(), first.ConnectionSize()) << text;
  }
}

TEST(TypeCode, ModulePositionOutsideTheHouseIsRefused) {
  TTypeCode code;
  EXPECT_THROW(code.GetModuleCode(0), EListError);
  EXPECT_THROW(code.GetModuleCode(7), EListError);
  EXPECT_THROW(code.SetModuleCode(7, mcSX), EListError);
  code.SetModuleCode(6, mcRB);
  EXPECT_EQ(code.GetModuleCode(6), mcRB);
}

TEST(TypeCode, DerivedApplicationCodeAndSidePorts) {
  struct Case {
    int size, modules;
    TModuleCodes m;
    TQVZApplicationCode app;
    char sidePorts;
    const char* why;
  } cases[] = {
      // Houses 50 and 65.
      {50, 4, {mcSX, mcBX, mcIX, mcSX, mcXX, mcXX}, acJ, '2', "IX, stop"},
      {50, 4, {mcSX, mcXB, mcIX, mcRB, mcXX, mcXX}, acM, '2', "IX, RB"},
      {65, 4, {mcSX, mcF5, mcG3, mcSX, mcXX, mcXX}, acK, '2', "G3, stop"},
      {65, 4, {mcSX, mcF6, mcG1, mcRB, mcXX, mcXX}, acN, '2', "G1, RB"},
      {50, 4, {mcSX, mcF2, mcH2, mcSX, mcXX, mcXX}, acP, '2', "H2, stop"},
      {50, 4, {mcSX, mcF1, mcH3, mcRB, mcXX, mcXX}, acQ, '2', "H3, RB"},
      {50, 4, {mcSX, mcBX, mcMB, mcSX, mcXX, mcXX}, acL, '2', "MB, stop"},
      {65, 4, {mcSX, mcBX, mcMA, mcRB, mcXX, mcXX}, acO, '2', "MA, RB"},
      {50, 4, {mcSX, mcBX, mcMA, mcRA, mcXX, mcXX}, acX, '2', "RA is not RB in the large houses"},
      {50, 4, {mcSX, mcFE, mcIX, mcSX, mcXX, mcXX}, acX, '2', "FE is no second module of the large houses"},
      {50, 6, {mcSX, mcFE, mcEX, mcOX, mcMA, mcSX}, acX, '2', "large houses never take the six-module rules"},
      // Four modules, other sizes.
      {20, 4, {mcSX, mcFE, mcEX, mcSX, mcXX, mcXX}, ac9, '4', "SX FE EX SX"},
      {25, 4, {mcSY, mcFY, mcEH, mcSX, mcXX, mcXX}, ac9, '4', "SY and FY count here"},
      {20, 4, {mcSX, mcFX, mcEH, mcBX, mcXX, mcXX}, ac8, '4', "EH BX"},
      {20, 4, {mcSX, mcF7, mcEX, mcOX, mcXX, mcXX}, ac8, '4', "EX OX"},
      {20, 4, {mcSX, mcFE, mcEH, mcRA, mcXX, mcXX}, acA, '4', "E and RA"},
      {20, 4, {mcSX, mcFE, mcM2, mcSX, mcXX, mcXX}, acE, '4', "M2 SX"},
      {20, 4, {mcSX, mcFE, mcAX, mcSX, mcXX, mcXX}, acC, '4', "AX SX"},
      {20, 4, {mcSX, mcFE, mcAX, mcNX, mcXX, mcXX}, acD, '4', "AX NX"},
      {20, 4, {mcSX, mcFE, mcEX, mcCX, mcXX, mcXX}, acB, '4', "E CX"},
      {20, 4, {mcSX, mcFE, mcEH, mcNX, mcXX, mcXX}, acI, '4', "E NX"},
      {20, 4, {mcSX, mcFE, mcEX, mcD1, mcXX, mcXX}, ac4A, '4', "EX D1"},
      {20, 4, {mcSX, mcBX, mcEX, mcD1, mcXX, mcXX}, ac3A, '4', "BX EX D1"},
      {20, 4, {mcSX, mcD1, mcBX, mcC1, mcXX, mcXX}, ac1A, '4', "D1 BX C1"},
      {20, 4, {mcSX, mcD1, mcEX, mcSX, mcXX, mcXX}, ac2A, '4', "D1 EX SX"},
      {20, 4, {mcSX, mcD1, mcEX, mcBX, mcXX, mcXX}, ac5A, '4', "D1 EX BX"},
      {20, 4, {mcSY, mcD1, mcEX, mcBX, mcXX, mcXX}, acX, '4', "the D1 stations need SX first"},
      {20, 4, {mcSX, mcFE, mcEH, mcOX, mcXX, mcXX}, acX, '4', "EH OX is no combination"},
      {15, 4, {mcSX, mcFE, mcEX, mcSX, mcXX, mcXX}, ac9, '2', "size 15: two side ports, four-module rules"},
      // Six modules, other sizes.
      {20, 6, {mcSX, mcFE, mcEH, mcBX, mcBX, mcSX}, ac4, '6', "P, BX SX"},
      {20, 6, {mcSX, mcFE, mcEX, mcOX, mcMA, mcSX}, ac5, '6', "P, MA SX"},
      {20, 6, {mcSX, mcFX, mcEX, mcOX, mcRB, mcSX}, ac1, '6', "P, RB SX"},
      {20, 6, {mcSX, mcF7, mcEH, mcBX, mcRA, mcNX}, ac2, '6', "P, RA NX"},
      {20, 6, {mcSX, mcFE, mcEX, mcCX, mcRA, mcSX}, ac3, '6', "E CX, RA SX"},
      {20, 6, {mcSX, mcFE, mcEH, mcCX, mcW2, mcRB}, acF, '6', "E CX, W2 RB"},
      {20, 6, {mcSX, mcFY, mcEX, mcOX, mcMA, mcSX}, acX, '6', "FY is no filter of the six-module rules"},
      {20, 6, {mcSY, mcFE, mcEX, mcOX, mcMA, mcSX}, acX, '6', "SY is no first module of the six-module rules"},
      {15, 6, {mcSX, mcFE, mcEX, mcOX, mcMA, mcSX}, ac5, '2', "size 15: two side ports, six-module rules"},
      {25, 5, {mcSX, mcFE, mcEX, mcOX, mcMA, mcSX}, ac5, '6', "any count but 4 takes the six-module rules"},
  };
  for (const auto& c : cases) {
    TTypeCode code;
    code.SetSize(c.size);
    code.SetNumModules(c.modules);
    code.SetModuleCodes(c.m);
    code.UpdateAppCodeAndSideports(TLineType::ltNone);
    EXPECT_EQ(code.ApplicationCode(), c.app) << c.why << ": got " << ApplicationCodeToStr(code.ApplicationCode());
    EXPECT_EQ(code.SidePorts(), c.sidePorts) << c.why;
  }
}

} // namespace
} // namespace fp
