// The C library's console state beyond the keyboard buffer.
#pragma once

namespace pc {

// Forget a pending second key code and the kbhit polling record.
void console_reset();

}  // namespace pc
