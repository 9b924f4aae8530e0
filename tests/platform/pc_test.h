// What the emulated PC's tests share: a fresh headless machine per test
// and a few views of its state.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "machine.h"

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
