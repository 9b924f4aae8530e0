// Mode X's memory layout: pixel (x, y) of a page is byte
// page + y * 80 + x / 4 of plane x mod 4.
#pragma once

#include "core/video_memory.h"
#include "screen.h"

namespace pc {

constexpr unsigned MODEX_BYTES_PER_LINE = GRAPHICS_WIDTH / PLANE_COUNT;        // 80
constexpr unsigned MODEX_PAGE_BYTES = MODEX_BYTES_PER_LINE * GRAPHICS_HEIGHT;  // 19200

}  // namespace pc
