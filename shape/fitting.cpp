#include "fitting.h"

#include <algorithm>
#include <cmath>

#include "axes.h"
#include "enclosing_sphere.h"

namespace dotshape {

namespace {

double SquaredLength(double x, double y, double z) { return x * x + y * y + z * z; }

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
    // To the nearest whole numbers; a dot that this puts beyond `size` is
    // rounded towards the centre instead, so that none lies farther.
    long X = std::lround(x), Y = std::lround(y), Z = std::lround(z);
    if (SquaredLength(X, Y, Z) > double(size) * size) {
      X = std::lrint(std::trunc(x));
      Y = std::lrint(std::trunc(y));
      Z = std::lrint(std::trunc(z));
    }
    const Dot d = FileDot(std::clamp(X, -long{size}, long{size}), std::clamp(Y, -long{size}, long{size}),
                          std::clamp(Z, -long{size}, long{size}));
    if (std::find(dots.begin(), dots.end(), d) == dots.end()) dots.push_back(d);
  }
  return dots;
}

}  // namespace dotshape
