#include "frame/sharp_scale.h"

#include <algorithm>

namespace pc {

namespace {

constexpr int ONE = 256;  // a tap's whole weight

// Each byte of `a` and `b` mixed, `w` 256ths of `b`: the channels of a
// pixel in whatever order the host keeps them.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int w) {
  if (w == 0 || a == b) return a;
  const std::uint32_t wa = static_cast<std::uint32_t>(ONE - w), wb = static_cast<std::uint32_t>(w);
  const std::uint32_t rb = (((a & 0x00FF00FFu) * wa + (b & 0x00FF00FFu) * wb) >> 8) & 0x00FF00FFu;
  const std::uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * wa + ((b >> 8) & 0x00FF00FFu) * wb)) & 0xFF00FF00u;
  return rb | ag;
}

}  // namespace

void SharpScale::build_axis(std::vector<Tap>& taps, int src, int dst) {
  taps.resize(dst);
  if (dst < src) {
    for (int d = 0; d < dst; ++d) {
      const int s = static_cast<int>(static_cast<long long>(d) * src / dst);
      taps[d] = {s, s, 0};
    }
    return;
  }
  // The source at `whole` times its size, then sampled at each destination
  // pixel's centre, mixing the two nearest of those pixels.
  const long long whole = (dst + src - 1) / src;
  const long long big = whole * src;
  for (int d = 0; d < dst; ++d) {
    // The centre in the big picture's pixels, in 256ths: (d + 1/2) * big / dst - 1/2.
    const long long at = std::max(0LL, ((2LL * d + 1) * big * ONE / dst - ONE) / 2);
    const long long q = at / ONE;
    const int first = static_cast<int>(q / whole);
    const int second = static_cast<int>(std::min(big - 1, q + 1) / whole);
    taps[d] = {first, second, first == second ? 0 : static_cast<int>(at % ONE)};
  }
}

void SharpScale::build(int src_w, int src_h, int dst_w, int dst_h) {
  build_axis(col_, src_w, dst_w);
  build_axis(row_, src_h, dst_h);
}

void SharpScale::span(const std::vector<Tap>& taps, int s0, int s1, int& d0, int& d1) {
  // The taps rise with d: the first that reaches s0, the first wholly past s1.
  d0 = static_cast<int>(std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.second < s0; }) -
                        taps.begin());
  d1 = static_cast<int>(std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.first < s1; }) -
                        taps.begin());
}

void SharpScale::render(const ShownFrame& frame, int d0, int d1, int r0, int r1, std::uint32_t* out,
                        std::ptrdiff_t pitch) const {
  const std::uint32_t* colours = frame.colours();
  for (int r = r0; r < r1; ++r) {
    const Tap& row = row_[r];
    const std::uint8_t* above = frame.row(row.first);
    const std::uint8_t* below = frame.row(row.second);
    std::uint32_t* line = out + r * pitch;
    for (int d = d0; d < d1; ++d) {
      const Tap& col = col_[d];
      const std::uint32_t top = mix(colours[above[col.first]], colours[above[col.second]], col.weight);
      const std::uint32_t bottom =
          row.weight ? mix(colours[below[col.first]], colours[below[col.second]], col.weight) : top;
      line[d] = mix(top, bottom, row.weight);
    }
  }
}

}  // namespace pc
