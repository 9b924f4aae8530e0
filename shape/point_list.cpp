#include "point_list.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>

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
  std::string line;
  bool first = true;
  for (long number = 1; std::getline(in, line); ++number) {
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
  }
  return true;
}

bool ReadPointList(const std::string& path, std::vector<Point>& points, std::string& reason) {
  std::ifstream in(path, std::ios::binary);
  if (in && ParsePointList(in, points, reason) && !in.bad()) return true;
  if (!in || in.bad()) reason = std::strerror(errno);
  return false;
}

}  // namespace dotshape
