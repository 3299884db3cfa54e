// The buttons of the "New" tab's product pages on Qt's offscreen platform: what a button shows
// of its caption, short or long, and when its picture is drawn.

#include "app/FNewSelectionPage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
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

// The frame around a button's picture and push button only holds their place on the page (the
// panel takes its size from the last frames): the page gets the two widgets the user sees, and
// nothing hidden beside them.
TEST(NewSelectionButton, ItsFrameHoldsThePlaceOfPictureAndButtonWithoutAWidget) {
  QWidget panel;
  TButtonAndImage button(nullptr, &panel);
  int x = 10;
  int y = 20;
  button.UpdatePosition(x, y);
  EXPECT_EQ(button.FImage->pos(), QPoint(10, 20));
  EXPECT_EQ(button.FButton->pos(), QPoint(10 + TButtonAndImage::ImageWidth + 5, 20 + 5));
  EXPECT_EQ(button.ShapeRect(), QRect(5, 15, 5 + TButtonAndImage::ImageWidth + 5 + TButtonAndImage::ButtonWidth + 5,
                                      5 + TButtonAndImage::ImageHeight + 5));
  EXPECT_EQ(y, 20 + ButtonRowHeight) << "the next row";
  const QList<QWidget*> made = panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  EXPECT_EQ(made, (QList<QWidget*>{button.FButton, button.FImage}));
}

// A button's picture on a page that is not shown is drawn when the page first shows, once; on a
// page already shown it is drawn at once. Either way the label shows the picture drawn.
TEST(NewSelectionButton, ItsPictureIsDrawnWhenItIsFirstShown) {
  QImage picture(TButtonAndImage::ImageWidth, TButtonAndImage::ImageHeight, QImage::Format_ARGB32_Premultiplied);
  picture.fill(QColor(200, 30, 40));
  int drawn = 0;
  const auto draw = [&] {
    ++drawn;
    return picture;
  };
  const auto shown = [](const TButtonAndImage& Button) { return Button.FImage->pixmap().toImage(); };

  QWidget page;
  page.resize(400, 120);
  TButtonAndImage behind(nullptr, &page);
  behind.SetImageWhenShown(draw);
  QApplication::processEvents();
  EXPECT_EQ(drawn, 0) << "a page nobody has seen draws nothing";
  EXPECT_TRUE(behind.FImage->pixmap().isNull());
  page.show();
  QApplication::processEvents();
  EXPECT_EQ(drawn, 1) << "drawn when the page shows";
  EXPECT_EQ(shown(behind), picture.convertToFormat(shown(behind).format()));
  page.hide();
  page.show();
  QApplication::processEvents();
  EXPECT_EQ(drawn, 1) << "drawn once, not at every showing";

  TButtonAndImage inFront(nullptr, &page);
  inFront.FImage->show();
  inFront.SetImageWhenShown(draw);
  EXPECT_EQ(drawn, 2) << "a picture on the screen is drawn at once";
  EXPECT_EQ(shown(inFront), picture.convertToFormat(shown(inFront).format()));
}

} // namespace
} // namespace fp
