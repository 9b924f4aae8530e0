// Work that may crash, hang or eat memory, done in a child process with an
// address-space and a wall-time limit; the parent gets back the bytes the
// work made, or what became of it.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace dotshape {

struct ChildLimits {
  long memory_mib;  // address space beyond what the process holds when the child starts
  long seconds;     // wall time
};

struct ChildOutcome {
  enum Kind { Done, OutOfMemory, OutOfTime, Signalled, Exited } kind;
  int code = 0;                     // the signal (Signalled) or the exit status (Exited)
  std::vector<std::uint8_t> bytes;  // what the work gave (Done)
};

// Runs `work` in a child: its standard streams go nowhere, it cannot open
// files for writing or start programs (child_rules.h), leaves no core dump,
// and `work`'s bytes (at most CHILD_BYTES) come back to the parent. Blocks
// until the child has answered, has ended or its time is up (then it is
// killed); a child that answered ends by itself and is reaped later.
constexpr std::size_t CHILD_BYTES = 1 << 16;
ChildOutcome RunApart(const ChildLimits& limits, const std::function<std::vector<std::uint8_t>()>& work);

// Waits until the children that answered have ended, so that their peak
// memory counts in this process's (as the benchmark measures it).
void AwaitAnsweredChildren();

}  // namespace dotshape
