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
  // Each candidate's squared distance to the nearest chosen point.
  std::vector<double> nearest(candidates.size());
  const Point centre = BoundingBox(candidates).Centre();
  for (std::size_t i = 0; i < candidates.size(); ++i) nearest[i] = SquaredDistance(candidates[i], centre);
  std::size_t next = Largest(nearest);
  // Nothing is chosen yet: every candidate, the centre's own too, is still
  // to be measured against the chosen ones.
  std::fill(nearest.begin(), nearest.end(), INFINITY);
  for (;;) {
    const Point p = candidates[next];
    chosen.push_back(p);
    if (static_cast<int>(chosen.size()) == count) break;
    for (std::size_t i = 0; i < candidates.size(); ++i) nearest[i] = std::min(nearest[i], SquaredDistance(candidates[i], p));
    next = Largest(nearest);
    if (!(nearest[next] > 0)) break;  // everything left is a point already chosen
  }
  return chosen;
}

}  // namespace dotshape
