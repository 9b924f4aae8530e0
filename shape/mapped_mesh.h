// The triangles of a binary PLY or STL file, read where the file is mapped:
// the sampler walks them in the file's order with the corners the model
// library would have given (surface_sampling.h), without a heap block for
// each face. The readers (binary_ply.h, binary_stl.h) have checked that
// every face lies in the file, has three corners and names vertices that
// are there.
#pragma once
#include <assimp/vector3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "binary_numbers.h"
#include "mapped_file.h"

namespace dotshape {

struct MappedMesh {
  MappedFile file;
  // PLY: the vertices, decoded once; the faces hold indices into them.
  // STL: empty; each face holds its corners' positions (little-endian floats).
  std::vector<aiVector3D> vertices;
  const std::uint8_t* faces = nullptr;  // the first face's record
  std::size_t face_bytes = 0;           // the size of every face's record
  std::size_t corners_at = 0;           // where in a record the corners begin
  Scalar index = Scalar::UInt32;        // PLY: the indices' type
  bool big_endian = false;
  long triangles = 0;
  long vertex_count = 0, finite_vertices = 0;  // as the library would count them

  // A corner of a triangle, whatever the layout.
  aiVector3D Corner(long triangle, int corner) const {
    if (vertices.empty()) return InlineCorner(triangle, corner);
    return vertices[LoadIndex(CornerAt(triangle, corner), index, big_endian)];
  }

  // The same for the layouts of nearly every file, for the walks over all
  // triangles: STL's, and PLY's little-endian 32-bit indices.
  aiVector3D InlineCorner(long triangle, int corner) const {
    const std::uint8_t* at = CornerAt(triangle, 0) + static_cast<std::size_t>(corner) * 3 * sizeof(float);
    return {LoadCoordinate(at, Scalar::Float32, false), LoadCoordinate(at + 4, Scalar::Float32, false),
            LoadCoordinate(at + 8, Scalar::Float32, false)};
  }
  aiVector3D IndexedCorner32(long triangle, int corner) const {
    return vertices[LoadBits<std::uint32_t>(CornerAt(triangle, 0) + 4 * static_cast<std::size_t>(corner), false)];
  }
  bool Indexed32() const {
    return !vertices.empty() && !big_endian && (index == Scalar::Int32 || index == Scalar::UInt32);
  }

 private:
  const std::uint8_t* CornerAt(long triangle, int corner) const {
    return faces + static_cast<std::size_t>(triangle) * face_bytes + corners_at +
           static_cast<std::size_t>(corner) * TypeOf(index).bytes;
  }
};

}  // namespace dotshape
