/*
 * Checks how selections reach the context they depend on: SelectionContext() throws while none is
 * installed, and a TScopedSelectionContext installs one for its lifetime and then puts the
 * previous one back. Scopes therefore have to nest.
 */
#include "selections/USelectionContext.h"

#include <gtest/gtest.h>

#include "FakeSelectionContext.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

TEST(SelectionContext, WithoutASessionSelectionsRefuseToGuess) {
  ASSERT_FALSE(HasSelectionContext());
  EXPECT_THROW(SelectionContext(), EFrostplannerError);
}

TEST(SelectionContext, TheScopedContextIsInstalledAndTheOldOneComesBack) {
  test::TFakeSelectionContext outer;
  test::TFakeSelectionContext inner;
  inner.Country = "US";
  {
    TScopedSelectionContext outerScope(outer);
    {
      TScopedSelectionContext innerScope(inner);
      EXPECT_EQ(SelectionContext().CountryCode(), "US");
    }
    EXPECT_EQ(&SelectionContext(), &outer);
  }
  EXPECT_FALSE(HasSelectionContext());
}

TEST(SelectionContext, TheProductPasswordIgnoresLetterCaseButNotContent) {
  test::TFakeSelectionContext context;
  TScopedSelectionContext scope(context);
  EXPECT_TRUE(SelectionContext().ValidProductPassword("ENGINEER", "Secret"));
  // The trailing blank counts as content, so this fails although the letters match.
  EXPECT_FALSE(SelectionContext().ValidProductPassword("engineer", "secret "));
  EXPECT_FALSE(SelectionContext().ValidProductPassword("", ""));
}

} // namespace
} // namespace fp
