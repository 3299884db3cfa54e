// A valve station as an engineer arrives at it: New > Valves and Line Components > QVZ Valve
// station, the liquid line picked on the system diagram, a station of the quick selection, a
// type code pasted and kept as a favourite, another station pasted by its code number, then the
// favourite applied by a double click: the type code, the type string and the code number all
// show the favourite's station.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

class ValveStationJourney : public TJourney {
protected:
  // What the page shows of its station: type code, type string and code number.
  QStringList Station() {
    return {Named<QLineEdit>(Window(), QStringLiteral("EditTypeCode")).text(),
            Named<QLineEdit>(Window(), QStringLiteral("EditTypeString")).text(),
            Named<QLineEdit>(Window(), QStringLiteral("EditCodeNumber")).text()};
  }
};

TEST_F(ValveStationJourney, AFavouriteShowsItsOwnTypeStringAndCodeNumber) {
  Start();
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Valves and Line Components"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnMultifunction")));

  // The line on the diagram: the name under the mouse says which it is.
  QWidget& diagram = Named(Window(), QStringLiteral("ImageLineSelec"));
  QLabel& underMouse = Named<QLabel>(Window(), QStringLiteral("LblMouseMove"));
  const std::optional<QPoint> liquidLine =
      HoverUntil(diagram, [&underMouse] { return underMouse.text() == QStringLiteral("Liquid line"); });
  ASSERT_TRUE(liquidLine.has_value()) << "no place of the diagram is named \"Liquid line\"";
  ClickAt(diagram, liquidLine);

  // A station of the quick selection, then one pasted by its type code.
  DoubleClickCell(Named<QAbstractItemView>(Window(), QStringLiteral("SGResults")), 0, 0);
  CopyToClipboard(QStringLiteral("QVZ-20-4-25DSXFXAXNXXXXX4DXX"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnPasteTypeCode")));
  const QStringList favourite{"QVZ-20-4-25DSXFXAXNXXXXX4DXX", "QVZ 20-4-13", "QP-20405"};
  ASSERT_EQ(Station(), favourite);

  // Kept as a favourite under the name the program proposes.
  Dialogs.Expect("the favourite's name", [](QWidget& Dialog) {
    EXPECT_TRUE(ShowsText(Dialog, QStringLiteral("QVZ 20-4-13 (QP-20405)"))) << VisibleTexts(Dialog).join(" | ").toStdString();
    Click(ButtonCaptioned(Dialog, QStringLiteral("OK")));
  });
  Click(ButtonCaptioned(Window(), QStringLiteral("Add to Favorites")));
  auto& favourites = Named<QListWidget>(Window(), QStringLiteral("LVFavorites"));
  ASSERT_EQ(favourites.count(), 1);

  // Another station by its code number.
  CopyToClipboard(QStringLiteral("QP-20601"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnPasteCodeNumber")));
  ASSERT_EQ(Station(), QStringList({"QVZ-20-6-25ASXFEEHBXRASX61XX", "QVZ 20-6-1", "QP-20601"}));

  // The favourite again: the station it names, with its own type string and code number.
  DoubleClickCell(favourites, 0, 0);
  EXPECT_EQ(Station(), favourite);

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
