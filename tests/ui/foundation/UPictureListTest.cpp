// The program's drawings with their labels in the user's language: the words of a text element
// are translated, the names of points and the drawing around them are not, and a label with
// characters XML must escape comes out escaped again. A picture decoded or composed on demand is
// made when first asked for. The logo the splash shows before the window is taken as the build
// rendered it, and that is the logo its SVG draws.

#include "ui/foundation/UPictureList.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QRectF>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "properties/UTranslate.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "ui/foundation/UProgramFonts.h"

namespace fp {
namespace {

class GermanLabels : public ::testing::Test {
protected:
  void SetUp() override {
    FPrevious = SetTranslateHook([](std::string_view Text) {
      static const std::map<std::string, std::string, std::less<>> german{
          {"Condenser", "Verflüssiger"}, {"Wet return", "Nasssaugleitung"}, {"oil & gas", "Öl & <Gas>"}};
      const auto found = german.find(Text);
      return found == german.end() ? std::string(Text) : found->second;
    });
  }
  void TearDown() override { SetTranslateHook(std::move(FPrevious)); }

  QString Drawing(const std::string& Svg) const {
    const std::filesystem::path file = FFolder / "drawing.svg";
    std::ofstream(file, std::ios::binary) << Svg;
    return QString::fromStdString(file.string());
  }

