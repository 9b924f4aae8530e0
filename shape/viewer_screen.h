// How far from the centre a dot may lie for its ball to stay wholly on the
// viewer's screen in every rotation, from the viewer's projection: the eye
// 1024 units from the centre, 256 pixels to the plane of the screen, 240
// rows with the centre of view on row 120, and the ball's sprite cell 12
// rows above and below the ball's centre.
#pragma once

namespace dotshape::viewer_screen {

constexpr long long EYE = 1024,
                    SCALE = 256;  // long long: EYE² · ROWS_FREE² passes 2³¹ (a 32-bit long, as in WebAssembly)
constexpr long long ROWS = 240, CENTRE_ROW = 120, CELL_HALF_ROWS = 12;
// Rows a ball's centre may lie from the centre row: up to row 12 above
// (the cell reaches row 0) and row 227 below (it reaches row 239). The
// columns leave more room (148 and 144 of the 28-pixel-wide cell's centre).
constexpr long long ROWS_FREE = CENTRE_ROW - CELL_HALF_ROWS < ROWS - 1 - CENTRE_ROW - CELL_HALF_ROWS
                                    ? CENTRE_ROW - CELL_HALF_ROWS
                                    : ROWS - 1 - CENTRE_ROW - CELL_HALF_ROWS;

// A dot r from the centre appears at most r · SCALE / √(EYE² − r²) rows
// from the centre row, where the line from the eye touches its sphere; the
// largest whole r whose ball stays within ROWS_FREE rows. 394.
constexpr int LargestOnScreen() {
  long long r = 0;
  while ((r + 1) * (r + 1) * (SCALE * SCALE + ROWS_FREE * ROWS_FREE) <= ROWS_FREE * ROWS_FREE * EYE * EYE) ++r;
  return static_cast<int>(r);
}

}  // namespace dotshape::viewer_screen
