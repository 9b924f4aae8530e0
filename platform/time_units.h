// The machine's clock counts nanoseconds (backend.h's now_ns).
#pragma once
#include <cstdint>

namespace pc {

constexpr std::int64_t NS_PER_SECOND = 1'000'000'000;
constexpr std::int64_t NS_PER_MS = 1'000'000;

// The longest a headless run waits at once, for a key once its script is
// used up (DOSVGA_IDLE_LIMIT) or in a script's {wait}: an hour of the PC's
// time, far beyond any script's pauses, which the viewer's animation (the
// busiest waiter) runs through in about 5 s. Beyond it a run could go on
// for days at full speed.
constexpr int MAX_HEADLESS_WAIT_S = 3600;

}  // namespace pc
