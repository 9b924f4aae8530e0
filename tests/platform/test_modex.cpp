// The Mode X kit's contracts: page geometry, bounds, transparency, the
// flip, and that no argument reaches outside video memory.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/crtc.h"
#include "core/display_timing.h"
#include "core/shown_picture.h"
#include "core/vga_fonts.h"
#include "dos.h"
#include "modex.h"
#include "pc_test.h"

namespace {

constexpr unsigned PAGE1 = 19200;

class ModeX : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    x_set_mode(1, 320);
  }
  // Every byte of the 256 KiB, through 320-wide pages at offset 0.
  static int count_memory(std::uint8_t value) {
    int n = 0;
    for (unsigned offset = 0; offset < 0x10000; ++offset)
      for (int plane = 0; plane < 4; ++plane) n += pc::page_pixel(offset, plane, 0) == value;
    return n;
  }
  static int count_page(unsigned page, std::uint8_t value) {
    int n = 0;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) n += pc::page_pixel(page, x, y) == value;
    return n;
  }
};

TEST_F(ModeX, ModeSetClearsMemoryResetsPagesAndLoadsTheBiosPalette) {
  x_set_doublebuffer(240);
  x_page_flip(0, 0);
  x_put_pix(5, 5, 0, 9);
  x_put_pal_raw(std::vector<unsigned char>(768, 7).data(), 256, 0);
  EXPECT_EQ(x_set_mode(1, 320), 320);
  EXPECT_FALSE(pc::in_text_mode());
  EXPECT_EQ(HiddenPageOffs, 0u);
  EXPECT_EQ(VisiblePageOffs, 0u);
  EXPECT_EQ(count_memory(0), 4 * 0x10000);
  EXPECT_EQ(dac_entry(0), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(dac_entry(2), (std::array<int, 3>{0, 42, 0}));
  EXPECT_EQ(dac_entry(15), (std::array<int, 3>{63, 63, 63}));
  EXPECT_EQ(x_set_doublebuffer(240), 1) << "double buffering is off again after the mode set";
}

TEST_F(ModeX, ModesThisPcDoesNotOfferAreRefused) {
  EXPECT_EQ(x_set_mode(0, 320), -1);
  EXPECT_EQ(x_set_mode(1, 360), -1);
}

TEST_F(ModeX, DoubleBufferPutsPageOneBehindPageZeroAndRefusesASecondTime) {
  EXPECT_EQ(x_set_doublebuffer(240), 1);
  EXPECT_EQ(VisiblePageOffs, 0u);
  EXPECT_EQ(HiddenPageOffs, PAGE1);
  x_page_flip(0, 0);
  EXPECT_EQ(x_set_doublebuffer(240), 0);
  EXPECT_EQ(HiddenPageOffs, 0u) << "the refused call changed the pages";
  EXPECT_EQ(VisiblePageOffs, PAGE1);
}

TEST_F(ModeX, FlipExchangesThePagesShowsTheDrawnOneAndEndsAtTheNextRetrace) {
  x_set_doublebuffer(240);
  const pc::DisplayTiming& timing = pc::display_timing();
  for (int frame = 0; frame < 4; ++frame) {
    unsigned drawn = HiddenPageOffs;
    x_put_pix(7, 9, drawn, 10 + frame);
    std::int64_t before = pc::clock_ns();
    x_page_flip(0, 0);
    EXPECT_EQ(VisiblePageOffs, drawn);
    EXPECT_EQ(HiddenPageOffs, drawn == 0 ? PAGE1 : 0u);
    EXPECT_EQ(pc::shown_pixel(7, 9), 10 + frame);
    std::int64_t k = timing.refresh_at(before) + 1;
    EXPECT_EQ(pc::clock_ns(), timing.refresh_time(k)) << "not the start of the next retrace";
  }
}

TEST_F(ModeX, FlipPointsTheDisplayStartAtTheGivenCorner) {
  x_set_doublebuffer(240);
  x_put_pix(8, 2, PAGE1, 33);
  x_page_flip(8, 2);
  EXPECT_EQ(pc::shown_pixel(0, 0), 33);
}

TEST_F(ModeX, TheShownPictureFollowsTheDisplayStartAcrossThePlanesEnd) {
  for (unsigned offset = 0; offset < 0x10000; ++offset)
    for (int plane = 0; plane < 4; ++plane) x_put_pix(plane, 0, offset, static_cast<int>(offset * 7 + plane * 3));
  // Row 0 from 65520 on meets the end after 16 bytes; row 1 from 64 on, a row later.
  for (int row : {0, 818, 819}) {
    x_page_flip(0, row);
    SCOPED_TRACE(testing::Message() << "display start " << pc::crtc().display_start);
    const std::uint8_t* shown = pc::shown_screen().indices();
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) ASSERT_EQ(shown[y * 320 + x], pc::shown_pixel(x, y)) << x << "," << y;
  }
}

