#include "ui/foundation/UNumericInputLogic.h"

#include <gtest/gtest.h>

#include <optional>

#include "UiTestSupport.h"

namespace fp {
namespace {

TEST(NumericKeyFilter, TakesOnlyWhatANumberCanHoldInTheUsersFormat) {
  const TFormatSettings english = TFormatSettings::Invariant();
  TFormatSettings german = english;
  german.DecimalSeparator = ',';
  struct TCase {
    char32_t Key;
    TDataType Type;
    const TFormatSettings* Format;
    std::optional<char32_t> Expected;
    const char* Why;
  };
  const TCase cases[] = {
      {U'.', TDataType::dtDouble, &german, U',', "a German user's point types a comma"},
      {U',', TDataType::dtDouble, &german, U',', "and the comma stays one"},
      {U',', TDataType::dtDouble, &english, U'.', "an English user's comma types a point"},
      {U'.', TDataType::dtInteger, &german, std::nullopt, "whole numbers drop the separator"},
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

TEST_F(NumericExit, AChangedValueIsTakenAndTold) {
  const TNumericExit exit = FLogic.Exit("12.5");
  EXPECT_TRUE(exit.FireExit);
  EXPECT_FALSE(exit.Refocus);
  EXPECT_DOUBLE_EQ(FHandler.Value(), 12.5);
  EXPECT_EQ(FHandler.Text(), "12.5");
}

TEST_F(NumericExit, SilentFieldsMoveAValueAboveTheLimitOneStepBelowItAndTell) {
  EXPECT_TRUE(FLogic.Exit("150").FireExit);
  EXPECT_DOUBLE_EQ(FHandler.Value(), 99.9) << "one display step of 0 ... 100 below the limit";
  EXPECT_TRUE(FUser->Messages.empty()) << "silently";

  FHandler.SetValue(99.9);
  FLogic.Enter(FHandler.Text());
  EXPECT_TRUE(FLogic.Exit("300").FireExit) << "told even when the corrected value is the old one";
}

TEST_F(NumericExit, MessageFieldsShowTheRangeAndTakeTheFocusBack) {
  FHandler.SetValidate(TValidate::vaMessage);
  FHandler.SetOnValidationMessage(
      [this](TNumericValueHandler&, const std::string& Text) { FUser->Notify(TMessageKind::mkError, "Error", Text); });
  const TNumericExit exit = FLogic.Exit("-5");
  EXPECT_FALSE(exit.FireExit);
  EXPECT_TRUE(exit.Refocus);
  ASSERT_EQ(FUser->Messages.size(), 1U);
  EXPECT_EQ(FUser->Messages[0].Text, "Value = -5\nValue must be between 0 and 100");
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
  EXPECT_EQ(FUser->Messages[0].Text, "12a is not a valid numeric input");
  EXPECT_DOUBLE_EQ(FHandler.Value(), 50.0);

  FLogic.Enter(FHandler.Text());
  EXPECT_TRUE(FLogic.Exit("1.5").Refocus) << "a German user's 1.5 is no number";
  EXPECT_TRUE(FLogic.Exit("1,5").FireExit);
  EXPECT_DOUBLE_EQ(FHandler.Value(), 1.5);
}

TEST_F(NumericExit, TheScreensCheckSeesOnlyValuesInsideTheLimitsAndMayRefuse) {
  std::vector<double> asked;
  FLogic.SetOnValidate([&asked](double Value, bool& Result) {
    asked.push_back(Value);
    Result = Value != 13.0;
  });
  EXPECT_TRUE(FLogic.Exit("150").FireExit);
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
}

} // namespace
} // namespace fp
