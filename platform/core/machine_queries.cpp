// What tests can see of the machine and do to it (machine.h).
#include <stdexcept>
#include <string>

#include "core/clock.h"
#include "core/crtc.h"
#include "core/dac.h"
#include "core/modex_geometry.h"
#include "core/text_screen.h"
#include "core/video_memory.h"
#include "headless/key_script.h"
#include "keyboard.h"
#include "machine.h"

namespace pc {

std::int64_t clock_ns() { return now_ns(); }

bool in_text_mode() { return crtc().mode == VideoMode::TEXT_80X25; }

// Finds the byte as the drawing code does: at page offset 0, pixel (5, 2) is byte 2 * 80 + 1 = 161
// of plane 1.
std::uint8_t page_pixel(unsigned page_offset, int x, int y) {
  unsigned at = page_offset + static_cast<unsigned>(y) * MODEX_BYTES_PER_LINE + static_cast<unsigned>(x >> 2);
  return video_memory().read(static_cast<unsigned>(x) & 3, at);
}

// Follows the display start, so after a page flip it reads the page now in view.
std::uint8_t shown_pixel(int x, int y) { return page_pixel(crtc().display_start, x, y); }

const std::uint8_t* dac_registers() { return dac().registers(); }

std::string text_row(int row) { return text_screen().row_utf8(row); }
std::uint8_t text_attr(int row, int col) { return text_screen().cell(row, col).attribute; }
int cursor_row() { return text_screen().cursor_row(); }
int cursor_col() { return text_screen().cursor_col(); }
int cursor_type() { return text_screen().cursor_shape(); }

// The whole script is parsed first, so a syntax error throws before any key is queued. An item of
// another kind throws only when the loop reaches it, with the keys ahead of it already put.
void type_text(std::string_view keys) {
  std::string error;
  const auto items = parse_key_script(keys, error);
  if (!items) throw std::invalid_argument("type_text: " + error);
  for (const ScriptItem& item : *items) {
    if (item.kind != ScriptItem::TYPE_KEY) throw std::invalid_argument("type_text: only keys can be typed");
    keyboard_put(item.key);
  }
}

}  // namespace pc
