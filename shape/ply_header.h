// A PLY file's header must end in an end_header line; the model library
// waits for ever for one that a cut-short file never brings.
#pragma once
#include <string>

namespace dotshape {

// False when the file at `path` starts as a PLY file ("ply" on its first
// line) and ends before an end_header line. True otherwise, also when it
// cannot be read (the library then says why).
bool PlyHeaderComplete(const std::string& path);

}  // namespace dotshape
