/*
 * Fits a picture of any size to the fixed screen in two steps. PlacementOf works from the width
 * and height alone and picks the screen rectangle to fill and the fraction of the picture to show.
 * FramePicture then resamples that fraction into the rectangle, lays it over black and marks which
 * screen pixels it covered. The placement must come from the same picture's dimensions, since it
 * carries only proportions.
 */
#include "framing.h"

#include <algorithm>
#include <cstdint>

#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_resize.h>
#pragma GCC diagnostic pop

namespace pcxshape {

namespace {

constexpr int RGBA = 4, ALPHA = 3;
constexpr int W = pcx_file::WIDTH, H = pcx_file::HEIGHT;

// n / d rounded to the nearest whole number, at least 1 and at most `most`.
int RoundedQuotient(std::int64_t n, std::int64_t d, int most) {
  // Adding half the divisor before dividing rounds halves up. The lower bound matters for extreme
  // shapes: a 10000x1 picture gives 800 / 30000, which rounds to 0 and becomes 1, so the resizer
  // is not asked for an empty row.
  return static_cast<int>(std::clamp<std::int64_t>((2 * n + d) / (2 * d), 1, most));
}

}  // namespace

Placement PlacementOf(int width, int height, Fit fit) {
  Placement p;
  const std::int64_t w = width, h = height;
  // The picture is wider than the screen when w / h > 4 / 3.
  const bool wider = w * SCREEN_ASPECT_HEIGHT > h * SCREEN_ASPECT_WIDTH;
  switch (fit) {
    case Fit::STRETCH: break;
    case Fit::KEEP:
      // A 1920x1080 picture is wider: 864000 / 5760 gives 150 rows, so top becomes 25. With an odd
      // remainder the right or bottom bar is the one pixel larger.
      if (wider)
        p.rows = RoundedQuotient(H * SCREEN_ASPECT_WIDTH * h, SCREEN_ASPECT_HEIGHT * w, H);
      else
        p.columns = RoundedQuotient(W * SCREEN_ASPECT_HEIGHT * w, SCREEN_ASPECT_WIDTH * h, W);
      p.left = (W - p.columns) / 2;
      p.top = (H - p.rows) / 2;
      break;
    case Fit::COVER:
      // The middle part of the picture that has the screen's shape.
      if (wider) {
        const double shown =
            static_cast<double>(h * SCREEN_ASPECT_WIDTH) / static_cast<double>(w * SCREEN_ASPECT_HEIGHT);
        // The crop is centred: for 1920x1080 shown is 4320 / 5760 = 0.75, so columns from 0.125 to
        // 0.875 of the width remain.
        p.shown_left = (1 - shown) / 2;
        p.shown_right = p.shown_left + shown;
      } else {
        const double shown =
            static_cast<double>(w * SCREEN_ASPECT_HEIGHT) / static_cast<double>(h * SCREEN_ASPECT_WIDTH);
        p.shown_top = (1 - shown) / 2;
        p.shown_bottom = p.shown_top + shown;
      }
      break;
  }
  return p;
}

bool FramePicture(const Picture& picture, const Placement& place, bool transparent_to_0, Frame& frame) {
  std::vector<std::uint8_t> placed(static_cast<std::size_t>(place.columns) * place.rows * RGBA);
  // Exact comparison works because uncropped placements keep the defaults 0 and 1, and a 4:3
  // picture under COVER divides equal numbers, giving exactly 1.
  const bool whole = place.shown_left == 0 && place.shown_top == 0 && place.shown_right == 1 && place.shown_bottom == 1;
  if (whole && picture.width == place.columns && picture.height == place.rows) {
    placed = picture.rgba;  // already the size: no filter to soften it
  } else if (!stbir_resize_region(picture.rgba.data(), picture.width, picture.height, picture.width * RGBA,
                                  placed.data(), place.columns, place.rows, place.columns * RGBA, STBIR_TYPE_UINT8,
                                  RGBA, ALPHA, 0, STBIR_EDGE_CLAMP, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT,
                                  STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_SRGB, nullptr,
                                  static_cast<float>(place.shown_left), static_cast<float>(place.shown_top),
                                  static_cast<float>(place.shown_right), static_cast<float>(place.shown_bottom))) {
    return false;
  }
  // Clearing first lets a Frame be reused: bars and skipped pixels are not written below, so they
  // would keep old contents.
  std::fill(frame.rgb.begin(), frame.rgb.end(), 0);
  std::fill(frame.drawn.begin(), frame.drawn.end(), false);
  for (int y = 0; y < place.rows; ++y) {
    for (int x = 0; x < place.columns; ++x) {
      const std::uint8_t* from = &placed[(static_cast<std::size_t>(y) * place.columns + x) * RGBA];
      const std::size_t at = static_cast<std::size_t>(place.top + y) * W + place.left + x;
      const int alpha = from[ALPHA];
      if (transparent_to_0 && alpha < OPAQUE_FROM) continue;
      frame.drawn[at] = true;
      // The 127 rounds to nearest: 200 at alpha 128 becomes 25727 / 255 = 100, and alpha 255
      // leaves the value unchanged.
      for (int c = 0; c < 3; ++c) frame.rgb[3 * at + c] = static_cast<std::uint8_t>((from[c] * alpha + 127) / 255);
    }
  }
  return true;
}

}  // namespace pcxshape
