// A commercial cold room as an engineer defines it: New > Commercial Applications > Cold Room,
// the load typed in by hand, the wizard's steps to "Select"; then "Edit selections..." >
// "Wizard" over the same room, twice, and the report and the bill of materials of the room; the
// condenser's ambient the engineer typed, kept when the room is edited again.

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

#include "journeys/JourneySupport.h"
#include "model/COperatingConditions.h"
#include "properties/UPhysicalUnits.h"
#include "selections/CFrostplannerProject.h"
#include "selections/CFrostplannerSelection.h"
#include "ui/foundation/FReport.h"

namespace fp::journey {
namespace {

class ColdRoomJourney : public TJourney {
protected:
  // The wizard from its first step: the load typed in by hand, then the unit and the conditions
  // as the wizard proposes them.
  static void WalkTheWizard(QWidget& Wizard) {
    Click(ButtonCaptioned(Wizard, QStringLiteral("Manually Define Cold Room Load...")));
    Click(ButtonCaptioned(Wizard, QStringLiteral("Next >")));
    Click(ButtonCaptioned(Wizard, QStringLiteral("Next >")));
    Click(ButtonCaptioned(Wizard, QStringLiteral("Select")));
  }

  void NewColdRoom() {
    Dialogs.Expect("the cold-room wizard", WalkTheWizard);
    ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Commercial Applications"));
    Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnCApplColdRoom")));
  }

  void WizardAgain() {
    Dialogs.Expect("the question how to edit", Press(QStringLiteral("Wizard")));
    Dialogs.Expect("the cold-room wizard again", WalkTheWizard);
    Click(ButtonCaptioned(Window(), QStringLiteral("Edit selections...")));
  }

  // The products of a line of the room's summary, as its grid's picture row names them; the
  // pipes are left out (the bill leaves out piping unless asked).
  QStringList LineProducts(const char* Panel) {
    auto& grid = Named<QAbstractItemView>(Named(Window(), QString::fromLatin1(Panel)), QStringLiteral("SGLine"));
    QStringList products;
    for (int column = 1; column < grid.model()->columnCount(); ++column)
      if (const QString caption = CellText(grid, 1, column); !caption.isEmpty() && !caption.contains("pipe"))
        products << caption;
    return products;
  }
};

bool AnyContains(const QStringList& Texts, const QString& Text) {
  return std::any_of(Texts.begin(), Texts.end(), [&Text](const QString& Shown) { return Shown.contains(Text); });
}

TEST_F(ColdRoomJourney, TheWizardRunsAgainOverTheRoomAndTheReportsListItsLineComponents) {
  Start();
  NewColdRoom();
  QTabWidget& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  ASSERT_TRUE(TabCaptions(tabs).contains(QStringLiteral("Cold room 1"))) << TabCaptions(tabs).join(" | ").toStdString();

  // The room's lines are built anew each time while the page still shows the old ones.
  WizardAgain();
  WizardAgain();
  EXPECT_EQ(TabCaptions(tabs).count(QStringLiteral("Cold room 1")), 1);
  ASSERT_TRUE(ShowsText(Window(), QStringLiteral("Edit selections...")));
  const QStringList liquid = LineProducts("PanelLiquidLine");
  ASSERT_FALSE(liquid.isEmpty()) << "the liquid line of the summary shows no products";

  // The report prints both lines with their products, though the summary shows their grids.
  Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBReport")));
  const QStringList report = ReportTexts(Window());
  EXPECT_EQ(report.count(QStringLiteral("Line total")), 2) << report.join(" | ").toStdString();
  for (const QString& product : liquid)
    EXPECT_TRUE(AnyContains(report, product)) << product.toStdString() << " is not in the report";

  // The bill of materials lists every product of the liquid line after the unit and controller.
  Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBBOM")));
  const QStringList bill = RowTexts(*Window().Report().SGReport());
  EXPECT_TRUE(AnyContains(bill, QStringLiteral("Condensing unit:"))) << bill.join("\n").toStdString();
  for (const QString& product : liquid)
    EXPECT_TRUE(AnyContains(bill, product)) << product.toStdString() << " is not in the bill:\n"
                                            << bill.join("\n").toStdString();

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

// The engineer's condenser stands in a yard at 35 degC: typed on the conditions step, it stays
// there when the room is edited again to take another refrigerant, and the room's unit is
// searched at it.
TEST_F(ColdRoomJourney, TheAmbientTypedForTheCondenserStaysWhenTheRoomTakesAnotherRefrigerant) {
  Start();
  const auto ambient = [](QWidget& Wizard) -> QWidget& {
    return FieldBeside(GroupTitled(Wizard, QStringLiteral("Condensation:")), QStringLiteral("Ambient temperature:"));
  };
  // Another of the refrigerants the unit step offers: the one after the room's.
  const auto chooseAnotherRefrigerant = [](QWidget& Wizard) {
    QComboBox& refrigerants = Named<QComboBox>(Wizard, QStringLiteral("CBRefrigerant"));
    const QStringList offered = ComboItems(refrigerants);
    ASSERT_GE(offered.size(), 2) << offered.join(", ").toStdString();
    Choose(refrigerants, offered.at((offered.indexOf(refrigerants.currentText()) + 1) % offered.size()));
  };
  QString first;
  Dialogs.Expect("the cold-room wizard", [&](QWidget& Wizard) {
    Click(ButtonCaptioned(Wizard, QStringLiteral("Manually Define Cold Room Load...")));
    Click(ButtonCaptioned(Wizard, QStringLiteral("Next >")));
    first = Named<QComboBox>(Wizard, QStringLiteral("CBRefrigerant")).currentText();
    Click(ButtonCaptioned(Wizard, QStringLiteral("Next >")));
    EXPECT_EQ(StandsFor(*qobject_cast<QLineEdit*>(&ambient(Wizard))), QStringLiteral("32.0"))
        << "the wizard's proposal";
    Type(ambient(Wizard), QStringLiteral("35"));
    Click(ButtonCaptioned(Wizard, QStringLiteral("Select")));
  });
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Commercial Applications"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnCApplColdRoom")));

  Dialogs.Expect("the question how to edit", Press(QStringLiteral("Wizard")));
  Dialogs.Expect("the cold-room wizard again", [&](QWidget& Wizard) {
    Click(ButtonCaptioned(Wizard, QStringLiteral("Manually Define Cold Room Load...")));
    Click(ButtonCaptioned(Wizard, QStringLiteral("Next >")));
    EXPECT_EQ(Named<QComboBox>(Wizard, QStringLiteral("CBRefrigerant")).currentText(), first);
    chooseAnotherRefrigerant(Wizard);
    Click(ButtonCaptioned(Wizard, QStringLiteral("Next >")));
    EXPECT_EQ(StandsFor(*qobject_cast<QLineEdit*>(&ambient(Wizard))), QStringLiteral("35.0"));
    Click(ButtonCaptioned(Wizard, QStringLiteral("Select")));
  });
  Click(ButtonCaptioned(Window(), QStringLiteral("Edit selections...")));
  const TFrostplannerProject& project = Window().Project();
  ASSERT_EQ(project.SelectionCount(), 1);
  EXPECT_NEAR(project.GetSelection(0).OperatingConditions().CondOpCond().Tamb, ZeroCelsius + 35.0, 1e-9);
  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
