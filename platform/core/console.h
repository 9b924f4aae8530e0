// The C library's console state beyond the keyboard buffer.
#pragma once

namespace pc {

// Forget a pending second key code and the kbhit polling record.
void console_reset();
// Console text: to the host's standard output before the machine starts,
// to the text screen after.
void console_write(const char* text, int length);

}  // namespace pc
