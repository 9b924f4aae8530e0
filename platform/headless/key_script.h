// DOSVGA_KEYS: what a headless run types, waits and snaps, in order.
//   a character     types that key (UTF-8, turned into its CP437 code)
//   {Enter} {Esc} {Backspace} {Tab} {Up} {Down} {Left} {Right} {Home} {End}
//   {PgUp} {PgDn} {Ins} {Del} {F1}..{F10}
//                   types that key
//   {{  }}          type a brace
//   {wait 250ms} {wait 2s}
//                   lets that much virtual time pass (decimals allowed)
//   {snap NAME}     saves the screen at the next refresh as NAME.png (and
//                   NAME.txt in text mode); NAME is letters, digits, - _ .
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc_keys.h"

namespace pc {

struct ScriptItem {
  enum Kind { TYPE_KEY, WAIT, SNAP } kind;
  PcKey key{};               // TYPE_KEY
  std::int64_t wait_ns = 0;  // WAIT
  std::string snap_name;     // SNAP
};

// The items, or nullopt and a message naming the item that is wrong.
std::optional<std::vector<ScriptItem>> parse_key_script(std::string_view script, std::string& error);

}  // namespace pc
