// The one file writer in-process: CR LF line ends in text mode, an existing
// file replaced only once the new text is complete, devices and links
// written through, names never overwritten or appended to, and no
// temporary file that outlives the program. The targets table
// (tests/files) runs the same through the programs, file kind by kind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "file_contents.h"
#include "file_writer.h"
#include "pending_files.h"
#include "support/pcx_fixture.h"
#include "support/source_text.h"
#include "temp_dir.h"

namespace {

std::string contents(const std::string& path) {
  const fixture::Bytes b = test_support::read_bytes(path);
  return std::string(b.begin(), b.end());
}

std::size_t entries(const std::string& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

// More than one buffer's worth, so the translation meets chunk boundaries.
std::string long_text() {
  std::string t = "a\nb\n\nc";
  for (int i = 0; i < 20000; ++i) t += "  1,  2,\n";
  return t + "};";
}

TEST(FileWriter, LineEndsBecomeCrLfAndTheFileAppearsWhenComplete) {
  test_support::TempDir dir;
  const std::string target = dir / "o.c";
  test_support::write_bytes(target, {'o', 'l', 'd'});
  ::chmod(target.c_str(), 0604);

  std::FILE* fp = host::fopen_write(target.c_str(), "w");
  ASSERT_NE(fp, nullptr);
  const std::string text = long_text();
  std::fputs(text.c_str(), fp);
  std::fflush(fp);
  EXPECT_EQ(contents(target), "old");  // not yet replaced
  ASSERT_EQ(std::fclose(fp), 0);
  EXPECT_EQ(contents(target), fixture::crlf(text));
  EXPECT_EQ(entries(dir.path()), 1u);
  struct stat st {};
  ::stat(target.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
}

TEST(FileWriter, FailedWriteLeavesTheOldFileAndNoTemporary) {
  test_support::TempDir dir;
  const std::string target = dir / "o.c";
  test_support::write_bytes(target, {'o', 'l', 'd'});

  // Injected failure: writes beyond 10000 bytes fail with EFBIG.
  struct rlimit saved {};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 10000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::FILE* fp = host::fopen_write(target.c_str(), "w");
  ASSERT_NE(fp, nullptr);
  std::fputs(long_text().c_str(), fp);
  const int closed = std::fclose(fp);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, old_handler);

  EXPECT_EQ(closed, EOF);
  EXPECT_EQ(contents(target), "old");
  EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(FileWriter, DevicesAreWrittenInPlace) {
  std::FILE* fp = host::fopen_write("/dev/null", "w");
  ASSERT_NE(fp, nullptr);
  std::fputs("text\n", fp);
  EXPECT_EQ(std::fclose(fp), 0);

  fp = host::fopen_write("/dev/full", "w");
  ASSERT_NE(fp, nullptr);
  std::fputs("text\n", fp);
  EXPECT_EQ(std::fclose(fp), EOF);
}

TEST(FileWriter, LinksAreWrittenThrough) {
  test_support::TempDir dir;
  test_support::write_bytes(dir / "real.c", {'o', 'l', 'd'});
  ASSERT_EQ(::symlink("real.c", (dir / "sym.c").c_str()), 0);
  ASSERT_EQ(::link((dir / "real.c").c_str(), (dir / "hard.c").c_str()), 0);

  std::FILE* fp = host::fopen_write((dir / "sym.c").c_str(), "w");
  ASSERT_NE(fp, nullptr);
  std::fputs("via link\n", fp);
  ASSERT_EQ(std::fclose(fp), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "sym.c"));
  EXPECT_EQ(contents(dir / "real.c"), "via link\r\n");
  EXPECT_EQ(contents(dir / "hard.c"), "via link\r\n");

  fp = host::fopen_write((dir / "hard.c").c_str(), "w");
  ASSERT_NE(fp, nullptr);
  std::fputs("via hard link\n", fp);
  ASSERT_EQ(std::fclose(fp), 0);
  EXPECT_EQ(contents(dir / "real.c"), "via hard link\r\n");
}

TEST(FileWriter, NewFileGetsTheUsualModeAndAMissingFolderNoStream) {
  test_support::TempDir dir;
  const mode_t mask = ::umask(022);
  std::FILE* fp = host::fopen_write((dir / "new.c").c_str(), "w");
  ASSERT_NE(fp, nullptr);
  EXPECT_EQ(std::fclose(fp), 0);
  struct stat st {};
  ::stat((dir / "new.c").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_EQ(contents(dir / "new.c"), "");
  EXPECT_EQ(host::fopen_write((dir / "no/new.c").c_str(), "w"), nullptr);
  ::umask(mask);
}

TEST(FileWriter, ExclusiveModeNeverOverwritesAndAppendModeAdds) {
  test_support::TempDir dir;
  const std::string name = dir / "n.png";
  std::FILE* fp = host::fopen_write(name.c_str(), "wbx");
  ASSERT_NE(fp, nullptr);
  std::fputs("first\n", fp);
  std::fflush(fp);
  EXPECT_FALSE(std::filesystem::exists(name)) << "it appears whole, at fclose";
  ASSERT_EQ(std::fclose(fp), 0);
  errno = 0;
  EXPECT_EQ(host::fopen_write(name.c_str(), "wbx"), nullptr);
  EXPECT_EQ(errno, EEXIST);

  // A file that takes the name meanwhile is kept, and this one fails.
  const std::string raced = dir / "r.png";
  fp = host::fopen_write(raced.c_str(), "wbx");
  ASSERT_NE(fp, nullptr);
  std::fputs("mine\n", fp);
  test_support::write_bytes(raced, {'t', 'h', 'e', 'i', 'r', 's'});
  EXPECT_EQ(std::fclose(fp), EOF);
  EXPECT_EQ(contents(raced), "theirs");
  std::filesystem::remove(raced);

  for (int i = 0; i < 2; ++i) {
    fp = host::fopen_write(name.c_str(), "ab");
    ASSERT_NE(fp, nullptr);
    std::fputs("more\n", fp);
    ASSERT_EQ(std::fclose(fp), 0);
  }
  EXPECT_EQ(contents(name), "first\nmore\nmore\n");
  EXPECT_EQ(entries(dir.path()), 1u);
}

// However the program ends while a file is being written (a signal that
// ends it, or exit without fclose), the temporary file goes with it.
TEST(FileWriter, NoTemporaryFileOutlivesTheProgram) {
  const struct {
    const char* how;
    int signal;  // 0: exit(0)
  } ends[] = {{"SIGINT", SIGINT}, {"SIGQUIT", SIGQUIT}, {"SIGTERM", SIGTERM},
              {"SIGHUP", SIGHUP}, {"SIGPIPE", SIGPIPE}, {"exit", 0}};
  for (const auto& end : ends) {
    test_support::TempDir dir;
    const std::string target = dir / "o.c";
    test_support::write_bytes(target, {'o', 'l', 'd'});
    const pid_t pid = ::fork();
    if (pid == 0) {
#if defined(__SANITIZE_ADDRESS__)
      __lsan_disable();  // the stream is left open on purpose
#endif
      std::FILE* fp = host::fopen_write(target.c_str(), "w");
      if (!fp) ::_exit(3);
      std::fputs(long_text().c_str(), fp);
      std::fflush(fp);
      const struct rlimit no_core = {0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT's end leaves no core file
      if (end.signal) ::raise(end.signal);
      std::exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (end.signal) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == end.signal) << end.how;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << end.how;
    }
    EXPECT_EQ(contents(target), "old") << end.how;
    EXPECT_EQ(entries(dir.path()), 1u) << end.how;
  }
}

// SIGKILL cannot be caught: at whatever moment of the write it comes, a
// new file is there whole or not at all, and nothing else is (the
// temporary file has no name until the end). An old file replaced is the
// old or the new one whole.
TEST(FileWriter, AKillAtAnyMomentLeavesNoTemporary) {
  const std::string big(4 << 20, 'x');
  for (const bool replacing : {false, true}) {
    test_support::TempDir dir;
    const std::string target = dir / "o.dot";
    int whole = 0, none = 0, left = 0;
    for (int run = 0; run < 150; ++run) {
      if (replacing) test_support::write_bytes(target, {'o', 'l', 'd'});
      const pid_t pid = ::fork();
      if (pid == 0) ::_exit(host::write_file(target.c_str(), big.data(), big.size()) ? 0 : 1);
      // Before, during or after the write (a few milliseconds), and now and
      // then long after it, however busy the machine.
      std::this_thread::sleep_for(std::chrono::microseconds(run % 10 == 9 ? 300000 : run * 97 % 8000));
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      if (!std::filesystem::exists(target)) {
        ++none;
      } else {
        const std::string now = contents(target);
        EXPECT_TRUE(now == big || (replacing && now == "old")) << "run " << run << ": " << now.size() << " bytes";
        whole += now == big;
      }
      for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path() != target) left += std::filesystem::remove(e.path());
      if (!replacing) std::filesystem::remove(target);
    }
    EXPECT_GT(whole, 0) << "some runs got to the end";
    // Only a kill between the link under a free name and the rename over
    // the old file leaves a temporary file when one is replaced: no
    // system call replaces a name with a file that has none.
    if (!replacing) {
      EXPECT_GT(none, 0) << "some were killed before it";
      EXPECT_EQ(left, 0) << "no temporary file";
    }
  }
}

// An old file's permission bits stay, set-user-ID, set-group-ID and sticky
// among them; and there is no limit to how many files are written at once.
TEST(FileWriter, ReplacedFilesKeepTheirModeAndManyAreWrittenAtOnce) {
  test_support::TempDir dir;
  const std::string target = dir / "tool";
  test_support::write_bytes(target, {'o', 'l', 'd'});
  ASSERT_EQ(::chmod(target.c_str(), 07755), 0);
  ASSERT_TRUE(host::write_file(target.c_str(), "new", 3));
  struct stat st {};
  ::stat(target.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 07755u);
  EXPECT_EQ(contents(target), "new");

  // The files' names by number (std::string's own append: GCC 12's -Wrestrict
  // takes "f" + std::to_string(i) for an overlapping copy).
  const auto numbered = [&](int i) { return dir / std::string("f").append(std::to_string(i)); };
  std::vector<std::FILE*> open;
  for (int i = 0; i < 40; ++i) {
    const std::string name = numbered(i);
    if (i % 2) test_support::write_bytes(name, {'o', 'l', 'd'});
    open.push_back(host::fopen_write(name.c_str(), "wb"));
    ASSERT_NE(open.back(), nullptr) << i << ": " << std::strerror(errno);
    std::fputs("new", open.back());
  }
  for (std::FILE* fp : open) EXPECT_EQ(std::fclose(fp), 0);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(contents(numbered(i)), "new") << i;
  EXPECT_EQ(entries(dir.path()), 41u);
  // Named temporary files too (file systems without unnamed ones).
  std::vector<std::string> pending;
  for (int i = 0; i < 40; ++i) {
    std::string name = dir / "p.XXXXXX";
    const int fd = host::create_pending_file(name.data(), 0600);
    ASSERT_GE(fd, 0) << i << ": " << std::strerror(errno);
    ::close(fd);
    pending.push_back(name);
  }
  for (const std::string& name : pending) {
    ::unlink(name.c_str());
    host::drop_pending_file(name.c_str());
  }
  EXPECT_EQ(entries(dir.path()), 41u);
}

// A signal that would end the program during a held step (a write over a
// file's old bytes) is acted on when the step is done, whether it comes to
// the thread that holds it or to another one (a window's program has
// several): then the temporary file goes and the program ends by it.
TEST(FileWriter, ASignalDuringAHeldStepEndsTheProgramOnlyAfterIt) {
  for (const bool to_another_thread : {false, true}) {
    const char* const to = to_another_thread ? "another thread" : "the holding thread";
    test_support::TempDir dir;
    const std::string target = dir / "o.c", step_done = dir / "done";
    test_support::write_bytes(target, {'o', 'l', 'd'});
    const pid_t pid = ::fork();
    if (pid == 0) {
#if defined(__SANITIZE_ADDRESS__)
      __lsan_disable();  // the stream and the thread are left as they are
#endif
      std::FILE* fp = host::fopen_write(target.c_str(), "w");
      if (!fp) ::_exit(3);
      std::fputs("new\n", fp);
      std::fflush(fp);
      std::promise<void> ready, handled;
      std::thread other([&] {
        // The signal waits until sigsuspend, which returns once a handler has run.
        sigset_t usr1, none;
        sigemptyset(&usr1);
        sigaddset(&usr1, SIGUSR1);
        sigemptyset(&none);
        ::pthread_sigmask(SIG_BLOCK, &usr1, nullptr);
        ready.set_value();
        ::sigsuspend(&none);
        handled.set_value();
      });
      ready.get_future().wait();
      {
        host::EndingSignalsHeld held;
        if (to_another_thread) {
          ::pthread_kill(other.native_handle(), SIGUSR1);
          handled.get_future().wait();
        } else {
          ::raise(SIGUSR1);
        }
        test_support::write_bytes(step_done, {});
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGUSR1) << to << ": " << status;
    EXPECT_TRUE(std::filesystem::exists(step_done)) << to;
    EXPECT_EQ(contents(target), "old") << to;
    EXPECT_EQ(entries(dir.path()), 2u) << to;
  }
}

// An exit handler of the program's own may still finish a stream (the
// machine finishes its recording so), even one registered before the
// stream was opened: the file is then complete, not removed.
std::FILE* closed_at_exit = nullptr;

TEST(FileWriter, AStreamThatAnExitHandlerClosesIsComplete) {
  test_support::TempDir dir;
  const std::string target = dir / "run.gif";
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::atexit([] { std::_Exit(std::fclose(closed_at_exit) == 0 ? 0 : 4); });
    closed_at_exit = host::fopen_write(target.c_str(), "wb");
    if (!closed_at_exit) ::_exit(3);
    std::fputs("whole", closed_at_exit);
    std::exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(contents(target), "whole");
  EXPECT_EQ(entries(dir.path()), 1u);
}

}  // namespace
