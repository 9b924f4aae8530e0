// A monitor picture made up by a test, for the host-side code that turns
// what the PC shows into a window or a recording. Needs the platform's
// headers on the include path.
#pragma once
#include <cstdint>
#include <vector>

#include "screen.h"

namespace test_support {

class TestScreen final : public pc::ShownScreen {
 public:
  explicit TestScreen(bool text) : text_(text), pixels_(width() * height()), dac_(768) {
    for (int i = 0; i < 768; ++i) dac_[i] = static_cast<std::uint8_t>(i % 64);
  }
  bool text_mode() const override { return text_; }
  std::uint64_t generation() const override { return generation_; }
  const std::uint8_t* indices() const override { return pixels_.data(); }
  const std::uint8_t* dac() const override { return dac_.data(); }
  void set(int x, int y, std::uint8_t v) {
    pixels_[y * width() + x] = v;
    ++generation_;
  }
  void set_dac(int i, std::uint8_t v) {
    dac_[i] = v;
    ++generation_;
  }
  void touch() { ++generation_; }

 private:
  bool text_;
  std::uint64_t generation_ = 1;
  std::vector<std::uint8_t> pixels_, dac_;
};

}  // namespace test_support
