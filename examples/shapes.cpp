#include "shapes.h"

#include <cmath>
#include <numbers>

#include "file_writer.h"

namespace examples {

namespace {

Dot At(double x, double y, double z) {
  return {static_cast<std::int16_t>(std::lround(x)), static_cast<std::int16_t>(std::lround(y)),
          static_cast<std::int16_t>(std::lround(z))};
}

struct Point {
  double x, y, z;
};

// Dots along the edge from a to b: `inner` between the ends, the ends not included.
void AddEdge(std::vector<Dot>& dots, Point a, Point b, int inner) {
  for (int i = 1; i <= inner; ++i) {
    const double t = static_cast<double>(i) / (inner + 1);
    dots.push_back(At(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
  }
}

}  // namespace

// Eight corners at ±200 and five dots along each of the twelve edges: 68.
std::vector<Dot> Cube() {
  constexpr double h = 200;
  std::vector<Dot> dots;
  Point corners[8];
  for (int i = 0; i < 8; ++i) {
    corners[i] = {i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h};
    dots.push_back(At(corners[i].x, corners[i].y, corners[i].z));
  }
  for (int a = 0; a < 8; ++a)
    for (int bit : {1, 2, 4})
      if (!(a & bit)) AddEdge(dots, corners[a], corners[a | bit], 5);
  return dots;
}

// 100 dots spread evenly over a sphere of radius 300 (a golden-angle spiral).
std::vector<Dot> Sphere() {
  constexpr int n = 100;
  constexpr double r = 300;
  const double golden = std::numbers::pi * (3 - std::sqrt(5.0));
  std::vector<Dot> dots;
  for (int i = 0; i < n; ++i) {
    const double z = 1 - 2 * (i + 0.5) / n;
    const double ring = std::sqrt(1 - z * z);
    dots.push_back(At(r * ring * std::cos(golden * i), r * ring * std::sin(golden * i), r * z));
  }
  return dots;
}

// Two strands of 50 dots, opposite each other, three turns from z -350 to 350.
std::vector<Dot> Helix() {
  constexpr int per_strand = 50;
  constexpr double r = 180, turns = 3, height = 700;
  std::vector<Dot> dots;
  for (int strand = 0; strand < 2; ++strand)
    for (int i = 0; i < per_strand; ++i) {
      const double t = static_cast<double>(i) / (per_strand - 1);
      const double a = 2 * std::numbers::pi * (turns * t + 0.5 * strand);
      dots.push_back(At(r * std::cos(a), r * std::sin(a), height * (t - 0.5)));
    }
  return dots;
}

// A square base of side 500 at z -200, the apex at z 300: five corners and
// six dots along each of the eight edges, 53 dots.
std::vector<Dot> Pyramid() {
  constexpr double h = 250, base = -200, top = 300;
  const Point apex = {0, 0, top};
  const Point corners[4] = {{-h, -h, base}, {h, -h, base}, {h, h, base}, {-h, h, base}};
  std::vector<Dot> dots{At(apex.x, apex.y, apex.z)};
  for (const Point& c : corners) dots.push_back(At(c.x, c.y, c.z));
  for (int i = 0; i < 4; ++i) {
    AddEdge(dots, corners[i], corners[(i + 1) % 4], 6);
    AddEdge(dots, corners[i], apex, 6);
  }
  return dots;
}

// Ten rings of ten dots round a circle of radius 250; the tube's radius is 100.
std::vector<Dot> Torus() {
  constexpr int rings = 10, per_ring = 10;
  constexpr double big = 250, small = 100;
  std::vector<Dot> dots;
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < per_ring; ++j) {
      const double u = 2 * std::numbers::pi * i / rings;
      const double v = 2 * std::numbers::pi * (j + 0.5 * (i % 2)) / per_ring;
      const double d = big + small * std::cos(v);
      dots.push_back(At(d * std::cos(u), d * std::sin(u), small * std::sin(v)));
    }
  return dots;
}

const Shape SHAPES[5] = {
    {"cube", Cube}, {"sphere", Sphere}, {"helix", Helix}, {"pyramid", Pyramid}, {"torus", Torus},
};

bool WriteDotFile(const std::string& path, const std::vector<Dot>& dots) {
  const std::vector<std::uint8_t> bytes = dot_file::file_of(dots);
  return host::write_file(path.c_str(), bytes.data(), bytes.size());
}

}  // namespace examples
