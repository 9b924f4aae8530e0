// What the dot-file fuzz targets share: reading the fuzzer's bytes as the
// file's little-endian words, and a headless machine that never waits.
#pragma once
#include <cstdint>
#include <cstdlib>

#include "fixedl.h"
#include "machine.h"

inline std::int16_t Word(const std::uint8_t* at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | at[1] << 8));
}

// Any word as a start angle, 0 to 719.
inline std::int16_t Angle(const std::uint8_t* at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(Word(at)) % ANGLE_STEPS);
}

// A fresh machine; a program that would wait for a key is a fault here.
inline void StartHeadlessMachine() {
  pc::HeadlessOptions options;
  options.on_idle_limit = [] { std::abort(); };
  pc::reset_for_test(options);
}
