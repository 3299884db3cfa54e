#include "properties/CStringList.h"

#include <gtest/gtest.h>

#include "properties/UExceptions.h"

namespace fp {
namespace {

TEST(StringList, SortedListsIgnoreCaseAndApplyDuplicateRule) {
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::dupIgnore);
  list.Add("R404A");
  list.Add("r134a");
  list.Add("R717");
  EXPECT_EQ(list.Add("R134A"), -1);
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"r134a", "R404A", "R717"}));
  list.SetDuplicates(TDuplicates::dupError);
  EXPECT_THROW(list.Add("R717"), EListError);
  EXPECT_THROW(list.Insert(0, "x"), EListError);
}

TEST(StringList, IndexErrorsRaise) {
  TStringList list{"a"};
  EXPECT_THROW((void)list[1], EListError);
  EXPECT_THROW(list.Delete(-1), EListError);
  EXPECT_EQ(list.IndexOf("A"), 0);
  EXPECT_EQ(list.IndexOf("b"), -1);
}

TEST(StringList, DelimitedAndNameValueForms) {
  TStringList list = TStringList::CreateDelimited(false, ';', TDuplicates::dupAccept);
  list.SetDelimitedText("0100;0303;a b");
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list[2], "a b");
  EXPECT_EQ(list.DelimitedText(), "0100;0303;a b");

  TStringList values;
  values.SetText("Name=R134a\r\nTe=-10\r\n");
  EXPECT_EQ(values.Value("te"), "-10");
  values.SetValue("Te", "5");
  values.SetValue("Tc", "40");
  EXPECT_EQ(values.Text(), "Name=R134a\r\nTe=5\r\nTc=40\r\n");
  values.SetValue("Name", "");
  EXPECT_EQ(values.IndexOfName("Name"), -1);
}

} // namespace
} // namespace fp
