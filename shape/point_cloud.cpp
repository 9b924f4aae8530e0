#include "point_cloud.h"

#include <assimp/scene.h>

#include <assimp/Exporter.hpp>
#include <cmath>
#include <cstdio>

#include "options.h"

namespace dotshape {

namespace {

// One mesh of points in the root node, with the one material exporters
// expect, each point a one-corner face (the OBJ exporter writes only
// vertices that faces use: a `p` line each). The scene's destructor frees
// what is allocated here.
void MakePointScene(const std::vector<Point>& points, aiScene& scene) {
  scene.mRootNode = new aiNode;
  scene.mRootNode->mNumMeshes = 1;
  scene.mRootNode->mMeshes = new unsigned[1]{0};
  scene.mNumMaterials = 1;
  scene.mMaterials = new aiMaterial* [1] { new aiMaterial };
  aiMesh* mesh = new aiMesh;
  scene.mNumMeshes = 1;
  scene.mMeshes = new aiMesh* [1] { mesh };
  const auto n = static_cast<unsigned>(points.size());
  mesh->mPrimitiveTypes = aiPrimitiveType_POINT;
  mesh->mNumVertices = n;
  mesh->mVertices = new aiVector3D[n];
  for (unsigned i = 0; i < n; ++i)
    mesh->mVertices[i] = aiVector3D(static_cast<ai_real>(points[i].x), static_cast<ai_real>(points[i].y),
                                    static_cast<ai_real>(points[i].z));
  mesh->mNumFaces = n;
  mesh->mFaces = new aiFace[n];
  for (unsigned i = 0; i < n; ++i) {
    mesh->mFaces[i].mNumIndices = 1;
    mesh->mFaces[i].mIndices = new unsigned[1]{i};
  }
}

bool ExportedBytes(const std::vector<Point>& points, const char* format, std::vector<std::uint8_t>& bytes,
                   std::string& reason) {
  aiScene scene;
  MakePointScene(points, scene);
  Assimp::Exporter exporter;
  const aiExportDataBlob* blob = exporter.ExportToBlob(&scene, format);
  if (!blob) {
    reason = exporter.GetErrorString();
    if (reason.empty()) reason = "the library's exporter wrote nothing";
    return false;
  }
  const auto* data = static_cast<const std::uint8_t*>(blob->data);
  bytes.assign(data, data + blob->size);
  return true;
}

std::string XyzLines(const std::vector<Point>& points) {
  std::string text;
  char line[64];
  for (const Point& p : points) {
    std::snprintf(line, sizeof line, "%ld %ld %ld\n", std::lround(p.x), std::lround(p.y), std::lround(p.z));
    text += line;
  }
  return text;
}

std::vector<std::uint8_t> XyzBytes(const std::vector<Point>& points) {
  const std::string text = XyzLines(points);
  return {text.begin(), text.end()};
}

// Point-cloud programs read a PLY's faces as degenerate triangles, and the
// library's exporter writes none without faces: vertices alone, in ASCII.
std::vector<std::uint8_t> PlyBytes(const std::vector<Point>& points) {
  const std::string text = "ply\nformat ascii 1.0\nelement vertex " + std::to_string(points.size()) +
                           "\nproperty float x\nproperty float y\nproperty float z\nend_header\n" + XyzLines(points);
  return {text.begin(), text.end()};
}

}  // namespace

bool PointCloudBytes(const std::vector<Point>& points, const std::string& name, std::vector<std::uint8_t>& bytes,
                     std::string& reason) {
  if (HasExtension(name, ".xyz")) {
    bytes = XyzBytes(points);
    return true;
  }
  if (HasExtension(name, ".ply")) {
    bytes = PlyBytes(points);
    return true;
  }
  return ExportedBytes(points, "objnomtl", bytes, reason);
}

}  // namespace dotshape
