#include "line_input.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace dos {
namespace {

// What has been read from stdin and not yet taken: a few bytes of look-ahead,
// or the rest of a line that one-keystroke input stepped over. Bounded: of
// such a rest, what goes beyond KEPT_REST is read and dropped.
constexpr std::size_t KEPT_REST = 1024;
std::string ahead;
std::size_t pos = 0;
// Whether `ahead` holds its line's end: then nothing more of that line is
// read from stdin before `ahead` is used up.
bool line_end_ahead = false;

// The byte `k` places on, reading stdin as needed; -1 at the end of input.
int peek(std::size_t k = 0) {
  while (pos + k >= ahead.size()) {
    if (line_end_ahead) {
      // Look-ahead stops at the stepped-over line's end.
      if (pos < ahead.size()) return '\n';
      line_end_ahead = false;
    }
    const int c = std::getc(stdin);
    if (c == EOF) return -1;
    if (pos == ahead.size()) {  // everything taken: start afresh
      ahead.clear();
      pos = 0;
    }
    ahead += static_cast<char>(c);
  }
  return static_cast<unsigned char>(ahead[pos + k]);
}

void take() { ++pos; }

bool is_blank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Skips blanks and line ends; false at the end of input.
bool skip_blanks() {
  int c;
  while ((c = peek()) >= 0 && is_blank(c)) take();
  return c >= 0;
}

int digit_value(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

}  // namespace

int scanf_string(char* buffer, std::size_t size) {
  if (!skip_blanks()) return -1;
  std::size_t n = 0;
  int c;
  while ((c = peek()) >= 0 && !is_blank(c)) {
    if (n + 1 >= size) return 0;
    buffer[n++] = static_cast<char>(c);
    take();
  }
  buffer[n] = '\0';
  return 1;
}

int scanf_int(std::int16_t* value) {
  if (!skip_blanks()) return -1;
  // Looked at before it is taken: text that is not a number stays unread.
  std::size_t p = 0;
  const bool negative = peek(p) == '-';
  if (peek(p) == '-' || peek(p) == '+') ++p;
  int base = 10;
  if (peek(p) == '0' && (peek(p + 1) == 'x' || peek(p + 1) == 'X') && digit_value(peek(p + 2)) < 16) {
    base = 16;
    p += 2;
  } else if (peek(p) == '0') {
    base = 8;
  }
  if (digit_value(peek(p)) >= base) return 0;
  for (std::size_t i = 0; i < p; ++i) take();
  std::uint16_t magnitude = 0;
  for (int d; (d = digit_value(peek())) < base; take()) magnitude = static_cast<std::uint16_t>(magnitude * base + d);
  *value = static_cast<std::int16_t>(negative ? -magnitude : magnitude);
  return 1;
}

void finish_current_line() {
  if (line_end_ahead) return;
  // Only after a word or a number: before the first answer there is no line.
  if (ahead.empty()) return;
  if (pos < ahead.size() && std::memchr(ahead.data() + pos, '\n', ahead.size() - pos)) {
    line_end_ahead = true;
    return;
  }
  ahead.erase(0, pos);
  pos = 0;
  for (int c; (c = std::getc(stdin)) != EOF;) {
    if (ahead.size() < KEPT_REST) ahead += static_cast<char>(c);
    if (c == '\n') break;
  }
  if (ahead.empty() || ahead.back() != '\n') ahead += '\n';  // its end, kept or dropped
  line_end_ahead = true;
}

}  // namespace dos
