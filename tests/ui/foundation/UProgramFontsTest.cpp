// The program's fonts draw the dots of the capital umlauts where a text as high as the font's
// height shows them: inside the ascent the font reports, from which labels and list entries take
// their height.

#include <QImage>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

#include "ui/foundation/UProgramFonts.h"

namespace fp {
namespace {

const QString Capitals = QString::fromUtf8("ÄÖÜ");

QFont Bold(QFont Font) {
  Font.setBold(true);
  return Font;
}

// The program's fonts as the screens use them.
struct TFontCase {
  const char* Name;
  QFont Font;
};

std::vector<TFontCase> FontCases() {
  return {{"sans-serif", ProgramFont()},
          {"sans-serif bold", Bold(ProgramFont())},
          {"monospaced", ProgramFixedFont()}};
}

// A pixel the text covers at least half: what the eye sees of a dot one or two pixels wide. The
// faint fringe of smoothing around an outline is not counted.
bool Inked(QRgb Pixel) { return qGray(Pixel) < 128; }

// The pixels of an image drawn dark on white that the text covers at least half.
long long Ink(const QImage& Image) {
  long long ink = 0;
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x)
      ink += Inked(Image.pixel(x, y)) ? 1 : 0;
  return ink;
}

TEST(ProgramFonts, CapitalUmlautsRiseNoHigherThanTheAscent) {
  for (const TFontCase& c : FontCases()) {
    const QFontMetrics metrics(c.Font);
    const int baseline = 3 * metrics.height();
    QImage image(metrics.horizontalAdvance(Capitals) + 20, 4 * metrics.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(c.Font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(10, baseline), Capitals);
    painter.end();
    int top = baseline;
    for (int y = baseline - 1; y >= 0; --y)
      for (int x = 0; x < image.width(); ++x)
        if (Inked(image.pixel(x, y)))
          top = y;
    ASSERT_LT(top, baseline) << c.Name << ": nothing drawn";
    EXPECT_LE(baseline - top, metrics.ascent()) << c.Name << ": the dots rise above the ascent";
  }
}

TEST(ProgramFonts, ALabelAsHighAsItsTextShowsTheWholeOfItsCapitals) {
  for (const TFontCase& c : FontCases()) {
    // The same text in a label of its own height and in one three times as high, which has room
    // above and below it: the tight label must draw all the ink the roomy one draws.
    auto render = [&](int Height) {
      QLabel label(Capitals);
      label.setFont(c.Font);
      label.setContentsMargins(0, 0, 0, 0);
      label.resize(label.sizeHint().width(), Height);
      QImage image(label.size(), QImage::Format_RGB32);
      image.fill(Qt::white);
      label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
      return image;
    };
    QLabel probe(Capitals);
    probe.setFont(c.Font);
    const int height = probe.sizeHint().height();
    ASSERT_EQ(height, QFontMetrics(c.Font).height()) << c.Name;
    const long long roomy = Ink(render(3 * height));
    ASSERT_GT(roomy, 0) << c.Name;
    EXPECT_EQ(Ink(render(height)), roomy) << c.Name << ": the label cuts its text";
  }
}

} // namespace
} // namespace fp
