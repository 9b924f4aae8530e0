#include "pending_files.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace host {
namespace {

// Fixed storage: the signal handler may only read memory and call unlink.
constexpr int MAX_PENDING = 8;
char pending[MAX_PENDING][PATH_MAX];
int pending_count = 0;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];
struct sigaction previous[kSignalCount];
bool guarding = false;

void remove_pending() {
  for (auto& path : pending)
    if (path[0] != '\0') ::unlink(path);
}

void on_ending_signal(int sig) {
  remove_pending();
  // What the signal would have done without us: the earlier handler, or
  // the default end of the program, once this handler returns.
  for (int i = 0; i < kSignalCount; ++i)
    if (kEndingSignals[i] == sig) ::sigaction(sig, &previous[i], nullptr);
  ::raise(sig);
}

void guard() {
  if (guarding) return;
  struct sigaction act {};
  act.sa_handler = on_ending_signal;
  sigemptyset(&act.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) {
    ::sigaction(kEndingSignals[i], nullptr, &previous[i]);
    // A signal that is ignored does not end the program.
    if (previous[i].sa_handler != SIG_IGN) ::sigaction(kEndingSignals[i], &act, nullptr);
  }
  guarding = true;
}

void unguard() {
  if (!guarding) return;
  for (int i = 0; i < kSignalCount; ++i) ::sigaction(kEndingSignals[i], &previous[i], nullptr);
  guarding = false;
}

// The slots change with the ending signals held back, so the handler never
// sees half a name.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kEndingSignals) sigaddset(&set, sig);
    ::sigprocmask(SIG_BLOCK, &set, &saved_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }

 private:
  sigset_t saved_;
};

}  // namespace

bool add_pending_file(const char* path) {
  if (std::strlen(path) >= PATH_MAX) return false;
  static const bool at_exit = std::atexit(remove_pending) == 0;
  if (!at_exit) return false;
  SignalsHeld held;
  for (auto& slot : pending) {
    if (slot[0] != '\0') continue;
    std::strcpy(slot, path);
    if (pending_count++ == 0) guard();
    return true;
  }
  return false;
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
