// A project carried to another engineer's machine, whose preference set differs: the figures that
// follow the preferences (the discharge temperature the cycle is capped at) follow them there, and
// the save question says that the file would change; the figures the project holds (a pipe's
// roughness) are shown and saved as they are. And a new condensing unit saved at once holds the
// refrigerant of the unit the screen and the report show.

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "journeys/JourneySupport.h"
#include "journeys/LineScreen.h"
#include "model/CDataStorage.h"
#include "properties/CStringList.h"
#include "properties/UPhysicalUnits.h"

namespace fp::journey {
namespace {

class CarriedProjectJourney : public TJourney {
protected:
  // The next start is a first start on a machine whose engineer chooses Country and Units.
  void NextStartIsAFirstStartIn(const QString& Country, const QString& Units) {
    std::filesystem::remove_all(Machine.ConfigHome());
    std::filesystem::create_directories(Machine.ConfigHome());
    Welcome = [Country, Units](QWidget& Dialog) {
      Choose(Named<QComboBox>(Dialog, QStringLiteral("CBCountries")), Country);
      Choose(Named<QComboBox>(Dialog, QStringLiteral("CBUnits")), Units);
      Click(ButtonCaptioned(Dialog, QStringLiteral("OK")));
    };
  }
  // The discharge temperature the line's conditions show.
  QString DischargeTemperature() {
    QWidget& field = FieldBeside(LineScreen(Window()), QStringLiteral("Discharge temperature:"));
    return qobject_cast<QLineEdit*>(&field)->text();
  }
};

// Every value stored under a key whose name ends in Suffix, by section and key.
std::vector<std::pair<std::string, double>> StoredValues(const std::filesystem::path& File, const std::string& Suffix) {
  TDataStorage storage(File.string(), false, "");
  TStringList sections;
  storage.ReadSections(sections);
  std::vector<std::pair<std::string, double>> values;
  for (const std::string& section : sections) {
    TStringList keys;
    storage.ReadSection(section, keys);
    for (const std::string& key : keys)
      if (key.ends_with(Suffix))
        values.emplace_back(section + "/" + key, storage.ReadDouble(section, key, -1.0));
  }
  return values;
}

// An ammonia freezer's discharge line (250 kW at -35 degC) made under International units: the
// cycle caps the discharge temperature at the set's 140 degC. Opened on a Canadian engineer's
// first start (the American set, 280 degF), the cap is 280 degF (137.8 degC), and closing asks
// whether to save: the file holds 140 degC.
TEST_F(CarriedProjectJourney, AnAmmoniaLineOpenedUnderTheAmericanSetTakesItsDischargeLimitAndAsksToSave) {
  NextStartIsAFirstStartIn(QStringLiteral("Germany"), QStringLiteral("International"));
  Start();
  NewLineFromDiagram(Window(), QStringLiteral("BitmapDry"), QStringLiteral("Discharge line"));
  QWidget& line = LineScreen(Window());
  Choose(Named<QComboBox>(line, QStringLiteral("CBRefrigerant")), QStringLiteral("R717 (Ammonia)"));
  Type(FieldBeside(GroupTitled(line, QStringLiteral("Evaporation:")), QStringLiteral("Temperature:")),
       QStringLiteral("-35"));
  Type(FieldBeside(line, QStringLiteral("Cooling capacity:")), QStringLiteral("250"));
  EXPECT_EQ(DischargeTemperature(), QStringLiteral("140.0"));
  const std::filesystem::path project = Machine.Documents() / "Ammonia freezer.fqprj";
  Dialogs.Expect("the save dialog", TypeFileName(project));
  ChooseMenu(Window(), {"File", "Save Project As..."});
  Quit();
  const auto storedDischarge = [&project] {
    const std::vector<std::pair<std::string, double>> stored = StoredValues(project, "_Tdisc");
    return stored.size() == 1 ? stored.front().second : -1.0;
  };
  ASSERT_NEAR(storedDischarge(), ZeroCelsius + 140.0, 1e-9);

  NextStartIsAFirstStartIn(QStringLiteral("Canada"), QStringLiteral("American"));
  Start({project.string()});
  EXPECT_EQ(DischargeTemperature(), QStringLiteral("280.0")) << "degF: the American set's limit";
  EXPECT_TRUE(Window().Presenter().ProjectChanged());
  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No"), QStringLiteral("Save changes to")));
  Quit();
  EXPECT_NEAR(storedDischarge(), ZeroCelsius + 140.0, 1e-9) << "No leaves the file as it was";

  // Saved there, the file holds the American limit; opened there again, nothing is asked.
  Start({project.string()});
  ChooseMenu(Window(), {"File", "Save Project..."});
  Quit();
  EXPECT_NEAR(storedDischarge(), (280.0 - 32.0) / 1.8 + ZeroCelsius, 1e-9);
  Start({project.string()});
  EXPECT_FALSE(Window().Presenter().ProjectChanged());
  Quit();
}

// The sample's pipes (drawn copper, 1.5 um) opened on an American first start, whose set gives a
// new copper pipe 0.00006 in (1.524 um): the pipes of its lines keep the roughness the project
// holds, and a save writes it as it was. The cold room builds its lines anew from its values when
// opened, with the pipes of the set in use: those follow the set, and closing asks to save.
TEST_F(CarriedProjectJourney, TheSamplesLinesKeepTheirPipesRoughnessUnderTheAmericanSet) {
  const std::vector<std::pair<std::string, double>> sample = StoredValues(SampleProject(), "Roughness");
  ASSERT_FALSE(sample.empty());
  int copper = 0;
  for (const auto& [key, roughness] : sample)
    copper += roughness == 1.5e-6 ? 1 : 0;
  ASSERT_GT(copper, 0) << "the sample has drawn copper pipes";

  NextStartIsAFirstStartIn(QStringLiteral("United States"), QStringLiteral("American"));
  Start({SampleProject().string()});
  QTabWidget& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  for (const QString& caption : TabCaptions(tabs))
    if (caption != QStringLiteral("New"))
      ChooseTab(tabs, caption);
  EXPECT_TRUE(Window().Presenter().ProjectChanged()) << "the cold room's pipes follow the set";
  const std::filesystem::path copy = Machine.Documents() / "Sample in the US.fqprj";
  Dialogs.Expect("the save dialog", TypeFileName(copy));
  ChooseMenu(Window(), {"File", "Save Project As..."});
  Quit();
  const std::vector<std::pair<std::string, double>> saved = StoredValues(copy, "Roughness");
  ASSERT_EQ(saved.size(), sample.size());
  for (std::size_t i = 0; i < saved.size(); ++i) {
    const bool roomPipe = saved[i].first.find("_SubSystem_") != std::string::npos;
    EXPECT_EQ(saved[i].first, sample[i].first);
    EXPECT_EQ(saved[i].second, roomPipe && sample[i].second == 1.5e-6 ? 1.524e-6 : sample[i].second) << saved[i].first;
  }
}

// A new condensing unit searched over every refrigerant (the refrigerant filter "All") and a new
// cold room, saved at once: the file holds the refrigerant of the units the screens show, so that
// showing the report afterwards changes nothing and asks nothing.
TEST_F(CarriedProjectJourney, ANewUnitAndColdRoomSavedAtOnceHoldTheRefrigerantShown) {
  Start();
  auto& products = Named<QTabWidget>(Window(), QStringLiteral("PCAdd"));
  ChooseTab(products, QStringLiteral("Compressors and Condensing Units"));
  Click(ButtonCaptioned(*products.currentWidget(), QStringLiteral("Condensing units")));
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCSelections")), QStringLiteral("New"));
  Dialogs.Expect("the cold-room wizard", [](QWidget& Wizard) {
    Click(ButtonCaptioned(Wizard, QStringLiteral("Manually Define Cold Room Load...")));
    Click(ButtonCaptioned(Wizard, QStringLiteral("Next >")));
    Click(ButtonCaptioned(Wizard, QStringLiteral("Next >")));
    Click(ButtonCaptioned(Wizard, QStringLiteral("Select")));
  });
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Commercial Applications"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnCApplColdRoom")));

  const std::filesystem::path project = Machine.Documents() / "Units.fqprj";
  Dialogs.Expect("the save dialog", TypeFileName(project));
  ChooseMenu(Window(), {"File", "Save Project As..."});
  // Each unit's conditions hold the refrigerant its chosen unit names ("ID,ID,R404A,...").
  TDataStorage storage(project.string(), false, "");
  TStringList sections;
  storage.ReadSections(sections);
  int units = 0;
  for (const std::string& section : sections) {
    const std::string chosen = storage.ReadString(section, "SelectedCompressorID", "");
    if (chosen.empty())
      continue;
    ++units;
    const std::string refrigerant = storage.ReadString(section, "OpCond_Refrigerant", "");
    EXPECT_NE(refrigerant, "") << section;
    EXPECT_NE(chosen.find("," + refrigerant + ","), std::string::npos)
        << section << ": " << refrigerant << " for " << chosen;
  }
  EXPECT_EQ(units, 2) << "the condensing unit and the cold room's unit";

  Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBReport")));
  EXPECT_FALSE(Window().Presenter().ProjectChanged()) << "the report changed the project saved just now";
  Quit();
}

} // namespace
} // namespace fp::journey
