// The preferences as a user reaches them: Options > Preferences > Edit preferences... shows every
// page of the dialog; a preference set saved, left and chosen again changes nothing that the
// sample project's lines show, before and after a restart.

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "journeys/JourneySupport.h"
#include "journeys/LineScreen.h"
#include "ui/foundation/FReport.h"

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
  QString DischargeTemperature;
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
  // The text right of the first caption (the conditions' one).
  const auto after = [&shown](const QString& Caption) {
    const qsizetype caption = shown.Texts.indexOf(Caption);
    return caption >= 0 && caption + 1 < shown.Texts.size() ? shown.Texts[caption + 1] : QString();
  };
  shown.MassFlow = after(QStringLiteral("Mass flow in line:"));
  shown.DischargeTemperature = after(QStringLiteral("Discharge temperature:"));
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

// The sample project opened, a new set saved as the user saves one (Edit preferences..., the
// pages changed by Change, its name typed, "Add preferences", OK), "All applications" chosen
// again, the new set chosen once more and the program started anew with it: what the freezer
// liquid line shows at each step.
struct TSwitches {
  TLineShown Fresh;     // "All applications", as the program starts
  TLineShown Saved;     // the new set, just saved
  TLineShown Back;      // "All applications" again
  TLineShown Again;     // the new set chosen in the menu
  TLineShown Restarted; // a new start, the new set current
};

class PreferenceSetJourney : public TJourney {
protected:
  // AskedToSave: the set changes results, which the end's save question notices.
  TSwitches SwitchSets(const QString& Name, const std::function<void(QWidget& Dialog)>& Change,
                       bool AskedToSave = true) {
    TSwitches shown;
    Start({SampleProject().string()});
    shown.Fresh = FreezerLiquidLine(Window());
    Dialogs.Expect("the preferences", [&Name, &Change](QWidget& Dialog) {
      Change(Dialog);
      Type(Named<QWidget>(Dialog, QStringLiteral("EditPreferencesName")), Name);
      Click(ButtonCaptioned(Dialog, QStringLiteral("Add preferences")));
      Click(ButtonCaptioned(Dialog, QStringLiteral("OK")));
    });
    ChooseMenu(Window(), {"Options", "Preferences", "Edit preferences..."});
    EXPECT_TRUE(MenuItemChecked(Window(), {"Options", "Preferences", Name}));
    shown.Saved = FreezerLiquidLine(Window());
    ChooseMenu(Window(), {"Options", "Preferences", "All applications"});
    shown.Back = FreezerLiquidLine(Window());
    // The new set once more, kept for the next start.
    ChooseMenu(Window(), {"Options", "Preferences", Name});
    shown.Again = FreezerLiquidLine(Window());
    if (AskedToSave)
      Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
    Quit();
    Start({SampleProject().string()});
    EXPECT_TRUE(MenuItemChecked(Window(), {"Options", "Preferences", Name}));
    shown.Restarted = FreezerLiquidLine(Window());
    // A set that changes results changes what the sample's file holds once its lines are shown.
    if (AskedToSave)
      Dialogs.Expect("the question whether to save the project opened under the set", Press(QStringLiteral("No")));
    Quit();
    return shown;
  }
};

// Going back gives the results before; the set chosen again and a fresh start with it give the
// results it gave when it was saved.
void ExpectEachSwitchLikeAFreshStart(const TSwitches& Shown) {
  ExpectSameAs(Shown.Back, Shown.Fresh, "back on \"All applications\"");
  ExpectSameAs(Shown.Again, Shown.Saved, "the new set chosen again");
  ExpectSameAs(Shown.Restarted, Shown.Saved, "a fresh start with the new set");
}

// The preferences confirmed without a change recalculate every page and change none of the
// report: the cold room's lines (built by its wizard, never shown on a line page) once started
// over at the first connection type offered, "DIN-EN Butt weld" DN15 instead of their solder
// ends, and its evaporator conditions took the capacity searched for (3.967 kW) instead of the
// one its unit gives (3.930 kW).
TEST_F(PreferencesJourney, ConfirmedUnchangedTheyLeaveTheReportAsItWas) {
  Start({SampleProject().string()});
  const auto report = [this] {
    // Both print the same day, though midnight may fall between them.
    Window().Report().Today = [] { return QDate(2026, 12, 16); };
    Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBReport")));
    QStringList texts = ReportTexts(Window());
    Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBSelections")));
    return texts;
  };
  const QStringList before = report();
  ASSERT_TRUE(before.contains(QStringLiteral("Cold room 1"))) << before.join(" | ").toStdString();
  Dialogs.Expect("the preferences", [](QWidget& Dialog) { Click(ButtonCaptioned(Dialog, QStringLiteral("OK"))); });
  ChooseMenu(Window(), {"Options", "Preferences", "Edit preferences..."});
  const QStringList after = report();
  EXPECT_EQ(after.size(), before.size());
  for (qsizetype i = 0; i < std::min(before.size(), after.size()); ++i)
    if (before[i] != after[i]) {
      ADD_FAILURE() << "after \"" << before[std::max<qsizetype>(i - 1, 0)].toStdString() << "\" the report reads \""
                    << after[i].toStdString() << "\" instead of \"" << before[i].toStdString() << "\"";
      break;
    }
  Quit();
}

