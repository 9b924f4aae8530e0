// When the emulated monitor refreshes: refresh k starts at
// start + k / rate, and each starts with the vertical retrace.
#pragma once
#include <cstdint>

#include "time_units.h"

namespace pc {

// The 320x240 mode is the VGA's 480-line timing with every line doubled.
constexpr int GRAPHICS_REFRESH_HZ = 60;
// The 80x25 text mode's 400-line timing.
constexpr int TEXT_REFRESH_HZ = 70;
// The vertical sync pulse that input status bit 3 shows: two scan lines at
// the VGA's 31.47 kHz line rate, in both timings.
constexpr std::int64_t VERTICAL_RETRACE_NS = 63'556;

class DisplayTiming {
 public:
  void restart(std::int64_t start_ns, int refresh_hz) {
    start_ns_ = start_ns;
    hz_ = refresh_hz;
  }
  int refresh_hz() const { return hz_; }
  // The start of refresh k (k may be negative for times before the start).
  std::int64_t refresh_time(std::int64_t k) const { return start_ns_ + k * NS_PER_SECOND / hz_; }
  // The refresh under way at time t: refresh_time(k) <= t < refresh_time(k + 1).
  std::int64_t refresh_at(std::int64_t t) const;
  bool in_retrace(std::int64_t t) const { return t - refresh_time(refresh_at(t)) < VERTICAL_RETRACE_NS; }
  // The first time after t at which in_retrace changes.
  std::int64_t next_retrace_edge(std::int64_t t) const;

 private:
  std::int64_t start_ns_ = 0;
  int hz_ = TEXT_REFRESH_HZ;
};

DisplayTiming& display_timing();

}  // namespace pc
