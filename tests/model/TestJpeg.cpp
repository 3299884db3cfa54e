#include "TestJpeg.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace fp::test {

std::vector<std::uint8_t> MakeTwoColourJpeg(int Width, int Height, TJpegKind Kind) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(Width);
  info.image_height = static_cast<JDIMENSION>(Height);
  int components = 3;
  switch (Kind) {
  case TJpegKind::Colour:
    info.in_color_space = JCS_RGB;
    break;
  case TJpegKind::Grey:
    info.in_color_space = JCS_GRAYSCALE;
    components = 1;
    break;
  case TJpegKind::AdobeCmyk:
    info.in_color_space = JCS_CMYK;
    components = 4;
    break;
  }
  info.input_components = components;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  // Red and blue; Adobe CMYK is stored inverted (255 = no ink).
  const unsigned char left[3][4] = {{255, 0, 0, 0}, {60, 0, 0, 0}, {255, 0, 0, 255}};
  const unsigned char right[3][4] = {{0, 0, 255, 0}, {200, 0, 0, 0}, {0, 0, 255, 255}};
  const int kind = static_cast<int>(Kind);
  std::vector<unsigned char> row(static_cast<std::size_t>(Width * components));
  for (int x = 0; x < Width; ++x)
    for (int c = 0; c < components; ++c)
      row[static_cast<std::size_t>(x * components + c)] = x < Width / 2 ? left[kind][c] : right[kind][c];
  while (info.next_scanline < info.image_height) {
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

} // namespace fp::test
