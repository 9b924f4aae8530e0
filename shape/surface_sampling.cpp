#include "surface_sampling.h"

#include <algorithm>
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
  // With no transformation (every PLY and STL mesh) the products are left
  // out: they change no area (a product with 0 of what is not finite makes
  // it not finite, as the sum without it is).
  bool identity;
  explicit AreaRule(const aiMatrix4x4& m) : identity(m.IsIdentity()) {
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
    if (identity) {
      const double area = 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      return std::isfinite(area) ? area : 0;
    }
    const double x = c[0][0] * n[0] + c[0][1] * n[1] + c[0][2] * n[2];
    const double y = c[1][0] * n[0] + c[1][1] * n[1] + c[1][2] * n[2];
    const double z = c[2][0] * n[0] + c[2][1] * n[1] + c[2][2] * n[2];
    const double area = 0.5 * std::sqrt(x * x + y * y + z * z);
    return std::isfinite(area) ? area : 0;
  }
};

// An element's corners, from the library's mesh or from a mapped file: the
// same values either way, so the same file gives the same points.
struct LibraryFace {
  const aiMesh* mesh;
  unsigned index;  // of the face in the mesh
  const aiVector3D& Corner(unsigned i) const { return mesh->mVertices[mesh->mFaces[index].mIndices[i]]; }
  unsigned Corners() const { return mesh->mFaces[index].mNumIndices; }
};
// `Layout` reads a corner of a mapped mesh (MappedMesh's Corner or one of
// its layouts').
template <aiVector3D (MappedMesh::*Layout)(long, int) const>
struct MappedTriangle {
  const MappedMesh* mesh;
  long index;  // of the triangle in the file
  aiVector3D Corner(unsigned i) const { return (mesh->*Layout)(index, static_cast<int>(i)); }
  static unsigned Corners() { return 3; }
};

// A point uniformly distributed over the triangle, in the model's coordinates.
template <typename Element>
Point PointOnTriangle(const Surface& surface, const Element& e, std::mt19937_64& random) {
  const aiVector3D p = e.Corner(0), q = e.Corner(1), r = e.Corner(2);
  const double s = std::sqrt(Uniform(random)), t = Uniform(random);
  const double a = 1 - s, b = s * (1 - t), c = s * t;
  return Transform(surface.to_model,
                   {a * p.x + b * q.x + c * r.x, a * p.y + b * q.y + c * r.y, a * p.z + b * q.z + c * r.z});
}

// A point uniformly distributed along the line.
template <typename Element>
Point PointOnLine(const Surface& surface, const Element& e, std::mt19937_64& random) {
  const aiVector3D p = e.Corner(0), q = e.Corner(1);
  const double t = Uniform(random);
  return Transform(surface.to_model, {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z)});
}

// The length of (x, y, z), scaled so that no square overflows, in plain
// arithmetic: std::hypot's last bit is each C library's, and the page's
// library is not the host's.
double Length(double x, double y, double z) {
  const double m = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
  if (!(m > 0) || !std::isfinite(m)) return m;
  x /= m, y /= m, z /= m;
  return m * std::sqrt(x * x + y * y + z * z);
}

template <typename Element>
double LineLength(const Surface& surface, const Element& e) {
  const Point p = Transform(surface.to_model, ToPoint(e.Corner(0)));
  const Point q = Transform(surface.to_model, ToPoint(e.Corner(1)));
  const double length = Length(q.x - p.x, q.y - p.y, q.z - p.z);
  return std::isfinite(length) ? length : 0;
}

// A node's transformation may hold anything a file says; no point that is
// not a number goes on.
void AddFinite(std::vector<Point>& points, const Point& p) {
  if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) points.push_back(p);
}

