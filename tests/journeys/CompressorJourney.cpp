// A compressor for an R404A plant as an engineer looks for one: the refrigerant narrowed to R404A,
// the conditions typed, every refrigerant ticked (which holds them to the range all share), and
// the candidates compared.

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

  // R404A alone: 45 degC lies within its range and stays as typed.
  Tick(refrigerants, {{QStringLiteral("All"), false}, {QStringLiteral("R404A"), true}});
  TypeTheConditions(screen);
  EXPECT_EQ(CondensingTemperature(screen), QStringLiteral("45.0"));

  // Every refrigerant ticked, R744 among them: the inputs are held to what all of them cover,
  // below R744's critical point (31 degC), and the user is told what they became.
  Dialogs.Expect("the temperatures moved into the refrigerants' common range",
                 Press(QStringLiteral("OK"), QStringLiteral("were moved to")));
  Tick(refrigerants, {{QStringLiteral("All"), true}});
  EXPECT_LT(CondensingTemperature(screen).toDouble(), 31.0) << CondensingTemperature(screen).toStdString();

  // R404A alone again: the moved temperature lies within its range too, and 45 degC is typed again.
  Tick(refrigerants, {{QStringLiteral("All"), false}, {QStringLiteral("R404A"), true}});
  EXPECT_LT(CondensingTemperature(screen).toDouble(), 31.0) << CondensingTemperature(screen).toStdString();
  TypeTheConditions(screen);
  EXPECT_EQ(CondensingTemperature(screen), QStringLiteral("45.0"));

  // Its candidates, and the one nearest 20 kW recommended (marked green).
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
  // 45 degC lies beyond R744's critical point, so the search is narrowed to R404A first.
  Tick(refrigerants, {{QStringLiteral("All"), false}, {QStringLiteral("R404A"), true}});
  TypeTheConditions(screen);
  EXPECT_GE(Candidates(screen).model()->rowCount(), 1) << "R404A compressors for -10/45 degC";
  EXPECT_EQ(Dialogs.MessagesSeen(), 0);
}

} // namespace
} // namespace fp::journey
