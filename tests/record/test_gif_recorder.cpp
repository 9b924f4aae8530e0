// The GIF recorder on its own: the frames it stores and their delays.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "frame/shown_frame.h"
#include "gif_file.h"
#include "record/gif_frame_plan.h"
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

// The plan's frames as a writer gets them.
struct Written {
  int x, y, width, height, delay_cs;
  GifFramePlan::Colours colours;
  bool operator==(const Written&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Written& w) {
  return out << "{" << w.x << "," << w.y << " " << w.width << "x" << w.height << ", " << w.delay_cs << " cs, colours "
             << static_cast<int>(w.colours) << "}";
}

class KeepingWriter final : public GifFramePlan::Writer {
 public:
  bool write(const GifFramePlan::Frame& f) override {
    frames.push_back({f.x, f.y, f.width, f.height, f.delay_cs, f.colours});
    return true;
  }
  std::vector<Written> frames;
};

TEST(GifFramePlan, EachPictureShownLongEnoughIsOneFrameOfWhatChanged) {
  // Pictures at 0, 20, 60 and 100 ms, new colours from 60 ms on, the end at 140 ms.
  TestScreen screen(false);
  ShownFrame frame;
  GifFramePlan plan;
  KeepingWriter writer;
  const auto show = [&](std::int64_t ms) {
    frame.update(screen);
    plan.picture(frame, ms * 1'000'000, writer);
  };
  screen.set(10, 100, 15);
  show(0);
  screen.set(10, 100, 0);
  screen.set(11, 100, 15);
  show(20);  // 2/100 s after the first: just long enough
  screen.set_dac(0, 63);
  screen.set(50, 50, 15);
  show(60);
  screen.set(60, 70, 15);
  show(100);
  plan.finish(140'000'000, writer);
  using Colours = GifFramePlan::Colours;
  constexpr int W = RecordingCanvas::WIDTH, H = RecordingCanvas::HEIGHT;
  // On the canvas each pixel is two by two.
  EXPECT_EQ(writer.frames, (std::vector<Written>{{0, 0, W, H, 2, Colours::FIRST},
                                                 {20, 200, 4, 2, 4, Colours::FILES},
                                                 {0, 0, W, H, 4, Colours::OWN},  // new colours: all of it
                                                 {120, 140, 2, 2, 4, Colours::OWN}}));
}

}  // namespace
}  // namespace pc::record
