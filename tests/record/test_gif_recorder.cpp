// The GIF recorder on its own: the frames it stores and their delays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/shown_frame.h"
#include "gif_file.h"
#include "record/gif_recorder.h"
#include "temp_dir.h"
#include "test_screen.h"

namespace pc::record {
namespace {

using test_support::GifImage;
using test_support::TestScreen;

TEST(GifRecorder, DelaysAddUpToTheTimeShownAndNoneIsTooShortToPlay) {
  const test_support::TempDir dir{"gif_recorder"};
  const std::string path = (dir / "run.gif").string();
  std::string error;
  auto recorder = GifRecorder::create(path, error);
  ASSERT_TRUE(recorder) << error;
  TestScreen screen(false);
  ShownFrame frame;
  // 60 pictures at 60 Hz, one pixel moving, then the last held 0.5 s.
  const std::int64_t refresh_ns = 1'000'000'000 / 60;
  for (int i = 0; i < 60; ++i) {
    screen.set(i, 100, 15);
    frame.update(screen);
    recorder->frame(frame, i * refresh_ns);
  }
  recorder->finish(59 * refresh_ns + 500'000'000);
  recorder.reset();

  const std::vector<GifImage> frames = test_support::read_gif(path).images;
  ASSERT_GE(frames.size(), 30u);  // a picture gives way only when replaced within 2/100 s
  ASSERT_LE(frames.size(), 60u);
  int total = 0;
  for (const GifImage& f : frames) {
    EXPECT_GE(f.delay_cs, GifFramePlan::MIN_DELAY_CS);
    total += f.delay_cs;
  }
  EXPECT_EQ(total, 98 + 50);  // 59 refreshes of 1/60 s, then half a second
  // The last picture may take over the slot of the one it replaced early.
  EXPECT_NEAR(frames.back().delay_cs, 50, 1);
  // After the first, whole picture only the changed rectangle is stored: the
  // moving pixel's row, doubled on the 640x480 canvas.
  EXPECT_EQ(frames[0].width, RecordingCanvas::WIDTH);
  EXPECT_EQ(frames[1].top, 200);
  EXPECT_EQ(frames[1].height, 2);
}

}  // namespace
}  // namespace pc::record
