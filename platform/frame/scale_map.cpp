/*
 * Tabulates which source column and row each destination one shows, then finds spans by binary
 * search in those tables. Block drawing bypasses the tables and multiplies by the whole factors,
 * so both must be non-zero.
 */
#include "frame/scale_map.h"

#include <algorithm>

#include "frame/pixel_blocks.h"

namespace pc {

void ScaleMap::build(int src_w, int src_h, int dst_w, int dst_h) {
  // Floor mapping: shrinking 720 text columns to 640 drops each cell's ninth
  // column, the one that is blank or repeats the eighth.
  col_.resize(dst_w);
  row_.resize(dst_h);
  for (int d = 0; d < dst_w; ++d) col_[d] = static_cast<int>(static_cast<long long>(d) * src_w / dst_w);
  // Zero when the ratio is not whole, shrinking included: 640 % 720 is 640.
  whole_ = dst_w % src_w == 0 ? dst_w / src_w : 0;
  whole_rows_ = dst_h % src_h == 0 ? dst_h / src_h : 0;
  for (int d = 0; d < dst_h; ++d) row_[d] = static_cast<int>(static_cast<long long>(d) * src_h / dst_h);
}

void ScaleMap::render_blocks(const ShownFrame& frame, const RowSpan& changed, const std::uint32_t* colour,
                             std::uint32_t* out, std::ptrdiff_t pitch) const {
  std::uint32_t* first = out + static_cast<std::ptrdiff_t>(changed.y) * whole_rows_ * pitch +
                         static_cast<std::ptrdiff_t>(changed.x0) * whole_;
  write_blocks(frame.row(changed.y) + changed.x0, changed.x1 - changed.x0, colour, whole_, whole_rows_, first, pitch);
}

void ScaleMap::span(const std::vector<int>& map, int s0, int s1, int& d0, int& d1) {
  // A source column that shrinking drops gives an empty span: from 720 to 640, [8, 9) yields d0 =
  // d1 = 8.
  d0 = static_cast<int>(std::lower_bound(map.begin(), map.end(), s0) - map.begin());
  d1 = static_cast<int>(std::lower_bound(map.begin(), map.end(), s1) - map.begin());
}

}  // namespace pc
