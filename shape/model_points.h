// The points a model gives, read in this process: what dotshape's child
// does (separate_import.h), the page's model reader in its worker
// (shape/web/) and the benchmark's yardstick.
#pragma once
#include <string>
#include <vector>

#include "model_import.h"
#include "point.h"

namespace dotshape {

struct ModelPoints {
  std::vector<Point> chosen;  // the dots' points in the model's axes, as FarthestPoints chose them
  long triangles = 0, lines = 0, points = 0;
  long vertices = 0, finite_vertices = 0;
  bool z_up = false;  // the file's metadata says Z is up
};

// Reads the model at `path` into `imported` (which keeps the library's
// scene) and chooses `count` points of it. False with the library's
// reason.
bool ImportInto(const std::string& path, const std::vector<std::string>& exclude, int count, ImportedModel& imported,
                ModelPoints& model, std::string& reason);

// The same, the scene freed at the end.
bool ImportHere(const std::string& path, const std::vector<std::string>& exclude, int count, ModelPoints& model,
                std::string& reason);

}  // namespace dotshape
