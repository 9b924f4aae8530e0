#include "child_rules.h"

#include <fcntl.h>
#include <seccomp.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace dotshape {

namespace {

// What the import calls once the rules are in place, as strace saw the
// child over every model of the library's test package (newfstatat, read,
// readlink, lseek, brk, openat, close, fcntl, mmap, munmap, write,
// faccessat2, futex, exit_group), with the calls the C library makes for
// the same work elsewhere (other versions, larger blocks, the end by a
// signal of its own) and the C++ library's paths and clocks.
// clang-format off
constexpr int ALWAYS[] = {
    // reading files opened for reading, and what the paths are
    SCMP_SYS(read),       SCMP_SYS(readv),      SCMP_SYS(pread64),     SCMP_SYS(preadv),    SCMP_SYS(lseek),
    SCMP_SYS(close),      SCMP_SYS(fstat),      SCMP_SYS(newfstatat),  SCMP_SYS(statx),     SCMP_SYS(stat),
    SCMP_SYS(lstat),      SCMP_SYS(readlink),   SCMP_SYS(readlinkat),  SCMP_SYS(access),    SCMP_SYS(faccessat),
    SCMP_SYS(faccessat2), SCMP_SYS(getdents64), SCMP_SYS(getcwd),
    // memory
    SCMP_SYS(brk),        SCMP_SYS(mmap),       SCMP_SYS(munmap),      SCMP_SYS(mremap),    SCMP_SYS(mprotect),
    SCMP_SYS(madvise),
    // waiting on itself, signals' returns, clocks, randomness, the end
    SCMP_SYS(futex),      SCMP_SYS(rt_sigreturn), SCMP_SYS(rt_sigprocmask), SCMP_SYS(rt_sigaction),
    SCMP_SYS(sigaltstack), SCMP_SYS(getpid),    SCMP_SYS(gettid),      SCMP_SYS(clock_gettime), SCMP_SYS(clock_getres),
    SCMP_SYS(gettimeofday), SCMP_SYS(time),     SCMP_SYS(sched_yield), SCMP_SYS(nanosleep), SCMP_SYS(clock_nanosleep),
    SCMP_SYS(getrandom),  SCMP_SYS(sysinfo),    SCMP_SYS(uname),       SCMP_SYS(exit),      SCMP_SYS(exit_group),
};
// clang-format on

// fcntl's commands that only read or set the handle's own close-on-exec
// (F_SETOWN and F_SETSIG would have the kernel signal another process).
constexpr int FCNTL_COMMANDS[] = {F_GETFL, F_GETFD, F_SETFD, F_DUPFD_CLOEXEC};

// Opening flags that would write or make a file.
constexpr unsigned WRITING_FLAGS = O_CREAT | O_TRUNC | O_APPEND | (O_TMPFILE & ~O_DIRECTORY);

}  // namespace

bool RestrictToReading(int pipe, bool landlocked) {
  scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ERRNO(EPERM));
  if (!filter) return false;
  const std::uint32_t allow = SCMP_ACT_ALLOW;
  const auto rule = [&](int call, std::vector<scmp_arg_cmp> args) {
    return seccomp_rule_add_array(filter, allow, call, static_cast<unsigned>(args.size()), args.data()) == 0;
  };
  bool ok = true;
  for (int call : ALWAYS) ok = ok && rule(call, {});
  // Opened for reading only: the flags are open's second argument and
  // openat's third (O_RDONLY is 0).
  ok = ok && rule(SCMP_SYS(open), {SCMP_A1(SCMP_CMP_MASKED_EQ, O_ACCMODE | WRITING_FLAGS, O_RDONLY)});
  ok = ok && rule(SCMP_SYS(openat), {SCMP_A2(SCMP_CMP_MASKED_EQ, O_ACCMODE | WRITING_FLAGS, O_RDONLY)});
  // openat2's flags lie in memory a filter cannot read: allowed where
  // Landlock refuses every write, else refused as not there (the folder's
  // reader then opens by openat).
  if (landlocked) ok = ok && rule(SCMP_SYS(openat2), {});
  for (int command : FCNTL_COMMANDS)
    ok = ok && rule(SCMP_SYS(fcntl), {SCMP_A1(SCMP_CMP_EQ, static_cast<scmp_datum_t>(command))});
  // Writing only to the pipe to the parent and the standard streams (/dev/null).
  for (int fd : {STDOUT_FILENO, STDERR_FILENO, pipe}) {
    ok = ok && rule(SCMP_SYS(write), {SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(fd))});
    ok = ok && rule(SCMP_SYS(writev), {SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(fd))});
  }
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' runtime tries whether memory may be read by writing it
  // into a pipe of its own (a vptr's check among others): in the sanitized
  // test build only, pipes and writes to them (nothing opened for writing
  // is there to write to).
  ok = ok && rule(SCMP_SYS(pipe2), {}) && rule(SCMP_SYS(write), {});
#endif
  // Signals to itself alone (abort, raise).
  const auto self = static_cast<scmp_datum_t>(::getpid());
  for (int call : {SCMP_SYS(kill), SCMP_SYS(tkill), SCMP_SYS(tgkill)})
    ok = ok && rule(call, {SCMP_A0(SCMP_CMP_EQ, self)});
  // Its own limits read, none set.
  ok = ok && rule(SCMP_SYS(prlimit64), {SCMP_A0(SCMP_CMP_EQ, 0), SCMP_A2(SCMP_CMP_EQ, 0)});
  ok = ok && rule(SCMP_SYS(getrlimit), {});
  if (!landlocked) ok = ok && seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(openat2), 0) == 0;
  ok = ok && seccomp_load(filter) == 0;
  seccomp_release(filter);
  return ok;
}

}  // namespace dotshape
