// The cold-room workflow without the window: the wizard runs for a new room; a cancelled wizard
// leaves the project and the cold-room numbering as they were, a wizard ended with OK adds the
// room under the next number, and the room's page runs the wizard again. The window's New tab
// button reaches it.

#include "app/CColdRoomController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ShellTestSupport.h"
#include "WorkflowTestSupport.h"
#include "app/DCommercialColdRoom.h"
#include "app/FNewSelectionPage.h"
#include "app/MFrostplanner.h"
#include "compressors/CCCPerformanceDB.h"
#include "model/COperatingConditions.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CFrostplannerProject.h"
#include "session/CPreferences.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/compressor/UCCScreenServices.h"
#include "ui/foundation/CItemsPageControl.h"
#include "ui/foundation/UPictureList.h"
#include "ui/foundation/USelectionFrameRegistry.h"
#include "ui/line/QVZTestSupport.h"
#include "ui/station/FCommercialColdRoomApplication.h"
#include "units/CUnitController.h"

namespace fp {
namespace {

// The workflow's fakes, the cold-room wizard's step recorded beside its name.
struct TColdRoomSetup : test::TWorkflowSetup {
  explicit TColdRoomSetup(TUnitController& AUnits) : TWorkflowSetup(AUnits, true) {
    Describe = [this](QDialog& Dialog) {
      if (auto* wizard = dynamic_cast<TCommercialColdRoomDlg*>(&Dialog))
        Modal.push_back("step " + std::to_string(wizard->Step()));
    };
  }
};

TEST(ColdRoomController, CancelLeavesProjectAndCounterAndOKAddsTheNumberedRoom) {
  TUnitController units;
  CreateStandardConverters(units);
  {
    TColdRoomSetup setup(units);
    TColdRoomController rooms(setup.Host());
    for (int run = 0; run < 2; ++run)
      rooms.NewColdRoom();
    EXPECT_EQ(setup.Modal, (std::vector<std::string>{"fp::TCommercialColdRoomDlg", "step 1",
                                                     "fp::TCommercialColdRoomDlg", "step 1"}));
    EXPECT_EQ(setup.Project().SelectionCount(), 0);
    EXPECT_EQ(setup.Presenter.CommColdRoomCount(), 0) << "the next room keeps the number";

    setup.Answer = QDialog::Accepted;
    for (int run = 0; run < 2; ++run)
      rooms.NewColdRoom();
    ASSERT_EQ(setup.Project().SelectionCount(), 2);
    EXPECT_EQ(setup.Presenter.CommColdRoomCount(), 2);
    std::vector<std::string> names;
    for (int i = 0; i < setup.Project().SelectionCount(); ++i) {
      const TFrostplannerSelection& selection = setup.Project().Selection(i);
      EXPECT_EQ(selection.SelectionKind(), TSelectionKind::skColdRoom);
      names.push_back(selection.SelectionName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Cold room 1", "Cold room 2"}));
    EXPECT_EQ(setup.View.Tabs.size(), 2u) << "each room gets its page";
  }
  ResetStandardConverters();
}

// The sample catalogue and compressor database, so that the room's page builds its sub-pages.
class ColdRoomControllerPage : public test::TWithSampleStations {
protected:
  void SetUp() override {
    TWithSampleStations::SetUp();
    if (HasFatalFailure())
      return;
    const std::filesystem::path units = test::BuiltFile("CCPerformanceDB.db3");
    ASSERT_TRUE(GetCCPerformanceDB().LoadCCPerformanceDB(units.string()));
    FPreviousCCServices = SetCCScreenServices({&Columns, nullptr});
  }
  void TearDown() override {
    SetCCScreenServices(FPreviousCCServices);
    ClearSelectionFrames();
    TWithSampleStations::TearDown();
  }

  TCCScreenServices FPreviousCCServices;
};

TEST_F(ColdRoomControllerPage, ThePageRunsTheWizardAgainOverItsRoom) {
  TColdRoomSetup setup(Units);
  setup.Answer = QDialog::Accepted;
  std::unique_ptr<TColdRoomController> rooms;
  std::unique_ptr<TFrameCommercialColdRoom> page;
  // The window's part: the new room's page, made and handed to the workflow to build.
  setup.AddPage = [&](TFrostplannerSelection& Selection) {
    page = std::make_unique<TFrameCommercialColdRoom>(nullptr, Units, nullptr, &Columns);
    ASSERT_TRUE(rooms->BuildPage(*page, Selection));
  };
  rooms = std::make_unique<TColdRoomController>(setup.Host());
  rooms->NewColdRoom();
  ASSERT_EQ(setup.Project().SelectionCount(), 1);
  ASSERT_NE(page, nullptr);
  auto& room = dynamic_cast<TCommercialColdRoom&>(setup.Project().Selection(0));
  EXPECT_EQ(page->Room(), &room);
  EXPECT_EQ(room.SubSystem().Count(), 2) << "the page builds the liquid and the suction line";
  EXPECT_EQ(setup.Progress, std::vector<std::string>{"Creating application"});
  EXPECT_EQ(setup.ProgressSteps, 5) << "unit, controller, liquid line, suction line, room details";

  setup.Modal.clear();
  setup.Answer = QDialog::Rejected;
  page->RunConfirmEdit = [] { return 0; };
  page->EditSelections();
  EXPECT_EQ(setup.Modal, (std::vector<std::string>{"fp::TCommercialColdRoomDlg", "step 1"}));
  EXPECT_EQ(room.SubSystem().Count(), 2) << "a cancelled wizard leaves the room's lines";
  EXPECT_EQ(setup.ConditionsChanged, 0);

  setup.Answer = QDialog::Accepted;
  page->EditSelections();
  EXPECT_EQ(room.SubSystem().Count(), 2);
  EXPECT_EQ(page->Room(), &room) << "the page shows the room again";
  EXPECT_EQ(setup.Project().SelectionCount(), 1);
  EXPECT_EQ(setup.Presenter.CommColdRoomCount(), 1) << "the room keeps its number";
  EXPECT_EQ(room.SelectionName(), "Cold room 1");
  EXPECT_EQ(setup.ConditionsChanged, 1) << "the overview follows the room's new conditions";
  page->SetDeleting(true);
  page.reset();
}

// A room made among other screens (the report's, an opening's) leaves the bar to them, but takes
// longer than the window may stand still: the window runs its events between the room's parts,
// and between each part's widgets and its first calculation. The room is the same.
TEST_F(ColdRoomControllerPage, ARoomMadeAmongOtherScreensLetsTheWindowRunItsEventsBetweenItsParts) {
  TColdRoomSetup setup(Units);
  setup.Answer = QDialog::Accepted;
  std::unique_ptr<TFrameCommercialColdRoom> page;
  setup.AddPage = [&](TFrostplannerSelection&) {};
  TWorkflowHost host = setup.Host();
  host.ProgressShown = [] { return true; };
  // The sub-pages standing at each break.
  std::vector<int> breaks;
  host.RunEvents = [&] { breaks.push_back(page != nullptr ? page->PCSubSystem->count() : -1); };
  TColdRoomController rooms(host);
  rooms.NewColdRoom();
  ASSERT_EQ(setup.Project().SelectionCount(), 1);
  auto& room = dynamic_cast<TCommercialColdRoom&>(setup.Project().Selection(0));
  page = std::make_unique<TFrameCommercialColdRoom>(nullptr, Units, nullptr, &Columns);
  ASSERT_TRUE(rooms.BuildPage(*page, room));
  // Unit, controller, liquid line, suction line, room details; the unit and the lines break
  // once more before they calculate.
  EXPECT_EQ(breaks, (std::vector<int>{1, 1, 2, 3, 3, 4, 4, 5}));
  EXPECT_TRUE(setup.Progress.empty()) << "the bar of the screens around it stays";
  EXPECT_EQ(page->PCSubSystem->count(), 5);
  EXPECT_EQ(page->Room(), &room);
  page->SetDeleting(true);
  page.reset();
}

TEST(ColdRoomController, MakesOnlyTheColdRoomsPage) {
  TUnitController units;
  TColdRoomSetup setup(units);
  TColdRoomController rooms(setup.Host());
  TCommercialColdRoom room(TSelectionKind::skColdRoom);
  TFrameNoScreen other;
  EXPECT_FALSE(rooms.BuildPage(other, room)) << "another kind of screen";
  EXPECT_TRUE(setup.Progress.empty());
}

// The main window over a cold-room workflow's setup, handed to Use.
void WithMainWindow(const std::function<void(TFFrostplanner&, TColdRoomSetup&)>& Use) {
  RegisterProjectSelectionClasses();
  TUnitController units;
  CreateStandardConverters(units);
  {
    TColdRoomSetup setup(units);
    TUnitConvSetList unitSets{units.UnitFamilies(), "", "2.0.0.1", 1, false};
    TFrostplannerServices services;
    services.Units = &units;
    services.UnitSets = &unitSets;
    services.Session = &setup.Folder.Session;
    services.FileDialogs = &setup.Folder.Dialogs;
    services.NewSelectionSession = &setup.Session;
    services.Preferences = &setup.Sessions.Preferences;
    services.RunModal = setup.Host().RunModal;
    TFFrostplanner window(std::move(services));
    Use(window, setup);
  }
  ResetStandardConverters();
}

// The window's New tab: its cold-room button runs the workflow.
TEST(MainWindowColdRoom, TheNewTabsButtonRunsTheWizard) {
  WithMainWindow([](TFFrostplanner& window, TColdRoomSetup& setup) {
    // The page is made when the button is asked for.
    QPushButton* button = window.Products->ColdRoomButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(setup.Modal, (std::vector<std::string>{"fp::TCommercialColdRoomDlg", "step 1"}));
    EXPECT_EQ(window.Project().SelectionCount(), 0);
  });
}

// The largest difference of one colour channel between two pictures of one size; 255 for pictures
// of different sizes.
int LargestChannelDifference(const QImage& A, const QImage& B) {
  if (A.size() != B.size())
    return 255;
  int largest = 0;
  for (int y = 0; y < A.height(); ++y)
    for (int x = 0; x < A.width(); ++x) {
      const QRgb a = A.pixel(x, y);
      const QRgb b = B.pixel(x, y);
      for (const int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b), qAlpha(a) - qAlpha(b)})
        largest = std::max(largest, std::abs(d));
    }
  return largest;
}

// The applications' pictures on the New tab are drawn when their page is first shown, and take
// their room from the start: the page lays out as with the picture in it.
TEST(MainWindowColdRoom, TheNewTabsApplicationPicturesAreDrawnWhenTheirPageIsShown) {
  WithMainWindow([](TFFrostplanner& window, TColdRoomSetup&) {
    window.show();
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PCAdd"));
    ASSERT_NE(pages, nullptr);
    struct TCase {
      const char* Page;
      const char* Label;
      const char* Picture;
    };
    for (const TCase& c : {TCase{"TSIAppl", "ImageIAppl", ":/pictures/evaporator/systemtype_0.svg"},
                           TCase{"TSCAppl", "ImageCAppl", ":/pictures/coldroom/room.svg"}}) {
      auto* page = window.findChild<QWidget*>(QString::fromLatin1(c.Page));
      ASSERT_NE(page, nullptr) << c.Page;
      const QImage drawn = RenderSvgPicture(QString::fromLatin1(c.Picture));
      ASSERT_FALSE(drawn.isNull()) << c.Picture;
      pages->setCurrentWidget(page);
      QApplication::processEvents();
      auto* label = window.findChild<QLabel*>(QString::fromLatin1(c.Label));
      ASSERT_NE(label, nullptr) << c.Label;
      ASSERT_TRUE(label->isVisible()) << c.Label;
      EXPECT_EQ(label->size(), drawn.size()) << c.Label;
      const QImage shown = label->pixmap().toImage().convertToFormat(drawn.format());
      // The same drawing: edges smoothed a shade apart (after some other tests of this program the
      // painter's smoothing comes out up to 3 levels off) are the same picture; a blank or another
      // drawing is not.
      EXPECT_LE(LargestChannelDifference(shown, drawn), 8) << c.Label;
      // The page's panel was sized at the start; with the picture in it, it asks for that size.
      QWidget* panel = label->parentWidget();
      const QSize laidOut = panel->size();
      panel->adjustSize();
      EXPECT_EQ(panel->size(), laidOut) << c.Label;
    }
  });
}

} // namespace
} // namespace fp
