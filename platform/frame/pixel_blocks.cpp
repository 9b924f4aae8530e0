#include "frame/pixel_blocks.h"

#include <cstring>

namespace pc {

namespace {

using Four = std::uint32_t __attribute__((vector_size(16)));  // one SSE or wasm register

// Blocks three pixels wide, as in a 960x720 window: four source pixels make
// twelve host pixels, three registers, stored straight into each of the
// block's rows in turn. Reading a first row back to copy it costs more, and
// so does writing one row after the other: the surface is larger than the
// cache, and stores to three rows at once keep more lines on their way.
void write_blocks_three_wide(const std::uint8_t* index, int count, const std::uint32_t* colour, int height,
                             std::uint32_t* out, std::ptrdiff_t pitch) {
  int i = 0;
  for (; i + 4 <= count; i += 4, out += 12) {
    const Four c = {colour[index[i]], colour[index[i + 1]], colour[index[i + 2]], colour[index[i + 3]]};
    const Four first = __builtin_shufflevector(c, c, 0, 0, 0, 1);
    const Four second = __builtin_shufflevector(c, c, 1, 1, 2, 2);
    const Four third = __builtin_shufflevector(c, c, 2, 3, 3, 3);
    std::uint32_t* row = out;
    for (int r = 0; r < height; ++r, row += pitch) {
      std::memcpy(row, &first, sizeof first);
      std::memcpy(row + 4, &second, sizeof second);
      std::memcpy(row + 8, &third, sizeof third);
    }
  }
  for (; i < count; ++i, out += 3) {
    const std::uint32_t p = colour[index[i]];
    std::uint32_t* row = out;
    for (int r = 0; r < height; ++r, row += pitch) row[0] = row[1] = row[2] = p;
  }
}

}  // namespace

void write_blocks(const std::uint8_t* index, int count, const std::uint32_t* colour, int width, int height,
                  std::uint32_t* out, std::ptrdiff_t pitch) {
  if (width == 3) return write_blocks_three_wide(index, count, colour, height, out, pitch);
  for (int i = 0; i < count; ++i, out += width) {
    const std::uint32_t p = colour[index[i]];
    std::uint32_t* row = out;
    for (int r = 0; r < height; ++r, row += pitch)
      for (int k = 0; k < width; ++k) row[k] = p;
  }
}

}  // namespace pc
