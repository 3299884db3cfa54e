// The wrapping row of groups: one row where the widgets fit, more rows where they do not, and a
// minimum no wider than the widest widget, so that a frame of groups never widens its window.

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>

#include "ui/foundation/UFlowLayout.h"

namespace fp {
namespace {

// Three groups of 100 x 40 pixels (the last 60 high) with 6 pixels between them.
class FlowLayoutTest : public testing::Test {
protected:
  FlowLayoutTest() : Flow(new TFlowLayout(&Host, 6)) {
    for (int i = 0; i < 3; ++i) {
      Groups[static_cast<std::size_t>(i)] = new QWidget(&Host);
      Groups[static_cast<std::size_t>(i)]->setFixedSize(100, i == 2 ? 60 : 40);
      Flow->addWidget(Groups[static_cast<std::size_t>(i)]);
    }
  }
  QWidget Host;
  TFlowLayout* Flow;
  std::array<QWidget*, 3> Groups{};
};

TEST_F(FlowLayoutTest, WidgetsWrapWhereTheRowEndsAndShareTheirRowsHeight) {
  const struct {
    int Width;
    int Height;
    std::array<QPoint, 3> Places;
    const char* Why;
  } cases[] = {
      {312, 60, {QPoint(0, 0), QPoint(106, 0), QPoint(212, 0)}, "exactly one row: 3 x 100 + 2 x 6"},
      {311, 106, {QPoint(0, 0), QPoint(106, 0), QPoint(0, 46)}, "one pixel less: the third starts the next row"},
      {150, 152, {QPoint(0, 0), QPoint(0, 46), QPoint(0, 92)}, "one a row: 40 + 6 + 40 + 6 + 60"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Flow->heightForWidth(c.Width), c.Height) << c.Why;
    Flow->setGeometry(QRect(0, 0, c.Width, c.Height));
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(Groups[i]->pos(), c.Places[i]) << c.Why << ", group " << i;
  }
  Flow->setGeometry(QRect(0, 0, 311, 106));
  EXPECT_EQ(Groups[0]->height(), 40) << "a fixed height stays";
}

// A group asking for 120 pixels that can do with 80.
class TGroup : public QWidget {
public:
  using QWidget::QWidget;
  QSize sizeHint() const override { return {120, 30}; }
  QSize minimumSizeHint() const override { return {80, 30}; }
};

// A group that asks for more than its minimum gives way before the row wraps.
TEST(FlowLayout, ARowSqueezesItsWidgetsToTheirMinimumsBeforeItWraps) {
  QWidget host;
  auto* flow = new TFlowLayout(&host, 0);
  std::array<QWidget*, 2> groups{new TGroup(&host), new TGroup(&host)};
  for (QWidget* group : groups)
    flow->addWidget(group);
  flow->setGeometry(QRect(0, 0, 200, 30));
  EXPECT_EQ(groups[1]->y(), 0) << "one row: 2 x 80 fit 200";
  EXPECT_EQ(groups[0]->width(), 100) << "the spare 40 pixels shared";
  EXPECT_EQ(groups[1]->width(), 100);
  flow->setGeometry(QRect(0, 0, 300, 30));
  EXPECT_EQ(groups[0]->width(), 120) << "never wider than asked";
  EXPECT_EQ(flow->heightForWidth(159), 60) << "less than both minimums: two rows";
}

TEST_F(FlowLayoutTest, TheMinimumIsTheWidestWidgetAndTheHintOneRow) {
  EXPECT_EQ(Flow->minimumSize(), QSize(100, 60));
  EXPECT_EQ(Flow->sizeHint(), QSize(312, 60));
  Groups[1]->hide();
  EXPECT_EQ(Flow->sizeHint(), QSize(206, 60)) << "a hidden group takes no place";
  EXPECT_EQ(Flow->heightForWidth(206), 60);
}

// Four groups of 100 pixels, the third 60 high and the fourth 50, the first two 40: filling the
// first row up stands the two tall ones one above the other (60 + 6 + 50), where a row of two
// stands them side by side (40 + 6 + 60).
class TallPairFlowTest : public testing::Test {
protected:
  TallPairFlowTest() : Flow(new TFlowLayout(&Host, 6)) {
    for (std::size_t i = 0; i < Groups.size(); ++i) {
      Groups[i] = new QWidget(&Host);
      Groups[i]->setFixedSize(100, Heights[i]);
      Flow->addWidget(Groups[i]);
    }
  }
  static constexpr std::array<int, 4> Heights{40, 40, 60, 50};
  QWidget Host;
  TFlowLayout* Flow;
  std::array<QWidget*, 4> Groups{};
};

TEST_F(TallPairFlowTest, AWiderRowIsNeverTaller) {
  int narrower = Flow->heightForWidth(100);
  for (int width = 101; width <= 430; ++width) {
    const int height = Flow->heightForWidth(width);
    EXPECT_LE(height, narrower) << "at " << width << " pixels";
    narrower = height;
  }
  Flow->setGeometry(QRect(0, 0, 318, 106));
  EXPECT_EQ(Flow->heightForWidth(318), 106) << "three fit a row, yet two rows of two are lower";
  EXPECT_EQ(Groups[2]->pos(), QPoint(0, 46));
  EXPECT_EQ(Groups[3]->pos(), QPoint(106, 46)) << "the tall pair side by side";
  EXPECT_EQ(Flow->heightForWidth(424), 60) << "all four in one row";
}

// The groups on a page that scrolls, inside a splitter (which passes no height-for-width on): the
// page needs a scroll bar only where the groups are taller than the view, and once the view has
// decided, the layouts rest. A row that grew taller as the scroll bar went away brought it back,
// round after round.
TEST_F(TallPairFlowTest, APageThatScrollsComesToRest) {
  QScrollArea area;
  area.setFrameShape(QFrame::NoFrame);
  area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area.setWidgetResizable(true);
  auto* page = new QWidget();
  auto* pageLayout = new QHBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* splitter = new QSplitter(page);
  pageLayout->addWidget(splitter);
  Host.setParent(splitter);
  splitter->addWidget(&Host);
  area.setWidget(page);
  // As wide as three groups with a pixel to spare: a scroll bar leaves room for two a row.
  area.resize(318, 110);
  ASSERT_LT(318 - area.verticalScrollBar()->sizeHint().width(), 312);

  struct TCounter : QObject {
    int Resizes = 0;
    bool eventFilter(QObject*, QEvent* Event) override {
      Resizes += Event->type() == QEvent::Resize ? 1 : 0;
      return false;
    }
  } counter;
  area.show();
  for (int round = 0; round < 50; ++round)
    QApplication::processEvents();
  Host.installEventFilter(&counter);
  for (int round = 0; round < 20; ++round)
    QApplication::processEvents();
  EXPECT_EQ(counter.Resizes, 0) << "the groups are laid out again and again";
  EXPECT_FALSE(area.verticalScrollBar()->isVisible()) << "106 pixels of groups fit the view's 110";
  Host.setParent(nullptr);
}

} // namespace
} // namespace fp
