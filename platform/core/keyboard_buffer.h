// The console's side of the BIOS keyboard buffer (keyboard.h).
#pragma once
#include <optional>

#include "keyboard.h"

namespace pc {

// At most this many keys wait: the BIOS's 16-slot ring keeps one free.
constexpr int KEYBOARD_BUFFER_KEYS = 15;

std::optional<PcKey> keyboard_take();
void keyboard_clear();

}  // namespace pc
