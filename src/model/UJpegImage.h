#pragma once
// Product pictures are stored in the databases as JPEG blobs. The core decodes them into a plain
// pixel buffer of its own; the screens turn that into whatever their toolkit draws.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "properties/UExceptions.h"

namespace fp {

// A picture that cannot be decoded (not a JPEG, damaged, cut short or implausibly large).
class EImageError : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
};

// 8-bit RGB pixels, rows from top to bottom, three bytes per pixel, no padding.
struct TImageBuffer {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;

  bool Empty() const { return Width == 0 || Height == 0; }
  // The R, G, B bytes of one pixel.
  const std::uint8_t* Pixel(int X, int Y) const {
    return Pixels.data() + (static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(X)) * 3;
  }
};

// Pictures with more pixels than this are refused rather than allocated.
inline constexpr std::size_t MaxImagePixels = std::size_t{1} << 26;

// Decodes a JPEG picture (grey, colour or CMYK) into Image. Raises EImageError, leaving Image
// unchanged, when the data is no decodable picture; a picture cut short is refused, not shown
// half grey.
void DecodeJpeg(std::span<const std::uint8_t> Data, TImageBuffer& Image);

} // namespace fp
