// The smallest sphere around points: its centre is where an object is
// centred so that its farthest dot lies as near as it can.
#pragma once
#include <vector>

#include "point.h"

namespace dotshape {

struct Sphere {
  Point centre;
  double radius;
};

// The smallest sphere that holds all the points (at least one, each
// coordinate within ±1 or so: the caller scales them first, so that no
// square overflows). The same points give the same sphere.
Sphere EnclosingSphere(const std::vector<Point>& points);

}  // namespace dotshape
