// What the emulated PC's tests share: a fresh headless machine per test
// and a few views of its state.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "frame/shown_frame.h"
#include "machine.h"
#include "screen.h"

class PcTest : public testing::Test {
 protected:
  void SetUp() override { pc::reset_for_test(); }
};

inline std::array<int, 3> dac_entry(int i) {
  const std::uint8_t* d = pc::dac_registers();
  return {d[i * 3], d[i * 3 + 1], d[i * 3 + 2]};
}

inline pc::HeadlessOptions with_keys(std::string keys) {
  pc::HeadlessOptions options;
  options.keys = std::move(keys);
  return options;
}

// The shown screen in host pixels (0xAARRGGBB), as a backend gets them
// through the host-side frame, `pitch` pixels a row.
inline void shown_pixels(std::uint32_t* out, int pitch) {
  pc::ShownFrame frame;
  frame.update(pc::shown_screen());
  for (int y = 0; y < frame.height(); ++y) frame.to_pixels(y, 0, frame.width(), out + y * pitch);
}
