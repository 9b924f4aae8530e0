// The spread over a surface, in-process: each triangle's share of the points
// is its area in the model, after its node's transformation, whatever the
// density of the mesh; and the share is exact, not left to chance.
#include <assimp/mesh.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "surface_sampling.h"

namespace {

using dotshape::Point;
using dotshape::Surface;

// A mesh of the triangles given as corner triples.
std::unique_ptr<aiMesh> Mesh(const std::vector<aiVector3D>& corners) {
  auto mesh = std::make_unique<aiMesh>();
  const auto n = static_cast<unsigned>(corners.size());
  mesh->mNumVertices = n;
  mesh->mVertices = new aiVector3D[n];
  mesh->mNumFaces = n / 3;
  mesh->mFaces = new aiFace[n / 3];
  for (unsigned i = 0; i < n; ++i) mesh->mVertices[i] = corners[i];
  for (unsigned f = 0; f < n / 3; ++f) {
    mesh->mFaces[f].mNumIndices = 3;
    mesh->mFaces[f].mIndices = new unsigned[3]{3 * f, 3 * f + 1, 3 * f + 2};
  }
  return mesh;
}

constexpr int SAMPLES = 7000;

TEST(SurfaceSampling, ATransformedTriangleGetsTheShareOfItsTransformedArea) {
  // The same triangle twice; the second is stretched 3 by 2 and moved away,
  // six times the area.
  const auto triangle = Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  aiMatrix4x4 stretched;
  aiMatrix4x4::Scaling(aiVector3D(3, 2, 1), stretched);
  stretched.a4 = 100;
  const std::vector<Surface> surfaces = {{triangle.get(), aiMatrix4x4()}, {triangle.get(), stretched}};
  const std::vector<Point> points = dotshape::SampleSurface(surfaces, SAMPLES);
  ASSERT_EQ(points.size(), static_cast<std::size_t>(SAMPLES));
  int moved = 0;
  for (const Point& p : points) {
    if (p.x >= 100) {
      ++moved;
      EXPECT_LE((p.x - 100) / 3 + p.y / 2, 1 + 1e-9) << "inside the stretched triangle";
    } else {
      EXPECT_LE(p.x + p.y, 1 + 1e-9) << "inside the first triangle";
    }
  }
  EXPECT_NEAR(moved, SAMPLES * 6 / 7, 1);
}

TEST(SurfaceSampling, AFinelyMeshedHalfGetsNoMoreThanItsArea) {
  // The unit square: its left half a fan of 100 thin triangles, its right half two.
  std::vector<aiVector3D> corners;
  for (int i = 0; i < 100; ++i) {
    const float y0 = i / 100.0f, y1 = (i + 1) / 100.0f;
    corners.insert(corners.end(), {{0, y0, 0}, {0.5f, y0, 0}, {0.5f, y1, 0}});
    corners.insert(corners.end(), {{0, y0, 0}, {0.5f, y1, 0}, {0, y1, 0}});
  }
  corners.insert(corners.end(), {{0.5f, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5f, 0, 0}, {1, 1, 0}, {0.5f, 1, 0}});
  const auto mesh = Mesh(corners);
  const std::vector<Point> points = dotshape::SampleSurface({{mesh.get(), aiMatrix4x4()}}, SAMPLES);
  ASSERT_EQ(points.size(), static_cast<std::size_t>(SAMPLES));
  int left = 0;
  for (const Point& p : points) left += p.x < 0.5;
  EXPECT_NEAR(left, SAMPLES / 2, 1);
}

TEST(SurfaceSampling, PointsSpreadEvenlyOverATriangle) {
  // Uniform over the area: their mean is the centroid (a corner's weight
  // taken uniformly, not as the square root's, would crowd the first corner).
  const auto triangle = Mesh({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}});
  const std::vector<Point> points = dotshape::SampleSurface({{triangle.get(), aiMatrix4x4()}}, SAMPLES);
  ASSERT_EQ(points.size(), static_cast<std::size_t>(SAMPLES));
  double x = 0, y = 0;
  for (const Point& p : points) x += p.x / SAMPLES, y += p.y / SAMPLES;
  EXPECT_NEAR(x, 1, 0.01);
  EXPECT_NEAR(y, 1, 0.01);
}

TEST(SurfaceSampling, TrianglesWithoutAreaGiveNothing) {
  const auto line = Mesh({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
  EXPECT_TRUE(dotshape::SampleSurface({{line.get(), aiMatrix4x4()}}, SAMPLES).empty());
  EXPECT_EQ(dotshape::ElementCorners({{line.get(), aiMatrix4x4()}}).size(), 3u);
}

}  // namespace
