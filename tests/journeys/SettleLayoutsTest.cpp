// The layouts the user simulator lets finish before it reads a screen, on widgets made by hand
// (no program started): a column deep under a splitter that needs more room gets it from the
// splitter once its layouts have finished, as in the running program, and a row that needs more
// room than its window has is still caught by the layout check.

#include <QApplication>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "journeys/JourneySupport.h"
#include "ui/foundation/ULayoutCheck.h"

namespace fp::journey {
namespace {

const QRect Screen(0, 0, 1280, 800);

// A window 600 px wide: a splitter with a narrow column on the left and, on the right, a label
// eight panels deep, as a chart's readout stands under its tab, its page and the screen's panels.
class ALayoutDeepUnderASplitter : public ::testing::Test {
protected:
  void SetUp() override {
    Window = std::make_unique<QWidget>();
    auto* root = new QVBoxLayout(Window.get());
    root->setContentsMargins(0, 0, 0, 0);
    Splitter = new QSplitter(Qt::Horizontal);
    root->addWidget(Splitter);
    auto* left = new QWidget();
    left->setMinimumWidth(100);
    Splitter->addWidget(left);
    Right = new QWidget();
    Splitter->addWidget(Right);
    QWidget* panel = Right;
    for (int depth = 0; depth < 8; ++depth) {
      auto* layout = new QVBoxLayout(panel);
      layout->setContentsMargins(0, 0, 0, 0);
      auto* inner = new QWidget();
      layout->addWidget(inner);
      panel = inner;
    }
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    Readout = new QLabel(QStringLiteral("Status: Open"));
    layout->addWidget(Readout);
    Splitter->setSizes({300, 300});
    Window->setGeometry(100, 100, 600, 300);
    Window->show();
    Settle();
    ASSERT_TRUE(SettleLayouts());
    ASSERT_EQ(LayoutOffenceText(CheckLayout(*Window, Screen)), QString()) << "the window before the change";
  }

  std::unique_ptr<QWidget> Window;
  QSplitter* Splitter = nullptr;
  QWidget* Right = nullptr;
  QLabel* Readout = nullptr;
};

TEST_F(ALayoutDeepUnderASplitter, GetsTheRoomItNeedsFromTheSplitterOnceTheLayoutsHaveFinished) {
  Readout->setMinimumWidth(420);
  Settle();
  EXPECT_TRUE(SettleLayouts());
  EXPECT_GE(Right->width(), 420);
  EXPECT_EQ(LayoutOffenceText(CheckLayout(*Window, Screen)), QString());
}

TEST_F(ALayoutDeepUnderASplitter, NeedingMoreThanItsWindowHasIsStillCaught) {
  Window->setFixedSize(600, 300);
  Readout->setMinimumWidth(700);
  Settle();
  EXPECT_TRUE(SettleLayouts());
  EXPECT_TRUE(LayoutOffenceText(CheckLayout(*Window, Screen)).contains(QStringLiteral("its layout needs")));
}

} // namespace
} // namespace fp::journey
