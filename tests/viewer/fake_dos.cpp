#include "fake_dos.h"

#include <cstdarg>
#include <cstdio>

#include "dos.h"

namespace fake_dos {

namespace {
State state;
}

State& Reset() {
  state = State{};
  state.status_reads = RETRACE_PERIOD - 1;  // inside a retrace
  return state;
}
State& Get() { return state; }

}  // namespace fake_dos

namespace dos {

int printf(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  fake_dos::state.console += buffer;
  return n;
}

unsigned char inportb(unsigned port) {
  auto& s = fake_dos::state;
  std::uint8_t value = 0xFF;
  if (port == 0x3DA) {
    const long phase = s.status_reads++ % fake_dos::RETRACE_PERIOD;
    value = phase >= fake_dos::RETRACE_PERIOD - fake_dos::RETRACE_READS ? 0x08 : 0x00;
  } else if (port == 0x3C9) {
    value = s.dac[s.read_index];
    s.read_index = (s.read_index + 1) % 768;
  }
  s.log.push_back({false, port, value});
  return value;
}

void outportb(unsigned port, unsigned char value) {
  auto& s = fake_dos::state;
  if (port == 0x3C7) s.read_index = 3 * value;
  if (port == 0x3C8) s.write_index = 3 * value;
  if (port == 0x3C9) {
    s.dac[s.write_index] = value & 63;
    s.write_index = (s.write_index + 1) % 768;
  }
  s.log.push_back({true, port, value});
}

}  // namespace dos
