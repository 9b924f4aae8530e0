// A recording's picture: the shown frame's DAC indices scaled onto a 640x480
// canvas (the graphics mode doubled, the text screen at 4:3 in 8-pixel
// cells), so that a recording goes on across a mode change. The GIF file's
// recorder (record/) and the page's record button (web/) both take it; it
// needs no giflib, which the browser build lacks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/scale_map.h"
#include "frame/shown_frame.h"

namespace pc {

class RecordingCanvas {
 public:
  static constexpr int WIDTH = 640, HEIGHT = 480;
  using Pixels = std::vector<std::uint8_t>;  // WIDTH x HEIGHT indices, row by row

  RecordingCanvas() : pixels_(static_cast<std::size_t>(WIDTH) * HEIGHT) {}

  // All of the canvas from `frame`, a valid one.
  void draw(const ShownFrame& frame);

  const std::uint8_t* pixels() const { return pixels_.data(); }
  const std::uint8_t* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * WIDTH; }

  // Hands the drawn picture to `other` (a canvas's size too) and takes
  // `other`'s in its place, without a copy: a recorder keeps the picture
  // it wrote, and the next draw covers the whole canvas anyway.
  void swap(Pixels& other) { pixels_.swap(other); }

 private:
  ScaleMap map_;
  int src_w_ = 0, src_h_ = 0;  // the frame size the map was built for
  Pixels pixels_;
};

}  // namespace pc
