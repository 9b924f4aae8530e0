// The converter at a terminal: the bitmap key without Enter, echoed, and
// the terminal's own mode back on every way out.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "file_contents.h"
#include "temp_dir.h"

#include "support/pcx_fixture.h"
#include "support/source_text.h"
#include "support/writer_text.h"

namespace {

using fixture::Bytes;

// brentavo on a pseudo terminal of its own, started in `cwd`.
class TerminalSession {
 public:
  explicit TerminalSession(const std::string& cwd) {
    if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setsid();
      ::ioctl(slave_, TIOCSCTTY, 0);
      ::dup2(slave_, 0), ::dup2(slave_, 1), ::dup2(slave_, 2);
      ::close(master_), ::close(slave_);
      if (::chdir(cwd.c_str()) != 0) ::_exit(127);
      ::execl(BRENTAVO, BRENTAVO, static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~TerminalSession() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_), ::close(slave_);
  }

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  void type(const std::string& keys) { ASSERT_EQ(::write(master_, keys.data(), keys.size()), ssize_t(keys.size())); }

  // Reads the screen until `text` has appeared (or five seconds pass).
  bool wait_for(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (screen_.find(text, seen_) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      struct pollfd p {master_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char buf[4096];
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) return false;
      screen_.append(buf, static_cast<std::size_t>(n));
    }
    seen_ = screen_.find(text, seen_) + text.size();
    return true;
  }

  // The wait status once it has ended.
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped_ = true;
    return status;
  }

  // What the screen has shown since the last text waited for.
  std::size_t seen() const { return seen_; }
  std::string shown_from(std::size_t at) const { return screen_.substr(at); }

  // Waits (up to five seconds) until the program has switched its echo off
  // to read one key: a key typed before that is echoed by the terminal too.
  bool wait_for_raw() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (terminal_is_cooked()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      ::usleep(1000);
    }
    return true;
  }

  bool terminal_is_cooked() const {
    struct termios t {};
    ::tcgetattr(slave_, &t);
    return (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
  }

 private:
  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  std::string screen_;
  std::size_t seen_ = 0;
};

class AtTheTerminal : public testing::Test {
 protected:
  test_support::TempDir dir;
  Bytes picture = fixture::test_picture();

  void SetUp() override { test_support::write_bytes(dir / "s.pcx", fixture::pcx_file(picture, fixture::test_palette())); }

  // A session that has reached the bitmap question.
  void reach_the_key(TerminalSession& s) {
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.wait_for("(filename.ext) : "));
    s.type("s.pcx\n");
    ASSERT_TRUE(s.wait_for("(filename.ext) : "));
    s.type("o.c\n");
    ASSERT_TRUE(s.wait_for("[X/L] : "));
    ASSERT_TRUE(s.wait_for_raw());
  }

  // At the first corner's question: the corners of an 8x2 rectangle, then
  // the run must end well with the bitmap of that `kind` ('X' or 'L').
  void answer_the_corners(TerminalSession& s, char kind) {
    s.type("0 0\n7 1\n");
    const int status = s.wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(s.terminal_is_cooked());

    Bytes pal = fixture::test_palette();
    for (auto& v : pal) v = static_cast<unsigned char>(v >> 2);
    const Bytes text = test_support::read_bytes(dir / "o.c");
    EXPECT_EQ(std::string(text.begin(), text.end()),
              fixture::crlf(fixture::writer_text(picture.data(), pal.data(), kind, 0, 0, 7, 1)));
  }
};

// One keystroke is one key, taken without Enter and echoed behind the
// prompt, however many bytes the terminal sends for it: none of an escape
// sequence's bytes may reach the coordinates typed next.
struct BitmapKey {
  const char* name;
  std::string bytes;
  char kind;         // 'X' planar, 'L' linear
  std::string echo;  // shown behind the prompt (a line end shows nothing)
};
void PrintTo(const BitmapKey& k, std::ostream* os) { *os << k.name; }

// clang-format off
const BitmapKey BITMAP_KEYS[] = {
    {"x", "x", 'X', "x"},
    {"CapitalX", "X", 'X', "X"},
    {"l", "l", 'L', "l"},
    {"Enter", "\r", 'L', ""},
    {"Esc", "\x1b", 'L', ""},
    {"CursorUp", "\x1b[A", 'L', ""},
    {"F1", "\x1bOP", 'L', ""},
    {"F5", "\x1b[15~", 'L', ""},
    {"ConsoleF1", "\x1b[[A", 'L', ""},
    {"AltX", "\x1bx", 'L', ""},
};
// clang-format on

class KeyAtTheBitmapQuestion : public AtTheTerminal, public testing::WithParamInterface<BitmapKey> {};

TEST_P(KeyAtTheBitmapQuestion, IsOneKeyAndTheAnswersAfterItAreTaken) {
  const BitmapKey& key = GetParam();
  TerminalSession s(dir.path());
  reach_the_key(s);
  const std::size_t after_prompt = s.seen();
  s.type(key.bytes);
  ASSERT_TRUE(s.wait_for("top left X coordinate of bitmap : "));
  // The line behind the prompt, without the carriage returns of the line ends.
  std::string shown = s.shown_from(after_prompt);
  // A planar bitmap, and only that, brings the note about the width.
  EXPECT_EQ(shown.find("divisible by four.") != std::string::npos, key.kind == 'X') << shown;
  shown = shown.substr(0, shown.find('\n'));
  std::erase(shown, '\r');
  EXPECT_EQ(shown, key.echo);
  answer_the_corners(s, key.kind);
}

INSTANTIATE_TEST_SUITE_P(AtTheTerminal, KeyAtTheBitmapQuestion, testing::ValuesIn(BITMAP_KEYS),
                         [](const testing::TestParamInfo<BitmapKey>& i) { return std::string(i.param.name); });

struct WayOut {
  const char* name;
  std::function<void(TerminalSession&)> act;
  int signal;
};
void PrintTo(const WayOut& w, std::ostream* os) { *os << w.name; }

const WayOut WAYS_OUT[] = {
    {"CtrlC", [](TerminalSession& s) { s.type("\x03"); }, SIGINT},
    {"CtrlBackslash", [](TerminalSession& s) { s.type("\x1C"); }, SIGQUIT},
    {"Terminate", [](TerminalSession& s) { ::kill(s.pid(), SIGTERM); }, SIGTERM},
    {"HangUp", [](TerminalSession& s) { ::kill(s.pid(), SIGHUP); }, SIGHUP},
};

class SignalAtTheKey : public AtTheTerminal, public testing::WithParamInterface<WayOut> {};

TEST_P(SignalAtTheKey, RestoresTheTerminal) {
  TerminalSession s(dir.path());
  reach_the_key(s);
  // Raw mode is on once the prompt is out and the read has begun.
  ::usleep(100000);
  GetParam().act(s);
  const int status = s.wait();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), GetParam().signal);
  EXPECT_TRUE(s.terminal_is_cooked());
}

INSTANTIATE_TEST_SUITE_P(AtTheTerminal, SignalAtTheKey, testing::ValuesIn(WAYS_OUT),
                         [](const testing::TestParamInfo<WayOut>& i) { return std::string(i.param.name); });

}  // namespace
