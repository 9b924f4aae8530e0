// The DOS console calls: TTY output, key reading with and without echo,
// line input, the text screen's clearing and cursor shape.
#include "core/console.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "backend.h"
#include "core/clock.h"
#include "core/keyboard_buffer.h"
#include "core/machine_core.h"
#include "core/text_screen.h"
#include "cp437.h"
#include "dos.h"

namespace pc {
namespace {

int pending_scan_code = -1;  // the second code of a key without a character
std::uint64_t waits_at_last_empty_kbhit = ~std::uint64_t{0};

constexpr std::uint8_t KEY_ENTER = named_key("Enter")->ascii, KEY_BACKSPACE = named_key("Backspace")->ascii;

// The next key from the buffer, waiting for one; tells the backend.
PcKey take_key() {
  backend().key_wanted();
  while (!keyboard_has_key()) wait_until(std::numeric_limits<std::int64_t>::max(), true);
  PcKey key = *keyboard_take();
  backend().key_taken();
  return key;
}

int next_code() {
  if (pending_scan_code >= 0) {
    int code = pending_scan_code;
    pending_scan_code = -1;
    return code;
  }
  PcKey key = take_key();
  if (key.ascii == 0) pending_scan_code = key.scan;
  return key.ascii;
}

void echo(std::uint8_t c) { text_screen().put(c); }

// Console text: to the host's standard output before the machine starts,
// to the text screen after.
void console_write(const char* text, int length) {
  if (length <= 0) return;
  if (!started()) {
    std::string utf8 = host::cp437_to_utf8(std::string_view(text, static_cast<std::size_t>(length)));
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);  // console output is unbuffered
    return;
  }
  for (int i = 0; i < length; ++i) text_screen().put(static_cast<std::uint8_t>(text[i]));
}

}  // namespace

void console_reset() {
  pending_scan_code = -1;
  waits_at_last_empty_kbhit = ~std::uint64_t{0};
}

}  // namespace pc

namespace pc {
namespace {

int console_vprintf(const char* format, std::va_list args) {
  note_platform_call();
  std::va_list again;
  va_copy(again, args);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, format, args);
  if (n >= static_cast<int>(sizeof small)) {
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, again);
    console_write(big.data(), n);
  } else if (n > 0) {
    console_write(small, n);
  }
  va_end(again);
  return n;
}

}  // namespace
}  // namespace pc

int dos::printf(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  int n = pc::console_vprintf(format, args);
  va_end(args);
  return n;
}

int dos::puts(const char* s) {
  pc::note_platform_call();
  std::string_view text(s);
  pc::console_write(text.data(), static_cast<int>(text.size()));
  pc::console_write("\n", 1);
  return 0;
}

char* dos::gets(char* buffer, int size) {
  pc::ensure_started();
  pc::note_platform_call();
  if (buffer == nullptr || size <= 0) return nullptr;
  int length = 0;
  for (;;) {
    int code = pc::next_code();
    if (code == 0) {  // a key without a character: its scan code is no text
      pc::next_code();
      continue;
    }
    if (code == pc::KEY_ENTER) break;
    if (code == pc::KEY_BACKSPACE) {
      if (length > 0) {
        --length;
        for (char c : {'\b', ' ', '\b'}) pc::echo(static_cast<std::uint8_t>(c));
      }
      continue;
    }
    if (length < size - 1) {  // the rest of a longer line is refused, as DOS does
      buffer[length++] = static_cast<char>(code);
      pc::echo(static_cast<std::uint8_t>(code));
    }
  }
  buffer[length] = '\0';
  pc::echo('\r');
  pc::echo('\n');
  return buffer;
}

int dos::kbhit() {
  pc::ensure_started();
  pc::note_platform_call();
  if (pc::pending_scan_code >= 0) return 1;
  pc::backend().key_wanted();
  pc::poll_input();
  if (pc::keyboard_has_key()) return 1;
  // Asked again with no wait in between: let time pass until the next
  // refresh or a key, so a polling loop never spins.
  if (pc::waits_at_last_empty_kbhit == pc::waits_done()) { pc::wait_for_next_retrace_or_key(); }
  pc::waits_at_last_empty_kbhit = pc::waits_done();
  return pc::keyboard_has_key() ? 1 : 0;
}

int dos::getch() {
  pc::ensure_started();
  pc::note_platform_call();
  return pc::next_code();
}

int dos::getche() {
  pc::ensure_started();
  pc::note_platform_call();
  int code = pc::next_code();
  if (code != 0) pc::echo(static_cast<std::uint8_t>(code));
  return code;
}

void dos::clrscr() {
  pc::ensure_started();
  pc::note_platform_call();
  pc::text_screen().clear();
}

void dos::_setcursortype(int cursor_type) {
  pc::ensure_started();
  pc::note_platform_call();
  pc::text_screen().set_cursor_shape(cursor_type);
}

// The names C programs reach the three calls by (dos.h's macros): the C
// library has printf, puts and gets of its own.
extern "C" int dosvga_printf(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  int n = pc::console_vprintf(format, args);
  va_end(args);
  return n;
}
extern "C" int dosvga_puts(const char* s) { return dos::puts(s); }
extern "C" char* dosvga_gets(char* buffer, int size) { return dos::gets(buffer, size); }
