// The menu commands that decide without a window: the screen dump's picture and the change of
// user and language with its restart.

#include "app/UMenuCommands.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <deque>

#include <string>
#include <vector>

#include "app/UScreenDump.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UiTestSupport.h"

namespace fp {
namespace {

// Probes the composed picture of a screen dump at single pixels, and drives the change of user and
// language through hooks into a small world of plain values. That world holds the language, user
// and author, gives the answers a case has set, and counts what the command does, while a scripted
// user answers the message boxes. A case sets up both, runs the command once, then compares the
// counters, values or messages left behind.
TEST(ScreenDump, ThePageStandsBelowTheLogoAndTheGap) {
  QImage page(800, 600, QImage::Format_ARGB32);
  page.fill(Qt::blue);
  QImage logo(120, 60, QImage::Format_ARGB32);
  logo.fill(Qt::red);
  const QImage dump = ComposeScreenDump(page, logo, QStringLiteral("Version 2.0.0 | Database 7"));
  // 60 pixels of logo, 10 of gap and 600 of page make a height of 670; the width stays the page's.
  // The gap is therefore rows 60 to 69, probed at 65, and the page starts at row 70.
  EXPECT_EQ(dump.size(), QSize(800, 670));
  EXPECT_EQ(QColor(dump.pixel(799, 0)), QColor(Qt::red)) << "the logo at the top right";
  EXPECT_EQ(QColor(dump.pixel(0, 70)), QColor(Qt::blue)) << "the page below the header";
  EXPECT_EQ(QColor(dump.pixel(0, 65)), QColor(Qt::white)) << "the gap";
  EXPECT_EQ(ScreenDumpCaption("2.0.0", "7", "Screen Dump", "01.02.2027 09:05"),
            QStringLiteral("Version 2.0.0 | Database 7. Screen Dump 01.02.2027 09:05"));
}

// The hooks of the command over a session, a project and a program that note what happened.
struct TLanguageWorld {
  // The hooks hold this world's address, so it must outlive them and stay where it is.
  TLanguageChangeHooks Hooks() {
    TLanguageChangeHooks hooks;
    // An accepted dialog overwrites language and user at once, so the command can compare with the
    // old values only if it reads them before this call. A cancelled one changes nothing.
    hooks.ShowDialog = [this] {
      if (!DialogOK)
        return false;
      Language = NewLanguage;
      User = NewUser;
      return true;
    };
    hooks.SelectedLanguage = [this] { return Language; };
    hooks.DefaultUserName = [this] { return User; };
    hooks.ProjectAuthor = [this] { return Author; };
    hooks.SetProjectAuthor = [this](const std::string& Value) { Author = Value; };
    hooks.LayoutLineButtons = [this] { ++LaidOut; };
    hooks.SaveSessionFile = [this] { ++Saved; };
    hooks.CanClose = [this] { return CanCloseAnswer; };
    hooks.StartProgram = [this](const std::vector<std::string>& Arguments) {
      // Noted before the answer is given, so a start that fails is recorded too.
      Started.push_back(Arguments);
      return StartWorks;
    };
    hooks.Terminate = [this] { ++Terminated; };
    return hooks;
  }