TEST_F(PreferenceSetJourney, ACopySavedLeftAndChosenAgainChangesNoResult) {
  // The copy gives every selection its results of before: the project closes as it was opened,
  // without the save question.
  const TSwitches shown = SwitchSets(QStringLiteral("Nordhafen"), [](QWidget&) {}, false);
  // The sample plant: 5 kW at -32/40 degC dew point, 2 K subcooling, 6 K superheat; every
  // product of the line has 10 mm solder ends.
  EXPECT_EQ(shown.Fresh.MassFlow, QStringLiteral("185.6"));
  EXPECT_EQ(shown.Fresh.SightGlassConnection, QStringLiteral("OK"));
  ExpectSameAs(shown.Saved, shown.Fresh, "the copy of the set just saved");
  ExpectEachSwitchLikeAFreshStart(shown);
}

// The isentropic efficiency of the compressor that the line's cycle assumes: its discharge
// temperature and heating capacity follow the set in use.
TEST_F(PreferenceSetJourney, ASetWithAnotherCompressorEfficiencyGivesItsOwnResultsAndTheOldOnesBack) {
  const TSwitches shown = SwitchSets(QStringLiteral("Worn compressors"), [](QWidget& Dialog) {
    ChooseTab(Named<QTabWidget>(Dialog, QStringLiteral("PCMain")), QStringLiteral("Valves and Line Components"));
    ChooseTab(Named<QTabWidget>(Dialog, QStringLiteral("PCAC")), QStringLiteral("Advanced"));
    ChooseTab(Named<QTabWidget>(Dialog, QStringLiteral("PCACAdvanced")), QStringLiteral("Default values"));
    Type(Named<QWidget>(Dialog, QStringLiteral("EditDefEtaIs")), QStringLiteral("0.5"), Qt::Key_Tab);
  });
  EXPECT_EQ(shown.Saved.MassFlow, shown.Fresh.MassFlow) << "the evaporator side is the same";
  EXPECT_GT(shown.Saved.DischargeTemperature.toDouble(), shown.Fresh.DischargeTemperature.toDouble() + 5.0)
      << "a less efficient compressor runs hotter";
  ExpectEachSwitchLikeAFreshStart(shown);
}

// The commercial set shows no performance details: the code-number tab then in view is not the
// engineer's choice. Going back shows the tab that was open, and the line holds no code number
// it did not hold: the saved project closes without the save question.
TEST_F(PreferencesJourney, ASetWithoutThePerformanceAndBackChoosesNoCodeNumberAndShowsTheTabOfBefore) {
  Start();
  NewLineFromDiagram(Window(), QStringLiteral("BitmapDry"), QStringLiteral("Liquid line"));
  QWidget& screen = LineScreen(Window());
  Choose(Named<QComboBox>(screen, QStringLiteral("CBRefrigerant")), QStringLiteral("R404A"));
  Type(FieldBeside(screen, QStringLiteral("Cooling capacity:")), QStringLiteral("10"));
  AppendFamily(screen, QStringLiteral("Check valves"), QStringLiteral("Check-stop valves steel"));
  QTabWidget& details = Named<QTabWidget>(screen, QStringLiteral("PCAdditional"));
  int codes = -1;
  for (int i = 0; i < details.count(); ++i)
    if (details.tabText(i) == QStringLiteral("Code number selection"))
      codes = i;
  ASSERT_TRUE(codes >= 0 && details.isTabVisible(codes)) << "the valve has code numbers";
  ChooseTab(details, QStringLiteral("Performance curve"));
  const std::filesystem::path project = Machine.Documents() / "Check valve.fqprj";
  Dialogs.Expect("the save dialog", TypeFileName(project));
  ChooseMenu(Window(), {"File", "Save Project As..."});

  ChooseMenu(Window(), {"Options", "Preferences", "Commercial applications"});
  ChooseMenu(Window(), {"Options", "Preferences", "All applications"});
  EXPECT_EQ(details.tabText(details.currentIndex()), QStringLiteral("Performance curve"));
  Quit();
  EXPECT_TRUE(Dialogs.Pending().empty());
}

