// Fewer host wakes while the PC is idle. A program's loop waits for every
// refresh even when its picture stands still (the editor between keys),
// and each wait wakes the host: in a page, a timer task and a return into
// the program that cost more than the program's own frame. While the
// picture has not changed for a while, the speaker is silent and no key
// came, the PC's clock may fall behind the host's by up to a batch: the
// host then sleeps past a wait's end, and the refreshes it slept through
// run back to back, each at its own moment of the PC's clock, so the
// program counts every one. Nothing the user sees or hears comes later:
// the picture does not change, and a key (or a command to the window or the
// page) ends the idle at once, the PC's clock then stepping up to the
// host's (the program sees one long wait, as on a busy host), so the key is
// read at the program's next look. A picture that changes by itself keeps
// the lag, and the PC's clock runs on at the host's pace.
#pragma once
#include <algorithm>
#include <cstdint>

#include "time_units.h"

namespace pc {

class IdleWakes {
 public:
  // A quarter of a second: four host wakes a second for 60 refreshes, and
  // a lag no one can tell from the PC's own timing.
  static constexpr std::int64_t BATCH_NS = 250 * NS_PER_MS;
  // Half a second of refreshes at 60 Hz without a change before the PC is idle.
  static constexpr int IDLE_AFTER_REFRESHES = 30;

  // The PC's clock at the host's time `host_ns`.
  std::int64_t pc_time(std::int64_t host_ns) const { return host_ns - lag_ns_; }

  // A refresh was presented, its picture `changed` or the same as before.
  void refreshed(bool changed) { unchanged_ = changed ? 0 : std::min(unchanged_ + 1, IDLE_AFTER_REFRESHES); }
  // A key came, or the user gave the window or the page a command (a
  // recording's end is timed by it): the PC is busy until its picture stands
  // still again, and its clock is the host's.
  void user_acted() {
    unchanged_ = 0;
    lag_ns_ = 0;
  }
  void speaker(unsigned hz) {
    silent_ = hz == 0;
    unchanged_ = 0;
  }

  bool idle() const { return silent_ && unchanged_ >= IDLE_AFTER_REFRESHES; }

  // The PC's clock is short of `deadline_ns`: true when, idle, the host is
  // past that moment, so the PC's clock steps there (and no further than a
  // batch behind the host's) without a wake.
  bool catch_up(std::int64_t deadline_ns, std::int64_t host_ns) {
    if (!idle() || deadline_ns > host_ns) return false;
    lag_ns_ = std::min(host_ns - deadline_ns, BATCH_NS);
    return true;
  }

  // How long the host sleeps for a wait until the PC's `deadline_ns`:
  // idle, a batch past it; otherwise until the PC's clock is there.
  std::int64_t sleep_ns(std::int64_t deadline_ns, std::int64_t host_ns) const {
    return deadline_ns + (idle() ? BATCH_NS : lag_ns_) - host_ns;
  }

  // A real-time backend's wait: until the PC's `deadline_ns` or, with
  // `wake_on_key`, a key. `host` has has_key(), host_ns() (the host's
  // clock) and sleep(ns, wake_on_key), which may end early for a key.
  template <class Host>
  void wait_until(std::int64_t deadline_ns, bool wake_on_key, Host& host) {
    for (;;) {
      if (wake_on_key && host.has_key()) return;
      const std::int64_t now = host.host_ns();
      if (pc_time(now) >= deadline_ns || catch_up(deadline_ns, now)) return;
      const bool batching = idle();
      host.sleep(sleep_ns(deadline_ns, now), wake_on_key || batching);
      // The PC's clock stood at the deadline while the host slept on (unless a key came).
      if (batching && catch_up(deadline_ns, host.host_ns())) return;
    }
  }

 private:
  std::int64_t lag_ns_ = 0;
  int unchanged_ = 0;
  bool silent_ = true;
};

}  // namespace pc
