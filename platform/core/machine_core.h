// The machine's lifecycle, as the other blocks see it.
#pragma once

namespace pc {

class Backend;

// Starts the machine on first use: picks the backend (DOSVGA_DISPLAY),
// registers the end-of-program handler. Idempotent.
void ensure_started();
bool started();
Backend& backend();  // starts the machine if needed
Backend* backend_if_started();

// Every block back to power-on: text mode, text DAC, empty memory and keyboard.
void power_on();
void unsaved_work_reset();  // the program has told nothing yet

}  // namespace pc
