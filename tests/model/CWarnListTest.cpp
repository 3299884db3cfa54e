#include "model/CWarnList.h"

#include <gtest/gtest.h>

#include <vector>

#include "properties/UExceptions.h"

namespace fp {
namespace {

TWarnList ListOf(std::initializer_list<int> Codes) {
  TWarnList list;
  for (int code : Codes)
    list.Add(code, code * 10.0, UndefinedValue);
  return list;
}

std::vector<int> CodesOf(const TWarnList& List) {
  std::vector<int> codes;
  for (const auto& item : List)
    codes.push_back(item.Code);
  return codes;
}

TEST(WarnList, CodeQueries) {
  struct Case {
    const char* Why;
    TWarnList List;
    int Code;
    bool Has;
    bool Only;
  } cases[] = {
      {"empty list", ListOf({}), 13, false, false},
      {"the one entry", ListOf({13}), 13, true, true},
      {"another code only", ListOf({14}), 13, false, false},
      {"two entries of the same code", ListOf({13, 13}), 13, true, false},
      {"among others", ListOf({20, 13, 21}), 13, true, false},
      {"input errors are negative", ListOf({-8}), -8, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.List.HasWarning(c.Code), c.Has) << c.Why;
    EXPECT_EQ(c.List.OnlyWarning(c.Code), c.Only) << c.Why;
  }
  const TWarnList list = ListOf({20, 21});
  EXPECT_TRUE(list.HasWarnings({5, 21}));
  EXPECT_FALSE(list.HasWarnings({5, 22}));
  EXPECT_FALSE(list.HasWarnings({}));
}

TEST(WarnList, EntriesAndTheirRange) {
  TWarnList list;
  list.Add(MakeWarnErrorValue(26, 1.5, 1.0));
  list.Add(13, 180.0, 150.0);
  EXPECT_EQ(list.GetCode(1), 13);
  EXPECT_EQ(list.GetDataVal(0), 1.5);
  EXPECT_EQ(list.GetDataComp(1), 150.0);
  EXPECT_THROW(list.GetCode(2), EListError);
  EXPECT_THROW(list.GetDataVal(-1), EListError);
  EXPECT_FALSE(IsDefined(TWarnErrorValue{}.Value)) << "a record without numbers carries the missing-result mark";
}

TEST(WarnList, CopyingKeepsOrderAlsoFromItself) {
  TWarnList target = ListOf({1});
  target.AddWarnErrors(ListOf({2, 3}));
  EXPECT_EQ(CodesOf(target), (std::vector<int>{1, 2, 3}));
  target.AddWarnErrors(target);
  EXPECT_EQ(CodesOf(target), (std::vector<int>{1, 2, 3, 1, 2, 3}));
  target.Assign(target);
  EXPECT_EQ(target.Count(), 6) << "assigning a list to itself keeps it";
  target.Assign(ListOf({7}));
  EXPECT_EQ(CodesOf(target), (std::vector<int>{7}));
  EXPECT_EQ(target.GetDataVal(0), 70.0);
}

} // namespace
} // namespace fp
