// Where the PC's picture goes in the area a host has for it: the one rule of
// the window and the page (the page asks it of the program, web_fit_frame).
#pragma once

namespace pc {

// A PC monitor's picture is 4:3 whatever the mode's count of pixels, and
// fills as much of the area as that allows. A graphics picture (square
// pixels) is shown at a whole multiple of its size where one fills at least
// WHOLE_FILLS of that 4:3 frame's width, every pixel the same size; below
// that (and for the text screen's 720x400, always) it fills the frame, drawn
// sharp (frame/sharp_scale.h). `whole_only` asks for the largest whole
// multiple that fits, whatever it fills and whatever the mode, where there
// is one. The frame is centred in the area; an area smaller than the
// picture gets the largest 4:3 rectangle in it.
struct FrameRect {
  int x, y, w, h;
};
FrameRect fit_frame(int area_w, int area_h, int src_w, int src_h, bool whole_only = false);

// A whole multiple looks lost in a frame it fills less of than this
// (a 1200x900 area shows 1200x900 sharp, not 960x720 with borders).
constexpr int WHOLE_FILLS_PERCENT = 90;

}  // namespace pc
