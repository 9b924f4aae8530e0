/*
 * Scales a frame's raw indices onto the fixed-size canvas, rebuilding the scale map only when the
 * frame's size changes.
 */
#include "frame/recording_canvas.h"

namespace pc {

void RecordingCanvas::draw(const ShownFrame& frame) {
  if (frame.width() != src_w_ || frame.height() != src_h_) {
    map_.build(frame.width(), frame.height(), WIDTH, HEIGHT);
    src_w_ = frame.width();
    src_h_ = frame.height();
  }
  map_.render(frame, 0, WIDTH, 0, HEIGHT, pixels_.data(), WIDTH, [](std::uint8_t index) { return index; });
}

}  // namespace pc