// The default roughness of copper pipes: a line's pipes take the roughness of the set the user
// switches to, so that going back to a set gives its pressure drops back. A project opened keeps
// the roughness it holds, under any set: a save never writes another figure over it.
TEST_F(PreferencesJourney, ALineBuiltWithRoughCopperHasThePressureDropOfTheSetSwitchedTo) {
  Start();
  Dialogs.Expect("the preferences", [](QWidget& Dialog) {
    ChooseTab(Named<QTabWidget>(Dialog, QStringLiteral("PCMain")), QStringLiteral("Valves and Line Components"));
    ChooseTab(Named<QTabWidget>(Dialog, QStringLiteral("PCAC")), QStringLiteral("Advanced"));
    ChooseTab(Named<QTabWidget>(Dialog, QStringLiteral("PCACAdvanced")), QStringLiteral("Default values"));
    // Drawn copper is 1.5 um; an old, scaled tube ten times 5 um.
    Type(Named<QWidget>(Dialog, QStringLiteral("EditDefCopperRoughness")), QStringLiteral("50"), Qt::Key_Tab);
    Type(Named<QWidget>(Dialog, QStringLiteral("EditPreferencesName")), QStringLiteral("Old copper"));
    Click(ButtonCaptioned(Dialog, QStringLiteral("Add preferences")));
    Click(ButtonCaptioned(Dialog, QStringLiteral("OK")));
  });
  ChooseMenu(Window(), {"Options", "Preferences", "Edit preferences..."});

  NewLineFromDiagram(Window(), QStringLiteral("BitmapDry"), QStringLiteral("Liquid line"));
  Choose(Named<QComboBox>(LineScreen(Window()), QStringLiteral("CBRefrigerant")), QStringLiteral("R404A"));
  Type(FieldBeside(LineScreen(Window()), QStringLiteral("Cooling capacity:")), QStringLiteral("10"));
  AppendFamily(LineScreen(Window()), QStringLiteral("Piping"), QStringLiteral("Copper pipe DIN-EN"));
  const auto pipeDrop = [this] { return LineGridRowTexts(LineGrid(LineScreen(Window())), QStringLiteral("DP [bar]:")).front(); };
  const QString rough = pipeDrop();

  ChooseMenu(Window(), {"Options", "Preferences", "All applications"});
  const QString smooth = pipeDrop();
  EXPECT_LT(smooth.toDouble(), rough.toDouble()) << "drawn copper is smoother than the set's old copper";
  ChooseMenu(Window(), {"Options", "Preferences", "Old copper"});
  EXPECT_EQ(pipeDrop(), rough) << "the set's pressure drop, back";

  const std::filesystem::path project = Machine.Documents() / "Old copper.fqprj";
  Dialogs.Expect("the save dialog", TypeFileName(project));
  ChooseMenu(Window(), {"File", "Save Project As..."});
  Quit();

  Start({project.string()});
  EXPECT_EQ(pipeDrop(), rough) << "a fresh start with the rough set";
  ChooseMenu(Window(), {"Options", "Preferences", "All applications"});
  EXPECT_EQ(pipeDrop(), smooth);
  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();

  // Opened under "All applications", the line keeps its rough copper: nothing to save.
  Start({project.string()});
  EXPECT_EQ(pipeDrop(), rough) << "a fresh start with \"All applications\"";
  Quit();
}

// Each set offers its own product tabs on the New page; a set chosen while a selection is in
// front must leave the page, once it comes back, with every offered tab whole in its bar (the
// bar kept the room of the set before, and a tab it now offered stood at no room at all).
TEST_F(PreferencesJourney, TheNewPageShowsEveryTabTheSetChosenBehindItOffers) {
  Start();
  QTabBar& bar = *Named<QTabWidget>(Window(), QStringLiteral("PCAdd")).tabBar();
  ChooseMenu(Window(), {"Options", "Preferences", "Commercial applications"});
  NewLineFromDiagram(Window(), QStringLiteral("BitmapDry"), QStringLiteral("Liquid line"));
  QTabWidget& selections = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  const QString line = selections.tabText(selections.currentIndex());
  for (const char* set : {"All applications", "Industrial applications", "Commercial applications",
                          "Industrial applications", "All applications"}) {
    ChooseTab(selections, line);
    ChooseMenu(Window(), {"Options", "Preferences", set});
    ChooseTab(selections, QStringLiteral("New"));
    for (int i = 0; i < bar.count(); ++i) {
      if (!bar.isTabVisible(i))
        continue;
      // The journeys' screen is narrower than the tabs side by side: the bar may scroll, but
      // each tab it offers has the room of its caption.
      const QRect tab = bar.tabRect(i);
      EXPECT_GE(tab.width(), bar.fontMetrics().horizontalAdvance(bar.tabText(i)))
          << set << ": the tab \"" << bar.tabText(i).toStdString() << "\" stands at " << tab.x() << "," << tab.y()
          << " " << tab.width() << "x" << tab.height();
      EXPECT_GT(tab.height(), 0) << set << ": the tab \"" << bar.tabText(i).toStdString() << "\"";
    }
  }
  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
