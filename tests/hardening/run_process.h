// Runs one of the programs as a user would: its own directory, environment
// and standard input; standard output and error through pipes (so a limit on
// file size, which the row may set, meets only the files the program writes).
#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace hardening {

struct Invocation {
  std::string binary;
  std::vector<std::string> args;
  std::vector<std::string> env;  // the whole environment
  std::string input;             // standard input
  std::string cwd;
  long file_size_limit = -1;     // RLIMIT_FSIZE, -1 for none
};

struct Outcome {
  int status = -1;  // exit status, 128 + signal when a signal ended it
  std::string out, err;
};

inline Outcome RunProgram(const Invocation& how) {
  int in[2], out[2], err[2];
  Outcome result;
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return result;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    if (::chdir(how.cwd.c_str()) != 0) ::_exit(127);
    if (how.file_size_limit >= 0) {
      // A write beyond the limit fails (EFBIG), as on a full disk.
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(how.file_size_limit), static_cast<rlim_t>(how.file_size_limit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<std::string> args = how.args, env = how.env;
    args.insert(args.begin(), how.binary);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    ::execve(how.binary.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  ::signal(SIGPIPE, SIG_IGN);
  for (std::size_t done = 0; done < how.input.size();) {
    const ssize_t n = ::write(in[1], how.input.data() + done, how.input.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(in[1]);
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[2] = {&result.out, &result.err};
  for (int open = 2; open > 0;) {
    if (::poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buf[4096];
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        into[i]->append(buf, static_cast<std::size_t>(n));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  return result;
}

}  // namespace hardening
