// Binary PLY and STL read straight from the mapped file, against the model
// library reading the same triangles: the same points, counts and
// refusals, on small files written here, the odd ones among them (other
// properties, element orders, types and byte orders, wrong counts, faces
// that are no triangles, files cut short).
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "make_dots.h"
#include "model_import.h"
#include "straight_import.h"
#include "surface_sampling.h"
#include "temp_dir.h"

namespace {

using dotshape::ImportedModel;
using dotshape::ModelReader;
using dotshape::Point;
using dotshape::StraightRead;

// --- writing binary PLY ------------------------------------------------------

// A property: a scalar, or a list when `count_type` is given.
struct Column {
  // The count's type stands last and defaults to empty, so {"int", "vertex_indices", "uchar"} is a
  // list of int whose length is a uchar. The header names them the other way round, count type
  // first.
  std::string type, name, count_type = "";
};
// Each row holds a value a column; a scalar's value is one number.
struct Element {
  std::string name;
  std::vector<Column> columns;
  // Indexed by row, then column, then value. A scalar column holds a vector of one number, a list
  // column any number; an empty vector is a list of length 0.
  std::vector<std::vector<std::vector<double>>> rows;
};

// Appends one value in the given PLY type, under either of its two names. The value must fit the
// type, as the casts don't clamp; a type name not listed here appends nothing, since n stays 0.
void Put(std::string& out, const std::string& type, double value, bool big_endian) {
  std::uint8_t b[8];
  std::size_t n = 0;
  // Copies the raw bytes of an already converted value and sets n to its width in the same call; 8
  // bytes hold the widest type, a double.
  const auto integer = [&](auto v) { std::memcpy(b, &v, n = sizeof v); };
  if (type == "char" || type == "int8") integer(static_cast<std::int8_t>(value));
  if (type == "uchar" || type == "uint8") integer(static_cast<std::uint8_t>(value));
  if (type == "short" || type == "int16") integer(static_cast<std::int16_t>(value));
  if (type == "ushort" || type == "uint16") integer(static_cast<std::uint16_t>(value));
  if (type == "int" || type == "int32") integer(static_cast<std::int32_t>(value));
  // Going through a signed 64-bit integer lets a negative number wrap, -1 becoming 4294967295;
  // casting a negative double straight to an unsigned type is undefined.
  if (type == "uint" || type == "uint32") integer(static_cast<std::uint32_t>(static_cast<std::int64_t>(value)));
  if (type == "float" || type == "float32") integer(static_cast<float>(value));
  if (type == "double" || type == "float64") integer(value);
  // The copied bytes are in the host's order, taken to be little-endian, so turning the n bytes
  // round gives big-endian.
  if (big_endian) std::reverse(b, b + n);
  out.append(reinterpret_cast<const char*>(b), n);
}

// Builds the header and the data in one walk over the elements, so both keep the same order of
// elements and columns. The line end `eol` goes into the header only; the data begin right after
// the one that follows end_header.
std::string Ply(const std::vector<Element>& elements, bool big_endian = false, const std::string& eol = "\n") {
  std::string header = "ply" + eol + "format binary_" + (big_endian ? "big" : "little") + "_endian 1.0" + eol +
                       "comment written by a test" + eol;
  std::string data;
  for (const Element& e : elements) {
    // The count is the true number of rows, so a file that holds less than its header lists has to
    // be made afterwards, with Cut.
    header += "element " + e.name + " " + std::to_string(e.rows.size()) + eol;
    for (const Column& c : e.columns)
      header += "property " + (c.count_type.empty() ? "" : "list " + c.count_type + " ") + c.type + " " + c.name + eol;
    for (const auto& row : e.rows)
      for (std::size_t i = 0; i < e.columns.size(); ++i) {
        // A list's length goes before its values, in its own type and in the same byte order as
        // the rest. A triangle in a list of uchar and int is the byte 3, then three ints.
        if (!e.columns[i].count_type.empty()) Put(data, e.columns[i].count_type, row[i].size(), big_endian);
        for (double v : row[i]) Put(data, e.columns[i].type, v, big_endian);
      }
  }
  return header + "end_header" + eol + data;
}

using Vertex = std::array<double, 3>;
using Face = std::vector<double>;

// An uneven octahedron: six corners, eight faces of different sizes.
const std::vector<Vertex> CORNERS = {{1.3, 0, 0},      {-1, 0.1, 0},  {0, 1.7, 0.2},
                                     {0.05, -1, 0.01}, {0.1, 0, 1.1}, {0, 0.2, -0.9}};
// Indices into CORNERS, held as doubles because Put takes its values so. They run from 0 to 5,
// which makes 6 the first index with no vertex.
const std::vector<Face> FACES = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4},
                                 {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};

