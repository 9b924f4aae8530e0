// The CRT controller's state that decides what the monitor shows: the mode
// and, in the 320x240 mode, the display start (an offset into every plane).
#pragma once

namespace pc {

enum class VideoMode { Text80x25, ModeX320x240 };

struct Crtc {
  VideoMode mode = VideoMode::Text80x25;
  unsigned display_start = 0;
};

Crtc& crtc();

}  // namespace pc
