// A selection copied as an engineer copies one to try a variant: a solenoid valve made from the
// New page, then Copy Selection; the copy's tab comes to the front showing the same screen as
// the original, without a detour through another tab.

#include <QTabWidget>

#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

using CopySelectionJourney = TJourney;

TEST_F(CopySelectionJourney, TheCopysTabShowsItsScreenAtOnce) {
  Start();
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Valves and Line Components"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnSolenoidValve")));
  QTabWidget& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  ASSERT_NE(tabs.currentWidget(), nullptr);
  const QStringList original = VisibleTexts(*tabs.currentWidget());
  ASSERT_FALSE(original.isEmpty());

  Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBCopy")));
  const QStringList captions = TabCaptions(tabs);
  ASSERT_EQ(captions.size(), 3) << captions.join(" | ").toStdString();
  EXPECT_EQ(tabs.tabText(tabs.currentIndex()), captions.at(1)) << "the copy is not in front";
  EXPECT_TRUE(captions.at(1).startsWith(captions.at(0))) << captions.join(" | ").toStdString();
  EXPECT_EQ(VisibleTexts(*tabs.currentWidget()), original) << "the copy's tab does not show the original's screen";

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
