#include "frame/changed_span.h"

#include <bit>
#include <cstring>

namespace pc {

namespace {

std::uint64_t word_at(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

}  // namespace

// Eight bytes at a time from either end, with no comparison of the whole row
// first, as a row asked about has most often changed. The first differing
// byte of a word is found from the lowest set bit of the two words'
// difference (bytes are read little-endian, as on every host this runs on).
bool changed_span(const std::uint8_t* now, const std::uint8_t* before, int width, int& x0, int& x1) {
  static_assert(std::endian::native == std::endian::little);
  int l = 0, r = width;
  for (; l + 8 <= width; l += 8)
    if (const std::uint64_t d = word_at(now + l) ^ word_at(before + l)) {
      l += std::countr_zero(d) / 8;
      break;
    }
  while (l < width && now[l] == before[l]) ++l;
  if (l == width) return false;
  for (; r - 8 >= l; r -= 8)
    if (const std::uint64_t d = word_at(now + r - 8) ^ word_at(before + r - 8)) {
      r -= std::countl_zero(d) / 8;
      break;
    }
  while (now[r - 1] == before[r - 1]) --r;
  x0 = l;
  x1 = r;
  return true;
}

}  // namespace pc
