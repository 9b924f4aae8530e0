// dotshape as users run it: models and point lists written by the tests,
// the dot objects it makes checked for their count, range, evenness and
// axes, read back by the editor and the viewer, exported and imported again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "file_contents.h"
#include "png_image.h"
#include "program_run.h"
#include "program_version.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::ProgramRun;

// A dot as the editor's panel shows it: X right, Y up, Z towards the viewer.
struct Panel {
  double X, Y, Z;
};

double Distance(const Panel& a, const Panel& b) { return std::hypot(a.X - b.X, a.Y - b.Y, a.Z - b.Z); }

// The dots of a .dot file in panel axes (X = -x, Y = z, Z = y); empty when
// the file is not 2 + 6N bytes.
std::vector<Panel> ReadDots(const fs::path& file) {
  const auto bytes = test_support::read_bytes(file);
  const auto word = [&](std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)));
  };
  std::vector<Panel> dots;
  if (bytes.size() < 2 || bytes.size() != 2 + 6 * static_cast<std::size_t>(word(0))) return dots;
  for (int i = 0; i < word(0); ++i)
    dots.push_back({-1.0 * word(2 + 6 * i), 1.0 * word(6 + 6 * i), 1.0 * word(4 + 6 * i)});
  return dots;
}

double SmallestDistance(const std::vector<Panel>& dots) {
  double smallest = INFINITY;
  for (std::size_t i = 0; i < dots.size(); ++i)
    for (std::size_t j = i + 1; j < dots.size(); ++j) smallest = std::min(smallest, Distance(dots[i], dots[j]));
  return smallest;
}

// 100 points spread evenly over a sphere (a golden-angle spiral).
std::vector<Panel> EvenSphere(double radius) {
  std::vector<Panel> points;
  const double golden = std::numbers::pi * (3 - std::sqrt(5.0));
  for (int i = 0; i < 100; ++i) {
    const double y = 1 - 2 * (i + 0.5) / 100, ring = std::sqrt(1 - y * y);
    points.push_back({radius * ring * std::cos(golden * i), radius * y, radius * ring * std::sin(golden * i)});
  }
  return points;
}

const char USAGE[] =
    "Usage: dotshape [--dots N] [--size S] [--up y|z] [--exclude NAME]... [--max-memory MIB]\n"
    "                [--max-seconds S] [--verbose] INPUT OUTPUT\n";

// --- fixtures ---------------------------------------------------------------

// A cube of side 2 round (5, 5, 5), of six quadrilaterals.
const char CUBE_OBJ[] =
    "# a cube\n"
    "v 4 4 4\nv 6 4 4\nv 6 6 4\nv 4 6 4\nv 4 4 6\nv 6 4 6\nv 6 6 6\nv 4 6 6\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

// A unit sphere (Y up) whose half with z >= 0 has 96 segments round the
// axis and the other half 8: twelve times the triangles on one side.
std::string UnevenSpherePly() {
  std::vector<double> around;
  for (int i = 0; i < 96; ++i) around.push_back(std::numbers::pi * i / 96);
  for (int i = 0; i < 8; ++i) around.push_back(std::numbers::pi + std::numbers::pi * i / 8);
  constexpr int rings = 32;
  const int n = static_cast<int>(around.size());
  std::string vertices = "0 1 0\n0 -1 0\n", faces;
  for (int r = 1; r < rings; ++r)
    for (double a : around) {
      const double t = std::numbers::pi * r / rings;
      vertices += std::to_string(std::sin(t) * std::cos(a)) + " " + std::to_string(std::cos(t)) + " " +
                  std::to_string(std::sin(t) * std::sin(a)) + "\n";
    }
  const auto at = [n](int ring, int i) { return std::to_string(2 + (ring - 1) * n + (i % n)); };
  int count = 0;
  const auto face = [&](const std::string& a, const std::string& b, const std::string& c) {
    faces += "3 " + a + " " + b + " " + c + "\n";
    ++count;
  };
  for (int i = 0; i < n; ++i) {
    face("0", at(1, i + 1), at(1, i));
    face("1", at(rings - 1, i), at(rings - 1, i + 1));
    for (int r = 1; r < rings - 1; ++r) {
      face(at(r, i), at(r, i + 1), at(r + 1, i + 1));
      face(at(r, i), at(r + 1, i + 1), at(r + 1, i));
    }
  }
  return "ply\nformat ascii 1.0\nelement vertex " + std::to_string(2 + (rings - 1) * n) +
         "\nproperty float x\nproperty float y\nproperty float z\nelement face " + std::to_string(count) +
         "\nproperty list uchar int vertex_indices\nend_header\n" + vertices + faces;
}

// A tetrahedron standing on the plane z = 0, Z up, as STL files have it:
// base corners (1, 0, 0), (-1/2, ±√3/2, 0), the apex at (0, 0, 3).
std::string TetrahedronStl() {
  const std::string apex = "0 0 3", a = "1 0 0", b = "-0.5 0.8660254 0", c = "-0.5 -0.8660254 0";
  std::string stl = "solid tetrahedron\n";
  for (const auto& tri :
       {std::vector{a, c, b}, std::vector{a, b, apex}, std::vector{b, c, apex}, std::vector{c, a, apex}}) {
    stl += " facet normal 0 0 0\n  outer loop\n";
    for (const auto& v : tri) stl += "   vertex " + v + "\n";
    stl += "  endloop\n endfacet\n";
  }
  return stl + "endsolid tetrahedron\n";
}

// Four corners of a box with one of them twice, blanks, commas, comments.
const char POINT_LIST[] =
    "# four corners of a box, one twice\n"
    "0 0 0\n"
    "2,0,0    # the far one\n"
    "\n"
    "  0, 1, 0\n"
    "\t0\t0\t+1e0\n"
    "2 0 0\n";

// --- the table --------------------------------------------------------------

// A place on the object, as a fraction of --size on each panel axis, where a
// dot must be (within 5% of the size). The object is centred on the
// smallest sphere round its dots, and --size is that sphere's radius.
struct Feature {
  const char* what;
  Panel at;
};

