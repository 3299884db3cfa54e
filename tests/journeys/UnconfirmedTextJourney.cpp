// A number typed into a field and not confirmed (neither Enter nor Tab), the focus left in the
// field while the user saves, asks for the report or switches units from the menu, which take no
// focus from it: the project goes on with the value the field accepted last. What was typed is
// judged when the field is left, as Enter judges it, with one message at most.

#include <QTabWidget>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "journeys/JourneySupport.h"
#include "selections/CACSelectionLine.h"
#include "selections/CACSelectionSafetyValve.h"
#include "selections/CFrostplannerProject.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/line/USafetyValveSizing.h"

namespace fp::journey {
namespace {

using UnconfirmedText = TJourney;

TEST_F(UnconfirmedText, ASafetyValvesBackPressureTypedButNotConfirmedReachesNeitherReportNorFile) {
  Start();
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Valves and Line Components"));
  Click(ButtonCaptioned(Window(), QStringLiteral("Safety relief valves")));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnVessel")));
  auto* field = dynamic_cast<TCustomNumericalInput*>(&FieldBeside(Window(), QStringLiteral("Back pressure, absolute:")));
  ASSERT_NE(field, nullptr);
  const double accepted = field->Handler().ValueInSI();
  QString units;
  for (const char* set : {"SI", "International", "American"})
    if (MenuItemChecked(Window(), {"Options", "Units", set}))
      units = QString::fromLatin1(set);
  ASSERT_FALSE(units.isEmpty());
  ASSERT_NE(units, QStringLiteral("American"));

  std::vector<std::string> messages;
  Dialogs.Otherwise([&messages](QWidget& Dialog) {
    messages.push_back(DialogText(Dialog).toStdString());
    QTest::keyClick(&Dialog, Qt::Key_Escape);
  });
  const std::filesystem::path saved = Machine.Documents() / "Back pressure.fqprj";
  struct TGesture {
    const char* What;
    std::function<void()> Make;
  };
  const std::vector<TGesture> gestures = {
      {"File > Report", [this] { ChooseMenu(Window(), {"File", "Report"}); }},
      {"Ctrl+S, then File > Report",
       [this, &saved] {
         // Only the first save asks for a file name.
         if (!std::filesystem::exists(saved))
           Dialogs.Expect("the save dialog", TypeFileName(saved));
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
         Settle();
         ChooseMenu(Window(), {"File", "Report"});
       }},
      {"Options > Units > American, then File > Report",
       [this] {
         ChooseMenu(Window(), {"Options", "Units", "American"});
         ChooseMenu(Window(), {"File", "Report"});
       }},
  };
  for (const TGesture& gesture : gestures)
    for (const char* typed : {"-999", "1e9", "1-2e"}) {
      SCOPED_TRACE(std::string(typed) + " typed, then " + gesture.What);
      Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBSelections")));
      field = dynamic_cast<TCustomNumericalInput*>(&FieldBeside(Window(), QStringLiteral("Back pressure, absolute:")));
      ASSERT_NE(field, nullptr);
      messages.clear();
      TypeWithoutLeaving(*field, QString::fromLatin1(typed));
      ASSERT_TRUE(field->hasFocus());
      gesture.Make();
      for (const QString& text : ReportTexts(Window()))
        EXPECT_FALSE(text.contains(QString::fromLatin1(typed))) << text.toStdString();
      EXPECT_LE(messages.size(), 1u);
      Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBSelections")));
      Settle();
      EXPECT_DOUBLE_EQ(field->Handler().ValueInSI(), accepted);
      ChooseMenu(Window(), {"Options", "Units", units});
    }
  // The file saved while a text stood unconfirmed in the field holds the back pressure accepted.
  TFrostplannerProject project;
  project.LoadFromFile(saved.string());
  ASSERT_EQ(project.SelectionCount(), 1);
  auto* line = dynamic_cast<TACSelectionLine*>(&project.GetSelection(0));
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(line->SelectionSafetyValves().P_back() * SVPascalPerBar, accepted, 1e-6);
  // Whether the project still counts as changed is not this journey's matter.
  Dialogs.Otherwise(Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
