/*
 * Maps a .ply or .stl file into the caller's mesh and passes its bytes to the matching binary
 * reader, whose result is returned unchanged.
 */
#include "straight_import.h"

#include <algorithm>
#include <cctype>

#include "binary_stl.h"

namespace dotshape {

namespace {

std::string Extension(const std::string& path) {
  const std::size_t dot = path.find_last_of('.'), slash = path.find_last_of('/');
  // A dot before the last slash belongs to a directory: "v1.2/part" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

StraightRead ReadStraight(const std::string& path, MappedMesh& mesh, std::string& reason) {
  const std::string extension = Extension(path);
  const auto reader = extension == "ply" ? ReadBinaryPly : extension == "stl" ? ReadBinaryStl : nullptr;
  // The extension is tested first, so other files are never mapped; a failed mapping leaves
  // `reason` untouched.
  if (!reader || !mesh.file.Map(path)) return StraightRead::LeftToLibrary;
  return reader(mesh.file.bytes(), mesh, reason);
}

}  // namespace dotshape
