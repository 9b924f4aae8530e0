// The site's icon: the viewer's ball sprite in the graphics palette's
// colours, its transparent pixels transparent, on a square of 32x32, as a
// PNG on standard output.
#include <png.h>

#include <cstdio>
#include <vector>

#include "graphpal.h"
#include "planar_bitmap.h"
#include "screen.h"
#include "sprite.h"

namespace {

constexpr int ICON_SIZE = 32;
constexpr unsigned char TRANSPARENT = 0;  // the sprite's see-through colour

// png_error does not return: it jumps back to the setjmp in main, which reports the failure and
// exits with 1.
void write_to_stdout(png_structp png, png_bytep data, png_size_t length) {
  if (std::fwrite(data, 1, length, stdout) != length) png_error(png, "short write");
}

void flush_stdout(png_structp) { std::fflush(stdout); }

}  // namespace

int main() {
  // Zero-filled, so the margins and the skipped pixels already have alpha 0.
  std::vector<png_byte> rgba(ICON_SIZE * ICON_SIZE * 4, 0);
  // Left is (32 - 28) / 2 = 2; top is (32 - 25) / 2 = 3, rounded down, which leaves 4 rows below.
  const int left = (ICON_SIZE - kuglario::BALL_WIDTH) / 2, top = (ICON_SIZE - kuglario::BALL_HEIGHT) / 2;
  for (int y = 0; y < kuglario::BALL_HEIGHT; ++y)
    for (int x = 0; x < kuglario::BALL_WIDTH; ++x) {
      const unsigned char index =
          kuglario::bitmap[planar::pixel_offset(kuglario::BALL_GROUPS, kuglario::BALL_HEIGHT, x, y)];
      if (index == TRANSPARENT) continue;
      // Four bytes per pixel, row by row: sprite pixel (12, 12) lands at ((3 + 12) * 32 + 2 + 12)
      // * 4 = 1976.
      png_byte* p = &rgba[((top + y) * ICON_SIZE + left + x) * 4];
      for (int c = 0; c < 3; ++c) p[c] = pc::dac_to_8bit(kuglario::palette[index * 3 + c]);
      p[3] = 255;
    }

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // The null test comes first, since png_jmpbuf needs a valid png. Later libpng errors land here
  // too.
  if (!info || setjmp(png_jmpbuf(png))) {
    std::fprintf(stderr, "make_site_icon: the PNG could not be written\n");
    return 1;
  }
  png_set_write_fn(png, nullptr, write_to_stdout, flush_stdout);
  png_set_IHDR(png, info, ICON_SIZE, ICON_SIZE, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < ICON_SIZE; ++y) png_write_row(png, &rgba[y * ICON_SIZE * 4]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // fwrite may only have filled stdio's buffer, so a failed write can first show up in this flush.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
