// The buttons of the "New" tab's product pages on Qt's offscreen platform: what a button shows
// of its caption, short or long.

#include "app/FNewSelectionPage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "ui/foundation/ULayoutCheck.h"

namespace fp {
namespace {

TEST(NewSelectionButton, ItsCaptionTakesTheWholeInsideOfTheButtonCentredAndUncut) {
  struct TCase {
    const char* Caption;
    const char* Why;
  } cases[] = {
      {"Check valves", "one line"},
      {"Transcritical high pressure valves", "wrapped on two lines"},
      {"Stop and shut off valves", "the widest single line of the page"},
      {"", "no caption"},
  };
  for (const TCase& c : cases) {
    QWidget panel;
    panel.resize(400, 120);
    TButtonAndImage button(nullptr, &panel);
    button.SetCaption(QString::fromUtf8(c.Caption));
    int x = 10;
    int y = 10;
    button.UpdatePosition(x, y);
    panel.show();
    QApplication::processEvents();
    const QRect inside = button.FButton->rect().adjusted(TButtonAndImage::CaptionMarginX, TButtonAndImage::CaptionMarginY,
                                                         -TButtonAndImage::CaptionMarginX,
                                                         -TButtonAndImage::CaptionMarginY);
    EXPECT_EQ(button.FCaptionLabel->geometry(), inside) << c.Why;
    EXPECT_EQ(button.FCaptionLabel->alignment(), Qt::AlignCenter) << c.Why;
    EXPECT_TRUE(button.FCaptionLabel->isVisible()) << c.Why;
    EXPECT_EQ(button.Caption(), QString::fromUtf8(c.Caption)) << c.Why;
    EXPECT_EQ(LayoutOffenceText(CheckLayout(panel, QRect(0, 0, 1280, 800))), QString()) << c.Why;
  }
}

} // namespace
} // namespace fp
