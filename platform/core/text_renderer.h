// The text mode's picture: 80x25 cells of 9x16 pixels from the 8x16 font.
// The ninth column repeats the eighth for the line-drawing characters
// 0xC0-0xDF (so lines join) and is background for all others. A cell's
// colours go through the attribute palette to DAC indices.
#pragma once
#include <array>
#include <cstdint>

#include "core/text_screen.h"

namespace pc {

constexpr int CELL_WIDTH = 9, CELL_HEIGHT = 16;
// The CRTC blinks the cursor every 8 refreshes and blinking characters
// every 16 (on and off each).
constexpr int CURSOR_BLINK_REFRESHES = 8;
constexpr int CHARACTER_BLINK_REFRESHES = 16;
// Scan lines of the cell the cursor covers, as the BIOS sets them for a
// 16-line font: the underline on lines 13-14, the solid block on all.
constexpr int UNDERLINE_FIRST_LINE = 13, UNDERLINE_LAST_LINE = 14;

struct BlinkPhase {
  bool cursor_on;
  bool characters_on;  // attribute bit 7: foreground shown
};
BlinkPhase blink_phase(std::int64_t refresh_index);

// TEXT_PIXEL_WIDTH x TEXT_PIXEL_HEIGHT DAC indices into `out`.
void render_text(const TextScreen& text, BlinkPhase phase, std::uint8_t* out);

// The same picture kept up to date in one buffer: a refresh draws again only
// the cells that look different from when they were last drawn (a typed
// character, the cursor's old and new cell, the blinking ones). The buffer
// must hold what the last update drew; forget() when it may not.
class TextPicture {
 public:
  void update(const TextScreen& text, BlinkPhase phase, std::uint8_t* out);
  void forget() { valid_ = false; }

 private:
  bool valid_ = false;
  std::array<std::uint32_t, TEXT_COLUMNS * TEXT_ROWS> drawn_{};  // each cell's look when last drawn
};

}  // namespace pc
