// A stand-in for the DOS layer that records what the viewer's core does:
// console text into a string, every port access into a log, with a DAC and
// a retrace bit that behave as the VGA's.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fake_dos {

struct PortAccess {
  bool write;
  unsigned port;
  std::uint8_t value;
};

struct State {
  std::string console;
  std::vector<PortAccess> log;
  std::array<std::uint8_t, 768> dac{};
  int read_index = 0, write_index = 0;  // component positions, 3 per entry
  long status_reads = 0;                // the retrace bit follows these
};

// A fresh state; the retrace bit starts in the middle of a retrace.
State& Reset();
State& Get();

// Port 0x3DA reads: RETRACE_PERIOD reads a display refresh, the last
// RETRACE_READS of them inside the retrace.
constexpr int RETRACE_PERIOD = 10, RETRACE_READS = 2;

}  // namespace fake_dos
