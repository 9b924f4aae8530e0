// Runs a program as a process, as a user or a script starts it, and collects
// how it ended and what it wrote to standard output and standard error.
#pragma once
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace test_support {

struct ProgramRun {
  int status = -1;  // exit status, 128 + the signal that ended it, -1 when it could not be started
  std::string out, err;
};

struct RunOptions {
  std::vector<std::string> args;      // after the program's name
  std::vector<std::string> settings;  // NAME=value, added to the environment
  std::string cwd;                    // empty: the test's own
  std::string input;                  // standard input, then end of file
  long file_size_limit = -1;          // RLIMIT_FSIZE, -1 for none; beyond it writes fail with EFBIG
};

// The test's environment without the machine's settings and the displays, so
// that a run depends on the test's settings alone, not on the caller's.
inline std::vector<std::string> program_environment(const std::vector<std::string>& settings) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("DOSVGA_", 0) != 0 && v.rfind("DISPLAY=", 0) != 0 && v.rfind("WAYLAND_DISPLAY=", 0) != 0)
      env.push_back(v);
  }
  env.insert(env.end(), settings.begin(), settings.end());
  return env;
}

inline ProgramRun run_program(const std::string& program, const RunOptions& options = {}) {
  std::vector<std::string> args = {program}, env = program_environment(options.settings);
  args.insert(args.end(), options.args.begin(), options.args.end());
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  ProgramRun run;
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0) return run;
  if (::pipe2(out, O_CLOEXEC) != 0) return run;
  if (::pipe2(err, O_CLOEXEC) != 0) return run;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(127);
    ::signal(SIGPIPE, SIG_DFL);  // the test ignores it; the program must not inherit that
    if (options.file_size_limit >= 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit {};
      limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(options.file_size_limit);
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);

  // The input is fed while both outputs are drained, so that no pipe fills
  // up while the program waits on another. A program that ends without
  // reading all its input must not end the test.
  ::signal(SIGPIPE, SIG_IGN);
  ::fcntl(in[1], F_SETFL, O_NONBLOCK);
  const std::string& input = options.input;
  std::size_t sent = 0;
  int to_program = in[1];
  if (pid < 0 || input.empty()) ::close(to_program), to_program = -1;
  int from_program[2] = {out[0], err[0]};
  std::string* collected[2] = {&run.out, &run.err};
  while (pid > 0 && (to_program >= 0 || from_program[0] >= 0 || from_program[1] >= 0)) {
    pollfd fds[3] = {{to_program, POLLOUT, 0}, {from_program[0], POLLIN, 0}, {from_program[1], POLLIN, 0}};
    if (::poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents) {
      const ssize_t n = ::write(to_program, input.data() + sent, input.size() - sent);
      if (n > 0) sent += static_cast<std::size_t>(n);
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || sent == input.size()) ::close(to_program), to_program = -1;
    }
    for (int i = 0; i < 2; ++i) {
      if (!fds[i + 1].revents) continue;
      char buf[4096];
      const ssize_t n = ::read(from_program[i], buf, sizeof buf);
      if (n > 0)
        collected[i]->append(buf, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR)
        ::close(from_program[i]), from_program[i] = -1;
    }
  }
  for (int fd : {to_program, from_program[0], from_program[1]})
    if (fd >= 0) ::close(fd);
  if (pid < 0) return run;
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace test_support
