#include "core/display_timing.h"

namespace pc {

std::int64_t DisplayTiming::refresh_at(std::int64_t t) const {
  // The largest k with floor(k * 1e9 / hz) <= t - start, that is
  // k * 1e9 < (t - start + 1) * hz.
  std::int64_t n = (t - start_ns_ + 1) * hz_ - 1;
  std::int64_t k = n / NS_PER_SECOND;
  if (n < 0 && n % NS_PER_SECOND != 0) --k;  // floor for times before the start
  return k;
}

std::int64_t DisplayTiming::next_retrace_edge(std::int64_t t) const {
  std::int64_t k = refresh_at(t);
  std::int64_t retrace_end = refresh_time(k) + VERTICAL_RETRACE_NS;
  return t < retrace_end ? retrace_end : refresh_time(k + 1);
}

DisplayTiming& display_timing() {
  static DisplayTiming& timing = *new DisplayTiming;  // never destroyed: the end-of-program handler still needs it
  return timing;
}

}  // namespace pc
