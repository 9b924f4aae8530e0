#include "line_input.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace host {
namespace {

// The line being read, line end included, and the next byte to take from it.
std::string line;
std::size_t pos = 0;

bool fetch_line() {
  line.clear();
  pos = 0;
  int c;
  while ((c = std::getc(stdin)) != EOF) {
    line += static_cast<char>(c);
    if (c == '\n') break;
  }
  return !line.empty();
}

bool is_blank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The next byte, fetching lines as needed; -1 at the end of input.
int peek() {
  while (pos >= line.size())
    if (!fetch_line()) return -1;
  return static_cast<unsigned char>(line[pos]);
}

// Skips blanks and line ends; false at the end of input.
bool skip_blanks() {
  int c;
  while ((c = peek()) >= 0 && is_blank(c)) ++pos;
  return c >= 0;
}

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

}  // namespace

int scanf_string(char* buffer, std::size_t size) {
  if (!skip_blanks()) return -1;
  std::string word;
  int c;
  while ((c = peek()) >= 0 && !is_blank(c)) {
    word += static_cast<char>(c);
    ++pos;
  }
  if (word.size() + 1 > size) return 0;
  std::memcpy(buffer, word.c_str(), word.size() + 1);
  return 1;
}

int scanf_int(std::int16_t* value) {
  if (!skip_blanks()) return -1;
  // A number never spans lines: the current line holds all of it.
  const auto at = [](std::size_t i) { return i < line.size() ? line[i] : '\0'; };
  std::size_t p = pos;
  const bool negative = at(p) == '-';
  if (at(p) == '-' || at(p) == '+') ++p;
  int base = 10;
  if (at(p) == '0' && (at(p + 1) == 'x' || at(p + 1) == 'X') && digit_value(at(p + 2)) < 16) {
    base = 16;
    p += 2;
  } else if (at(p) == '0') {
    base = 8;
  }
  if (digit_value(at(p)) >= base) return 0;
  std::uint16_t magnitude = 0;
  for (; digit_value(at(p)) < base; ++p)
    magnitude = static_cast<std::uint16_t>(magnitude * base + digit_value(at(p)));
  pos = p;
  *value = static_cast<std::int16_t>(negative ? -magnitude : magnitude);
  return 1;
}

}  // namespace host
