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

// A dot object holds at most this many dots, each coordinate within ±400.
constexpr int MAX_DOTS = dot_file::MAX_DOTS;
constexpr int MAX_COORDINATE = 400;

std::vector<Dot> Cube();
std::vector<Dot> Sphere();
std::vector<Dot> Helix();
std::vector<Dot> Pyramid();
std::vector<Dot> Torus();

extern const Shape kShapes[5];

// The dot object file: a little-endian 16-bit count, then x, y, z per dot.
std::vector<std::uint8_t> DotFileBytes(const std::vector<Dot>& dots);
bool WriteDotFile(const std::string& path, const std::vector<Dot>& dots);

}  // namespace examples
