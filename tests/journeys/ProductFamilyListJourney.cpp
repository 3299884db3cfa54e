// A line-component database in the user's data folder (as an update is kept) whose list of
// product families is not its products' own: the first page that reads the products tells the
// user once, and the line is made of the products' own families.

#include <QComboBox>

#include <filesystem>

#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "common/TestSupport.h"
#include "journeys/JourneySupport.h"
#include "journeys/LineScreen.h"
#include "model/CSQLiteConnectionHandler.h"

namespace fp::journey {
namespace {

using ProductFamilyListJourney = TJourney;

TEST_F(ProductFamilyListJourney, AListThatIsNotTheProductsOwnIsToldOnceWhenALineReadsTheProducts) {
  const std::filesystem::path updates = Machine.DataHome() / "Varnolt" / "Frostplanner2";
  std::filesystem::create_directories(updates);
  const std::filesystem::path database = updates / "PerformanceDB.db3";
  std::filesystem::copy_file(fp::test::ProgramFolder() / "PerformanceDB.db3", database);
  {
    TSQLiteConnectionHandler sql(database.string(), false, GetACDatabaseKey());
    sql.SetSQLText("update ProductFamilyIndex set ProductFamily = ProductFamily || ' (listed)' where Position = 1;");
    sql.ExecSQL();
  }
  Start();
  int told = 0;
  Dialogs.Expect("the warning that the listed families are not the products' own", [&told](QWidget& Dialog) {
    ++told;
    const QString text = VisibleTexts(Dialog).join(QLatin1Char(' '));
    EXPECT_TRUE(text.contains(QStringLiteral("are not those of its products"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ProductFamilyIndex"))) << text.toStdString();
    Click(ButtonCaptioned(Dialog, QStringLiteral("OK")));
  });
  NewLineFromDiagram(Window(), QStringLiteral("BitmapDry"), QStringLiteral("Liquid line"));
  QWidget& screen = LineScreen(Window());
  Choose(Named<QComboBox>(screen, QStringLiteral("CBRefrigerant")), QStringLiteral("R404A"));
  AppendFamily(screen, QStringLiteral("Solenoid valves"), QStringLiteral("Solenoid valves brass"));
  EXPECT_TRUE(Dialogs.Pending().empty());
  EXPECT_EQ(told, 1);
  AppendFamily(screen, QStringLiteral("Filter driers"), QStringLiteral("Filter driers solid core"));
  EXPECT_EQ(told, 1) << "told once";
}

} // namespace
} // namespace fp::journey
