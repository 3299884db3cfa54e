#include "equations/UQVZCatalogue.h"

#include <gtest/gtest.h>

#include "QVZTestCatalogue.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

TEST(QVZCatalogue, WithoutAnInstalledCatalogueTheCallerLearnsWhy) {
  const TQVZCatalogueProvider previous = SetQVZCatalogueProvider({});
  EXPECT_THROW(QVZCatalogue(), EFrostplannerError);
  SetQVZCatalogueProvider(previous);
}

TEST(QVZCatalogue, GuardInstallsAndRestores) {
  test::TTestQVZCatalogue outer, inner;
  {
    test::TScopedQVZCatalogue installOuter(outer);
    EXPECT_EQ(&QVZCatalogue(), &outer);
    {
      test::TScopedQVZCatalogue installInner(inner);
      EXPECT_EQ(&QVZCatalogue(), &inner);
      EXPECT_EQ(&QVZCatalogue().QVZModules(), &inner.Modules);
    }
    EXPECT_EQ(&QVZCatalogue(), &outer);
  }
  EXPECT_THROW(QVZCatalogue(), EFrostplannerError);
}

} // namespace
} // namespace fp
