// The page's keyboard events as the PC's keys, as the window gives them:
// a character as the layout types it (KeyboardEvent.key) with its key's scan
// code, Ctrl+letter as 1-26, the keys with a name by physical key
// (KeyboardEvent.code) through the PC's one key table (pc_keys.h); the
// keypad types digits with NumLock on, cursor keys with it off.
#pragma once
#include <optional>
#include <string_view>

#include "pc_keys.h"

namespace pc::web {

// The PC key a key press makes, or nothing when the key is none of the PC's
// (a modifier alone, F11, a dead key, Alt with a letter): the page then
// leaves it to the browser.
std::optional<PcKey> dom_key(std::string_view code, std::string_view key, bool ctrl, bool alt);

}  // namespace pc::web
