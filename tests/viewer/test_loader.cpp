// LoadObject on the files it may meet: good ones, empty ones, and the ones
// it refuses before anything is shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "balls.h"
#include "fake_dos.h"
#include "fixedl.h"
#include "loader.h"
#include "viewer_state.h"

namespace {

using namespace kuglario;

// Packs each value as a 16-bit word, low byte first. Negative values come out in two's complement,
// so -400 gives 70 FE; bits above the sixteenth are dropped.
std::vector<std::uint8_t> Words(std::initializer_list<int> words) {
  std::vector<std::uint8_t> bytes;
  for (int w : words) {
    bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
  }
  return bytes;
}

// Builds a file whose coordinates climb by one from -400 and would wrap after 400. The count is
// not limited here, so 101 yields a complete file that is refused for its count and not for its
// length.
std::vector<std::uint8_t> FullObject(int count) {
  std::vector<std::uint8_t> bytes = Words({count});
  for (int i = 0; i < 3 * count; ++i) {
    const auto w = Words({(i % 801) - 400});
    bytes.insert(bytes.end(), w.begin(), w.end());
  }
  return bytes;
}

// Each test starts with a cleared viewer and console and a directory of its own process, removed
// again afterwards. Write reuses one file name, so a path it returned earlier holds the newest
// bytes.
class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetViewerState();
    fake_dos::Reset();
    dir_ = std::filesystem::temp_directory_path() /
           ("kuglario_loader_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::vector<std::uint8_t>& bytes) {
    const std::string path = (dir_ / "object.dot").string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // An empty vector may have a null data pointer, so the write is skipped; opening with "wb" has
    // already made the zero-length file that the empty case needs.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(Loader, AcceptedFiles) {
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int balls;
  } cases[] = {
      {"empty file", {}, 0},
      {"count 0", Words({0}), 0},
      {"one dot", Words({1, -400, 400, 7}), 1},
      {"100 dots", FullObject(100), 100},
      {"bytes after the last dot are not read", Words({1, 1, 2, 3, 99}), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetViewerState();
    // Reset assigns into the one shared state, so this reference sees whatever the load below
    // prints.
    auto& dos = fake_dos::Reset();
    ASSERT_EQ(LoadObject(Write(c.bytes).c_str()), LOAD_DONE);
    EXPECT_EQ(NumOfBalls, c.balls);
    EXPECT_EQ(dos.console, "");
  }
  // The last case's dot, and the sign and the zero fraction of -400 and 400.
  EXPECT_EQ(Ball[0].ox, IntToFixed(1));
  ASSERT_EQ(LoadObject(Write(Words({1, -400, 400, 7})).c_str()), LOAD_DONE);
  // Coordinates are 16.16 fixed point: the whole part sits above 16 fraction bits, so -400 becomes
  // -26214400.
  EXPECT_EQ(Ball[0].ox, -400 * 65536);
  EXPECT_EQ(Ball[0].oy, 400 * 65536);
  EXPECT_EQ(Ball[0].oz, 7 * 65536);
  ASSERT_EQ(LoadObject(Write(FullObject(100)).c_str()), LOAD_DONE);
  // The z of dot 99 is the word at index 3 * 99 + 2 = 299, which FullObject set to -101.
  EXPECT_EQ(Ball[99].oz, IntToFixed((299 % 801) - 400));
}

TEST_F(Loader, MissingFile) {
  auto& dos = fake_dos::Get();
  EXPECT_EQ(LoadObject((dir_ / "absent.dot").c_str()), LOAD_CANNOT_OPEN);
  EXPECT_EQ(dos.console, "\n\nCannot open input file.\n");
  EXPECT_EQ(NumOfBalls, 0);
}

// Refused with one line that says why; the object stays as it was.
TEST_F(Loader, RefusedFiles) {
  // The distance cases measure from the origin, not by axis: (600, 600, 600) lies about 1039 away
  // although each coordinate is below 1024. Messages number dots from 1, and a partly present dot
  // is not counted, so seven words after a count of 3 make 2 dots.
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* says;
  } cases[] = {
      {"count above 100", FullObject(101), "count of 101 dots"},
      {"negative count", Words({-1}), "count of -1 dots"},
      {"ends inside the count", {5}, "ends inside its count"},
      {"ends before its dots", Words({3, 1, 2, 3, 4, 5, 6, 7}), "ends after 2 of its 3 dots"},
      {"count without dots", Words({2}), "ends after 0 of its 2 dots"},
      {"a dot at the eye's distance", Words({2, 0, 0, 0, 0, 1024, 0}), "dot 2"},
      {"a dot beyond it", Words({1, 600, 600, 600}), "(600, 600, 600)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetViewerState();
    NumOfBalls = 0;
    auto& dos = fake_dos::Reset();
    EXPECT_EQ(LoadObject(Write(c.bytes).c_str()), LOAD_REFUSED);
    EXPECT_NE(dos.console.find(c.says), std::string::npos) << dos.console;
    // The first newline must also be the last character, which rules out a second line as well as
    // a missing line end.
    EXPECT_EQ(dos.console.find('\n'), dos.console.size() - 1) << "one line";
    EXPECT_EQ(NumOfBalls, 0);
    EXPECT_EQ(Ball[0].ox, 0);
  }
  // Just inside the eye's distance is shown.
  EXPECT_EQ(LoadObject(Write(Words({1, 0, 0, 1023})).c_str()), LOAD_DONE);
}

}  // namespace
