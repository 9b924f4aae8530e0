// A record of the port accesses programs make, kept only while a test asks
// for one: tests see the order of the traffic at the real DAC and status
// register instead of a model of them.
#pragma once
#include <cstdint>
#include <vector>

namespace pc {

struct PortAccess {
  bool write;
  unsigned port;
  std::uint8_t value;  // written, or read back
};

// Every inportb and outportb from now on is appended to `log`; nullptr stops.
void log_port_accesses(std::vector<PortAccess>* log);

}  // namespace pc
