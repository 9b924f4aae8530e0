// A model read by the library in a child process (child_process.h) with the
// user's limits: the child reads the scene, spreads the candidate points and
// chooses the dots' points; the parent gets those points and the counts
// back, and fits and writes the dots itself.
#pragma once
#include <string>
#include <vector>

#include "child_process.h"
#include "point.h"

namespace dotshape {

struct ModelPoints {
  std::vector<Point> chosen;  // the dots' points in the model's axes, as FarthestPoints chose them
  long triangles = 0, lines = 0, points = 0;
  long vertices = 0, finite_vertices = 0;
  bool z_up = false;  // the file's metadata says Z is up
};

// False with the whole line to tell the user (without "dotshape: " and the
// line's end) when the library cannot read the file, fails on it or goes
// beyond a limit.
bool ImportApart(const std::string& path, const std::vector<std::string>& exclude, int count, const ChildLimits& limits,
                 ModelPoints& model, std::string& problem);

// The same in this process, without limits: what the child does (and the
// benchmark's yardstick).
bool ImportHere(const std::string& path, const std::vector<std::string>& exclude, int count, ModelPoints& model,
                std::string& reason);

}  // namespace dotshape
