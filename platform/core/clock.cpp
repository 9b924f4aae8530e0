/*
 * Paces the program against the monitor: the delay and retrace calls work out a deadline and hand
 * it to wait_until, whose loop presents refreshes as they fall due. next_refresh carries the
 * progress from one wait to the next, so it has to be reset whenever the display timing restarts.
 */
#include "core/clock.h"

#include <algorithm>

#include "backend.h"
#include "core/display_timing.h"
#include "core/machine_core.h"
#include "core/shown_picture.h"
#include "dos.h"
#include "keyboard.h"
#include "record/recording.h"

namespace pc {
namespace {

std::int64_t next_refresh = 1;  // the first refresh not yet presented
std::uint64_t waits = 0;
std::uint64_t calls = 0;

}  // namespace

std::int64_t now_ns() {
  Backend* b = backend_if_started();
  return b ? b->now_ns() : 0;
}

void wait_until(std::int64_t deadline_ns, bool wake_on_key) {
  Backend& b = backend();
  ++waits;
  const DisplayTiming& timing = display_timing();
  for (;;) {
    std::int64_t now = b.now_ns();
    if (now >= timing.refresh_time(next_refresh)) {
      const std::int64_t shown = timing.refresh_at(now);
      // At 70 Hz, 50 ms after a restart, refresh_at gives 3, so refreshes 1 and 2 are skipped and
      // next_refresh becomes 4.
      next_refresh = shown + 1;
      b.refresh(shown_screen());
      // On the refresh's own moment, so the recording keeps the monitor's
      // even pace even when a busy host presents a little late.
      record::refresh(shown_screen(), timing.refresh_time(shown));
      continue;
    }
    // Tested after the refresh, so one due exactly at the deadline is presented before the wait
    // returns.
    if (now >= deadline_ns) return;
    if (wake_on_key && keyboard_has_key()) return;
    b.wait_until(std::min(deadline_ns, timing.refresh_time(next_refresh)), wake_on_key);
  }
}

void wait_for_next_retrace() {
  const DisplayTiming& timing = display_timing();
  wait_until(timing.refresh_time(timing.refresh_at(now_ns()) + 1), false);
}

void wait_for_next_retrace_or_key() {
  const DisplayTiming& timing = display_timing();
  wait_until(timing.refresh_time(timing.refresh_at(now_ns()) + 1), true);
}

void wait_for_retrace() {
  if (!display_timing().in_retrace(now_ns())) wait_for_next_retrace();
}

void poll_input() {
  Backend& b = backend();
  // Goes straight to the backend, leaving `waits` unchanged, which lets dos::kbhit recognise
  // polling without a wait.
  b.wait_until(b.now_ns(), true);
}

std::uint64_t waits_done() { return waits; }

void restart_refreshes(int refresh_hz) {
  display_timing().restart(now_ns(), refresh_hz);
  next_refresh = 1;
}

void note_platform_call() { ++calls; }
std::uint64_t platform_calls() { return calls; }

}  // namespace pc

void dos::delay(unsigned milliseconds) {
  // Must come before now_ns(), which gives 0 while there is no backend.
  pc::ensure_started();
  pc::note_platform_call();
  pc::wait_until(pc::now_ns() + static_cast<std::int64_t>(milliseconds) * pc::NS_PER_MS, false);
}
