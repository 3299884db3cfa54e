// An ammonia pump plant as an American engineer working in German lays out its evaporator
// valve station: 200 kW (56.87 TR) at -35 degC (-31 degF) evaporating and 35 degC (95 degF)
// condensing, typed in the wizard's American units. The station's figures are checked against
// figures worked out by hand from the ammonia tables and the Darcy-Weisbach equation.
//
// The hand figures (SI, then converted):
//  Ammonia at saturation, read from tests/reference/fluids/R717.csv (CoolProp, IIR reference
//  state), interpolated between its 5 K rows (ln p linear in 1/T, the rest linear in T):
//    -35 degC: p = 93.03 kPa, h' = 41.22 kJ/kg, h'' = 1415.83 kJ/kg, rho' = 683.69 kg/m3,
//              mu' = 260.9 uPa s
//     35 degC: p = 1349.9 kPa
//  (the printed ammonia tables give 0.93 bar and 13.50 bar).
//  A pump plant feeds the evaporator with liquid from the separator at -35 degC, so each kg
//  evaporated takes h'' - h' = 1374.6 kJ/kg, and the pump circulates three times that flow (the
//  wizard's circulation rate 3): m = 3 x 200 kW / 1374.6 kJ/kg = 0.4365 kg/s = 57.74 lb/min.

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>

#include <cmath>
#include <numbers>

#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

constexpr double PsiPerPa = 1.0 / 6894.757;
constexpr double FeetPerMetre = 1.0 / 0.3048;
constexpr double LbPerMinPerKgPerS = 60.0 / 0.45359237;

// Ammonia at -35 degC (see above).
constexpr double LiquidDensity = 683.69;   // kg/m3
constexpr double LiquidViscosity = 260.9e-6; // Pa s
constexpr double CirculatedFlow = 3.0 * 200000.0 / (1415.83e3 - 41.22e3); // kg/s

// The Darcy friction factor after Churchill (1977), valid for laminar, transitional and rough
// turbulent flow alike; within 1 % of Colebrook's in turbulent flow.
double ChurchillFrictionFactor(double Reynolds, double RelativeRoughness) {
  const double a = std::pow(-2.457 * std::log(std::pow(7.0 / Reynolds, 0.9) + 0.27 * RelativeRoughness), 16.0);
  const double b = std::pow(37530.0 / Reynolds, 16.0);
  return 8.0 * std::pow(std::pow(8.0 / Reynolds, 12.0) + std::pow(a + b, -1.5), 1.0 / 12.0);
}

// A number as the screen writes it: with a decimal point, or a comma where the machine writes one.
double Number(QString Text) {
  Text.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = Text.trimmed().toDouble(&ok);
  if (!ok)
    throw EJourney("\"" + Text.toStdString() + "\" is no number");
  return value;
}

// The value of the row of a component's results whose caption ends in Unit ("[ft/s]:"); the
// captions are in German, the units are not.
double ResultRow(QWidget& Popup, const QString& Unit) {
  for (QAbstractItemView* view : Popup.findChildren<QAbstractItemView*>())
    if (view->isVisible())
      for (const QString& row : RowTexts(*view)) {
        const QStringList cells = row.split(QStringLiteral(" | "));
        if (cells.size() >= 2 && cells.front().endsWith(Unit))
          return Number(cells.at(1));
      }
  throw EJourney("the component's results have no row in " + Unit.toStdString());
}

// The visible list box of a group, as the evaporation group's temperature/pressure choice.
QComboBox& ChoiceOf(QWidget& Group) {
  for (QComboBox* combo : Group.findChildren<QComboBox*>())
    if (combo->isVisible())
      return *combo;
  throw EJourney("the group has no list box");
}

QString FieldText(QWidget& Group, const QString& Caption) {
  QWidget& field = FieldBeside(Group, Caption);
  if (auto* edit = qobject_cast<QLineEdit*>(&field))
    return edit->text();
  throw EJourney("the field beside " + Caption.toStdString() + " is no text field");
}

// The results of a component of the station's overview: its button, found by its tooltip (the
// product's name), clicked, and the modal results read and closed.
struct TPipeResults {
  double LengthFt = 0.0;
  double DropPsi = 0.0;
  double VelocityFtS = 0.0;
};