TEST_F(ModeX, PutPixWritesTheLowEightBitsIntoTheGivenPage) {
  x_put_pix(0, 0, PAGE1, 0x102);
  x_put_pix(319, 239, PAGE1, 15);
  EXPECT_EQ(pc::page_pixel(PAGE1, 0, 0), 2);
  EXPECT_EQ(pc::page_pixel(PAGE1, 319, 239), 15);
  EXPECT_EQ(count_memory(0), 4 * 0x10000 - 2);
}

TEST_F(ModeX, LinesIncludeBothEnds) {
  struct Case { int x0, y0, x1, y1, pixels; };
  const Case cases[] = {
      {0, 0, 319, 0, 320}, {0, 239, 0, 0, 240}, {10, 10, 20, 20, 11}, {20, 30, 10, 25, 11}, {5, 5, 5, 5, 1},
  };
  for (const Case& c : cases) {
    x_set_mode(1, 320);
    x_line(c.x0, c.y0, c.x1, c.y1, 15, PAGE1);
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
    EXPECT_EQ(pc::page_pixel(PAGE1, c.x0, c.y0), 15);
    EXPECT_EQ(pc::page_pixel(PAGE1, c.x1, c.y1), 15);
    EXPECT_EQ(count_page(PAGE1, 15), c.pixels);
  }
}

TEST_F(ModeX, RectFillEndsAreExclusiveAndAnEmptyRectangleDrawsNothing) {
  struct Case { int x0, y0, x1, y1, pixels; };
  // clang-format off
  const Case cases[] = {
      {1, 2, 319, 33, 318 * 31},  // the editor's panel: columns 1-318, rows 2-32
      {13, 0, 14, 1, 1},
      {0, 0, 320, 240, 320 * 240},
      {5, 5, 5, 9, 0},             // no width
      {5, 9, 9, 9, 0},             // no height
      {308, 228, 16, 16, 0},       // ends before starts
      {-12, -12, -12, 16, 0},      // signed comparison
  };
  // clang-format on
  for (const Case& c : cases) {
    x_set_mode(1, 320);
    x_rect_fill(c.x0, c.y0, c.x1, c.y1, PAGE1, 6);
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
    EXPECT_EQ(count_memory(6), c.pixels);
    if (c.pixels > 0) {
      EXPECT_EQ(pc::page_pixel(PAGE1, c.x0, c.y0), 6);
      EXPECT_EQ(pc::page_pixel(PAGE1, c.x1 - 1, c.y1 - 1), 6);
    }
  }
  x_set_mode(1, 320);
  x_rect_fill(1, 2, 319, 33, PAGE1, 6);
  for (auto [x, y] : {std::pair{0, 2}, {319, 2}, {1, 1}, {1, 33}}) EXPECT_EQ(pc::page_pixel(PAGE1, x, y), 0);
}

// A planar bitmap of 2 groups by 2 rows, plane p's bytes are
// 10p + 1 .. 10p + 4, except one transparent 0.
std::vector<unsigned char> test_bitmap() {
  std::vector<unsigned char> b = {2, 2};
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(10 * p + i + 1));
  b[2 + 4 * 2 + 1] = 0;  // plane 2, row 0, second byte
  return b;
}

TEST_F(ModeX, MaskedBitmapPlanesGoToEveryFourthColumnFromXEvenWhenXIsNotAMultipleOfFour) {
  x_rect_fill(0, 0, 320, 240, PAGE1, 99);
  auto bitmap = test_bitmap();
  x_put_masked_pbm(13, 20, PAGE1, bitmap.data());
  EXPECT_EQ(pc::page_pixel(PAGE1, 13, 20), 1) << "plane 0's first byte on column 13";
  EXPECT_EQ(pc::page_pixel(PAGE1, 17, 20), 2);
  EXPECT_EQ(pc::page_pixel(PAGE1, 13, 21), 3);
  EXPECT_EQ(pc::page_pixel(PAGE1, 14, 20), 11);
  EXPECT_EQ(pc::page_pixel(PAGE1, 16, 20), 31) << "plane 3's first byte on column 16";
  EXPECT_EQ(pc::page_pixel(PAGE1, 20, 21), 34);
  EXPECT_EQ(pc::page_pixel(PAGE1, 19, 20), 99) << "0 is transparent";
  EXPECT_EQ(count_page(PAGE1, 99), 320 * 240 - 15);
}

