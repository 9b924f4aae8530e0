#include "frame/shown_frame.h"

#include <algorithm>
#include <cstring>

#include "screen.h"

namespace pc {

namespace {
// Rows closer than this are sent as one rectangle: fewer, larger updates
// cost the X server less than many thin ones.
constexpr int BAND_MERGE_GAP = 8;
}  // namespace

FrameChange ShownFrame::update(const ShownScreen& screen) {
  FrameChange change;
  const std::uint64_t generation = screen.generation();
  if (valid_ && generation == generation_) return change;

  const bool text = screen.text_mode();
  const int w = screen.width(), h = screen.height();
  const std::uint8_t* src = screen.indices();
  const std::uint8_t* dac = screen.dac();

  const bool same_shape = valid_ && text == text_mode_ && w == width_ && h == height_;
  change.everything = !same_shape || std::memcmp(dac, dac_.data(), dac_.size()) != 0;
  if (!same_shape) indices_.assign(static_cast<std::size_t>(w) * h, 0);

  if (!change.everything) {
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* a = src + static_cast<std::size_t>(y) * w;
      const std::uint8_t* b = indices_.data() + static_cast<std::size_t>(y) * w;
      if (std::memcmp(a, b, w) == 0) continue;
      int x0 = 0, x1 = w;
      while (a[x0] == b[x0]) ++x0;
      while (a[x1 - 1] == b[x1 - 1]) --x1;
      if (!change.bands.empty() && y - change.bands.back().y1 < BAND_MERGE_GAP) {
        Band& band = change.bands.back();
        band.x0 = std::min(band.x0, x0);
        band.x1 = std::max(band.x1, x1);
        band.y1 = y + 1;
      } else {
        change.bands.push_back({x0, y, x1, y + 1});
      }
    }
  }

  if (change.everything) {
    std::memcpy(indices_.data(), src, static_cast<std::size_t>(w) * h);
    std::memcpy(dac_.data(), dac, dac_.size());
  } else {
    for (const Band& band : change.bands)
      std::memcpy(indices_.data() + static_cast<std::size_t>(band.y0) * w, src + static_cast<std::size_t>(band.y0) * w,
                  static_cast<std::size_t>(band.y1 - band.y0) * w);
  }
  valid_ = true;
  text_mode_ = text;
  width_ = w;
  height_ = h;
  generation_ = generation;
  return change;
}

}  // namespace pc