class AmmoniaPumpPlantJourney : public TJourney {
protected:
  TPipeResults PipeResults(int Line, const QString& Product) {
    QAbstractButton* found = nullptr;
    for (QAbstractButton* button : Window().findChildren<QAbstractButton*>())
      if (button->isVisible() && button->objectName().startsWith(QStringLiteral("BtnComponent_%1_").arg(Line)) &&
          button->toolTip().contains(Product))
        found = button;
    if (found == nullptr)
      throw EJourney("line " + std::to_string(Line) + " of the station shows no " + Product.toStdString());
    TPipeResults results;
    Dialogs.Expect("the results of " + Product.toStdString(), [&results](QWidget& Popup) {
      results = {ResultRow(Popup, QStringLiteral("[ft]:")), ResultRow(Popup, QStringLiteral("[psi]:")),
                 ResultRow(Popup, QStringLiteral("[ft/s]:"))};
      Popup.close();
    });
    Click(*found);
    return results;
  }
};

TEST_F(AmmoniaPumpPlantJourney, InGermanAndAmericanUnitsA200kWPlantGetsACompleteStationWithHandCheckedFigures) {
  Start();
  RestartIn(QStringLiteral("Deutsch (Deutschland)"));
  ASSERT_TRUE(MenuTitles(Window()).contains(QStringLiteral("Datei"))) << "the program speaks German";
  ChooseMenu(Window(), {Tr("Options"), Tr("Units"), Tr("American")});

  QString massFlow, evaporatingPressure, condensingPressure;
  Dialogs.Expect("the valve-station wizard", [&](QWidget& Wizard) {
    const QString next = Tr("Next") + QStringLiteral(" >");
    for (int step = 0; step < 5 && !ShowsText(Wizard, Tr("Operation conditions")); ++step)
      Click(ButtonCaptioned(Wizard, next));
    auto& refrigerants = Named<QComboBox>(Wizard, QStringLiteral("CBRefrigerant"));
    const QStringList ammonia = ComboItems(refrigerants).filter(QRegularExpression(QStringLiteral("^R717\\b")));
    if (ammonia.size() != 1)
      throw EJourney("the wizard offers no R717: " + ComboItems(refrigerants).join(", ").toStdString());
    Choose(refrigerants, ammonia.front());
    QWidget& capacity = GroupTitled(Wizard, Tr("Capacity:"));
    QWidget& evaporation = GroupTitled(Wizard, Tr("Evaporation:"));
    QWidget& condensation = GroupTitled(Wizard, Tr("Condensation:"));
    Type(FieldBeside(capacity, Tr("Cooling capacity:")), QStringLiteral("56.87"));
    Type(FieldBeside(evaporation, Tr("Temperature:")), QStringLiteral("-31"));
    Type(FieldBeside(condensation, Tr("Temperature:")), QStringLiteral("95"));
    massFlow = TextBeside(capacity, Tr("Mass flow in evaporator:"));
    // The saturation pressures, as the user sees them by asking for the pressure instead.
    for (auto [group, pressure] :
         {std::pair{&evaporation, &evaporatingPressure}, {&condensation, &condensingPressure}}) {
      Choose(ChoiceOf(*group), Tr("Pressure (a):"));
      *pressure = FieldText(*group, Tr("Pressure (a):"));
      Choose(ChoiceOf(*group), Tr("Temperature:"));
    }
    EXPECT_EQ(Number(FieldText(evaporation, Tr("Temperature:"))), -31.0) << "the temperature stays as typed";
    EXPECT_EQ(Number(FieldText(condensation, Tr("Temperature:"))), 95.0) << "the temperature stays as typed";
    Click(ButtonCaptioned(Wizard, Tr("Select")));
  });
  // Every line of this plant is a valve station: no line falls back to single valves (a "No
  // suitable QVZ" message, or one for a line without a product, would be a dialog nobody expects
  // and fail here).
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), Tr("Industrial Applications"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnEvaporatorValveStation")));
  Settle();
  ASSERT_TRUE(Dialogs.Pending().empty());
  RecordProperty("mass_flow", massFlow.toStdString());
  RecordProperty("saturation_pressures",
                 (evaporatingPressure + QStringLiteral(" / ") + condensingPressure).toStdString());

  // 3 x 200 kW / 1374.6 kJ/kg = 0.4365 kg/s = 57.74 lb/min; the screen's two decimals and the
  // 56.87 TR typed (199.998 kW) leave it within 0.01 lb/min; a tenth allows the program's own
  // property equations to differ from the reference table by 0.15 %.
  EXPECT_NEAR(Number(massFlow.section(QLatin1Char(' '), 0, 0)), CirculatedFlow * LbPerMinPerKgPerS, 0.1)
      << massFlow.toStdString();
  // 93.03 kPa = 13.49 psi (a) and 1349.9 kPa = 195.79 psi (a); 0.5 % allows the program's
  // equation of state to differ from the reference's and the screen's rounding.
  for (const auto& [shown, pascal] : {std::pair{evaporatingPressure, 93025.0}, {condensingPressure, 1349940.0}})
    EXPECT_NEAR(Number(shown), pascal * PsiPerPa, 0.005 * pascal * PsiPerPa) << shown.toStdString();

  // The four lines of the station, each with its products.
  for (int line = 0; line < 4; ++line)
    EXPECT_NO_THROW(Named<QAbstractButton>(Window(), QStringLiteral("BtnComponent_%1_0").arg(line))) << "line " << line;

  // The wet return starts with its pipe, which runs within the default velocity of a steel wet
  // return: 10 m/s (32.81 ft/s), the lower of the sample's European (10) and American (11 m/s)
  // defaults. The catalogue's product names show in German too ("DIN-EN pipe DN20" of a steel pipe as
  // "Stahlrohr DIN-EN DN20").
  const TPipeResults wetReturn = PipeResults(1, QStringLiteral("Stahlrohr DIN-EN DN"));
  // Behind it the wet return's valve station: the return-line house with DN125 ends, whose inlet
  // runs nearest the 12 m/s the wizard aims at in a wet return (13.0 m/s; DN150 ends 9.1 m/s).
  bool returnStation = false;
  for (QAbstractButton* button : Window().findChildren<QAbstractButton*>())
    returnStation = returnStation || (button->isVisible() && button->objectName().startsWith(QStringLiteral("BtnComponent_1_")) &&
                                      button->toolTip().contains(QStringLiteral("QVZ-125-4-125D")));
  EXPECT_TRUE(returnStation) << "the wet return holds the station QVZ-125-4-125D";
  RecordProperty("wet_return_velocity_ft_s", std::to_string(wetReturn.VelocityFtS));
  EXPECT_GT(wetReturn.VelocityFtS, 0.0);
  EXPECT_LE(wetReturn.VelocityFtS, 10.0 * FeetPerMetre);

  // The liquid feed's pipe: DIN-EN DN25 (inner diameter 28.5 mm, roughness 0.045 mm, as the sample
  // catalogue gives them), 3 m (9.84 ft) down from the station to the evaporator, carrying the
  // circulated liquid at -35 degC. The catalogue sizes liquid lines for a small saturation drop
  // per metre, so the feed runs at about 1 m/s rather than the 1.6 m/s of DN20.
  const TPipeResults feed = PipeResults(0, QStringLiteral("Stahlrohr DIN-EN DN25"));
  const double diameter = 0.0285, roughness = 0.045e-3, length = 3.0;
  const double velocity = CirculatedFlow / (LiquidDensity * std::numbers::pi / 4.0 * diameter * diameter); // 1.001 m/s
  const double reynolds = LiquidDensity * velocity * diameter / LiquidViscosity;                          // 74 700
  const double friction = ChurchillFrictionFactor(reynolds, roughness / diameter);                          // 0.0247
  const double frictionDrop = friction * length / diameter * LiquidDensity * velocity * velocity / 2.0;   // 0.89 kPa
  const double headGain = LiquidDensity * 9.80665 * length;                                                 // 20.1 kPa
  RecordProperty("liquid_feed_pipe",
                 std::to_string(feed.DropPsi) + " psi at " + std::to_string(feed.VelocityFtS) + " ft/s");
  EXPECT_NEAR(feed.LengthFt, length * FeetPerMetre, 0.005) << "shown to two decimals";
  // 3.28 ft/s; the screen's two decimals and 0.2 % for the liquid density.
  EXPECT_NEAR(feed.VelocityFtS, velocity * FeetPerMetre, 0.02);
  // Downwards the liquid gains its head and loses its friction: 0.129 - 2.917 = -2.79 psi. The
  // tolerance, 0.03 psi, takes the screen's two decimals (0.005), 3 % of the friction drop for
  // Churchill against the program's own friction factor (Colebrook differs by 1 %) and its
  // viscosity, and 0.5 % of the head for the density.
  EXPECT_NEAR(feed.DropPsi, (frictionDrop - headGain) * PsiPerPa, 0.03);

  Dialogs.Expect("the question whether to save", Press(Tr("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
