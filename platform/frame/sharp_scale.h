// Scaling by a factor that is not a whole number, "sharp": as if the picture
// were first scaled by the smallest whole factor that covers the area
// (nearest neighbour) and then smoothly down to it, so each source pixel
// keeps nearly the same size and only the pixels where two meet are mixed.
// Text mode's 720x400 at 4:3 (960x720) gets even letters that way, where
// nearest-neighbour would make one column in three and one row in five
// twice as wide. An axis that shrinks keeps the nearest-neighbour floor
// (scale_map.h): a text cell's ninth column is the one that goes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/shown_frame.h"

namespace pc {

class SharpScale {
 public:
  void build(int src_w, int src_h, int dst_w, int dst_h);

  // The destination span that shows source span [s0, s1).
  void dst_cols(int s0, int s1, int& d0, int& d1) const { span(col_, s0, s1, d0, d1); }
  void dst_rows(int s0, int s1, int& d0, int& d1) const { span(row_, s0, s1, d0, d1); }

  // Writes destination columns d0..d1-1 of rows r0..r1-1 at `out` (the
  // destination's (0,0), `pitch` pixels a row) from the frame's colours.
  void render(const ShownFrame& frame, int d0, int d1, int r0, int r1, std::uint32_t* out, std::ptrdiff_t pitch) const;

  // A destination pixel's two source pixels along one axis, and how much of
  // the second it takes, in 256ths.
  struct Tap {
    int first, second;
    int weight;
  };
  const std::vector<Tap>& cols() const { return col_; }
  const std::vector<Tap>& rows() const { return row_; }

 private:
  static void build_axis(std::vector<Tap>& taps, int src, int dst);
  static void span(const std::vector<Tap>& taps, int s0, int s1, int& d0, int& d1);
  std::vector<Tap> col_, row_;
};

}  // namespace pc
