#include "frame/shown_frame.h"

#include <algorithm>
#include <cstring>

#include "frame/changed_span.h"
#include "screen.h"

namespace pc {

namespace {
// Rows closer than this are sent as one rectangle: fewer, larger updates
// cost the X server less than many thin ones.
constexpr int BAND_MERGE_GAP = 8;

// `count` DAC indices as host pixels through `colour`. The indices and the
// output never overlap; saying so keeps the loop tight.
// Eight indices are read at once, and all eight colours are looked up before
// any is stored, so the loads overlap.
void indices_to_pixels(const std::uint8_t* __restrict index, std::uint32_t* __restrict out,
                       const std::uint32_t* __restrict colour, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, index + i, sizeof eight);
    // Written out: as a loop the compiler turns it into slower vector code.
    const std::uint32_t c0 = colour[eight & 0xFF], c1 = colour[eight >> 8 & 0xFF], c2 = colour[eight >> 16 & 0xFF],
                        c3 = colour[eight >> 24 & 0xFF], c4 = colour[eight >> 32 & 0xFF],
                        c5 = colour[eight >> 40 & 0xFF], c6 = colour[eight >> 48 & 0xFF], c7 = colour[eight >> 56];
    out[i] = c0, out[i + 1] = c1, out[i + 2] = c2, out[i + 3] = c3;
    out[i + 4] = c4, out[i + 5] = c5, out[i + 6] = c6, out[i + 7] = c7;
  }
  for (; i < count; ++i) out[i] = colour[index[i]];
}

}  // namespace

void ShownFrame::to_pixels(int y, int x0, int x1, std::uint32_t* out) const {
  indices_to_pixels(row(y) + x0, out, colours_.data(), x1 - x0);
}

const std::vector<Band>& ShownFrame::to_image(const FrameChange& change, bool all, std::uint32_t* image,
                                              std::ptrdiff_t pitch) const {
  if (all || change.everything) {
    for (int y = 0; y < height_; ++y) to_pixels(y, 0, width_, image + y * pitch);
    whole_.assign(1, Band{0, 0, width_, height_});
    return whole_;
  }
  for (const RowSpan& span : change.spans) to_pixels(span.y, span.x0, span.x1, image + span.y * pitch + span.x0);
  return change.bands;
}

void ShownFrame::make_colours() {
  for (int i = 0; i < DAC_ENTRIES; ++i) {
    const Rgb c{dac_to_8bit(dac_[3 * i]), dac_to_8bit(dac_[3 * i + 1]), dac_to_8bit(dac_[3 * i + 2])};
    palette_[i] = c;
    const std::uint32_t r = c.r, g = c.g, b = c.b;
    colours_[i] = order_ == PixelOrder::ARGB ? 0xFF000000u | r << 16 | g << 8 | b : 0xFF000000u | b << 16 | g << 8 | r;
  }
}

const FrameChange& ShownFrame::update(const ShownScreen& screen) {
  FrameChange& change = change_;
  change.everything = false;
  change.bands.clear();
  change.spans.clear();
  const std::uint64_t generation = screen.generation();
  if (valid_ && generation == generation_) return change;

  const bool text = screen.text_mode();
  const int w = screen.width(), h = screen.height();
  const std::uint8_t* src = screen.indices();
  const std::uint8_t* dac = screen.dac();

  const bool same_shape = valid_ && text == text_mode_ && w == width_ && h == height_;
  const bool new_colours = !valid_ || std::memcmp(dac, dac_.data(), dac_.size()) != 0;
  change.everything = !same_shape || new_colours;
  if (!same_shape) indices_.assign(static_cast<std::size_t>(w) * h, 0);
  row_generations_.resize(static_cast<std::size_t>(h));

  const std::uint64_t* row_generations = screen.row_generations();
  if (!change.everything) {
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* now = src + static_cast<std::size_t>(y) * w;
      if (row_generations) {
        if (row_generations[y] == row_generations_[y]) continue;
        row_generations_[y] = row_generations[y];
      } else if (std::memcmp(now, row(y), static_cast<std::size_t>(w)) == 0) {
        // Without row generations most rows are as they were, and a
        // comparison of the whole row passes them fastest.
        continue;
      }
      int x0, x1;
      if (!changed_span(now, row(y), w, x0, x1)) continue;
      change.spans.push_back({y, x0, x1});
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
    for (int y = 0; y < h; ++y) row_generations_[y] = row_generations ? row_generations[y] : 0;
  } else {
    // A row's span holds all of its differences: the rest of it is kept.
    for (const RowSpan& span : change.spans) {
      const std::size_t at = static_cast<std::size_t>(span.y) * w + span.x0;
      std::memcpy(indices_.data() + at, src + at, static_cast<std::size_t>(span.x1 - span.x0));
    }
  }
  if (new_colours) {
    std::memcpy(dac_.data(), dac, dac_.size());
    make_colours();
  }
  valid_ = true;
  text_mode_ = text;
  width_ = w;
  height_ = h;
  generation_ = generation;
  return change;
}

}  // namespace pc
