#include "make_dots.h"

#include "farthest_points.h"
#include "fitting.h"
#include "surface_sampling.h"

namespace dotshape {

std::vector<Dot> MakeDots(const std::vector<Surface>& surfaces, const std::vector<Point>& points, int count,
                          UpAxis up, int size) {
  if (surfaces.empty()) return FitDots(FarthestPoints(points, count), up, size);
  std::vector<Point> candidates = SampleSurface(surfaces, SURFACE_SAMPLES);
  if (candidates.empty()) candidates = TriangleCorners(surfaces);
  return FitDots(FarthestPoints(candidates, count), up, size);
}

}  // namespace dotshape
