#include "frame/changed_span.h"

#include <cstring>

namespace pc {

bool changed_span(const std::uint8_t* now, const std::uint8_t* before, int width, int& x0, int& x1) {
  if (std::memcmp(now, before, static_cast<std::size_t>(width)) == 0) return false;
  int l = 0, r = width;
  while (now[l] == before[l]) ++l;
  while (now[r - 1] == before[r - 1]) --r;
  x0 = l;
  x1 = r;
  return true;
}

}  // namespace pc