struct Case {
  const char* name;  // the input's file name
  std::string (*text)();
  std::vector<std::string> options;
  int size;
  int dots;             // how many the object must have
  const char* counted;  // the summary's count of the input
  const char* up;
  std::vector<Feature> features;
  bool even = false;  // the dots spread over a sphere of radius `size` as evenly as stated
};

const std::vector<Case>& Cases() {
  const double C = 1 / std::sqrt(3.0), R = 18 * 5 / std::sqrt(18.0);
  // clang-format off
  static const std::vector<Case> cases = {
      {"cube.obj", [] { return std::string(CUBE_OBJ); }, {"--dots", "30", "--size", "250"}, 250, 30, "12 triangles", "y",
       {{"corner - - -", {-C, -C, -C}}, {"corner + - -", {C, -C, -C}}, {"corner - + -", {-C, C, -C}},
        {"corner + + -", {C, C, -C}}, {"corner - - +", {-C, -C, C}}, {"corner + - +", {C, -C, C}},
        {"corner - + +", {-C, C, C}}, {"corner + + +", {C, C, C}}}},
      // The default size: every ball on the viewer's screen.
      {"sphere.ply", UnevenSpherePly, {}, 394, 100, "6,448 triangles", "y", {}, true},
      // In the editor's axes the base's corners lie 1 from the upright axis
      // at height 0 and the apex at 3: the smallest sphere is the one through
      // all four, round (0, 4/3, 0) with radius 5/3.
      {"tetrahedron.stl", TetrahedronStl, {"--up", "z", "--size", "990"}, 990, 100, "4 triangles", "z",
       {{"apex at the top", {0, 1, 0}},
        {"corner on the model's +X: right, at the bottom", {0.6, -0.8, 0}},
        {"corner on the model's +Y: away from the viewer", {-0.3, -0.8, -0.5196152}},
        {"corner on the model's -Y: towards the viewer", {-0.3, -0.8, 0.5196152}}}},
      // The corners (0, 0, 0), (2, 0, 0), (0, 1, 0), (0, 0, 1): the smallest
      // sphere is the one through the last three (the origin lies inside
      // it), round (8/9, 5/18, 5/18) with radius 5/√18.
      {"points.txt", [] { return std::string(POINT_LIST); }, {"--size", "100"}, 100, 4, "5 points", "y",
       {{"origin", {-16 / R, -5 / R, -5 / R}}, {"far corner", {20 / R, -5 / R, -5 / R}},
        {"up", {-16 / R, 13 / R, -5 / R}}, {"front", {-16 / R, -5 / R, 13 / R}}}},
  };
  // clang-format on
  return cases;
}

class Dotshape : public ::testing::Test {
 protected:
  ProgramRun Run(std::vector<std::string> args, long file_size_limit = -1) {
    test_support::RunOptions options;
    options.args = std::move(args);
    options.cwd = dir_.path().string();
    options.file_size_limit = file_size_limit;
    return test_support::run_program(DOTSHAPE_PATH, options);
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }
  std::string Read(const std::string& name) { return test_support::read_file(dir_ / name); }

  ProgramRun Headless(const char* program, std::vector<std::string> args, const std::string& keys) {
    fs::create_directories(dir_ / "snap");
    test_support::RunOptions options;
    options.args = std::move(args);
    options.cwd = dir_.path().string();
    options.settings = {"DOSVGA_DISPLAY=headless", "DOSVGA_IDLE_LIMIT=5", "DOSVGA_KEYS=" + keys,
                        "DOSVGA_SNAPSHOT=snap"};
    return test_support::run_program(program, options);
  }

  test_support::TempDir dir_{"dotshape"};
};

TEST_F(Dotshape, ModelsAndPointListsBecomeFittedEvenUprightDots) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Write(c.name, c.text());
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {c.name, "out.dot"});
    const ProgramRun run = Run(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string(c.name) + ": " + c.counted + " → " + std::to_string(c.dots) + " dots, " +
                           std::to_string(c.size) + " units, up " + c.up + " → out.dot\n");
    EXPECT_EQ(run.err, "");

    const std::vector<Panel> dots = ReadDots(dir_ / "out.dot");
    ASSERT_EQ(dots.size(), static_cast<std::size_t>(c.dots));
    double largest = 0;
    for (const Panel& d : dots) largest = std::max(largest, Distance(d, {0, 0, 0}));
    EXPECT_LE(largest, c.size) << "no dot farther from the centre than --size";
    EXPECT_GE(largest, c.size - 1) << "the farthest at --size, to the unit";
    EXPECT_GT(SmallestDistance(dots), 0) << "no dot twice";

    for (const Feature& f : c.features) {
      const Panel at = {f.at.X * c.size, f.at.Y * c.size, f.at.Z * c.size};
      double nearest = INFINITY;
      for (const Panel& d : dots) nearest = std::min(nearest, Distance(d, at));
      EXPECT_LE(nearest, 0.05 * c.size) << f.what;
    }
    if (c.even) { EXPECT_GE(SmallestDistance(dots), SmallestDistance(EvenSphere(c.size)) / 2); }

    // The same input gives the same bytes.
    args.back() = "again.dot";
    ASSERT_EQ(Run(args).status, 0);
    EXPECT_EQ(Read("again.dot"), Read("out.dot"));

    // Exported and imported again with the same number of dots: the same
    // dots, in any order, each within one unit. So is the dot object itself
    // taken as the input.
    for (const std::string cloud : {"cloud.ply", "cloud.obj", "cloud.xyz", "out.dot"}) {
      SCOPED_TRACE(cloud);
      if (cloud != "out.dot") {
        const ProgramRun out = Run({"out.dot", cloud});
        ASSERT_EQ(out.status, 0) << out.err;
        EXPECT_EQ(out.out, "out.dot: " + std::to_string(c.dots) + " dots → " + cloud + "\n");
      }
      ASSERT_EQ(Run({"--dots", std::to_string(c.dots), "--size", std::to_string(c.size), cloud, "back.dot"}).status, 0);
      const std::vector<Panel> back = ReadDots(dir_ / "back.dot");
      ASSERT_EQ(back.size(), dots.size());
      for (const Panel& d : dots) {
        const bool found = std::any_of(back.begin(), back.end(), [&](const Panel& b) {
          return std::abs(b.X - d.X) <= 1 && std::abs(b.Y - d.Y) <= 1 && std::abs(b.Z - d.Z) <= 1;
        });
        EXPECT_TRUE(found) << "dot " << d.X << " " << d.Y << " " << d.Z;
      }
    }

    // The editor loads it (the panel counts its dots) and the viewer shows it.
    const ProgramRun editor = Headless(TALMORIX_PATH, {}, "kLout.dot{Enter}{snap loaded}k{wait 100ms}q");
    EXPECT_EQ(editor.status, 0) << editor.err;
    EXPECT_NE(Read("snap/loaded.txt").find("Object loaded."), std::string::npos) << Read("snap/loaded.txt");
    const ProgramRun viewer = Headless(KUGLARIO_PATH, {"out.dot"}, "{wait 7s}{snap balls}x");
    EXPECT_EQ(viewer.status, 0) << viewer.out << viewer.err;
    const test_support::PngImage balls = test_support::read_png(dir_ / "snap" / "balls.png");
    ASSERT_TRUE(balls.palettized);
    EXPECT_GT(std::count_if(balls.pixels.begin(), balls.pixels.end(), [](std::uint8_t p) { return p != 0; }),
              300 * std::min(c.dots, 10))
        << "balls on the screen";
  }
}

