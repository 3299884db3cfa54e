/*
 * Checks the changelog text, the running credits, the About dialog and the year of the legal
 * notice. The changelog and the credits are tested as plain data, without a window. The About
 * dialog is then driven by a click and by key presses, while a scoped modal runner receives each
 * dialog it opens, records its kind, reads its labels and closes it at once. The same build number
 * and first caption are thus checked twice, once at their source and once as the dialogs show
 * them.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CCreditsAnimation.h"
#include "app/DAboutFrostplanner.h"
#include "app/DChangelog.h"
#include "app/DEasterEgg.h"
#include "app/UChangelog.h"
#include "app/UDialogParts.h"
#include "app/UProgramInfo.h"
#include "common/TestSupport.h"
#include "common/KeyboardSupport.h"

namespace fp {
namespace {

// The position of Line in Lines from From on; -1 when it is not there.
int Find(const std::vector<std::string>& Lines, const std::string& Line, int From = 0) {
  // From counts from the start of Lines and must lie between 0 and Lines.size(), because it is
  // added to begin() unchecked.
  const auto found = std::find(Lines.begin() + From, Lines.end(), Line);
  // The answer counts from the start of Lines and not from From, so one hit can be compared with
  // another and handed on as the next From.
  return found == Lines.end() ? -1 : static_cast<int>(found - Lines.begin());
}

TEST(Changelog, HeadedByTheRunningBuildThenTheReleasesNewestFirst) {
  // The second build is also the newest release in the list. Its heading then stands at index 1
  // and again at index 6, and the totals below stay the same: the running build's block is not
  // merged with a release of the same number.
  for (const std::string build : {"2.1.3.281", "2.1.2.267"}) {
    const std::vector<std::string> lines = ChangelogLines(build);
    ASSERT_GT(lines.size(), 8U);
    const std::vector<std::string> top(lines.begin(), lines.begin() + 8);
    EXPECT_EQ(top, (std::vector<std::string>{"Changelog", "Version " + build, "  Added ejector calculations",
                                             "  Added several UI updates",
                                             "  A few optimizations related to ressource usage",
                                             "  Added charge calculation in pipes", "Version 2.1.2.267",
                                             "  Added possibility to enter number of fittings in line calculation"}));
    // rfind with position 0 is a "starts with" test. The 35 headings include the running build's
    // own, which leaves 248 of the 283 lines for the title and the indented entries.
    const auto headings = std::count_if(lines.begin(), lines.end(),
                                        [](const std::string& Line) { return Line.rfind("Version ", 0) == 0; });
    EXPECT_EQ(headings, 35);
    EXPECT_EQ(lines.size(), 283U);
    // Each search starts at the hit before it, so the four texts must follow one another below the
    // oldest heading; the same text under a newer release would not count.
    const int oldest = Find(lines, "Version 1.0.0.16");
    const int bug = Find(lines, "  Fixed bug when loading lines including expansion valves and VERY large capacity", oldest);
    const int cont = Find(lines,
                          "    - If line is loaded from first component to last, then it could happen that no expansion "
                          "valve could be found",
                          bug);
    const int velocity = Find(lines,
                              "  Ignoring velocity warnings for expanders and reducers - warnings will come in previous "
                              "or following components",
                              cont);
    EXPECT_GT(oldest, 0);
    EXPECT_GT(bug, oldest);
    EXPECT_GT(cont, bug);
    EXPECT_GT(velocity, cont);
    for (const std::string& line : lines)
      EXPECT_TRUE(line.rfind("Version ", 0) == 0 || line == "Changelog" || line.rfind("  ", 0) == 0) << line;
  }
}

TEST(CreditsAnimation, EachFrameHasItsRoleTheFirstPassQuicklyAndTheLastLeadsBackToTheFirst) {
  TCreditsAnimation animation;
  ASSERT_EQ(animation.EasterTexts().size(), 12U);
  EXPECT_EQ(animation.Caption(), "Frostplanner Team - Code number data");
  EXPECT_EQ(animation.EasterTexts().back(), "Frostplanner Team - Suggesting an Easter Egg");
  // The values before the first step go in first, so index i of both vectors belongs to the state
  // after i steps, and 13 steps give 14 entries.
  std::vector<int> delays{animation.Delay()};
  std::vector<std::string> captions{animation.Caption()};
  for (int i = 0; i < 13; ++i) {
    delays.push_back(animation.NextFrame());
    captions.push_back(animation.Caption());
  }
  EXPECT_EQ(std::vector<int>(delays.begin(), delays.begin() + 4), (std::vector<int>{10, 10, 2000, 2000}));
  // After 13 steps through 12 frames the animation is at frame 1 again. It answered 10 there the
  // first time and answers 2000 now, so the short delays are not repeated on the second round.
  EXPECT_EQ(delays.back(), 2000);
  EXPECT_EQ(captions[12], captions[0]);
  EXPECT_EQ(captions[13], captions[1]);
  EXPECT_EQ(animation.Frame(), 1);
}

TEST(AboutFrostplannerDlg, ShowsTheVersionsAndOpensChangelogAndCreditsOnlyWithTheirKeys) {
  TAboutFrostplannerDlg dialog({"2.1.3", "2.1.3.281", "12", 2026});
  EXPECT_EQ(dialog.LblProductVersion->text(), QStringLiteral("Version 2.1.3 | Database 12"));
  EXPECT_TRUE(dialog.LblCopyright->text().contains(QStringLiteral("-2026")));
  std::vector<std::string> shown;
  // The runner has to be in place before the click and the keys below. Its return value is the
  // dialog's result, so nothing waits for a user.
  TScopedModalRunner runner([&](QDialog& Shown) {
    if (auto* changelog = dynamic_cast<TChangelogDlg*>(&Shown)) {
      shown.push_back("changelog");
      // Section 1 is the second line of the memo, the one below the title "Changelog".
      EXPECT_EQ(changelog->MemoChangelog->toPlainText().section(QLatin1Char('\n'), 1, 1),
                QStringLiteral("Version 2.1.3.281"));
      EXPECT_EQ(changelog->LblVersion->text(), QStringLiteral("The installed version is: 2.1.3.281 | Database 12"));
    } else if (auto* credits = dynamic_cast<TEasterEggDlg*>(&Shown)) {
      shown.push_back("credits");
      EXPECT_EQ(credits->LblCaption->text(), QStringLiteral("Frostplanner Team - Code number data"));
    }
    return int(QDialog::Accepted);
  });
  dialog.BtnChangelog->click();
  for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                                Qt::KeyboardModifiers(Qt::ShiftModifier),
                                                Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)})
    test::KeyClickAndLetGo(dialog.MemoEULA, Qt::Key_F1, modifiers);
  // Three key presses leave a single "credits" entry, so just one of the combinations opens the
  // credits, and none opens the changelog a second time.
  EXPECT_EQ(shown, (std::vector<std::string>{"changelog", "credits"}));
}

TEST(ProgramInfo, TheLegalNoticeEndsWithTheProgramFilesYear) {
  test::TempDir dir;
  EXPECT_EQ(FileModificationYear((dir / "missing").string()), FallbackCopyrightYear);
  test::WriteFileBytes(dir / "program", "x");
  // The file was written a moment ago, so its year is the current one by the machine's clock; a
  // lower bound keeps the test valid in later years.
  EXPECT_GT(FileModificationYear((dir / "program").string()), 2020);
  EXPECT_NE(CopyrightText(2031).find("-2031"), std::string::npos);
}

} // namespace
} // namespace fp
