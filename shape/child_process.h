// Work that may crash, hang or eat memory, done in a child process with an
// address-space and a wall-time limit; the parent gets back the bytes the
// work made, or what became of it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dotshape {

struct ChildLimits {
  long memory_mib;  // address space beyond what the process holds when the child starts
  long seconds;     // wall time, and the child's own CPU time
};

struct ChildOutcome {
  // Signalled: a fault of its own (a crash, an abort); Stopped: a signal
  // from outside (kill).
  enum Kind { Done, OutOfMemory, OutOfTime, Signalled, Stopped, Exited } kind;
  int code = 0;                     // the signal (Signalled, Stopped) or the exit status (Exited)
  std::vector<std::uint8_t> bytes;  // what the work gave (Done)
};

// Runs `work` in a child that dies with this process (also when this one
// ended before the child could say so), whose standard streams go nowhere,
// that holds no other descriptor of this process's, leaves no core dump,
// cannot be traced, and may read only `readable` and what lies beneath its
// folder, write nowhere and start nothing (child_rules.h; an empty
// `readable` reads nothing). `work`'s bytes (at most CHILD_BYTES) come
// back to the parent. Blocks until the child has answered, has ended or
// its time is up (then it is killed); a child that answered ends by itself
// and is reaped later.
constexpr std::size_t CHILD_BYTES = 1 << 16;
ChildOutcome RunApart(const ChildLimits& limits, const std::string& readable,
                      const std::function<std::vector<std::uint8_t>()>& work);

// Waits until the children that answered have ended, so that their peak
// memory counts in this process's (as the benchmark measures it).
void AwaitAnsweredChildren();

}  // namespace dotshape
