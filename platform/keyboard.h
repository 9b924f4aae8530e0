// The BIOS keyboard buffer: 15 keys waiting at most, each a character code
// and a scan code. Backends put keys in; the console calls take them out.
#pragma once

#include "pc_keys.h"

namespace pc {

// Returns false (and drops the key, as the BIOS does) when 15 are waiting.
bool keyboard_put(PcKey key);
bool keyboard_has_key();
int keyboard_waiting();  // keys in the buffer

}  // namespace pc
