#include "point_list.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

namespace dotshape {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

// The numbers of one line, comment removed; at most `wanted` are read.
// False when something that is not a finite number stands among the first `wanted`.
bool NumbersOfLine(const std::string& line, double* numbers, int wanted, int& found) {
  const char* at = line.data();
  const char* end = at + std::min(line.find('#'), line.size());
  found = 0;
  while (found < wanted) {
    while (at < end && IsSeparator(*at)) ++at;
    if (at == end) return true;
    if (*at == '+') ++at;  // from_chars takes no plus sign
    double value = 0;
    const auto [next, error] = std::from_chars(at, end, value);
    if (error != std::errc() || (next < end && !IsSeparator(*next)) || !std::isfinite(value)) return false;
    numbers[found++] = value;
    at = next;
  }
  return true;
}

}  // namespace

bool ParsePointList(std::istream& in, std::vector<Point>& points, std::string& reason) {
  // Far longer than any line of numbers; what has none (/dev/zero, a
  // binary file) is not read on and on.
  constexpr std::streamsize LONGEST_LINE = 4096;
  std::vector<char> text(LONGEST_LINE + 1);
  bool first = true;
  for (long number = 1;; ++number) {
    in.getline(text.data(), LONGEST_LINE + 1);
    if (in.gcount() == 0 && !in) break;  // the end of the file
    if (in.fail() && !in.eof()) {
      reason = "line " + std::to_string(number) + " is longer than " + std::to_string(LONGEST_LINE) + " characters";
      return false;
    }
    // What was taken, without the line's end where there was one.
    const std::string line(text.data(), static_cast<std::size_t>(in.gcount() - (in.eof() ? 0 : 1)));
    double xyz[3];
    int found = 0;
    const bool numbers = NumbersOfLine(line, xyz, 3, found);
    if (numbers && found == 0) continue;  // blank or comment only
    // A first line of column names ("x,y,z"), as spreadsheets write them.
    const bool header = first && !numbers && found == 0;
    first = false;
    if (header) continue;
    if (!numbers || found < 3) {
      reason = "line " + std::to_string(number) + " is not three numbers";
      return false;
    }
    points.push_back({xyz[0], xyz[1], xyz[2]});
    if (in.eof()) break;
  }
  return true;
}

bool ReadPointList(const std::string& path, std::vector<Point>& points, std::string& reason) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = std::strerror(errno);
    return false;
  }
  const bool parsed = ParsePointList(in, points, reason);
  if (in.bad()) reason = std::strerror(errno);
  return parsed && !in.bad();
}

}  // namespace dotshape
