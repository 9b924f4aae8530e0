// The Mode X planar bitmap and the palette form, as the converter writes
// them and the viewer's ball sprite and palette hold them:
//   byte 0   width in 4-pixel groups (= bytes in one row of one plane)
//   byte 1   height in rows
//   then     planes 0 to 3, each `height` rows of `width` bytes, top row
//            first; plane p holds the pixels at x = p, p + 4, p + 8, ...
// The palette: 768 values 0-63, red, green, blue for colours 0 to 255.
#pragma once
#include <cstddef>

namespace planar {

constexpr int kPlanes = 4;             // Mode X: four pixels per byte address
constexpr std::size_t kHeaderBytes = 2;
constexpr int kMaxGroups = 255;        // width and height are single bytes
constexpr int kMaxRows = 255;

constexpr std::size_t plane_bytes(int groups, int rows) {
  return static_cast<std::size_t>(groups) * static_cast<std::size_t>(rows);
}
constexpr std::size_t bitmap_bytes(int groups, int rows) {
  return kHeaderBytes + kPlanes * plane_bytes(groups, rows);
}
constexpr std::size_t plane_offset(int groups, int rows, int plane) {
  return kHeaderBytes + static_cast<std::size_t>(plane) * plane_bytes(groups, rows);
}
// The byte of bitmap pixel (x, y), both counted from the bitmap's top left.
constexpr std::size_t pixel_offset(int groups, int rows, int x, int y) {
  return plane_offset(groups, rows, x % kPlanes) + static_cast<std::size_t>(y) * static_cast<std::size_t>(groups) +
         static_cast<std::size_t>(x / kPlanes);
}

}  // namespace planar

namespace palette_form {

constexpr int kColours = 256;
constexpr std::size_t kBytes = 3 * kColours;
constexpr int kMaxValue = 63;  // the VGA colour registers take 6 bits
constexpr std::size_t entry_offset(int colour) { return 3 * static_cast<std::size_t>(colour); }

}  // namespace palette_form
