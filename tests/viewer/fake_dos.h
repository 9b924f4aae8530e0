// A stand-in for the DOS layer that records what the viewer's core prints:
// console text into a string. The fades' port traffic is tested on the
// emulated PC itself (test_fades_ports.cpp).
#pragma once
#include <string>

namespace fake_dos {

struct State {
  std::string console;
};

// A fresh state.
State& Reset();
State& Get();

}  // namespace fake_dos
