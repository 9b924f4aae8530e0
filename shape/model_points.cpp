/*
 * Reads a model, lets ChoosePoints reduce its surfaces and loose points to the dots' points, and
 * copies the counts beside them.
 */
#include "model_points.h"

#include "make_dots.h"

namespace dotshape {

bool ImportInto(const std::string& path, const std::vector<std::string>& exclude, int count, ImportedModel& imported,
                ModelPoints& model, std::string& reason) {
  // On failure `model` keeps what it held.
  if (!ImportModel(path, exclude, imported, reason)) return false;
  // The surfaces point into meshes that `imported` owns, so it must still be alive here.
  model.chosen = ChoosePoints(imported.surfaces, imported.points, count);
  model.triangles = imported.triangles;
  model.lines = imported.lines;
  model.points = static_cast<long>(imported.points.size());
  model.vertices = imported.vertices;
  model.finite_vertices = imported.finite_vertices;
  model.z_up = imported.z_up;
  return true;
}

bool ImportHere(const std::string& path, const std::vector<std::string>& exclude, int count, ModelPoints& model,
                std::string& reason) {
  ImportedModel imported;
  return ImportInto(path, exclude, count, imported, model, reason);
}

}  // namespace dotshape
