// The program's drawings with their labels in the user's language: the words of a text element
// are translated, the names of points and the drawing around them are not, and a label with
// characters XML must escape comes out escaped again. A picture decoded or composed on demand is
// made when first asked for.

#include "ui/foundation/UPictureList.h"

#include <QColor>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "common/TestSupport.h"
#include "properties/UTranslate.h"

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

} // namespace
} // namespace fp
