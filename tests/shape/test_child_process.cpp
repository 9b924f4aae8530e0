// The child process that reads models: what becomes of work that crashes,
// eats memory or never ends, and what the child may not do, each tried
// from inside a real child set up as the import's is (RunApart, with a
// model in a folder of its own).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "child_rules.h"
#include "model_folder_io.h"
#include "temp_dir.h"

namespace {

using dotshape::ChildOutcome;

// Each row's work runs through RunApart under the same limits, and the parent compares how the
// child ended and which bytes came back. Work that returns reports what it saw as text, while work
// that dies first must leave no bytes.
std::vector<std::uint8_t> Said(const std::string& text) { return {text.begin(), text.end()}; }

// How a call that the child must not make ended: "refused" for EPERM (the
// filter) or EACCES (Landlock), "closed" for a descriptor it does not hold.
std::vector<std::uint8_t> Refused(long result) {
  if (result >= 0) return Said("allowed");
  return Said(errno == EPERM || errno == EACCES ? "refused" : errno == EBADF ? "closed" : std::strerror(errno));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;  // its allocator ends the process itself
#else
constexpr bool SANITIZED = false;
#endif

TEST(ChildProcess, OutcomesAndWhatTheChildMayNotDo) {
  test_support::TempDir dir("child_process");
  std::filesystem::create_directory(dir / "model");
  const std::string model = (dir / "model" / "m.obj").string(), outside = (dir / "outside.txt").string();
  std::ofstream(model) << "v 0 0 0\n";
  std::ofstream(outside) << "secret\n";
  const std::string written = (dir / "model" / "written").string();
  // A descriptor of the caller's, open for writing (as `3>>x` gives one;
  // here 3 may be the child's pipe).
  const int opened = ::open((dir / "inherited").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  const int inherited = ::fcntl(opened, F_DUPFD_CLOEXEC, 20);
  ::close(opened);
  ASSERT_GE(inherited, 0);
  const bool landlock = dotshape::LandlockAbi() > 0;
  const auto read_only = [&] { return ::open(model.c_str(), O_RDONLY); };
  const struct {
    const char* what;
    std::function<std::vector<std::uint8_t>()> work;
    ChildOutcome::Kind kind;
    int code;
    std::string said;
    // clang-format off
  } rows[] = {
      {"work done", [] { return Said("done"); }, ChildOutcome::Done, 0, "done"},
      {"a crash", [] { std::raise(SIGSEGV); return Said("after"); }, ChildOutcome::Signalled, SIGSEGV, ""},
      {"an abort", [] { std::abort(); return Said("after"); }, ChildOutcome::Signalled, SIGABRT, ""},
      {"a signal that is no fault of its own", [] { std::raise(SIGTERM); return Said("after"); },
       ChildOutcome::Stopped, SIGTERM, ""},
      {"an exit of its own", [] { ::_exit(3); return Said("after"); }, ChildOutcome::Exited, 3, ""},
      {"more memory than allowed",
       [] {
         std::vector<char> huge(std::size_t{1} << 31, 1);  // 2 GiB against 64 MiB
         return Said(std::string(1, huge.back()));
       },
       SANITIZED ? ChildOutcome::Exited : ChildOutcome::OutOfMemory, SANITIZED ? 1 : 0, ""},
      {"no end", [] { for (;;) std::this_thread::sleep_for(std::chrono::hours(1)); return Said("never"); },
       ChildOutcome::OutOfTime, 0, ""},
      {"its own clock: CPU time at most the time allowed",
       [] { rlimit cpu{}; ::getrlimit(RLIMIT_CPU, &cpu); return Said(std::to_string(cpu.rlim_cur)); },
       ChildOutcome::Done, 0, "1"},
      {"the model read", [&] { return Said(read_only() >= 0 ? "read" : "not read"); }, ChildOutcome::Done, 0, "read"},
      {"a file outside the model's folder read", [&] { return Refused(::open(outside.c_str(), O_RDONLY)); },
       ChildOutcome::Done, 0, landlock ? "refused" : "allowed"},
      {"a file opened for writing", [&] { return Refused(::open(written.c_str(), O_WRONLY | O_CREAT, 0600)); },
       ChildOutcome::Done, 0, "refused"},
      {"a file opened for reading and writing", [&] { return Refused(::open(model.c_str(), O_RDWR)); },
       ChildOutcome::Done, 0, "refused"},
      {"a descriptor of the caller's", [&] { return Refused(::fcntl(inherited, F_GETFD)); }, ChildOutcome::Done, 0,
       "closed"},
      {"a program started",
       [] {
         char* const args[] = {const_cast<char*>("/bin/true"), nullptr};
         return Refused(::execv("/bin/true", args));
       },
       ChildOutcome::Done, 0, "refused"},
      {"a socket", [] { return Refused(::socket(AF_INET, SOCK_STREAM, 0)); }, ChildOutcome::Done, 0, "refused"},
      {"io_uring", [] { return Refused(::syscall(SYS_io_uring_setup, 8, nullptr)); }, ChildOutcome::Done, 0, "refused"},
      {"a file removed", [&] { return Refused(::unlink(model.c_str())); }, ChildOutcome::Done, 0, "refused"},
      {"a file's mode changed", [&] { return Refused(::fchmod(read_only(), 0777)); }, ChildOutcome::Done, 0, "refused"},
      {"a file's owner changed", [&] { return Refused(::fchown(read_only(), 0, 0)); }, ChildOutcome::Done, 0, "refused"},
      {"a file's attribute set", [&] { return Refused(::fsetxattr(read_only(), "user.x", "1", 1, 0)); },
       ChildOutcome::Done, 0, "refused"},
      {"a file's times changed", [&] { return Refused(::futimens(read_only(), nullptr)); }, ChildOutcome::Done, 0,
       "refused"},
      {"a file's times changed the old way", [&] { return Refused(::syscall(SYS_futimesat, AT_FDCWD, model.c_str(), nullptr)); },
       ChildOutcome::Done, 0, "refused"},
      {"its parent signalled", [] { return Refused(::kill(::getppid(), 0)); }, ChildOutcome::Done, 0, "refused"},
      {"its limits raised", [] { const rlimit any{RLIM_INFINITY, RLIM_INFINITY}; return Refused(::setrlimit(RLIMIT_AS, &any)); },
       ChildOutcome::Done, 0, "refused"},
  };
  // clang-format on
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const ChildOutcome outcome = dotshape::RunApart({64, 1}, model, row.work);
    EXPECT_EQ(outcome.kind, row.kind);
    if (row.kind == ChildOutcome::Signalled || row.kind == ChildOutcome::Stopped || row.kind == ChildOutcome::Exited) {
      EXPECT_EQ(outcome.code, row.code);
    }
    EXPECT_EQ(std::string(outcome.bytes.begin(), outcome.bytes.end()), row.said);
  }
  ::close(inherited);
  EXPECT_FALSE(std::filesystem::exists(written));
  EXPECT_EQ(std::filesystem::file_size(dir / "inherited"), 0u);
  EXPECT_TRUE(std::filesystem::exists(model));
}

// Landlock's own part, its rules set alone (no seccomp filter, which
// refuses sockets and signals by itself): each row in a child of its own.
TEST(ChildProcess, LandlockAloneKeepsTheChildToReadingTheFolder) {
  const int abi = dotshape::LandlockAbi();
  if (abi < 1) GTEST_SKIP() << "this kernel has no Landlock: its rules cannot be tried here";
  test_support::TempDir dir("child_landlock");
  std::filesystem::create_directory(dir / "model");
  const std::string folder = (dir / "model").string(), model = folder + "/m.obj";
  const std::string outside = (dir / "outside.txt").string();
  std::ofstream(model) << "v 0 0 0\n";
  std::ofstream(outside) << "secret\n";
  // A listener on 127.0.0.1 the child tries to reach.
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const auto connect_to_listener = [&] {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    return s < 0 ? s : ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  };
  const struct {
    const char* what;
    int abi;  // the ABI that brought the rule
    std::function<long()> work;
    bool allowed;
    // clang-format off
  } rows[] = {
      {"the model read", 1, [&] { return ::open(model.c_str(), O_RDONLY); }, true},
      {"its folder listed", 1, [&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); }, true},
      {"a file outside the model's folder read", 1, [&] { return ::open(outside.c_str(), O_RDONLY); }, false},
      {"a file made in the model's folder", 1, [&] { return ::open((folder + "/new").c_str(), O_WRONLY | O_CREAT, 0600); }, false},
      {"a file made outside it", 1, [&] { return ::open((dir / "new").c_str(), O_WRONLY | O_CREAT, 0600); }, false},
      {"the model written", 1, [&] { return ::open(model.c_str(), O_WRONLY); }, false},
      {"the model emptied", 1, [&] { return ::truncate(model.c_str(), 0); }, false},
      {"a folder made in the model's folder", 1, [&] { return ::mkdir((folder + "/sub").c_str(), 0700); }, false},
      {"the model removed", 1, [&] { return ::unlink(model.c_str()); }, false},
      {"a TCP connect to 127.0.0.1", 4, connect_to_listener, false},
      {"its parent signalled", 6, [] { return ::kill(::getppid(), 0); }, false},
  };
  // clang-format on
  std::string skipped;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    if (abi < row.abi) {
      skipped += std::string(skipped.empty() ? "" : "; ") + row.what + " (ABI " + std::to_string(row.abi) + ")";
      continue;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (dotshape::KeepToFolder(folder, model) != abi) ::_exit(3);
      const long result = row.work();
      ::_exit(result >= 0 ? 1 : errno == EACCES || errno == EPERM ? 0 : 2);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), row.allowed ? 1 : 0) << "0: refused, 1: allowed, 2: another error, 3: no rules";
  }
  ::close(listener);
  EXPECT_TRUE(std::filesystem::exists(model));
  EXPECT_FALSE(std::filesystem::exists(dir / "new"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/new"));
  EXPECT_EQ(std::filesystem::file_size(model), 8u);
  if (!skipped.empty()) GTEST_SKIP() << "this kernel's Landlock ABI " << abi << " lacks the rules of: " << skipped;
}

// A child whose parent is killed dies with it (and does not spin on under
// PID 1): this process takes in the orphan and sees it end.
TEST(ChildProcess, TheChildDiesWithItsParent) {
  dotshape::AwaitAnsweredChildren();  // no other child of this process's is left
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const pid_t parent = ::fork();
  if (parent == 0) {
    // Its own clock would end it after 5 s, by SIGXCPU.
    dotshape::RunApart({64, 5}, "", [] {
      for (;;) {}
      return Said("never");
    });
    ::_exit(0);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::kill(parent, SIGKILL);
  ::waitpid(parent, nullptr, 0);
  int status = 0;
  pid_t ended = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  while (ended <= 0 && std::chrono::steady_clock::now() < deadline) {
    ended = ::waitpid(-1, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
  ASSERT_GT(ended, 0) << "the child lives on";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

// On a kernel without Landlock the filter refuses openat2 (its flags are
// out of its sight), and the folder's reader opens by openat and checks
// where what it opened lies: a link out of the folder is refused all the
// same.
TEST(ChildProcess, WithoutOpenat2TheFolderIsStillKept) {
  test_support::TempDir dir("child_openat");
  std::filesystem::create_directory(dir / "m");
  std::ofstream(dir / "m" / "in.mtl") << "newmtl in\n";
  std::ofstream(dir / "outside.mtl") << "newmtl out\n";
  std::filesystem::create_symlink("../outside.mtl", dir / "m" / "out.mtl");
  const std::string folder = (dir / "m").string() + "/";
  const pid_t pid = ::fork();
  if (pid == 0) {
    dotshape::RestrictToReading(STDERR_FILENO, false);
    dotshape::ModelFolderIO io(folder + "m.obj");
    const bool inside = io.Exists((folder + "in.mtl").c_str());
    const bool outside = io.Exists((folder + "out.mtl").c_str());
    const bool refused = io.refused() == "its reference \"out.mtl\" leads out of the model's folder";
    ::_exit((inside ? 1 : 0) | (outside ? 2 : 0) | (refused ? 4 : 0));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 1 | 4) << "1: the file inside read, 2: the link out followed, 4: refused";
}

}  // namespace
