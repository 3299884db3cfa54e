// The New tab's evaporator valve station on Qt's offscreen platform: the button opens the wizard,
// and a cancelled wizard leaves the project and the station numbering as they were.

#include "app/MFrostplanner.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ShellTestSupport.h"
#include "model/COperatingConditions.h"
#include "selections/CFrostplannerProject.h"
#include "session/CPreferences.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/USelectionFrameRegistry.h"
#include "units/CUnitController.h"

namespace fp {
namespace {


// No dialog is really shown: RunModal records the class name and returns at once, so each click
// runs through to its end before the next statement.
TEST(MainWindowEvaporatorStation, TheButtonRunsTheWizardAndCancelLeavesTheProjectAlone) {
  RegisterProjectSelectionClasses();
  test::TTestSession sessions;
  test::TProjectFolder folder;
  TUnitController units;
  // Built from the controller's unit families, so units has to be declared first.
  TUnitConvSetList unitSets{units.UnitFamilies(), "", "2.0.0.1", 1, false};
  CreateStandardConverters(units);
  test::TFixedNewSelectionSession newSelection(sessions.List().Items(0), false);
  std::vector<std::string> modal;
  TFrostplannerServices services;
  services.Units = &units;
  services.UnitSets = &unitSets;
  services.Session = &folder.Session;
  services.FileDialogs = &folder.Dialogs;
  services.NewSelectionSession = &newSelection;
  services.Preferences = &sessions.Preferences;
  // The cast makes the lambda return a plain int and not QDialog's enumeration type.
  services.RunModal = [&modal](QDialog& Dialog) {
    modal.push_back(Dialog.metaObject()->className());
    return int(QDialog::Rejected);
  };
  {
    // The move gives up only the services structure; the objects it points to remain locals of the
    // test and outlive the window, which ends with this block.
    TFFrostplanner window(std::move(services));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("BtnEvaporatorValveStation"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    // Both application pages show what their button makes.
    for (const char* name : {"ImageIAppl", "ImageCAppl"}) {
      // A missing label ends the test before the pointer is used, and the streamed name tells
      // which of the two pages failed.
      auto* picture = window.findChild<QLabel*>(QString::fromLatin1(name));
      ASSERT_NE(picture, nullptr) << name;
      EXPECT_FALSE(picture->pixmap().isNull()) << name;
    }
    // Two runs, so that a number used up or a selection left by the first cancelled wizard would
    // show in the counts below.
    for (int run = 0; run < 2; ++run)
      button->click();
    EXPECT_EQ(modal, (std::vector<std::string>{"fp::TEvaporatorValveStationDlg", "fp::TEvaporatorValveStationDlg"}));
    EXPECT_EQ(window.Project().SelectionCount(), 0);
    EXPECT_EQ(window.Presenter().EvapValveStationCount(), 0) << "the next station keeps the number";
  }
  // The window is already gone at this point, so the shared registrations can be reset for the
  // tests that follow.
  ClearSelectionFrames();
  ResetStandardConverters();
}

} // namespace
} // namespace fp
