#include "fitting.h"

#include <algorithm>
#include <cmath>

#include "axes.h"

namespace dotshape {

std::vector<Dot> FitDots(const std::vector<Point>& points, UpAxis up, int size) {
  std::vector<Dot> dots;
  if (points.empty()) return dots;
  std::vector<Point> turned;
  for (const Point& p : points) turned.push_back(ToEditorAxes(p, up));

  const Box box = BoundingBox(turned);
  const Point centre = box.Centre();
  const double half = box.LargestHalfSide();
  const double scale = half > 0 ? size / half : 0;

  // (v - c) * scale, in halves for the same reason as the box.
  const auto whole = [&](double v, double c) {
    return std::clamp(std::lround((v / 2 - c / 2) * (2 * scale)), -long{size}, long{size});
  };
  for (const Point& p : turned) {
    const Dot d = FileDot(whole(p.x, centre.x), whole(p.y, centre.y), whole(p.z, centre.z));
    if (std::find(dots.begin(), dots.end(), d) == dots.end()) dots.push_back(d);
  }
  return dots;
}

}  // namespace dotshape
