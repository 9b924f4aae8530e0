// The built viewer, run headless as a user would run it: its console output,
// its exit status, what its screen shows in snapshots, and its recording.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "file_contents.h"
#include "gif_file.h"
#include "golden_image.h"
#include "png_image.h"
#include "program_run.h"
#include "sprite.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

using test_support::PngImage;
using test_support::ProgramRun;
using test_support::read_file;
using test_support::read_png;

int SpritePixel(int row, int col) { return kuglario::bitmap[2 + (col % 4) * 175 + row * 7 + col / 4]; }

class ViewerRuns : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_ / "snap"); }

  fs::path WriteObject(const std::string& name, const std::vector<int>& words) {
    test_support::write_bytes(dir_ / name, test_support::words_le(words));
    return dir_ / name;
  }

  // The viewer with `file` as its argument (none when empty), in the test's directory.
  ProgramRun Viewer(const std::string& file, const std::string& keys, const std::string& setting = "") {
    test_support::RunOptions options;
    if (!file.empty()) options.args = {file};
    options.cwd = dir_.path().string();
    options.settings = {"DOSVGA_DISPLAY=headless", "DOSVGA_IDLE_LIMIT=5", "DOSVGA_KEYS=" + keys,
                        "DOSVGA_SNAPSHOT=snap"};
    if (!setting.empty()) options.settings.push_back(setting);
    return test_support::run_program(KUGLARIO_PATH, options);
  }
  test_support::TempDir dir_{"kuglario_runs"};
};

constexpr const char* CLOSING = "We hope this has been a 'moving' experience.";

TEST_F(ViewerRuns, RefusalsEndWithStatusOneBeforeTheScreenIsUsed) {
  WriteObject("big.dot", {101});
  const struct {
    const char* args;
    std::string out;
  } cases[] = {
      {"", "┌──────────┐\n│ KUGLARIO │\n└──────────┘\nSyntax: KUGLARIO filename.DOT\n\n"},
      {"absent.dot", "\n\nCannot open input file.\nError: could not find that file.\n"},
      {"big.dot", "Error: 'big.dot' has a count of 101 dots; a dot object holds 0 to 100.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const ProgramRun run = Viewer(c.args, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, c.out);
    EXPECT_FALSE(fs::exists(dir_ / "snap" / "exit.png")) << "the screen was never used";
  }
}

// One ball at the origin stays at the centre whatever the angles: the
// snapshot must show the sprite's cell there and nothing else.
TEST_F(ViewerRuns, OneBallAtTheCentre) {
  WriteObject("one.dot", {1, 0, 0, 0});
  // The title is in full view from about 1.8 s to 2.8 s; the graphics screen
  // stays black from about 4.7 s to 5.7 s, then the balls turn.
  const ProgramRun run = Viewer("one.dot", "{wait 2500ms}{snap title}{wait 2700ms}{snap blank}{wait 3s}{snap ball}x");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(CLOSING), std::string::npos) << run.out;

  const std::string title = read_file(dir_ / "snap" / "title.txt");
  EXPECT_NE(title.find("\n                          │           KUGLARIO           │\n"), std::string::npos) << title;
  EXPECT_TRUE(test_support::matches_golden(dir_ / "snap" / "title.png", "kuglario_title"));

  const PngImage blank = read_png(dir_ / "snap" / "blank.png");
  ASSERT_EQ(blank.pixels.size(), 320u * 240);
  for (std::uint8_t p : blank.pixels) ASSERT_EQ(p, 0);
  ASSERT_GE(blank.palette.size(), 38u);
  EXPECT_EQ(blank.palette[37].red, (47 * 255 + 31) / 63) << "the graphics palette is loaded before the pause";

  const PngImage png = read_png(dir_ / "snap" / "ball.png");
  ASSERT_EQ(png.width, 320);
  ASSERT_EQ(png.height, 240);
  ASSERT_TRUE(png.palettized);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool in_cell = x >= 148 && x < 176 && y >= 108 && y < 133;
      const int expected = in_cell ? SpritePixel(y - 108, x - 148) : 0;
      ASSERT_EQ(png.at(x, y), expected) << "at " << x << "," << y;
    }
}

TEST_F(ViewerRuns, ExampleCubeShowsOnlyBallColours) {
  const ProgramRun run = Viewer(EXAMPLES_DIR "/cube.dot", "{wait 8s}{snap cube}x");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(CLOSING), std::string::npos);
  const PngImage png = read_png(dir_ / "snap" / "cube.png");
  ASSERT_EQ(png.pixels.size(), 320u * 240);
  std::set<int> allowed = {0};
  for (int i = 2; i < 702; ++i) allowed.insert(kuglario::bitmap[i]);
  int covered = 0;
  for (std::uint8_t p : png.pixels) {
    ASSERT_TRUE(allowed.count(p)) << int(p);
    covered += p != 0;
  }
  EXPECT_GT(covered, 4000) << "many balls, overlapping";
  EXPECT_TRUE(test_support::matches_golden(dir_ / "snap" / "cube.png", "kuglario_cube"));
}

// As `make run` records it without a display: the whole run, on the
// virtual clock, with about six seconds of turning balls in it.
TEST_F(ViewerRuns, RecordedRunHoldsTheAnimationForAsLongAsItRan) {
  const ProgramRun run = Viewer(EXAMPLES_DIR "/torus.dot", "{wait 12s}x", "DOSVGA_RECORD=run.gif");
  ASSERT_EQ(run.status, 0) << run.err;
  const test_support::GifFile gif = test_support::read_gif(dir_ / "run.gif");
  ASSERT_TRUE(gif.read);
  int total_cs = 0, ball_frames = 0;
  for (const test_support::GifImage& image : gif.images) {
    total_cs += image.delay_cs;
    // The fades recolour, and so store, the whole canvas; a turn of the
    // balls under a steady palette stores only what moved.
    ball_frames += image.width * image.height < 640 * 480;
  }
  // The key comes at 12 s; the closing line's fade follows it.
  EXPECT_GE(total_cs, 1200);
  EXPECT_LE(total_cs, 1200 + 300);
  EXPECT_GE(ball_frames, 6 * 25) << "a picture at least every 4/100 s for six seconds";
}

// Dots just short of the eye's distance come within a unit of the eye as
// they turn; the frames go on and the program ends normally.
TEST_F(ViewerRuns, DotsNearTheEyeDistanceAreShownWithoutHarm) {
  WriteObject("near.dot", {5, 0, 1023, 0, 1023, 0, 0, 0, 0, 1023, 0, -1023, 0, 590, 590, 590});
  const ProgramRun run = Viewer("near.dot", "{wait 20s}x");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(CLOSING), std::string::npos);
}

// An empty file, named without an extension: opened as named, no balls.
TEST_F(ViewerRuns, EmptyObjectShowsABlackScreen) {
  WriteObject("empty", {});
  const ProgramRun run = Viewer("empty", "{wait 8s}{snap black}x");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(CLOSING), std::string::npos);
  const PngImage png = read_png(dir_ / "snap" / "black.png");
  ASSERT_EQ(png.pixels.size(), 320u * 240);
  for (std::uint8_t p : png.pixels) ASSERT_EQ(p, 0);
}

}  // namespace
