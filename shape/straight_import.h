// Which models are read straight from their mapped file, without the model
// library: binary PLY and STL, the formats of scanners and printers, often
// of millions of triangles, which the library would hold a heap block a
// face of. Both readers give the library's triangles in the library's
// order, so the dots are the same; every other file is the library's.
#pragma once
#include <string>

#include "binary_ply.h"
#include "mapped_mesh.h"

namespace dotshape {

// By the name's extension, as the library chooses its reader.
StraightRead ReadStraight(const std::string& path, MappedMesh& mesh, std::string& reason);

}  // namespace dotshape
