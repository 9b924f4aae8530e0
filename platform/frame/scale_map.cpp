#include "frame/scale_map.h"

#include <algorithm>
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

void ScaleMap::render_changes(const ShownFrame& frame, const std::uint8_t* before, const RowSpan& changed,
                              const std::uint32_t* colour, std::uint32_t* out, std::ptrdiff_t pitch) const {
  const std::uint8_t* now = frame.row(changed.y);
  const std::uint8_t* was = before + static_cast<std::ptrdiff_t>(changed.y) * frame.width();
  auto same_eight = [&](int x) {
    std::uint64_t a, b;
    return x + 8 <= changed.x1 && (std::memcpy(&a, now + x, 8), std::memcpy(&b, was + x, 8), a == b);
  };
  std::uint32_t* block_row = out + static_cast<std::ptrdiff_t>(changed.y) * whole_rows_ * pitch;
  int x = changed.x0;
  while (x < changed.x1) {
    if (same_eight(x)) {
      x += 8;
      continue;
    }
    if (x + 8 > changed.x1 && now[x] == was[x]) {
      ++x;
      continue;
    }
    const int start = x;
    do x = std::min(x + 8, changed.x1);
    while (x < changed.x1 && !same_eight(x));
    write_blocks(now + start, x - start, colour, whole_, whole_rows_, block_row + static_cast<std::ptrdiff_t>(start) * whole_,
                 pitch);
  }
}

void ScaleMap::span(const std::vector<int>& map, int s0, int s1, int& d0, int& d1) {
  d0 = static_cast<int>(std::lower_bound(map.begin(), map.end(), s0) - map.begin());
  d1 = static_cast<int>(std::lower_bound(map.begin(), map.end(), s1) - map.begin());
}

}  // namespace pc
