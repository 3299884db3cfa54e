// An industrial evaporator valve station as an engineer defines it: New > Industrial
// Applications > the evaporator valve station, the wizard's steps to "Select", then the
// station's overview of its four lines; then "Edit selections..." > "Wizard" over the same
// station, whose lines are made anew while the page shows the old ones.

#include <QTabWidget>

#include <cmath>
#include <sstream>

#include "journeys/JourneySupport.h"
#include "model/CConnector.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "model/CPipe.h"
#include "model/COperatingConditions.h"
#include "model/CRefrigerationSystem.h"
#include "model/UComponentFunction.h"
#include "selections/CACSelectionLine.h"
#include "selections/CFrostplannerProject.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/CIndustrialValveStation.h"

namespace fp::journey {
namespace {

class EvaporatorValveStationJourney : public TJourney {
protected:
  // The wizard from its first step to "Select", with what it proposes.
  static void WalkTheWizard(QWidget& Wizard) {
    for (int step = 0; step < 5 && ShowsText(Wizard, QStringLiteral("Next >")); ++step)
      Click(ButtonCaptioned(Wizard, QStringLiteral("Next >")));
    Click(ButtonCaptioned(Wizard, QStringLiteral("Select")));
  }

  // The sample catalogue has no valve station for the wet return at the wizard's capacity; the
  // program says so and takes single valves there.
  void ExpectTheWizardAndItsNotes(const std::string& What) {
    Dialogs.Expect(What, WalkTheWizard);
    const std::string line = "Wet return line";
    Dialogs.Expect("no valve station for the " + line,
                   Press(QStringLiteral("OK"), QStringLiteral("No suitable QVZ could be found for ") + QString::fromStdString(line)));
  }

  // What the station of the project's selection Index holds, in SI: its conditions, and for each
  // of its lines the flow, the pressure and saturation drops and the products chosen.
  std::vector<std::string> StationFiguresInSI(int Index) const {
    const TFrostplannerSelection& station = Window().Project().SelectionList().Items(Index);
    const auto number = [](double Value) {
      std::ostringstream text;
      text.precision(9);
      text << Value;
      return text.str();
    };
    const TOperatingConditions& c = station.OperatingConditions();
    std::vector<std::string> figures{c.Refrigerant(),
                                     "Te " + number(c.EvapOpCond().Te()),
                                     "Tc " + number(c.CondOpCond().Tc()),
                                     "capacity " + number(c.OneStage().Capacity),
                                     "circulation rate " + number(c.FloodedOpCond().CirculationRate),
                                     "pump head " + number(c.FloodedOpCond().DP_pump),
                                     "static head " + number(c.FloodedOpCond().DP_height),
                                     "subcooling " + number(c.CondOpCond().DT_sc_cond),
                                     "main hot gas " + number(c.DefrostOpCond().TMainHotgasSupply),
                                     "reduced hot gas " + number(c.DefrostOpCond().TReducedHotgasSupply()),
                                     "defrost " + number(c.DefrostOpCond().TDefrost())};
    if (const auto* valves = dynamic_cast<const TIndustrialValveStation*>(&station))
      figures.push_back("height " + number(valves->PipeHeight));
    for (int i = 0; i < station.SubSystem().Count(); ++i) {
      const auto* line = dynamic_cast<const TACSelectionLine*>(&station.SubSystem().Items(i));
      if (line == nullptr)
        continue;
      const std::string name = line->SelectionName() + ": ";
      figures.push_back(name + "mass flow " + number(line->RefrigerationSystem().MdotLine()));
      figures.push_back(name + "pressure drop " + number(line->Line().DP_line()));
      figures.push_back(name + "saturation drop " + number(line->Line().DTsat_line()));
      for (int j = 0; j < line->Count(); ++j)
        if (const TACComponent* product = line->Selected(j)) {
          figures.push_back(name + product->ProductID());
          if (const auto* component = dynamic_cast<const TLineComponent*>(product))
            figures.push_back(name + product->ProductID() + " drop " + number(component->PressureDrop()));
          if (const auto* pipe = dynamic_cast<const TPipe*>(product))
            figures.push_back(name + product->ProductID() + " length " + number(pipe->Length()) + " angle " +
                              number(pipe->Angle()));
        }
    }
    return figures;
  }

