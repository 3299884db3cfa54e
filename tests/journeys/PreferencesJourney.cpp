// The preferences as a user reaches them: Options > Preferences > Edit preferences... shows every
// page of the dialog; a preference set saved, left and chosen again changes nothing that the
// sample project's lines show, before and after a restart.

#include <QAbstractItemView>
#include <QTabWidget>

#include "journeys/JourneySupport.h"
#include "journeys/LineScreen.h"

namespace fp::journey {
namespace {

using PreferencesJourney = TJourney;

TEST_F(PreferencesJourney, TheDialogShowsItsFivePages) {
  Start();
  QStringList pages;
  Dialogs.Expect("the preferences", [&pages](QWidget& Dialog) {
    pages = TabCaptions(Named<QTabWidget>(Dialog, QStringLiteral("PCMain")));
    Click(ButtonCaptioned(Dialog, QStringLiteral("OK")));
  });
  ChooseMenu(Window(), {"Options", "Preferences", "Edit preferences..."});
  EXPECT_EQ(pages.size(), 5) << pages.join(QStringLiteral(" | ")).toStdString();
  Quit();
}

// What the sample's freezer liquid line shows, its tab clicked: the mass flow, the connection
// cell of its sight glass, and every text of the tab with the rows of its line grid.
struct TLineShown {
  QString MassFlow;
  QString SightGlassConnection;
  QStringList Texts;
};

TLineShown FreezerLiquidLine(QWidget& Window) {
  auto& tabs = Named<QTabWidget>(Window, QStringLiteral("PCSelections"));
  ChooseTab(tabs, QStringLiteral("Freezer liquid line"));
  QWidget& screen = LineScreen(Window);
  QAbstractItemView& grid = LineGrid(screen);
  TLineShown shown;
  shown.Texts = VisibleTexts(screen) + RowTexts(grid);
  // The readout right of the first "Mass flow in line:" (the conditions' one).
  const qsizetype caption = shown.Texts.indexOf(QStringLiteral("Mass flow in line:"));
  if (caption >= 0 && caption + 1 < shown.Texts.size())
    shown.MassFlow = shown.Texts[caption + 1];
  const QStringList connections = LineGridRowTexts(grid, QStringLiteral("Connection:"));
  for (int column = 1; column < grid.model()->columnCount(); ++column)
    for (int row = 0; row < LineGridRow(grid, QStringLiteral("DP distribution:")); ++row)
      if (CellText(grid, row, column) == QStringLiteral("SGI 10"))
        shown.SightGlassConnection = connections[column - 1];
  return shown;
}

void ExpectSameAs(const TLineShown& Shown, const TLineShown& Expected, const char* When) {
  SCOPED_TRACE(When);
  EXPECT_EQ(Shown.MassFlow, Expected.MassFlow);
  EXPECT_EQ(Shown.SightGlassConnection, Expected.SightGlassConnection);
  EXPECT_EQ(Shown.Texts, Expected.Texts);
}

// A set is saved as the user saves one: its name typed, "Add preferences", OK.
TEST_F(PreferencesJourney, ASetSavedLeftAndChosenAgainGivesTheResultsOfAFreshStartWithIt) {
  Start({SampleProject().string()});
  const TLineShown fresh = FreezerLiquidLine(Window());
  // The sample plant: 5 kW at -32/40 degC dew point, 2 K subcooling, 6 K superheat; every
  // product of the line has 10 mm solder ends.
  EXPECT_EQ(fresh.MassFlow, QStringLiteral("185.6"));
  EXPECT_EQ(fresh.SightGlassConnection, QStringLiteral("OK"));

  Dialogs.Expect("the preferences", [](QWidget& Dialog) {
    Type(Named<QWidget>(Dialog, QStringLiteral("EditPreferencesName")), QStringLiteral("Nordhafen"));
    Click(ButtonCaptioned(Dialog, QStringLiteral("Add preferences")));
    Click(ButtonCaptioned(Dialog, QStringLiteral("OK")));
  });
  ChooseMenu(Window(), {"Options", "Preferences", "Edit preferences..."});
  ASSERT_TRUE(MenuItemChecked(Window(), {"Options", "Preferences", "Nordhafen"}));
  const TLineShown saved = FreezerLiquidLine(Window());
  ExpectSameAs(saved, fresh, "the copy of the set just saved");

  ChooseMenu(Window(), {"Options", "Preferences", "All applications"});
  ExpectSameAs(FreezerLiquidLine(Window()), fresh, "back on \"All applications\"");

  // The new set once more, kept for the next start.
  ChooseMenu(Window(), {"Options", "Preferences", "Nordhafen"});
  ExpectSameAs(FreezerLiquidLine(Window()), saved, "the new set chosen again");
  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();

  Start({SampleProject().string()});
  ASSERT_TRUE(MenuItemChecked(Window(), {"Options", "Preferences", "Nordhafen"}));
  ExpectSameAs(FreezerLiquidLine(Window()), saved, "a fresh start with the new set");
  Quit();
}

} // namespace
} // namespace fp::journey
