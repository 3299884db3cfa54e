#include "model/UJpegImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestJpeg.h"

namespace fp {
namespace {

using test::TJpegKind;

void ExpectPixel(const TImageBuffer& Image, int X, int Y, int R, int G, int B, const std::string& Why) {
  const std::uint8_t* p = Image.Pixel(X, Y);
  constexpr int tolerance = 4;  // quality 100, no subsampling
  EXPECT_LE(std::abs(p[0] - R), tolerance) << Why << " red at " << X << "," << Y;
  EXPECT_LE(std::abs(p[1] - G), tolerance) << Why << " green at " << X << "," << Y;
  EXPECT_LE(std::abs(p[2] - B), tolerance) << Why << " blue at " << X << "," << Y;
}

TEST(JpegImage, DecodesEveryColourModelToRgb) {
  struct Case {
    TJpegKind Kind;
    int Left[3];
    int Right[3];
    const char* Why;
  } cases[] = {
      {TJpegKind::Colour, {255, 0, 0}, {0, 0, 255}, "colour"},
      {TJpegKind::Grey, {60, 60, 60}, {200, 200, 200}, "grey"},
      {TJpegKind::AdobeCmyk, {255, 0, 0}, {0, 0, 255}, "inverted CMYK of print catalogues"},
  };
  for (const auto& c : cases) {
    const auto bytes = test::MakeTwoColourJpeg(32, 16, c.Kind);
    TImageBuffer image;
    DecodeJpeg(bytes, image);
    ASSERT_EQ(image.Width, 32) << c.Why;
    ASSERT_EQ(image.Height, 16) << c.Why;
    ASSERT_EQ(image.Pixels.size(), 32u * 16u * 3u) << c.Why;
    ExpectPixel(image, 3, 2, c.Left[0], c.Left[1], c.Left[2], c.Why);
    ExpectPixel(image, 28, 13, c.Right[0], c.Right[1], c.Right[2], c.Why);
  }
}

TEST(JpegImage, DamagedPicturesAreRefusedAndLeaveTheImage) {
  const auto good = test::MakeTwoColourJpeg(64, 64, TJpegKind::Colour);
  auto huge = good;
  // The frame header (FF C0): length, precision, then height and width, each 16 bits.
  for (std::size_t i = 0; i + 8 < huge.size(); ++i)
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = huge[i + 7] = 0xEA;
      huge[i + 6] = huge[i + 8] = 0x60;  // 60000 x 60000
      break;
    }
  struct Case {
    std::vector<std::uint8_t> Data;
    const char* Why;
  } cases[] = {
      {{}, "no bytes"},
      {{'n', 'o', ' ', 'j', 'p', 'e', 'g'}, "not a JPEG"},
      {std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
       "cut in the middle"},
      {std::vector<std::uint8_t>(good.begin(), good.begin() + 20), "cut in the header"},
      {huge, "too many pixels to allocate"},
  };
  for (const auto& c : cases) {
    TImageBuffer image;
    image.Width = 1;
    image.Height = 1;
    image.Pixels = {1, 2, 3};
    EXPECT_THROW(DecodeJpeg(c.Data, image), EImageError) << c.Why;
    EXPECT_EQ(image.Width, 1) << c.Why;
    EXPECT_EQ(image.Pixels, (std::vector<std::uint8_t>{1, 2, 3})) << c.Why;
  }
}

} // namespace
} // namespace fp