// The point list's dots exactly: centred on the smallest sphere round them
// (through the last three, round (8/9, 5/18, 5/18), radius 5/√18, so a
// scale of 84.85), in the order chosen (first the first of the points
// equally far from the box's centre, then the farthest from it), the double
// one once. The point cloud files hold them as they are.
TEST_F(Dotshape, PointListDotsInTheFileAndInTheCloud) {
  Write("points.csv", std::string("x,y,z\n") + POINT_LIST);  // column names first, as a spreadsheet writes
  ASSERT_EQ(Run({"--size", "100", "points.csv", "p.dot"}).status, 0);
  const std::vector<std::int16_t> words = {4, 75, -24, -24, -94, -24, -24, 75, -24, 61, 75, 61, -24};
  std::string expected;
  for (std::int16_t w : words) expected += {static_cast<char>(w & 0xFF), static_cast<char>((w >> 8) & 0xFF)};
  EXPECT_EQ(Read("p.dot"), expected);

  const std::string editor_axes = "-75 -24 -24\n94 -24 -24\n-75 61 -24\n-75 -24 61\n";
  ASSERT_EQ(Run({"p.dot", "p.xyz"}).status, 0);
  EXPECT_EQ(Read("p.xyz"), editor_axes) << "the editor's X, Y, Z";
  ASSERT_EQ(Run({"--up", "z", "p.dot", "z.xyz"}).status, 0);
  EXPECT_EQ(Read("z.xyz"), "-75 24 -24\n94 24 -24\n-75 24 61\n-75 -61 -24\n") << "Z up: X, -Z, Y";
  // Vertices alone: point-cloud programs take faces for degenerate triangles.
  ASSERT_EQ(Run({"p.dot", "p.ply"}).status, 0);
  EXPECT_EQ(Read("p.ply"),
            "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
            "end_header\n" +
                editor_axes);
  ASSERT_EQ(Run({"p.dot", "p.obj"}).status, 0);
  int vertices = 0, points = 0;
  for (const std::string& line : test_support::read_lines(dir_ / "p.obj")) {
    vertices += line.rfind("v ", 0) == 0;
    points += line.rfind("p ", 0) == 0;
    EXPECT_NE(line.rfind("f ", 0), 0u) << "no faces";
  }
  EXPECT_EQ(vertices, 4);
  EXPECT_EQ(points, 4);
}

TEST_F(Dotshape, HelpAndVersion) {
  const ProgramRun help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind(USAGE, 0), 0u) << help.out;
  EXPECT_NE(help.out.find("man dotshape"), std::string::npos);
  const ProgramRun version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("dotshape ") + PROGRAM_VERSION + "\n");
}

