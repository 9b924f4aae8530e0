#include "pending_files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files.h"

namespace host {
namespace {

// Fixed storage: the signal handler may only read memory and call unlink.
constexpr int MAX_PENDING = 8;
char pending[MAX_PENDING][PATH_MAX];
int pending_count = 0;

// What ends a program at a terminal or from another program (Ctrl+C,
// Ctrl+\, kill, a closed terminal, a reader that went away).
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE};
constexpr int SIGNAL_COUNT = sizeof ENDING_SIGNALS / sizeof ENDING_SIGNALS[0];
struct sigaction previous[SIGNAL_COUNT];
bool guarding = false;

void remove_pending() {
  for (auto& path : pending)
    if (path[0] != '\0') ::unlink(path);
}

void on_ending_signal(int sig, siginfo_t* info, void* context) {
  for (int i = 0; i < SIGNAL_COUNT; ++i) {
    if (ENDING_SIGNALS[i] != sig) continue;
    const struct sigaction& before = previous[i];
    // A handler of the program's own (a window's, which asks the program to
    // end) decides; the program then ends its own way, and its writers
    // finish or remove their files.
    if (before.sa_flags & SA_SIGINFO) return before.sa_sigaction(sig, info, context);
    if (before.sa_handler != SIG_DFL) return before.sa_handler(sig);
    // The signal ends the program: the files go first, then it ends as it
    // would have, once this handler returns.
    remove_pending();
    ::sigaction(sig, &before, nullptr);
    ::raise(sig);
  }
}

void guard() {
  if (guarding) return;
  struct sigaction act {};
  act.sa_sigaction = on_ending_signal;
  act.sa_flags = SA_SIGINFO;
  sigemptyset(&act.sa_mask);
  for (int i = 0; i < SIGNAL_COUNT; ++i) {
    ::sigaction(ENDING_SIGNALS[i], nullptr, &previous[i]);
    // A signal that is ignored does not end the program.
    if (previous[i].sa_handler != SIG_IGN) ::sigaction(ENDING_SIGNALS[i], &act, nullptr);
  }
  guarding = true;
}

void unguard() {
  if (!guarding) return;
  for (int i = 0; i < SIGNAL_COUNT; ++i) ::sigaction(ENDING_SIGNALS[i], &previous[i], nullptr);
  guarding = false;
}

// The slots change with the ending signals held back, so the handler never
// sees half a name.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : ENDING_SIGNALS) sigaddset(&set, sig);
    ::sigprocmask(SIG_BLOCK, &set, &saved_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }

 private:
  sigset_t saved_;
};

// Registered before main: the exit handlers registered later (the
// machine's, which finishes a recording) run before this one.
const bool removed_at_exit = std::atexit(remove_pending) == 0;

bool add_while_held(const char* path) {
  if (std::strlen(path) >= PATH_MAX || !removed_at_exit) return false;
  for (auto& slot : pending) {
    if (slot[0] != '\0') continue;
    std::strcpy(slot, path);
    if (pending_count++ == 0) guard();
    return true;
  }
  return false;
}

// mkostemp's way, with the mode a new file would get: mkostemp makes 0600,
// which a folder's default access list would then not give.
int create_file_of_free_name(char* name_template, mode_t mode) {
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
    const int fd = retry_open(name_template, O_RDWR | O_CREAT | O_EXCL, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

int create_pending_file(char* name_template, mode_t mode) {
  SignalsHeld held;
  const int fd = create_file_of_free_name(name_template, mode);
  if (fd < 0) return -1;
  if (add_while_held(name_template)) return fd;
  ::close(fd);
  ::unlink(name_template);
  errno = ENOSPC;
  return -1;
}

void drop_pending_file(const char* path) {
  SignalsHeld held;
  for (auto& slot : pending) {
    if (std::strcmp(slot, path) != 0) continue;
    slot[0] = '\0';
    if (--pending_count == 0) unguard();
    return;
  }
}

}  // namespace host
