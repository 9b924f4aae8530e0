/*
 * Candidates are gathered, thinned to those farthest apart and then fitted into dots, in that
 * order.
 */
#include "make_dots.h"

#include "farthest_points.h"
#include "fitting.h"
#include "surface_sampling.h"

namespace dotshape {

std::vector<Point> ChoosePoints(const std::vector<Surface>& surfaces, const std::vector<Point>& points, int count) {
  // One surface is enough for `points` to be passed over: loose points beside triangles or lines
  // get no dots.
  if (surfaces.empty()) return FarthestPoints(points, count);
  std::vector<Point> candidates = SampleSurface(surfaces, SURFACE_SAMPLES);
  if (candidates.empty()) candidates = ElementCorners(surfaces);
  return FarthestPoints(candidates, count);
}

std::vector<Dot> MakeDots(const std::vector<Surface>& surfaces, const std::vector<Point>& points, int count, UpAxis up,
                          int size) {
  return FitDots(ChoosePoints(surfaces, points, count), up, size);
}

}  // namespace dotshape
