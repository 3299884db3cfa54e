#pragma once
// Small JPEG pictures made in the test, so that no picture file is needed.

#include <cstdint>
#include <vector>

namespace fp::test {

enum class TJpegKind { Colour, Grey, AdobeCmyk };

// A picture of Width x Height (multiples of 8) whose left half is red and right half blue (grey:
// dark and light), encoded at quality 100 without chroma subsampling, so that decoded colours lie
// within a few steps of the originals.
std::vector<std::uint8_t> MakeTwoColourJpeg(int Width, int Height, TJpegKind Kind);

} // namespace fp::test
