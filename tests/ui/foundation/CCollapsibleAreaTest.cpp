/*
 * Folds and opens the collapsible areas of a page and checks what the user then sees. The fold
 * state is first tested alone, then wired to a real splitter in a fixture, where a toggle has to
 * move the height between results and details, switch the curves and call back on opening. The
 * last test covers the area for the conditions, which sits in a plain layout and hides its bar
 * while open. Events are processed after each toggle, before any size or visibility is read.
 */
#include "ui/foundation/CCollapsibleArea.h"

#include <QApplication>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ui/foundation/CMinMaxPanel.h"

namespace fp {
namespace {

TEST(DetailsFold, FoldingStopsTheCurvesAndRemembersTheHeightThatOpeningGivesBack) {
  // The constructor argument is the starting answer of CreatePLPlots. Minimized stores the height
  // it is given, and Maximized returns that height and turns the curves on.
  TDetailsFold fold(false);
  EXPECT_FALSE(fold.CreatePLPlots()) << "a page without curves starts with none";
  fold.Minimized(240);
  EXPECT_FALSE(fold.CreatePLPlots());
  EXPECT_EQ(fold.Maximized(), 240);
  EXPECT_TRUE(fold.CreatePLPlots());
}

// The results over the details in a splitter, as the component pages have them.
class CollapsibleDetails : public ::testing::Test {
protected:
  CollapsibleDetails() {
    FWindow.resize(600, 600);
    auto* layout = new QVBoxLayout(&FWindow);
    // Created without a parent; adding it to the layout below hands it to FWindow, which deletes
    // it together with its panes.
    FSplitter = new QSplitter(Qt::Vertical);
    FResults = new QWidget();
    FSplitter->addWidget(FResults);
    FDetails = new QWidget();
    FArea = MakeDetailsArea(FDetails);
    FSplitter->addWidget(FArea.Parent);
    layout->addWidget(FSplitter);
    ConnectDetailsFold(FArea, *FSplitter, FFold, [this] { ++FOpened; });
    FWindow.show();
    QApplication::processEvents();
    // The sizes are real only once the window is shown and laid out. Results get 200 and the
    // details the rest, so the total stays unchanged.
    const int total = FSplitter->sizes()[0] + FSplitter->sizes()[1];
    FSplitter->setSizes({200, total - 200});
    QApplication::processEvents();
  }

  void Toggle() {
    FArea.MinMax->Toggle();
    QApplication::processEvents();
  }

  QWidget FWindow;
  QSplitter* FSplitter = nullptr;
  QWidget* FResults = nullptr;
  QWidget* FDetails = nullptr;
  TCollapsibleArea FArea;
  TDetailsFold FFold;
  int FOpened = 0;
};

TEST_F(CollapsibleDetails, FoldedTheResultsTakeTheRoomAndOpenedTheyGetTheirHeightBack) {
  // The later checks build on this height: folding has to store 200, and opening has to give it
  // back.
  ASSERT_EQ(FResults->height(), 200);
  EXPECT_TRUE(FArea.Bar->text().isEmpty()) << "an open bar carries no caption";

  Toggle();
  EXPECT_FALSE(FDetails->isVisible());
  EXPECT_EQ(FArea.Bar->text().toStdString(), "Performance");
  EXPECT_FALSE(FFold.CreatePLPlots()) << "no curve while folded";
  EXPECT_EQ(FFold.SelectionHeight(), 200);
  EXPECT_GT(FResults->height(), 500) << "the results take the details' room";
  EXPECT_EQ(FOpened, 0);

  Toggle();
  EXPECT_TRUE(FDetails->isVisible());
  EXPECT_TRUE(FArea.Bar->text().isEmpty());
  EXPECT_TRUE(FFold.CreatePLPlots());
  EXPECT_EQ(FResults->height(), 200);
  EXPECT_EQ(FOpened, 1) << "opening computes what the folded details missed";
}

TEST(CollapsibleConditions, FoldedTheBarNamesTheOperatingConditions) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* conditions = new QWidget();
  // Keeps the open area at least 150 high, so a height below 40 after folding proves that the
  // contents gave up their room.
  conditions->setMinimumHeight(150);
  const TCollapsibleArea area = MakeConditionsArea(conditions);
  layout->addWidget(area.Parent);
  // The stretch takes up the height that folding frees; without it the area, as the only item,
  // could be spread over the window.
  layout->addStretch(1);
  window.resize(500, 400);
  window.show();
  QApplication::processEvents();
  EXPECT_FALSE(area.Bar->isVisible());

  area.MinMax->Toggle();
  QApplication::processEvents();
  EXPECT_FALSE(conditions->isVisible());
  EXPECT_TRUE(area.Bar->isVisible());
  EXPECT_EQ(area.Bar->text().toStdString(), "  Operating conditions");
  EXPECT_LT(area.Parent->height(), 40) << "only the bar is left";

  area.MinMax->Toggle();
  QApplication::processEvents();
  EXPECT_TRUE(conditions->isVisible());
  EXPECT_FALSE(area.Bar->isVisible());
}

} // namespace
} // namespace fp
