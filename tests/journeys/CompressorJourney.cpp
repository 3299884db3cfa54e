// A compressor for an R404A plant as an engineer looks for one: the conditions typed, the
// refrigerant narrowed to R404A, the candidates compared, and every refrigerant ticked again.

#include <QLineEdit>
#include <QTabWidget>

#include <cmath>
#include <string>

#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

class CompressorJourney : public TJourney {
protected:
  // Starts the program and opens a new compressor page from the window's product tabs at once.
  QWidget& StartAndOpenACompressorPage() {
    Start();
    auto& products = Named<QTabWidget>(Window(), QStringLiteral("PCAdd"));
    ChooseTab(products, QStringLiteral("COMPRESSORS AND CONDENSING UNITS"));
    Click(ButtonCaptioned(*products.currentWidget(), QStringLiteral("Compressors")));
    return *Named<QTabWidget>(Window(), QStringLiteral("PCSelections")).currentWidget();
  }
};

// -10 degC evaporating, 45 degC condensing, 20 kW.
void TypeTheConditions(QWidget& Screen) {
  Type(FieldBeside(GroupTitled(Screen, QStringLiteral("Evaporation:")), QStringLiteral("Dew point temperature:")),
       QStringLiteral("-10"));
  Type(FieldBeside(GroupTitled(Screen, QStringLiteral("Condensation:")), QStringLiteral("Bubble point temperature:")),
       QStringLiteral("45"));
  Type(FieldBeside(Screen, QStringLiteral("Cooling capacity:")), QStringLiteral("20"));
}

// The candidates grid of the compressor screen: the visible view with a "Cooling [kW]" column.
QAbstractItemView& Candidates(QWidget& Screen) {
  for (QAbstractItemView* view : Screen.findChildren<QAbstractItemView*>())
    if (view->isVisible() && ColumnStartingWith(*view, QStringLiteral("Cooling [kW]")) >= 0)
      return *view;
  throw EJourney("the compressor screen shows no candidates");
}

QString CondensingTemperature(QWidget& Screen) {
  return qobject_cast<QLineEdit*>(&FieldBeside(GroupTitled(Screen, QStringLiteral("Condensation:")),
                                               QStringLiteral("Bubble point temperature:")))
      ->text();
}

TEST_F(CompressorJourney, R404AAtMinus10And45For20kWAndEveryRefrigerantAgain) {
  QWidget& screen = StartAndOpenACompressorPage();
  QWidget& refrigerants = GroupTitled(screen, QStringLiteral("Refrigerant:"));
  EXPECT_TRUE(TickItems(refrigerants).contains(QStringLiteral("R449A")));

  // Every refrigerant ticked, R744 among them: 45 degC stays 45 degC, R744's critical point
  // (31 degC) does not cut it.
  TypeTheConditions(screen);
  EXPECT_EQ(CondensingTemperature(screen), QStringLiteral("45.0"));

  // R404A alone, then every refrigerant again: the condensing temperature the user typed stays.
  Tick(refrigerants, {{QStringLiteral("All"), false}, {QStringLiteral("R404A"), true}});
  EXPECT_EQ(CondensingTemperature(screen), QStringLiteral("45.0"));
  Tick(refrigerants, {{QStringLiteral("All"), true}});
  EXPECT_EQ(CondensingTemperature(screen), QStringLiteral("45.0"));
  for (const std::string& seen : Dialogs.Seen())
    EXPECT_EQ(seen.find("were moved to"), std::string::npos) << "nothing was moved, so nothing was said: " << seen;

  // R404A alone: its candidates, and the one nearest 20 kW recommended (marked green).
  Tick(refrigerants, {{QStringLiteral("All"), false}, {QStringLiteral("R404A"), true}});
  QAbstractItemView& candidates = Candidates(screen);
  const int cooling = ColumnStartingWith(candidates, QStringLiteral("Cooling [kW]"));
  const int refrigerant = ColumnStartingWith(candidates, QStringLiteral("Refrigerant"));
  const int rows = candidates.model()->rowCount();
  EXPECT_GE(rows, 1) << "R404A compressors for -10/45 degC";
  int recommended = -1;
  int nearest = -1;
  for (int row = 0; row < rows; ++row) {
    EXPECT_EQ(CellText(candidates, row, refrigerant), QStringLiteral("R404A"));
    if (candidates.model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>() == QColor(0x7C, 0xCA, 0x62))
      recommended = row;
    const double kW = CellText(candidates, row, cooling).toDouble();
    if (nearest < 0 || std::abs(kW - 20.0) < std::abs(CellText(candidates, nearest, cooling).toDouble() - 20.0))
      nearest = row;
  }
  EXPECT_EQ(recommended, nearest) << "the candidate nearest 20 kW is the recommended one";

  // American units and back: the typed temperature and every candidate shown in the units
  // chosen, and the way back shows every text as it was.
  const auto shown = [&screen] {
    QStringList texts = VisibleTexts(screen);
    for (QAbstractItemView* view : screen.findChildren<QAbstractItemView*>())
      if (view->isVisible())
        texts << RowTexts(*view);
    return texts;
  };
  ChooseMenu(Window(), {QStringLiteral("Options"), QStringLiteral("Units"), QStringLiteral("International")});
  const QStringList international = shown();
  ChooseMenu(Window(), {QStringLiteral("Options"), QStringLiteral("Units"), QStringLiteral("American")});
  EXPECT_EQ(CondensingTemperature(screen), QStringLiteral("113.0")) << "45 degC in degF";
  // (Electrical power stays in kW in American units.)
  const QString american = shown().join(QLatin1Char('\n'));
  EXPECT_TRUE(american.contains(QStringLiteral("Cooling capacity [TR]"))) << american.toStdString();
  EXPECT_FALSE(american.contains(QStringLiteral("Cooling [kW]"))) << "the candidates' capacity column too";
  ChooseMenu(Window(), {QStringLiteral("Options"), QStringLiteral("Units"), QStringLiteral("International")});
  EXPECT_EQ(shown(), international);
  EXPECT_EQ(CondensingTemperature(screen), QStringLiteral("45.0"));

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

// The compressor database is read when its products are first asked for, not at the start: a
// user who opens a compressor page as soon as the window is there finds every refrigerant and
// the candidates of the database, and no message.
TEST_F(CompressorJourney, APageOpenedAtOnceAfterTheStartOffersTheDatabasesProducts) {
  QWidget& screen = StartAndOpenACompressorPage();
  QWidget& refrigerants = GroupTitled(screen, QStringLiteral("Refrigerant:"));
  const QStringList offered = TickItems(refrigerants);
  for (const QString& refrigerant : {QStringLiteral("R404A"), QStringLiteral("R449A")})
    EXPECT_TRUE(offered.contains(refrigerant)) << refrigerant.toStdString();
  TypeTheConditions(screen);
  EXPECT_GE(Candidates(screen).model()->rowCount(), 1) << "compressors for -10/45 degC";
  EXPECT_EQ(Dialogs.MessagesSeen(), 0);
}

} // namespace
} // namespace fp::journey
