#include "terminal.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "cp437.h"
#include "line_input.h"
#include "pc_keys.h"

namespace dos {
namespace {

void write_console(std::string_view cp437) {
  const std::string utf8 = host::cp437_to_utf8(cp437);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

// --- raw mode for one keystroke ----------------------------------------------

// What the terminal had before the keystroke; the signal handler puts it back.
struct termios cooked;
// Signals that end or stop the program while it waits for the key.
constexpr int SIGNALS_TO_GUARD[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP};
struct sigaction previous_action[sizeof SIGNALS_TO_GUARD / sizeof SIGNALS_TO_GUARD[0]];

void enter_raw() {
  struct termios raw = cooked;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

void restore_cooked() { tcsetattr(STDIN_FILENO, TCSANOW, &cooked); }

void on_signal(int sig) {
  const int saved_errno = errno;
  restore_cooked();
  // Let the signal do what it would have done; a stop returns here on SIGCONT.
  struct sigaction mine {
  }, dfl{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, &mine);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, sig);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(sig);
  sigaction(sig, &mine, nullptr);
  enter_raw();
  errno = saved_errno;
}

void guard_signals() {
  struct sigaction act {};
  act.sa_handler = on_signal;
  sigemptyset(&act.sa_mask);
  for (std::size_t i = 0; i < std::size(SIGNALS_TO_GUARD); ++i) {
    sigaction(SIGNALS_TO_GUARD[i], nullptr, &previous_action[i]);
    // A signal the caller ignores stays ignored.
    if (previous_action[i].sa_handler != SIG_IGN) sigaction(SIGNALS_TO_GUARD[i], &act, nullptr);
  }
}

void unguard_signals() {
  for (std::size_t i = 0; i < std::size(SIGNALS_TO_GUARD); ++i)
    sigaction(SIGNALS_TO_GUARD[i], &previous_action[i], nullptr);
}

int read_byte() {
  unsigned char b;
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, &b, 1);
    if (n == 1) return b;
    if (n < 0 && errno == EINTR) continue;
    return -1;
  }
}

// A byte that follows within `ms` milliseconds, or -1: the rest of an
// escape sequence comes at once, a lone Esc has nothing behind it.
int read_byte_within(int ms) {
  struct pollfd p {
    STDIN_FILENO, POLLIN, 0
  };
  int n;
  do n = ::poll(&p, 1, ms);
  while (n < 0 && errno == EINTR);
  return n == 1 ? read_byte() : -1;
}

constexpr int SEQUENCE_GAP_MS = 100;
constexpr std::size_t LONGEST_SEQUENCE = 32;

void append_utf8_rest(std::string& key, int lead) {
  const int length = host::utf8_length(static_cast<unsigned char>(lead));
  for (int i = 1; i < length; ++i) {
    const int c = read_byte();
    if (c < 0) break;
    key += static_cast<char>(c);
  }
}

// The rest of an escape sequence whose ESC is already in `key`: a control
// sequence (ESC [ parameters final, and the console's ESC [ [ letter), a
// single shift (ESC O letter), or ESC and a character (an Alt key, also
// ESC and a further sequence).
void append_escape_rest(std::string& key) {
  const int second = read_byte_within(SEQUENCE_GAP_MS);
  if (second < 0) return;
  key += static_cast<char>(second);
  if (second == 0x1B) {
    append_escape_rest(key);
  } else if (second == '[') {
    for (int c; key.size() < LONGEST_SEQUENCE && (c = read_byte_within(SEQUENCE_GAP_MS)) >= 0;) {
      key += static_cast<char>(c);
      if (c == '[' && key.size() == 3) continue;
      if (c >= 0x40 && c <= 0x7E) break;
    }
  } else if (second == 'O') {
    const int c = read_byte_within(SEQUENCE_GAP_MS);
    if (c >= 0) key += static_cast<char>(c);
  } else {
    append_utf8_rest(key, second);
  }
}

// One keystroke as the terminal sends it: a UTF-8 character, or a whole
// escape sequence (a cursor, function or Alt key), so none of its bytes is
// left for the next question.
std::string read_keystroke() {
  std::string key;
  const int lead = read_byte();
  if (lead < 0) return key;
  key += static_cast<char>(lead);
  if (lead == 0x1B)
    append_escape_rest(key);
  else
    append_utf8_rest(key, lead);
  return key;
}

// The key's CP437 code; '?' for what the PC cannot show or broken UTF-8.
int cp437_of_keystroke(const std::string& key) {
  std::size_t at = 0;
  const auto u = host::next_utf8(key, at);
  const int code = u && at == key.size() ? host::unicode_to_cp437(*u) : -1;
  return code < 0 ? '?' : code;
}

int getche_from_terminal() {
  tcgetattr(STDIN_FILENO, &cooked);
  guard_signals();
  enter_raw();
  const std::string key = read_keystroke();
  restore_cooked();
  unguard_signals();
  if (key.empty()) return -1;
  // The terminal turns Enter into a line feed; the PC's key code is 13.
  if (key == "\n" || key == "\r") {
    write_console("\r");
    return pc::named_key("Enter")->ascii;
  }
  // A key without a character reads as the PC's 0; neither it nor a
  // control key is echoed.
  if (key.size() > 1 && key[0] == 0x1B) return 0;
  const auto lead = static_cast<unsigned char>(key[0]);
  if (lead < 0x20 || lead == 0x7F) return lead == 0x7F ? pc::named_key("Backspace")->ascii : lead;
  std::fwrite(key.data(), 1, key.size(), stdout);
  std::fflush(stdout);
  return cp437_of_keystroke(key);
}

}  // namespace

int printf(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n < 0) {
    va_end(again);
    return n;
  }
  std::vector<char> text(static_cast<std::size_t>(n) + 1);
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  write_console(std::string_view(text.data(), static_cast<std::size_t>(n)));
  return n;
}

int puts(const char* text) {
  write_console(std::string(text) + "\n");
  return 0;
}

int getche() {
  std::fflush(stdout);
  if (isatty(STDIN_FILENO)) return getche_from_terminal();
  // The first byte after the line that line input is in.
  finish_current_line();
  const int c = std::getc(stdin);
  if (c == EOF) return -1;
  write_console(std::string(1, static_cast<char>(c)));
  return c;
}

}  // namespace dos
