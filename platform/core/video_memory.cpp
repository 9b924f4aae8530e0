#include "core/video_memory.h"

#include <algorithm>
#include <cstring>

namespace pc {

void VideoMemory::fill_rows(unsigned plane, unsigned offset, unsigned count, unsigned rows, unsigned pitch,
                            std::uint8_t value) {
  auto& bytes = planes_[plane % PLANE_COUNT];
  count = std::min(count, PLANE_BYTES);  // more than a plane covers the plane
  const std::uint64_t word = value * 0x0101010101010101ull;
  for (unsigned r = 0; r < rows; ++r, offset += pitch) {
    offset &= PLANE_ADDRESS_MASK;
    const unsigned first = std::min(count, PLANE_BYTES - offset);
    std::uint8_t* at = bytes.data() + offset;
    if (first == count && count >= 8 && count <= 64) {
      // A short run, as a rectangle's row in one plane is (at most 80
      // bytes): words flush with its first and its last byte, overlapping
      // where they meet, cost less than a call of memset.
      for (unsigned i = 0; i + 8 < count; i += 8) std::memcpy(at + i, &word, sizeof word);
      std::memcpy(at + count - 8, &word, sizeof word);
      continue;
    }
    std::memset(at, value, first);
    if (count > first) std::memset(bytes.data(), value, count - first);
  }
}

void VideoMemory::clear() {
  for (auto& p : planes_) p.fill(0);
}

VideoMemory& video_memory() {
  static VideoMemory& memory = *new VideoMemory;  // never destroyed: the end-of-program handler still needs it
  return memory;
}

}  // namespace pc
