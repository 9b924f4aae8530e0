#include "core/video_memory.h"

#include <algorithm>
#include <cstring>

namespace pc {

void VideoMemory::fill(unsigned plane, unsigned offset, unsigned count, std::uint8_t value) {
  auto& bytes = planes_[plane % PLANE_COUNT];
  count = std::min(count, PLANE_BYTES);  // more than a plane covers the plane
  offset &= PLANE_ADDRESS_MASK;
  unsigned first = std::min(count, PLANE_BYTES - offset);
  std::memset(bytes.data() + offset, value, first);
  if (count > first) std::memset(bytes.data(), value, count - first);
}

void VideoMemory::clear() {
  for (auto& p : planes_) p.fill(0);
}

VideoMemory& video_memory() {
  static VideoMemory& memory = *new VideoMemory;  // never destroyed: the end-of-program handler still needs it
  return memory;
}

}  // namespace pc