  bool DialogOK = true;
  std::string Language = "en_GB", NewLanguage = "de_DE";
  std::string User = "Anna", NewUser = "Anna";
  std::string Author = "Anna";
  bool CanCloseAnswer = true;
  bool StartWorks = true;
  int LaidOut = 0, Saved = 0, Terminated = 0;
  std::vector<std::vector<std::string>> Started;
};

TEST(LanguageChange, RestartOnlyAfterYesAndThePermissionToCloseTheProject) {
  struct TCase {
    const char* Name;
    bool DialogOK;
    std::string NewLanguage;
    std::deque<bool> Answers;
    bool CanClose;
    TLanguageChangeOutcome Outcome;
    int Saved, Started, Terminated;
  };
  // Saved is 1 in the fourth row as well: after a yes to the restart the session is stored even if
  // the project may not be closed, but no program is started or ended.
  const std::vector<TCase> cases{
      {"cancelled dialog", false, "de_DE", {}, true, TLanguageChangeOutcome::lcCancelled, 0, 0, 0},
      {"same language", true, "en_GB", {}, true, TLanguageChangeOutcome::lcApplied, 0, 0, 0},
      {"restart declined", true, "de_DE", {false}, true, TLanguageChangeOutcome::lcApplied, 0, 0, 0},
      {"Cancel at the save prompt", true, "de_DE", {true}, false, TLanguageChangeOutcome::lcRestartCancelled, 1, 0, 0},
      {"restart", true, "de_DE", {true}, true, TLanguageChangeOutcome::lcRestarted, 1, 1, 1},
  };
  for (const TCase& c : cases) {
    test::TScriptedUser user;
    user->Answers = c.Answers;
    TLanguageWorld world;
    world.DialogOK = c.DialogOK;
    world.NewLanguage = c.NewLanguage;
    world.CanCloseAnswer = c.CanClose;
    EXPECT_EQ(ChangeUserAndLanguage(world.Hooks()), c.Outcome) << c.Name;
    EXPECT_EQ(world.Saved, c.Saved) << c.Name;
    EXPECT_EQ(static_cast<int>(world.Started.size()), c.Started) << c.Name;
    EXPECT_EQ(world.Terminated, c.Terminated) << c.Name;
    // The line buttons are laid out once for an accepted dialog, with or without a new language.
    EXPECT_EQ(world.LaidOut, c.DialogOK ? 1 : 0) << c.Name;
    if (!world.Started.empty()) {
      EXPECT_EQ(world.Started.front(), std::vector<std::string>{"/wait"}) << c.Name;
    }
    const bool asked = !user->Messages.empty() &&
                       user->Messages.front().Text == fp::tr("Changing the language requires restart. Restart now?");
    // "en_GB" repeats the language the world starts with; the two must be changed together.
    EXPECT_EQ(asked, c.DialogOK && c.NewLanguage != "en_GB") << c.Name;
  }
}

TEST(LanguageChange, AProgramThatCannotStartAgainKeepsRunningAndSaysSo) {
  test::TScriptedUser user;
  user->Answers = {true};
  TLanguageWorld world;
  world.StartWorks = false;
  EXPECT_EQ(ChangeUserAndLanguage(world.Hooks()), TLanguageChangeOutcome::lcRestartFailed);
  EXPECT_EQ(world.Terminated, 0);
  // Ends the test on a mismatch, since the next line needs a last message to read. The two
  // expected are the restart question and the error.
  ASSERT_EQ(user->Messages.size(), 2u);
  EXPECT_EQ(user->Messages.back().Kind, TMessageKind::mkError);
}

TEST(LanguageChange, TheProjectOfThePreviousDefaultUserTakesTheNewName) {
  struct TCase {
    std::string OldUser, Author, NewUser, Expected;
  };
  // "ANNA" matches the old user "Anna" because letter case is ignored, and two empty names match
  // as well; "Carl" is another author and stays.
  const std::vector<TCase> cases{
      {"Anna", "ANNA", "Bert", "Bert"},
      {"", "", "Bert", "Bert"},
      {"Anna", "Carl", "Bert", "Carl"},
  };
  for (const TCase& c : cases) {
    test::TScriptedUser user;
    TLanguageWorld world;
    world.NewLanguage = world.Language;
    world.User = c.OldUser;
    world.Author = c.Author;
    world.NewUser = c.NewUser;
    ChangeUserAndLanguage(world.Hooks());
    EXPECT_EQ(world.Author, c.Expected) << c.OldUser << "/" << c.Author;
    EXPECT_TRUE(user->Messages.empty()) << "no restart question without a new language";
  }
}

} // namespace
} // namespace fp