// Three floats make 12 bytes a vertex.
const std::vector<Column> XYZ = {{"float", "x"}, {"float", "y"}, {"float", "z"}};
// One byte of count and three ints make 13 bytes a triangle, the figure that the cut in front of
// the faces relies on.
const std::vector<Column> CORNER_LIST = {{"int", "vertex_indices", "uchar"}};

// Values are chosen by column name, not by position, so a test can reorder columns or put others
// between them. With columns z, x, y the corner (1.3, 0, 0) is stored as 0, 1.3, 0; a column of
// another name gets 7.
Element Vertices(const std::vector<Column>& columns = XYZ, const std::vector<Vertex>& corners = CORNERS) {
  Element e{"vertex", columns, {}};
  for (const Vertex& v : corners) {
    std::vector<std::vector<double>> row;
    for (const Column& c : columns)
      row.push_back({c.name == "x" ? v[0] : c.name == "y" ? v[1] : c.name == "z" ? v[2] : 7});
    e.rows.push_back(row);
  }
  return e;
}

// A list column gets all the corners of the face and a scalar column gets 3. With two list
// columns, as in the row with texture coordinates, both hold the same numbers.
Element Faces(const std::vector<Column>& columns = CORNER_LIST, const std::vector<Face>& faces = FACES) {
  Element e{"face", columns, {}};
  for (const Face& f : faces) {
    std::vector<std::vector<double>> row;
    for (const Column& c : columns) row.push_back(c.count_type.empty() ? std::vector<double>{3} : f);
    e.rows.push_back(row);
  }
  return e;
}

// --- writing binary STL ------------------------------------------------------

std::string Stl(const std::vector<std::array<Vertex, 3>>& triangles, std::int64_t count = -1,
                const std::string& header = "binary STL written by a test") {
  std::string out = header;
  // The header is exactly 80 bytes: a shorter text is filled up with zeros, a longer one is cut.
  out.resize(80, '\0');
  // A negative count stands for the true number of triangles. Any other, 0 included, is written as
  // given, so the header can disagree with the triangles that follow.
  const auto u32 = static_cast<std::uint32_t>(count < 0 ? static_cast<std::int64_t>(triangles.size()) : count);
  out.append(reinterpret_cast<const char*>(&u32), 4);
  for (const auto& t : triangles) {
    // The comparison gives 0, 0, 1, the same normal for each triangle whichever way it faces.
    for (int i = 0; i < 3; ++i) Put(out, "float", i == 2, false);  // a normal the readers pass over
    for (const Vertex& v : t)
      for (double c : v) Put(out, "float", c, false);
    // Two attribute bytes end the triangle: 12 for the normal, 36 for the corners and these make
    // 50. Cutting 20 bytes off the file thus leaves 30 of the last triangle.
    out.append(2, '\0');
  }
  return out;
}

// STL has no indices, so each face is written out with its corners' coordinates: 8 triangles with
// 24 corners, where the PLY has 6 vertices.
std::vector<std::array<Vertex, 3>> OctahedronTriangles() {
  std::vector<std::array<Vertex, 3>> triangles;
  for (const Face& f : FACES)
    triangles.push_back({CORNERS[static_cast<std::size_t>(f[0])], CORNERS[static_cast<std::size_t>(f[1])],
                         CORNERS[static_cast<std::size_t>(f[2])]});
  return triangles;
}

// --- the two readers ---------------------------------------------------------

struct Read {
  // These defaults are also what a refused file leaves behind: no points and counts of 0.
  bool read = false;
  bool straight = false;  // read without the library
  std::string reason;
  std::vector<Point> samples, chosen;
  long triangles = 0, vertices = 0, finite_vertices = 0;
};

