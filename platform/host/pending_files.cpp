#include "pending_files.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>
#if __has_include(<sys/single_threaded.h>)
#include <sys/single_threaded.h>
#define HAVE_SINGLE_THREADED 1
#else
#define HAVE_SINGLE_THREADED 0
#endif

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "files.h"

namespace host {
namespace {

// The names, in slots that are never freed (the signal handler may only
// read memory and call unlink): as many as files are being written at
// once. A slot is in use only once its whole name is there, so a handler
// on another thread never sees half a name.
struct Slot {
  char path[PATH_MAX];
  std::atomic<bool> claimed{false};  // taken by a writer, its name perhaps not yet there
  std::atomic<bool> in_use{false};   // its name is there
  Slot* next = nullptr;
};
std::atomic<Slot*> slots{nullptr};

// The signals whose default action ends the program (signal(7)), besides
// the real-time ones: asked for (Ctrl+C, Ctrl+\, kill, a closed terminal, a
// reader gone, timeout's alarm, a CPU limit, a profiler's timers, the
// user's own) or the kernel's answer to a fault, which returning from the
// handler would only repeat.
struct EndingSignal {
  int number;
  bool can_be_a_fault;
};
// clang-format off
constexpr EndingSignal ENDING_SIGNALS[] = {
    {SIGHUP, false},  {SIGINT, false},    {SIGQUIT, false},   {SIGILL, true},   {SIGTRAP, true},   {SIGABRT, false},
    {SIGBUS, true},   {SIGFPE, true},     {SIGUSR1, false},   {SIGSEGV, true},  {SIGUSR2, false},  {SIGPIPE, false},
    {SIGALRM, false}, {SIGTERM, false},   {SIGSTKFLT, false}, {SIGXCPU, false}, {SIGXFSZ, false},  {SIGVTALRM, false},
    {SIGPROF, false}, {SIGIO, false},     {SIGPWR, false},    {SIGSYS, true},
};
// clang-format on

bool is_fault(int sig, const siginfo_t* info) {
  for (const EndingSignal& s : ENDING_SIGNALS)
    if (s.number == sig) return s.can_be_a_fault && info->si_code > 0;  // > 0: from the kernel, not kill
  return false;
}

template <typename F>
void for_each_ending_signal(F f) {
  for (const EndingSignal& s : ENDING_SIGNALS) f(s.number);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
}

sigset_t ending_set() {
  sigset_t set;
  sigemptyset(&set);
  for_each_ending_signal([&](int sig) { sigaddset(&set, sig); });
  return set;
}

// The actions before the guard, by signal number.
struct sigaction previous[NSIG];
// Pending files plus held steps: the handler is in place while there are any.
int guard_users = 0;
std::atomic<int> holds{0};
// An ending signal that reached another thread during a held step.
std::atomic<int> deferred{0};

void remove_pending() {
  for (Slot* slot = slots.load(); slot; slot = slot->next)
    if (slot->in_use.load()) ::unlink(slot->path);
}

// The files go first, then the program ends as the signal would have made
// it: its default action, at once, whatever this thread's mask.
void end_program_by(int sig) {
  remove_pending();
  ::sigaction(sig, &previous[sig], nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(sig);
}

void on_ending_signal(int sig, siginfo_t* info, void* context) {
  const struct sigaction& before = previous[sig];
  // A handler of the program's own (a window's, which asks the program to
  // end) decides; the program then ends its own way, and its writers
  // finish or remove their files.
  if (before.sa_flags & SA_SIGINFO) return before.sa_sigaction(sig, info, context);
  if (before.sa_handler != SIG_DFL) return before.sa_handler(sig);
  if (holds.load() > 0 && !is_fault(sig, info)) {
    deferred.store(sig);
    // Whoever sees the step over takes the signal: this handler, or the
    // step's end, which looks after it has set `holds` to 0.
    if (holds.load() > 0) return;
    sig = deferred.exchange(0);
    if (sig == 0) return;
  }
  end_program_by(sig);
}

void guard() {
  struct sigaction act {};
  act.sa_sigaction = on_ending_signal;
  act.sa_flags = SA_SIGINFO | SA_RESTART;
  act.sa_mask = ending_set();
  for_each_ending_signal([&](int sig) {
    ::sigaction(sig, nullptr, &previous[sig]);
    // A signal that is ignored does not end the program.
    if (previous[sig].sa_handler != SIG_IGN) ::sigaction(sig, &act, nullptr);
  });
}

void unguard() {
  for_each_ending_signal([](int sig) {
    // An action set meanwhile (a window's, installed later) stays.
    struct sigaction now;
    if (::sigaction(sig, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) && now.sa_sigaction == on_ending_signal)
      ::sigaction(sig, &previous[sig], nullptr);
  });
}

void use_guard() {
  if (guard_users++ == 0) guard();
}

void leave_guard() {
  if (--guard_users == 0) unguard();
}

// Registered before main: the exit handlers registered later (the
// machine's, which finishes a recording) run before this one.
const bool removed_at_exit = std::atexit(remove_pending) == 0;

bool add_while_held(const char* path) {
  if (std::strlen(path) >= PATH_MAX || !removed_at_exit) return false;
  Slot* slot = slots.load();
  while (slot && slot->claimed.exchange(true)) slot = slot->next;
  if (!slot) {
    slot = new (std::nothrow) Slot;
    if (!slot) return false;
    slot->claimed.store(true);
    slot->next = slots.load();
    while (!slots.compare_exchange_weak(slot->next, slot)) {}
  }
  std::strcpy(slot->path, path);
  slot->in_use.store(true);
  use_guard();
  return true;
}

// A name made from `name_template` (its last six characters, XXXXXX,
// replaced) that nothing has, taken by `take` (-1 with EEXIST: taken
// meanwhile, another is tried): what `take` gives, or -1.
template <typename Take>
int take_free_name(char* name_template, Take take) {
  constexpr std::size_t FREE = 6;  // the template's XXXXXX
  const std::size_t length = std::strlen(name_template);
  if (length < FREE || std::strcmp(name_template + length - FREE, "XXXXXX") != 0) {
    errno = EINVAL;
    return -1;
  }
  static const char NAME_LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[FREE];
    if (::getentropy(random, sizeof random) != 0) return -1;
    for (std::size_t i = 0; i < FREE; ++i)
      name_template[length - FREE + i] = NAME_LETTERS[random[i] % (sizeof NAME_LETTERS - 1)];
    const int taken = take(name_template);
    if (taken >= 0 || errno != EEXIST) return taken;
  }
  return -1;
}

// While the program has one thread, the signals it blocks reach no other:
// a held step needs no handlers then.
bool one_thread() {
#if HAVE_SINGLE_THREADED
  return __libc_single_threaded;
#else
  return false;
#endif
}

// Remembered, or undone when it cannot be (no memory for its slot).
int remembered(int fd, const char* name, bool close_it) {
  if (add_while_held(name)) return fd;
  const int e = std::strlen(name) >= PATH_MAX ? ENAMETOOLONG : ENOMEM;
  if (close_it) ::close(fd);
  ::unlink(name);
  errno = e;
  return -1;
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
  const sigset_t set = ending_set();
  ::pthread_sigmask(SIG_BLOCK, &set, &saved_);
  // In place for the other threads, which do not block them.
  guarded_ = !one_thread();
  if (guarded_) use_guard();
  holds.fetch_add(1);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  const int errno_of_the_step = errno;
  const bool last = holds.fetch_sub(1) == 1;
  if (guarded_) leave_guard();
  // One that came to this thread meanwhile is acted on here.
  ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  if (last) {
    if (const int sig = deferred.exchange(0)) end_program_by(sig);
  }
  errno = errno_of_the_step;
}

int create_pending_file(char* name_template, mode_t mode) {
  EndingSignalsHeld held;
  // mkostemp's way, with the mode a new file would get: mkostemp makes
  // 0600, which a folder's default access list would then not give.
  const int fd = take_free_name(name_template,
                                [mode](const char* name) { return retry_open(name, O_RDWR | O_CREAT | O_EXCL, mode); });
  return fd < 0 ? -1 : remembered(fd, name_template, true);
}

int open_unnamed_file(const char* folder, mode_t mode) {
#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
  return retry_open(folder, O_TMPFILE | O_RDWR, mode);
#else
  (void)folder, (void)mode;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

bool link_unnamed_file(int fd, const char* name) {
  // Through /proc, which needs no privilege; where it is not mounted, by
  // the handle itself, which needs CAP_DAC_READ_SEARCH.
  char self[32];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  if (::linkat(AT_FDCWD, self, AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno != ENOENT) return false;
#ifdef AT_EMPTY_PATH
  return ::linkat(fd, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0;
#else
  return false;
#endif
}

bool rename_unnamed_file(int fd, char* name_template, const char* target) {
  EndingSignalsHeld held;
  const int linked =
      take_free_name(name_template, [fd](const char* name) { return link_unnamed_file(fd, name) ? 0 : -1; });
  if (linked < 0) return false;
  // Named only within this step, which no ending signal cuts; a fault on
  // another thread could, so there it is remembered too.
  const bool listed = !one_thread() && add_while_held(name_template);
  const bool renamed = ::rename(name_template, target) == 0;
  const int e = errno;
  if (!renamed) ::unlink(name_template);
  if (listed) drop_pending_file(name_template);
  errno = e;
  return renamed;
}

void drop_pending_file(const char* path) {
  EndingSignalsHeld held;
  for (Slot* slot = slots.load(); slot; slot = slot->next) {
    if (!slot->in_use.load() || std::strcmp(slot->path, path) != 0) continue;
    slot->in_use.store(false);
    slot->claimed.store(false);
    leave_guard();
    return;
  }
}

}  // namespace host