TEST_F(Dotshape, ErrorsSayWhatAndLeaveTheOutputAlone) {
  Write("cube.obj", CUBE_OBJ);
  Write("junk.bin", "no model at all\x01\x02");
  Write("bad.txt", "1 2 3\n4 five 6\n");
  Write("two.txt", "1 2 3\n4 5\n");
  Write("names.txt", "1 2 3\nx y z\n");
  Write("comments.txt", "# nothing but a comment\n\n");
  Write("empty.stl", "solid empty\nendsolid empty\n");
  Write("big.dot", std::string("\x65\x00", 2));
  Write("short.dot", std::string("\x02\x00\x01\x00\x02\x00\x03\x00", 8));
  Write("none.dot", std::string("\x00\x00", 2));
  Write("one.dot", std::string("\x01\x00\x01\x00\x02\x00\x03\x00", 8));
  fs::create_directory(dir_ / "folder.obj");
  fs::create_directory(dir_ / "folder.dot");
  fs::create_directory(dir_ / "dir.dot");
  fs::create_symlink("/dev/full", dir_ / "full.dot");
  const std::string usage = USAGE;
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;  // the whole of standard error
    long file_size_limit = -1;
    // clang-format off
  } cases[] = {
      {{"absent.obj", "old.dot"}, 1, "dotshape: cannot read absent.obj: Unable to open file \"absent.obj\".\n"},
      {{"junk.bin", "old.dot"}, 1,
       "dotshape: cannot read junk.bin: No suitable reader found for the file format of file \"junk.bin\".\n"},
      {{"folder.obj", "old.dot"}, 1, "dotshape: cannot read folder.obj: Is a directory\n"},
      {{"folder.dot", "old.ply"}, 1, "dotshape: cannot read folder.dot: Is a directory\n"},
      {{"bad.txt", "old.dot"}, 1, "dotshape: cannot read bad.txt: line 2 is not three numbers\n"},
      {{"two.txt", "old.dot"}, 1, "dotshape: cannot read two.txt: line 2 is not three numbers\n"},
      {{"names.txt", "old.dot"}, 1, "dotshape: cannot read names.txt: line 2 is not three numbers\n"},
      {{"absent.xyz", "old.dot"}, 1, "dotshape: cannot read absent.xyz: No such file or directory\n"},
      {{"comments.txt", "old.dot"}, 1, "dotshape: comments.txt has no vertices\n"},
      {{"empty.stl", "old.dot"}, 1, "dotshape: empty.stl has no vertices\n"},
      {{"big.dot", "old.ply"}, 1,
       "dotshape: cannot read big.dot: not a dot object file (a count of 1 to 100, then three words a dot)\n"},
      {{"short.dot", "old.ply"}, 1,
       "dotshape: cannot read short.dot: not a dot object file (a count of 1 to 100, then three words a dot)\n"},
      {{"none.dot", "old.ply"}, 1, "dotshape: cannot read none.dot: the object has no dots\n"},
      {{"cube.obj", "no/such/dir.dot"}, 1, "dotshape: cannot write no/such/dir.dot: No such file or directory\n"},
      {{"cube.obj", "old.dot"}, 1, "dotshape: cannot write old.dot: File too large\n", 100},
      {{"cube.obj", "full.dot"}, 1, "dotshape: cannot write full.dot: not a regular file\n"},
      {{"--dots", "1", "cube.obj", "dir.dot"}, 1, "dotshape: cannot write dir.dot: Is a directory\n"},
      {{"one.dot", "old.ply"}, 1, "dotshape: cannot write old.ply: File too large\n", 100},
      {{"--dots", "0", "cube.obj", "old.dot"}, 2, "dotshape: --dots takes a whole number from 1 to 100, not '0'\n" + usage},
      {{"--dots=101", "cube.obj", "old.dot"}, 2, "dotshape: --dots takes a whole number from 1 to 100, not '101'\n" + usage},
      {{"--dots", "7x", "cube.obj", "old.dot"}, 2, "dotshape: --dots takes a whole number from 1 to 100, not '7x'\n" + usage},
      {{"--size", "1023", "cube.obj", "old.dot"}, 2, "dotshape: --size takes a whole number from 1 to 1022, not '1023'\n" + usage},
      {{"--size", "0", "cube.obj", "old.dot"}, 2, "dotshape: --size takes a whole number from 1 to 1022, not '0'\n" + usage},
      {{"--max-memory", "31", "cube.obj", "old.dot"}, 2,
       "dotshape: --max-memory takes a whole number from 32 to 1048576 (MiB), not '31'\n" + usage},
      {{"--max-seconds=0", "cube.obj", "old.dot"}, 2, "dotshape: --max-seconds takes a whole number from 1 to 86400, not '0'\n" + usage},
      {{"--exclude=", "cube.obj", "old.dot"}, 2, "dotshape: --exclude takes a name\n" + usage},
      {{"--up", "x", "cube.obj", "old.dot"}, 2, "dotshape: --up takes y or z, not 'x'\n" + usage},
      {{"cube.obj", "old.dot", "--size"}, 2, "dotshape: --size needs a value\n" + usage},
      {{"--scale", "2", "cube.obj", "old.dot"}, 2, "dotshape: unknown option --scale\n" + usage},
      {{"cube.obj", "old.dot", "--help"}, 2, "dotshape: unknown option --help\n" + usage},
      {{"cube.obj"}, 2, "dotshape: an INPUT and an OUTPUT file are needed\n" + usage},
      {{"cube.obj", "old.dot", "more.dot"}, 2, "dotshape: one INPUT and one OUTPUT, no more\n" + usage},
      {{"cube.obj", "old.ply"}, 2,
       "dotshape: OUTPUT must end in .dot, or INPUT in .dot and OUTPUT in .ply, .obj or .xyz\n" + usage},
      {{"--dots", "5", "old.dot", "old.ply"}, 2,
       "dotshape: --dots and --size are for making a dot object; a point cloud takes its dots as they are\n" + usage},
  };
  // clang-format on
  for (const auto& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    Write("old.dot", "old");
    Write("old.ply", "old");
    const auto files_before = test_support::files_in(dir_.path());
    const ProgramRun run = Run(c.args, c.file_size_limit);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.substr(0, std::min(run.err.size(), c.err.size())), c.err);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), c.status == 2 ? 3 : 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Read("old.dot"), "old");
    EXPECT_EQ(Read("old.ply"), "old");
    EXPECT_EQ(test_support::files_in(dir_.path()), files_before) << "nothing made, nothing left behind";
  }
}

// --- damaged and hostile files ---------------------------------------------

// A file of a fixture: its bytes, or a FIFO, or a symbolic link to `bytes`.
struct FixtureFile {
  std::string name, bytes;
  enum Kind { Plain, Fifo, Link } kind = Plain;
};

// A cube-free model that the library would read, with a reference to `target`.
std::string ObjWithMaterials(const std::string& target) {
  return "mtllib " + target + "\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
}

// A header that promises 353,535,235,358 vertices, and then eight.
const char OUT_OF_MEMORY_OFF[] =
    "OFF\n353535235358 6 0\n-0.5 -0.5 0.5\n0.5 -0.5 0.5\n-0.5 0.5 0.5\n0.5 0.5 0.5\n"
    "-0.5 0.5 -0.5\n0.5 0.5 -0.5\n-0.5 -0.5 -0.5\n0.5 -0.5 -0.5\n";

// A model header of 152 bytes, mostly zeros, on which the library's reader
// dereferences what is not there.
std::string CrashingMdl() {
  std::string mdl(152, '\0');
  mdl.replace(0, 5, "IDST\x0a");
  mdl[0x8c] = 1;
  mdl[0x90] = '\xf4';
  return mdl;
}

