// The VGA's 256 KiB of video memory as four 64 KiB planes. An address is an
// offset into every plane; the plane is picked per pixel (Mode X: x mod 4).
// Every access is reduced to the plane's 16 address bits, so nothing given
// to it can reach outside the 256 KiB.
#pragma once
#include <array>
#include <cstdint>

namespace pc {

constexpr unsigned PLANE_COUNT = 4;
constexpr unsigned PLANE_BYTES = 0x10000;  // 64 KiB behind each plane's 16 address bits
constexpr unsigned PLANE_ADDRESS_MASK = PLANE_BYTES - 1;

class VideoMemory {
 public:
  void write(unsigned plane, unsigned offset, std::uint8_t value) {
    planes_[plane % PLANE_COUNT][offset & PLANE_ADDRESS_MASK] = value;
  }
  std::uint8_t read(unsigned plane, unsigned offset) const {
    return planes_[plane % PLANE_COUNT][offset & PLANE_ADDRESS_MASK];
  }
  // `rows` runs of `count` bytes of one plane, the first from `offset` on,
  // each `pitch` bytes after the one before, wrapping at the plane's end: a
  // rectangle's bytes in one plane.
  void fill_rows(unsigned plane, unsigned offset, unsigned count, unsigned rows, unsigned pitch, std::uint8_t value);
  void clear();
  const std::uint8_t* plane(unsigned p) const { return planes_[p % PLANE_COUNT].data(); }
  // For drawing loops that keep their own offsets: every index into it must
  // be reduced with PLANE_ADDRESS_MASK.
  std::uint8_t* plane(unsigned p) { return planes_[p % PLANE_COUNT].data(); }

 private:
  std::array<std::array<std::uint8_t, PLANE_BYTES>, PLANE_COUNT> planes_{};
};

VideoMemory& video_memory();

}  // namespace pc
