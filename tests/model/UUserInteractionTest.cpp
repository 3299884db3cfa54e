#include "model/UUserInteraction.h"

#include <gtest/gtest.h>

namespace fp {
namespace {

TEST(UserInteraction, WithoutAnInstalledOneEveryQuestionTakesTheSafeAnswer) {
  IUserInteraction& logging = UserInteraction();
  testing::internal::CaptureStderr();
  logging.Notify(TMessageKind::mkError, "Frostplanner", "Disk full");
  EXPECT_FALSE(logging.Ask(TMessageKind::mkConfirmation, "Tabs", "Delete?", false));
  EXPECT_TRUE(logging.Ask(TMessageKind::mkConfirmation, "Tabs", "Keep?", true));
  EXPECT_EQ(logging.Choose(TMessageKind::mkConfirmation, "Update", "Which?", {"a", "b"}, 1), 1);
  EXPECT_EQ(logging.InputText("Change name", "Name:", "Tab 1"), std::nullopt) << "nobody to type: cancelled";
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("error: Frostplanner: Disk full"), std::string::npos) << log;
  EXPECT_NE(log.find("Change name: Name:"), std::string::npos) << log;
}

// An implementation that only answers what every one must: the short text keeps its safe answer.
class TYesMan final : public IUserInteraction {
public:
  void Notify(TMessageKind, const std::string&, const std::string&) override {}
  bool Ask(TMessageKind, const std::string&, const std::string&, bool) override { return true; }
  int Choose(TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&, int) override {
    return 0;
  }
};

TEST(UserInteraction, AnImplementationWithoutTextInputCancelsIt) {
  TYesMan yes;
  TScopedUserInteraction scope(yes);
  EXPECT_TRUE(UserInteraction().Ask(TMessageKind::mkConfirmation, "Tabs", "Delete?", false));
  EXPECT_EQ(UserInteraction().InputText("Change name", "Name:", "Tab 1"), std::nullopt);
}

} // namespace
} // namespace fp
