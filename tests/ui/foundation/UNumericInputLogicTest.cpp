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
  const TFormatSettings swiss = test::TUserNumbers::SwissGerman();
  const TFormatSettings canadian = test::TUserNumbers::CanadianFrench();
  struct TCase {
    char32_t Key;
    TDataType Type;
    const TFormatSettings* Format;
    std::optional<char32_t> Expected;
    const char* Why;
  };
  const TCase cases[] = {
      {U'.', TDataType::dtDouble, &german, U',', "a German user's point types a comma (the keypad's too)"},
      {U',', TDataType::dtDouble, &german, U',', "and the comma stays one"},
      {U',', TDataType::dtDouble, &english, U'.', "an English user's comma types a point"},
      {U'.', TDataType::dtDouble, &english, U'.', "and the point stays one"},
      {U',', TDataType::dtDouble, &swiss, U'.', "a Swiss German user's comma types the Swiss point"},
      {U'.', TDataType::dtDouble, &canadian, U',', "a Canadian French user's point types the comma"},
      {U'\u2019', TDataType::dtDouble, &swiss, std::nullopt, "no thousands mark, not even the locale's own"},
      {U'\'', TDataType::dtDouble, &swiss, std::nullopt, "nor the plain apostrophe"},
      {U' ', TDataType::dtDouble, &canadian, std::nullopt, "nor a blank"},
      {U'\u00A0', TDataType::dtDouble, &canadian, std::nullopt, "nor a no-break space"},
      {U'\u202F', TDataType::dtDouble, &canadian, std::nullopt, "nor a narrow one"},
      {U'.', TDataType::dtInteger, &german, std::nullopt, "whole numbers drop the separator"},
      {U',', TDataType::dtInteger, &english, std::nullopt, "in every locale"},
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

// The text of a field as the keys typed it, beside the text the key filter made of it.
TEST(TextAsTyped, KeepsTheKeysTheFilterTurnedAndFollowsEveryEdit) {
  TTextAsTyped record;
  std::u16string shown;
  // A key typed at the cursor: Typed is the key, Shown what the filter put in.
  const auto key = [&](char16_t Typed, char16_t Shown, std::size_t At) {
    shown.insert(At, 1, Shown);
    record.SetKey(Typed);
    record.Edited(shown, At + 1);
  };
  record.Reset(u"");
  for (const char16_t c : std::u16string(u"1.000"))
    key(c, c, shown.size());
  key(u',', u'.', shown.size());
  key(u'5', u'5', shown.size());
  EXPECT_EQ(shown, u"1.000.5");
  EXPECT_EQ(record.Typed(shown), u"1.000,5") << "a Swiss German user's comma shown as the point";

  // A comma typed before the point that stands there already, and that point deleted again:
  // the cursor tells which of the two is new, and which one goes.
  key(u',', u'.', 1);
  EXPECT_EQ(shown, u"1..000.5");
  EXPECT_EQ(record.Typed(shown), u"1,.000,5");
  shown.erase(2, 1);
  record.Edited(shown, 2);
  EXPECT_EQ(record.Typed(shown), u"1,000,5");

  // Text pasted over a selection: as it stands.
  shown.replace(0, 2, u"2\u2019");
  record.Edited(shown, 2);
  EXPECT_EQ(record.Typed(shown), u"2\u2019000,5");

  // A text the record did not see come is its own; one the program wrote keeps no key.
  EXPECT_EQ(record.Typed(u"17"), u"17");
  record.Reset(u"1.5");
  EXPECT_EQ(record.Typed(u"1.5"), u"1.5");
  shown = u"1.5";
  key(u'0', u'0', 3);
  EXPECT_EQ(record.Typed(shown), u"1.50");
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
      {"-1e308", TValidate::vaMessage, "nor where a field moves numbers inside its limits with a message"},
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

// A field that says so (vaMessage) shows its range, takes the value one display step inside the
// limit passed, and gets the focus back with that value selected for the user; the screen hears
// of the moved value at once, and not again when the user leaves the field with it.
TEST_F(NumericExit, MessageFieldsShowTheRangeMoveTheValueInsideAndTakeTheFocusBack) {
  FHandler.SetValidate(TValidate::vaMessage);
  FHandler.SetOnValidationMessage(
      [this](TNumericValueHandler&, const std::string& Text) { FUser->Notify(TMessageKind::mkError, "Error", Text); });
  struct TCase {
    const char* Typed;
    const char* Name;
    double Moved;
    const char* Message;
  };
  const TCase cases[] = {
      {"-5", "", 0.1, "Value = -5\nValue must be between 0 and 100"},
      {"150", "", 99.9, "Value = 150\nValue must be between 0 and 100"},
      {"250", "Useful superheat", 99.9, "Useful superheat:\nValue = 250\nValue must be between 0 and 100"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    FUser->Messages.clear();
    FHandler.SetFieldName(c.Name);
    FHandler.SetValue(50.0);
    FLogic.Enter(FHandler.Text());
    const TNumericExit exit = FLogic.Exit(c.Typed);
    EXPECT_TRUE(exit.FireExit) << "the screen has the value the field shows";
    EXPECT_TRUE(exit.Refocus);
    ASSERT_EQ(FUser->Messages.size(), 1U);
    EXPECT_EQ(FUser->Messages[0].Text, c.Message);
    EXPECT_DOUBLE_EQ(FHandler.Value(), c.Moved) << "one display step inside the limit passed";
    EXPECT_EQ(FHandler.Text(), FHandler.DisplayValue(c.Moved));

    // The user leaves the field with the moved value: told already.
    FLogic.Enter(FHandler.Text());
    EXPECT_FALSE(FLogic.Exit(FHandler.Text()).FireExit);
    EXPECT_EQ(FUser->Messages.size(), 1U);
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

// A text refused for its form stays in the field for the user to mend: the field is not written
// anew (no text change), and the value in force stays as it was.
TEST_F(NumericExit, ATextRefusedForItsFormStaysAndTheValueInForceIsKept) {
  int rewritten = 0;
  TNumericValueHandler handler([&rewritten](TNumericValueHandler&) { ++rewritten; });
  handler.SetMinMax(0.0, 100.0);
  handler.SetValue(50.0);
  TNumericInputLogic logic(handler);
  struct TCase {
    const char* Typed;
    const char* Why;
  };
  const TCase cases[] = {
      {"1e400", "larger than any number"},
      {"-1e400", "and below any"},
      {"12,5", "an English comma out of place (pasted)"},
      {"12a", "no number"},
  };
  for (const TCase& c : cases) {
    FUser->Messages.clear();
    logic.Enter(handler.Text());
    rewritten = 0;
    EXPECT_TRUE(logic.Exit(c.Typed).Refocus) << c.Why;
    EXPECT_EQ(FUser->Messages.size(), 1U) << c.Why;
    EXPECT_EQ(rewritten, 0) << c.Why << ": the refused text stays in the field";
    EXPECT_DOUBLE_EQ(handler.Value(), 50.0) << c.Why;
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

// Keys type no thousands mark, but pasted text may hold one: it is read as the user's locale reads
// it, between groups of three digits, the locale's own mark too where it is more than one byte
// (the Swiss apostrophe, the French no-break spaces). Anywhere else it is refused with a message
// that says which mark does what, and the field keeps its value; it never stands for the decimal
// separator.
TEST_F(NumericExit, APastedThousandsMarkIsReadAsTheLocaleReadsItOrRefusedAndSaid) {
  TFormatSettings german = TFormatSettings::Invariant();
  german.DecimalSeparator = ',';
  german.ThousandSeparator = '.';
  const TFormatSettings english = TFormatSettings::Invariant();
  const TFormatSettings swiss = test::TUserNumbers::SwissGerman();
  const TFormatSettings canadian = test::TUserNumbers::CanadianFrench();
  struct TCase {
    const TFormatSettings* Format;
    const char* Pasted;
    std::optional<double> Taken;
    const char* Hint;
    const char* Why;
  };
  const char* englishHint = "Here \",\" separates thousands; decimals follow \".\".";
  const char* germanHint = "Here \".\" separates thousands; decimals follow \",\".";
  const char* swissHint = "Here \"\u2019\" separates thousands; decimals follow \".\".";
  const TCase cases[] = {
      {&english, "1,500", 1500.0, nullptr, "fifteen hundred in English"},
      {&english, "12,345.5", 12345.5, nullptr, "groups and decimals"},
      {&english, "-1,500", -1500.0, nullptr, "with a sign"},
      {&english, "1,5", std::nullopt, englishHint, "no group of three: no number, never 1.5"},
      {&english, "1,5000", std::nullopt, englishHint, "a group of four"},
      {&english, "1500,000", std::nullopt, englishHint, "a first group of four"},
      {&english, "1.500,5", std::nullopt, englishHint, "German grouping in English"},
      {&german, "1.500", 1500.0, nullptr, "fifteen hundred in German"},
      {&german, "1.500,25", 1500.25, nullptr, "groups and decimals in German"},
      {&german, "1.5", std::nullopt, germanHint, "no group of three in German"},
      {&german, "1,500", 1.5, nullptr, "the German decimal comma"},
      {&swiss, "1\u2019000.5", 1000.5, nullptr, "the Swiss apostrophe"},
      {&swiss, "1 000", 1000.0, nullptr, "the blank that stands for it"},
      {&swiss, "1\u2019000,5", std::nullopt, swissHint, "a comma is no Swiss decimal separator"},
      {&swiss, "10\u20190", std::nullopt, swissHint, "the apostrophe out of place"},
      {&canadian, "1\u00A0000,5", 1000.5, nullptr, "the French no-break space"},
      {&canadian, "12\u202F345", 12345.0, nullptr, "and its narrow form"},
      {&canadian, "25.5", std::nullopt, nullptr, "a point is no Canadian French decimal separator"},
  };
  FHandler.SetMinMaxInSI(-1e200, 1e200);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    test::TUserNumbers format(*c.Format);
    FUser->Messages.clear();
    FHandler.SetValue(50.0);
    FLogic.Enter(FHandler.Text());
    const TNumericExit exit = FLogic.Exit(c.Pasted);
    if (c.Taken) {
      EXPECT_TRUE(exit.FireExit);
      EXPECT_DOUBLE_EQ(FHandler.Value(), *c.Taken);
      EXPECT_TRUE(FUser->Messages.empty());
    } else {
      EXPECT_FALSE(exit.FireExit);
      EXPECT_TRUE(exit.Refocus);
      EXPECT_DOUBLE_EQ(FHandler.Value(), 50.0);
      ASSERT_EQ(FUser->Messages.size(), 1u);
      EXPECT_EQ(FUser->Messages[0].Text, std::string(c.Pasted) + " is not a valid numeric input\nThe value must be a number." +
                                             (c.Hint != nullptr ? "\n" + std::string(c.Hint) : std::string()));
    }
  }
}

// A refusal quotes what the user's keys typed, not what the key filter made of it, and says why
// a "." or "," did not separate thousands.
TEST_F(NumericExit, ARefusalQuotesTheTextAsTyped) {
  const struct {
    TFormatSettings Format;
    const char* Shown;
    const char* Typed;
    const char* Message;
  } cases[] = {
      {test::TUserNumbers::SwissGerman(), "1.000.5", "1.000,5",
       "1.000,5 is not a valid numeric input\nThe value must lie between 0 and 100.\nHere a typed \".\" or \",\" is the "
       "decimal separator \".\"; thousands are typed without a mark."},
      {test::TUserNumbers::CanadianFrench(), "1,000,5", "1.000,5",
       "1.000,5 is not a valid numeric input\nThe value must lie between 0 and 100.\nHere a typed \".\" or \",\" is the "
       "decimal separator \",\"; thousands are typed without a mark."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    test::TUserNumbers format(c.Format);
    FUser->Messages.clear();
    FLogic.Enter(FHandler.Text());
    EXPECT_TRUE(FLogic.Exit(c.Shown, c.Typed).Refocus);
    ASSERT_EQ(FUser->Messages.size(), 1u);
    EXPECT_EQ(FUser->Messages[0].Text, c.Message);
    EXPECT_DOUBLE_EQ(FHandler.Value(), 50.0);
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
