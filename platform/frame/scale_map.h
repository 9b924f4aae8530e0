// Nearest-neighbour scaling of a shown frame onto a rectangle of any size:
// which source column and row each destination pixel shows. One map serves
// the window (32-bit pixels through the DAC) and the GIF recorder (indices).
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/shown_frame.h"

namespace pc {

// Where the picture goes in a drawable area of `area_w` x `area_h` pixels:
// the largest whole multiple of 320x240 that fits, centred; text mode fills
// the same 4:3 rectangle, as on a monitor. An area smaller than 320x240
// gets the largest 4:3 rectangle that fits.
struct FrameRect {
  int x, y, w, h;
};
FrameRect fit_frame(int area_w, int area_h);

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

  // For whole blocks: writes the blocks of the pixels of source rectangle
  // `band` that differ from `before` (the source as last written, the
  // frame's shape), and only those, so a few dots that moved cost a few
  // blocks. Pixels are compared eight at a time; a run of eight-pixel groups
  // that differ is written as one row of blocks and copied into the block's
  // other rows; a run's unchanged pixels are written again in the colour
  // they already show.
  template <typename Pixel, typename Convert>
  void render_changes(const ShownFrame& frame, const std::uint8_t* before, const Band& band, Pixel* out,
                      std::ptrdiff_t pitch, Convert convert) const {
    const int w = frame.width();
    for (int y = band.y0; y < band.y1; ++y) {
      const std::uint8_t* now = frame.row(y);
      const std::uint8_t* was = before + static_cast<std::ptrdiff_t>(y) * w;
      auto same_eight = [&](int x) {
        std::uint64_t a, b;
        return x + 8 <= band.x1 && (std::memcpy(&a, now + x, 8), std::memcpy(&b, was + x, 8), a == b);
      };
      Pixel* block_row = out + static_cast<std::ptrdiff_t>(y) * whole_rows_ * pitch;
      int x = band.x0;
      while (x < band.x1) {
        if (same_eight(x)) {
          x += 8;
          continue;
        }
        if (x + 8 > band.x1 && now[x] == was[x]) {
          ++x;
          continue;
        }
        const int start = x;
        do x = std::min(x + 8, band.x1);
        while (x < band.x1 && !same_eight(x));
        Pixel* first = block_row + static_cast<std::ptrdiff_t>(start) * whole_;
        // The window's 960x720 is three times 320x240: that factor known to
        // the compiler lets it store a block's row at once.
        const Pixel* end = whole_ == 3 ? widened<3>(now + start, now + x, first, convert)
                                       : widened(now + start, now + x, first, whole_, convert);
        for (int j = 1; j < whole_rows_; ++j) std::memcpy(first + j * pitch, first, sizeof(Pixel) * (end - first));
      }
    }
  }

 private:
  // Indices [from, to) as host pixels, each `factor` times side by side, from
  // `out` on; returns the end of what was written.
  template <typename Pixel, typename Convert>
  static Pixel* widened(const std::uint8_t* from, const std::uint8_t* to, Pixel* out, int factor, Convert convert) {
    for (; from < to; ++from) {
      const Pixel p = convert(*from);
      for (int i = 0; i < factor; ++i) *out++ = p;
    }
    return out;
  }
  template <int FACTOR, typename Pixel, typename Convert>
  static Pixel* widened(const std::uint8_t* from, const std::uint8_t* to, Pixel* out, Convert convert) {
    return widened(from, to, out, FACTOR, convert);
  }
  static void span(const std::vector<int>& map, int s0, int s1, int& d0, int& d1);
  std::vector<int> col_, row_;
  int whole_ = 0;       // destination columns per source column when that is a whole number
  int whole_rows_ = 0;  // the same for rows
};

}  // namespace pc
