// The window's picture logic without a display: where the frame goes, which
// source pixel each window pixel shows, what a refresh finds changed.
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "frame/fit_frame.h"
#include "frame/scale_map.h"
#include "frame/sharp_scale.h"
#include "frame/shown_frame.h"
#include "screen.h"
#include "test_screen.h"

namespace pc::window {
namespace {

using test_support::TestScreen;

// The window's and the page's one rule (the page's monitor asks the
// program, web_fit_frame; tests/web/test_monitor.mjs shows it there).
TEST(FitFrame, WholeMultipleWhereItFillsTheFrameElseSharpAt43) {
  struct Case {
    int area_w, area_h, src_w, src_h;
    bool whole_only;
    FrameRect expected;
  };
  // clang-format off
  const Case cases[] = {
      {960, 720, 320, 240, false, {0, 0, 960, 720}},       // the window's default: 3x
      {1280, 1024, 320, 240, false, {0, 32, 1280, 960}},   // 4x, letterboxed
      {1200, 900, 320, 240, false, {0, 0, 1200, 900}},     // 3x would fill 80%: sharp
      {1000, 700, 320, 240, false, {33, 0, 933, 700}},     // 2x would fill 69%: sharp at 4:3
      {1920, 1080, 320, 240, false, {240, 0, 1440, 1080}}, // 4x would fill 89%
      {1366, 625, 320, 240, false, {266, 0, 833, 625}},    // 2.6x: sharp
      {700, 500, 320, 240, false, {30, 10, 640, 480}},     // 2x fills 96%
      {1366, 625, 320, 240, true, {363, 72, 640, 480}},    // whole multiples only: 2x
      {960, 720, 720, 400, false, {0, 0, 960, 720}},       // text: always the 4:3 frame
      {1366, 625, 720, 400, true, {323, 112, 720, 400}},   // text, whole only: its own pixels
      {200, 150, 320, 240, false, {0, 0, 200, 150}},       // smaller than the picture
      {300, 100, 320, 240, true, {83, 0, 133, 100}},        // no whole multiple: the frame all the same
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.area_w) + "x" + std::to_string(c.area_h) + " showing " + std::to_string(c.src_w) +
                 "x" + std::to_string(c.src_h) + (c.whole_only ? ", whole only" : ""));
    const FrameRect r = fit_frame(c.area_w, c.area_h, c.src_w, c.src_h, c.whole_only);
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
  EXPECT_FALSE(frame.update(screen).any());      // same generation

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

// Sharp scaling: every source pixel covers nearly as many destination
// pixels as every other (within one), only where two meet is a pixel mixed,
// and an axis that shrinks drops pixels as the nearest-neighbour floor does.
TEST(SharpScale, EverySourcePixelKeepsNearlyTheSameSize) {
  const struct { int src, dst; } cases[] = {{720, 960}, {400, 720}, {320, 1000}, {240, 750}, {400, 480}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.src << " -> " << c.dst);
    SharpScale sharp;
    sharp.build(c.src, 1, c.dst, 1);
    std::vector<int> cover(c.src, 0);  // in 256ths of a destination pixel
    int mixed = 0, last = 0;
    for (const SharpScale::Tap& t : sharp.cols()) {
      ASSERT_GE(t.first, last);
      ASSERT_LE(t.second - t.first, 1);
      last = t.first;
      cover[t.first] += 256 - t.weight;
      cover[t.second] += t.weight;
      mixed += t.weight != 0;
    }
    const double size = static_cast<double>(c.dst) / c.src;
    for (int s = 0; s < c.src; ++s) EXPECT_NEAR(cover[s] / 256.0, size, 1.0) << s;
    EXPECT_LE(mixed, c.src) << "at most one mixed pixel where two source pixels meet";
  }
  SharpScale shrink;
  shrink.build(720, 400, 640, 480);
  ScaleMap floor;
  floor.build(720, 400, 640, 480);
  for (int d = 0; d < 640; ++d) {
    EXPECT_EQ(shrink.cols()[d].weight, 0);
    int d0, d1;
    floor.dst_cols(shrink.cols()[d].first, shrink.cols()[d].first + 1, d0, d1);
    EXPECT_EQ(d0, d);
  }
}

}  // namespace
}  // namespace pc::window
