// The monitor's view of the machine: what a backend presents and a
// snapshot saves (screen.h's ShownScreen).
#pragma once
#include <cstdint>
#include <vector>

#include "screen.h"

namespace pc {

// Called by everything that changes what the monitor may show: the
// picture's DAC indices, or (colours_changed) only the DAC.
void picture_changed();
void colours_changed();

class MachineScreen final : public ShownScreen {
 public:
  bool text_mode() const override;
  std::uint64_t generation() const override;
  const std::uint8_t* indices() const override;
  const std::uint8_t* dac() const override;

 private:
  mutable std::vector<std::uint8_t> indices_;
  mutable std::uint64_t indices_version_ = ~std::uint64_t{0};
};

}  // namespace pc
