// The VGA's I/O ports that programs reach directly: the DAC and the input
// status register.
#include <cstdint>

#include "core/clock.h"
#include "core/dac.h"
#include "core/display_timing.h"
#include "core/machine_core.h"
#include "core/port_log.h"
#include "dos.h"

namespace pc {
namespace {

constexpr unsigned INPUT_STATUS_PORT = 0x3DA;
constexpr std::uint8_t STATUS_DISPLAY_DISABLED = 0x01;  // set during blanking, so in the retrace too
constexpr std::uint8_t STATUS_VERTICAL_RETRACE = 0x08;
constexpr std::uint8_t OPEN_BUS = 0xFF;  // what a port with nothing behind it reads

std::uint8_t status_bits(bool in_retrace) { return in_retrace ? STATUS_DISPLAY_DISABLED | STATUS_VERTICAL_RETRACE : 0; }

// The retrace bit for the current time. A read that would repeat the
// previous read, with no other platform call between them, waits until the
// bit changes: a polling loop costs a few reads and no busy core, in real
// and in virtual time alike.
std::uint8_t read_input_status() {
  static std::uint64_t calls_at_last_read = ~std::uint64_t{0};
  static std::uint8_t last_value = 0;
  std::int64_t now = now_ns();
  std::uint8_t value = status_bits(display_timing().in_retrace(now));
  if (platform_calls() == calls_at_last_read && value == last_value) {
    wait_until(display_timing().next_retrace_edge(now), false);
    value = status_bits(!(value & STATUS_VERTICAL_RETRACE));  // as read at the edge
  }
  calls_at_last_read = platform_calls();
  last_value = value;
  return value;
}

struct Port {
  unsigned number;
  std::uint8_t (*in)();
  void (*out)(std::uint8_t);
};

constexpr Port PORTS[] = {
    {0x3C7, [] { return dac().state(); }, [](std::uint8_t v) { dac().set_read_index(v); }},
    {0x3C8, [] { return dac().write_index(); }, [](std::uint8_t v) { dac().set_write_index(v); }},
    {0x3C9, [] { return dac().read_data(); }, [](std::uint8_t v) { dac().write_data(v); }},
    {INPUT_STATUS_PORT, read_input_status, nullptr},
};

std::vector<PortAccess>* port_log = nullptr;

void note_access(bool write, unsigned port, std::uint8_t value) {
  if (port_log) port_log->push_back({write, port, value});
}

const Port* find_port(unsigned number) {
  for (const Port& p : PORTS)
    if (p.number == number) return &p;
  return nullptr;
}

}  // namespace

void log_port_accesses(std::vector<PortAccess>* log) { port_log = log; }

}  // namespace pc

unsigned char dos::inportb(unsigned port) {
  pc::ensure_started();
  if (port != pc::INPUT_STATUS_PORT) pc::note_platform_call();
  const pc::Port* p = pc::find_port(port);
  const std::uint8_t value = p && p->in ? p->in() : pc::OPEN_BUS;
  pc::note_access(false, port, value);
  return value;
}

void dos::outportb(unsigned port, unsigned char value) {
  pc::ensure_started();
  pc::note_platform_call();
  const pc::Port* p = pc::find_port(port);
  if (p && p->out) p->out(value);
  pc::note_access(true, port, value);
}
