// The window's picture logic without a display: where the frame goes, which
// source pixel each window pixel shows, what a refresh finds changed, and
// the GIF's frames and delays.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "frame/scale_map.h"
#include "frame/shown_frame.h"
#include "record/gif_recorder.h"
#include "screen.h"

namespace pc::window {
namespace {

using record::GifRecorder;

// A monitor picture made up by the test.
class TestScreen final : public ShownScreen {
 public:
  explicit TestScreen(bool text) : text_(text), pixels_(width() * height()), dac_(768) {
    for (int i = 0; i < 768; ++i) dac_[i] = static_cast<std::uint8_t>(i % 64);
  }
  bool text_mode() const override { return text_; }
  std::uint64_t generation() const override { return generation_; }
  const std::uint8_t* indices() const override { return pixels_.data(); }
  const std::uint8_t* dac() const override { return dac_.data(); }
  void set(int x, int y, std::uint8_t v) {
    pixels_[y * width() + x] = v;
    ++generation_;
  }
  void set_dac(int i, std::uint8_t v) {
    dac_[i] = v;
    ++generation_;
  }
  void touch() { ++generation_; }

 private:
  bool text_;
  std::uint64_t generation_ = 1;
  std::vector<std::uint8_t> pixels_, dac_;
};

TEST(FitFrame, LargestWholeMultipleCentredWithBorders) {
  struct Case {
    int w, h;
    FrameRect expected;
  };
  for (const Case& c : {Case{960, 720, {0, 0, 960, 720}}, Case{1280, 1024, {0, 32, 1280, 960}},
                        Case{1000, 700, {180, 110, 640, 480}}, Case{1920, 1080, {320, 60, 1280, 960}},
                        Case{200, 150, {0, 0, 200, 150}}, Case{300, 100, {83, 0, 133, 99}}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const FrameRect r = fit_frame(c.w, c.h);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.w, c.expected.w);
    EXPECT_EQ(r.h, c.expected.h);
  }
}

// Every window pixel of a frame rendered through the map, as source coordinates.
std::vector<int> rendered_columns(int src_w, int dst_w) {
  TestScreen screen(src_w == TEXT_PIXEL_WIDTH);
  for (int x = 0; x < screen.width(); ++x) screen.set(x, 0, static_cast<std::uint8_t>(x % 256));
  ShownFrame frame;
  frame.update(screen);
  ScaleMap map;
  map.build(frame.width(), frame.height(), dst_w, 1);
  std::vector<int> out(dst_w);
  map.render(frame, 0, dst_w, 0, 1, out.data(), dst_w, [](std::uint8_t v) { return int{v}; });
  return out;
}

TEST(ScaleMap, GraphicsPixelsRepeatWholeTimes) {
  const std::vector<int> cols = rendered_columns(GRAPHICS_WIDTH, 960);
  for (int d = 0; d < 960; ++d) ASSERT_EQ(cols[d], (d / 3) % 256) << "column " << d;
}

TEST(ScaleMap, TextCellsKeepTheirEightGlyphColumnsWhenNarrowed) {
  // 720 text columns in 640: each 9-pixel cell loses its ninth column only.
  const std::vector<int> cols = rendered_columns(TEXT_PIXEL_WIDTH, 640);
  std::set<int> shown;
  for (int d = 0; d < 640; ++d) shown.insert(static_cast<int>(static_cast<long long>(d) * 720 / 640));
  for (int x = 0; x < 720; ++x) EXPECT_EQ(shown.count(x) == 1, x % 9 != 8) << "text column " << x;
  for (int d = 0; d < 640; ++d) EXPECT_EQ(cols[d], (d / 8 * 9 + d % 8) % 256);
}

TEST(ShownFrame, FindsTheRowsAndColumnsThatChanged) {
  TestScreen screen(false);
  ShownFrame frame;
  EXPECT_TRUE(frame.update(screen).everything);  // nothing shown before
  EXPECT_FALSE(frame.update(screen).any());       // same generation

  screen.touch();  // a new generation, the same picture (a flip to an equal page)
  EXPECT_FALSE(frame.update(screen).any());

  screen.set(10, 20, 5);
  screen.set(30, 22, 5);
  screen.set(300, 200, 7);
  const FrameChange change = frame.update(screen);
  EXPECT_FALSE(change.everything);
  ASSERT_EQ(change.bands.size(), 2u);
  EXPECT_EQ(change.bands[0].x0, 10);
  EXPECT_EQ(change.bands[0].x1, 31);
  EXPECT_EQ(change.bands[0].y0, 20);
  EXPECT_EQ(change.bands[0].y1, 23);
  EXPECT_EQ(change.bands[1].x0, 300);
  EXPECT_EQ(change.bands[1].x1, 301);
  EXPECT_EQ(change.bands[1].y0, 200);
  EXPECT_EQ(change.bands[1].y1, 201);
  EXPECT_EQ(frame.indices()[200 * 320 + 300], 7);

  screen.set_dac(3, 63);  // one colour changed: every pixel of it may have
  EXPECT_TRUE(frame.update(screen).everything);

  TestScreen text(true);
  const FrameChange to_text = frame.update(text);
  EXPECT_TRUE(to_text.everything);
  EXPECT_EQ(frame.width(), TEXT_PIXEL_WIDTH);
}

struct GifFrame {
  int delay_cs, left, top, width, height;
};

std::vector<GifFrame> gif_frames(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  std::vector<GifFrame> frames;
  if (!gif) return frames;
  if (DGifSlurp(gif) == GIF_OK) {
    for (int i = 0; i < gif->ImageCount; ++i) {
      GraphicsControlBlock gcb{};
      DGifSavedExtensionToGCB(gif, i, &gcb);
      const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
      frames.push_back({gcb.DelayTime, d.Left, d.Top, d.Width, d.Height});
    }
  }
  DGifCloseFile(gif, &error);
  return frames;
}

TEST(GifRecorder, DelaysAddUpToTheTimeShownAndNoneIsTooShortToPlay) {
  const std::string path = testing::TempDir() + "recorder_" + std::to_string(getpid()) + ".gif";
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

  const std::vector<GifFrame> frames = gif_frames(path);
  std::remove(path.c_str());
  ASSERT_GE(frames.size(), 30u);  // a picture gives way only when replaced within 2/100 s
  ASSERT_LE(frames.size(), 60u);
  int total = 0;
  for (const GifFrame& f : frames) {
    EXPECT_GE(f.delay_cs, GifRecorder::MIN_DELAY_CS);
    total += f.delay_cs;
  }
  EXPECT_EQ(total, 98 + 50);  // 59 refreshes of 1/60 s, then half a second
  // The last picture may take over the slot of the one it replaced early.
  EXPECT_NEAR(frames.back().delay_cs, 50, 1);
  // After the first, whole picture only the changed rectangle is stored: the
  // moving pixel's row, doubled on the 640x480 canvas.
  EXPECT_EQ(frames[0].width, GifRecorder::CANVAS_WIDTH);
  EXPECT_EQ(frames[1].top, 200);
  EXPECT_EQ(frames[1].height, 2);
}

}  // namespace
}  // namespace pc::window
