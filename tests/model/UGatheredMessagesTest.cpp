#include "model/UGatheredMessages.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fp {
namespace {

// Keeps every message and answers every question Yes.
class TMessagesKept final : public IUserInteraction {
public:
  struct TMessage {
    TMessageKind Kind;
    std::string Title;
    std::string Text;
  };
  void Notify(TMessageKind Kind, const std::string& Title, const std::string& Text) override {
    if (FailNext) {
      FailNext = false;
      throw std::runtime_error("no screen to show it on");
    }
    Messages.push_back({Kind, Title, Text});
  }
  bool Ask(TMessageKind, const std::string&, const std::string& Text, bool) override {
    Messages.push_back({TMessageKind::mkConfirmation, "asked", Text});
    return true;
  }
  int Choose(TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&, int) override {
    return 1;
  }
  std::vector<TMessage> Messages;
  bool FailNext = false;
};

struct TTold {
  TMessageKind Kind;
  const char* Title;
  const char* Text;
};

TEST(GatheredMessages, ManyToldAreOneUnderTheWeightiestTitleEachTextOnce) {
  using K = TMessageKind;
  struct TCase {
    const char* Why;
    std::vector<TTold> Told;
    K Kind;
    std::string Title;
    std::string Text;
  };
  const TCase cases[] = {
      {"one message stays as it was", {{K::mkInformation, "Information", "No station for the feed"}},
       K::mkInformation, "Information", "No station for the feed"},
      {"notes, then an error told twice: the error's weight, each text once in the order first told",
       {{K::mkInformation, "Information", "No station for the feed"},
        {K::mkInformation, "Information", "No station for the return"},
        {K::mkError, "Error", "No pipe in the feed"},
        {K::mkError, "Error", "No pipe in the feed"}},
       K::mkError, "Error", "No station for the feed\n\nNo station for the return\n\nNo pipe in the feed"},
      {"an error first keeps its weight over a later warning",
       {{K::mkError, "Error", "A"}, {K::mkWarning, "Warning", "B"}, {K::mkInformation, "Information", "A"}},
       K::mkError, "Error", "A\n\nB"},
      {"among equals the first title stays", {{K::mkWarning, "First", "A"}, {K::mkWarning, "Second", "B"}},
       K::mkWarning, "First", "A\n\nB"},
  };
  for (const TCase& c : cases) {
    TMessagesKept user;
    TScopedUserInteraction screen(user);
    {
      TGatheredMessages gathered;
      for (const TTold& told : c.Told)
        UserInteraction().Notify(told.Kind, told.Title, told.Text);
      EXPECT_TRUE(user.Messages.empty()) << c.Why << ": nothing is shown while the action runs";
      gathered.Tell();
    }
    ASSERT_EQ(user.Messages.size(), 1u) << c.Why;
    EXPECT_EQ(user.Messages[0].Kind, c.Kind) << c.Why;
    EXPECT_EQ(user.Messages[0].Title, c.Title) << c.Why;
    EXPECT_EQ(user.Messages[0].Text, c.Text) << c.Why;
    EXPECT_EQ(&UserInteraction(), &user) << c.Why << ": the screen's service is back";
  }
}

TEST(GatheredMessages, NothingToldTellsNothingAndQuestionsAreAskedAtOnce) {
  TMessagesKept user;
  TScopedUserInteraction screen(user);
  TGatheredMessages gathered;
  EXPECT_TRUE(UserInteraction().Ask(TMessageKind::mkConfirmation, "Station", "Replace the lines?", false));
  EXPECT_EQ(UserInteraction().Choose(TMessageKind::mkConfirmation, "Station", "Which?", {"a", "b"}, 0), 1);
  ASSERT_EQ(user.Messages.size(), 1u) << "the question is asked, not kept";
  gathered.Tell();
  EXPECT_EQ(user.Messages.size(), 1u) << "no empty message at the end";
  UserInteraction().Notify(TMessageKind::mkInformation, "Information", "after the action");
  EXPECT_EQ(user.Messages.size(), 2u) << "after Tell a message goes straight to the screen";
}

TEST(GatheredMessages, KeptTheyAreHandedOverAsOneAndNothingIsTold) {
  TMessagesKept user;
  TScopedUserInteraction screen(user);
  std::optional<TGatheredMessage> kept;
  {
    TGatheredMessages gathered;
    UserInteraction().Notify(TMessageKind::mkInformation, "Information", "No products found");
    UserInteraction().Notify(TMessageKind::mkWarning, "Warning", "Velocity above the limit");
    kept = gathered.Keep();
    EXPECT_EQ(&UserInteraction(), &user) << "the screen's service is back once they are kept";
    EXPECT_FALSE(gathered.Keep()) << "kept once, not twice";
  }
  EXPECT_TRUE(user.Messages.empty()) << "neither keeping nor the end of the scope tells them";
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Kind, TMessageKind::mkWarning);
  EXPECT_EQ(kept->Title, "Warning");
  EXPECT_EQ(kept->Text, "No products found\n\nVelocity above the limit");

  TGatheredMessages quiet;
  EXPECT_FALSE(quiet.Keep()) << "nothing told, nothing kept";
}

TEST(GatheredMessages, AnActionInsideAnotherSpeaksThroughTheOuterOne) {
  TMessagesKept user;
  TScopedUserInteraction screen(user);
  TGatheredMessages outer;
  UserInteraction().Notify(TMessageKind::mkInformation, "Information", "outer");
  {
    TGatheredMessages inner;
    UserInteraction().Notify(TMessageKind::mkError, "Error", "inner");
    inner.Tell();
  }
  EXPECT_TRUE(user.Messages.empty());
  outer.Tell();
  ASSERT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(user.Messages[0].Text, "outer\n\ninner");
  EXPECT_EQ(user.Messages[0].Kind, TMessageKind::mkError);
}

TEST(GatheredMessages, AnActionLeftByAnExceptionStillTellsWhatItGathered) {
  TMessagesKept user;
  TScopedUserInteraction screen(user);
  try {
    TGatheredMessages gathered;
    UserInteraction().Notify(TMessageKind::mkError, "Error", "No pipe in the feed");
    throw std::runtime_error("catalogue damaged");
  } catch (const std::runtime_error&) {
  }
  ASSERT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(user.Messages[0].Text, "No pipe in the feed");
  EXPECT_EQ(&UserInteraction(), &user);

  // A screen that cannot show it while the exception passes leaves the exception as it was.
  user.FailNext = true;
  EXPECT_THROW(
      {
        TGatheredMessages gathered;
        UserInteraction().Notify(TMessageKind::mkError, "Error", "lost with the screen");
        throw std::logic_error("catalogue damaged");
      },
      std::logic_error);
  EXPECT_EQ(&UserInteraction(), &user);
}

TEST(GatheredMessages, AFaultInTellingAtTheEndOfTheActionReachesTheCaller) {
  TMessagesKept user;
  TScopedUserInteraction screen(user);
  TGatheredMessages gathered;
  UserInteraction().Notify(TMessageKind::mkError, "Error", "No pipe in the feed");
  user.FailNext = true;
  EXPECT_THROW(gathered.Tell(), std::runtime_error);
  EXPECT_EQ(&UserInteraction(), &user);
}

} // namespace
} // namespace fp
