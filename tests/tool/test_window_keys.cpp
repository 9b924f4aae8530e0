// The window's own keys on a desktop with a window manager (openbox, which
// takes PrintScreen for itself): Ctrl+F5 saves a screenshot, Ctrl+F6 starts
// and stops a GIF recording into a new numbered file. Neither reaches the program.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "file_contents.h"
#include "gif_file.h"
#include "temp_dir.h"
#include "x_session.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const TITLE = "WINDOW_PROBE";

// Waits up to `seconds` for `done`.
template <typename Condition>
bool eventually(Condition done, double seconds = 15) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

int gif_frames(const fs::path& path) {
  const test_support::GifFile gif = test_support::read_gif(path);
  return gif.read ? static_cast<int>(gif.images.size()) : -1;
}

// The client window under the manager's frame, found by its title.
Window managed_window(XSession& x, double seconds) {
  Window found = 0;
  eventually(
      [&] {
        const std::string command = "DISPLAY=" + x.name() + " xdotool search --onlyvisible --name '^" + TITLE + "$'";
        if (std::FILE* p = popen(command.c_str(), "r")) {
          unsigned long id = 0;
          if (std::fscanf(p, "%lu", &id) == 1) found = id;
          pclose(p);
        }
        return found != 0;
      },
      seconds);
  return found;
}

TEST(WindowKeys, CtrlF5SavesAScreenshotAndCtrlF6RecordsAGifUnderAWindowManager) {
  XSession x;
  ASSERT_TRUE(x.ok()) << "Xvfb did not start";
  const test_support::TempDir dir("window_keys");
  const pid_t manager = spawn({OPENBOX, "--sm-disable"}, {"DISPLAY=" + x.name()}, dir.path().string(),
                              (dir / "openbox.txt").string(), (dir / "openbox.txt").string());
  // A recording already there keeps its bytes: the new one takes the next number.
  std::ofstream(dir / "window_probe-001.gif") << "a recording of the user's";

  const pid_t probe = spawn({PROBE_PATH, "keys", "keys.txt"}, {"DISPLAY=" + x.name(), "DOSVGA_DISPLAY=window"},
                            dir.path().string(), "", (dir / "stderr.txt").string());
  const Window window = managed_window(x, 30);
  ASSERT_NE(window, 0u) << "the probe said: " << test_support::read_file(dir / "stderr.txt")
                        << "\nopenbox said: " << test_support::read_file(dir / "openbox.txt");
  ASSERT_TRUE(x.xdotool("windowactivate --sync " + std::to_string(window)));
  std::this_thread::sleep_for(500ms);

  ASSERT_TRUE(x.xdotool("key ctrl+F5"));
  EXPECT_TRUE(eventually([&] { return fs::exists(dir / "window_probe-001.png"); }));
  EXPECT_TRUE(eventually([&] { return x.title(window) == std::string(TITLE) + " - saved window_probe-001.png"; }))
      << x.title(window);

  ASSERT_TRUE(x.xdotool("key ctrl+F6"));
  EXPECT_TRUE(eventually([&] { return x.title(window) == std::string(TITLE) + " - recording window_probe-002.gif"; }))
      << x.title(window);
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(x.xdotool("key ctrl+F6"));
  EXPECT_TRUE(eventually([&] { return x.title(window) == std::string(TITLE) + " - saved window_probe-002.gif"; }))
      << x.title(window);
  EXPECT_GE(gif_frames(dir / "window_probe-002.gif"), 1);
  EXPECT_EQ(test_support::read_file(dir / "window_probe-001.gif"), "a recording of the user's");
  // The title says the program's name again after a while.
  EXPECT_TRUE(eventually([&] { return x.title(window) == TITLE; }, 5)) << x.title(window);

  // The program got none of those keys, but still gets the others.
  ASSERT_TRUE(x.xdotool("key F5 x"));
  EXPECT_TRUE(eventually([&] { return test_support::read_file(dir / "keys.txt") == "0\n63\n120\n"; }))
      << test_support::read_file(dir / "keys.txt");

  x.request_close(window);
  EXPECT_EQ(wait_exit(probe, 15), 0);
  EXPECT_EQ(test_support::read_file(dir / "stderr.txt"), "");
  kill(manager, SIGTERM);
  wait_exit(manager, 5);
}

}  // namespace
}  // namespace window_test
