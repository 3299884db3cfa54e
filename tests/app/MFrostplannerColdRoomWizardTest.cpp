// The New tab's cold room on Qt's offscreen platform: the button opens the cold-room wizard; a
// cancelled wizard leaves the project and the cold-room numbering as they were, and a wizard
// ended with OK adds the room under the next number.

#include "app/MFrostplanner.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ShellTestSupport.h"
#include "model/COperatingConditions.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CFrostplannerProject.h"
#include "session/CPreferences.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/USelectionFrameRegistry.h"
#include "units/CUnitController.h"

namespace fp {
namespace {

TEST(MainWindowColdRoom, CancelLeavesProjectAndCounterAndOKAddsTheNumberedRoom) {
  RegisterProjectSelectionClasses();
  test::TTestSession sessions;
  test::TProjectFolder folder;
  TUnitController units;
  TUnitConvSetList unitSets{units.UnitFamilies(), "", "2.0.0.1", 1, false};
  CreateStandardConverters(units);
  test::TFixedNewSelectionSession newSelection(sessions.List().Items(0), true);
  std::vector<std::string> modal;
  int answer = QDialog::Rejected;
  TFrostplannerServices services;
  services.Units = &units;
  services.UnitSets = &unitSets;
  services.Session = &folder.Session;
  services.FileDialogs = &folder.Dialogs;
  services.NewSelectionSession = &newSelection;
  services.Preferences = &sessions.Preferences;
  services.RunModal = [&modal, &answer](QDialog& Dialog) {
    modal.push_back(Dialog.metaObject()->className());
    return answer;
  };
  {
    TFFrostplanner window(std::move(services));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("BtnCApplColdRoom"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    for (int run = 0; run < 2; ++run)
      button->click();
    EXPECT_EQ(modal, (std::vector<std::string>{"fp::TCommercialColdRoomDlg", "fp::TCommercialColdRoomDlg"}));
    EXPECT_EQ(window.Project().SelectionCount(), 0);
    EXPECT_EQ(window.Presenter().CommColdRoomCount(), 0) << "the next room keeps the number";

    answer = QDialog::Accepted;
    for (int run = 0; run < 2; ++run)
      button->click();
    ASSERT_EQ(window.Project().SelectionCount(), 2);
    EXPECT_EQ(window.Presenter().CommColdRoomCount(), 2);
    std::vector<std::string> names;
    for (int i = 0; i < window.Project().SelectionCount(); ++i) {
      const TFrostplannerSelection& selection = window.Project().Selection(i);
      EXPECT_EQ(selection.SelectionKind(), TSelectionKind::skColdRoom);
      names.push_back(selection.SelectionName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Cold room 1", "Cold room 2"}));
    EXPECT_EQ(window.SelectionTabCount(), 2);
  }
  ClearSelectionFrames();
  ResetStandardConverters();
}

} // namespace
} // namespace fp
