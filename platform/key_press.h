// A host's key press as the PC's key, the same for the window and the page:
// a key with a name gives the BIOS's code for the modifiers held, a typing
// key the character the host's layout types with it (the layout's third
// level too: AltGr, Ctrl+Alt on Windows, Option on macOS), Ctrl+letter its
// control character. The system key (Cmd, Windows, Super) is the host's:
// nothing with it held reaches the PC.
#pragma once
#include <optional>

#include "cp437.h"
#include "pc_keys.h"

namespace pc {

struct Modifiers {
  bool shift = false, ctrl = false, alt = false, meta = false;
  // The layout's third level is held: AltGr, or macOS's Option, whose
  // characters are the layout's own.
  bool alt_graph = false;
};

// `row`: the physical key, nullptr for one the table lacks; `character`:
// what the layout types with this press (its letter, for Ctrl+letter), or
// nothing. Nothing when the press is none of the PC's: the host keeps it.
inline std::optional<PcKey> key_press(const KeyRow* row, std::optional<char32_t> character, Modifiers held) {
  if (held.meta) return std::nullopt;
  const bool named = row && (row->kind == KeyKind::NAMED || (row->kind == KeyKind::KEYPAD && !character));
  if (named) {
    // The BIOS looks at Alt first, then Ctrl, then Shift.
    const BiosCode code = held.alt ? row->alt : held.ctrl ? row->ctrl : held.shift ? row->shift : 0;
    if (!held.alt && !held.ctrl && !held.shift) return plain_key(*row);
    if (code == 0) return std::nullopt;
    return from_bios(code);
  }
  if (!character) return std::nullopt;
  const std::uint8_t scan = row ? row->scan : 0;
  const bool third_level = held.alt_graph || (held.ctrl && held.alt);
  if (held.ctrl && !held.alt) return ctrl_letter(*character, scan);
  if (held.alt && !third_level) return std::nullopt;  // Alt+letter: the host's menus
  // A chord the layout has no character for gives the key's own letter or digit.
  if (third_level && *character < 0x80 && ((*character | 0x20) - U'a' < 26 || *character - U'0' < 10))
    return std::nullopt;
  const int cp437 = host::unicode_to_cp437(*character);
  if (cp437 <= 0) return std::nullopt;
  return PcKey{static_cast<std::uint8_t>(cp437), scan};
}

}  // namespace pc
