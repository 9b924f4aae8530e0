#include "fitting.h"

#include <algorithm>
#include <cmath>

#include "axes.h"
#include "enclosing_sphere.h"

namespace dotshape {

namespace {

double SquaredLength(double x, double y, double z) { return x * x + y * y + z * z; }

struct Whole {
  long x, y, z;
};

// The whole-number point nearest to (x, y, z) that lies at most `size`
// from the origin: the rounded one, or where that lies beyond, the nearest
// of the corners of the unit cube round the point that do not (the one
// towards the origin always does).
Whole Nearest(double x, double y, double z, int size) {
  const double limit = double(size) * size;
  Whole best{std::lround(x), std::lround(y), std::lround(z)};
  if (SquaredLength(best.x, best.y, best.z) <= limit) return best;
  double error = INFINITY;
  for (int corner = 0; corner < 8; ++corner) {
    const Whole w{std::lrint(corner & 1 ? std::ceil(x) : std::floor(x)),
                  std::lrint(corner & 2 ? std::ceil(y) : std::floor(y)),
                  std::lrint(corner & 4 ? std::ceil(z) : std::floor(z))};
    const double e = SquaredLength(w.x - x, w.y - y, w.z - z);
    if (SquaredLength(w.x, w.y, w.z) <= limit && e < error) best = w, error = e;
  }
  return best;
}

}  // namespace

std::vector<Dot> FitDots(const std::vector<Point>& points, UpAxis up, int size) {
  std::vector<Dot> dots;
  if (points.empty()) return dots;
  std::vector<Point> turned;
  for (const Point& p : points) turned.push_back(ToEditorAxes(p, up));

  // Brought to about ±1 round their box's centre before anything is
  // squared (in halves: the sum or difference of two huge coordinates
  // could overflow).
  const Box box = BoundingBox(turned);
  const Point mid = box.Centre();
  const double half = box.LargestHalfSide();
  std::vector<Point> unit;
  for (const Point& p : turned)
    unit.push_back(half > 0 ? Point{(p.x / 2 - mid.x / 2) / (half / 2), (p.y / 2 - mid.y / 2) / (half / 2),
                                    (p.z / 2 - mid.z / 2) / (half / 2)}
                            : Point{0, 0, 0});
  const Sphere sphere = EnclosingSphere(unit);
  const double scale = sphere.radius > 0 ? size / sphere.radius : 0;

  for (const Point& p : unit) {
    const double x = (p.x - sphere.centre.x) * scale, y = (p.y - sphere.centre.y) * scale,
                 z = (p.z - sphere.centre.z) * scale;
    const Whole w = Nearest(x, y, z, size);
    const Dot d = FileDot(w.x, w.y, w.z);
    if (std::find(dots.begin(), dots.end(), d) == dots.end()) dots.push_back(d);
  }
  return dots;
}

}  // namespace dotshape
