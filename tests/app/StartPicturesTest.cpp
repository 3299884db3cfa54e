// The pictures the program reads before its window is shown (the splash's logo, the pictures of
// the database, the menu bar's icons) are read without loading Qt's image format plugins: left to
// find a picture's format itself, Qt loads every plugin it has, for formats the start never reads.
// Each case runs in a fresh process of its own, so that what another test read before does not
// count; the plugins loaded after it are compared with those loaded before it.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TestJpeg.h"
#include "app/CQtStyleManager.h"
#include "ui/foundation/UPictureList.h"

namespace fp {
namespace {

// The image format plugins of Qt's plugin folder that this process has loaded, by file name.
std::vector<std::string> LoadedImagePlugins() {
  std::vector<std::string> loaded;
  const QDir folder(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats"));
  for (const QFileInfo& plugin : folder.entryInfoList({QStringLiteral("*.so")}, QDir::Files, QDir::Name)) {
    void* handle = dlopen(QFile::encodeName(plugin.absoluteFilePath()).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr) {
      dlclose(handle);
      loaded.push_back(plugin.fileName().toStdString());
    }
  }
  return loaded;
}

// A PNG of 2 x 2 pixels in the blue of the logo, written by hand: Qt's own writer would load the
// plugins before the read under test.
QByteArray SmallPng() {
  static constexpr char png[] =
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00"
      "\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x11\x49\x44\x41\x54\x78\xda\x63\x60\x0c"
      "\x9f\xfd\x1f\x84\x19\x60\x0c\x00\x3f\x9e\x07\xc9\x0a\x9f\x52\xaa\x00\x00\x00\x00\x49\x45\x4e"
      "\x44\xae\x42\x60\x82";
  return QByteArray(png, sizeof png - 1);
}

enum class TData { None, Png, Jpeg };

QByteArray Data(TData Kind) {
  if (Kind == TData::Png)
    return SmallPng();
  if (Kind == TData::Jpeg) {
    const std::vector<std::uint8_t> jpeg = test::MakeTwoColourJpeg(16, 8, test::TJpegKind::Colour);
    return QByteArray(reinterpret_cast<const char*>(jpeg.data()), static_cast<qsizetype>(jpeg.size()));
  }
  return {};
}

struct TReadCase {
  const char* What;
  TData Given;  // the data Read is given
  std::function<bool(const QByteArray& Data)> Read;
  const char* Allowed;  // the one plugin the read may load
};

void PrintTo(const TReadCase& Case, std::ostream* Out) { *Out << Case.What; }

// Exits the process: 0 when the case's read loaded no image format plugin but the one allowed and
// a picture left to Qt to recognise loads more (the plugins are there to be loaded), 1 otherwise,
// saying why.
[[noreturn]] void ExitAfterReading(const TReadCase& Case) {
  const QByteArray data = Data(Case.Given);
  const QByteArray png = SmallPng();
  const std::vector<std::string> before = LoadedImagePlugins();
  if (!Case.Read(data)) {
    std::cerr << "the picture was not read\n";
    std::exit(1);
  }
  const std::vector<std::string> after = LoadedImagePlugins();
  std::vector<std::string> added;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
  added.erase(std::remove(added.begin(), added.end(), std::string(Case.Allowed)), added.end());
  for (const std::string& plugin : added)
    std::cerr << "loaded " << plugin << '\n';
  if (QImage::fromData(png).isNull() || LoadedImagePlugins().size() <= after.size()) {
    std::cerr << "no plugin is loaded by a picture Qt recognises itself\n";
    std::exit(1);
  }
  std::exit(added.empty() ? 0 : 1);
}

class PicturesBeforeTheWindow : public ::testing::TestWithParam<TReadCase> {};

TEST_P(PicturesBeforeTheWindow, LoadNoImageFormatPlugin) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ExitAfterReading(GetParam()), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Reads, PicturesBeforeTheWindow,
    ::testing::Values(
        TReadCase{"PNG data", TData::Png, [](const QByteArray& Data) { return !DecodedPicture(Data).isNull(); }, ""},
        // A JPEG needs its own plugin, and that one alone.
        TReadCase{"JPEG data", TData::Jpeg, [](const QByteArray& Data) { return !DecodedPicture(Data).isNull(); },
                  "libqjpeg.so"},
        TReadCase{"the logo the build rendered", TData::None,
                  [](const QByteArray&) {
                    return !ProgramPicture(QStringLiteral(":/pictures/logo/logo.svg"), 1.0).isNull();
                  },
                  ""},
        TReadCase{"a menu bar in the program's look", TData::None,
                  [](const QByteArray&) {
                    QApplication::setStyle(new TVarnoltStyle());
                    const QMenuBar bar;
                    return true;
                  },
                  ""}));

struct TIconCase {
  int Size;
  qreal DevicePixelRatio;
  QIcon::Mode Mode;
};

TEST(ProgramStyle, DrawsTheMenuBarExtensionIconAsFusion) {
  // The program's look asks Fusion for the icon only when it is first drawn: it must be Fusion's.
  const TVarnoltStyle style;
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  ASSERT_NE(fusion, nullptr);
  const QIcon drawn = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  const QIcon expected = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  ASSERT_FALSE(expected.isNull());
  EXPECT_FALSE(drawn.isNull());
  EXPECT_EQ(drawn.availableSizes(), expected.availableSizes());
  const TIconCase cases[] = {{16, 1.0, QIcon::Normal}, {16, 2.0, QIcon::Normal}, {24, 1.0, QIcon::Disabled},
                             {32, 2.0, QIcon::Active}};
  for (const TIconCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Size) + " px at " + std::to_string(c.DevicePixelRatio) + ", mode " +
                 std::to_string(c.Mode));
    const QSize size(c.Size, c.Size);
    EXPECT_EQ(drawn.actualSize(size, c.Mode), expected.actualSize(size, c.Mode));
    const QPixmap got = drawn.pixmap(size, c.DevicePixelRatio, c.Mode);
    const QPixmap want = expected.pixmap(size, c.DevicePixelRatio, c.Mode);
    EXPECT_EQ(got.devicePixelRatio(), want.devicePixelRatio());
    EXPECT_EQ(got.toImage(), want.toImage());
  }
}

} // namespace
} // namespace fp
