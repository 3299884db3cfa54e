// The evaporator-station workflow without the window: the wizard runs for a new station, and a
// cancelled wizard leaves the project and the station numbering as they were. The window's New
// tab button reaches it.

#include "app/CEvapStationController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <string>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "ShellTestSupport.h"
#include "WorkflowTestSupport.h"
#include "app/FNewSelectionPage.h"
#include "app/MFrostplanner.h"
#include "model/COperatingConditions.h"
#include "selections/CFrostplannerProject.h"
#include "selections/CIndustrialValveStation.h"
#include "session/CPreferences.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/USelectionFrameRegistry.h"
#include "units/CUnitController.h"

namespace fp {
namespace {

TEST(EvapStationController, ACancelledWizardLeavesTheProjectAndTheNumberingAlone) {
  TUnitController units;
  CreateStandardConverters(units);
  {
    test::TWorkflowSetup setup(units, false);
    TEvapStationController stations(setup.Host());
    for (int run = 0; run < 2; ++run)
      stations.NewEvaporatorValveStation();
    EXPECT_EQ(setup.Modal, (std::vector<std::string>{"fp::TEvaporatorValveStationDlg", "fp::TEvaporatorValveStationDlg"}));
    EXPECT_EQ(setup.Project().SelectionCount(), 0);
    EXPECT_TRUE(setup.View.Tabs.empty());
    EXPECT_EQ(setup.Presenter.EvapValveStationCount(), 0) << "the next station keeps the number";
    EXPECT_EQ(setup.Busy, 0);
  }
  ResetStandardConverters();
}

TEST(EvapStationController, MakesOnlyTheStationsPageAndNothingWithoutNewSelections) {
  TUnitController units;
  test::TWorkflowSetup setup(units, false);
  TWorkflowHost host = setup.Host();
  TEvapStationController stations(host);
  TIndustrialValveStation station(TSelectionKind::skIndEvapValveStation);
  TFrameNoScreen other;
  EXPECT_FALSE(stations.BuildPage(other, station)) << "another kind of screen";

  // A window without the session's facts offers no new selections: the command does nothing.
  host.NewSelection = nullptr;
  TEvapStationController none(host);
  none.NewEvaporatorValveStation();
  EXPECT_TRUE(setup.Modal.empty());
  EXPECT_TRUE(setup.Progress.empty());
}

// The window's New tab: its evaporator-station button runs the workflow, and both application
// pages show what their button makes.
TEST(MainWindowEvaporatorStation, TheNewTabsButtonRunsTheWizard) {
  RegisterProjectSelectionClasses();
  TUnitController units;
  CreateStandardConverters(units);
  {
    test::TWorkflowSetup setup(units, false);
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
    // The page is made when the button is asked for.
    QPushButton* button = window.Products->EvaporatorValveStationButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    // Each page's picture is drawn when the page is shown.
    window.show();
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PCAdd"));
    ASSERT_NE(pages, nullptr);
    for (const auto& [page, name] : {std::pair{"TSIAppl", "ImageIAppl"}, std::pair{"TSCAppl", "ImageCAppl"}}) {
      pages->setCurrentWidget(window.findChild<QWidget*>(QString::fromLatin1(page)));
      QApplication::processEvents();
      auto* picture = window.findChild<QLabel*>(QString::fromLatin1(name));
      ASSERT_NE(picture, nullptr) << name;
      EXPECT_FALSE(picture->pixmap().isNull()) << name;
    }
    button->click();
    EXPECT_EQ(setup.Modal, std::vector<std::string>{"fp::TEvaporatorValveStationDlg"});
    EXPECT_EQ(window.Project().SelectionCount(), 0);
    EXPECT_EQ(window.Presenter().EvapValveStationCount(), 0);
  }
  ClearSelectionFrames();
  ResetStandardConverters();
}

} // namespace
} // namespace fp
