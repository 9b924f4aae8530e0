#include "surface_sampling.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace dotshape {

namespace {

// A fixed seed: the same model gives the same dots.
constexpr std::uint64_t SEED = 0x5EED'D075;

// Uniform in [0, 1), the same on every machine (unlike the standard
// distributions, whose results the library may choose).
double Uniform(std::mt19937_64& random) { return static_cast<double>(random() >> 11) * 0x1.0p-53; }

Point ToPoint(const aiVector3D& v) { return {v.x, v.y, v.z}; }

Point Transform(const aiMatrix4x4& m, const Point& p) {
  return {m.a1 * p.x + m.a2 * p.y + m.a3 * p.z + m.a4, m.b1 * p.x + m.b2 * p.y + m.b3 * p.z + m.b4,
          m.c1 * p.x + m.c2 * p.y + m.c3 * p.z + m.c4};
}

// A triangle's area after the transformation: its edges' cross product goes
// through the cofactor matrix of the linear part (the normal's rule), so the
// vertices themselves need not be transformed.
struct AreaRule {
  double c[3][3];
  explicit AreaRule(const aiMatrix4x4& m) {
    const double a[3][3] = {{m.a1, m.a2, m.a3}, {m.b1, m.b2, m.b3}, {m.c1, m.c2, m.c3}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        c[i][j] = a[(i + 1) % 3][(j + 1) % 3] * a[(i + 2) % 3][(j + 2) % 3] -
                  a[(i + 1) % 3][(j + 2) % 3] * a[(i + 2) % 3][(j + 1) % 3];
  }
  double Area(const aiVector3D& p, const aiVector3D& q, const aiVector3D& r) const {
    const double ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z;
    const double vx = r.x - p.x, vy = r.y - p.y, vz = r.z - p.z;
    const double n[3] = {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    const double x = c[0][0] * n[0] + c[0][1] * n[1] + c[0][2] * n[2];
    const double y = c[1][0] * n[0] + c[1][1] * n[1] + c[1][2] * n[2];
    const double z = c[2][0] * n[0] + c[2][1] * n[1] + c[2][2] * n[2];
    const double area = 0.5 * std::sqrt(x * x + y * y + z * z);
    return std::isfinite(area) ? area : 0;
  }
};

// A point uniformly distributed over the triangle, in the model's coordinates.
Point PointOn(const Surface& surface, const aiFace& face, std::mt19937_64& random) {
  const aiVector3D& p = surface.mesh->mVertices[face.mIndices[0]];
  const aiVector3D& q = surface.mesh->mVertices[face.mIndices[1]];
  const aiVector3D& r = surface.mesh->mVertices[face.mIndices[2]];
  const double s = std::sqrt(Uniform(random)), t = Uniform(random);
  const double a = 1 - s, b = s * (1 - t), c = s * t;
  return Transform(surface.to_model,
                   {a * p.x + b * q.x + c * r.x, a * p.y + b * q.y + c * r.y, a * p.z + b * q.z + c * r.z});
}

// A node's transformation may hold anything a file says; no point that is
// not a number goes on.
void AddFinite(std::vector<Point>& points, const Point& p) {
  if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) points.push_back(p);
}

}  // namespace

std::vector<Point> SampleSurface(const std::vector<Surface>& surfaces, int count) {
  // Every triangle's area, in the order they are walked below.
  std::vector<double> areas;
  double total = 0;
  for (const Surface& s : surfaces) {
    const AreaRule rule(s.to_model);
    const aiVector3D* v = s.mesh->mVertices;
    for (unsigned f = 0; f < s.mesh->mNumFaces; ++f) {
      const aiFace& face = s.mesh->mFaces[f];
      if (!IsTriangle(face, s.mesh->mNumVertices)) continue;
      const double area = rule.Area(v[face.mIndices[0]], v[face.mIndices[1]], v[face.mIndices[2]]);
      areas.push_back(area);
      total += area;
    }
  }
  std::vector<Point> points;
  if (!(total > 0) || !std::isfinite(total) || count <= 0) return points;
  points.reserve(static_cast<std::size_t>(count));

  // Walk the running total; the k-th point is placed at a random spot of
  // the k-th slice, in the triangle where that spot lies.
  std::mt19937_64 random(SEED);
  int k = 0;
  double spot = Uniform(random) / count * total;
  double before = 0;
  std::size_t t = 0;
  const Surface* last = nullptr;
  const aiFace* last_face = nullptr;
  for (const Surface& s : surfaces) {
    for (unsigned f = 0; f < s.mesh->mNumFaces && k < count; ++f) {
      const aiFace& face = s.mesh->mFaces[f];
      if (!IsTriangle(face, s.mesh->mNumVertices)) continue;
      const double after = before + areas[t++];
      if (after > before) last = &s, last_face = &face;
      while (k < count && spot < after) {
        AddFinite(points, PointOn(s, face, random));
        if (++k < count) spot = (k + Uniform(random)) / count * total;
      }
      before = after;
    }
  }
  // Spots that rounding put at the very end belong to the last triangle with area.
  for (; k < count && last; ++k) AddFinite(points, PointOn(*last, *last_face, random));
  return points;
}

std::vector<Point> TriangleCorners(const std::vector<Surface>& surfaces) {
  std::vector<Point> points;
  for (const Surface& s : surfaces)
    for (unsigned f = 0; f < s.mesh->mNumFaces; ++f) {
      const aiFace& face = s.mesh->mFaces[f];
      if (!IsTriangle(face, s.mesh->mNumVertices)) continue;
      for (int corner = 0; corner < 3; ++corner)
        AddFinite(points, Transform(s.to_model, ToPoint(s.mesh->mVertices[face.mIndices[corner]])));
    }
  return points;
}

}  // namespace dotshape
