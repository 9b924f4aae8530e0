/*
 * Formats dos::printf output into one shared State, which tests clear with Reset before a call and
 * inspect through the returned reference afterwards.
 */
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

}  // namespace dos
