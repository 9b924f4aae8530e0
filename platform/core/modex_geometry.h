// Mode X's memory layout: pixel (x, y) of a page is byte
// page + y * 80 + x / 4 of plane x mod 4.
#pragma once

namespace pc {

constexpr unsigned MODEX_BYTES_PER_LINE = 80;  // 320 pixels over four planes
constexpr int MODEX_WIDTH = 320, MODEX_HEIGHT = 240;
constexpr unsigned MODEX_PAGE_BYTES = MODEX_BYTES_PER_LINE * MODEX_HEIGHT;  // 19200

}  // namespace pc