// Three vertices of +infinity, as a buffer inside the file.
const char INFINITE_GLTF[] =
    R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":36,"uri":"data:application/octet-stream;base64,)"
    R"(AACAfwAAgH8AAIB/AACAfwAAgH8AAIB/AACAfwAAgH8AAIB/"}],"bufferViews":[{"buffer":0,"byteLength":36}],)"
    R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"}],)"
    R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],"nodes":[{"mesh":0}],"scenes":[{"nodes":[0]}],"scene":0})";

// A triangle whose three corners are in the buffer file `uri`.
std::string GltfWithBuffer(const std::string& uri) {
  return R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":36,"uri":")" + uri +
         R"("}],"bufferViews":[{"buffer":0,"byteLength":36}],)"
         R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,1]}],)"
         R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],"nodes":[{"mesh":0}],"scenes":[{"nodes":[0]}],"scene":0})";
}

// 41 nodes, each holding the next twice: 2^41 - 1 nodes once the library
// has copied each for every parent.
std::string NodeExplosionGltf() {
  std::string nodes;
  for (int i = 0; i < 40; ++i) nodes += "{\"children\":[" + std::to_string(i + 1) + "," + std::to_string(i + 1) + "]},";
  return R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":36,"uri":"data:application/octet-stream;base64,)"
         R"(AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}],"bufferViews":[{"buffer":0,"byteLength":36}],)"
         R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]}],)"
         R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],"nodes":[)" +
         nodes + R"({"mesh":0}],"scenes":[{"nodes":[0]}],"scene":0})";
}

// The corners as that buffer holds them.
std::string Corners(std::vector<float> xyz) {
  return std::string(reinterpret_cast<const char*>(xyz.data()), xyz.size() * sizeof(float));
}

// A glTF 2.0 buffer that names a file outside the model's folder.
const char GLTF_OUT[] =
    R"({"asset":{"version":"2.0"},"buffers":[{"uri":"../../../../../../../../etc/passwd","byteLength":36}],)"
    R"("bufferViews":[{"buffer":0,"byteLength":36}],)"
    R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,1]}],)"
    R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],"nodes":[{"mesh":0}],"scenes":[{"nodes":[0]}],"scene":0})";

// A glTF 1.0 accessor without a buffer view: a mesh without vertex positions.
const char GLTF1_WITHOUT_DATA[] =
    R"({"asset":{"version":"1.0"},"accessors":{"a":{"componentType":5126,"count":3,"type":"VEC3","byteOffset":0}},)"
    R"("meshes":{"m":{"primitives":[{"attributes":{"POSITION":"a"},"mode":4}]}},)"
    R"("nodes":{"n":{"meshes":["m"]}},"scenes":{"s":{"nodes":["n"]}},"scene":"s"})";

const char TWO_TRIANGLES[] = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\nf 2 4 3\n";

// 2,000,000 points: more than 32 MiB as the points they are.
std::string ManyPoints() {
  std::string text;
  for (int i = 0; i < 2000000; ++i) text += std::to_string(i % 1000) + " " + std::to_string(i / 1000) + " 1\n";
  return text;
}

