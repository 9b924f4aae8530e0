// The 80x25 colour text screen: a character (CP437) and an attribute per
// cell (low nibble foreground, bits 4-6 background, bit 7 blink), the
// cursor's place and shape, and the BIOS's teletype output.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace pc {

constexpr int TEXT_COLUMNS = 80, TEXT_ROWS = 25;
constexpr std::uint8_t DEFAULT_TEXT_ATTRIBUTE = 0x07;  // light grey on black, as DOS writes
constexpr int TAB_WIDTH = 8;

// Cursor shapes as _setcursortype numbers them.
enum CursorShape { CURSOR_HIDDEN = 0, CURSOR_SOLID = 1, CURSOR_UNDERLINE = 2 };

struct TextCell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = DEFAULT_TEXT_ATTRIBUTE;
};

class TextScreen {
 public:
  const TextCell& cell(int row, int col) const { return cells_[row * TEXT_COLUMNS + col]; }
  int cursor_row() const { return row_; }
  int cursor_col() const { return col_; }
  int cursor_shape() const { return shape_; }

  // A cell written directly, as into the text mode's video memory.
  void write_cell(int row, int col, TextCell c);
  // Blank cells, cursor top left.
  void clear();
  void set_cursor_shape(int shape);
  // Teletype output: CR to column 0, LF to the next line (the C library's
  // "\n" is both), backspace one column left, tab to the next multiple of 8,
  // bell silent; any other code is shown. The screen scrolls at the bottom.
  void put(std::uint8_t c);
  // The row as UTF-8, trailing blanks removed.
  std::string row_utf8(int row) const;
  // All 25 rows so, each ending in "\n": the text a snapshot keeps beside its picture.
  std::string lines_utf8() const;
  // How many rows down to the last one that is not blank.
  int used_rows() const;

 private:
  void line_feed();
  void show(std::uint8_t c);
  std::array<TextCell, TEXT_COLUMNS * TEXT_ROWS> cells_{};
  int row_ = 0, col_ = 0;
  int shape_ = CURSOR_UNDERLINE;
};

TextScreen& text_screen();

}  // namespace pc
