// The viewer on the emulated PC, in-process: the fades on the DAC and the
// virtual clock, the frame's drawing on the pages, and main's sequence.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ballframe.h"
#include "balls.h"
#include "dos.h"
#include "fades.h"
#include "file_contents.h"
#include "fixedl.h"
#include "graphpal.h"
#include "keyboard.h"
#include "kuglario.h"
#include "machine.h"
#include "modex.h"
#include "sprite.h"
#include "temp_dir.h"
#include "viewer_state.h"

namespace {

using namespace kuglario;
namespace fs = std::filesystem;

constexpr double TEXT_REFRESH_S = 1.0 / 70, GRAPHICS_REFRESH_S = 1.0 / 60;

double Seconds(std::int64_t ns) { return static_cast<double>(ns) / 1e9; }

std::array<std::uint8_t, 768> Dac() {
  std::array<std::uint8_t, 768> d;
  std::copy(pc::dac_registers(), pc::dac_registers() + 768, d.begin());
  return d;
}

int SpritePixel(int row, int col) { return bitmap[2 + (col % 4) * 175 + row * 7 + col / 4]; }

class OnThePc : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::reset_for_test();
    InitSinCosTables();
    ResetViewerState();
  }
};

// A fade of speed s takes 64 x s retraces of the 70 Hz text display (the
// first may come at once, within one refresh) and ends on its target.
TEST_F(OnThePc, FadesTakeTheirRetracesAndEndOnTheirTarget) {
  std::array<unsigned char, 768> target;
  for (int i = 0; i < 768; ++i) target[i] = static_cast<unsigned char>(i % 64);
  for (int speed : {0, 1, 2}) {
    SCOPED_TRACE(speed);
    pc::reset_for_test();
    std::int64_t t0 = pc::clock_ns();
    FadeInPalette(target.data(), speed);
    if (speed == 0) { EXPECT_EQ(pc::clock_ns(), t0); }
    EXPECT_NEAR(Seconds(pc::clock_ns() - t0), 64 * speed * TEXT_REFRESH_S, TEXT_REFRESH_S);
    EXPECT_EQ(Dac(), target);

    t0 = pc::clock_ns();
    FadeOutPalette(speed);
    EXPECT_NEAR(Seconds(pc::clock_ns() - t0), 64 * speed * TEXT_REFRESH_S, TEXT_REFRESH_S);
    EXPECT_EQ(Dac(), (std::array<std::uint8_t, 768>{}));
  }
}

// Each wait ends as a retrace begins, one text-mode refresh after the last.
TEST_F(OnThePc, WaitVerticalRetraceEndsAtTheStartOfTheNextRetrace) {
  WaitVerticalRetrace();
  const std::int64_t first = pc::clock_ns();
  for (int i = 1; i <= 3; ++i) {
    WaitVerticalRetrace();
    EXPECT_NEAR(Seconds(pc::clock_ns() - first), i * TEXT_REFRESH_S, 1e-6);
  }
}

TEST_F(OnThePc, GetAndSetPaletteGoThroughTheDac) {
  const auto power_on = Dac();
  std::array<unsigned char, 768> saved{};
  GetPalette(saved.data());
  EXPECT_EQ(saved, power_on);
  const std::int64_t t0 = pc::clock_ns();
  SetPalette(current_palette);
  EXPECT_EQ(pc::clock_ns(), t0) << "no wait";
  EXPECT_EQ(Dac(), (std::array<std::uint8_t, 768>{}));
}

class Frames : public OnThePc {
 protected:
  void SetUp() override {
    OnThePc::SetUp();
    x_set_mode(1, 320);
    x_set_doublebuffer(240);
  }
  static void Place(int i, int x, int y, int z) {
    Ball[i].ox = IntToFixed(x);
    Ball[i].oy = IntToFixed(y);
    Ball[i].oz = IntToFixed(z);
  }
  // The hidden page against the sprite's cell placed at the ball's centre
  // (clipped), 0 everywhere else.
  static void ExpectBallsAt(std::initializer_list<std::pair<int, int>> centres) {
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) {
        int expected = 0;
        for (auto [cx, cy] : centres) {
          const int col = x - (cx - 12), row = y - (cy - 12);
          if (col >= 0 && col < 28 && row >= 0 && row < 25 && SpritePixel(row, col) != 0)
            expected = SpritePixel(row, col);
        }
        ASSERT_EQ(pc::page_pixel(HiddenPageOffs, x, y), expected) << "at " << x << "," << y;
      }
  }
};

TEST_F(Frames, DrawsFarToNearAndErasesTwoFramesLater) {
  NumOfBalls = 2;
  Place(0, 0, 100, 0);  // nearer, drawn last, over the other
  Place(1, -40, 0, 0);  // sx 170
  UpdateBalls();
  ExpectBallsAt({{170, 120}, {160, 120}});
  x_page_flip(0, 0);

  NumOfBalls = 0;  // the next two frames draw nothing; the second erases the first's balls
  UpdateBalls();
  x_page_flip(0, 0);
  UpdateBalls();
  ExpectBallsAt({});
}