TEST_F(ModeX, AllZeroBitmapChangesNothing) {
  std::vector<unsigned char> blank(2 + 4 * 7 * 25, 0);
  blank[0] = 7, blank[1] = 25;
  x_put_masked_pbm(100, 100, 0, blank.data());
  EXPECT_EQ(count_memory(0), 4 * 0x10000);
}

TEST_F(ModeX, ClippedVariantsDrawOnlyWhatLiesOnThePage) {
  x_rect_fill_clipped(-12, -12, 16, 16, PAGE1, 5);
  EXPECT_EQ(count_memory(5), 16 * 16);
  EXPECT_EQ(pc::page_pixel(PAGE1, 15, 15), 5);
  x_set_mode(1, 320);
  auto bitmap = test_bitmap();
  x_put_masked_pbm_clipped(317, 239, PAGE1, bitmap.data());
  // On the page: columns 317-319 of row 239, that is planes 0-2's first bytes.
  EXPECT_EQ(count_memory(0), 4 * 0x10000 - 3);
  EXPECT_EQ(pc::page_pixel(PAGE1, 317, 239), 1);
  EXPECT_EQ(pc::page_pixel(PAGE1, 319, 239), 21);
}

TEST_F(ModeX, PrintfDrawsOnlyTheFontsSetPixels) {
  x_rect_fill(0, 0, 320, 240, PAGE1, 3);
  x_printf(2, 10, PAGE1, 15, "A%d", 7);
  for (int i = 0; i < 2; ++i)
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        bool set = pc::FONT_8X8[static_cast<unsigned char>("A7"[i])][row] & (0x80 >> col);
        ASSERT_EQ(pc::page_pixel(PAGE1, 2 + 8 * i + col, 10 + row), set ? 15 : 3);
      }
}

TEST_F(ModeX, PrintfCutsItsTextAtTheHundredCharacterBuffer) {
  // 99 blanks fit; anything after them would be drawn if it were kept.
  std::string text = std::string(99, ' ') + std::string(200, '#');
  x_printf(0, 0, 0, 15, "%s", text.c_str());
  EXPECT_EQ(count_memory(15), 0);
}

TEST_F(ModeX, WildCoordinatesWrapInsideVideoMemory) {
  // An address past a plane's end wraps to its start: (-1, 0) is the last
  // byte of plane 3.
  x_put_pix(-1, 0, 0, 8);
  EXPECT_EQ(pc::page_pixel(0xFFF0, 63, 0), 8);
  // Coordinates are 16-bit: 65536 + 5 is 5.
  x_put_pix(65536 + 5, 3, 0, 9);
  EXPECT_EQ(pc::page_pixel(0, 5, 3), 9);
  // Huge calls finish and stay inside the 256 KiB.
  x_line(INT_MIN, INT_MAX, INT_MAX, INT_MIN, 4, UINT_MAX);
  x_line(-32768, -32768, 32767, 32767, 4, 0xFFFF);
  auto bitmap = test_bitmap();
  x_put_masked_pbm(INT_MAX, INT_MIN, UINT_MAX, bitmap.data());
  x_printf(32760, -32768, UINT_MAX, 4, "%s", "wild");
  x_rect_fill(-32768, -32768, 32767, 32767, UINT_MAX, 7);
  EXPECT_EQ(count_memory(7), 4 * 0x10000) << "a rectangle that covers all memory fills all of it";
  x_page_flip(INT_MAX, INT_MIN);
}

