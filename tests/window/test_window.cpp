// The window on a real (virtual) X server: size, picture, keys, fullscreen,
// closing, the screenshot key and the GIF recording, as a user meets them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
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

const char* const TITLE = "WINDOW_PROBE";
constexpr double START_SECONDS = 30;  // generous: the machine may be busy
constexpr double KEY_SECONDS = 15;

// The BIOS palette's colours the probe's quadrants use, as 8-bit RGB.
constexpr Rgb BLUE{0, 0, 170}, GREEN{0, 170, 0}, RED{170, 0, 0}, YELLOW{255, 255, 85}, BLACK{0, 0, 0};

using test_support::read_file;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(x_.ok()) << "Xvfb did not start"; }
  void TearDown() override {
    if (pid_ > 0) wait_exit(pid_, 0);
  }

  // Starts the probe in the window and waits for its window.
  Window start(const std::vector<std::string>& args, std::vector<std::string> env = {}) {
    std::vector<std::string> argv{PROBE_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    env.push_back("DISPLAY=" + x_.name());
    env.push_back("DOSVGA_DISPLAY=window");
    pid_ = spawn(argv, env, dir_.path().string(), (dir_ / "stdout.txt").string(), (dir_ / "stderr.txt").string());
    const Window window = x_.find_window(TITLE, START_SECONDS);
    if (window) x_.focus(window);
    return window;
  }
  int finish(double seconds = START_SECONDS) {
    const int status = wait_exit(pid_, seconds);
    pid_ = -1;
    return status;
  }

  // The key codes the probe has written so far, once there are at least `count`.
  std::vector<int> codes(std::size_t count) {
    std::vector<int> result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(KEY_SECONDS));
    do {
      result.clear();
      std::ifstream in(dir_ / "keys.txt");
      for (int c; in >> c;) result.push_back(c);
      if (result.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return result;
  }

  // The probe's four quadrants, inside the frame at (x, y) of size w x h.
  void expect_quadrants(int x, int y, int w, int h) {
    EXPECT_EQ(x_.screen_pixel(x + w / 4, y + h / 4), BLUE);
    EXPECT_EQ(x_.screen_pixel(x + 3 * w / 4, y + h / 4), GREEN);
    EXPECT_EQ(x_.screen_pixel(x + w / 4, y + 3 * h / 4), RED);
    EXPECT_EQ(x_.screen_pixel(x + 3 * w / 4, y + 3 * h / 4), YELLOW);
    // The quadrants meet exactly at the frame's centre: nothing is shifted.
    EXPECT_EQ(x_.screen_pixel(x + w / 2 - 1, y + h / 2 - 1), BLUE);
    EXPECT_EQ(x_.screen_pixel(x + w / 2, y + h / 2), YELLOW);
  }

  XSession x_;
  test_support::TempDir dir_{"window_test"};
  pid_t pid_ = -1;
};

// Let the window draw after it appeared or changed size.
void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

TEST_F(WindowTest, OpensAtTheScaleAskedForAndShowsTheFrame) {
  struct Case {
    const char* scale_setting;
    int width, height;
  };
  for (const Case& c : {Case{nullptr, 960, 720}, Case{"DOSVGA_SCALE=2", 640, 480}}) {
    SCOPED_TRACE(c.scale_setting ? c.scale_setting : "default scale");
    std::vector<std::string> env;
    if (c.scale_setting) env.push_back(c.scale_setting);
    const Window window = start({"keys", "keys.txt"}, env);
    ASSERT_NE(window, 0u);
    int x, y, w, h;
    ASSERT_TRUE(x_.geometry(window, x, y, w, h));
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    settle();
    expect_quadrants(x, y, w, h);
    x_.request_close(window);
    EXPECT_EQ(finish(), 0);
  }
}

TEST_F(WindowTest, KeysArriveAsDosCodes) {
  const Window window = start({"keys", "keys.txt"});
  ASSERT_NE(window, 0u);
  settle();
  struct Case {
    const char* xdotool;
    std::vector<int> codes;
  };
  // Keypad keys go by X keycode (KP_8 80, KP_1 87, KP_0 90, KP_Decimal 91,
  // KP_Enter 104, Num_Lock 77), so that xdotool does not add modifiers of
  // its own; Xvfb starts with NumLock off.
  const Case cases[] = {
      {"type aZ5", {97, 90, 53}},
      {"key Return Escape BackSpace Tab", {13, 27, 8, 9}},
      {"key Up Down Left Right", {0, 72, 0, 80, 0, 75, 0, 77}},
      {"key Home End Prior Next Insert Delete", {0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
      {"key F1 F5 F10", {0, 59, 0, 63, 0, 68}},
      {"key ctrl+a ctrl+c ctrl+z", {1, 3, 26}},
      {"key 80 87 90 91 104", {0, 72, 0, 79, 0, 82, 0, 83, 13}},
      {"key 77 80 87 90 91 77", {56, 49, 48, 46}},
      {"key alt+Return alt+KP_Enter alt+Return alt+KP_Enter Print type x", {120}},
      // With a modifier a named key gives the BIOS's own code; the system
      // key (Super) keeps whatever it is held with.
      {"key ctrl+Next shift+Tab alt+F2 ctrl+Return", {0, 118, 0, 15, 0, 105, 10}},
      {"key super+c super+Next type y", {121}},
  };
  std::size_t seen = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdotool);
    ASSERT_TRUE(x_.xdotool(c.xdotool));
    const std::vector<int> all = codes(seen + c.codes.size());
    ASSERT_GE(all.size(), seen + c.codes.size());
    EXPECT_EQ(std::vector<int>(all.begin() + seen, all.end()), c.codes);
    seen = all.size();
  }
  x_.request_close(window);
  EXPECT_EQ(finish(), 0);
}

TEST_F(WindowTest, AltEnterAsksForFullscreenAndTheFrameIsLetterboxed) {
  x_.watch_state_requests();
  const Window window = start({"keys", "keys.txt"});
  ASSERT_NE(window, 0u);
  settle();
  ASSERT_TRUE(x_.xdotool("key alt+Return"));
  ASSERT_EQ(x_.next_fullscreen_request(window, KEY_SECONDS), 1);

  // Do what a window manager does: give the window the whole screen.
  XMoveResizeWindow(x_.display(), window, 0, 0, 1280, 1024);
  XSync(x_.display(), False);
  settle();
  // 1280x1024 holds 4 x 320x240 = 1280x960, with 32 black lines above and below.
  EXPECT_EQ(x_.screen_pixel(640, 10), BLACK);
  EXPECT_EQ(x_.screen_pixel(640, 1013), BLACK);
  expect_quadrants(0, 32, 1280, 960);

  ASSERT_TRUE(x_.xdotool("key alt+KP_Enter"));
  EXPECT_EQ(x_.next_fullscreen_request(window, KEY_SECONDS), 0);
  EXPECT_TRUE(codes(0).empty()) << "Alt+Enter reached the program";
  x_.request_close(window);
  EXPECT_EQ(finish(), 0);
}

TEST_F(WindowTest, ClosingEndsAtOnceWithStatusZeroAndPrintsNothing) {
  // Waiting in getch on the text screen: a normal end would print the screen.
  const Window window = start({"idle"});
  ASSERT_NE(window, 0u);
  settle();
  x_.request_close(window);
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(read_file(dir_ / "stdout.txt"), "");
}

// Whether the child is still running (it is not reaped).
bool running(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

TEST_F(WindowTest, ClosingWithUnsavedWorkAsksFirst) {
  const std::string question = std::string("Close ") + TITLE + "?";
  const Window window = start({"unsaved"});
  ASSERT_NE(window, 0u);
  settle();
  // Cancel (Escape): the program goes on, its window as it was.
  x_.request_close(window);
  Window box = x_.find_window(question, KEY_SECONDS);
  ASSERT_NE(box, 0u) << "no question";
  x_.focus(box);
  ASSERT_TRUE(x_.xdotool("key Escape"));
  settle();
  EXPECT_EQ(x_.find_window(question, 0), 0u) << "the question stayed";
  EXPECT_TRUE(running(pid_)) << "Cancel closed the window";
  // Close (Return): it ends, as a close without unsaved work does.
  x_.request_close(window);
  box = x_.find_window(question, KEY_SECONDS);
  ASSERT_NE(box, 0u) << "no question the second time";
  x_.focus(box);
  ASSERT_TRUE(x_.xdotool("key Return"));
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(read_file(dir_ / "stdout.txt"), "");

  // Once the work is saved, a close closes at once.
  const Window again = start({"unsaved"});
  ASSERT_NE(again, 0u);
  settle();
  ASSERT_TRUE(x_.xdotool("type s"));
  settle();
  x_.request_close(again);
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(x_.find_window(question, 0), 0u);
}

// Width, height, bit depth and colour type from a PNG's header.
struct PngHeader {
  bool is_png;
  int width, height, depth, color_type;
};
PngHeader png_header(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[26] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  return {std::string(reinterpret_cast<char*>(h + 1), 3) == "PNG", h[18] << 8 | h[19], h[22] << 8 | h[23], h[24],
          h[25]};
}

TEST_F(WindowTest, PrintScreenSavesTheShownPictureAndSaysSoForAWhile) {
  struct Case {
    const char* mode;
    int width, height;
  };
  for (const Case& c : {Case{"keys", 320, 240}, Case{"idle", 720, 400}}) {
    SCOPED_TRACE(c.mode);
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    const Window window = start({c.mode, "keys.txt"});
    ASSERT_NE(window, 0u);
    settle();
    for (const char* name : {"window_probe-001.png", "window_probe-002.png"}) {
      ASSERT_TRUE(x_.xdotool("key Print"));
      const fs::path shot = dir_ / name;
      for (int i = 0; i < 500 && !fs::exists(shot); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ASSERT_TRUE(fs::exists(shot));
      // The title says so once the whole snapshot is written (in text mode the
      // text file comes after the picture).
      const std::string saved = std::string(TITLE) + " - saved " + name;
      for (int i = 0; i < 250 && x_.title(window) != saved; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      EXPECT_EQ(x_.title(window), saved);
      // The palettized picture of a headless snapshot: 8-bit indices, colour type 3.
      const PngHeader png = png_header(shot);
      EXPECT_TRUE(png.is_png);
      EXPECT_EQ(png.width, c.width);
      EXPECT_EQ(png.height, c.height);
      EXPECT_EQ(png.depth, 8);
      EXPECT_EQ(png.color_type, 3);
    }
    // The title goes back to the program's name.
    for (int i = 0; i < 750 && x_.title(window) != TITLE; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(x_.title(window), TITLE);
    EXPECT_TRUE(codes(0).empty()) << "PrintScreen reached the program";
    x_.request_close(window);
    EXPECT_EQ(finish(), 0);
  }
}

// A screenshot never overwrites a file: a name taken by either of its
// files (the picture, or the text a text-mode screenshot also writes) is
// passed over, and the file there keeps its bytes.
TEST_F(WindowTest, PrintScreenNeverOverwritesAFile) {
  std::ofstream(dir_ / "window_probe-001.txt") << "mine";
  const Window window = start({"keys", "keys.txt"});
  ASSERT_NE(window, 0u);
  settle();
  ASSERT_TRUE(x_.xdotool("key Print"));
  const fs::path shot = dir_ / "window_probe-002.png";
  for (int i = 0; i < 500 && !fs::exists(shot); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_FALSE(fs::exists(dir_ / "window_probe-001.png"));
  EXPECT_EQ(test_support::read_file(dir_ / "window_probe-001.txt"), "mine");
  x_.request_close(window);
  EXPECT_EQ(finish(), 0);
}

// The GIF's picture after each frame, as a player composes it.
struct GifPicture {
  int delay_cs;
  std::vector<Rgb> pixels;  // 640x480
  Rgb at(int x, int y) const { return pixels[y * 640 + x]; }
};

std::vector<GifPicture> play(const fs::path& path) {
  const test_support::GifFile gif = test_support::read_gif(path);
  std::vector<GifPicture> pictures;
  if (gif.width != 640 || gif.height != 480) return pictures;
  std::vector<Rgb> canvas(640 * 480, BLACK);
  for (const test_support::GifImage& image : gif.images) {
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const std::uint8_t* c = &image.colours[3 * image.indices[y * image.width + x]];
        canvas[(image.top + y) * 640 + image.left + x] = {c[0], c[1], c[2]};
      }
    pictures.push_back({image.delay_cs, canvas});
  }
  return pictures;
}

TEST_F(WindowTest, RecordingHoldsEveryPictureWithItsTime) {
  // The probe shows its quadrants for 0.5 s, all red for 0.25 s, then a text
  // screen for 0.3 s, and ends.
  const Window window = start({"frames"}, {"DOSVGA_RECORD=run.gif"});
  ASSERT_NE(window, 0u);
  ASSERT_EQ(finish(), 0);
  const std::vector<GifPicture> pictures = play(dir_ / "run.gif");
  std::string seen;
  for (const GifPicture& p : pictures)
    seen += " [" + std::to_string(p.delay_cs) + " cs, centre " + std::to_string(p.at(320, 240).r) + "," +
            std::to_string(p.at(320, 240).g) + "," + std::to_string(p.at(320, 240).b) + "]";
  ASSERT_EQ(pictures.size(), 3u) << "pictures:" << seen;

  const GifPicture& quadrants = pictures[0];
  EXPECT_EQ(quadrants.at(160, 120), BLUE);
  EXPECT_EQ(quadrants.at(480, 120), GREEN);
  EXPECT_EQ(quadrants.at(160, 360), RED);
  EXPECT_EQ(quadrants.at(480, 360), YELLOW);
  const GifPicture& red = pictures[1];
  for (int y : {0, 240, 479})
    for (int x : {0, 320, 639}) EXPECT_EQ(red.at(x, y), RED);
  const GifPicture& text = pictures[2];
  EXPECT_NE(text.at(320, 240), RED);

  // A picture is held as long as the program waited, less at most the
  // refresh it waited for to appear (a busy machine may make it longer).
  EXPECT_GE(quadrants.delay_cs, 50 - 3);
  EXPECT_GE(red.delay_cs, 25 - 3);
  EXPECT_GE(text.delay_cs, 30 - 3);
}

TEST_F(WindowTest, ClosingTheWindowLeavesAWholeRecording) {
  const Window window = start({"idle"}, {"DOSVGA_RECORD=run.gif"});
  ASSERT_NE(window, 0u);
  settle();
  x_.request_close(window);
  EXPECT_EQ(finish(), 0);
  // Read back to the end: the text screen (its cursor blinking) up to the
  // close, which came after the half second the test let the window settle.
  const std::vector<GifPicture> pictures = play(dir_ / "run.gif");
  ASSERT_FALSE(pictures.empty());
  int total_cs = 0;
  for (const GifPicture& p : pictures) total_cs += p.delay_cs;
  EXPECT_GE(total_cs, 50 - 3);
}

TEST_F(WindowTest, SpeakerPlaysASquareWaveOfTheTone) {
  // SDL's disk driver stands in for a sound card: it writes what it plays.
  const Window window = start({"beep"}, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + (dir_ / "audio.raw").string()});
  ASSERT_NE(window, 0u);
  ASSERT_EQ(finish(), 0);
  const std::string raw = read_file(dir_ / "audio.raw");
  std::vector<std::int16_t> samples(raw.size() / 2);
  std::memcpy(samples.data(), raw.data(), samples.size() * 2);
  // Runs of one sign: a 440 Hz square wave at 48 kHz flips every 54.5 samples.
  std::vector<int> runs;
  int run = 0, sign = 0;
  for (std::int16_t s : samples) {
    const int now = (s > 0) - (s < 0);
    if (now == 0) continue;
    if (now != sign && run > 0) runs.push_back(run), run = 0;
    sign = now;
    ++run;
  }
  ASSERT_GT(runs.size(), 100u) << "hardly any tone was played";
  std::sort(runs.begin(), runs.end());
  const int median = runs[runs.size() / 2];
  EXPECT_GE(median, 53);
  EXPECT_LE(median, 56);
}

TEST_F(WindowTest, SpeakerWithoutAnAudioDeviceIsSilentAndSaysNothing) {
  const std::vector<std::string> argv{PROBE_PATH, "beep"};
  pid_ = spawn(argv, {"DISPLAY=" + x_.name(), "DOSVGA_DISPLAY=window", "SDL_AUDIODRIVER=alsa"}, dir_.path().string(),
               "", (dir_ / "stderr.txt").string());
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(read_file(dir_ / "stderr.txt"), "");
}

TEST(WindowWithoutDisplay, FailsAtOnceNamingTheSettingAndTheDisplay) {
  const test_support::TempDir dir("window_test");
  const pid_t pid = spawn({PROBE_PATH, "idle"}, {"DISPLAY=:987", "DOSVGA_DISPLAY=window"}, dir.path().string(), "",
                          (dir / "stderr.txt").string());
  EXPECT_EQ(wait_exit(pid, START_SECONDS), 2);
  // The message is the core's line on standard error: the setting and the display.
  const std::string text = read_file(dir / "stderr.txt");
  EXPECT_NE(text.find("DOSVGA_DISPLAY=window"), std::string::npos) << text;
  EXPECT_NE(text.find(":987"), std::string::npos) << text;
}

}  // namespace
}  // namespace window_test
