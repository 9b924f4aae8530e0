// The window's picture drawn from changes: after any run of changes, what the
// canvas holds is what drawing the whole frame afresh gives, in either
// pixel order, and the colours are the DAC's.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frame/changed_span.h"
#include "frame/scaled_canvas.h"
#include "frame/shown_frame.h"
#include "screen.h"
#include "test_screen.h"

namespace {

using test_support::TestScreen;

// The area drawn afresh from the screen as it is now.
std::vector<std::uint32_t> drawn_afresh(const TestScreen& screen, int w, int h, pc::PixelOrder order) {
  pc::ShownFrame frame(order);
  pc::ScaledCanvas canvas;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  canvas.draw(frame, frame.update(screen), true, pixels.data(), w, w, h);
  return pixels;
}

TEST(ScaledCanvas, ChangesDrawnOneByOneEqualTheWholeFrameDrawnAfresh) {
  struct Area {
    bool text;
    int w, h;
  };
  // Whole blocks (960x720 and 640x480 of 320x240), and a map that is not
  // (text, 1000x700).
  for (const Area area :
       {Area{false, 960, 720}, Area{false, 640, 480}, Area{true, 1000, 700}, Area{false, 1000, 700}}) {
    for (pc::PixelOrder order : {pc::PixelOrder::ARGB, pc::PixelOrder::RGBA_BYTES}) {
      SCOPED_TRACE(testing::Message() << area.w << "x" << area.h << (area.text ? " text" : "") << " order "
                                      << static_cast<int>(order));
      TestScreen screen(area.text);
      pc::ShownFrame frame(order);
      pc::ScaledCanvas canvas;
      std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.w) * area.h, 0x12345678u);
      canvas.draw(frame, frame.update(screen), false, pixels.data(), area.w, area.w, area.h);
      int last_x = 0, last_y = 0;
      for (int step = 0; step < 40; ++step) {
        // A dot, a run of 3 to 16 pixels (whole groups of four and parts),
        // and the last step's dot back as it was.
        const int x = (step * 37) % screen.width(), y = (step * 53) % screen.height();
        screen.set(last_x, last_y, 0);
        screen.set(x, y, static_cast<std::uint8_t>(step + 1));
        const int run = 3 + step % 14;
        if (step % 3 == 0 && x + run < screen.width())
          for (int i = 1; i < run; ++i) screen.set(x + i, y, static_cast<std::uint8_t>(200 + i));
        last_x = x, last_y = y;
        if (step == 20) screen.set_dac(3 * 7, 63);  // a colour changed: all drawn anew
        const pc::ScaledCanvas::Drawn& drawn =
            canvas.draw(frame, frame.update(screen), false, pixels.data(), area.w, area.w, area.h);
        EXPECT_TRUE(drawn.any());
        ASSERT_EQ(pixels, drawn_afresh(screen, area.w, area.h, order)) << "after step " << step;
      }
    }
  }
}

TEST(ShownFrame, ColoursAreTheDacInTheOrderAsked) {
  TestScreen screen(false);
  screen.set_dac(3 * 5, 63), screen.set_dac(3 * 5 + 1, 0), screen.set_dac(3 * 5 + 2, 21);  // 255, 0, 85
  screen.set(0, 0, 5);
  for (auto [order, expected] :
       {std::pair{pc::PixelOrder::ARGB, 0xFFFF0055u}, std::pair{pc::PixelOrder::RGBA_BYTES, 0xFF5500FFu}}) {
    pc::ShownFrame frame(order);
    frame.update(screen);
    std::uint32_t pixel = 0;
    frame.to_pixels(0, 0, 1, &pixel);
    EXPECT_EQ(pixel, expected);
    EXPECT_EQ(frame.palette()[5].r, 255);
    EXPECT_EQ(frame.palette()[5].b, 85);
  }
}

TEST(ChangedSpan, FindsTheFirstAndLastDifferenceAtAnyOffset) {
  std::vector<std::uint8_t> a(37, 9), b = a;
  int x0 = -1, x1 = -1;
  EXPECT_FALSE(pc::changed_span(a.data(), b.data(), 37, x0, x1));
  EXPECT_EQ(x0, -1);
  for (int first = 0; first < 37; ++first)
    for (int last = first; last < 37; ++last) {
      b = a;
      b[first] = 1, b[last] = 2;
      ASSERT_TRUE(pc::changed_span(b.data(), a.data(), 37, x0, x1));
      ASSERT_EQ(x0, first) << first << ".." << last;
      ASSERT_EQ(x1, last + 1) << first << ".." << last;
    }
}

}  // namespace
