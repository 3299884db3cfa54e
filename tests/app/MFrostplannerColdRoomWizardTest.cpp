// The New tab's cold room on Qt's offscreen platform: the button opens the cold-room wizard; a
// cancelled wizard leaves the project and the cold-room numbering as they were, a wizard ended
// with OK adds the room under the next number, and the room's page runs the wizard again.

#include "app/MFrostplanner.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include <filesystem>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ShellTestSupport.h"
#include "model/COperatingConditions.h"
#include "app/DCommercialColdRoom.h"
#include "compressors/CCCPerformanceDB.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CFrostplannerProject.h"
#include "session/CPreferences.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/compressor/UCCScreenServices.h"
#include "ui/foundation/USelectionFrameRegistry.h"
#include "ui/line/QVZTestSupport.h"
#include "ui/station/FCommercialColdRoomApplication.h"
#include "units/CUnitController.h"

namespace fp {
namespace {

// What the window is given, its modal dialogs recorded (the cold-room wizard with its step) and
// answered with Answer.
struct TColdRoomWindowSetup {
  // Member order matters here: Sessions is declared before NewSelection, whose initializer already
  // reads the first preference set out of Sessions.List().
  explicit TColdRoomWindowSetup(TUnitController& AUnits)
      : Units(AUnits), UnitSets{AUnits.UnitFamilies(), "", "2.0.0.1", 1, false},
        NewSelection(Sessions.List().Items(0), true) {}
  // The services hold plain pointers into this object, and the RunModal lambda captures this, so
  // the setup must outlive every window built from them.
  TFrostplannerServices Services() {
    TFrostplannerServices services;
    services.Units = &Units;
    services.UnitSets = &UnitSets;
    services.Session = &Folder.Session;
    services.FileDialogs = &Folder.Dialogs;
    services.NewSelectionSession = &NewSelection;
    services.Preferences = &Sessions.Preferences;
    services.RunModal = [this](QDialog& Dialog) {
      Modal.push_back(Dialog.metaObject()->className());
      // Only the cold-room wizard adds a second entry, so one run of it records two strings, the
      // class name and then "step 1", while another dialog would record its class name alone.
      if (auto* wizard = dynamic_cast<TCommercialColdRoomDlg*>(&Dialog))
        Modal.push_back("step " + std::to_string(wizard->Step()));
      return Answer;
    };
    return services;
  }

