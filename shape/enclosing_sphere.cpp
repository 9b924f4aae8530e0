#include "enclosing_sphere.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace dotshape {

namespace {

Point Minus(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point Plus(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point Times(const Point& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double DotProduct(const Point& a, const Point& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Point Cross(const Point& a, const Point& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Point& a) { return std::sqrt(DotProduct(a, a)); }

// Rounding leaves a point on the sphere's boundary a hair outside it.
constexpr double SLACK = 1e-9;
// Below this (for coordinates of about 1), points that should span a
// circle or a sphere lie on a line or in a plane.
constexpr double FLAT = 1e-12;

bool Holds(const Sphere& s, const Point& p) { return Length(Minus(p, s.centre)) <= s.radius + SLACK; }

Sphere Through(const Point& a, const Point& b) {
  const Point centre = Times(Plus(a, b), 0.5);
  return {centre, Length(Minus(a, centre))};
}

Sphere Through(const Point& a, const Point& b, const Point& c) {
  const Point ab = Minus(b, a), ac = Minus(c, a), n = Cross(ab, ac);
  const double twice = 2 * DotProduct(n, n);
  if (twice < FLAT) {
    // On a line: the sphere over the two farthest apart.
    Sphere best = Through(a, b);
    for (const Sphere& s : {Through(a, c), Through(b, c)})
      if (s.radius > best.radius) best = s;
    return best;
  }
  const Point offset =
      Times(Plus(Times(Cross(n, ab), DotProduct(ac, ac)), Times(Cross(ac, n), DotProduct(ab, ab))), 1 / twice);
  return {Plus(a, offset), Length(offset)};
}

Sphere Through(const Point& a, const Point& b, const Point& c, const Point& d) {
  const Point u = Minus(b, a), v = Minus(c, a), w = Minus(d, a);
  const double det = 2 * DotProduct(u, Cross(v, w));
  if (std::abs(det) < FLAT) {
    // In a plane: the smallest of the circles through three that holds the fourth.
    Sphere best{a, INFINITY};
    const Point all[4] = {a, b, c, d};
    for (int skip = 0; skip < 4; ++skip) {
      Point three[3];
      for (int i = 0, n = 0; i < 4; ++i)
        if (i != skip) three[n++] = all[i];
      const Sphere s = Through(three[0], three[1], three[2]);
      if (s.radius < best.radius && Holds(s, all[skip])) best = s;
    }
    return best;
  }
  // The centre x - a solves 2 (u, v, w) · (x - a) = (|u|², |v|², |w|²).
  const Point offset = Times(Plus(Plus(Times(Cross(v, w), DotProduct(u, u)), Times(Cross(w, u), DotProduct(v, v))),
                                  Times(Cross(u, v), DotProduct(w, w))),
                             1 / det);
  return {Plus(a, offset), Length(offset)};
}

}  // namespace

Sphere EnclosingSphere(const std::vector<Point>& points) {
  // Welzl's algorithm, incrementally: in random order each point lies in
  // the sphere of those before it but rarely, so the work is linear. A
  // fixed seed and a shuffle of its own (std::shuffle's order is each
  // standard library's): the same points give the same sphere, natively
  // and in the page.
  std::vector<Point> p = points;
  std::mt19937_64 random(0x5EED'5FE7);
  for (std::size_t i = p.size(); i > 1; --i) std::swap(p[i - 1], p[random() % i]);
  Sphere s{p[0], 0};
  for (std::size_t i = 1; i < p.size(); ++i) {
    if (Holds(s, p[i])) continue;
    s = {p[i], 0};
    for (std::size_t j = 0; j < i; ++j) {
      if (Holds(s, p[j])) continue;
      s = Through(p[i], p[j]);
      for (std::size_t k = 0; k < j; ++k) {
        if (Holds(s, p[k])) continue;
        s = Through(p[i], p[j], p[k]);
        for (std::size_t l = 0; l < k; ++l)
          if (!Holds(s, p[l])) s = Through(p[i], p[j], p[k], p[l]);
      }
    }
  }
  return s;
}

}  // namespace dotshape
