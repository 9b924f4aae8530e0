/*
 * Reads a binary PLY file of triangles in place. The text header is parsed into elements and their
 * properties, from which the byte layouts of a vertex and a face record are worked out. One walk
 * over the data then finds where both elements start and checks their sizes and every corner
 * index. Only after that is the mesh filled: vertices are decoded into it, while faces stay in the
 * caller's bytes behind a pointer and a stride. A shape it doesn't handle goes to the library; a
 * handled one whose data fails a check is Damaged, with a reason.
 */
#include "binary_ply.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "model_import.h"

namespace dotshape {

namespace {

// For a list, `type` is that of its items and `count_type` that of the number before them; a
// scalar leaves `count_type` unused. `name` points into the file's bytes, so it lives no longer
// than they do.
struct Property {
  std::string_view name;
  Scalar type;
  bool list = false;
  Scalar count_type = Scalar::UInt8;  // a list's
};

struct Element {
  std::string_view name;
  std::uint64_t count = 0;
  std::vector<Property> properties;

  bool HasLists() const {
    for (const Property& p : properties)
      if (p.list) return true;
    return false;
  }
  // A record's size when it has no lists.
  std::size_t FixedBytes() const {
    // Adds one item's size per property, so the sum is a record's true size only when HasLists()
    // is false.
    std::size_t bytes = 0;
    for (const Property& p : properties) bytes += TypeOf(p.type).bytes;
    return bytes;
  }
};

struct Header {
  bool big_endian = false;
  std::vector<Element> elements;
  std::size_t data_at = 0;  // the first byte after end_header's line
};

std::optional<Scalar> ScalarNamed(std::string_view name) {
  for (const ScalarType& t : SCALAR_TYPES)
    if (name == t.name || name == t.other_name) return t.scalar;
  return std::nullopt;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
    // At the line's last word find_first_of gives npos, the largest size_t, and min turns that
    // into the line's length.
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// False for anything but a binary PLY header this reader knows every line of.
bool ParseHeader(std::string_view file, Header& header) {
  std::size_t at = 0;
  bool first = true, format = false;
  for (;;) {
    const std::size_t end = file.find('\n', at);
    if (end == std::string_view::npos) return false;  // no end_header: the library's path says so
    std::string_view line = file.substr(at, end - at);
    // Moved past the newline before the line is looked at, so that at end_header `at` is already
    // the first data byte.
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> w = Words(line);
    if (first) {
      if (w.size() != 1 || w[0] != "ply") return false;
      first = false;
    } else if (w.empty() || w[0] == "comment" || w[0] == "obj_info") {
    } else if (w[0] == "format" && w.size() == 3 && !format && w[2] == "1.0" &&
               (w[1] == "binary_little_endian" || w[1] == "binary_big_endian")) {
      header.big_endian = w[1] == "binary_big_endian";
      format = true;
    } else if (w[0] == "element" && w.size() == 3) {
      Element e{w[1], 0, {}};
      // The whole word must be a number: "12a" stops early, "-1" doesn't parse as unsigned, and a
      // count beyond 64 bits gives an error; each refuses the header.
      const auto [end_of_count, error] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), e.count);
      if (error != std::errc() || end_of_count != w[2].data() + w[2].size()) return false;
      header.elements.push_back(e);
    } else if (w[0] == "property" && !header.elements.empty() && w.size() == 3 && ScalarNamed(w[1])) {
      // A property belongs to the element line last seen, hence the test that there is one.
      header.elements.back().properties.push_back({w[2], *ScalarNamed(w[1])});
    } else if (w[0] == "property" && !header.elements.empty() && w.size() == 5 && w[1] == "list" && ScalarNamed(w[2]) &&
               ScalarNamed(w[3]) && TypeOf(*ScalarNamed(w[2])).integer) {
      header.elements.back().properties.push_back({w[4], *ScalarNamed(w[3]), true, *ScalarNamed(w[2])});
    } else if (w.size() == 1 && w[0] == "end_header") {
      header.data_at = at;
      // A header that reached its end without a binary format line is refused here.
      return format;
    } else {
      return false;
    }
  }
}

// Where a vertex's x, y and z lie in its record, and their types.
struct VertexLayout {
  std::size_t bytes = 0, at[3] = {};
  Scalar type[3] = {};
};

constexpr std::string_view AXES[3] = {"x", "y", "z"};

bool VertexLayoutOf(const Element& vertex, VertexLayout& layout) {
  if (vertex.HasLists()) return false;
  bool found[3] = {false, false, false};
  for (const Property& p : vertex.properties) {
    for (int axis = 0; axis < 3; ++axis)
      if (p.name == AXES[axis]) {
        if (found[axis]) return false;  // twice: which one the library takes is its own affair
        found[axis] = true;
        // The offset is the sum of the properties before this one. With float x, y, z and uchar
        // red, the offsets are 0, 4 and 8, and `bytes` ends at 13.
        layout.at[axis] = layout.bytes;
        layout.type[axis] = p.type;
      }
    layout.bytes += TypeOf(p.type).bytes;
  }
  return found[0] && found[1] && found[2];
}

// A face's record: scalars, the list of corners, scalars.
struct FaceLayout {
  // Bytes of the scalars on either side of the corner list; the list's own bytes are in neither.
  std::size_t before = 0, after = 0;
  Scalar count_type = Scalar::UInt8, index_type = Scalar::Int32;
};

bool FaceLayoutOf(const Element& face, FaceLayout& layout) {
  bool corners = false;
  for (const Property& p : face.properties) {
    if (p.list) {
      // Refused: a second list, a list of another name, or corners that aren't integers.
      if (corners || (p.name != "vertex_indices" && p.name != "vertex_index") || !TypeOf(p.type).integer)
        return false;  // texture coordinates or such in the faces: the library's
      corners = true;
      layout.count_type = p.count_type;
      layout.index_type = p.type;
    } else {
      (corners ? layout.after : layout.before) += TypeOf(p.type).bytes;
    }
  }
  // False also for faces without a list.
  return corners;
}

constexpr char CUT_SHORT[] = "the file ends before all that its header lists (the file is cut short)";

}  // namespace