// Imports the file with the given reader and keeps what the test compares. Both readers go through
// the same sampling and choosing, so a difference in the points comes from the imported model.
Read Import(const std::string& path, ModelReader reader) {
  ImportedModel model;
  Read r;
  r.read = dotshape::ImportModel(path, {}, model, r.reason, reader);
  // Taken before the early return, so that it is set for refused files too. A model that holds a
  // mapped file is the sign that the straight reader supplied it.
  r.straight = model.mapped != nullptr;
  if (!r.read) return r;
  r.samples = dotshape::SampleSurface(model.surfaces, dotshape::SURFACE_SAMPLES);
  r.chosen = dotshape::ChoosePoints(model.surfaces, model.points, 100);
  r.triangles = model.triangles;
  r.vertices = model.vertices;
  r.finite_vertices = model.finite_vertices;
  return r;
}

// Compares exactly and in order, with no tolerance. A NaN coordinate makes two lists differ, even
// from themselves, as NaN is unequal to NaN; two empty lists are the same.
bool Same(const std::vector<Point>& a, const std::vector<Point>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
  return true;
}

// Compared as whole strings with the reason the import gives, so a change of wording there has to
// be made here too.
constexpr char CUT_SHORT_PLY[] = "the file ends before all that its header lists (the file is cut short)";
constexpr char CUT_SHORT_STL[] = "the file ends inside a triangle (the file is cut short)";

// Drops the last n bytes. n must not exceed the size, or the subtraction wraps round and the text
// comes back whole.
std::string Cut(std::string bytes, std::size_t n) { return bytes.substr(0, bytes.size() - n); }

