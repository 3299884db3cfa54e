// The scroll box's bars: painted again with nothing changed on them (a new layout of the content
// raises them), they show what they showed without the style drawing them again; every change of
// what they show is drawn, a bar out of view keeps no picture, and a bar looks as Qt's own bar of
// the same state.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "ui/foundation/UScreenFit.h"

namespace fp {
namespace {

// Fusion, counting the scroll bars it draws for one widget.
class TCountingStyle final : public QProxyStyle {
public:
  TCountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  void drawComplexControl(ComplexControl Control, const QStyleOptionComplex* Option, QPainter* Painter,
                          const QWidget* Widget) const override {
    if (Control == CC_ScrollBar && Widget == Counted)
      ++Drawn;
    QProxyStyle::drawComplexControl(Control, Option, Painter, Widget);
  }
  const QWidget* Counted = nullptr;
  mutable int Drawn = 0;
};

// A box 300 x 200 over content 500 x 600, shown and painted, and beside it Qt's own bar in the
// same style, given the state of the box's vertical bar before it is grabbed.
struct TScrolledContent {
  TScrolledContent() {
    auto* content = new QWidget();
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(new QLabel(QStringLiteral("Cooling capacity"), content));
    content->setMinimumSize(500, 600);
    Box.setWidget(content);
    Box.setGeometry(0, 0, 300, 200);
    Plain.move(320, 0);
    Bar().setStyle(&Style);
    Plain.setStyle(&Style);
    Style.Counted = &Bar();
    Window.resize(400, 300);
    Window.show();
    for (int pass = 0; pass < 5; ++pass)
      QApplication::processEvents();
    Bar().grab();
    Style.Drawn = 0;
  }
  QScrollBar& Bar() const { return *Box.verticalScrollBar(); }
  // Qt's own bar in the state of the box's.
  QImage PlainLook() {
    Plain.resize(Bar().size());
    Plain.setRange(Bar().minimum(), Bar().maximum());
    Plain.setPageStep(Bar().pageStep());
    Plain.setSingleStep(Bar().singleStep());
    Plain.setValue(Bar().value());
    Plain.setEnabled(Bar().isEnabled());
    Plain.setPalette(Bar().palette());
    return Plain.grab().toImage();
  }
  TCountingStyle Style;
  QWidget Window;
  TScrollBox Box{&Window};
  QScrollBar Plain{Qt::Vertical, &Window};
};

struct TBarCase {
  const char* What;
  std::function<void(TScrolledContent&)> Change;
  bool Shown; // the bar shows something new
};

const TBarCase BarCases[] = {
    {"painted again", [](TScrolledContent& C) { C.Bar().update(); }, false},
    {"a new layout of the content", [](TScrolledContent& C) { C.Box.widget()->updateGeometry(); }, false},
    {"scrolled", [](TScrolledContent& C) { C.Bar().setValue(100); }, true},
    {"content grown", [](TScrolledContent& C) { C.Box.widget()->setMinimumSize(500, 900); }, true},
    {"box made shorter", [](TScrolledContent& C) { C.Box.resize(300, 150); }, true},
    {"hidden and shown again",
     [](TScrolledContent& C) {
       C.Box.hide();
       C.Box.show();
     },
     true},
    {"disabled", [](TScrolledContent& C) { C.Box.setEnabled(false); }, true},
    {"another palette",
     [](TScrolledContent& C) {
       QPalette palette = C.Bar().palette();
       palette.setColor(QPalette::Button, Qt::darkRed);
       C.Bar().setPalette(palette);
     },
     true},
};

class ScrollBoxBars : public testing::TestWithParam<TBarCase> {};

TEST_P(ScrollBoxBars, AreDrawnForWhatTheyShowAnewAndLookAsQtsOwn) {
  TScrolledContent scrolled;
  ASSERT_TRUE(scrolled.Bar().isVisible());
  GetParam().Change(scrolled);
  QApplication::processEvents();
  const QImage shown = scrolled.Bar().grab().toImage();

  if (GetParam().Shown) {
    EXPECT_GT(scrolled.Style.Drawn, 0);
  } else {
    EXPECT_EQ(scrolled.Style.Drawn, 0);
  }
  EXPECT_TRUE(shown == scrolled.PlainLook());
}

INSTANTIATE_TEST_SUITE_P(Changes, ScrollBoxBars, testing::ValuesIn(BarCases),
                         [](const testing::TestParamInfo<TBarCase>& Info) {
                           std::string name;
                           for (const char* c = Info.param.What; *c != '\0'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c)))
                               name += *c;
                           return name;
                         });

} // namespace
} // namespace fp
