// The viewer in its window on a private Xvfb, on the real clock: the balls
// on the screen during the animation, a key typed into the window ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "file_contents.h"
#include "graphpal.h"
#include "sprite.h"
#include "temp_dir.h"
#include "x_session.h"

namespace {

namespace fs = std::filesystem;
using window_test::Rgb;

using test_support::read_file;

TEST(ViewerWindow, ShowsTheBallAndEndsOnAKey) {
  window_test::XSession x;
  ASSERT_TRUE(x.ok()) << "Xvfb did not start";
  const test_support::TempDir scratch("kuglario_window");
  const fs::path& dir = scratch.path();
  {
    const char one_ball[] = {1, 0, 0, 0, 0, 0, 0, 0};  // one dot at the origin
    std::ofstream(dir / "one.dot", std::ios::binary).write(one_ball, sizeof one_ball);
  }
  const pid_t pid =
      window_test::spawn({KUGLARIO_PATH, "one.dot"}, {"DISPLAY=" + x.name(), "DOSVGA_DISPLAY=window", "DOSVGA_SCALE=2"},
                         dir.string(), (dir / "out.txt").string(), (dir / "err.txt").string());
  const Window window = x.find_window("KUGLARIO", 30);
  ASSERT_NE(window, 0u);
  x.focus(window);

  // The title takes about 5.7 s; then the ball sits at the centre of the
  // picture, its centre pixel in the palette's colour.
  std::this_thread::sleep_for(std::chrono::milliseconds(7500));
  int wx, wy, ww, wh;
  ASSERT_TRUE(x.geometry(window, wx, wy, ww, wh));
  const int centre = kuglario::bitmap[2 + (12 % 4) * 175 + 12 * 7 + 12 / 4];
  const auto eight = [](int v) { return (v * 255 + 31) / 63; };
  const Rgb expected{eight(kuglario::palette[3 * centre]), eight(kuglario::palette[3 * centre + 1]),
                     eight(kuglario::palette[3 * centre + 2])};
  // Pixel (160, 120) of the picture, doubled, in the middle of the window's black borders.
  EXPECT_EQ(x.screen_pixel(wx + ww / 2 + 1, wy + wh / 2 + 1), expected);

  ASSERT_TRUE(x.xdotool("key x"));
  EXPECT_EQ(window_test::wait_exit(pid, 15), 0) << read_file(dir / "err.txt");
  EXPECT_NE(read_file(dir / "out.txt").find("We hope this has been a 'moving' experience."), std::string::npos);
}

}  // namespace
