// The technical data of a code number grouped into sorted categories.

#include <gtest/gtest.h>

#include "properties/CStringList.h"
#include "properties/UExceptions.h"
#include "selections/CCCDataCategory.h"

namespace fp {
namespace {

// Groups with IDs unlike their positions, listed out of their sort order.
TAttributeGroupList MakeGroups() {
  TAttributeGroupList groups;
  groups.Add(std::make_unique<TAttributeGroup>(TAttributeGroup{"Dimensions", 5, 20}));
  groups.Add(std::make_unique<TAttributeGroup>(TAttributeGroup{"Electrical", 9, 10}));
  groups.Add(std::make_unique<TAttributeGroup>(TAttributeGroup{"Sound", 1, 30}));
  // Sorting by the last number (10, 20, 30) gives Electrical, Dimensions, Sound. Category numbers
  // in the tests below count through this order, so "2" means Dimensions.
  groups.SortGroups();
  return groups;
}

TEST(CCDataCategories, AttributesGoToTheirCategoryByPositionSortedAndCleaned) {
  TCCDataCategoryList categories;
  categories.FillGroups(MakeGroups());
  ASSERT_EQ(categories.Count(), 3);
  EXPECT_EQ(categories[0].CategoryName(), "Electrical") << "in the order of the sorted groups";

  // The three lists are parallel: entry i of each describes one attribute. "Voltage=400 V" with
  // group "1" and sort order "30" becomes Voltage in Electrical, placed after 10 and 20.
  const TStringList attributes{"Voltage=400 V", "Current=12 A", "Frequency=50 Hz", "Height=420 mm",
                               "Weight=   ",     "Noise=  ",     "Phases=3"};
  const TStringList groups{"1", "1", "1", "2", "2", "3", "1"};
  // The padded " 40 " must still be read as the number 40, and sorting must compare numbers, not
  // the order of arrival.
  const TStringList sortOrders{"30", "10", "20", "5", "6", "1", " 40 "};
  categories.FillFromStrings(attributes, groups, sortOrders);

  // Category 1 is the first of the list (Electrical, ID 9), not the group with ID 1.
  ASSERT_EQ(categories.Count(), 2) << "Sound lost its only attribute, which was blank";
  const TAttributeList& electrical = categories[0].Attributes();
  ASSERT_EQ(electrical.Count(), 4);
  EXPECT_EQ(electrical[0].Name, "Current");
  EXPECT_EQ(electrical[1].Name, "Frequency");
  EXPECT_EQ(electrical[2].Name, "Voltage") << "30, 10, 20 show as 10, 20, 30";
  EXPECT_EQ(electrical[2].Value, "400 V");
  EXPECT_EQ(electrical[3].SortOrder, 40);
  EXPECT_EQ(categories[1].CategoryName(), "Dimensions");
  EXPECT_EQ(categories[1].Attributes().Count(), 1) << "the blank weight is dropped";
  // The lookup ignores case and returns the position after sorting. Weight gives -1 both because
  // it was blank and because it belonged to another category.
  EXPECT_EQ(electrical.IndexOfAttribute("frequency"), 1);
  EXPECT_EQ(electrical.IndexOfAttribute("Weight"), -1);
}

// A well-formed number outside 1 to 3 raises EListError, while text that is not a whole number
// raises EConvertError.
TEST(CCDataCategories, ADataErrorRaisesAndLeavesTheCategoriesAsTheyWere) {
  struct TCase {
    const char* Group;
    const char* SortOrder;
    bool ListError;
    const char* Why;
  };
  const TCase cases[] = {{"4", "1", true, "only three categories"},
                         {"0", "1", true, "categories count from 1"},
                         {"1", "1.5", false, "a sort order is a whole number"},
                         {"x", "1", false, "a category number is a number"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TCCDataCategoryList categories;
    categories.FillGroups(MakeGroups());
    const TStringList attributes{"Voltage=400 V", "Height=420 mm"};
    // The first row is valid in each case and only the second is faulty. Finding Electrical empty
    // afterwards shows that the rows are checked before the first one is added.
    const TStringList groups{"1", c.Group};
    const TStringList sortOrders{"1", c.SortOrder};
    if (c.ListError)
      EXPECT_THROW(categories.FillFromStrings(attributes, groups, sortOrders), EListError);
    else
      EXPECT_THROW(categories.FillFromStrings(attributes, groups, sortOrders), EConvertError);
    // Still three categories: the removal of empty ones, seen in the test above, must not happen
    // when filling fails.
    ASSERT_EQ(categories.Count(), 3);
    EXPECT_TRUE(categories[0].Attributes().Empty()) << "nothing of the faulty row set was added";
  }
  TCCDataCategoryList categories;
  categories.FillGroups(MakeGroups());
  // Two attributes and two sort orders meet a single group, so the second row has no category.
  EXPECT_THROW(categories.FillFromStrings({"A=1", "B=2"}, {"1"}, {"1", "2"}), EListError)
      << "lists of unequal length";
}

TEST(CCDataCategories, CopiesAreDeep) {
  TCCDataCategory category("Electrical");
  category.Attributes().Add(std::make_unique<TAttribute>(TAttribute{"Voltage", 1, "400 V"}));
  const auto copy = category.CreateCopy();
  // The original is changed after copying. If the copy shared its attributes, it would now show
  // 230 V.
  category.Attributes()[0].Value = "230 V";
  EXPECT_EQ(copy->CategoryName(), "Electrical");
  ASSERT_EQ(copy->Attributes().Count(), 1);
  EXPECT_EQ(copy->Attributes()[0].Value, "400 V");
}

} // namespace
} // namespace fp
