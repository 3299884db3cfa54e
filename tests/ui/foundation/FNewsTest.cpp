// The news frame: the header shrinks until it fits on one line, never below 6 points and never
// back up; a frame without a picture gives its header more room.

#include <QLabel>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <vector>

#include "ui/foundation/FNews.h"

namespace fp {
namespace {

// The measuring function is passed in, so the shrinking is tested with exact widths and without a
// real font. For 14 points and a room of 95, the widths 140 down to 100 are too wide and 90 fits,
// which gives 9.
TEST(NewsHeader, ShrinksPointByPointUntilTheTextFitsButNotBelowSixPoints) {
  // A text 10 pixels wide per point of size.
  const auto widthAt = [](int PointSize) { return 10 * PointSize; };
  struct TCase {
    int PointSize, Room, Expected;
    const char* Why;
  } cases[] = {
      {14, 140, 14, "exactly the room: only a wider text shrinks"},
      {14, 139, 13, "one pixel too wide: one point smaller"},
      {14, 95, 9, "down to the first size that fits"},
      {14, 20, 6, "does not fit even at 6 points: left at 6"},
      {6, 20, 6, "a header at 6 points shrinks no further"},
      {5, 20, 5, "nor one below 6"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FitHeaderPointSize(c.PointSize, c.Room, widthAt), c.Expected) << c.Why;
  EXPECT_EQ(FitHeaderPointSize(14, 0, [](int) { return 0; }), 14) << "an empty header measures 0";

  // A room of 65 refuses 90, 80 and 70 and takes 60, so four sizes are measured. A real font need
  // not scale evenly, so a size worked out from the first width could miss.
  std::vector<int> measured;
  FitHeaderPointSize(9, 65, [&](int PointSize) {
    measured.push_back(PointSize);
    return 10 * PointSize;
  });
  EXPECT_EQ(measured, (std::vector<int>{9, 8, 7, 6})) << "measured again at every size";
}

// Parent owns the returned frame. The fixed width of 600 decides how much room the header has, and
// hiding the picture label is what makes a frame without a picture.
TFrameNews* Frame(QWidget& Parent, const QString& Header, bool WithPicture) {
  auto* frame = new TFrameNews(&Parent);
  frame->resize(600, 150);
  frame->LblHeader()->setText(Header);
  frame->MemoDetail()->setPlainText(QStringLiteral("Details"));
  if (WithPicture) {
    QPixmap picture(140, 140);
    picture.fill(Qt::gray);
    frame->ImageProduct()->setPixmap(picture);
  } else {
    frame->ImageProduct()->hide();
  }
  frame->show();
  return frame;
}

TEST(NewsFrame, ALongHeaderShrinksToFitAndLessSoWithoutAPicture) {
  QWidget window;
  const QString header = QStringLiteral("Kältemittelleitungen mit Ventilstationen und Verdampferanwendungen");
  TFrameNews* withPicture = Frame(window, header, true);
  TFrameNews* withoutPicture = Frame(window, header, false);
  // Read before UpdateSize, which changes the font.
  const int designSize = withPicture->LblHeader()->font().pointSize();
  withPicture->UpdateSize();
  withoutPicture->UpdateSize();
  for (TFrameNews* frame : {withPicture, withoutPicture}) {
    const QLabel& label = *frame->LblHeader();
    // The room runs from the label's left edge to 25 px before the frame's right edge: a label at
    // 150 in a frame of 600 has 425 px.
    EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(header), frame->width() - label.x() - 25);
  }
  EXPECT_LT(withPicture->LblHeader()->x(), 160);
  EXPECT_GT(withPicture->LblHeader()->x(), withoutPicture->LblHeader()->x() + 100) << "the picture column";
  EXPECT_LT(withPicture->LblHeader()->font().pointSize(), withoutPicture->LblHeader()->font().pointSize());
  EXPECT_LT(withoutPicture->LblHeader()->font().pointSize(), designSize);

  QFont six = withoutPicture->LblHeader()->font();
  // Starts at the lower limit with a text three times as long, so only the limit can stop the
  // shrinking.
  six.setPointSize(6);
  withoutPicture->LblHeader()->setFont(six);
  withoutPicture->LblHeader()->setText(header + header + header);
  withoutPicture->UpdateSize();
  EXPECT_EQ(withoutPicture->LblHeader()->font().pointSize(), 6) << "a header at 6 points shrinks no further";

  const int shrunk = withPicture->LblHeader()->font().pointSize();
  // This short text would fit at a larger size, so a size that stays shows that fitting starts
  // from the current font, not from the design size.
  withPicture->LblHeader()->setText(QStringLiteral("New"));
  withPicture->UpdateSize();
  EXPECT_EQ(withPicture->LblHeader()->font().pointSize(), shrunk) << "never raised again";
}

TEST(NewsFrame, AHeaderThatFitsKeepsItsSizeAndTheFrameIsAWhiteStrip) {
  QWidget window;
  TFrameNews* frame = Frame(window, QStringLiteral("Quick selection"), true);
  const int size = frame->LblHeader()->font().pointSize();
  frame->UpdateSize();
  EXPECT_EQ(frame->LblHeader()->font().pointSize(), size);
  EXPECT_TRUE(frame->LblHeader()->font().bold());
  EXPECT_EQ(frame->height(), 150);
  EXPECT_TRUE(frame->MemoDetail()->isReadOnly());
  EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(frame->ImageProduct()->size(), QSize(140, 140));
  EXPECT_GE(frame->Bevel1()->y(), 145) << "the line at the bottom";
}

} // namespace
} // namespace fp
