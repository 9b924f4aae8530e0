// The child process that reads models: what becomes of work that crashes,
// eats memory or never ends, and what the child may not do.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "temp_dir.h"

namespace {

using dotshape::ChildOutcome;

// Each row's work runs through RunApart under the same limits, and the parent compares how the
// child ended and which bytes came back. Work that returns reports what it saw as text, while work
// that dies first must leave no bytes.
std::vector<std::uint8_t> Said(const std::string& text) { return {text.begin(), text.end()}; }

// How a call that the child must not make failed: "refused" for EACCES.
std::vector<std::uint8_t> Refused(int result) {
  // Failure with another errno counts as "allowed", so a call cannot pass by failing for an
  // unrelated reason. Unlinking /tmp, a directory, would fail anyway, but not with EACCES.
  return Said(result < 0 && errno == EACCES ? "refused" : "allowed");
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;  // its allocator ends the process itself
#else
constexpr bool SANITIZED = false;
#endif

TEST(ChildProcess, OutcomesAndWhatTheChildMayNotDo) {
  test_support::TempDir dir("child_process");
  const std::string written = (dir / "written").string();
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
      {"an exit of its own", [] { ::_exit(3); return Said("after"); }, ChildOutcome::Exited, 3, ""},
      {"more memory than allowed",
       [] {
         // Filling with 1 writes to the whole block, so the memory is really used and not just
         // reserved. The size_t is needed because 1 << 31 does not fit a 32-bit int.
         std::vector<char> huge(std::size_t{1} << 31, 1);  // 2 GiB against 64 MiB
         return Said(std::string(1, huge.back()));
       },
       SANITIZED ? ChildOutcome::Exited : ChildOutcome::OutOfMemory, SANITIZED ? 1 : 0, ""},
      {"no end", [] { for (;;) std::this_thread::sleep_for(std::chrono::hours(1)); return Said("never"); },
       ChildOutcome::OutOfTime, 0, ""},
      {"a file opened for writing", [&] { return Refused(::open(written.c_str(), O_WRONLY | O_CREAT, 0600)); },
       ChildOutcome::Done, 0, "refused"},
      {"a file opened for reading and writing", [] { return Refused(::open("/dev/null", O_RDWR)); }, ChildOutcome::Done, 0,
       "refused"},
      {"a program started",
       [] {
         // A successful execv never returns, so "refused" can come back only if the program was
         // not started.
         char* const args[] = {const_cast<char*>("/bin/true"), nullptr};
         return Refused(::execv("/bin/true", args));
       },
       ChildOutcome::Done, 0, "refused"},
      {"a socket", [] { return Refused(::socket(AF_INET, SOCK_STREAM, 0)); }, ChildOutcome::Done, 0, "refused"},
      {"a file removed", [] { return Refused(::unlink("/tmp")); }, ChildOutcome::Done, 0, "refused"},
      {"a file read", [] { return Said(::open("/dev/null", O_RDONLY) >= 0 ? "read" : "not read"); }, ChildOutcome::Done, 0,
       "read"},
  };
  // clang-format on
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const ChildOutcome outcome = dotshape::RunApart({64, 1}, row.work);
    EXPECT_EQ(outcome.kind, row.kind);
    // For the other kinds the code column is only a filler 0 and is not compared.
    if (row.kind == ChildOutcome::Signalled || row.kind == ChildOutcome::Exited) {
      EXPECT_EQ(outcome.code, row.code);
    }
    EXPECT_EQ(std::string(outcome.bytes.begin(), outcome.bytes.end()), row.said);
  }
  // Checked from the parent, this shows that the refused open with O_CREAT left no file behind,
  // whatever the child reported.
  EXPECT_FALSE(std::filesystem::exists(written));
}

}  // namespace
