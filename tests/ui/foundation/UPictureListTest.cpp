// The program's drawings with their labels in the user's language: the words of a text element
// are translated, the names of points and the drawing around them are not, and a label with
// characters XML must escape comes out escaped again. A picture decoded or composed on demand is
// made when first asked for. The logo the splash shows before the window is taken as the build
// rendered it, and that is the logo its SVG draws.

#include "ui/foundation/UPictureList.h"

#include <QColor>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>

#include "common/TestSupport.h"
#include "properties/UTranslate.h"
#include "ui/foundation/ShownLanguageSupport.h"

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

// The pixels in which two pictures of one size differ.
int DifferentPixels(const QImage& A, const QImage& B) {
  const QImage a = A.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage b = B.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int different = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      different += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return different;
}

struct TAheadCase {
  const char* Language;
  qreal DevicePixelRatio;
};

void PrintTo(const TAheadCase& Case, std::ostream* Out) {
  *Out << "language \"" << Case.Language << "\" at " << Case.DevicePixelRatio;
}

class LogoRenderedAhead : public ::testing::TestWithParam<TAheadCase> {};

TEST_P(LogoRenderedAhead, IsTheLogoItsSvgDraws) {
  // The build renders without the program's catalogues: a language that translated the logo's
  // word would show another logo than the drawing.
  const test::TShownLanguage language(GetParam().Language);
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
                         ::testing::Values(TAheadCase{"", 1.0}, TAheadCase{"", 2.0}, TAheadCase{"de", 1.0},
                                           TAheadCase{"de", 2.0}));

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
