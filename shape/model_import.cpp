#include "model_import.h"

#include <assimp/scene.h>

#include <cmath>

namespace dotshape {

namespace {

void AddNode(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent, ImportedModel& model) {
  const aiMatrix4x4 to_model = parent * node.mTransformation;
  for (unsigned i = 0; i < node.mNumMeshes; ++i) {
    if (node.mMeshes[i] >= scene.mNumMeshes) continue;
    const aiMesh* mesh = scene.mMeshes[node.mMeshes[i]];
    long triangles = 0;
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) triangles += IsTriangle(mesh->mFaces[f], mesh->mNumVertices);
    if (triangles > 0) {
      model.surfaces.push_back({mesh, to_model});
      model.triangles += triangles;
      continue;
    }
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
      const aiVector3D p = to_model * mesh->mVertices[v];
      if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) model.points.push_back({p.x, p.y, p.z});
    }
  }
  for (unsigned i = 0; i < node.mNumChildren; ++i) AddNode(scene, *node.mChildren[i], to_model, model);
}

}  // namespace

bool ImportModel(const std::string& path, ImportedModel& model, std::string& reason) {
  model.importer = std::make_unique<Assimp::Importer>();
  const aiScene* scene = model.importer->ReadFile(path, IMPORT_STEPS);
  if (!scene) {
    reason = model.importer->GetErrorString();
    return false;
  }
  if (scene->mRootNode) AddNode(*scene, *scene->mRootNode, aiMatrix4x4(), model);
  return true;
}

}  // namespace dotshape
