// The CRT controller's state that decides what the monitor shows: the mode
// and, in the 320x240 mode, the display start (an offset into every plane).
#pragma once

namespace pc {

enum class VideoMode { TEXT_80X25, MODEX_320X240 };

struct Crtc {
  VideoMode mode = VideoMode::TEXT_80X25;
  unsigned display_start = 0;
};

Crtc& crtc();

}  // namespace pc
