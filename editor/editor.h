// TALMORIX: the object in memory, the angles and switches, the dot window,
// and the frame loop that runs one keyboard command per frame.
#pragma once
#include <cstdint>

#include "dot_file_layout.h"
#include "fixedl.h"

namespace talmorix {

constexpr int MAX_DOTS = dot_file::MAX_DOTS;  // what a .dot file may hold

struct DotTYPE {
  Fixedpoint ox, oy, oz;       // object coordinates (whole numbers)
  Fixedpoint wx, wy, wz;       // rotated, rewritten every frame
  std::int16_t sx, sy, sz;     // screen position and depth this frame
  std::int16_t ex1, ey1, ez1;  // the frame before
  std::int16_t ex2, ey2, ez2;  // two frames before: what this page holds
  std::int16_t color;
};

// Indices into the VGA BIOS default palette, which the mode set loads.
constexpr std::int16_t BLACK = 0, GREEN = 2, WHITE = 15;
constexpr std::int16_t BACKGROUND_COLOR = BLACK;  // also what erases a dot
constexpr std::int16_t CURRENT_DOT_COLOR = GREEN;
constexpr std::int16_t DOT_COLOR = WHITE;
constexpr std::int16_t PANEL_COLOR = WHITE;  // the frame, the separator, the text

extern DotTYPE DotObject[MAX_DOTS];
extern std::int16_t NumOfDots;
extern std::int16_t CurrentDot;
extern std::int16_t DotXAngle, DotYAngle, DotZAngle;
extern std::int16_t XRotation, YRotation, ZRotation;
// Inclusive bounds of the window below the panel where dots live.
extern const std::int16_t DotWindowTop, DotWindowBottom, DotWindowLeft, DotWindowRight;

// One dot at the origin, current, and the angles back to the start.
void EraseAllDots();
// All angles 0, all rotation off.
void ResetAngles();
// The 320x240 double-buffered mode, at start and after every text screen.
void EnterEditorGraphics();
// What a frame shows: the object turned and drawn, the panel, the page flip.
void DrawEditorFrame();
// One frame, a key first if one is there; 1 when a quit key was read in it.
std::int16_t RunEditor();

}  // namespace talmorix