// The kit's drawing by its plain definition, one pixel at a time: what the
// row-at-a-time drawing must match where its runs meet a plane's end or the
// 16-bit wrap of a coordinate.
class PixelByPixel {
 public:
  PixelByPixel() {
    for (unsigned offset = 0; offset < 0x10000; ++offset)
      for (int plane = 0; plane < 4; ++plane) bytes_[plane][offset] = pc::page_pixel(offset, plane, 0);
  }
  void put(int x, int y, unsigned page, std::uint8_t c) {
    x = static_cast<std::int16_t>(x), y = static_cast<std::int16_t>(y);
    bytes_[x & 3][(page + static_cast<unsigned>(y) * 80 + static_cast<unsigned>(x >> 2)) & 0xFFFF] = c;
  }
  void line(int x0, int y0, int x1, int y1, unsigned page, std::uint8_t c) {
    x0 = static_cast<std::int16_t>(x0), y0 = static_cast<std::int16_t>(y0);
    x1 = static_cast<std::int16_t>(x1), y1 = static_cast<std::int16_t>(y1);
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), error = dx + dy;
    for (;;) {
      put(x0, y0, page, c);
      if (x0 == x1 && y0 == y1) return;
      int e2 = 2 * error;
      if (e2 >= dy) error += dy, x0 += x0 < x1 ? 1 : -1;
      if (e2 <= dx) error += dx, y0 += y0 < y1 ? 1 : -1;
    }
  }
  void text(int x, int y, unsigned page, std::uint8_t c, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
          if (pc::FONT_8X8[static_cast<unsigned char>(text[i])][row] & (0x80 >> col))
            put(x + static_cast<int>(i) * 8 + col, y + row, page, c);
  }
  void bitmap(int x, int y, unsigned page, const std::vector<unsigned char>& b, bool clip) {
    x = static_cast<std::int16_t>(x), y = static_cast<std::int16_t>(y);
    const unsigned char* pixel = b.data() + 2;
    for (int p = 0; p < 4; ++p)
      for (int r = 0; r < b[1]; ++r)
        for (int g = 0; g < b[0]; ++g, ++pixel) {
          int sx = static_cast<std::int16_t>(x + p + 4 * g), sy = static_cast<std::int16_t>(y + r);
          if (*pixel == 0 || (clip && (sx < 0 || sx >= 320 || sy < 0 || sy >= 240))) continue;
          put(sx, sy, page, *pixel);
        }
  }
  void clipped_fill(int x0, int y0, int x1, int y1, unsigned page, std::uint8_t c) {
    for (int y = std::max<int>(static_cast<std::int16_t>(y0), 0); y < std::min<int>(static_cast<std::int16_t>(y1), 240); ++y)
      for (int x = std::max<int>(static_cast<std::int16_t>(x0), 0); x < std::min<int>(static_cast<std::int16_t>(x1), 320); ++x)
        put(x, y, page, c);
  }
  // The first byte where video memory differs, or -1.
  long first_difference() const {
    for (unsigned offset = 0; offset < 0x10000; ++offset)
      for (int plane = 0; plane < 4; ++plane)
        if (bytes_[plane][offset] != pc::page_pixel(offset, plane, 0)) return plane * 0x10000L + offset;
    return -1;
  }

 private:
  std::uint8_t bytes_[4][0x10000];
};

TEST_F(ModeX, LinesAndTextMatchThePixelByPixelDrawingAcrossEveryWrap) {
  struct Case { int x0, y0, x1, y1; unsigned page; };
  // clang-format off
  const Case lines[] = {
      {-8, 0, 40, 0, 0xFFF8},          // a row across the planes' end
      {40, 3, -8, 3, 0xFF00},          // the same, drawn right to left
      {5, 0, 5, 10, 0xFFE0},           // a column across the end
      {6, 9, 6, -3, 0x10},             // upwards across the start
      {7, -32768, 7, 32767, 0},        // every 16-bit row
      {-32768, 2, 32767, 2, 0x1234},   // every 16-bit column
      {65536 + 3, 5, 3, 70000, 0},     // coordinates past 16 bits
  };
  // clang-format on
  for (const Case& c : lines) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1 << " at " << c.page);
    x_rect_fill(-32768, -32768, 32767, 32767, 0, 1);
    PixelByPixel expected;
    x_line(c.x0, c.y0, c.x1, c.y1, 9, c.page);
    expected.line(c.x0, c.y0, c.x1, c.y1, c.page, 9);
    EXPECT_EQ(expected.first_difference(), -1);
  }
  struct Text { int x, y; unsigned page; };
  // clang-format off
  const Text texts[] = {
      {0, 0, 0xFFFF}, {1, 0, 0xFFFF}, {2, 0, 0xFFFF}, {3, 0, 0xFFFF},  // every alignment at the planes' end
      {0, 0, 65511}, {3, 0, 65511}, {2, 0, 65512},                      // a row's runs ending at the end, and one past
      {5, 100, 0}, {32750, 4, 0}, {32700, 9, 0}, {32696, 9, 0},          // inside; past column 32767 by much, by 4; up to it
      {-20, 32764, 0x800}, {65536 + 6, -3, 0xFFF0},                     // past row 32767; past 16 bits
  };
  // clang-format on
  for (const Text& t : texts) {
    SCOPED_TRACE(testing::Message() << "text at " << t.x << "," << t.y << " page " << t.page);
    x_rect_fill(-32768, -32768, 32767, 32767, 0, 1);
    PixelByPixel expected;
    x_printf(t.x, t.y, t.page, 12, "%s", "Ag#\xDB@ 7Wq");
    expected.text(t.x, t.y, t.page, 12, "Ag#\xDB@ 7Wq");
    EXPECT_EQ(expected.first_difference(), -1);
  }
}

