// A program's refresh loop on a simulated real-time host: how often the
// host wakes, when each refresh is presented on the PC's clock, and how
// soon a key is read, with the picture still, changing, or a tone on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "idle_wakes.h"
#include "time_units.h"

namespace {

using pc::IdleWakes;
using pc::NS_PER_MS;
using pc::NS_PER_SECOND;

constexpr std::int64_t REFRESH_NS = NS_PER_SECOND / 60;
constexpr std::int64_t NO_KEY = -1;

// The host: its clock moves only in sleeps; a key arrives as a page event
// or a window's does, during a sleep, and ends it when asked to.
struct Host {
  IdleWakes& idle;
  std::int64_t key_at;  // host time of the one key to come, NO_KEY for none
  bool key_waiting = false;
  std::int64_t now = 0;
  int sleeps = 0;

  bool has_key() const { return key_waiting; }
  std::int64_t host_ns() const { return now; }
  void sleep(std::int64_t ns, bool wake_on_key) {
    ++sleeps;
    const std::int64_t until = now + ns;
    if (key_at != NO_KEY && key_at <= until) {
      key_waiting = true;
      idle.user_acted();
      const std::int64_t at = std::max(now, key_at);
      key_at = NO_KEY;
      if (wake_on_key) {
        now = at;
        return;
      }
    }
    now = until;
  }
};

struct Refreshes {
  std::vector<std::int64_t> presented;  // the PC's time of each refresh presented, in order
  int sleeps = 0;
  std::int64_t key_seen_host = -1;  // host time at which the program read the key
  std::int64_t largest_lag = 0;
  std::int64_t lag_after_key = 0;  // the largest lag once the key was read
};

// The editor's loop as the machine runs it: a look at the keyboard, a
// frame (changed when `changing`, or once a key was read), a wait for the
// next refresh, which is presented at its moment of the PC's clock.
Refreshes run_program(std::int64_t host_for, bool changing, bool tone, std::int64_t key_at) {
  IdleWakes idle;
  Host host{idle, key_at};
  if (tone) idle.speaker(440);
  Refreshes run;
  bool key_read = false;
  std::int64_t next = 1;
  while (host.now < host_for) {
    if (host.key_waiting) {
      host.key_waiting = false;
      key_read = true;
      run.key_seen_host = host.now;
    }
    idle.wait_until(next * REFRESH_NS, false, host);
    const std::int64_t pc = idle.pc_time(host.now);
    run.presented.push_back(pc);
    run.largest_lag = std::max(run.largest_lag, host.now - pc);
    if (key_read) run.lag_after_key = std::max(run.lag_after_key, host.now - pc);
    idle.refreshed(changing || key_read);
    next = pc / REFRESH_NS + 1;
  }
  run.sleeps = host.sleeps;
  return run;
}

// Every refresh up to the end, each once, at its own moment.
void expect_every_refresh(const Refreshes& run, const std::string& what) {
  for (std::size_t i = 0; i < run.presented.size(); ++i)
    ASSERT_EQ(run.presented[i], static_cast<std::int64_t>(i + 1) * REFRESH_NS) << what << ", refresh " << i + 1;
}

TEST(IdleWakes, AStillPictureWakesTheHostOncePerBatchAndKeepsEveryRefresh) {
  const Refreshes run = run_program(10 * NS_PER_SECOND, false, false, NO_KEY);
  expect_every_refresh(run, "still");
  EXPECT_GE(static_cast<std::int64_t>(run.presented.size()), (10 * NS_PER_SECOND - IdleWakes::BATCH_NS) / REFRESH_NS);
  // Half a second to become idle, then a wake a batch.
  const int most = IdleWakes::IDLE_AFTER_REFRESHES + 1 + 10 * NS_PER_SECOND / IdleWakes::BATCH_NS;
  EXPECT_LE(run.sleeps, most);
  EXPECT_LE(run.largest_lag, IdleWakes::BATCH_NS);
}

TEST(IdleWakes, AChangingPictureOrATonesWakesTheHostForEveryRefresh) {
  for (const auto& [what, changing, tone] : {std::tuple{"changing", true, false}, std::tuple{"a tone", false, true}}) {
    const Refreshes run = run_program(2 * NS_PER_SECOND, changing, tone, NO_KEY);
    expect_every_refresh(run, what);
    EXPECT_EQ(run.sleeps, static_cast<int>(run.presented.size())) << what;
    EXPECT_EQ(run.largest_lag, 0) << what;
  }
}

TEST(IdleWakes, AKeyEndsTheIdleAndIsReadAsSoonAsWithoutIt) {
  // Keys at several places in a batch, after the PC has been idle a while.
  for (const std::int64_t key_at :
       {3 * NS_PER_SECOND, 3 * NS_PER_SECOND + 37 * NS_PER_MS, 5 * NS_PER_SECOND + 99 * NS_PER_MS}) {
    const Refreshes run = run_program(key_at + NS_PER_SECOND, false, false, key_at);
    const std::string what = "key at " + std::to_string(key_at / NS_PER_MS) + " ms";
    ASSERT_GE(run.key_seen_host, key_at) << what;
    EXPECT_LE(run.key_seen_host - key_at, REFRESH_NS) << what;
    // Before it every refresh at its moment; from it on the PC's clock is the host's.
    for (std::size_t i = 0; i < run.presented.size(); ++i) {
      const std::int64_t pc = run.presented[i];
      if (pc + REFRESH_NS <= key_at - IdleWakes::BATCH_NS) {
        ASSERT_EQ(pc, static_cast<std::int64_t>(i + 1) * REFRESH_NS) << what;
      }
      if (i > 0) { ASSERT_GT(pc, run.presented[i - 1]) << what; }
    }
    EXPECT_EQ(run.lag_after_key, 0) << what;
  }
}

TEST(IdleWakes, TheLagOfALongSleepIsAtMostABatch) {
  // A host that slept ten seconds past the PC's deadline: the PC's clock
  // steps up to within a batch of the host's.
  IdleWakes wakes;
  for (int i = 0; i < IdleWakes::IDLE_AFTER_REFRESHES; ++i) wakes.refreshed(false);
  ASSERT_TRUE(wakes.idle());
  constexpr std::int64_t TEN_SECONDS = 10 * NS_PER_SECOND;
  ASSERT_TRUE(wakes.catch_up(0, TEN_SECONDS));
  EXPECT_GE(wakes.pc_time(TEN_SECONDS), TEN_SECONDS - IdleWakes::BATCH_NS);
}

}  // namespace
