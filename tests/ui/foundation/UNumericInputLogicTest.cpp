#include "ui/foundation/UNumericInputLogic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "UiTestSupport.h"

namespace fp {
namespace {

TEST(NumericKeyFilter, TakesOnlyWhatANumberCanHoldInTheUsersFormat) {
  const TFormatSettings english = TFormatSettings::Invariant();
  TFormatSettings german = english;
  german.DecimalSeparator = ',';
  german.ThousandSeparator = '.';
  // Where a blank separates thousands, both marks are free to stand for the decimal one.
  TFormatSettings blankGroups = german;
  blankGroups.ThousandSeparator = ' ';
  struct TCase {
    char32_t Key;
    TDataType Type;
    const TFormatSettings* Format;
    std::optional<char32_t> Expected;
    const char* Why;
  };
  const TCase cases[] = {
      {U'.', TDataType::dtDouble, &german, U'.', "a German user's point separates thousands, as German reads it"},
      {U',', TDataType::dtDouble, &german, U',', "and the comma stays the decimal one"},
      {U',', TDataType::dtDouble, &english, U',', "an English user's comma separates thousands, never decimals"},
      {U'.', TDataType::dtDouble, &english, U'.', "and the point stays the decimal one"},
      {U'.', TDataType::dtDouble, &blankGroups, U',', "a point types the decimal comma where blanks group"},
      {U'.', TDataType::dtInteger, &german, U'.', "whole numbers take thousands separators"},
      {U',', TDataType::dtInteger, &german, std::nullopt, "but drop the decimal separator"},
      {U'e', TDataType::dtWord, &english, std::nullopt, "and the exponent"},
      {U'E', TDataType::dtSingle, &english, U'E', "floating point takes an exponent"},
      {U'7', TDataType::dtInteger, &english, U'7', "digits"},
      {U'-', TDataType::dtByte, &english, U'-', "signs pass; a wrong place is refused on exit"},
      {U'a', TDataType::dtDouble, &english, std::nullopt, "letters other than E"},
      {U'\t', TDataType::dtDouble, &english, std::nullopt, "control characters"},
      {U'\b', TDataType::dtDouble, &english, U'\b', "backspace"},
      {U'\u00B2', TDataType::dtDouble, &english, std::nullopt, "a superscript two"},
      {U'\u0663', TDataType::dtDouble, &english, std::nullopt, "digits of other scripts"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FilterNumericKey(c.Key, c.Type, *c.Format), c.Expected) << c.Why;
}

// A field of 0 ... 100 holding 50, entered as the user does it.
class NumericExit : public ::testing::Test {
protected:
  NumericExit() {
    FHandler.SetMinMax(0.0, 100.0);
    FHandler.SetValue(50.0);
    FLogic.Enter(FHandler.Text());
  }

  TNumericValueHandler FHandler;
  TNumericInputLogic FLogic{FHandler};
  test::TScriptedUser FUser;
};

TEST_F(NumericExit, LeavingAnUnchangedFieldTellsNobody) {
  EXPECT_FALSE(FLogic.Exit("50").FireExit);
  FLogic.Enter(FHandler.Text());
  EXPECT_FALSE(FLogic.Exit("50.0").FireExit) << "the same number typed again";
  EXPECT_DOUBLE_EQ(FHandler.Value(), 50.0);
  EXPECT_TRUE(FUser->Messages.empty());
}

// A number within the program's tolerance of the held one tells nobody; the field must then keep
// the held value exactly, or the screen holds a value the calculation was never told.
TEST_F(NumericExit, ANumberCountedAsTheHeldOneLeavesTheHeldValue) {
  const struct {
    double Held;
    const char* Typed;
  } cases[] = {{0.0, "1e-30"}, {12.5, "12.50000000000001"}, {50.0, "50.0000000000001"}};
  for (const auto& c : cases) {
    FHandler.SetValue(c.Held);
    FLogic.Enter(FHandler.Text());
    EXPECT_FALSE(FLogic.Exit(c.Typed).FireExit) << c.Typed;
    EXPECT_EQ(FHandler.ValueInSI(), c.Held) << c.Typed;
    EXPECT_EQ(FHandler.Text(), FHandler.DisplayValue(c.Held)) << c.Typed;
  }
  EXPECT_TRUE(FUser->Messages.empty());
}

TEST_F(NumericExit, AChangedValueIsTakenAndTold) {
  const TNumericExit exit = FLogic.Exit("12.5");
  EXPECT_TRUE(exit.FireExit);
  EXPECT_FALSE(exit.Refocus);
  EXPECT_DOUBLE_EQ(FHandler.Value(), 12.5);
  EXPECT_EQ(FHandler.Text(), "12.5");
}

TEST_F(NumericExit, ANumberOutsideTheRangeIsRefusedNamingFieldAndRangeAndTheValueStays) {
  FHandler.SetFieldName("Useful superheat");
  struct TCase {
    const char* Typed;
    TValidate Validate;
    const char* Why;
  };
  const TCase cases[] = {
      {"150", TValidate::vaSilent, "above the limit"},
      {"-5", TValidate::vaSilent, "below it"},
      {"1e12", TValidate::vaSilent, "far above it"},
      {"-1e308", TValidate::vaSilent, "the empty-field marker is no number one may type"},
      {"-1E308", TValidate::vaNone, "not even where every number is taken"},
      {"150", TValidate::vaMessage, "fields that showed their own range message"},
  };
  for (const TCase& c : cases) {
    FUser->Messages.clear();
    FHandler.SetValidate(c.Validate);
    FLogic.Enter(FHandler.Text());
    FLogic.GetValue(c.Typed);  // a screen read the half-typed number
    const TNumericExit exit = FLogic.Exit(c.Typed);
    EXPECT_FALSE(exit.FireExit) << c.Why << ": nothing reaches the calculation";
    EXPECT_TRUE(exit.Refocus) << c.Why;
    EXPECT_DOUBLE_EQ(FHandler.Value(), 50.0) << c.Why;
    EXPECT_EQ(FHandler.Text(), "50") << c.Why;
    ASSERT_EQ(FUser->Messages.size(), 1U) << c.Why;
    EXPECT_EQ(FUser->Messages[0].Kind, TMessageKind::mkError);
    const std::string range =
        c.Validate == TValidate::vaNone ? "must be a number." : "must lie between 0 and 100.";
    EXPECT_EQ(FUser->Messages[0].Text, "Useful superheat " + range + "\n" + std::string(c.Typed) +
                                           " lies outside this range; the field keeps its value.")
        << c.Why;
  }
}

TEST_F(NumericExit, TheRangeIsSaidInTheFieldsUnitWithItsName) {
  TUnitController units;
  TNumericValueHandler capacity;
  capacity.SetUnitController(&units);
  capacity.SetUnitFamily(TUnitConvFamilyType::ufCoolingCapacity);
  capacity.SetMinMaxInSI(1.0, 1e8);
  capacity.SetValueInSI(5000.0);
  capacity.SetFieldName("Cooling capacity");
  TNumericInputLogic logic(capacity);
  logic.Enter(capacity.Text());
  EXPECT_TRUE(logic.Exit("0").Refocus);
  ASSERT_EQ(FUser->Messages.size(), 1U);
  const std::string unit = capacity.UnitStr();
  EXPECT_EQ(FUser->Messages[0].Text, "Cooling capacity must lie between 0.001 " + unit + " and 100000 " + unit +
                                         ".\n0 " + unit + " lies outside this range; the field keeps its value.");
  EXPECT_DOUBLE_EQ(capacity.ValueInSI(), 5000.0);

  // An empty field stays empty.
  capacity.SetDefaultValueInSI(NoValueMarker);
  capacity.RestoreStoredValue(NoValueMarker);
  logic.Enter(capacity.Text());
  EXPECT_TRUE(logic.Exit("-1e308").Refocus);
  EXPECT_EQ(capacity.ValueInSI(), NoValueMarker);
  EXPECT_EQ(capacity.Text(), "");
}

TEST_F(NumericExit, TextThatIsNoNumberIsRefusedAndTheValueKept) {
  test::TGermanNumbers german;
  FLogic.Enter(FHandler.Text());
  const TNumericExit exit = FLogic.Exit("12a");
  EXPECT_FALSE(exit.FireExit);
  EXPECT_TRUE(exit.Refocus);
  ASSERT_EQ(FUser->Messages.size(), 1U);
  EXPECT_EQ(FUser->Messages[0].Kind, TMessageKind::mkError);
  EXPECT_EQ(FUser->Messages[0].Title, "Error");
  EXPECT_EQ(FUser->Messages[0].Text, "12a is not a valid numeric input\nThe value must lie between 0 and 100.");
  EXPECT_DOUBLE_EQ(FHandler.Value(), 50.0);

  FLogic.Enter(FHandler.Text());
  EXPECT_TRUE(FLogic.Exit("1.5").Refocus) << "a German user's 1.5 is no number";
  EXPECT_TRUE(FLogic.Exit("1,5").FireExit);
  EXPECT_DOUBLE_EQ(FHandler.Value(), 1.5);
}

// A text refused for its form leaves the value in force as it was, and the field shows that value
// again, as it does after a number outside the range: the refused text never stands there as if
// it were the value.
TEST_F(NumericExit, ATextRefusedForItsFormGivesWayToTheValueInForce) {
  struct TCase {
    const char* Typed;
    const char* Why;
  };
  const TCase cases[] = {
      {"1e400", "larger than any number"},
      {"-1e400", "and below any"},
      {"12,5", "an English comma out of place"},
      {"12a", "no number"},
  };
  for (const TCase& c : cases) {
    FUser->Messages.clear();
    FLogic.Enter(FHandler.Text());
    EXPECT_TRUE(FLogic.Exit(c.Typed).Refocus) << c.Why;
    EXPECT_EQ(FUser->Messages.size(), 1U) << c.Why;
    EXPECT_DOUBLE_EQ(FHandler.Value(), 50.0) << c.Why;
    EXPECT_EQ(FHandler.Text(), "50") << c.Why;
  }
}

// A number too close to 0 for any double is 0 to every figure the program shows: it is taken as 0
// (never as -0), and refused only where 0 is outside the range, saying so.
TEST_F(NumericExit, ANumberTooSmallForADoubleIsTakenAsZero) {
  for (const char* typed : {"-1e-400", "1e-400", "2.5E-9999"}) {
    FUser->Messages.clear();
    FHandler.SetValue(50.0);
    FLogic.Enter(FHandler.Text());
    EXPECT_TRUE(FLogic.Exit(typed).FireExit) << typed;
    EXPECT_TRUE(FUser->Messages.empty()) << typed;
    EXPECT_EQ(FHandler.Value(), 0.0) << typed;
    EXPECT_FALSE(std::signbit(FHandler.Value())) << typed;
    EXPECT_EQ(FHandler.Text(), "0") << typed;
  }
  FHandler.SetMinMax(1.0, 100.0);
  FHandler.SetValue(50.0);
  FLogic.Enter(FHandler.Text());
  EXPECT_TRUE(FLogic.Exit("-1e-400").Refocus);
  ASSERT_EQ(FUser->Messages.size(), 1U);
  EXPECT_NE(FUser->Messages[0].Text.find("lies outside this range"), std::string::npos) << FUser->Messages[0].Text;
  EXPECT_DOUBLE_EQ(FHandler.Value(), 50.0);
}

// The user heard once why a text was refused and went on to something else (a click on the line,
// a family dropped) without mending it: the field gives up the text and shows what it kept, with
// no second message for the same text, which would come with the user's next action.
TEST_F(NumericExit, ARefusedTextLeftAgainUnmendedShowsTheKeptValueWithoutASecondMessage) {
  for (const char* refused : {"1..2", "150"}) {
    FUser->Messages.clear();
    FLogic.Enter(FHandler.Text());
    ASSERT_TRUE(FLogic.Exit(refused).Refocus) << refused;
    FLogic.Enter(FHandler.Text());  // the focus came back; the refused text still stands there
    const TNumericExit again = FLogic.Exit(refused);
    EXPECT_FALSE(again.Refocus) << refused;
    EXPECT_FALSE(again.FireExit) << refused;
    EXPECT_EQ(FUser->Messages.size(), 1U) << refused;
    EXPECT_DOUBLE_EQ(FHandler.Value(), 50.0) << refused;
    EXPECT_EQ(FHandler.Text(), "50") << refused;
  }
  // A text refused once and then mended, typed anew after another exit, or typed again over
  // itself, is judged afresh.
  FLogic.Enter(FHandler.Text());
  ASSERT_TRUE(FLogic.Exit("1..2").Refocus);
  EXPECT_TRUE(FLogic.Exit("12").FireExit);
  FUser->Messages.clear();
  FLogic.Enter(FHandler.Text());
  EXPECT_TRUE(FLogic.Exit("1..2").Refocus);
  FLogic.TextEdited();
  EXPECT_TRUE(FLogic.Exit("1..2").Refocus);
  EXPECT_EQ(FUser->Messages.size(), 2U);
}

// A thousands separator is read as the user's locale reads it, between groups of three digits;
// anywhere else it is refused with a message that says which mark does what, and the field keeps
// its value. It never stands for the decimal separator.
TEST_F(NumericExit, AThousandsSeparatorIsReadAsTheLocaleReadsItOrRefusedAndSaid) {
  struct TCase {
    bool German;
    const char* Typed;
    std::optional<double> Taken;
    const char* Why;
  };
  const TCase cases[] = {
      {false, "1,500", 1500.0, "fifteen hundred in English"},
      {false, "12,345.5", 12345.5, "groups and decimals"},
      {false, "-1,500", -1500.0, "with a sign"},
      {false, "1,5", std::nullopt, "no group of three: no number, never 1.5"},
      {false, "1,5000", std::nullopt, "a group of four"},
      {false, "1500,000", std::nullopt, "a first group of four"},
      {false, "1.500,5", std::nullopt, "German grouping in English"},
      {true, "1.500", 1500.0, "fifteen hundred in German"},
      {true, "1.500,25", 1500.25, "groups and decimals in German"},
      {true, "1.5", std::nullopt, "no group of three in German"},
      {true, "1,500", 1.5, "the German decimal comma"},
  };
  FHandler.SetMinMaxInSI(-1e200, 1e200);
  for (const TCase& c : cases) {
    std::optional<test::TGermanNumbers> german;
    if (c.German)
      german.emplace();
    FUser->Messages.clear();
    FHandler.SetValue(50.0);
    FLogic.Enter(FHandler.Text());
    const TNumericExit exit = FLogic.Exit(c.Typed);
    if (c.Taken) {
      EXPECT_TRUE(exit.FireExit) << c.Why;
      EXPECT_DOUBLE_EQ(FHandler.Value(), *c.Taken) << c.Why;
      EXPECT_TRUE(FUser->Messages.empty()) << c.Why;
    } else {
      EXPECT_FALSE(exit.FireExit) << c.Why;
      EXPECT_TRUE(exit.Refocus) << c.Why;
      EXPECT_DOUBLE_EQ(FHandler.Value(), 50.0) << c.Why;
      ASSERT_EQ(FUser->Messages.size(), 1u) << c.Why;
      EXPECT_EQ(FUser->Messages[0].Text,
                std::string(c.Typed) + " is not a valid numeric input\nThe value must be a number.\n" +
                    (c.German ? "Here \".\" separates thousands; decimals follow \",\"."
                              : "Here \",\" separates thousands; decimals follow \".\"."))
          << c.Why;
    }
  }
}

// Whatever the reason a text is refused, the message says which field refused it and what the
// field takes: the engineer may have typed into another field than he thinks.
TEST_F(NumericExit, EveryRefusalNamesTheFieldAndItsRange) {
  FHandler.SetFieldName("Useful superheat");
  const std::string range = "Useful superheat must lie between 0 and 100.";
  struct TCase {
    const char* Typed;
    bool Required;
    std::string Expected;
    const char* Why;
  };
  const TCase cases[] = {
      {"12a", false, "12a is not a valid numeric input\n" + range, "no number"},
      {"1.5e400", false, "1.5e400 is not a valid numeric input\n" + range, "beyond what a double holds"},
      {"-1.5e400", false, "-1.5e400 is not a valid numeric input\n" + range, "and below it"},
      {"", false, range + "\nA number is required here; the field keeps 50", "emptied, the empty value outside"},
      {"", true, range + "\nA number is required here; the field keeps 50", "emptied where a number is required"},
      {"150", false, range + "\n150 lies outside this range; the field keeps its value.", "above the upper limit"},
  };
  for (const TCase& c : cases) {
    FUser->Messages.clear();
    FLogic.SetValueRequired(c.Required);
    FLogic.Enter(FHandler.Text());
    EXPECT_FALSE(FLogic.Exit(c.Typed).FireExit) << c.Why;
    ASSERT_EQ(FUser->Messages.size(), 1U) << c.Why;
    EXPECT_EQ(FUser->Messages[0].Text, c.Expected) << c.Why;
    EXPECT_DOUBLE_EQ(FHandler.Value(), 50.0) << c.Why;
  }
}

TEST_F(NumericExit, TheScreensCheckSeesOnlyValuesInsideTheLimitsAndMayRefuse) {
  std::vector<double> asked;
  FLogic.SetOnValidate([&asked](double Value, bool& Result) {
    asked.push_back(Value);
    Result = Value != 13.0;
  });
  EXPECT_FALSE(FLogic.Exit("150").FireExit);
  EXPECT_TRUE(asked.empty()) << "a value outside the limits never reaches the screen";

  FLogic.Enter(FHandler.Text());
  const TNumericExit refused = FLogic.Exit("13");
  EXPECT_FALSE(refused.FireExit);
  EXPECT_FALSE(refused.Refocus) << "the screen's own handler takes the focus back";
  EXPECT_EQ(asked, std::vector<double>{13.0});
  EXPECT_DOUBLE_EQ(FHandler.Value(), 13.0) << "the typed number stays for the screen's message";
}

TEST_F(NumericExit, EmptyingAFieldWhoseEmptyValueIsAllowedEmptiesIt) {
  FHandler.SetMinMaxInSI(-1e200, 1e200);
  FHandler.SetDefaultValueInSI(-2.0);
  FLogic.Enter(FHandler.Text());
  EXPECT_FALSE(FLogic.Exit("").FireExit) << "an emptied field tells nobody";
  EXPECT_EQ(FHandler.ValueInSI(), -2.0);
  EXPECT_EQ(FHandler.Text(), "");
  EXPECT_EQ(FHandler.TextHint(), "Default");
}

TEST_F(NumericExit, EmptyingAFieldWhoseEmptyValueLiesOutsideItsLimitsKeepsItsValue) {
  FHandler.SetMinMaxInSI(-1e200, 1e200);
  FHandler.SetValue(7.0);
  FLogic.Enter(FHandler.Text());
  EXPECT_FALSE(FLogic.Exit("").FireExit);
  EXPECT_DOUBLE_EQ(FHandler.Value(), 7.0) << "not a number one step inside -1e200";
  EXPECT_EQ(FHandler.Text(), "7");
  ASSERT_EQ(FUser->Messages.size(), 1u) << "the user hears that the field did not take the emptying";
  EXPECT_EQ(FUser->Messages[0].Kind, TMessageKind::mkError);
  EXPECT_NE(FUser->Messages[0].Text.find("keeps 7"), std::string::npos) << FUser->Messages[0].Text;

  FLogic.Enter(FHandler.Text());
  FLogic.GetValue("9");
  EXPECT_FALSE(FLogic.Exit("").FireExit);
  EXPECT_DOUBLE_EQ(FHandler.Value(), 7.0) << "also after a screen read the half-typed 9";
}

TEST_F(NumericExit, EmptyingAFieldThatNeedsANumberKeepsItsValueAndSaysSo) {
  FHandler.SetMinMaxInSI(-1e200, 1e200);
  FHandler.SetDefaultValueInSI(-2.0);
  FLogic.SetValueRequired(true);
  FLogic.Enter(FHandler.Text());
  FLogic.GetValue("9");
  const TNumericExit exit = FLogic.Exit("");
  EXPECT_FALSE(exit.FireExit) << "nothing changed";
  EXPECT_DOUBLE_EQ(FHandler.Value(), 50.0) << "even where the empty value would be allowed";
  EXPECT_EQ(FHandler.Text(), "50");
  ASSERT_EQ(FUser->Messages.size(), 1u);
  EXPECT_EQ(FUser->Messages[0].Kind, TMessageKind::mkError);
  EXPECT_NE(FUser->Messages[0].Text.find("keeps 50"), std::string::npos) << FUser->Messages[0].Text;
}

TEST_F(NumericExit, ReadingTheFieldWhileTypingGivesTheTypedNumber) {
  EXPECT_DOUBLE_EQ(FLogic.GetValue("42"), 42.0);
  EXPECT_DOUBLE_EQ(FHandler.Value(), 42.0) << "stored without checks for the screen's cross checks";
  EXPECT_DOUBLE_EQ(FLogic.GetValue("4x"), 42.0) << "no number: the stored value";
  EXPECT_DOUBLE_EQ(FLogic.GetValue("1,5"), 42.0) << "half-typed groups are no number yet, never 1.5";
  EXPECT_DOUBLE_EQ(FLogic.GetValue("1,500"), 1500.0) << "fifteen hundred";
}

} // namespace
} // namespace fp
