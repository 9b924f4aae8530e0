// A point in the model's own coordinates, or in the editor's once turned,
// and the box around points.
#pragma once
#include <algorithm>
#include <vector>

namespace dotshape {

struct Point {
  double x, y, z;
};

struct Box {
  Point low, high;
  // Halves first: the sum or difference of two huge coordinates could overflow.
  Point Centre() const { return {low.x / 2 + high.x / 2, low.y / 2 + high.y / 2, low.z / 2 + high.z / 2}; }
  double LargestHalfSide() const {
    return std::max({high.x / 2 - low.x / 2, high.y / 2 - low.y / 2, high.z / 2 - low.z / 2});
  }
};

// The bounding box of points, of which there is at least one.
inline Box BoundingBox(const std::vector<Point>& points) {
  Box box{points.front(), points.front()};
  for (const Point& p : points) {
    box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y), std::min(box.low.z, p.z)};
    box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y), std::max(box.high.z, p.z)};
  }
  return box;
}

}  // namespace dotshape
