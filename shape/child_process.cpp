#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "child_rules.h"

namespace dotshape {

namespace {

using Clock = std::chrono::steady_clock;

// The child's exit status when an allocation fails (new's handler), and
// when the work ends in an exception of its own.
constexpr int OUT_OF_MEMORY_STATUS = 125, EXCEPTION_STATUS = 124;
// A child killed by a signal after holding this share of its memory most
// likely met the limit in a library's C code (malloc's null, not new's
// exception).
constexpr double NEAR_THE_LIMIT = 0.8;
// The signals by which a process ends on a fault of its own (or the
// filter's kill); any other came from outside.
constexpr int FAULTS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
bool IsFault(int signal) { return std::find(std::begin(FAULTS), std::end(FAULTS), signal) != std::end(FAULTS); }
// The answer's length before its bytes.
constexpr std::size_t LENGTH_BYTES = sizeof(std::uint32_t);

// The address space this process holds, in bytes.
long AddressSpace() {
  long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * ::sysconf(_SC_PAGESIZE);
}

[[noreturn]] void OutOfMemory() { ::_exit(OUT_OF_MEMORY_STATUS); }

// The folder a path lies in, as named ("." for a bare name).
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Every descriptor but the standard streams, which lead to /dev/null, and
// the pipe, which becomes PIPE_FD: nothing the caller had open (a
// descriptor inherited for writing) reaches the library.
constexpr int PIPE_FD = 3;
void KeepOnlyThePipe(int to_parent) {
  const int pipe = ::fcntl(to_parent, F_DUPFD, PIPE_FD);
  const int nothing = ::open("/dev/null", O_RDWR);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(nothing, fd);
  if (pipe != PIPE_FD) ::dup2(pipe, PIPE_FD);
  if (::syscall(SYS_close_range, PIPE_FD + 1, ~0U, 0) != 0)
    for (long fd = PIPE_FD + 1, last = ::sysconf(_SC_OPEN_MAX); fd < last; ++fd) ::close(static_cast<int>(fd));
}

[[noreturn]] void Child(pid_t parent, int to_parent, const ChildLimits& limits, const std::string& readable,
                        const std::function<std::vector<std::uint8_t>()>& work) {
  // It ends with its parent, also one that ended before this line.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(EXCEPTION_STATUS);
  KeepOnlyThePipe(to_parent);
  // A fault ends the child by its signal, also where a sanitizer would
  // report it (the library is not instrumented; its faults are its own).
  for (int fault : FAULTS) ::signal(fault, SIG_DFL);
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  ::prctl(PR_SET_DUMPABLE, 0);  // no core, no ptrace by others of this user
  // Its own clock: CPU time at most the wall time (SIGXCPU, then SIGKILL a
  // second later).
  const rlimit cpu{static_cast<rlim_t>(limits.seconds), static_cast<rlim_t>(limits.seconds) + 1};
  ::setrlimit(RLIMIT_CPU, &cpu);
  const rlim_t memory = static_cast<rlim_t>(AddressSpace()) + (static_cast<rlim_t>(limits.memory_mib) << 20);
  const rlimit address_space{memory, memory};
  ::setrlimit(RLIMIT_AS, &address_space);
  std::set_new_handler(OutOfMemory);
  ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
  const bool landlocked = KeepToFolder(readable.empty() ? std::string() : FolderOf(readable), readable) > 0;
  RestrictToReading(PIPE_FD, landlocked);
  to_parent = PIPE_FD;

  std::vector<std::uint8_t> bytes;
  try {
    bytes = work();
  } catch (const std::bad_alloc&) { OutOfMemory(); } catch (...) {
    ::_exit(EXCEPTION_STATUS);
  }
  // The answer: its length, then its bytes; then the end at once, so that
  // nothing of the library (its destructors among it) runs again.
  if (bytes.size() > CHILD_BYTES) ::_exit(EXCEPTION_STATUS);
  const auto length = static_cast<std::uint32_t>(bytes.size());
  bytes.insert(bytes.begin(), reinterpret_cast<const std::uint8_t*>(&length),
               reinterpret_cast<const std::uint8_t*>(&length) + LENGTH_BYTES);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(to_parent, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ::_exit(EXCEPTION_STATUS);
    done += static_cast<std::size_t>(n);
  }
  ::_exit(0);
}

// Reads what the pipe holds now; false once it is closed (the child ended).
bool ReadAvailable(int fd, std::vector<std::uint8_t>& bytes) {
  std::uint8_t buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno == EAGAIN;
    if (n == 0) return false;
    bytes.insert(bytes.end(), buffer, buffer + n);
    if (bytes.size() > LENGTH_BYTES + CHILD_BYTES) return false;  // not what a child sends
  }
}

// Whether the child's answer came whole: its length, then that many bytes.
bool Answered(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t length = 0;
  if (bytes.size() < LENGTH_BYTES) return false;
  std::memcpy(&length, bytes.data(), LENGTH_BYTES);
  return bytes.size() == LENGTH_BYTES + length;
}

enum class Wait { Answered, Ended, Late };

// Blocks until the child's answer is whole, the child has ended (its pidfd,
// or where there is none its end of the pipe closed) or the deadline.
Wait AwaitChild(int pidfd, int from_child, Clock::time_point deadline, std::vector<std::uint8_t>& bytes) {
  bool pipe_open = true;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return Wait::Late;
    pollfd fds[2] = {{from_child, POLLIN, 0}, {pidfd, POLLIN, 0}};
    pollfd* first = pipe_open ? &fds[0] : &fds[1];
    const nfds_t count = static_cast<nfds_t>((pipe_open ? 1 : 0) + (pidfd >= 0 ? 1 : 0));
    const int ready = ::poll(first, count, static_cast<int>(std::min<long long>(left, 1 << 30)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return Wait::Ended;  // cannot wait: the child is reaped blocking
    if (pipe_open && fds[0].revents) {
      pipe_open = ReadAvailable(from_child, bytes);
      if (Answered(bytes)) return Wait::Answered;
      if (!pipe_open && pidfd < 0) return Wait::Ended;
    }
    if (pidfd >= 0 && fds[1].revents) return Wait::Ended;
  }
}

// Children that answered and were left to end by themselves (freeing a
// large model's memory takes a while, and the answer is all that counts);
// reaped once they have.
std::vector<pid_t>& Answering() {
  static std::vector<pid_t> children;
  return children;
}

void ReapEnded() {
  auto& children = Answering();
  std::erase_if(children, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace

void AwaitAnsweredChildren() {
  for (pid_t child : Answering())
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
  Answering().clear();
}

ChildOutcome RunApart(const ChildLimits& limits, const std::string& readable,
                      const std::function<std::vector<std::uint8_t>()>& work) {
  ReapEnded();
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return {ChildOutcome::Exited, -1, {}};
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipe[0]);
    ::close(pipe[1]);
    return {ChildOutcome::Exited, -1, {}};
  }
  if (pid == 0) {
    ::close(pipe[0]);
    Child(parent, pipe[1], limits, readable, work);
  }
  ::close(pipe[1]);
  ::fcntl(pipe[0], F_SETFL, O_NONBLOCK);
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  ChildOutcome outcome{ChildOutcome::Done, 0, {}};
  const Wait wait = AwaitChild(pidfd, pipe[0], Clock::now() + std::chrono::seconds(limits.seconds), outcome.bytes);
  int status = 0;
  rusage usage{};
  if (wait == Wait::Answered) {
    Answering().push_back(pid);
  } else {
    if (wait == Wait::Late) ::kill(pid, SIGKILL);
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
    ReadAvailable(pipe[0], outcome.bytes);
  }
  ::close(pipe[0]);
  if (pidfd >= 0) ::close(pidfd);

  const bool near_limit =
      static_cast<double>(usage.ru_maxrss) >= NEAR_THE_LIMIT * static_cast<double>(limits.memory_mib) * 1024;
  if (wait == Wait::Late) {
    outcome.kind = ChildOutcome::OutOfTime;
  } else if (wait == Wait::Answered || (WIFEXITED(status) && WEXITSTATUS(status) == 0 && Answered(outcome.bytes))) {
    outcome.bytes.erase(outcome.bytes.begin(), outcome.bytes.begin() + LENGTH_BYTES);
    return outcome;
  } else if (WIFSIGNALED(status)) {
    outcome.code = WTERMSIG(status);
    outcome.kind = outcome.code == SIGXCPU ? ChildOutcome::OutOfTime
                   : near_limit            ? ChildOutcome::OutOfMemory
                   : IsFault(outcome.code) ? ChildOutcome::Signalled
                                           : ChildOutcome::Stopped;
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == OUT_OF_MEMORY_STATUS) {
    outcome.kind = ChildOutcome::OutOfMemory;
  } else {
    outcome.kind = ChildOutcome::Exited;
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  outcome.bytes.clear();
  return outcome;
}

}  // namespace dotshape