  void ExpectOverviewOfFourLines() {
    for (const char* line : {"Liquid feed line", "Wet return line", "Hot gas defrost line", "Defrost drain line"})
      EXPECT_TRUE(ShowsText(Window(), QString::fromLatin1(line) + " configuration. Total pressure drop = "))
          << line << " is not in the overview:\n"
          << VisibleTexts(Window()).join(" | ").toStdString();
    // The hot gas line takes a valve station of the catalogue.
    EXPECT_TRUE(ShowsText(Window(), QStringLiteral("QVZ-"))) << VisibleTexts(Window()).join(" | ").toStdString();
  }
};

TEST_F(EvaporatorValveStationJourney, TheWizardThenTheOverviewThenTheWizardAgain) {
  Start();
  ExpectTheWizardAndItsNotes("the valve-station wizard");
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Industrial Applications"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnEvaporatorValveStation")));
  QTabWidget& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  ASSERT_EQ(TabCaptions(tabs), QStringList({"Evaporator valve station 1", "New"}));
  ExpectOverviewOfFourLines();

  // The station keeps the single valves the program took: the wizard says nothing more.
  Dialogs.Expect("the question how to edit", Press(QStringLiteral("Wizard")));
  Dialogs.Expect("the valve-station wizard again", WalkTheWizard);
  Click(ButtonCaptioned(Window(), QStringLiteral("Edit selections...")));
  EXPECT_EQ(TabCaptions(tabs), QStringList({"Evaporator valve station 1", "New"}));
  ExpectOverviewOfFourLines();

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

// A result never depends on the units it is shown in: the wizard's defaults give the same
// station in American and in International units, figure for figure in SI.
TEST_F(EvaporatorValveStationJourney, TheSameStationInAmericanAndInternationalUnits) {
  // One start per unit set, each station the first of its project: the wizard's own defaults.
  std::vector<std::vector<std::string>> stations;
  for (const char* units : {"International", "American"}) {
    SCOPED_TRACE(units);
    Start();
    ChooseMenu(Window(), {QStringLiteral("Options"), QStringLiteral("Units"), QString::fromLatin1(units)});
    ExpectTheWizardAndItsNotes("the valve-station wizard");
    ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Industrial Applications"));
    Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnEvaporatorValveStation")));
    ASSERT_EQ(Window().Project().SelectionList().Count(), 1);
    stations.push_back(StationFiguresInSI(0));
    Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
    Quit();
  }
  ASSERT_EQ(stations[1].size(), stations[0].size());
  for (std::size_t i = 0; i < stations[0].size(); ++i)
    EXPECT_EQ(stations[1][i], stations[0][i]) << "American against International";
}

// Each fitting the wizard puts into a line is sized to the connection of the product before it
// (the line's own connector for the first): the station's lines once took their fittings' sizes
// before their products were joined, so the fittings held no size, and the first recalculation
// of the lines (any preferences confirmed) gave them one and changed the project.
TEST_F(EvaporatorValveStationJourney, EveryFittingIsSizedToTheConnectionBeforeIt) {
  Start();
  ExpectTheWizardAndItsNotes("the valve-station wizard");
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Industrial Applications"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnEvaporatorValveStation")));
  ASSERT_EQ(Window().Project().SelectionList().Count(), 1);
  const TFrostplannerSelection& station = Window().Project().SelectionList().Items(0);
  int fittings = 0;
  for (int l = 0; l < station.SubSystem().Count(); ++l) {
    const auto* line = dynamic_cast<const TACSelectionLine*>(&station.SubSystem().Items(l));
    if (line == nullptr)
      continue;
    for (int i = 1; i < line->Count(); ++i) {
      const TACComponent* product = line->Selected(i);
      if (product == nullptr || !IsFittingFunction(product->ComponentFunction()))
        continue;
      ++fittings;
      // The pipe it sits on is the size the position before ends in, which its own inlet joins:
      // behind another fitting the outlet of that one, not its inlet.
      EXPECT_GT(line->Items(i).Connector().ID, 0.0) << line->SelectionName() << ", position " << i;
      EXPECT_EQ(line->Items(i).SelectionInfo().SelectionTarget, line->Items(i).Connector().ID)
          << line->SelectionName() << ", " << product->ProductID() << " at position " << i;
    }
  }
  EXPECT_GT(fittings, 3) << "the station's lines have reducers and expanders";
  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

// Options > Preferences > Edit preferences... confirmed with nothing changed leaves the station
// as it was, to the last byte, and no save question comes: the station's valves once came back
// with other opening degrees.
TEST_F(EvaporatorValveStationJourney, PreferencesConfirmedUnchangedLeaveTheStationAsItWas) {
  Start();
  ExpectTheWizardAndItsNotes("the valve-station wizard");
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Industrial Applications"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnEvaporatorValveStation")));
  Dialogs.Expect("the save dialog", TypeFileName(Machine.Documents() / "Station.fqprj"));
  ChooseMenu(Window(), {"File", "Save Project As..."});
  ASSERT_FALSE(Window().Presenter().ProjectChanged());
  const std::string before = Window().Project().ContentBytes({});
  Dialogs.Expect("the preferences", [](QWidget& Dialog) { Click(ButtonCaptioned(Dialog, QStringLiteral("OK"))); });
  ChooseMenu(Window(), {"Options", "Preferences", "Edit preferences..."});
  EXPECT_TRUE(Window().Project().ContentBytes({}) == before) << "the station holds something else";
  EXPECT_FALSE(Window().Presenter().ProjectChanged());
  Quit();
}

} // namespace
} // namespace fp::journey
