#include "farthest_points.h"

#include <algorithm>
#include <cmath>

namespace dotshape {

namespace {

double SquaredDistance(const Point& a, const Point& b) {
  const double x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
  return x * x + y * y + z * z;
}

// The index of the largest value, the first of equals.
std::size_t Largest(const std::vector<double>& values) {
  return static_cast<std::size_t>(std::max_element(values.begin(), values.end()) - values.begin());
}

}  // namespace

std::vector<Point> FarthestPoints(const std::vector<Point>& candidates, int count) {
  std::vector<Point> chosen;
  if (candidates.empty() || count <= 0) return chosen;
  // Each candidate's squared distance to the nearest chosen point, and the
  // same with the centre counted as chosen: that favours the outline, but
  // leaves points at the centre out, so they come last, once all else is
  // chosen.
  std::vector<double> nearest(candidates.size(), INFINITY), outward(candidates.size());
  const Point centre = BoundingBox(candidates).Centre();
  for (std::size_t i = 0; i < candidates.size(); ++i) outward[i] = SquaredDistance(candidates[i], centre);
  std::size_t next = Largest(outward);
  for (;;) {
    const Point p = candidates[next];
    chosen.push_back(p);
    if (static_cast<int>(chosen.size()) == count) break;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      const double d = SquaredDistance(candidates[i], p);
      nearest[i] = std::min(nearest[i], d);
      outward[i] = std::min(outward[i], d);
    }
    next = Largest(outward);
    if (outward[next] > 0) continue;
    next = Largest(nearest);
    if (!(nearest[next] > 0)) break;  // everything left is a point already chosen
  }
  return chosen;
}

}  // namespace dotshape