  // Held by reference, so the caller's controller has to live longer than the setup.
  TUnitController& Units;
  test::TTestSession Sessions;
  test::TProjectFolder Folder;
  TUnitConvSetList UnitSets;
  test::TFixedNewSelectionSession NewSelection;
  std::vector<std::string> Modal;
  // Read anew each time a dialog is run, so a test can change the outcome for a window that
  // already exists.
  int Answer = QDialog::Rejected;
};

TEST(MainWindowColdRoom, CancelLeavesProjectAndCounterAndOKAddsTheNumberedRoom) {
  RegisterProjectSelectionClasses();
  // The rooms' tabs here are plain ones, whatever screens an earlier test registered.
  ClearSelectionFrames();
  TUnitController units;
  CreateStandardConverters(units);
  TColdRoomWindowSetup setup(units);
  std::vector<std::string>& modal = setup.Modal;
  {
    TFFrostplanner window(setup.Services());
    auto* button = window.findChild<QPushButton*>(QStringLiteral("BtnCApplColdRoom"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    // The second click shows that a cancelled run leaves nothing behind for the next one: the
    // wizard must open at step 1 again.
    for (int run = 0; run < 2; ++run)
      button->click();
    EXPECT_EQ(modal, (std::vector<std::string>{"fp::TCommercialColdRoomDlg", "step 1", "fp::TCommercialColdRoomDlg",
                                               "step 1"}));
    EXPECT_EQ(window.Project().SelectionCount(), 0);
    EXPECT_EQ(window.Presenter().CommColdRoomCount(), 0) << "the next room keeps the number";

    // The same window is used on purpose: after two cancelled runs the counter is still 0, so the
    // two accepted runs must give "Cold room 1" and "Cold room 2", not 3 and 4.
    setup.Answer = QDialog::Accepted;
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
  // Runs after the inner block has destroyed the window, so no window is left when the
  // process-wide registrations are taken back.
  ClearSelectionFrames();
  ResetStandardConverters();
}

// The sample catalogue and compressor database, so that the room's page builds its sub-pages.
class MainWindowColdRoomPage : public test::TWithSampleStations {
protected:
  void SetUp() override {
    TWithSampleStations::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so it has to be checked
    // here before the database is loaded.
    if (HasFatalFailure())
      return;
    const std::filesystem::path units = test::BuiltFile("CCPerformanceDB.db3");
    ASSERT_TRUE(GetCCPerformanceDB().LoadCCPerformanceDB(units.string()));
    // The services are shared by the whole process; the previous ones are kept so that TearDown
    // can put them back for later tests.
    FPreviousCCServices = SetCCScreenServices({&Columns, nullptr});
  }
  // Undone in the reverse order of SetUp, with the base class last, because the screen services
  // and the frame factory refer to members of the fixture.
  void TearDown() override {
    SetCCScreenServices(FPreviousCCServices);
    ClearSelectionFrames();
    TWithSampleStations::TearDown();
  }

  TCCScreenServices FPreviousCCServices;
};

TEST_F(MainWindowColdRoomPage, ThePageRunsTheWizardAgainOverItsRoom) {
  RegisterProjectSelectionClasses();
  // The factory captures the fixture and uses its Units and Columns, so the registration must not
  // outlast the test; TearDown clears it. The cast gives the lambda the base pointer as its return
  // type.
  RegisterSelectionFrame(TSelectionKind::skColdRoom, [this](TFrostplannerSelection&, QWidget* Parent) {
    return static_cast<TSelectionFrame*>(new TFrameCommercialColdRoom(Parent, Units, nullptr, &Columns));
  });
  TColdRoomWindowSetup setup(Units);
  setup.Answer = QDialog::Accepted;
  std::vector<std::string>& modal = setup.Modal;
  int& answer = setup.Answer;
  {
    TFFrostplanner window(setup.Services());
    window.findChild<QPushButton*>(QStringLiteral("BtnCApplColdRoom"))->click();
    ASSERT_EQ(window.Project().SelectionCount(), 1);
    auto* page = dynamic_cast<TFrameCommercialColdRoom*>(window.FrameOfTab(0));
    ASSERT_NE(page, nullptr);
    // A cast to a reference throws std::bad_cast when the selection is of another type, so the
    // test fails here instead of going on with a wrong object.
    auto& room = dynamic_cast<TCommercialColdRoom&>(window.Project().Selection(0));
    EXPECT_EQ(page->Room(), &room);
    EXPECT_EQ(room.SubSystem().Count(), 2) << "the page builds the liquid and the suction line";

    // Drops the entries of the run that created the room, so the next comparison sees the second
    // run alone.
    modal.clear();
    answer = QDialog::Rejected;
    // Stands in for the page's confirmation with a fixed result, so that no question waits for a
    // user and EditSelections goes on to the wizard.
    page->RunConfirmEdit = [] { return 0; };
    page->EditSelections();
    EXPECT_EQ(modal, (std::vector<std::string>{"fp::TCommercialColdRoomDlg", "step 1"}));
    EXPECT_EQ(room.SubSystem().Count(), 2) << "a cancelled wizard leaves the room's lines";

    answer = QDialog::Accepted;
    page->EditSelections();
    // Still the liquid and the suction line: a run that added its lines to the existing ones would
    // give 4.
    EXPECT_EQ(room.SubSystem().Count(), 2);
    EXPECT_EQ(window.Project().SelectionCount(), 1);
    EXPECT_EQ(window.Presenter().CommColdRoomCount(), 1) << "the room keeps its number";
    EXPECT_EQ(room.SelectionName(), "Cold room 1");
  }
}

} // namespace
} // namespace fp
