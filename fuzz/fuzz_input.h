// What the dot-file fuzz targets share: reading the fuzzer's bytes as the
// file's little-endian words, and a headless machine that never waits.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dot_file_layout.h"
#include "fixedl.h"
#include "machine.h"

using dot_file::DOT_BYTES;
using dot_file::get_word;
using dot_file::WORD_BYTES;

// Any word as a start angle, 0 to 719.
inline std::int16_t Angle(const std::uint8_t* at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(get_word(at)) % ANGLE_STEPS);
}

// The start angles from the six bytes after the object's `end`, where the
// input has them; 0 otherwise.
inline void StartAngles(const std::uint8_t* data, std::size_t size, std::size_t end, std::int16_t& x, std::int16_t& y,
                        std::int16_t& z) {
  x = y = z = 0;
  if (size < end + 6) return;
  x = Angle(data + end);
  y = Angle(data + end + 2);
  z = Angle(data + end + 4);
}

// A fresh machine; a program that would wait for a key is a fault here.
inline void StartHeadlessMachine() {
  pc::HeadlessOptions options;
  options.on_idle_limit = [] { std::abort(); };
  pc::reset_for_test(options);
}