// A binary PLY file of one triangle and a binary STL file of two, both
// ending seven bytes early (read without the library: binary_ply.h).
std::string CutBinaryPly() {
  std::string ply =
      "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
      "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n";
  const float corners[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const std::int32_t face[3] = {0, 1, 2};
  ply.append(reinterpret_cast<const char*>(corners), sizeof corners).append(1, '\3');
  ply.append(reinterpret_cast<const char*>(face), sizeof face);
  return ply.substr(0, ply.size() - 7);
}
std::string CutBinaryStl() {
  std::string stl(80, '\0');
  stl += std::string("\2\0\0\0", 4) + std::string(100, '\1');
  return stl.substr(0, stl.size() - 7);
}

std::string Lattice() {
  std::string text;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      for (int z = -1; z <= 1; ++z)
        text += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + "\n";
  return text;
}

// Under the sanitizers, what the library does on a damaged file is not
// what it does in the plain build: their allocator ends a process that asks
// for too much itself, before new's handler can see it, and what the
// library reads of memory it never wrote is theirs, not the plain build's.
// There such rows only end in one line and status 1.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

TEST_F(Dotshape, DamagedAndHostileFilesEndInOneLineOrTheirDots) {
  const std::string damaged = "; the file is damaged or not supported\n";
  const struct {
    const char* what;
    std::vector<FixtureFile> files;
    std::vector<std::string> args;
    int dots;                    // status 0 with this many dots; 0: status 1 and no output
    std::string err;             // the whole of standard error
    bool library_fault = false;  // the library's own fault (see SANITIZED)
    // clang-format off
  } rows[] = {
      {"two RAW objects: a root node with a child that is none",
       {{"two.raw", "A\n0 0 0 1 0 0 0 1 0\n\nB\n0 0 1 1 0 1 0 1 1\n"}}, {"two.raw", "out.dot"}, 100, ""},
      {"a mesh without vertex positions", {{"nodata.gltf", GLTF1_WITHOUT_DATA}}, {"nodata.gltf", "out.dot"}, 0,
       "dotshape: nodata.gltf has no vertices\n"},
      {"a face cut short, before the library triangulates it", {{"x.off", "5 3.0.4-0"}}, {"x.off", "out.dot"}, 0,
       "dotshape: cannot read x.off: a face names a vertex that is not there (the file is damaged)\n"},
      {"an object that no node places", {{"nosurfaces.ac", "AC3Db\nOBJECT poly\nnumvert 3\n0 0 0\n1 0 0\n0 1 0\nkids 0\n"}},
       {"nosurfaces.ac", "out.dot"}, 3, ""},
      {"every vertex infinite", {{"inf.gltf", INFINITE_GLTF}}, {"inf.gltf", "out.dot"}, 0,
       "dotshape: inf.gltf has no finite vertices (all are infinite or not numbers)\n"},
      {"every point at one place", {{"one.obj", "v 1 1 1\nv 1 1 1\nv 1 1 1\nf 1 2 3\n"}}, {"one.obj", "out.dot"}, 1,
       "dotshape: warning: all points of one.obj lie at one place; the object is one dot\n"},
      {"a PLY file cut before end_header", {{"cut.ply", "ply\nformat ascii 1.0\n"}}, {"cut.ply", "out.dot"}, 0,
       "dotshape: cannot read cut.ply: the PLY header has no end_header line (the file is cut short)\n"},
      {"a binary PLY file cut short", {{"cut.ply", CutBinaryPly()}}, {"cut.ply", "out.dot"}, 0,
       "dotshape: cannot read cut.ply: the file ends before all that its header lists (the file is cut short)\n"},
      {"a binary STL file cut short", {{"cut.stl", CutBinaryStl()}}, {"cut.stl", "out.dot"}, 0,
       "dotshape: cannot read cut.stl: the file ends inside a triangle (the file is cut short)\n"},
      {"a device as a point list", {{"z.xyz", "/dev/zero", FixtureFile::Link}}, {"z.xyz", "out.dot"}, 0,
       "dotshape: cannot read z.xyz: not a regular file\n"},
      {"a point list that never ends a line", {{"long.xyz", std::string(5000, '1')}}, {"long.xyz", "out.dot"}, 0,
       "dotshape: cannot read long.xyz: line 1 is longer than 4096 characters\n"},
      {"a header that asks for terabytes", {{"oom.off", OUT_OF_MEMORY_OFF}}, {"--max-memory", "64", "oom.off", "out.dot"}, 0,
       "dotshape: reading oom.off needs more than 64 MiB (--max-memory)\n", true},
      {"a file on which the library never ends", {{"h.smd", "version 1\n\nnodes\n"}}, {"--max-seconds", "1", "h.smd", "out.dot"},
       0, "dotshape: reading h.smd took longer than 1 s (--max-seconds)\n"},
      // With room enough for what it asks first (else new's handler ends it).
      {"a file on which the library crashes", {{"crash.mdl", CrashingMdl()}}, {"--max-memory", "8192", "crash.mdl", "out.dot"}, 0,
       "dotshape: the model library failed on crash.mdl (signal 11)" + damaged, true},
      {"a point at the centre", {{"line.xyz", "-1 0 0\n0 0 0\n1 0 0\n"}}, {"line.xyz", "out.dot"}, 3, ""},
      {"a 3 by 3 by 3 lattice", {{"lattice.xyz", Lattice()}}, {"--dots", "27", "lattice.xyz", "out.dot"}, 27, ""},
      // What the library may open: the model's folder and below.
      // Counted before the library makes any: at once, in little memory.
      {"a scene whose nodes hold the next twice, 41 deep", {{"boom.gltf", NodeExplosionGltf()}},
       {"--max-memory", "64", "boom.gltf", "out.dot"}, 0,
       "dotshape: cannot read boom.gltf: its scene holds nodes more than 1000000 times over (a node that several hold "
       "is copied for each)\n"},
      // An absolute path is never looked up: a file that is not there.
      {"an absolute reference", {{"abs.obj", ObjWithMaterials("/etc/passwd")}}, {"abs.obj", "out.dot"}, 100, ""},
      // Out of the folder the same way, whether the file is there or not.
      {"a reference out of the folder to a file that is there",
       {{"m/o.obj", ObjWithMaterials("../outside/secret.mtl")}, {"outside/secret.mtl", "newmtl secret\n"}},
       {"m/o.obj", "out.dot"}, 0,
       "dotshape: cannot read m/o.obj: its reference \"../outside/secret.mtl\" leads out of the model's folder\n"},
      {"a reference out of the folder to a file that is not", {{"m/o.obj", ObjWithMaterials("../outside/nothere.mtl")}},
       {"m/o.obj", "out.dot"}, 0,
       "dotshape: cannot read m/o.obj: its reference \"../outside/nothere.mtl\" leads out of the model's folder\n"},
      {"a long reference, quoted in part", {{"m/o.obj", ObjWithMaterials("../" + std::string(200, 'a'))}},
       {"m/o.obj", "out.dot"}, 0,
       "dotshape: cannot read m/o.obj: its reference \"../" + std::string(77, 'a') +
           "…\" leads out of the model's folder\n"},
      {"a reference with an escape and a backslash, each shown once", {{"m/o.obj", ObjWithMaterials("../\033[2J\\x.mtl")}},
       {"m/o.obj", "out.dot"}, 0,
       "dotshape: cannot read m/o.obj: its reference \"../\\x1b[2J\\\\x.mtl\" leads out of the model's folder\n"},
      // A model saved in a home folder reads nothing hidden beside it.
      {"a hidden folder", {{"home/m.gltf", GltfWithBuffer(".ssh/id_rsa")}, {"home/.ssh/id_rsa", std::string(36, 'k')}},
       {"home/m.gltf", "out.dot"}, 0,
       "dotshape: cannot read home/m.gltf: its reference \".ssh/id_rsa\" names a hidden file or folder\n"},
      {"a link to a hidden file",
       {{"home/m.gltf", GltfWithBuffer("key.bin")}, {"home/.ssh/id_rsa", std::string(36, 'k')},
        {"home/key.bin", ".ssh/id_rsa", FixtureFile::Link}},
       {"home/m.gltf", "out.dot"}, 0,
       "dotshape: cannot read home/m.gltf: its reference \"key.bin\" names a hidden file or folder\n"},
      {"a reference out of the folder", {{"m/up.gltf", GLTF_OUT}}, {"m/up.gltf", "out.dot"}, 0,
       "dotshape: cannot read m/up.gltf: its reference \"../../../../../../../../etc/passwd\" leads out of the model's folder\n"},
      {"a symbolic link out of the folder", {{"link.obj", ObjWithMaterials("l.mtl")}, {"l.mtl", "/etc/passwd", FixtureFile::Link}},
       {"link.obj", "out.dot"}, 0, "dotshape: cannot read link.obj: its reference \"l.mtl\" leads out of the model's folder\n"},
      {"a FIFO as a reference", {{"fifo.obj", ObjWithMaterials("f.mtl")}, {"f.mtl", "", FixtureFile::Fifo}},
       {"fifo.obj", "out.dot"}, 0, "dotshape: cannot read fifo.obj: its reference \"f.mtl\" is not a regular file\n"},
      {"a FIFO as the model", {{"f.obj", "", FixtureFile::Fifo}}, {"f.obj", "out.dot"}, 0,
       "dotshape: cannot read f.obj: not a regular file\n"},
      {"a FIFO as a point list", {{"f.xyz", "", FixtureFile::Fifo}}, {"f.xyz", "out.dot"}, 0,
       "dotshape: cannot read f.xyz: not a regular file\n"},
      {"a FIFO as a dot object", {{"f.dot", "", FixtureFile::Fifo}}, {"f.dot", "out.ply"}, 0,
       "dotshape: cannot read f.dot: not a regular file\n"},
      {"a FIFO as the output", {{"two.obj", TWO_TRIANGLES}, {"o.dot", "", FixtureFile::Fifo}}, {"two.obj", "o.dot"}, 0,
       "dotshape: cannot write o.dot: not a regular file\n"},
      // Names as a terminal may show them: one line, nothing it acts on.
      {"a name with a line end", {}, {"bad\nname.obj", "out.dot"}, 0,
       "dotshape: cannot read bad\\x0aname.obj: Unable to open file \"bad\\x0aname.obj\".\n"},
      {"a name with an escape sequence", {}, {"gone\033[2J.obj", "out.dot"}, 0,
       "dotshape: cannot read gone\\x1b[2J.obj: Unable to open file \"gone\\x1b[2J.obj\".\n"},
      {"a name that is not UTF-8", {}, {"\xff\xfe.obj", "out.dot"}, 0,
       "dotshape: cannot read \\xff\\xfe.obj: Unable to open file \"\\xff\\xfe.obj\".\n"},
      // The least memory allowed reads the smallest model.
      {"two triangles in the least memory", {{"two.obj", TWO_TRIANGLES}}, {"--max-memory", "32", "two.obj", "out.dot"},
       100, ""},
      // A list of points is read under the same limits as a model.
      {"a point list beyond the memory", {{"many.xyz", ManyPoints()}}, {"--max-memory", "32", "many.xyz", "out.dot"}, 0,
       "dotshape: reading many.xyz needs more than 32 MiB (--max-memory)\n", true},
  };
  // clang-format on
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    test_support::TempDir dir("dotshape_damaged");
    for (const FixtureFile& f : row.files) {
      fs::create_directories((dir / f.name).parent_path());
      if (f.kind == FixtureFile::Plain) std::ofstream(dir / f.name, std::ios::binary) << f.bytes;
      if (f.kind == FixtureFile::Link) fs::create_symlink(f.bytes, dir / f.name);
      if (f.kind == FixtureFile::Fifo) { ASSERT_EQ(::mkfifo((dir / f.name).c_str(), 0600), 0); }
    }
    const auto before = test_support::files_in(dir.path());
    test_support::RunOptions options;
    options.args = row.args;
    options.cwd = dir.path().string();
    const auto start = std::chrono::steady_clock::now();
    const ProgramRun run = test_support::run_program(DOTSHAPE_PATH, options);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "no hang";
    if (SANITIZED && row.library_fault) {
      EXPECT_EQ(run.err.rfind("dotshape: ", 0), 0u) << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    } else {
      EXPECT_EQ(run.err, row.err);
    }
    if (row.dots == 0) {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(test_support::files_in(dir.path()), before) << "no output, no temporary";
    } else {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(ReadDots(dir / "out.dot").size(), static_cast<std::size_t>(row.dots));
    }
  }
}

