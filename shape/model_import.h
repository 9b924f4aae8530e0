// A model read by the Open Asset Import Library, in this process: its
// triangles and lines, placed where the scene's nodes put them, and the
// vertices of what has neither. dotshape runs it in a child process
// (separate_import.h); the benchmark and the tests also call it directly.
#pragma once
#include <assimp/matrix4x4.h>
#include <assimp/mesh.h>
#include <assimp/postprocess.h>

#include <assimp/Importer.hpp>
#include <memory>
#include <string>
#include <vector>

#include "mapped_mesh.h"
#include "point.h"

namespace dotshape {

// One use of a mesh by a node of the scene; the mesh stays the library's.
// Or the triangles of a file read without the library (`mesh` null).
struct Surface {
  const aiMesh* mesh;
  aiMatrix4x4 to_model;  // the node's transformation, through all its parents
  const MappedMesh* mapped = nullptr;
};

struct ImportedModel {
  std::unique_ptr<Assimp::Importer> importer;  // owns the meshes the surfaces point into
  std::unique_ptr<MappedMesh> mapped;          // or the file read straight (straight_import.h)
  std::vector<Surface> surfaces;               // meshes with triangles or lines
  std::vector<Point> points;                   // finite vertices of meshes with neither (point clouds)
  long triangles = 0, lines = 0;
  long vertices = 0, finite_vertices = 0;  // of every mesh taken, after its node's transformation
  bool z_up = false;                       // the file's metadata says its Z axis is up
};

// What the import asks of the library once the faces were checked.
constexpr unsigned IMPORT_STEPS = aiProcess_Triangulate;  // polygons become triangles

// Straight: binary PLY and STL without the library (straight_import.h), as
// dotshape reads them; Library: every file by the library (the yardstick of
// the straight readers).
enum class ModelReader { Straight, Library };

// Reads the model at `path`, leaving out meshes and nodes (with all below
// them) whose names match one of the `exclude` patterns (shell wildcards).
// False with a reason when the file cannot be read or is damaged.
bool ImportModel(const std::string& path, const std::vector<std::string>& exclude, ImportedModel& model,
                 std::string& reason, ModelReader reader = ModelReader::Straight);

// The reason given for a file of which a face names a vertex that it lacks.
constexpr char MISSING_VERTEX[] = "a face names a vertex that is not there (the file is damaged)";

// Faces with three corners that all exist: the triangles the sampling spreads over.
inline bool IsTriangle(const aiFace& face, unsigned vertex_count) {
  return face.mNumIndices == 3 && face.mIndices[0] < vertex_count && face.mIndices[1] < vertex_count &&
         face.mIndices[2] < vertex_count;
}
// Faces of two corners that exist: the lines, sampled along their length.
inline bool IsLine(const aiFace& face, unsigned vertex_count) {
  return face.mNumIndices == 2 && face.mIndices[0] < vertex_count && face.mIndices[1] < vertex_count;
}

}  // namespace dotshape
