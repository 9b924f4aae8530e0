// The Mode X planar bitmap: what the converter writes, the viewer's ball
// sprite holds and x_put_masked_pbm draws.
//   byte 0   width in 4-pixel groups (= bytes in one row of one plane)
//   byte 1   height in rows
//   then     planes 0 to 3, each `height` rows of `width` bytes, top row
//            first; plane p holds the pixels at x = p, p + 4, p + 8, ...
#pragma once
#include <cstddef>

namespace planar {

constexpr int PLANES = 4;  // Mode X: four pixels per byte address
constexpr std::size_t HEADER_BYTES = 2;

// The width in groups and the height, from the header.
constexpr int groups_of(const unsigned char* bitmap) { return bitmap[0]; }
constexpr int rows_of(const unsigned char* bitmap) { return bitmap[1]; }

constexpr std::size_t plane_bytes(int groups, int rows) {
  return static_cast<std::size_t>(groups) * static_cast<std::size_t>(rows);
}
constexpr std::size_t bitmap_bytes(int groups, int rows) { return HEADER_BYTES + PLANES * plane_bytes(groups, rows); }
constexpr std::size_t plane_offset(int groups, int rows, int plane) {
  return HEADER_BYTES + static_cast<std::size_t>(plane) * plane_bytes(groups, rows);
}
// The byte of bitmap pixel (x, y), both counted from the bitmap's top left.
constexpr std::size_t pixel_offset(int groups, int rows, int x, int y) {
  return plane_offset(groups, rows, x % PLANES) + static_cast<std::size_t>(y) * static_cast<std::size_t>(groups) +
         static_cast<std::size_t>(x / PLANES);
}

}  // namespace planar
