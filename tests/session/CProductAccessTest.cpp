/*
 * Checks whether products and product families are shown to a user, given the user's login,
 * region, country and preference set. Tests change single fields of the fixture's facts and ask
 * again, so within a test the order of the steps matters. Info codes are written as text; the
 * fields varied here are, in order, access levels, customer entries, regions, countries and
 * product status. A product is shown when its status, its user data and its region data all admit
 * it.
 */
#include "session/CProductAccess.h"

#include <gtest/gtest.h>

#include <string>

namespace fp {
namespace {

// An Austrian user with a customer login, and a preference set that hides every status but
// active products.
struct ProductAccess : testing::Test {
  // Facts points at this object, so a flag changed later in a test counts at the next check.
  TStatusInclusion Statuses;
  TAccessFacts Facts;
  ProductAccess() {
    Facts.Statuses = &Statuses;
    Facts.UserName = "fitter";
    Facts.Password = "secret";
    // The region cases rely on this number: a list of 3;7 admits the user, 3;8 does not.
    Facts.RegionNumAC = 7;
    Facts.CountryCode = "AT";
  }
  static TInfoCode Code(const std::string& Text) {
    TInfoCode code;
    code.SetInfoCodeStr(Text);
    return code;
  }
};

// Region data admit everyone in these rows, so levels and customer entries alone decide. With 99;0
// and a wrong password the entry fails, yet level 0 still lets the user in.
TEST_F(ProductAccess, AccessLevelsAndCustomerEntries) {
  struct Case {
    const char* InfoCode;
    bool Shown;
  } cases[] = {
      {"\"\" - \"\" - \"\" - \"\" - 0 - 0", true},              // no levels, no regions
      {"2 - \"\" - 0 - \"\" - 0 - 0", false},                   // a level of no meaning alone
      {"0;2 - \"\" - 0 - \"\" - 0 - 0", true},                  // everyone among others
      {"99 - \" Fitter : Secret \" - 0 - \"\" - 0 - 0", true},  // case and blanks ignored
      {"99 - \"other:secret;FITTER:SECRET\" - 0 - \"\" - 0 - 0", true},
      {"99 - \"fitter:wrong\" - 0 - \"\" - 0 - 0", false},
      {"99 - \"fitter:secret:x\" - 0 - \"\" - 0 - 0", false},   // three parts
      {"99 - \"fittersecret\" - 0 - \"\" - 0 - 0", false},      // one part
      {"99;0 - \"fitter:wrong\" - 0 - \"\" - 0 - 0", true},     // level 0 still admits
  };
  for (const Case& c : cases)
    EXPECT_EQ(ValidInfoCode(Facts, Code(c.InfoCode)), c.Shown) << c.InfoCode;
}

TEST_F(ProductAccess, EmptyCredentialsMatchNobody) {
  // A user who never entered a login must not see customer products through an entry that is
  // only a colon, nor through one whose password is empty.
  Facts.UserName = "";
  // With both fields empty, the entry ":" splits into two empty parts, which a plain comparison
  // would find equal to the user's login.
  Facts.Password = "";
  EXPECT_FALSE(ValidProductPassword(Facts, ":"));
  EXPECT_FALSE(ValidProductPassword(Facts, " : "));
  EXPECT_FALSE(ValidProductPassword(Facts, "", ""));
  Facts.UserName = "fitter";
  // The name matches here and both passwords are empty; that still is no match.
  EXPECT_FALSE(ValidProductPassword(Facts, "fitter:"));
  EXPECT_FALSE(ValidProductPassword(Facts, "a:b:c"));
  Facts.Password = "secret";
  // The counterpart to the refusals: once name and password are both filled, the same entry form
  // admits the user.
  EXPECT_TRUE(ValidProductPassword(Facts, "fitter:secret"));
  EXPECT_FALSE(ValidProductPassword(Facts, "a:b:c"));
  EXPECT_FALSE(ValidInfoCode(Facts, Code("99 - \":\" - 0 - \"\" - 0 - 0")));
}

TEST_F(ProductAccess, Regions) {
  // Region 99 is not the user's region 7, so the country list has to admit the user.
  const TInfoCode listed = Code("0 - \"\" - 99 - \"DE;AT\" - 0 - 0");
  EXPECT_TRUE(ValidInfoCode(Facts, listed));
  // Country codes are compared without regard to case.
  Facts.CountryCode = "at";
  EXPECT_TRUE(ValidInfoCode(Facts, listed));
  // FR is not in the list, but the region number stays 7. The next checks therefore pass or fail
  // on the region field alone.
  Facts.CountryCode = "FR";
  EXPECT_FALSE(ValidInfoCode(Facts, listed));
  EXPECT_TRUE(ValidInfoCode(Facts, Code("0 - \"\" - 3;7 - \"\" - 0 - 0")));  // the country's region
  EXPECT_FALSE(ValidInfoCode(Facts, Code("0 - \"\" - 3;8 - \"\" - 0 - 0")));
  EXPECT_TRUE(ValidInfoCode(Facts, Code("0 - \"\" - 3;0 - \"\" - 0 - 0")));  // every region
  // A global country opens both gates that have just refused: the country list without FR and the
  // region list without 7.
  Facts.CountryGlobal = true;
  EXPECT_TRUE(ValidInfoCode(Facts, listed));
  EXPECT_TRUE(ValidInfoCode(Facts, Code("0 - \"\" - 3;8 - \"\" - 0 - 0")));
}

TEST_F(ProductAccess, StatusGateComesFirst) {
  // AT is in the country list, so the status is the only ground for a refusal.
  const TInfoCode discontinuedInAustria = Code("0 - \"\" - 99 - \"DE;AT\" - 1 - 0");
  EXPECT_FALSE(ValidInfoCode(Facts, discontinuedInAustria));
  // The third argument lets a discontinued product through although the preference set hides it.
  EXPECT_TRUE(ValidInfoCode(Facts, discontinuedInAustria, true));
  Statuses.IncludeDiscontinued = true;
  EXPECT_TRUE(ValidInfoCode(Facts, discontinuedInAustria));

  struct Case {
    TProductStatus Status;
    // A pointer to member lets the loop switch on exactly the flag that belongs to the row's
    // status.
    bool TStatusInclusion::*Flag;
  } cases[] = {{TProductStatus::psSample, &TStatusInclusion::IncludeSamples},
               {TProductStatus::psOnRequest, &TStatusInclusion::IncludeOnRequest},
               {TProductStatus::psCompetitor, &TStatusInclusion::IncludeCompetitor}};
  for (const Case& c : cases) {
    TInfoCode code = Code("0 - \"\" - 0 - \"\" - 0 - 0");
    code.SetProductStatus(c.Status);
    // Clears the flag of the row before, and IncludeDiscontinued from above, so that only the
    // row's own flag can explain the pass.
    Statuses = {};
    EXPECT_FALSE(ValidInfoCode(Facts, code)) << EnumName(c.Status);
    Statuses.*c.Flag = true;
    EXPECT_TRUE(ValidInfoCode(Facts, code)) << EnumName(c.Status);
  }
}

TEST_F(ProductAccess, WithoutPreferenceSetEverythingIsAllowed) {
  // Level 2, region 8 and status 1 would each be refused with a preference set; a null pointer
  // switches all three gates off.
  Facts.Statuses = nullptr;
  EXPECT_TRUE(ValidInfoCode(Facts, Code("2 - \"\" - 8 - \"\" - 1 - 0")));
  EXPECT_TRUE(ValidProductFamily(Facts, TProductFamilyStatus{TProductStatus::psDiscontinued}, {2}, {}, {8}, {}));
}

// A set with one hidden status hides the family, while an empty set or one with several statuses
// does not. Sample with competitor passes although each of them is hidden alone.
TEST_F(ProductAccess, FamilyStatusSets) {
  const std::vector<int> everyone{0};
  const std::vector<int> everywhere{0};
  struct Case {
    TProductFamilyStatus Status;
    bool Shown;
  } cases[] = {
      {{}, true},
      {{TProductStatus::psActive}, true},
      {{TProductStatus::psDiscontinued}, false},
      {{TProductStatus::psActive, TProductStatus::psDiscontinued}, true},
      {{TProductStatus::psSample}, false},
      {{TProductStatus::psSample, TProductStatus::psCompetitor}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ValidProductFamily(Facts, c.Status, everyone, {}, everywhere, {}), c.Shown) << c.Status.Bits();
  // The family's merged access data go through the same user and region gates.
  EXPECT_FALSE(ValidProductFamily(Facts, {TProductStatus::psActive}, {2}, {}, everywhere, {}));
  // Customer entries come as a list here, and letter case is ignored as in an info code.
  EXPECT_TRUE(ValidProductFamily(Facts, {TProductStatus::psActive}, {99}, {"FITTER:SECRET"}, everywhere, {}));
  EXPECT_FALSE(ValidProductFamily(Facts, {TProductStatus::psActive}, everyone, {}, {99}, {"FR"}));
}

} // namespace
} // namespace fp
