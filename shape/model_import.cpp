#include "model_import.h"

#include <assimp/scene.h>
#include <fnmatch.h>

#include <cmath>

#include "gltf_instances.h"
#include "model_folder_io.h"
#include "ply_header.h"
#include "straight_import.h"

namespace dotshape {

namespace {

bool Excluded(const aiString& name, const std::vector<std::string>& exclude) {
  for (const std::string& pattern : exclude)
    if (::fnmatch(pattern.c_str(), name.C_Str(), 0) == 0) return true;
  return false;
}

// Before the library triangulates, every face must name vertices that
// exist: it would read past them otherwise (a file cut short in a face).
bool FacesSound(const aiScene& scene, std::string& reason) {
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    aiMesh* mesh = scene.mMeshes[m];
    if (!mesh) continue;
    if (!mesh->mVertices) {
      // No positions (a glTF accessor without data): nothing to triangulate
      // or take; the mesh is passed over.
      mesh->mNumFaces = 0;
      mesh->mNumVertices = 0;
      continue;
    }
    if (mesh->mNumFaces > 0 && !mesh->mFaces) mesh->mNumFaces = 0;
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      const aiFace& face = mesh->mFaces[f];
      bool sound = face.mNumIndices > 0 && face.mIndices;
      for (unsigned i = 0; sound && i < face.mNumIndices; ++i) sound = face.mIndices[i] < mesh->mNumVertices;
      if (!sound) {
        reason = MISSING_VERTEX;
        return false;
      }
    }
  }
  return true;
}

class SceneWalk {
 public:
  SceneWalk(const aiScene& scene, const std::vector<std::string>& exclude, ImportedModel& model)
      : scene_(scene), exclude_(exclude), model_(model), taken_(scene.mNumMeshes, false) {}

  void Walk() {
    if (scene_.mRootNode) AddNode(*scene_.mRootNode, aiMatrix4x4(), 0);
    // A mesh that no node places (some formats keep objects without a
    // node) is taken where it lies.
    for (unsigned m = 0; m < scene_.mNumMeshes; ++m)
      if (!taken_[m]) AddMesh(m, aiMatrix4x4());
  }

 private:
  // Deeper than any real scene; a file that nests its nodes further is cut off here.
  static constexpr int DEEPEST_NODE = 1000;

  void AddNode(const aiNode& node, const aiMatrix4x4& parent, int depth) {
    if (Excluded(node.mName, exclude_) || depth > DEEPEST_NODE) {
      MarkTaken(node, depth);
      return;
    }
    const aiMatrix4x4 to_model = parent * node.mTransformation;
    for (unsigned i = 0; node.mMeshes && i < node.mNumMeshes; ++i) AddMesh(node.mMeshes[i], to_model);
    for (unsigned i = 0; node.mChildren && i < node.mNumChildren; ++i)
      if (node.mChildren[i]) AddNode(*node.mChildren[i], to_model, depth + 1);
  }

  // The meshes of a node left out are not taken as unplaced ones either.
  void MarkTaken(const aiNode& node, int depth) {
    for (unsigned i = 0; node.mMeshes && i < node.mNumMeshes; ++i)
      if (node.mMeshes[i] < taken_.size()) taken_[node.mMeshes[i]] = true;
    if (depth > DEEPEST_NODE) return;
    for (unsigned i = 0; node.mChildren && i < node.mNumChildren; ++i)
      if (node.mChildren[i]) MarkTaken(*node.mChildren[i], depth + 1);
  }

  void AddMesh(unsigned index, const aiMatrix4x4& to_model) {
    if (index >= scene_.mNumMeshes || !scene_.mMeshes) return;
    taken_[index] = true;
    const aiMesh* mesh = scene_.mMeshes[index];
    if (!mesh || !mesh->mVertices || Excluded(mesh->mName, exclude_)) return;
    std::vector<Point> finite;
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
      const aiVector3D p = to_model * mesh->mVertices[v];
      if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) finite.push_back({p.x, p.y, p.z});
    }
    model_.vertices += mesh->mNumVertices;
    model_.finite_vertices += static_cast<long>(finite.size());
    long triangles = 0, lines = 0;
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      triangles += IsTriangle(mesh->mFaces[f], mesh->mNumVertices);
      lines += IsLine(mesh->mFaces[f], mesh->mNumVertices);
    }
    if (triangles + lines > 0) {
      model_.surfaces.push_back({mesh, to_model});
      model_.triangles += triangles;
      model_.lines += lines;
    } else {
      model_.points.insert(model_.points.end(), finite.begin(), finite.end());
    }
  }

  const aiScene& scene_;
  const std::vector<std::string>& exclude_;
  ImportedModel& model_;
  std::vector<bool> taken_;
};

// FBX files say which axis is up in their metadata (0 X, 1 Y, 2 Z).
bool MetadataSaysZUp(const aiScene& scene) {
  int up = 1;
  return scene.mMetaData && scene.mMetaData->Get("UpAxis", up) && up == 2;
}

// A file read without the library: one surface, where the library's scene
// would have placed it (no node moves a PLY or STL mesh). False when the
// file is the library's; `reason` set when it is damaged.
bool ReadWithoutLibrary(const std::string& path, ImportedModel& model, std::string& reason, bool& damaged) {
  auto mesh = std::make_unique<MappedMesh>();
  const StraightRead read = ReadStraight(path, *mesh, reason);
  damaged = read == StraightRead::Damaged;
  if (read != StraightRead::Read) return false;
  model.mapped = std::move(mesh);
  model.surfaces = {{nullptr, aiMatrix4x4(), model.mapped.get()}};
  model.triangles = model.mapped->triangles;
  model.vertices = model.mapped->vertex_count;
  model.finite_vertices = model.mapped->finite_vertices;
  return true;
}

}  // namespace

bool ImportModel(const std::string& path, const std::vector<std::string>& exclude, ImportedModel& model,
                 std::string& reason, ModelReader reader) {
  // Names to leave out are names of the library's scene.
  if (reader == ModelReader::Straight && exclude.empty()) {
    bool damaged = false;
    if (ReadWithoutLibrary(path, model, reason, damaged)) return true;
    if (damaged) return false;
  }
  if (GltfNodeInstances(path, MOST_NODE_INSTANCES) > MOST_NODE_INSTANCES) {
    reason = "its scene holds nodes more than " + std::to_string(MOST_NODE_INSTANCES) +
             " times over (a node that several hold is copied for each)";
    return false;
  }
  model.importer = std::make_unique<Assimp::Importer>();
  auto* io = new ModelFolderIO(path);
  model.importer->SetIOHandler(io);  // the importer owns it
  if (io->Exists(path.c_str()) && !PlyHeaderComplete(path)) {
    reason = "the PLY header has no end_header line (the file is cut short)";
    return false;
  }
  const aiScene* scene = model.importer->ReadFile(path, 0);
  if (!io->refused().empty()) {
    reason = io->refused();
    return false;
  }
  if (!scene) {
    reason = model.importer->GetErrorString();
    return false;
  }
  if (!FacesSound(*scene, reason)) return false;
  scene = model.importer->ApplyPostProcessing(IMPORT_STEPS);
  if (!scene) {
    reason = model.importer->GetErrorString();
    return false;
  }
  model.z_up = MetadataSaysZUp(*scene);
  SceneWalk(*scene, exclude, model).Walk();
  return true;
}

}  // namespace dotshape
