// Choosing the dots among the candidate points: farthest-point sampling.
#pragma once
#include <vector>

#include "point.h"

namespace dotshape {

// Up to `count` of the candidates, as far from one another as a greedy
// choice gets: first the one farthest from the centre of their bounding
// box, then each time the one farthest from all chosen so far and from the
// centre (the first of equals); points at the centre itself once nothing
// else is left. Every distinct point is chosen before any is left out:
// fewer only when the rest coincide with chosen ones. In the order chosen.
std::vector<Point> FarthestPoints(const std::vector<Point>& candidates, int count);

}  // namespace dotshape