// A bitmap of every run length from 1 to 11 bytes, with transparent bytes
// scattered through it and whole rows of them.
std::vector<unsigned char> ragged_bitmap(int groups, int rows) {
  std::vector<unsigned char> b = {static_cast<unsigned char>(groups), static_cast<unsigned char>(rows)};
  for (int i = 0; i < 4 * groups * rows; ++i) b.push_back(static_cast<unsigned char>(i % 7 == 3 || i % 11 == 0 ? 0 : 40 + i % 200));
  return b;
}

TEST_F(ModeX, BitmapsAndClippedFillsMatchThePixelByPixelDrawingAtEveryAlignmentEdgeAndWrap) {
  struct Case { int x, y; unsigned page; };
  // clang-format off
  const Case cases[] = {
      {0, 0, PAGE1}, {1, 5, PAGE1}, {2, 7, PAGE1}, {3, 9, PAGE1},        // every x & 3 inside the page
      {-5, 10, PAGE1}, {-6, -3, PAGE1}, {-7, 230, PAGE1}, {-40, 20, 0},  // off the left, the top, the bottom; wholly left
      {314, 50, 0}, {315, 235, PAGE1}, {317, -9, 0}, {319, 239, 0},      // off the right, with the bottom and the top
      {330, 10, 0}, {10, 250, 0}, {-8, -30, 0},                          // wholly off the page
      {0, 0, 0xFFFC}, {1, 2, 0xFFF0}, {2, 0, 65511}, {3, -1, 0x10},     // runs across the planes' end
      {32760, 3, 0}, {32766, -32768, 0x800}, {-32768, 32760, 0xFFFF},   // columns and rows past 16 bits
      {65536 + 6, -3, 0xFFF0},
  };
  // clang-format on
  const std::vector<unsigned char> bitmaps[] = {ragged_bitmap(11, 6), ragged_bitmap(1, 3), ragged_bitmap(7, 25), ragged_bitmap(4, 2)};
  for (const auto& b : bitmaps)
    for (const Case& c : cases)
      for (bool clip : {false, true}) {
        SCOPED_TRACE(testing::Message() << int{b[0]} << "x" << int{b[1]} << " at " << c.x << "," << c.y << " page " << c.page
                                        << (clip ? " clipped" : ""));
        x_rect_fill(-32768, -32768, 32767, 32767, 0, 1);
        PixelByPixel expected;
        (clip ? x_put_masked_pbm_clipped : x_put_masked_pbm)(c.x, c.y, c.page, b.data());
        expected.bitmap(c.x, c.y, c.page, b, clip);
        ASSERT_EQ(expected.first_difference(), -1);
      }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clipped fill from " << c.x << "," << c.y << " page " << c.page);
    x_rect_fill(-32768, -32768, 32767, 32767, 0, 1);
    PixelByPixel expected;
    x_rect_fill_clipped(c.x, c.y, c.x + 13, c.y + 9, c.page, 6);
    expected.clipped_fill(c.x, c.y, c.x + 13, c.y + 9, c.page, 6);
    ASSERT_EQ(expected.first_difference(), -1);
  }
}

