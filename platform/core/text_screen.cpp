/*
 * Keeps the text screen's cells and cursor, applies teletype output to them and reads them back as
 * UTF-8. A printed character goes from put through show to line_feed, which moves down or scrolls;
 * these two leave announcing the changed picture to put, which does it once per call.
 */
#include "core/text_screen.h"

#include <algorithm>

#include "core/shown_picture.h"
#include "cp437.h"

namespace pc {

void TextScreen::clear() {
  cells_.fill(TextCell{});
  row_ = col_ = 0;
  picture_changed();
}

void TextScreen::write_cell(int row, int col, TextCell c) {
  if (row < 0 || row >= TEXT_ROWS || col < 0 || col >= TEXT_COLUMNS) return;
  cells_[row * TEXT_COLUMNS + col] = c;
  picture_changed();
}

void TextScreen::set_cursor_shape(int shape) {
  if (shape == CURSOR_HIDDEN || shape == CURSOR_SOLID || shape == CURSOR_UNDERLINE) shape_ = shape;
  picture_changed();
}

void TextScreen::line_feed() {
  if (row_ < TEXT_ROWS - 1) {
    ++row_;
    return;
  }
  // Rows 1 to 24 move up one and the last is blanked, while the cursor stays on row 24.
  std::copy(cells_.begin() + TEXT_COLUMNS, cells_.end(), cells_.begin());
  std::fill(cells_.end() - TEXT_COLUMNS, cells_.end(), TextCell{});
}

void TextScreen::show(std::uint8_t c) {
  cells_[row_ * TEXT_COLUMNS + col_] = TextCell{c, DEFAULT_TEXT_ATTRIBUTE};
  // The wrap comes right after column 79 is filled, so a character in the bottom right cell
  // scrolls at once.
  if (++col_ == TEXT_COLUMNS) {  // the BIOS wraps to the next line
    col_ = 0;
    line_feed();
  }
}

void TextScreen::put(std::uint8_t c) {
  switch (c) {
    case '\r': col_ = 0; break;
    case '\n':
      col_ = 0;
      line_feed();
      break;
    case '\b':
      if (col_ > 0) --col_;
      break;
    case '\a': break;
    case '\t':
      // Writes at least one blank: from column 8 it runs to 16. From column 79 the wrap to column
      // 0 ends it.
      do show(' ');
      while (col_ % TAB_WIDTH != 0);
      break;
    default: show(c); break;
  }
  picture_changed();
}

std::string TextScreen::row_utf8(int row) const {
  int end = TEXT_COLUMNS;
  while (end > 0 && (cell(row, end - 1).character == ' ' || cell(row, end - 1).character == 0)) --end;
  std::string out;
  for (int col = 0; col < end; ++col) host::append_utf8(out, host::cp437_to_unicode(cell(row, col).character));
  return out;
}

std::string TextScreen::lines_utf8() const {
  std::string out;
  for (int row = 0; row < TEXT_ROWS; ++row) out += row_utf8(row) + "\n";
  return out;
}

int TextScreen::used_rows() const {
  int rows = TEXT_ROWS;
  while (rows > 0 && row_utf8(rows - 1).empty()) --rows;
  return rows;
}

TextScreen& text_screen() {
  static TextScreen& screen = *new TextScreen;  // never destroyed: the end-of-program handler still needs it
  return screen;
}

}  // namespace pc
