#include "binary_stl.h"

#include <cmath>
#include <string_view>

namespace dotshape {

namespace {

constexpr std::size_t HEADER_BYTES = 80, COUNT_BYTES = 4, FIRST_FACE = HEADER_BYTES + COUNT_BYTES;
constexpr std::size_t FACE_BYTES = 50;                 // a normal and three corners of three floats, two bytes
constexpr std::size_t CORNERS_AT = 3 * sizeof(float);  // after the normal

// What the library takes for an ASCII file ("solid" after blanks), unless
// its first bytes hold a zero byte, which text never does and a binary
// header and count nearly always do.
bool LooksLikeText(std::span<const std::uint8_t> file) {
  const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  const std::size_t start = text.find_first_not_of(" \t\r\n\f\v");
  if (start == std::string_view::npos || text.compare(start, 5, "solid") != 0) return false;
  return text.substr(0, FIRST_FACE + FACE_BYTES).find('\0') == std::string_view::npos;
}

}  // namespace

StraightRead ReadBinaryStl(std::span<const std::uint8_t> file, MappedMesh& mesh, std::string& reason) {
  if (file.size() < FIRST_FACE) return StraightRead::LeftToLibrary;
  const std::uint64_t counted = LoadBits<std::uint32_t>(file.data() + HEADER_BYTES, false);
  const std::uint64_t count = (file.size() - FIRST_FACE) / FACE_BYTES;
  if (count != counted || count == 0) {
    if (LooksLikeText(file)) return StraightRead::LeftToLibrary;
    if ((file.size() - FIRST_FACE) % FACE_BYTES != 0) {
      reason = "the file ends inside a triangle (the file is cut short)";
      return StraightRead::Damaged;
    }
    if (count == 0) return StraightRead::LeftToLibrary;  // the library says the file is empty
  }
  mesh.faces = file.data() + FIRST_FACE;
  mesh.face_bytes = FACE_BYTES;
  mesh.corners_at = CORNERS_AT;
  mesh.vertices.clear();
  mesh.triangles = static_cast<long>(count);
  // The library makes three vertices of each triangle.
  mesh.vertex_count = 3 * mesh.triangles;
  mesh.finite_vertices = 0;
  for (long t = 0; t < mesh.triangles; ++t)
    for (int c = 0; c < 3; ++c) {
      const aiVector3D v = mesh.Corner(t, c);
      mesh.finite_vertices += std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
  return StraightRead::Read;
}

}  // namespace dotshape
