/*
 * Takes the largest 4:3 rectangle in the area, puts a whole multiple of the source in its place
 * when one qualifies, and centres the result.
 */
#include "frame/fit_frame.h"

#include <algorithm>

namespace pc {

FrameRect fit_frame(int area_w, int area_h, int src_w, int src_h, bool whole_only) {
  const int frame_w = std::max(1, std::min(area_w, area_h * 4 / 3));
  const int frame_h = std::max(1, (frame_w * 3 + 2) / 4);  // to the nearest pixel
  const bool square_pixels = src_w * 3 == src_h * 4;
  const int whole = square_pixels ? frame_w / src_w : std::min(area_w / src_w, area_h / src_h);
  int w = frame_w, h = frame_h;
  // In a 1000x750 area, 320x240 is shown three times its size: 960 reaches 90% of 1000.
  if (whole >= 1 && (whole_only || (square_pixels && whole * src_w * 100 >= frame_w * WHOLE_FILLS_PERCENT))) {
    w = src_w * whole;
    h = src_h * whole;
  }
  return {(area_w - w) / 2, (area_h - h) / 2, w, h};
}

}  // namespace pc
