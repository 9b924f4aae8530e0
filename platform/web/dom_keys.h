// The page's keyboard events as the PC's keys, as the window gives them:
// the physical key (KeyboardEvent.code) through the PC's one key table
// (pc_keys.h), the character as the layout types it (KeyboardEvent.key),
// both made into the PC's key by key_press.h.
#pragma once
#include <optional>
#include <string_view>

#include "key_press.h"
#include "window_keys.h"

namespace pc::web {

// The PC key a key press makes, or nothing when the key is none of the PC's
// (a modifier alone, F11, a dead key, Alt with a letter, Cmd with anything):
// the page then leaves it to the browser.
std::optional<PcKey> dom_key(std::string_view code, std::string_view key, Modifiers held);

// The window's command a key press is, NONE for none.
WindowCommand dom_window_command(std::string_view code, Modifiers held);

}  // namespace pc::web