// A program that draws every frame anew and flips shows one picture from
// either page: the screen's generation and picture stay; a real change moves them.
TEST_F(ModeX, RedrawingTheSamePictureKeepsTheGenerationARealChangeMovesIt) {
  const pc::ShownScreen& screen = pc::shown_screen();
  x_set_doublebuffer(240);
  auto frame = [](int dot_x) {
    x_rect_fill(0, 0, 320, 240, HiddenPageOffs, 2);
    x_printf(10, 10, HiddenPageOffs, 15, "%s", "same");
    x_put_pix(dot_x, 100, HiddenPageOffs, 9);
    x_page_flip(0, 0);
  };
  frame(50), frame(50);
  std::uint64_t g = screen.generation();
  std::vector<std::uint8_t> shown(screen.indices(), screen.indices() + 320 * 240);
  for (int i = 0; i < 3; ++i) {
    frame(50);
    EXPECT_EQ(screen.generation(), g) << "frame " << i;
    ASSERT_TRUE(std::equal(shown.begin(), shown.end(), screen.indices()));
  }
  frame(51);
  EXPECT_NE(screen.generation(), g);
  EXPECT_EQ(screen.indices()[100 * 320 + 51], 9);
  EXPECT_EQ(screen.indices()[100 * 320 + 50], 2);
  g = screen.generation();
  x_put_pix(0, 0, VisiblePageOffs, 4);
  EXPECT_NE(screen.generation(), g) << "drawn on the shown page";
  EXPECT_EQ(screen.indices()[0], 4);
  g = screen.generation();
  x_page_flip(0, 1);  // the frame before, with its dot at 50, from its second row on
  EXPECT_NE(screen.generation(), g) << "the display start moved";
  EXPECT_EQ(screen.indices()[99 * 320 + 50], 9);
  // Changes and their undoing, first and last on the page, two at once and
  // one by one: each look must see every byte the one before saw, so that a
  // write of what is already there is no change.
  struct Pixel { int x, y, colour; };
  const std::vector<Pixel> steps[] = {
      {{0, 0, 5}, {319, 238, 6}}, {{319, 238, 2}}, {{0, 0, 2}}, {{160, 120, 7}}, {{160, 120, 2}},
  };
  for (const auto& step : steps) {
    g = screen.generation();
    for (const Pixel& c : step) x_put_pix(c.x, c.y, VisiblePageOffs + 80, c.colour);
    EXPECT_NE(screen.generation(), g) << step[0].x << "," << step[0].y << " to " << step[0].colour;
    for (const Pixel& c : step) EXPECT_EQ(screen.indices()[c.y * 320 + c.x], c.colour);
    g = screen.generation();
    for (const Pixel& c : step) x_put_pix(c.x, c.y, VisiblePageOffs + 80, c.colour);
    EXPECT_EQ(screen.generation(), g) << "the same pixels again";
  }
}

TEST_F(ModeX, TextModeClearsMemoryAndReloadsTheTextDac) {
  x_put_pix(1, 1, 0, 9);
  x_put_pal_raw(std::vector<unsigned char>(768, 9).data(), 256, 0);
  x_text_mode();
  EXPECT_TRUE(pc::in_text_mode());
  EXPECT_EQ(count_memory(0), 4 * 0x10000);
  EXPECT_EQ(pc::cursor_row(), 0);
  EXPECT_EQ(pc::cursor_col(), 0);
  EXPECT_EQ(dac_entry(7), (std::array<int, 3>{42, 42, 42}));
  EXPECT_EQ(dac_entry(20), (std::array<int, 3>{42, 21, 0}));
}

TEST_F(ModeX, PutPalRawWaitsForTheRetraceThenLoads) {
  const pc::DisplayTiming& timing = pc::display_timing();
  dos::delay(5);  // into the picture, out of the retrace
  std::int64_t next_retrace = timing.refresh_time(timing.refresh_at(pc::clock_ns()) + 1);
  unsigned char pal[6] = {1, 2, 3, 0xFF, 5, 6};
  x_put_pal_raw(pal, 2, 255);
  EXPECT_EQ(pc::clock_ns(), next_retrace);
  EXPECT_EQ(dac_entry(255), (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(dac_entry(0), (std::array<int, 3>{63, 5, 6})) << "the index wraps; values are 6-bit";
  x_put_pal_raw(pal, 1, 0);
  EXPECT_EQ(pc::clock_ns(), next_retrace) << "already in the retrace: no wait";
}

}  // namespace
