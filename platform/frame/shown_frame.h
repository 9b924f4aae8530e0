// A host-side copy of the last picture the monitor showed, so that the
// window's exposes and screenshots, and the recorder, never have to reach
// back into the machine, and so that a refresh can tell which rows changed.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace pc {

class ShownScreen;

// A rectangle of source pixels that changed: columns x0..x1-1, rows y0..y1-1.
struct Band {
  int x0, y0, x1, y1;
};

struct FrameChange {
  bool everything = false;  // mode, size or DAC changed, or nothing was shown before
  std::vector<Band> bands;  // otherwise: the changed rows, grouped
  bool any() const { return everything || !bands.empty(); }
};

class ShownFrame {
 public:
  bool valid() const { return valid_; }
  bool text_mode() const { return text_mode_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::uint8_t* indices() const { return indices_.data(); }
  const std::uint8_t* dac() const { return dac_.data(); }

  // Takes the screen's picture when its generation moved on; says what changed.
  FrameChange update(const ShownScreen& screen);

 private:
  bool valid_ = false;
  bool text_mode_ = false;
  int width_ = 0, height_ = 0;
  std::uint64_t generation_ = 0;
  std::vector<std::uint8_t> indices_;
  std::array<std::uint8_t, 768> dac_{};
};

}  // namespace pc