// Cells that cross an edge show their part on the page and nothing wraps
// to the other side or onto the other page.
TEST_F(Frames, BallsAtTheEdgesAreClipped) {
  const struct {
    const char* name;
    int x, y, z;
    int sx, sy;
  } cases[] = {
      {"left", 632, 0, 0, 2, 120},
      {"right", -640, 0, 0, 320, 120},
      {"bottom", 0, 0, -500, 160, 245},
      {"top-left, (400, 400, 400)", 400, 400, 400, -5, -45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    NumOfBalls = 1;
    Place(0, c.x, c.y, c.z);
    UpdateBalls();
    ASSERT_EQ(Ball[0].sx, c.sx);
    ASSERT_EQ(Ball[0].sy, c.sy);
    ExpectBallsAt({{c.sx, c.sy}});
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) ASSERT_EQ(pc::page_pixel(VisiblePageOffs, x, y), 0) << x << "," << y;
  }
}

class Sequence : public ::testing::Test {
 protected:
  void SetUp() override { ResetViewerState(); }
  std::string Object(std::vector<int> words) {
    const fs::path path = dir_ / "object.dot";
    test_support::write_bytes(path, test_support::words_le(words));
    return path.string();
  }
  int Main(std::vector<std::string> args, const std::string& keys) {
    pc::HeadlessOptions options;
    options.keys = keys;
    options.snapshot_dir = dir_.path().string();
    options.on_idle_limit = [] { throw std::runtime_error("the viewer waited for a key that never came"); };
    pc::reset_for_test(options);
    power_on_dac_ = Dac();
    args.insert(args.begin(), "KUGLARIO");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return kuglario::main(static_cast<int>(args.size()), argv.data());
  }
  std::array<std::uint8_t, 768> power_on_dac_{};
  test_support::TempDir dir_{"kuglario_seq"};
};

// A key typed before the animation waits: exactly one frame, drawn with the
// angles advanced once. Every phase's time adds up on the virtual clock.
TEST_F(Sequence, PhasesInOrderWithOneFrameForAnEarlyKey) {
  const std::string file = Object({1, 0, 0, 0});
  ASSERT_EQ(Main({file}, "x"), 0);
  EXPECT_EQ(XAngle, 6);
  EXPECT_EQ(YAngle, 4);
  EXPECT_EQ(ZAngle, 3);
  EXPECT_TRUE(pc::in_text_mode());
  EXPECT_EQ(pc::text_row(0), "We hope this has been a 'moving' experience.");
  EXPECT_EQ(pc::cursor_row(), 0);
  EXPECT_EQ(pc::cursor_col(), 44);
  EXPECT_EQ(pc::cursor_type(), 2);
  EXPECT_EQ(Dac(), power_on_dac_) << "the closing line fades in to the saved palette";
  // Title: 128 + 128 retraces at 70 Hz and 1 s; graphics: the palette, 1 s and
  // one frame at 60 Hz; closing: 1 s and 64 retraces.
  const double expected = 256 * TEXT_REFRESH_S + 1 + 1 + 2 * GRAPHICS_REFRESH_S + 1 + 64 * TEXT_REFRESH_S;
  EXPECT_NEAR(Seconds(pc::clock_ns()), expected, 3 * GRAPHICS_REFRESH_S);
}

TEST_F(Sequence, TitleScreenAndAnimationSnapshots) {
  const std::string file = Object({2, 0, 0, 0, 100, 0, 0});
  ASSERT_EQ(Main({file, "ignored.dot"}, "{wait 2500ms}{snap title}{wait 4s}{snap balls}{wait 1s}x"), 0);

  const std::vector<std::string> rows = test_support::read_lines(dir_ / "title.txt");
  const std::string indent(26, ' ');
  const std::vector<std::string> box = {
      indent + "┌──────────────────────────────┐", indent + "│           KUGLARIO           │",
      indent + "│ Dot-object tool chain, 2026  │", indent + "│ Code written by the project  │",
      indent + "│  Balls drawn by the project  │", indent + "└──────────────────────────────┘",
  };
  ASSERT_GE(rows.size(), 14u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(rows[i], "") << i;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(rows[8 + i], box[i]);
  EXPECT_TRUE(fs::exists(dir_ / "balls.png"));
}

TEST_F(Sequence, ObjectWithoutBallsRunsEveryPhase) {
  ASSERT_EQ(Main({Object({0})}, "{wait 7s}x"), 0);
  EXPECT_EQ(pc::text_row(0), "We hope this has been a 'moving' experience.");
}

TEST_F(Sequence, SecondCodeOfAKeyStaysInTheBuffer) {
  ASSERT_EQ(Main({Object({1, 0, 0, 0})}, "{F1}"), 0);
  ASSERT_NE(dos::kbhit(), 0);
  EXPECT_EQ(dos::getch(), 59);
}

// Refused before the screen changes: the message is all there is.
TEST_F(Sequence, FailuresLeavePaletteAndCursorAlone) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> rows;
  } cases[] = {
      {"no argument", {}, {"┌──────────┐", "│ KUGLARIO │", "└──────────┘", "Syntax: KUGLARIO filename.DOT", ""}},
      {"missing file", {"absent.dot"}, {"", "", "Cannot open input file.", "Error: could not find that file.", ""}},
      {"refused file", {"short.dot"}, {"Error: 'short.dot' ends inside its count of dots.", ""}},
  };
  std::ofstream("short.dot") << 'x';
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Main(c.args, ""), 1);
    for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(pc::text_row(static_cast<int>(i)), c.rows[i]) << i;
    EXPECT_EQ(Dac(), power_on_dac_);
    EXPECT_EQ(pc::cursor_type(), 2);
    EXPECT_EQ(pc::clock_ns(), 0);
  }
  std::remove("short.dot");
}

}  // namespace