// Each row is one file with the verdict expected of the straight reader. The file is written and
// imported straight, its reference is imported by the library, and the verdict decides what has to
// agree.
TEST(StraightRead, GivesTheLibrarysPointsOrLeavesTheFileToIt) {
  // After the header come 6 vertices of 12 bytes and 8 faces of 13. Cutting 5 bytes ends the file
  // inside the last face; cutting 8 * 13 = 104 ends it just after the vertices.
  const std::string plain = Ply({Vertices(), Faces()});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    // The name is part of the case: the same bytes are read straight as m.ply but left to the
    // library as m.bin.obj, and capital extensions are tried too.
    std::string name, bytes;
    StraightRead straight;
    // The file the library reads into the same triangles, where it misreads
    // or refuses this one; empty: this file itself.
    std::string library_reads = "";
    std::string reason = "";  // Damaged: the reason (also the library's, when `library_agrees`)
    // The rows for files cut short leave this false, so the library's own reason is not looked at
    // there.
    bool library_agrees = false;
    // clang-format off
  } rows[] = {
      {"PLY: floats, a list of uchar and int", "m.ply", plain, StraightRead::Read},
      {"PLY: big-endian", "m.ply", Ply({Vertices(), Faces()}, true), StraightRead::Read},
      {"PLY: a header of CRLF lines", "m.PLY", Ply({Vertices(), Faces()}, false, "\r\n"), StraightRead::Read},
      {"PLY: other properties round x, y, z and round the list", "m.ply",
       Ply({Vertices({{"uchar", "red"}, {"float", "x"}, {"float", "y"}, {"double", "q"}, {"float", "z"}, {"float", "nx"}}),
            Faces({{"int", "flags"}, {"uint", "vertex_indices", "uchar"}, {"uchar", "red"}})}), StraightRead::Read},
      {"PLY: z, x, y in that order", "m.ply", Ply({Vertices({{"float", "z"}, {"float", "x"}, {"float", "y"}}), Faces()}),
       StraightRead::Read},
      {"PLY: doubles, rounded as the library rounds them", "m.ply",
       Ply({Vertices({{"double", "x"}, {"double", "y"}, {"double", "z"}}), Faces()}), StraightRead::Read},
      {"PLY: integer coordinates of three widths", "m.ply",
       Ply({Vertices({{"int", "x"}, {"short", "y"}, {"uchar", "z"}}, {{5, -3, 0}, {-4, 2, 1}, {0, 7, 2}, {1, -6, 250},
                                                                      {2, 0, 9}, {0, 1, 3}}), Faces()}),
       StraightRead::Read},
      {"PLY: a list of uint and uint", "m.ply",
       Ply({Vertices(), Faces({{"uint", "vertex_indices", "uint"}})}), StraightRead::Read},
      {"PLY: the other names of types, and vertex_index", "m.ply",
       Ply({Vertices({{"float32", "x"}, {"float32", "y"}, {"float32", "z"}}), Faces({{"int16", "vertex_index", "int8"}})}),
       StraightRead::Read},
      {"PLY: an element after the faces", "m.ply",
       Ply({Vertices(), Faces(), {"edge", {{"int", "vertex1"}, {"int", "vertex2"}}, {{{0}, {1}}, {{2}, {3}}}}}),
       StraightRead::Read},
      {"PLY: the faces before the vertices (the library refuses them)", "m.ply", Ply({Faces(), Vertices()}),
       StraightRead::Read, plain},
      {"PLY: an element before the vertices (the library misreads it)", "m.ply",
       Ply({{"camera", {{"float", "view_px"}}, {{{1}}}}, Vertices(), Faces()}), StraightRead::Read, plain},
      {"PLY: an element of lists between them", "m.ply",
       Ply({Vertices(), {"group", {{"int", "ids", "uchar"}}, {{{1, 2, 3}}, {{}}, {{4}}}}, Faces()}), StraightRead::Read,
       plain},
      {"PLY: degenerate triangles (a corner twice, three in a row)", "m.ply",
       Ply({Vertices(), Faces(CORNER_LIST, {{0, 0, 4}, {0, 2, 4}, {1, 1, 1}, {2, 1, 4}})}), StraightRead::Read},
      {"PLY: no triangle has an area", "m.ply",
       Ply({Vertices(), Faces(CORNER_LIST, {{0, 0, 4}, {1, 1, 1}})}), StraightRead::Read},
      {"PLY: a vertex not a number", "m.ply",
       Ply({Vertices(XYZ, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {nan, 1, 0}, {0, 0, 1}, {1, 1, 1}}), Faces()}),
       StraightRead::Read},
      {"PLY: a face names a vertex that is not there", "m.ply",
       Ply({Vertices(), Faces(CORNER_LIST, {{0, 1, 2}, {0, 1, 6}})}), StraightRead::Damaged, "", dotshape::MISSING_VERTEX, true},
      {"PLY: an index of -1", "m.ply", Ply({Vertices(), Faces(CORNER_LIST, {{0, 1, 2}, {-1, 1, 2}})}),
       StraightRead::Damaged, "", dotshape::MISSING_VERTEX, true},
      {"PLY: cut short in its faces", "m.ply", Cut(plain, 5), StraightRead::Damaged, "", CUT_SHORT_PLY},
      {"PLY: cut short in its vertices", "m.ply", Cut(Ply({Faces(), Vertices()}), 7), StraightRead::Damaged, "",
       CUT_SHORT_PLY},
      {"PLY: cut short before the faces' counts", "m.ply", Cut(plain, FACES.size() * 13), StraightRead::Damaged, "",
       CUT_SHORT_PLY},
      {"PLY: a quadrilateral (the library's triangulation)", "m.ply",
       Ply({Vertices(), Faces(CORNER_LIST, {{0, 2, 4}, {0, 1, 2, 3}})}), StraightRead::LeftToLibrary},
      {"PLY: a line", "m.ply", Ply({Vertices(), Faces(CORNER_LIST, {{0, 2, 4}, {0, 1}})}), StraightRead::LeftToLibrary},
      {"PLY: texture coordinates in the faces", "m.ply",
       Ply({Vertices(), Faces({{"int", "vertex_indices", "uchar"}, {"float", "texcoord", "uchar"}})}),
       StraightRead::LeftToLibrary},
      {"PLY: no z", "m.ply", Ply({Vertices({{"float", "x"}, {"float", "y"}}), Faces()}), StraightRead::LeftToLibrary},
      {"PLY: no faces", "m.ply", Ply({Vertices(), Faces(CORNER_LIST, {})}), StraightRead::LeftToLibrary},
      {"PLY: ASCII", "m.ply",
       "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
       "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
       StraightRead::LeftToLibrary},
      {"PLY: a binary PLY named otherwise", "m.bin.obj", plain, StraightRead::LeftToLibrary},
      {"STL: binary", "m.stl", Stl(OctahedronTriangles()), StraightRead::Read},
      {"STL: binary with a header that begins \"solid\"", "m.STL",
       Stl(OctahedronTriangles(), -1, "solid octahedron"), StraightRead::Read},
      {"STL: a count of 0 in the header (the library refuses it)", "m.stl", Stl(OctahedronTriangles(), 0),
       StraightRead::Read, Stl(OctahedronTriangles())},
      {"STL: a count too large", "m.stl", Stl(OctahedronTriangles(), 1000), StraightRead::Read,
       Stl(OctahedronTriangles())},
      {"STL: a count too small, after \"solid\"", "m.stl", Stl(OctahedronTriangles(), 3, "solid x"), StraightRead::Read,
       Stl(OctahedronTriangles())},
      {"STL: degenerate triangles and a corner not a number", "m.stl",
       Stl({{{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}}, {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}}, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
            {{{nan, 0, 0}, {1, 0, 0}, {0, 1, 0}}}}),
       StraightRead::Read},
      {"STL: cut short inside a triangle", "m.stl", Cut(Stl(OctahedronTriangles()), 20), StraightRead::Damaged, "",
       CUT_SHORT_STL},
      {"STL: ASCII", "m.stl",
       "solid t\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n   vertex 0 1 0\n"
       "  endloop\n endfacet\nendsolid t\n",
       StraightRead::LeftToLibrary},
      {"STL: no triangles", "m.stl", Stl({}), StraightRead::LeftToLibrary},
  };
  // clang-format on
  for (const auto& row : rows) {
    // Names the row in each failure message, as all rows share the same checks.
    SCOPED_TRACE(row.what);
    test_support::TempDir dir("straight_read");
    // The prefix goes in front of the name, so the reference keeps the extension of the file it
    // stands for.
    const std::string path = (dir / row.name).string(), reference = (dir / ("reference" + row.name)).string();
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before it is imported. Binary mode keeps the bytes as they were built.
    std::ofstream(path, std::ios::binary) << row.bytes;
    std::ofstream(reference, std::ios::binary) << (row.library_reads.empty() ? row.bytes : row.library_reads);
    const Read straight = Import(path, ModelReader::Straight), library = Import(reference, ModelReader::Library);
    // A damaged file and one left to the library must both come back without a mapping.
    EXPECT_EQ(straight.straight, row.straight == StraightRead::Read);
    switch (row.straight) {
      case StraightRead::Read:
        // An assertion here ends the whole test, later rows included, because the comparisons
        // below mean nothing unless both files were read.
        ASSERT_TRUE(straight.read) << straight.reason;
        ASSERT_TRUE(library.read) << library.reason;
        EXPECT_TRUE(Same(straight.samples, library.samples));
        EXPECT_TRUE(Same(straight.chosen, library.chosen));
        // Two empty lists would pass as the same, so there must be points as well, even where no
        // triangle has an area.
        EXPECT_FALSE(straight.chosen.empty());
        EXPECT_EQ(straight.triangles, library.triangles);
        EXPECT_EQ(straight.vertices, library.vertices);
        EXPECT_EQ(straight.finite_vertices, library.finite_vertices);
        if (!row.library_reads.empty()) {
          // Shows that the row needs its separate reference: on the file itself the library must
          // fail or choose other points. Should it come to read the file alike, this fails and
          // `library_reads` can be dropped.
          const Read own = Import(path, ModelReader::Library);
          EXPECT_FALSE(own.read && Same(own.chosen, straight.chosen)) << "the library's path on the file itself";
        }
        break;
      case StraightRead::Damaged:
        // The import as a whole has to fail with the straight reader's reason; a damaged file must
        // not end up read by way of the library.
        EXPECT_FALSE(straight.read);
        EXPECT_EQ(straight.reason, row.reason);
        if (row.library_agrees) { EXPECT_EQ(library.reason, row.reason); }
        break;
      case StraightRead::LeftToLibrary: {
        dotshape::MappedMesh mesh;
        std::string reason;
        // Asks the straight reader itself, since the import only shows that nothing was mapped,
        // which is true of a damaged file too.
        EXPECT_EQ(dotshape::ReadStraight(path, mesh, reason), StraightRead::LeftToLibrary);
        // The two must agree, not succeed: if the library refuses the file, both reads are false
        // and both lists of points are empty.
        EXPECT_EQ(straight.read, library.read);
        EXPECT_TRUE(Same(straight.chosen, library.chosen));
        break;
      }
    }
  }
}

}  // namespace
