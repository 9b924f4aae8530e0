// Binary PLY files (a scanner's), read straight from the mapped file: the
// vertices decoded once, the faces left where they lie (mapped_mesh.h).
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "mapped_mesh.h"

namespace dotshape {

// Read: `mesh` describes the file's triangles. LeftToLibrary: not a binary
// PLY file of one vertex and one face element of triangles (ASCII, polygons,
// lines, strips, no x, y or z, a list among the vertex's properties...).
// Damaged: `reason` says why, as the library's path would.
enum class StraightRead { Read, LeftToLibrary, Damaged };

// `file` stays mapped for as long as `mesh` is used.
StraightRead ReadBinaryPly(std::span<const std::uint8_t> file, MappedMesh& mesh, std::string& reason);

}  // namespace dotshape
