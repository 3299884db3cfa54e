#include "equations/ULineComponentClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/CDataStorage.h"
#include "model/CLine.h"
#include "model/LineTestSupport.h"

namespace fp {
namespace {

// The test program's main registers the classes of the model and of the component equations, as
// the program's start-up does.
TEST(LineComponentClasses, EveryRegisteredClassCreatesItselfUnderItsName) {
  const std::vector<std::string> names = RegisteredLineComponentClassNames();
  for (std::string_view name : LineComponentClassNames())
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  for (const std::string& name : names) {
    std::unique_ptr<TLineComponent> component = CreateLineComponent(name);
    ASSERT_NE(component, nullptr) << name;
    EXPECT_EQ(component->ClassName(), name);
  }
}

TEST(LineComponentClasses, ALineOfEveryRegisteredClassReopensWithItsClasses) {
  TLine line(TLineType::ltLiquidLine);
  for (const std::string& name : RegisteredLineComponentClassNames())
    line.Add(CreateLineComponent(name));
  TDataStorage storage(false, "2.0");
  line.SaveToStorage(storage, "Line", "");
  auto reopened = test::Reopened(storage);
  TLine loaded(TLineType::ltNone);
  loaded.LoadFromStorage(*reopened, "Line", "");
  EXPECT_EQ(reopened->LoadErrors().Count(), 0);
  ASSERT_EQ(loaded.Count(), line.Count());
  for (int i = 0; i < line.Count(); ++i)
    EXPECT_EQ(loaded.Items(i).ClassName(), line.Items(i).ClassName());
}

} // namespace
} // namespace fp
