// The BIOS keyboard buffer: 15 keys waiting at most, each a character code
// and a scan code. Backends put keys in; the console calls take them out.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace pc {

// A key as the BIOS stores it. `ascii` 0 means a key without a character:
// getch() then gives 0 and, at the next call, `scan`.
struct PcKey {
  std::uint8_t ascii;
  std::uint8_t scan;
};

// Returns false (and drops the key, as the BIOS does) when 15 are waiting.
bool keyboard_put(PcKey key);
bool keyboard_has_key();
int keyboard_waiting();  // keys in the buffer

// The named keys of the PC keyboard that scripts and backends use:
// Enter, Esc, Backspace, Tab, Up, Down, Left, Right, Home, End, PgUp, PgDn,
// Ins, Del, F1..F10 (names as written in key scripts, without braces).
std::optional<PcKey> named_key(std::string_view name);

}  // namespace pc
