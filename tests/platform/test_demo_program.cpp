// A tiny DOS program run as a process on the headless backend, as the
// programs' own end-to-end tests run them.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "file_contents.h"
#include "golden_image.h"
#include "png_image.h"
#include "program_run.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

using test_support::PngImage;
using test_support::ProgramRun;
using test_support::read_file;
using test_support::read_png;

// Runs the demo as a separate process and judges it from outside, by its exit status, its two
// output streams and the files it leaves. Each test passes DOSVGA_ settings through run, which
// hands them to run_program and returns once there is a result to check. Snapshots and tone logs
// go under dir_, and googletest builds a new fixture for each test, so every test has a dir_
// object of its own.
class DemoProgram : public testing::Test {
 protected:
  // Runs the demo with these DOSVGA_ settings (and no display), arguments after its name.
  ProgramRun run(std::vector<std::string> settings, std::vector<std::string> args = {}) {
    test_support::RunOptions options;
    options.args = std::move(args);
    options.settings = std::move(settings);
    return test_support::run_program(DEMO_PROGRAM, options);
  }
  // An entry for the settings list, to be added by tests that look for files in the snaps folder.
  std::string snapshots() const { return "DOSVGA_SNAPSHOT=" + (dir_ / "snaps").string(); }

  test_support::TempDir dir_{"pc_demo"};
};

TEST_F(DemoProgram, RunsToTheEndWithSnapshotsTheTextScreenOnStdoutAndTheTone) {
  std::string log = (dir_ / "tones").string();
  ProgramRun r =
      run({"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS={snap frame}x{F1}", snapshots(), "DOSVGA_SPEAKER_LOG=" + log});
  EXPECT_EQ(r.status, 0) << r.err;
  // The number printed belongs to the second key: F1 has no character, so its first code is 0,
  // where a 'q' in its place gives 113.
  EXPECT_EQ(r.out, "Text screen ┌─┐\nKey: 0\n") << "the text screen down to its last line that is not blank";
  PngImage frame = read_png((dir_ / "snaps" / "frame.png").string());
  ASSERT_TRUE(frame.palettized);
  EXPECT_EQ(frame.width, 320);
  EXPECT_EQ(frame.at(10, 20), 4);
  EXPECT_EQ(frame.at(30, 40), 0);
  PngImage exit_png = read_png((dir_ / "snaps" / "exit.png").string());
  ASSERT_TRUE(exit_png.palettized);
  // VGA text mode has 80 columns of 9 pixels and 25 rows of 16, hence 720 by 400.
  EXPECT_EQ(exit_png.width, 720);
  EXPECT_EQ(exit_png.height, 400);
  std::string text = read_file(dir_ / "snaps" / "exit.txt");
  // The inner find locates the first line end and the outer one the second, so the first two lines
  // are compared, line ends included, whatever blank rows follow.
  EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1), "Text screen ┌─┐\nKey: 0\n");
  EXPECT_TRUE(test_support::matches_golden(dir_ / "snaps" / "exit.png", "demo_text_screen"));
  std::istringstream tones(read_file(log));
  unsigned hz = 0;
  // A log that ends before the start time leaves -1 here, which the check for at least 0 then
  // catches.
  long start = -1, length = -1;
  tones >> hz >> start >> length;
  EXPECT_EQ(hz, 7u);
  EXPECT_EQ(length, 1000);
  EXPECT_GE(start, 0);
}

TEST_F(DemoProgram, ASpeakerLogThatCannotBeWrittenIsSaidOnceAndTheProgramPlaysOn) {
  // The test does not create the "missing" folder, so opening the log fails. Comparing all of
  // stderr, not searching it, is what proves the message comes once.
  const std::string log = (dir_ / "missing" / "tones").string();
  ProgramRun r = run({"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS=x{F1}", "DOSVGA_SPEAKER_LOG=" + log});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "platform_demo: DOSVGA_SPEAKER_LOG=" + log + ": cannot write the tone log (No such file or directory)\n");
}

TEST_F(DemoProgram, OutputBeforeTheScreenIsUsedGoesStraightToStdout) {
  // The extra argument makes the demo print its syntax line and leave with status 1.
  ProgramRun r = run({"DOSVGA_DISPLAY=headless"}, {"extra"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Syntax: DEMO\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(DemoProgram, RunOutOfScriptedKeysEndsWithStatus124) {
  // The script answers the first key only; the demo then waits for a second until the limit of 2
  // seconds ends the run.
  ProgramRun r = run({"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS=x", "DOSVGA_IDLE_LIMIT=2", snapshots()});
  EXPECT_EQ(r.status, 124);
  EXPECT_NE(r.err.find("no more scripted keys"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(dir_ / "snaps" / "exit.png")) << "the screen it got stuck on is kept";
}

// Headless without any keys: the message says so, not that a script ran out.
TEST_F(DemoProgram, NoKeysAtAllIsSaidAsSuch) {
  ProgramRun r = run({"DOSVGA_DISPLAY=headless", "DOSVGA_IDLE_LIMIT=1"});
  EXPECT_EQ(r.status, 124);
  EXPECT_NE(r.err.find("no keys to type (DOSVGA_KEYS gives none), and the program waited 1 s of the PC's time"),
            std::string::npos)
      << r.err;
}

// Each message must name the item or setting at fault, and the empty stdout shows that the demo
// printed nothing before it was stopped.
TEST_F(DemoProgram, SettingsThatCannotWorkEndWithStatus2AndSayWhy) {
  struct Case {
    std::vector<std::string> settings;
    const char* message;
  };
  const Case cases[] = {
      {{"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS=x{Nope}"}, "{Nope}"},
      {{"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS={wait 3}"}, "{wait 3}"},
      {{"DOSVGA_DISPLAY=headless", "DOSVGA_IDLE_LIMIT=soon"}, "DOSVGA_IDLE_LIMIT"},
      {{"DOSVGA_DISPLAY=window"}, "DOSVGA_DISPLAY=window"},
      {{"DOSVGA_DISPLAY=monitor"}, "DOSVGA_DISPLAY=monitor"},
  };
  for (const Case& c : cases) {
    ProgramRun r = run(c.settings);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// DOSVGA_DISPLAY is left out on purpose here; 113 is the code of 'q'.
TEST_F(DemoProgram, WithoutADisplayTheDefaultIsHeadless) {
  ProgramRun r = run({"DOSVGA_KEYS=xq"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Text screen ┌─┐\nKey: 113\n");
}

}  // namespace
