// The page's keyboard events as the PC's keys, as the window gives them:
// a character as the layout types it (KeyboardEvent.key), Ctrl+letter as
// 1-26, the other keys by physical key (KeyboardEvent.code) as 0 and the
// scan code; the keypad types digits with NumLock on, cursor keys with it off.
#pragma once
#include <optional>
#include <string_view>

#include "keyboard.h"

namespace pc::web {

// The PC key a key press makes, or nothing when the key is none of the PC's
// (a modifier alone, F11, a dead key): the page then leaves it to the browser.
std::optional<PcKey> dom_key(std::string_view code, std::string_view key, bool ctrl, bool alt);

}  // namespace pc::web