StraightRead ReadBinaryPly(std::span<const std::uint8_t> bytes, MappedMesh& mesh, std::string& reason) {
  const std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  Header header;
  if (!ParseHeader(file, header)) return StraightRead::LeftToLibrary;
  // The library reads strips, and one element of each kind.
  const Element *vertex = nullptr, *face = nullptr;
  // The pointers kept here lead into header.elements, which must not change from now on; the walk
  // below tells the two elements by address.
  for (const Element& e : header.elements) {
    if (e.name == "tristrips") return StraightRead::LeftToLibrary;
    for (const auto& [name, which] : {std::pair{"vertex", &vertex}, std::pair{"face", &face}})
      if (e.name == name) {
        if (*which) return StraightRead::LeftToLibrary;
        *which = &e;
      }
  }
  constexpr std::uint64_t MOST = std::numeric_limits<std::uint32_t>::max();  // the library counts in 32 bits
  VertexLayout v;
  FaceLayout f;
  // The null tests come first because the rest dereferences both pointers. The last two calls also
  // fill `v` and `f`.
  if (!vertex || !face || vertex->count == 0 || face->count == 0 || vertex->count > MOST || face->count > MOST ||
      !VertexLayoutOf(*vertex, v) || !FaceLayoutOf(*face, f))
    return StraightRead::LeftToLibrary;

  // The elements in the file's order, up to the last of the two; the others
  // are passed over.
  const auto cut_short = [&] {
    reason = CUT_SHORT;
    return StraightRead::Damaged;
  };
  const std::size_t count_bytes = TypeOf(f.count_type).bytes, index_bytes = TypeOf(f.index_type).bytes;
  // The stride holds only for three corners, which the walk checks face by face. A lone list of
  // uchar count and int indices gives 0 + 1 + 3 * 4 + 0 = 13.
  const std::size_t face_bytes = f.before + count_bytes + 3 * index_bytes + f.after;
  std::size_t at = header.data_at, vertices_at = 0, faces_at = 0;
  bool vertices_found = false, faces_found = false;
  for (const Element& e : header.elements) {
    const std::size_t left = file.size() - at;
    if (&e == face) {
      // Every face: three corners, each a vertex that is there. (A face of
      // more or fewer corners is the library's, also in a file too short
      // for triangles.)
      faces_at = at;
      faces_found = true;
      for (std::uint64_t i = 0; i < face->count; ++i, at += face_bytes) {
        // Two size checks: first enough bytes to read the corner count, then, once it is known to
        // be 3, the whole record.
        if (file.size() - at < f.before + count_bytes) return cut_short();
        const std::uint8_t* record = bytes.data() + at;
        if (LoadIndex(record + f.before, f.count_type, header.big_endian) != 3) return StraightRead::LeftToLibrary;
        if (file.size() - at < face_bytes) return cut_short();
        for (int c = 0; c < 3; ++c)
          if (LoadIndex(record + f.before + count_bytes + c * index_bytes, f.index_type, header.big_endian) >=
              vertex->count) {
            reason = MISSING_VERTEX;
            return StraightRead::Damaged;
          }
      }
    } else if (!e.HasLists()) {
      const std::size_t record = e.FixedBytes();
      // Dividing avoids a product that could overflow: with 100 bytes left and records of 12, 8
      // pass and 9 are cut short. Records of no bytes skip the division.
      if (record > 0 && e.count > left / record) return cut_short();
      // The vertex element always comes this way, since VertexLayoutOf refused lists; its record
      // size here equals v.bytes, the stride used for decoding.
      if (&e == vertex) vertices_at = at, vertices_found = true;
      at += e.count * record;
    } else {
      // Lists make records differ in length, so each is stepped through property by property. A
      // scalar is passed by `size` alone, its `items` staying 0.
      for (std::uint64_t i = 0; i < e.count; ++i)
        for (const Property& p : e.properties) {
          const std::size_t size = TypeOf(p.list ? p.count_type : p.type).bytes;
          if (file.size() - at < size) return cut_short();
          std::uint64_t items = 0;
          if (p.list) items = LoadIndex(bytes.data() + at, p.count_type, header.big_endian);
          at += size;
          if (items > (file.size() - at) / TypeOf(p.type).bytes) return cut_short();
          at += items * TypeOf(p.type).bytes;
        }
    }
    // Elements after the later of the two are neither read nor checked for size.
    if (vertices_found && faces_found) break;
  }

  // The mesh is untouched until here, so the other results leave it as it was. The walk has shown
  // that all these records lie within the file.
  mesh.vertices.resize(vertex->count);
  mesh.finite_vertices = 0;
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const std::uint8_t* record = bytes.data() + vertices_at + i * v.bytes;
    aiVector3D& p = mesh.vertices[i];
    p.x = LoadCoordinate(record + v.at[0], v.type[0], header.big_endian);
    p.y = LoadCoordinate(record + v.at[1], v.type[1], header.big_endian);
    p.z = LoadCoordinate(record + v.at[2], v.type[2], header.big_endian);
    // Adds 1 only if all three coordinates are finite; other vertices are kept, so that the faces'
    // indices still fit.
    mesh.finite_vertices += std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
  }
  mesh.faces = bytes.data() + faces_at;
  mesh.face_bytes = face_bytes;
  mesh.corners_at = f.before + count_bytes;
  mesh.index = f.index_type;
  mesh.big_endian = header.big_endian;
  mesh.triangles = static_cast<long>(face->count);
  mesh.vertex_count = static_cast<long>(vertex->count);
  return StraightRead::Read;
}

}  // namespace dotshape
