// dotshape's point list reader on any text, then the dots chosen and fitted
// from what it read: whatever the numbers, every dot is a whole number
// within the size, no dot twice, and the dot file's bytes read back as the
// same dots. The first two bytes choose the number of dots and the size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "dot_file.h"
#include "make_dots.h"
#include "point_list.h"

using namespace dotshape;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int count = MIN_DOTS + data[0] % MAX_DOTS;
  const int units = MIN_SIZE + (data[1] * 7) % MAX_SIZE;
  const UpAxis up = data[1] & 1 ? UpAxis::Z : UpAxis::Y;
  std::istringstream text(std::string(reinterpret_cast<const char*>(data + 2), size - 2));
  std::vector<Point> points;
  std::string reason;
  if (!ParsePointList(text, points, reason)) return 0;

  const std::vector<Dot> dots = MakeDots({}, points, count, up, units);
  if (dots.size() > static_cast<std::size_t>(count) || dots.size() > points.size()) std::abort();
  if (!points.empty() && dots.empty()) std::abort();
  for (std::size_t i = 0; i < dots.size(); ++i) {
    for (int v : {dots[i].x, dots[i].y, dots[i].z})
      if (v < -units || v > units) std::abort();
    for (std::size_t j = 0; j < i; ++j)
      if (dots[i] == dots[j]) std::abort();
  }
  if (dots.empty()) return 0;
  std::vector<Dot> back;
  if (!DecodeDotFile(dot_file::file_of(dots), back, reason) || back != dots) std::abort();
  return 0;
}