// --- choices about the model ------------------------------------------------

// A ground of two wide triangles under a cube.
const char CUBE_ON_GROUND[] =
    "o body\nv 4 4 4\nv 6 4 4\nv 6 6 4\nv 4 6 4\nv 4 4 6\nv 6 4 6\nv 6 6 6\nv 4 6 6\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n"
    "o ground_grid\nv -100 4 -100\nv 100 4 -100\nv 100 4 100\nv -100 4 100\nf 9 10 11\nf 9 11 12\n";

// A tall triangle, Z up, as AMF files have it.
const char TALL_AMF[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<amf unit=\"millimeter\"><object id=\"0\"><mesh><vertices>"
    "<vertex><coordinates><x>0</x><y>0</y><z>0</z></coordinates></vertex>"
    "<vertex><coordinates><x>1</x><y>0</y><z>0</z></coordinates></vertex>"
    "<vertex><coordinates><x>0</x><y>0</y><z>5</z></coordinates></vertex>"
    "</vertices><volume><triangle><v1>0</v1><v2>1</v2><v3>2</v3></triangle></volume></mesh></object></amf>\n";

// A tall triangle in an ASCII FBX file whose settings name its up axis (1 Y, 2 Z).
std::string TallFbx(int up_axis) {
  return "; FBX 7.4.0 project file\nFBXHeaderExtension:  {\n\tFBXHeaderVersion: 1003\n\tFBXVersion: 7400\n}\n"
         "GlobalSettings:  {\n\tVersion: 1000\n\tProperties70:  {\n\t\tP: \"UpAxis\", \"int\", \"Integer\", \"\"," +
         std::to_string(up_axis) +
         "\n\t}\n}\nObjects:  {\n\tGeometry: 1, \"Geometry::tri\", \"Mesh\" {\n\t\tVertices: *9 {\n\t\t\ta: "
         "0,0,0,1,0,0,0,0,5\n"
         "\t\t}\n\t\tPolygonVertexIndex: *3 {\n\t\t\ta: 0,1,-3\n\t\t}\n\t}\n\tModel: 2, \"Model::tri\", \"Mesh\" {\n"
         "\t\tVersion: 232\n\t}\n}\nConnections:  {\n\tC: \"OO\",1,2\n\tC: \"OO\",2,0\n}\n";
}

TEST_F(Dotshape, ExcludedNamesLinesAndUprightFormats) {
  Write("scene.obj", CUBE_ON_GROUND);
  Write("line.obj", "v 0 0 0\nv 10 0 0\nl 1 2\n");
  Write("both.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 100 0 0\nf 1 2 3\nl 1 4\n");
  Write("tall.amf", TALL_AMF);
  Write("z.fbx", TallFbx(2));
  Write("y.fbx", TallFbx(1));
  Write("tetra.stl", TetrahedronStl());
  const struct {
    std::vector<std::string> args;
    std::string out;
  } rows[] = {
      {{"scene.obj", "o.dot"}, "scene.obj: 14 triangles → 100 dots, 394 units, up y → o.dot\n"},
      {{"--exclude", "ground*", "scene.obj", "o.dot"}, "scene.obj: 12 triangles → 100 dots, 394 units, up y → o.dot\n"},
      {{"--exclude", "body", "--exclude=ground_grid", "scene.obj", "o.dot"}, ""},
      {{"line.obj", "o.dot"}, "line.obj: 1 line → 100 dots, 394 units, up y → o.dot\n"},
      {{"both.obj", "o.dot"}, "both.obj: 1 triangle and 1 line → 100 dots, 394 units, up y → o.dot\n"},
      {{"tall.amf", "o.dot"}, "tall.amf: 1 triangle → 100 dots, 394 units, up z → o.dot\n"},
      {{"--up", "y", "tall.amf", "o.dot"}, "tall.amf: 1 triangle → 100 dots, 394 units, up y → o.dot\n"},
      {{"z.fbx", "o.dot"}, "z.fbx: 1 triangle → 100 dots, 394 units, up z → o.dot\n"},
      {{"y.fbx", "o.dot"}, "y.fbx: 1 triangle → 100 dots, 394 units, up y → o.dot\n"},
      // STL, from 3D printing and CAD, is Z up unless told.
      {{"tetra.stl", "o.dot"}, "tetra.stl: 4 triangles → 100 dots, 394 units, up z → o.dot\n"},
      {{"--up", "y", "tetra.stl", "o.dot"}, "tetra.stl: 4 triangles → 100 dots, 394 units, up y → o.dot\n"},
  };
  for (const auto& row : rows) {
    std::string line;
    for (const auto& a : row.args) line += a + " ";
    SCOPED_TRACE(line);
    const ProgramRun run = Run(row.args);
    EXPECT_EQ(run.out, row.out) << run.err;
  }
  // --verbose says once what the model library's process may do here.
  const ProgramRun verbose = Run({"--verbose", "tetra.stl", "o.dot"});
  EXPECT_EQ(verbose.status, 0);
  EXPECT_EQ(std::count(verbose.err.begin(), verbose.err.end(), '\n'), 1) << verbose.err;
  EXPECT_NE(verbose.err.find("may read"), std::string::npos) << verbose.err;
  // The line's dots lie along it, evenly: 100 dots over 10 units.
  ASSERT_EQ(Run({"line.obj", "o.dot"}).status, 0);
  const std::vector<Panel> dots = ReadDots(dir_ / "o.dot");
  ASSERT_EQ(dots.size(), 100u);
  for (const Panel& d : dots) EXPECT_TRUE(d.Y == 0 && d.Z == 0) << d.X << " " << d.Y << " " << d.Z;
  EXPECT_GT(SmallestDistance(dots), 2 * 394 / 99.0 / 2);
  // Z up: the tall side stands upright (the editor's Y).
  ASSERT_EQ(Run({"tall.amf", "o.dot"}).status, 0);
  double low = 0, high = 0;
  for (const Panel& d : ReadDots(dir_ / "o.dot")) low = std::min(low, d.Y), high = std::max(high, d.Y);
  EXPECT_GT(high - low, 700);
}

// What a model reads of its folder does not depend on the working folder
// (the library looks for some references there first), and a reference
// swapped for a link out of the folder while it is opened is not followed.
TEST_F(Dotshape, ReferencesAreReadFromTheModelsFolderAlone) {
  fs::create_directories(dir_ / "scene");
  fs::create_directories(dir_ / "empty");
  Write("scene/s.lws", "LWSC\n3\n\nFirstFrame 1\nLastFrame 1\n\nLoadObjectLayer 1 cube.obj\n");
  Write("scene/cube.obj", CUBE_OBJ);
  Write("cube.obj", "v 0 0 0\nv 1 0 0\nv 0 9 0\nf 1 2 3\n");  // another cube.obj, in the working folder
  const ProgramRun here = Run({"scene/s.lws", "here.dot"});
  EXPECT_EQ(here.status, 0) << here.err;
  test_support::RunOptions elsewhere;
  elsewhere.args = {"../scene/s.lws", "../there.dot"};
  elsewhere.cwd = (dir_ / "empty").string();
  const ProgramRun there = test_support::run_program(DOTSHAPE_PATH, elsewhere);
  EXPECT_EQ(there.status, 0) << there.err;
  EXPECT_EQ(Read("here.dot"), Read("there.dot"));
  EXPECT_EQ(here.out, "scene/s.lws: 12 triangles → 100 dots, 394 units, up y → here.dot\n");

  // The buffer and a link out of the folder change places, again and again.
  fs::create_directories(dir_ / "m");
  Write("m/g.gltf", GltfWithBuffer("b.bin"));
  Write("m/b.bin", Corners({0, 0, 0, 1, 0, 0, 0, 1, 0}));
  Write("outside.bin", Corners({0, 0, 0, 1, 0, 0, 0, 0, 1}));
  ASSERT_EQ(Run({"m/g.gltf", "inside.dot"}).status, 0);
  fs::create_symlink("../outside.bin", dir_ / "m" / "swap");
  std::atomic<bool> swapping{true};
  std::thread swapper([&] {
    const std::string a = (dir_ / "m" / "b.bin").string(), b = (dir_ / "m" / "swap").string();
    while (swapping) ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
  });
  int converted = 0;
  for (int run = 0; run < 40; ++run) {
    const ProgramRun raced = Run({"m/g.gltf", "raced.dot"});
    if (raced.status != 0) continue;  // refused, or the link came first
    ++converted;
    EXPECT_EQ(Read("raced.dot"), Read("inside.dot")) << "run " << run << ": the outside file's corners";
  }
  swapping = false;
  swapper.join();
  RecordProperty("converted", converted);
}

}  // namespace
