// Reads a PNG back as the snapshots write it: 8-bit palettized.
#pragma once
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

// Decodes a PNG through libpng into a plain value that keeps palette indices as stored, so tests
// compare index numbers rather than colours. Size, colour type and depth are filled in before the
// format is judged, so they can describe a picture whose ok stays false; pixels are filled only
// for 8-bit palette images.
struct PngImage {
  bool ok = false;
  int width = 0, height = 0, color_type = -1, bit_depth = 0;
  std::vector<png_color> palette;
  std::vector<std::uint8_t> pixels;  // one byte per pixel, row by row
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

inline PngImage read_png(const std::string& path) {
  PngImage img;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return img;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // setjmp gives 0 on the way in; a libpng error jumps back here with another value, which skips
  // the block and goes on to the cleanup.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_read_info(png, info);
    img.width = static_cast<int>(png_get_image_width(png, info));
    img.height = static_cast<int>(png_get_image_height(png, info));
    img.color_type = png_get_color_type(png, info);
    img.bit_depth = png_get_bit_depth(png, info);
    png_colorp plte = nullptr;
    int n = 0;
    if (png_get_PLTE(png, info, &plte, &n) == PNG_INFO_PLTE) img.palette.assign(plte, plte + n);
    if (img.bit_depth == 8 && img.color_type == PNG_COLOR_TYPE_PALETTE) {
      img.pixels.resize(static_cast<std::size_t>(img.width * img.height));
      for (int y = 0; y < img.height; ++y) png_read_row(png, img.pixels.data() + y * img.width, nullptr);
      img.ok = true;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return img;
}
