// A host-side copy of the last picture the monitor showed, so that the
// window's exposes and screenshots, and the recorder, never have to reach
// back into the machine, and so that a refresh can tell which rows changed.
// It owns the colours: the DAC as 8-bit RGB and as host pixels, made again
// only when the DAC changes. Every backend turns the picture into host
// pixels through it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen.h"

namespace pc {

// A rectangle of source pixels that changed: columns x0..x1-1, rows y0..y1-1.
struct Band {
  int x0, y0, x1, y1;
};

// Columns x0..x1-1 of row y changed.
struct RowSpan {
  int y, x0, x1;
};

struct FrameChange {
  bool everything = false;     // mode, size or DAC changed, or nothing was shown before
  std::vector<Band> bands;     // otherwise: the changed rows, grouped (a display server's rectangles)
  std::vector<RowSpan> spans;  // and each changed row's own span
  bool any() const { return everything || !bands.empty(); }
};

// How a host pixel holds its colour.
enum class PixelOrder : std::uint8_t {
  ARGB,        // 32-bit words 0xAARRGGBB: SDL's ARGB8888 and RGB888
  RGBA_BYTES,  // the bytes R, G, B, A in memory: a browser canvas's ImageData
};

struct Rgb {
  std::uint8_t r, g, b;
};
// palette_bytes() gives the colours as DAC_BYTES bytes, red, green, blue a colour.
static_assert(sizeof(std::array<Rgb, DAC_ENTRIES>) == DAC_BYTES, "an Rgb is three bytes, unpadded");

class ShownFrame {
 public:
  explicit ShownFrame(PixelOrder order = PixelOrder::ARGB) : order_(order) {}

  bool valid() const { return valid_; }
  bool text_mode() const { return text_mode_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::uint8_t* indices() const { return indices_.data(); }
  const std::uint8_t* row(int y) const { return indices_.data() + static_cast<std::size_t>(y) * width_; }
  // The DAC's colours in 8 bits a component.
  const std::array<Rgb, DAC_ENTRIES>& palette() const { return palette_; }
  // The same as DAC_BYTES bytes, as a GIF's colour table and the page take them.
  const std::uint8_t* palette_bytes() const { return reinterpret_cast<const std::uint8_t*>(palette_.data()); }
  // The same as host pixels, opaque, in the frame's pixel order.
  const std::uint32_t* colours() const { return colours_.data(); }

  // Columns x0..x1-1 of row y as host pixels.
  void to_pixels(int y, int x0, int x1, std::uint32_t* out) const;
  // What `change` says differs (each row's span), all of it when `all`, as
  // host pixels into `image` (the frame's size, `pitch` pixels a row): a
  // texture that a GPU scales, or a browser's canvas. Returns the rectangles
  // that hold what was converted.
  const std::vector<Band>& to_image(const FrameChange& change, bool all, std::uint32_t* image,
                                    std::ptrdiff_t pitch) const;

  // Takes the screen's picture when its generation moved on; says what
  // changed (valid until the next update; kept, so a refresh allocates nothing).
  const FrameChange& update(const ShownScreen& screen);

 private:
  void make_colours();

  PixelOrder order_;
  bool valid_ = false;
  bool text_mode_ = false;
  int width_ = 0, height_ = 0;
  std::uint64_t generation_ = 0;
  std::vector<std::uint8_t> indices_;
  std::vector<std::uint64_t> row_generations_;  // the screen's row generations as last taken
  FrameChange change_;
  mutable std::vector<Band> whole_;  // to_image's answer when it converted everything
  std::array<std::uint8_t, DAC_BYTES> dac_{};
  std::array<Rgb, DAC_ENTRIES> palette_{};
  std::array<std::uint32_t, DAC_ENTRIES> colours_{};
};

}  // namespace pc
