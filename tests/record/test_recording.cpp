// DOSVGA_RECORD on the headless machine: the program's run, read back with
// giflib, holds each picture it showed with the DAC as its colours and the
// time it was shown on the machine's (virtual) clock.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "file_contents.h"
#include "gif_file.h"
#include "machine.h"
#include "modex.h"
#include "program_run.h"
#include "screen.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::ProgramRun;

constexpr int CANVAS_WIDTH = 640, CANVAS_HEIGHT = 480;

using test_support::GifImage;
using test_support::read_gif;

// The machine's DAC as a GIF colour table.
std::vector<std::uint8_t> dac_colours() {
  std::vector<std::uint8_t> colours(768);
  for (int i = 0; i < 768; ++i) colours[i] = pc::dac_to_8bit(pc::dac_registers()[i]);
  return colours;
}

class Recording : public ::testing::Test {
 protected:
  ProgramRun run(const std::string& record, const std::string& argument = "") {
    test_support::RunOptions options;
    if (!argument.empty()) options.args = {argument};
    options.settings = {"DOSVGA_DISPLAY=headless", "DOSVGA_RECORD=" + record};
    options.cwd = dir_.path();
    return test_support::run_program(RECORD_PROGRAM, options);
  }
  test_support::TempDir dir_{"record_test"};
};

TEST_F(Recording, HoldsEachPictureWithTheDacAndItsTimeOnTheVirtualClock) {
  const ProgramRun recorded = run("run.gif");
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  EXPECT_EQ(recorded.err, "");
  EXPECT_EQ(recorded.out, "Recorded.\n");
  const test_support::GifFile gif = read_gif(dir_ / "run.gif");
  ASSERT_EQ(gif.width, CANVAS_WIDTH);
  ASSERT_EQ(gif.height, CANVAS_HEIGHT);
  ASSERT_EQ(gif.images.size(), 3u) << "the pattern, the pattern recoloured, the text screen";

  // The delays are the program's waits on the virtual clock, each picture
  // starting at the first refresh that shows it (60 Hz, then 70 Hz from the
  // text mode's set):
  //   pattern   the flip's refresh at 16.7 ms; the 0.5 s delay ends on the
  //             refresh at 516.7 ms, so the new colours show from 533.3 ms;
  //   recolour  the 0.25 s delay ends at 766.7 ms with the text mode's set,
  //             whose first refresh comes 14.3 ms later, at 781.0 ms;
  //   text      until the end, 0.3 s after the mode set, at 1066.7 ms.
  // A recorder on the host's clock would write the 2/100 s minimum each time.
  EXPECT_EQ(gif.images[0].delay_cs, 53 - 2);
  EXPECT_EQ(gif.images[1].delay_cs, 78 - 53);
  EXPECT_EQ(gif.images[2].delay_cs, 107 - 78);

  // Every picture here changes the colours, so each fills the canvas.
  for (const GifImage& image : gif.images) {
    EXPECT_EQ(image.left, 0);
    EXPECT_EQ(image.top, 0);
    ASSERT_EQ(image.width, CANVAS_WIDTH);
    ASSERT_EQ(image.height, CANVAS_HEIGHT);
  }

  // The same steps in process give the DACs the pictures must carry.
  pc::reset_for_test();
  const std::vector<std::uint8_t> text_dac = dac_colours();
  x_set_mode(1, 320);
  const std::vector<std::uint8_t> graphics_dac = dac_colours();
  EXPECT_EQ(gif.images[0].colours, graphics_dac);
  std::vector<std::uint8_t> recoloured = graphics_dac;
  for (int i = 0; i < 16 * 3; ++i) recoloured[i] = pc::dac_to_8bit(static_cast<std::uint8_t>(i / 3 * 4));
  EXPECT_EQ(gif.images[1].colours, recoloured);
  EXPECT_EQ(gif.images[2].colours, text_dac);

  // The shown page, each pixel doubled, unchanged by the recolouring.
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    const std::vector<std::uint8_t>& px = gif.images[i].indices;
    for (int y = 0; y < CANVAS_HEIGHT; ++y)
      for (int x = 0; x < CANVAS_WIDTH; ++x)
        ASSERT_EQ(px[y * CANVAS_WIDTH + x], (x / 2 + 3 * (y / 2)) % 256) << "at " << x << "," << y;
  }
  // The text screen: its first line in its colour, the rest of the screen blank.
  const std::vector<std::uint8_t>& text = gif.images[2].indices;
  int lit_first_line = 0, lit_below = 0;
  for (int y = 0; y < CANVAS_HEIGHT; ++y)
    for (int x = 0; x < CANVAS_WIDTH; ++x) {
      int& lit = y < CANVAS_HEIGHT / 25 ? lit_first_line : lit_below;
      lit += text[y * CANVAS_WIDTH + x] != 0;
    }
  EXPECT_GT(lit_first_line, 100);
  EXPECT_EQ(lit_below, 0);
}

// A picture back in the first colours is written with the file's own colour
// table after one with a table of its own; giflib's copy of that table must
// not be lost on the way (the sanitizer build reports a leak).
TEST_F(Recording, ColoursBackToTheFirstUseTheFilesOwnTable) {
  const ProgramRun recorded = run("run.gif", "back");
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  EXPECT_EQ(recorded.err, "");
  const test_support::GifFile gif = read_gif(dir_ / "run.gif");
  ASSERT_EQ(gif.images.size(), 4u) << "the pattern, recoloured, its first colours again, the text screen";
  EXPECT_NE(gif.images[1].colours, gif.images[0].colours);
  EXPECT_EQ(gif.images[2].colours, gif.images[0].colours);
  EXPECT_EQ(gif.images[2].indices, gif.images[0].indices);
}

TEST_F(Recording, AFileThatCannotBeMadeIsAWarningAndTheProgramRunsOn) {
  const ProgramRun recorded = run("missing/run.gif");
  ASSERT_EQ(recorded.status, 0);
  const std::string& err = recorded.err;
  EXPECT_NE(err.find("DOSVGA_RECORD=missing/run.gif: cannot create the file"), std::string::npos) << err;
  EXPECT_NE(err.find("not recording"), std::string::npos) << err;
  EXPECT_EQ(recorded.out, "Recorded.\n");
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// A recording that fails part way (a device that refuses, a full disk) is
// said once, naming the file; an existing file of that name keeps its bytes.
TEST_F(Recording, AWriteThatFailsIsSaidOnceAndTheProgramRunsOn) {
  const ProgramRun refused = run("/dev/full");
  ASSERT_EQ(refused.status, 0);
  EXPECT_EQ(refused.out, "Recorded.\n");
  const std::string said = "/dev/full: the recording could not be written";
  const std::size_t first = refused.err.find(said);
  EXPECT_NE(first, std::string::npos) << refused.err;
  EXPECT_EQ(refused.err.find(said, first + 1), std::string::npos) << refused.err;

  test_support::write_bytes(dir_ / "old.gif", {'o', 'l', 'd'});
  test_support::RunOptions options;
  options.settings = {"DOSVGA_DISPLAY=headless", "DOSVGA_RECORD=old.gif"};
  options.cwd = dir_.path();
  options.file_size_limit = 100;
  const ProgramRun limited = test_support::run_program(RECORD_PROGRAM, options);
  EXPECT_EQ(limited.status, 0);
  EXPECT_NE(limited.err.find("old.gif: the recording could not be written"), std::string::npos) << limited.err;
  EXPECT_EQ(test_support::read_file(dir_ / "old.gif"), "old");
}

}  // namespace
