// Binary STL files (a printer's), read straight from the mapped file:
// 50-byte records of a normal, three corners and two bytes (mapped_mesh.h).
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "binary_ply.h"
#include "mapped_mesh.h"

namespace dotshape {

// Binary when the header's triangle count gives the file's size (the
// library's rule), or else when the file is not the text of an ASCII STL
// file (which is left to the library). The triangles are as many as the
// file holds: a count that says otherwise is taken for a writer's slip
// (some leave it 0), and a file that ends inside a triangle is damaged.
StraightRead ReadBinaryStl(std::span<const std::uint8_t> file, MappedMesh& mesh, std::string& reason);

}  // namespace dotshape
