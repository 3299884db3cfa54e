#include "model/UComponentFunction.h"

#include <gtest/gtest.h>

#include "properties/UExceptions.h"

namespace fp {
namespace {

using T = TACComponentSelectionType;

TEST(ComponentFunction, MainFunctionsAndKnownCodes) {
  struct Case {
    int Code;
    int Main;
    bool IsMain;
    const char* Name;
  } cases[] = {
      {2298, 2200, false, "Steel expander, DIN-EN"}, // expanders do not follow their neighbours' numbering
      {4301, 0, false, ""},                          // multi-ejectors are not known codes here
      {150, 100, false, ""},                         // an unknown code inside a known hundred
      {0, 0, true, "Simple Kv"},
      {5200, 5200, true, ""},                        // known, but without a name
      {303, 300, false, "Control valve, servo-piston"},
      {1201, 1200, false, "Filter drier, exchangable insert"},
      {4350, 0, false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetMainFunction(c.Code), c.Main) << c.Code;
    EXPECT_EQ(IsMainFunctionCode(c.Code), c.IsMain) << c.Code;
    EXPECT_EQ(ComponentFunctionToStr(c.Code), c.Name) << c.Code;
  }
  EXPECT_EQ(IntToComponentFunction(4300), 0);
  EXPECT_EQ(IntToComponentFunction(2749), 2749);
  EXPECT_EQ(GetAllComponentFunctions().size(), 103u);
  EXPECT_EQ(GetAllComponentFunctions().front(), 0);
  EXPECT_EQ(GetAllComponentFunctions().back(), 6003);
}

TEST(ComponentFunction, PipeFittingAndCapacityTests) {
  EXPECT_TRUE(IsPipeFunction(3100));
  EXPECT_FALSE(IsPipeFunction(3101));
  EXPECT_TRUE(IsPipeOrFittingFunction(3101)); // through its main function
  EXPECT_TRUE(IsPipeOrFittingFunction(2701)); // a bend
  EXPECT_FALSE(IsPipeOrFittingFunction(2001));
  EXPECT_TRUE(IsReducerFunction(3249));
  EXPECT_FALSE(IsReducerFunction(3201));
  EXPECT_TRUE(IsFittingFunction(3201));
  EXPECT_TRUE(IsCapacityFunction(1600));
  EXPECT_FALSE(IsCapacityFunction(1601));
}

TEST(ComponentFunction, SelectionTypes) {
  struct Case {
    int Code;
    T Type;
  } cases[] = {
      {1500, T::stConstantDP},    {1501, T::stTCHighPressure}, {0, T::stConstantDP},
      {601, T::stConstantDP},     {4100, T::stConstantDP},     {102, T::stSolenoidValve},
      {401, T::stExpansionManual}, {403, T::stExpansionElectronic}, {505, T::stMultifunction},
      {506, T::stFixedCover},     {2500, T::stPiping},         {3249, T::stPiping},
      {4300, T::stEjector},       {5105, T::stSafetyValve},    {6002, T::stWaterValve},
      {1203, T::stFilterDrier},   {1603, T::stCstDiffPressure},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ComponentFunctionToSelectionType(c.Code), c.Type) << c.Code;
}

TEST(ComponentFunctionList, FromAndToText) {
  struct Case {
    const char* Text;
    std::vector<TACComponentFunction> Codes;
    bool Multi;
  } cases[] = {
      {"0500;0501;0503", {501, 503}, true}, // the bare valve-station code only marks the module
      {"0100;0101", {100, 101}, false},
      {"", {}, false},
      {"   ", {}, false},
      {"0402;;0100", {402, 0, 100}, false}, // an empty item counts as 0
      {"\"0100\";0303", {100, 303}, false}, // quotes around an item are removed
      {" 0506 ", {506}, true},
  };
  for (const auto& c : cases) {
    TComponentFunctionList list;
    bool multi = !c.Multi;
    list.FuncsFromString(c.Text, multi);
    EXPECT_EQ(list.Codes(), c.Codes) << c.Text;
    EXPECT_EQ(multi, c.Multi) << c.Text;
  }

  TComponentFunctionList list{100, 303};
  EXPECT_EQ(list.FuncsToString(true), "\"0100;0303\"");
  EXPECT_EQ(list.FuncsToString(false), "0100;0303");
  EXPECT_EQ(TComponentFunctionList{402}.FuncsToString(true), "0402");
  EXPECT_EQ(TComponentFunctionList{}.FuncsToString(true), "");
}

TEST(ComponentFunctionList, MalformedTextRaisesConversionError) {
  // A quoted item keeps its ";" inside, so a whole quoted list is one item that is no number.
  for (const char* text : {"0100;abc", "12x", "70000", "-1", "\"0100;0303\""}) {
    TComponentFunctionList list;
    bool multi = false;
    EXPECT_THROW(list.FuncsFromString(text, multi), EConvertError) << text;
  }
}

TEST(ComponentFunctionList, LookUps) {
  TComponentFunctionList list{100, 402};
  EXPECT_EQ(list.RelevantFunctionCode(400), 402);
  EXPECT_EQ(TComponentFunctionList{100}.RelevantFunctionCode(400), 400);
  EXPECT_EQ(list.IndexOfIncMain(400), 1);
  EXPECT_EQ(list.IndexOfIncMain(100), 0);
  EXPECT_EQ(list.IndexOfIncMain(300), -1);
  EXPECT_EQ(list.IndexOf(402), 1);
  list.SetCompFunc(0, 101);
  EXPECT_EQ(list[0], 101);
  EXPECT_THROW(list.GetCompFunc(2), EListError);
  list.AddList(TComponentFunctionList{3100});
  list.AddArray({TACComponentFunction{1100}});
  EXPECT_EQ(list.Count(), 4);
}

} // namespace
} // namespace fp
