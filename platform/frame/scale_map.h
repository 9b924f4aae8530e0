// Nearest-neighbour scaling of a shown frame onto a rectangle of any size:
// which source column and row each destination pixel shows. One map serves
// the window (32-bit pixels through the DAC) and the GIF recorder (indices).
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/shown_frame.h"

namespace pc {

class ScaleMap {
 public:
  void build(int src_w, int src_h, int dst_w, int dst_h);

  // The destination span that shows source span [s0, s1) (monotonic maps).
  void dst_cols(int s0, int s1, int& d0, int& d1) const { span(col_, s0, s1, d0, d1); }
  void dst_rows(int s0, int s1, int& d0, int& d1) const { span(row_, s0, s1, d0, d1); }

  // Writes destination columns d0..d1-1 of rows r0..r1-1 at `out` (the
  // destination's (0,0), `pitch` elements a row), each pixel convert(index).
  template <typename Pixel, typename Convert>
  void render(const ShownFrame& frame, int d0, int d1, int r0, int r1, Pixel* out, std::ptrdiff_t pitch,
              Convert convert) const {
    const std::uint8_t* src = frame.indices();
    const int w = frame.width();
    for (int r = r0; r < r1; ++r) {
      Pixel* line = out + r * pitch;
      if (r > r0 && row_[r] == row_[r - 1]) {
        std::memcpy(line + d0, line - pitch + d0, sizeof(Pixel) * (d1 - d0));
        continue;
      }
      const std::uint8_t* s = src + static_cast<std::ptrdiff_t>(row_[r]) * w;
      if (whole_ > 0 && d0 % whole_ == 0 && d1 % whole_ == 0) {
        // Each source pixel converted once and written `whole_` times.
        Pixel* d = line + d0;
        for (int x = d0 / whole_; x < d1 / whole_; ++x) {
          const Pixel p = convert(s[x]);
          for (int k = 0; k < whole_; ++k) *d++ = p;
        }
      } else {
        for (int d = d0; d < d1; ++d) line[d] = convert(s[col_[d]]);
      }
    }
  }

  // Whether every source pixel becomes a whole block of destination pixels.
  bool whole_blocks() const { return whole_ > 0 && whole_rows_ > 0; }

  // For whole blocks: columns x0..x1-1 of row y of the frame (`changed`)
  // as their blocks of host pixels through `colour`, at `out` (the
  // destination's (0,0), `pitch` pixels a row).
  void render_blocks(const ShownFrame& frame, const RowSpan& changed, const std::uint32_t* colour, std::uint32_t* out,
                     std::ptrdiff_t pitch) const;

 private:
  static void span(const std::vector<int>& map, int s0, int s1, int& d0, int& d1);
  std::vector<int> col_, row_;
  int whole_ = 0;       // destination columns per source column when that is a whole number
  int whole_rows_ = 0;  // the same for rows
};

}  // namespace pc
