// The example objects: within what a dot object may hold, and read back by
// the viewer's loader as written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

#include "balls.h"
#include "dot_file_layout.h"
#include "fake_dos.h"
#include "file_contents.h"
#include "fixedl.h"
#include "loader.h"
#include "program_run.h"
#include "shapes.h"
#include "temp_dir.h"
#include "viewer_state.h"

namespace {

TEST(Examples, ShapesAreValidDotObjects) {
  for (const examples::Shape& shape : examples::SHAPES) {
    SCOPED_TRACE(shape.name);
    const auto dots = shape.make();
    EXPECT_GE(dots.size(), 20u);
    EXPECT_LE(dots.size(), 100u);
    // A set drops repeated triples, so its size equals the number of dots only when no two dots
    // share all three coordinates.
    std::set<std::tuple<int, int, int>> distinct;
    for (const auto& d : dots) {
      // With each axis held to 400, the farthest corner is about 693 from the origin, well inside
      // the 1024 at which the loader refuses a dot.
      for (int v : {d.x, d.y, d.z}) EXPECT_LE(std::abs(v), 400);
      distinct.insert({d.x, d.y, d.z});
    }
    EXPECT_EQ(distinct.size(), dots.size()) << "no dot twice";
  }
}

TEST(Examples, FileLayoutIsLittleEndianWords) {
  // The count 2 comes first, then x, y and z of each dot, low byte first: 400 is 0x0190, stored as
  // 90 01, and -400 is 0xFE70, stored as 70 FE.
  const std::vector<std::uint8_t> expected = {2, 0, 1, 0, 0xFF, 0xFF, 0x90, 0x01, 0x70, 0xFE, 0, 0, 0, 0};
  EXPECT_EQ(dot_file::file_of({{1, -1, 400}, {-400, 0, 0}}), expected);
}

TEST(Examples, TheViewerLoadsEachFile) {
  // The process id keeps test processes that run at the same time apart; within one run, each
  // shape overwrites the same file.
  const auto path =
      std::filesystem::temp_directory_path() / ("kuglario_example_" + std::to_string(::getpid()) + ".dot");
  for (const examples::Shape& shape : examples::SHAPES) {
    SCOPED_TRACE(shape.name);
    ResetViewerState();
    fake_dos::Reset();
    const auto dots = shape.make();
    ASSERT_TRUE(examples::WriteDotFile(path.string(), dots));
    // Two bytes for the count and three 16-bit words for each dot, so 20 dots make 122 bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 2 + 6 * dots.size());
    ASSERT_EQ(kuglario::LoadObject(path.c_str()), kuglario::LOAD_DONE);
    ASSERT_EQ(kuglario::NumOfBalls, static_cast<int>(dots.size()));
    // The last dot is the one to check, since a wrong offset or stride while reading would have
    // shifted it.
    const auto& last = kuglario::Ball[dots.size() - 1];
    EXPECT_EQ(last.ox, IntToFixed(dots.back().x));
    EXPECT_EQ(last.oy, IntToFixed(dots.back().y));
    EXPECT_EQ(last.oz, IntToFixed(dots.back().z));
  }
  std::filesystem::remove(path);
}

// What the build runs: every example, and the model for dotshape as a
// plain text file (LF line ends, as OBJ files are).
TEST(Examples, TheGeneratorWritesEveryFile) {
  test_support::TempDir dir("make_examples");
  test_support::RunOptions options;
  options.args = {dir.path().string()};
  const test_support::ProgramRun run = test_support::run_program(MAKE_EXAMPLES, options);
  ASSERT_EQ(run.status, 0) << run.err;
  for (const examples::Shape& shape : examples::SHAPES)
    EXPECT_EQ(test_support::read_bytes(dir / (std::string(shape.name) + ".dot")), dot_file::file_of(shape.make()))
        << shape.name;
  const std::string model = test_support::read_file(dir / "goblet.obj");
  // The newline before the f matches a face record only at the start of a line, not an f inside a
  // name or comment.
  EXPECT_NE(model.find("\nf "), std::string::npos);
  EXPECT_EQ(model.find('\r'), std::string::npos) << "CR in the model";
}

}  // namespace
