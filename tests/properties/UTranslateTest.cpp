#include "properties/UTranslate.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace fp {
namespace {

TEST(Translate, PassesThroughUntilACatalogueIsInstalled) {
  EXPECT_EQ(tr("Pressure"), "Pressure");
  EXPECT_EQ(tr(""), "");

  const std::map<std::string, std::string, std::less<>> german{{"Pressure", "Druck"}};
  TTranslateHook previous = SetTranslateHook([&german](std::string_view Text) {
    const auto hit = german.find(Text);
    return hit != german.end() ? hit->second : std::string(Text);
  });
  EXPECT_FALSE(previous) << "no catalogue was installed before";
  EXPECT_EQ(tr("Pressure"), "Druck");
  EXPECT_EQ(tr("Velocity"), "Velocity") << "texts missing from the catalogue stay as they are";

  const TTranslateHook installed = SetTranslateHook(std::move(previous));
  EXPECT_TRUE(installed) << "the replaced hook is handed back";
  EXPECT_EQ(tr("Pressure"), "Pressure") << "the empty hook restores the pass-through";
}

} // namespace
} // namespace fp
