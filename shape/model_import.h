// A model read by the Open Asset Import Library: its triangles, placed where
// the scene's nodes put them, and the vertices of what has no triangles.
#pragma once
#include <assimp/Importer.hpp>
#include <assimp/matrix4x4.h>
#include <assimp/mesh.h>
#include <assimp/postprocess.h>

#include <memory>
#include <string>
#include <vector>

#include "point.h"

namespace dotshape {

// One use of a mesh by a node of the scene; the mesh stays the library's.
struct Surface {
  const aiMesh* mesh;
  aiMatrix4x4 to_model;  // the node's transformation, through all its parents
};

struct ImportedModel {
  std::unique_ptr<Assimp::Importer> importer;  // owns the meshes the surfaces point into
  std::vector<Surface> surfaces;               // meshes with triangles
  std::vector<Point> points;                   // vertices of meshes without any (point clouds, lines)
  long triangles = 0;
};

// What the import asks of the library besides reading the file.
constexpr unsigned IMPORT_STEPS = aiProcess_Triangulate;  // polygons become triangles

// False with the library's reason when the file cannot be read.
bool ImportModel(const std::string& path, ImportedModel& model, std::string& reason);

// Faces with three corners that all exist: the triangles the sampling spreads over.
inline bool IsTriangle(const aiFace& face, unsigned vertex_count) {
  return face.mNumIndices == 3 && face.mIndices[0] < vertex_count && face.mIndices[1] < vertex_count &&
         face.mIndices[2] < vertex_count;
}

}  // namespace dotshape
