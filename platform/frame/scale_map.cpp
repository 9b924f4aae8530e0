#include "frame/scale_map.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "frame/pixel_blocks.h"
#include "screen.h"

namespace pc {

FrameRect fit_frame(int area_w, int area_h) {
  const int factor = std::min(area_w / GRAPHICS_WIDTH, area_h / GRAPHICS_HEIGHT);
  int w, h;
  if (factor >= 1) {
    w = GRAPHICS_WIDTH * factor;
    h = GRAPHICS_HEIGHT * factor;
  } else {
    w = std::max(1, std::min(area_w, area_h * 4 / 3));
    h = std::max(1, w * 3 / 4);
  }
  return {(area_w - w) / 2, (area_h - h) / 2, w, h};
}

void ScaleMap::build(int src_w, int src_h, int dst_w, int dst_h) {
  // Floor mapping: shrinking 720 text columns to 640 drops each cell's ninth
  // column, the one that is blank or repeats the eighth.
  col_.resize(dst_w);
  row_.resize(dst_h);
  for (int d = 0; d < dst_w; ++d) col_[d] = static_cast<int>(static_cast<long long>(d) * src_w / dst_w);
  whole_ = dst_w % src_w == 0 ? dst_w / src_w : 0;
  whole_rows_ = dst_h % src_h == 0 ? dst_h / src_h : 0;
  for (int d = 0; d < dst_h; ++d) row_[d] = static_cast<int>(static_cast<long long>(d) * src_h / dst_h);
}

// The groups of up to 512 pixels are compared a word each into one bit
// each, and each run of set bits is a run of blocks. A span's last group,
// when it is short of eight pixels, holds the span's last pixel, which
// differs.
void ScaleMap::render_changes(const ShownFrame& frame, const std::uint8_t* before, const RowSpan& changed,
                              const std::uint32_t* colour, std::uint32_t* out, std::ptrdiff_t pitch) const {
  const std::uint8_t* now = frame.row(changed.y) + changed.x0;
  const std::uint8_t* was = before + static_cast<std::ptrdiff_t>(changed.y) * frame.width() + changed.x0;
  std::uint32_t* blocks = out + static_cast<std::ptrdiff_t>(changed.y) * whole_rows_ * pitch +
                          static_cast<std::ptrdiff_t>(changed.x0) * whole_;
  const int width = changed.x1 - changed.x0;
  for (int chunk = 0; chunk < width; chunk += 64 * 8) {
    const int groups = std::min(64, (width - chunk + 7) / 8);
    std::uint64_t differ = 0;
    for (int g = 0; g < groups; ++g) {
      const int x = chunk + 8 * g;
      std::uint64_t a = 0, b = 0;
      if (x + 8 <= width) std::memcpy(&a, now + x, sizeof a), std::memcpy(&b, was + x, sizeof b);
      differ |= std::uint64_t{x + 8 > width || a != b} << g;
    }
    while (differ) {
      const int first = std::countr_zero(differ), end = first + std::countr_one(differ >> first);
      differ &= end < 64 ? ~std::uint64_t{0} << end : 0;
      const int x0 = chunk + 8 * first, x1 = std::min(chunk + 8 * end, width);
      write_blocks(now + x0, x1 - x0, colour, whole_, whole_rows_, blocks + static_cast<std::ptrdiff_t>(x0) * whole_, pitch);
    }
  }
}

void ScaleMap::span(const std::vector<int>& map, int s0, int s1, int& d0, int& d1) {
  d0 = static_cast<int>(std::lower_bound(map.begin(), map.end(), s0) - map.begin());
  d1 = static_cast<int>(std::lower_bound(map.begin(), map.end(), s1) - map.begin());
}

}  // namespace pc
