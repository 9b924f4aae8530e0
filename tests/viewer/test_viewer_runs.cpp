// The built viewer, run headless as a user would run it: its console output,
// its exit status, what its screen shows in snapshots, and its recording.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sprite.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Png {
  int width = 0, height = 0;
  bool palettized = false;
  std::vector<std::uint8_t> pixels;   // indices, row by row
  std::vector<png_color> palette;
  int at(int x, int y) const { return pixels[y * width + x]; }
};

Png ReadPng(const fs::path& path) {
  Png png;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return png;
  png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(p);
  if (setjmp(png_jmpbuf(p))) {
    png_destroy_read_struct(&p, &info, nullptr);
    std::fclose(f);
    return Png{};
  }
  png_init_io(p, f);
  png_read_info(p, info);
  png.width = static_cast<int>(png_get_image_width(p, info));
  png.height = static_cast<int>(png_get_image_height(p, info));
  png.palettized = png_get_color_type(p, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(p, info) == 8;
  png_colorp colours = nullptr;
  int n = 0;
  if (png_get_PLTE(p, info, &colours, &n)) png.palette.assign(colours, colours + n);
  png.pixels.resize(static_cast<std::size_t>(png.width) * png.height);
  std::vector<png_bytep> rows(png.height);
  for (int y = 0; y < png.height; ++y) rows[y] = png.pixels.data() + y * png.width;
  png_read_image(p, rows.data());
  png_destroy_read_struct(&p, &info, nullptr);
  std::fclose(f);
  return png;
}

int SpritePixel(int row, int col) {
  return kuglario::bitmap[2 + (col % 4) * 175 + row * 7 + col / 4];
}

class ViewerRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kuglario_runs_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "snap");
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path WriteObject(const std::string& name, const std::vector<int>& words) {
    std::string bytes;
    for (int w : words) {
      bytes += static_cast<char>(w & 0xFF);
      bytes += static_cast<char>((w >> 8) & 0xFF);
    }
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }

  Outcome Viewer(const std::string& args, const std::string& keys, const std::string& settings = "") {
    const std::string command = "cd '" + dir_.string() + "' && " + settings +
                                " DOSVGA_DISPLAY=headless DOSVGA_IDLE_LIMIT=5 DOSVGA_KEYS='" + keys +
                                "' DOSVGA_SNAPSHOT=snap '" KUGLARIO_PATH "' " + args +
                                " > out.txt 2> err.txt";
    Outcome run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(dir_ / "out.txt");
    run.err = ReadFile(dir_ / "err.txt");
    return run;
  }
  fs::path dir_;
};

constexpr const char* kClosing = "We hope this has been a 'moving' experience.";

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
    const Outcome run = Viewer(c.args, "");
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
  const Outcome run = Viewer("one.dot", "{wait 2500ms}{snap title}{wait 2700ms}{snap blank}{wait 3s}{snap ball}x");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(kClosing), std::string::npos) << run.out;

  const std::string title = ReadFile(dir_ / "snap" / "title.txt");
  EXPECT_NE(title.find("\n                          │           KUGLARIO           │\n"), std::string::npos)
      << title;

  const Png blank = ReadPng(dir_ / "snap" / "blank.png");
  ASSERT_EQ(blank.pixels.size(), 320u * 240);
  for (std::uint8_t p : blank.pixels) ASSERT_EQ(p, 0);
  ASSERT_GE(blank.palette.size(), 38u);
  EXPECT_EQ(blank.palette[37].red, (47 * 255 + 31) / 63) << "the graphics palette is loaded before the pause";

  const Png png = ReadPng(dir_ / "snap" / "ball.png");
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
  const Outcome run = Viewer("'" EXAMPLES_DIR "/cube.dot'", "{wait 8s}{snap cube}x");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(kClosing), std::string::npos);
  const Png png = ReadPng(dir_ / "snap" / "cube.png");
  ASSERT_EQ(png.pixels.size(), 320u * 240);
  std::set<int> allowed = {0};
  for (int i = 2; i < 702; ++i) allowed.insert(kuglario::bitmap[i]);
  int covered = 0;
  for (std::uint8_t p : png.pixels) {
    ASSERT_TRUE(allowed.count(p)) << int(p);
    covered += p != 0;
  }
  EXPECT_GT(covered, 4000) << "many balls, overlapping";
}

// As `make run` records it without a display: the whole run, on the
// virtual clock, with about six seconds of turning balls in it.
TEST_F(ViewerRuns, RecordedRunHoldsTheAnimationForAsLongAsItRan) {
  const Outcome run = Viewer("'" EXAMPLES_DIR "/torus.dot'", "{wait 12s}x", "DOSVGA_RECORD=run.gif");
  ASSERT_EQ(run.status, 0) << run.err;
  int error = 0;
  GifFileType* gif = DGifOpenFileName((dir_ / "run.gif").c_str(), &error);
  ASSERT_NE(gif, nullptr) << GifErrorString(error);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  int total_cs = 0, ball_frames = 0;
  for (int i = 0; i < gif->ImageCount; ++i) {
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    total_cs += gcb.DelayTime;
    // The fades recolour, and so store, the whole canvas; a turn of the
    // balls under a steady palette stores only what moved.
    const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
    ball_frames += d.Width * d.Height < 640 * 480;
  }
  DGifCloseFile(gif, &error);
  // The key comes at 12 s; the closing line's fade follows it.
  EXPECT_GE(total_cs, 1200);
  EXPECT_LE(total_cs, 1200 + 300);
  EXPECT_GE(ball_frames, 6 * 25) << "a picture at least every 4/100 s for six seconds";
}

// Dots just short of the eye's distance come within a unit of the eye as
// they turn; the frames go on and the program ends normally.
TEST_F(ViewerRuns, DotsNearTheEyeDistanceAreShownWithoutHarm) {
  WriteObject("near.dot", {5, 0, 1023, 0, 1023, 0, 0, 0, 0, 1023, 0, -1023, 0, 590, 590, 590});
  const Outcome run = Viewer("near.dot", "{wait 20s}x");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(kClosing), std::string::npos);
}

// An empty file, named without an extension: opened as named, no balls.
TEST_F(ViewerRuns, EmptyObjectShowsABlackScreen) {
  WriteObject("empty", {});
  const Outcome run = Viewer("empty", "{wait 8s}{snap black}x");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(kClosing), std::string::npos);
  const Png png = ReadPng(dir_ / "snap" / "black.png");
  ASSERT_EQ(png.pixels.size(), 320u * 240);
  for (std::uint8_t p : png.pixels) ASSERT_EQ(p, 0);
}

}  // namespace
