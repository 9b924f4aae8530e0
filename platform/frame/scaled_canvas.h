// The shown frame as a window shows it: scaled into an area of 32-bit host
// pixels (scale_map.h's fit, black borders; whole multiples in blocks, any
// other size sharp, sharp_scale.h), and on a refresh only what
// changed converted again. No SDL here, so a benchmark runs the very
// conversion the window runs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/fit_frame.h"
#include "frame/scale_map.h"
#include "frame/sharp_scale.h"
#include "frame/shown_frame.h"

namespace pc {

class ScaledCanvas {
 public:
  // At most this many rectangles are reported; more are merged into the
  // last, since a display server takes a few large updates more cheaply.
  static constexpr std::size_t MAX_RECTS = 64;

  struct Drawn {
    bool whole = false;            // the whole area was drawn, borders too
    std::vector<FrameRect> rects;  // otherwise: the rectangles of the area drawn
    bool any() const { return whole || !rects.empty(); }
  };

  // Draws `frame` into `pixels` (the area's top left, `pitch` pixels a row,
  // `area_w` x `area_h`): all of it when `redraw_all`, after `change.everything`,
  // or when the area's size or the frame's shape differs from the last
  // time; otherwise only what `change` says changed.
  const Drawn& draw(const ShownFrame& frame, const FrameChange& change, bool redraw_all, std::uint32_t* pixels,
                    std::ptrdiff_t pitch, int area_w, int area_h);

 private:
  void fill_borders(std::uint32_t* pixels, std::ptrdiff_t pitch) const;

  int area_w_ = 0, area_h_ = 0, src_w_ = 0, src_h_ = 0;
  FrameRect frame_{};
  ScaleMap map_;
  SharpScale sharp_;  // when the fit is no whole multiple
  Drawn drawn_;
};

}  // namespace pc
