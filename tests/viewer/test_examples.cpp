// The example objects: within what a dot object may hold, and read back by
// the viewer's loader as written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

#include "balls.h"
#include "fake_dos.h"
#include "fixedl.h"
#include "loader.h"
#include "shapes.h"
#include "viewer_state.h"

namespace {

TEST(Examples, ShapesAreValidDotObjects) {
  for (const examples::Shape& shape : examples::kShapes) {
    SCOPED_TRACE(shape.name);
    const auto dots = shape.make();
    EXPECT_GE(dots.size(), 20u);
    EXPECT_LE(dots.size(), 100u);
    std::set<std::tuple<int, int, int>> distinct;
    for (const auto& d : dots) {
      for (int v : {d.x, d.y, d.z}) EXPECT_LE(std::abs(v), 400);
      distinct.insert({d.x, d.y, d.z});
    }
    EXPECT_EQ(distinct.size(), dots.size()) << "no dot twice";
  }
}

TEST(Examples, FileLayoutIsLittleEndianWords) {
  const std::vector<std::uint8_t> expected = {2, 0, 1, 0, 0xFF, 0xFF, 0x90, 0x01, 0x70, 0xFE, 0, 0, 0, 0};
  EXPECT_EQ(examples::DotFileBytes({{1, -1, 400}, {-400, 0, 0}}), expected);
}

TEST(Examples, TheViewerLoadsEachFile) {
  const auto path = std::filesystem::temp_directory_path() / ("kuglario_example_" + std::to_string(::getpid()) + ".dot");
  for (const examples::Shape& shape : examples::kShapes) {
    SCOPED_TRACE(shape.name);
    ResetViewerState();
    fake_dos::Reset();
    const auto dots = shape.make();
    ASSERT_TRUE(examples::WriteDotFile(path.string(), dots));
    EXPECT_EQ(std::filesystem::file_size(path), 2 + 6 * dots.size());
    ASSERT_EQ(kuglario::LoadObject(path.c_str()), kuglario::LOAD_DONE);
    ASSERT_EQ(kuglario::NumOfBalls, static_cast<int>(dots.size()));
    const auto& last = kuglario::Ball[dots.size() - 1];
    EXPECT_EQ(last.ox, IntToFixed(dots.back().x));
    EXPECT_EQ(last.oy, IntToFixed(dots.back().y));
    EXPECT_EQ(last.oz, IntToFixed(dots.back().z));
  }
  std::filesystem::remove(path);
}

}  // namespace
