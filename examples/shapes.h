// Example dot objects for the viewer, and the file they are written to.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dot_file_layout.h"

namespace examples {

// x to the left, y towards the viewer, z up
using Dot = dot_file::Dot;

struct Shape {
  const char* name;  // also the file's name, with ".dot"
  std::vector<Dot> (*make)();
};

std::vector<Dot> Cube();
std::vector<Dot> Sphere();
std::vector<Dot> Helix();
std::vector<Dot> Pyramid();
std::vector<Dot> Torus();

extern const Shape SHAPES[5];

// `dots` as a dot object file (dot_file_layout.h) at `path`.
bool WriteDotFile(const std::string& path, const std::vector<Dot>& dots);

}  // namespace examples
