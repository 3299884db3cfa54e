#include "model/UJpegImage.h"

#include <csetjmp>
#include <cstdio>
#include <new>
#include <string>

#include <jpeglib.h>
// jpeglib.h needs <cstdio> first; jerror.h needs jpeglib.h.
#include <jerror.h>

namespace fp {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the
// decoder, which cleans up and reports. No C++ object with a destructor lives between the jump
// and its target.
struct TJpegErrorManager {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

extern "C" void JpegErrorExit(j_common_ptr Info) {
  auto* manager = reinterpret_cast<TJpegErrorManager*>(Info->err);
  (*Info->err->format_message)(Info, manager->Message);
  std::longjmp(manager->Jump, 1);
}

// Warnings are counted and otherwise ignored (a few encoders leave stray bytes that every viewer
// accepts), except the end of the data before the end of the picture.
extern "C" void JpegEmitMessage(j_common_ptr Info, int Level) {
  if (Level >= 0)
    return;
  if (Info->err->msg_code == JWRN_JPEG_EOF)
    JpegErrorExit(Info);
  ++Info->err->num_warnings;
}

std::uint8_t Scale255(unsigned A, unsigned B) { return static_cast<std::uint8_t>((A * B + 127) / 255); }

// Fills Pixels, Width and Height; false with Manager.Message set on failure.
bool Decode(std::span<const std::uint8_t> Data, TJpegErrorManager& Manager, std::vector<std::uint8_t>& Pixels,
            int& Width, int& Height) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&Manager.Base);
  Manager.Base.error_exit = JpegErrorExit;
  Manager.Base.emit_message = JpegEmitMessage;
  Manager.Message[0] = '\0';
  if (setjmp(Manager.Jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, Data.data(), static_cast<unsigned long>(Data.size()));
  jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  if (static_cast<std::size_t>(info.image_width) * info.image_height > MaxImagePixels) {
    std::snprintf(Manager.Message, sizeof Manager.Message, "picture of %u x %u pixels is too large",
                  static_cast<unsigned>(info.image_width), static_cast<unsigned>(info.image_height));
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  const std::size_t width = info.output_width;
  const std::size_t rowBytes = width * 3;
  try {
    Pixels.assign(rowBytes * info.output_height, 0);
  } catch (const std::bad_alloc&) {
    std::snprintf(Manager.Message, sizeof Manager.Message, "out of memory");
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Adobe writes CMYK inverted (0 = full ink); others write it plainly.
  const bool inverted = info.saw_Adobe_marker != 0;
  JSAMPARRAY cmykRow =
      cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, static_cast<JDIMENSION>(width * 4), 1)
           : nullptr;
  while (info.output_scanline < info.output_height) {
    std::uint8_t* target = Pixels.data() + rowBytes * info.output_scanline;
    if (!cmyk) {
      JSAMPROW row = target;
      jpeg_read_scanlines(&info, &row, 1);
      continue;
    }
    jpeg_read_scanlines(&info, cmykRow, 1);
    const JSAMPLE* source = cmykRow[0];
    for (std::size_t x = 0; x < width; ++x, source += 4, target += 3) {
      const unsigned k = inverted ? source[3] : 255u - source[3];
      for (int c = 0; c < 3; ++c)
        target[c] = Scale255(inverted ? source[c] : 255u - source[c], k);
    }
  }
  Width = static_cast<int>(info.output_width);
  Height = static_cast<int>(info.output_height);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

} // namespace

void DecodeJpeg(std::span<const std::uint8_t> Data, TImageBuffer& Image) {
  if (Data.empty())
    throw EImageError("JPEG picture is empty");
  TJpegErrorManager manager;
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
  if (!Decode(Data, manager, pixels, width, height))
    throw EImageError(std::string("JPEG picture cannot be decoded: ") + manager.Message);
  Image.Width = width;
  Image.Height = height;
  Image.Pixels = std::move(pixels);
}

} // namespace fp
