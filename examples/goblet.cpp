#include "goblet.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace examples {

namespace {

// The outline, radius and height, from the foot's centre up to the rim.
struct ProfilePoint {
  double r, y;
};
constexpr ProfilePoint PROFILE[] = {
    {0, 0},    {90, 0},   {90, 12},  {40, 30},  {18, 50},  {14, 70},   {14, 90},   {14, 110},
    {14, 130}, {14, 150}, {20, 170}, {50, 190}, {85, 220}, {100, 260}, {104, 300}, {100, 330},
};
constexpr int SEGMENTS = 24;

}  // namespace

std::string GobletObj() {
  std::string obj = "# A goblet for dotshape, made by make_examples\n";
  char line[96];
  // The foot's centre is one vertex; every other profile point is a ring.
  obj += "v 0 0 0\n";
  constexpr int rings = static_cast<int>(std::size(PROFILE)) - 1;
  for (int p = 1; p <= rings; ++p)
    for (int s = 0; s < SEGMENTS; ++s) {
      const double a = 2 * std::numbers::pi * s / SEGMENTS;
      std::snprintf(line, sizeof line, "v %.3f %.3f %.3f\n", PROFILE[p].r * std::cos(a), PROFILE[p].y,
                    -PROFILE[p].r * std::sin(a));
      obj += line;
    }
  const auto at = [](int ring, int s) { return 2 + (ring - 1) * SEGMENTS + (s % SEGMENTS); };  // 1-based
  for (int s = 0; s < SEGMENTS; ++s) {
    std::snprintf(line, sizeof line, "f 1 %d %d\n", at(1, s), at(1, s + 1));
    obj += line;
  }
  for (int p = 1; p < rings; ++p)
    for (int s = 0; s < SEGMENTS; ++s) {
      std::snprintf(line, sizeof line, "f %d %d %d %d\n", at(p, s), at(p + 1, s), at(p + 1, s + 1), at(p, s + 1));
      obj += line;
    }
  return obj;
}

}  // namespace examples
