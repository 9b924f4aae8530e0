// A program run as a user starts it, timed: what the end-to-end benchmarks
// measure.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace bench_support {

struct TimedRun {
  double seconds = 0;
  int status = -1;  // the exit status; -1 when it did not start or a signal ended it
};

// Runs `argv` (found on PATH) with standard output to /dev/null, standard
// input from `input` when one is given and the working directory `cwd`
// when one is given; the wall time from start to end.
inline TimedRun timed_run(const std::vector<std::string>& argv, const std::string& input = "",
                          const std::string& cwd = "") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  TimedRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  int status = 0;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0 && waitpid(pid, &status, 0) == pid) {
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

}  // namespace bench_support