// Every triangle and line of the surfaces, in one fixed order: visit(surface,
// element, whether it is a triangle).
template <typename Visit>
void ForEachElement(const std::vector<Surface>& surfaces, Visit visit) {
  for (const Surface& s : surfaces) {
    if (s.mapped) {
      // The layout chosen once for all triangles.
      const auto walk = [&]<aiVector3D (MappedMesh::*Layout)(long, int) const>() {
        for (long t = 0; t < s.mapped->triangles; ++t) visit(s, MappedTriangle<Layout>{s.mapped, t}, true);
      };
      if (s.mapped->vertices.empty())
        walk.template operator()<&MappedMesh::InlineCorner>();
      else if (s.mapped->Indexed32())
        walk.template operator()<&MappedMesh::IndexedCorner32>();
      else
        walk.template operator()<&MappedMesh::Corner>();
      continue;
    }
    for (unsigned f = 0; f < s.mesh->mNumFaces; ++f) {
      const aiFace& face = s.mesh->mFaces[f];
      if (IsTriangle(face, s.mesh->mNumVertices))
        visit(s, LibraryFace{s.mesh, f}, true);
      else if (IsLine(face, s.mesh->mNumVertices))
        visit(s, LibraryFace{s.mesh, f}, false);
    }
  }
}

std::size_t MostElements(const std::vector<Surface>& surfaces) {
  std::size_t most = 0;
  for (const Surface& s : surfaces)
    most += s.mapped ? static_cast<std::size_t>(s.mapped->triangles) : s.mesh->mNumFaces;
  return most;
}

}  // namespace

std::vector<Point> SampleSurface(const std::vector<Surface>& surfaces, int count) {
  // Every element's area or length, in the order they are walked below.
  std::vector<double> sizes;
  sizes.reserve(MostElements(surfaces));
  double area = 0, length = 0;
  const Surface* ruled = nullptr;
  AreaRule rule{aiMatrix4x4()};
  ForEachElement(surfaces, [&](const Surface& s, const auto& e, bool triangle) {
    if (ruled != &s) rule = AreaRule(s.to_model), ruled = &s;
    const double size = triangle ? rule.Area(e.Corner(0), e.Corner(1), e.Corner(2)) : LineLength(s, e);
    sizes.push_back(size);
    (triangle ? area : length) += size;
  });
  std::vector<Point> points;
  if (!std::isfinite(area) || !std::isfinite(length) || count <= 0) return points;
  // A line weighs as a strip as wide as the points lie apart on the
  // surface, so that it is sampled as densely as the surface is; without
  // triangles, lines share by length alone.
  const double width = area > 0 ? std::sqrt(area / count) : 1;
  const double total = area + length * width;
  if (!(total > 0) || !std::isfinite(total)) return points;
  points.reserve(static_cast<std::size_t>(count));

  // Walk the running total; the k-th point is placed at a random spot of
  // the k-th slice, in the element where that spot lies.
  std::mt19937_64 random(SEED);
  int k = 0;
  double spot = Uniform(random) / count * total;
  double before = 0;
  std::size_t e = 0;
  const Surface* last = nullptr;
  long last_index = 0;
  bool last_triangle = true;
  const auto place = [&](const Surface& s, const auto& element, bool triangle) {
    AddFinite(points, triangle ? PointOnTriangle(s, element, random) : PointOnLine(s, element, random));
  };
  ForEachElement(surfaces, [&](const Surface& s, const auto& element, bool triangle) {
    const double weight = triangle ? sizes[e++] : sizes[e++] * width;
    if (k == count) return;
    const double after = before + weight;
    if (after > before) last = &s, last_index = element.index, last_triangle = triangle;
    while (k < count && spot < after) {
      place(s, element, triangle);
      if (++k < count) spot = (k + Uniform(random)) / count * total;
    }
    before = after;
  });
  // Spots that rounding put at the very end belong to the last element with a size.
  for (; k < count && last; ++k)
    if (last->mapped)
      place(*last, MappedTriangle<&MappedMesh::Corner>{last->mapped, last_index}, last_triangle);
    else
      place(*last, LibraryFace{last->mesh, static_cast<unsigned>(last_index)}, last_triangle);
  return points;
}

std::vector<Point> ElementCorners(const std::vector<Surface>& surfaces) {
  std::vector<Point> points;
  ForEachElement(surfaces, [&](const Surface& s, const auto& element, bool) {
    for (unsigned corner = 0; corner < element.Corners(); ++corner)
      AddFinite(points, Transform(s.to_model, ToPoint(element.Corner(corner))));
  });
  return points;
}

}  // namespace dotshape
