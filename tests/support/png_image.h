// A PNG read back as the snapshots write it: 8-bit palette indices and the
// palette. Anything else reads as not palettized, without pixels.
#pragma once
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace test_support {

struct PngImage {
  bool read = false;        // the file was there and libpng could read it
  bool palettized = false;  // 8-bit palette indices; only then are there pixels
  int width = 0, height = 0;
  std::vector<png_color> palette;
  std::vector<std::uint8_t> pixels;  // one index per pixel, row by row
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline PngImage read_png(const std::filesystem::path& path) {
  PngImage img;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return img;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_read_info(png, info);
    img.width = static_cast<int>(png_get_image_width(png, info));
    img.height = static_cast<int>(png_get_image_height(png, info));
    png_colorp plte = nullptr;
    int n = 0;
    if (png_get_PLTE(png, info, &plte, &n) == PNG_INFO_PLTE) img.palette.assign(plte, plte + n);
    if (png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
      img.pixels.resize(static_cast<std::size_t>(img.width) * img.height);
      for (int y = 0; y < img.height; ++y)
        png_read_row(png, img.pixels.data() + static_cast<std::size_t>(y) * img.width, nullptr);
      img.palettized = true;
    }
    img.read = true;
  } else {
    img = PngImage{};
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return img;
}

}  // namespace test_support