  test::TempDir FFolder;

private:
  TTranslateHook FPrevious;
};

TEST_F(GermanLabels, TheWordsOfTheLabelsAreTranslatedAndNothingElse) {
  const QString source = Drawing(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"40\">"
      "<rect width=\"90\" height=\"40\" fill=\"white\"/>"
      "<text x=\"4\" y=\"12\" font-size=\"8\">Condenser</text>"
      "<text x=\"4\" y=\"24\">3s</text>"
      "<text x=\"4\" y=\"36\" font-weight=\"bold\">Wet return</text></svg>");
  EXPECT_EQ(TranslatedSvg(source).toStdString(),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"40\">"
            "<rect width=\"90\" height=\"40\" fill=\"white\"/>"
            "<text x=\"4\" y=\"12\" font-size=\"8\">Verflüssiger</text>"
            "<text x=\"4\" y=\"24\">3s</text>"
            "<text x=\"4\" y=\"36\" font-weight=\"bold\">Nasssaugleitung</text></svg>");
  EXPECT_FALSE(RenderSvgPicture(source).isNull()) << "the translated drawing is still a drawing";
}

TEST_F(GermanLabels, ALabelIsReadAndWrittenAsXmlText) {
  const QString source = Drawing("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\">"
                                 "<text>oil &amp; gas</text></svg>");
  EXPECT_EQ(TranslatedSvg(source).toStdString(), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\">"
                                                 "<text>Öl &amp; &lt;Gas&gt;</text></svg>");
}

TEST_F(GermanLabels, AMissingDrawingIsNoDrawing) {
  EXPECT_TRUE(TranslatedSvg(QString::fromStdString((FFolder / "none.svg").string())).isEmpty());
  EXPECT_TRUE(RenderSvgPicture(QString::fromStdString((FFolder / "none.svg").string())).isNull());
}

// A label of a drawing in German, where the words are longer, stands beside the shapes or inside
// one, never across a shape's edge. The evaporator wizard's system picture once had its wet
// return's name ("Nasssaugleitung") centred over the valve, across the evaporator's edge.
TEST(GermanDrawingLabels, NoLabelOfTheEvaporatorSystemPictureCrossesAShape) {
  const test::TShownLanguage shown("de");
  const QString svg = QString::fromUtf8(TranslatedSvg(QStringLiteral(":/pictures/evaporator/systemtype_0.svg")));
  ASSERT_FALSE(svg.isEmpty());
  const auto number = [](const QRegularExpressionMatch& Match, const QString& Name, double Default) {
    const QRegularExpression attribute(QStringLiteral("\\b%1=\"([-0-9.]+)\"").arg(Name));
    const QRegularExpressionMatch found = attribute.match(Match.captured(1));
    return found.hasMatch() ? found.captured(1).toDouble() : Default;
  };
  std::vector<QRectF> shapes;
  static const QRegularExpression rect(QStringLiteral("<rect\\b([^>]*)/>"));
  for (auto it = rect.globalMatch(svg); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    shapes.emplace_back(number(m, QStringLiteral("x"), 0.0), number(m, QStringLiteral("y"), 0.0),
                        number(m, QStringLiteral("width"), 0.0), number(m, QStringLiteral("height"), 0.0));
  }
  ASSERT_GT(shapes.size(), 4u) << "the evaporator, the condenser, the separator and the valves";
  static const QRegularExpression text(QStringLiteral("<text\\b([^>]*)>([^<]*)</text>"));
  int labels = 0;
  for (auto it = text.globalMatch(svg); it.hasNext(); ++labels) {
    const QRegularExpressionMatch m = it.next();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(number(m, QStringLiteral("font-size"), 9.0)));
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(m.captured(2));
    double left = number(m, QStringLiteral("x"), 0.0);
    if (m.captured(1).contains(QStringLiteral("text-anchor=\"middle\"")))
      left -= width / 2.0;
    else if (m.captured(1).contains(QStringLiteral("text-anchor=\"end\"")))
      left -= width;
    // The ink of the label: a name that touches the picture's edge is not cut.
    const QRectF box = metrics.tightBoundingRect(m.captured(2)).translated(left, number(m, QStringLiteral("y"), 0.0));
    for (const QRectF& shape : shapes)
      EXPECT_TRUE(shape.contains(box) || !shape.intersects(box))
          << m.captured(2).toStdString() << " crosses the edge of the shape at " << shape.x() << ", " << shape.y();
  }
  EXPECT_GT(labels, 5);
}

TEST(DeferredPictures, APictureIsMadeWhenFirstAskedForAndOnlyThen) {
  // The database's pictures and the station diagrams wait until a screen shows them: the
  // window shows without decoding them first.
  TPictureList list;
  int made = 0;
  const int index = list.AddDeferred([&made] {
    ++made;
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    return picture;
  });
  list.Add(QImage(2, 2, QImage::Format_ARGB32));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(list.Picture(index).size(), QSize(4, 3));
  EXPECT_EQ(list.Picture(index).pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(made, 1) << "made once, kept afterwards";
  EXPECT_TRUE(list.Picture(5).isNull());
}

constexpr const char* Logo = ":/pictures/logo/logo.svg";

// The pixels in which two pictures of one size differ by more than the raster engine's rounding:
// the edges of one drawing come out a few levels apart in one process, depending on what it drew
// before (seen: 123 pixels of the logo, none by more than 2 %), while another word or another
// hinting of the glyphs moves whole edges.
int DifferentPixels(const QImage& A, const QImage& B) {
  constexpr int rounding = 8;  // of 255
  const QImage a = A.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage b = B.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const auto apart = [](QRgb P, QRgb Q) {
    return std::abs(qRed(P) - qRed(Q)) > rounding || std::abs(qGreen(P) - qGreen(Q)) > rounding ||
           std::abs(qBlue(P) - qBlue(Q)) > rounding || std::abs(qAlpha(P) - qAlpha(Q)) > rounding;
  };
  int different = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      different += apart(a.pixel(x, y), b.pixel(x, y)) ? 1 : 0;
  return different;
}

struct TAheadCase {
  const char* Language;
  qreal DevicePixelRatio;
  QFont::HintingPreference ApplicationHinting;
};

void PrintTo(const TAheadCase& Case, std::ostream* Out) {
  *Out << "language \"" << Case.Language << "\" at " << Case.DevicePixelRatio << ", the application's font hinted "
       << static_cast<int>(Case.ApplicationHinting);
}

// The application's font for one test, with the hinting it prefers.
class TApplicationFont {
public:
  explicit TApplicationFont(QFont::HintingPreference Hinting) : FPrevious(QGuiApplication::font()) {
    QFont font = ProgramFont();
    font.setHintingPreference(Hinting);
    QGuiApplication::setFont(font);
  }
  ~TApplicationFont() { QGuiApplication::setFont(FPrevious); }
  TApplicationFont(const TApplicationFont&) = delete;
  TApplicationFont& operator=(const TApplicationFont&) = delete;

private:
  QFont FPrevious;
};

class LogoRenderedAhead : public ::testing::TestWithParam<TAheadCase> {};

TEST_P(LogoRenderedAhead, IsTheLogoItsSvgDraws) {
  // The build renders without the program's catalogues: a language that translated the logo's
  // word would show another logo than the drawing. Nor does the build know the program's font:
  // a hinting preference of the application's font would move the word's edges.
  const test::TShownLanguage language(GetParam().Language);
  const TApplicationFont font(GetParam().ApplicationHinting);
  const qreal ratio = GetParam().DevicePixelRatio;
  const QImage ahead = RenderedAheadPicture(QString::fromLatin1(Logo), ratio);
  ASSERT_FALSE(ahead.isNull()) << "the build renders the logo ahead at " << ratio;
  const QImage drawn = RenderSvgPicture(QString::fromLatin1(Logo), ratio);
  ASSERT_EQ(ahead.size(), drawn.size());
  EXPECT_EQ(ahead.devicePixelRatio(), drawn.devicePixelRatio());
  EXPECT_EQ(ahead.format(), drawn.format());
  EXPECT_EQ(DifferentPixels(ahead, drawn), 0) << "pixels of " << ahead.width() << " x " << ahead.height();
  EXPECT_EQ(ProgramPicture(QString::fromLatin1(Logo), ratio), ahead);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndRatios, LogoRenderedAhead,
                         ::testing::Values(TAheadCase{"", 1.0, QFont::PreferNoHinting},
                                           TAheadCase{"", 2.0, QFont::PreferNoHinting},
                                           TAheadCase{"de", 1.0, QFont::PreferNoHinting},
                                           TAheadCase{"de", 2.0, QFont::PreferNoHinting},
                                           TAheadCase{"", 1.0, QFont::PreferFullHinting},
                                           TAheadCase{"", 2.0, QFont::PreferFullHinting},
                                           TAheadCase{"", 1.0, QFont::PreferDefaultHinting}));

TEST(ProgramPictures, DrawnFromTheSvgWhereTheBuildRenderedNone) {
  // The build renders the logo at 1 and 2 only, and no drawing that is shown after the window.
  const struct {
    const char* Source;
    qreal DevicePixelRatio;
  } cases[] = {{Logo, 1.5}, {Logo, 3.0}, {":/pictures/icons/icon_00.svg", 1.0}};
  for (const auto& c : cases) {
    const QString source = QString::fromLatin1(c.Source);
    SCOPED_TRACE(std::string(c.Source) + " at " + std::to_string(c.DevicePixelRatio));
    EXPECT_TRUE(RenderedAheadPicture(source, c.DevicePixelRatio).isNull());
    const QImage drawn = RenderSvgPicture(source, c.DevicePixelRatio);
    ASSERT_FALSE(drawn.isNull());
    const QImage taken = ProgramPicture(source, c.DevicePixelRatio);
    ASSERT_EQ(taken.size(), drawn.size());
    EXPECT_EQ(taken.devicePixelRatio(), drawn.devicePixelRatio());
    EXPECT_EQ(DifferentPixels(taken, drawn), 0);
  }
}

} // namespace
} // namespace fp
