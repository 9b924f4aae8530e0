/*
 * Draws the text screen as DAC indices, either whole or only where a cell looks different from its
 * last drawing. For the second way, everything that decides a cell's pixels is packed into one
 * number and compared with the one kept from before; both ways share one cell renderer. Whatever
 * else the renderer comes to depend on must enter that number too, or changed cells keep their old
 * pixels.
 */
#include "core/text_renderer.h"

#include "core/default_palettes.h"
#include "core/vga_fonts.h"
#include "screen.h"

namespace pc {
namespace {

bool extends_into_ninth_column(std::uint8_t c) { return c >= 0xC0 && c <= 0xDF; }

bool cursor_covers(int shape, int line) {
  if (shape == CURSOR_SOLID) return true;
  if (shape == CURSOR_UNDERLINE) return line >= UNDERLINE_FIRST_LINE && line <= UNDERLINE_LAST_LINE;
  return false;
}

}  // namespace

BlinkPhase blink_phase(std::int64_t refresh_index) {
  // A negative index counts as refresh 0, where both are on. At refresh 20, 20 / 8 = 2 is even, so
  // the cursor is on; 20 / 16 = 1 is odd, so blinking characters are off.
  std::int64_t k = refresh_index < 0 ? 0 : refresh_index;
  return {(k / CURSOR_BLINK_REFRESHES) % 2 == 0, (k / CHARACTER_BLINK_REFRESHES) % 2 == 0};
}

namespace {

// What decides a cell's pixels: its character and attribute, whether its
// glyph is shown in this blink phase, and the cursor shape over it (if any).
std::uint32_t cell_look(const TextScreen& text, BlinkPhase phase, int row, int col) {
  const TextCell& cell = text.cell(row, col);
  bool glyph_shown = !(cell.attribute & 0x80) || phase.characters_on;
  bool has_cursor = phase.cursor_on && row == text.cursor_row() && col == text.cursor_col();
  // One more than the shape, which leaves 0 for a cell without the cursor.
  auto cursor = static_cast<std::uint32_t>(has_cursor ? text.cursor_shape() + 1 : 0);
  return cell.character | static_cast<std::uint32_t>(cell.attribute) << 8 | (glyph_shown ? 1u : 0u) << 16 |
         cursor << 17;
}

void render_cell(const TextScreen& text, BlinkPhase phase, int row, int col, std::uint8_t* out) {
  const auto& attribute_palette = text_mode_attribute_palette();
  const TextCell& cell = text.cell(row, col);
  std::uint8_t fg = attribute_palette[cell.attribute & 0x0F];
  std::uint8_t bg = attribute_palette[cell.attribute >> 4 & 0x07];
  bool glyph_shown = !(cell.attribute & 0x80) || phase.characters_on;
  bool has_cursor = phase.cursor_on && row == text.cursor_row() && col == text.cursor_col();
  const std::uint8_t* glyph = FONT_8X16[cell.character];
  for (int line = 0; line < CELL_HEIGHT; ++line) {
    unsigned bits = glyph_shown ? glyph[line] : 0;
    // Nine pixels: bit 8 is the ninth column.
    bits <<= 1;
    // After the shift the glyph's eighth column is bit 1; it is copied to bit 0. A full row 0xFF
    // becomes 0x1FE, then 0x1FF.
    if (extends_into_ninth_column(cell.character)) bits |= bits >> 1 & 1;
    // The cursor replaces the glyph's row with foreground, even while a blinking character is
    // hidden.
    if (has_cursor && cursor_covers(text.cursor_shape(), line)) bits = 0x1FF;
    std::uint8_t* px = out + (row * CELL_HEIGHT + line) * TEXT_PIXEL_WIDTH + col * CELL_WIDTH;
    for (int x = 0; x < CELL_WIDTH; ++x) px[x] = (bits >> (8 - x) & 1) ? fg : bg;
  }
}

}  // namespace

void render_text(const TextScreen& text, BlinkPhase phase, std::uint8_t* out) {
  for (int row = 0; row < TEXT_ROWS; ++row)
    for (int col = 0; col < TEXT_COLUMNS; ++col) render_cell(text, phase, row, col, out);
}

void TextPicture::update(const TextScreen& text, BlinkPhase phase, std::uint8_t* out) {
  for (int row = 0; row < TEXT_ROWS; ++row)
    for (int col = 0; col < TEXT_COLUMNS; ++col) {
      std::uint32_t look = cell_look(text, phase, row, col);
      std::uint32_t& drawn = drawn_[static_cast<std::size_t>(row * TEXT_COLUMNS + col)];
      if (valid_ && look == drawn) continue;
      render_cell(text, phase, row, col, out);
      drawn = look;
    }
  valid_ = true;
}

}  // namespace pc
