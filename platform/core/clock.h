// The machine's one clock and its one wait loop. Refresh k of the current
// mode is due at display_timing().refresh_time(k); every wait presents each
// refresh it passes to the backend, once (if real time missed several, the
// picture is presented once and the count skips ahead). Headless, the clock
// is virtual and moves only inside these waits.
#pragma once
#include <cstdint>

namespace pc {

std::int64_t now_ns();

// Until `deadline_ns`, or, with `wake_on_key`, until a key is waiting.
void wait_until(std::int64_t deadline_ns, bool wake_on_key);
// Until the start of the next vertical retrace (the next refresh).
void wait_for_next_retrace();
// Until the next refresh begins or a key is waiting.
void wait_for_next_retrace_or_key();
// Nothing during a retrace; otherwise until the next one begins.
void wait_for_retrace();
// Let the backend put waiting host or script keys into the buffer; no time passes.
void poll_input();
// How many waits have run; a caller polling without waiting can tell.
std::uint64_t waits_done();

// A mode set starts the monitor's refreshes anew at `refresh_hz`.
void restart_refreshes(int refresh_hz);

// Every platform call counts, but reading the input status port; so the
// port can tell a read that directly follows another read.
void note_platform_call();
std::uint64_t platform_calls();

}  // namespace pc
