// The default palettes and the text mode's picture: glyph cells, the ninth
// column, colours through the attribute palette and the DAC, the cursor.
#include "core/default_palettes.h"
#include "core/display_timing.h"
#include "core/shown_picture.h"
#include "core/text_renderer.h"
#include "core/vga_fonts.h"
#include "dos.h"
#include "modex.h"
#include "pc_test.h"
#include "screen.h"

namespace {

using Rgb = std::array<int, 3>;

// A palette is flat, three components to a colour, so entry 20 is read from p[60], p[61] and
// p[62].
Rgb entry(const pc::Palette& p, int i) { return {p[i * 3], p[i * 3 + 1], p[i * 3 + 2]}; }

TEST(DefaultPalettes, BiosTableHasTheWellKnownEntries) {
  struct Case { int index; Rgb rgb; };
  // clang-format off
  const Case cases[] = {
      {0, {0, 0, 0}},      {1, {0, 0, 42}},     {2, {0, 42, 0}},     {6, {42, 21, 0}},    {7, {42, 42, 42}},
      {8, {21, 21, 21}},   {14, {63, 63, 21}},  {15, {63, 63, 63}},  {16, {0, 0, 0}},     {23, {24, 24, 24}},
      {31, {63, 63, 63}},  {32, {0, 0, 63}},    {33, {16, 0, 63}},   {36, {63, 0, 63}},   {40, {63, 0, 0}},
      {44, {63, 63, 0}},   {48, {0, 63, 0}},    {52, {0, 63, 63}},   {55, {0, 16, 63}},   {56, {31, 31, 63}},
      {57, {39, 31, 63}},  {80, {45, 45, 63}},  {81, {49, 45, 63}},  {104, {0, 0, 28}},   {105, {7, 0, 28}},
      {128, {14, 14, 28}}, {152, {20, 20, 28}}, {176, {0, 0, 16}},   {200, {8, 8, 16}},   {224, {11, 11, 16}},
      {247, {11, 12, 16}}, {248, {0, 0, 0}},    {255, {0, 0, 0}},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(entry(pc::bios_256_colour_palette(), c.index), c.rgb) << c.index;
}

// Two lookups stand between a colour number and its shade: the attribute palette turns 0-15 into a
// DAC index, and the DAC holds the components. Colour 6 goes to entry 20, which is brown (42, 21,
// 0), and colours 8-15 go to entries 56-63.
TEST(DefaultPalettes, TextModeDacIsTheEgaSixtyFourAndTheAttributePalettePicksSixteen) {
  const pc::Palette& dac = pc::text_mode_dac();
  EXPECT_EQ(entry(dac, 1), (Rgb{0, 0, 42}));
  EXPECT_EQ(entry(dac, 20), (Rgb{42, 21, 0}));
  EXPECT_EQ(entry(dac, 56), (Rgb{21, 21, 21}));
  EXPECT_EQ(entry(dac, 62), (Rgb{63, 63, 21}));
  EXPECT_EQ(entry(dac, 63), (Rgb{63, 63, 63}));
  // The first entry past the sixty-four (0-63) is black.
  EXPECT_EQ(entry(dac, 64), (Rgb{0, 0, 0}));
  const auto& attr = pc::text_mode_attribute_palette();
  EXPECT_EQ((std::array<int, 16>{attr[0], attr[1], attr[2], attr[3], attr[4], attr[5], attr[6], attr[7], attr[8],
                                 attr[9], attr[10], attr[11], attr[12], attr[13], attr[14], attr[15]}),
            (std::array<int, 16>{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}));
  // The 256-colour table's first 16 are the same colours.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(entry(pc::bios_256_colour_palette(), i), entry(dac, attr[i])) << i;
}

// Some tests render a TextScreen of their own with a chosen blink phase; the others print and
// write ports on the machine and read the result through shown_pixels.
class TextDisplay : public PcTest {
 protected:
  // One 9x16 cell of a rendered screen, a row of DAC indices per line.
  static std::array<std::array<int, 9>, 16> cell(const pc::TextScreen& text, int row, int col, bool cursor_on) {
    // The buffer is shared by all calls and redrawn whole each time. The cell is copied out of it,
    // so a result stays good after the next call.
    static std::vector<std::uint8_t> px(pc::TEXT_PIXEL_WIDTH * pc::TEXT_PIXEL_HEIGHT);
    pc::render_text(text, {cursor_on, true}, px.data());
    std::array<std::array<int, 9>, 16> c{};
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 9; ++x) c[y][x] = px[(row * 16 + y) * pc::TEXT_PIXEL_WIDTH + col * 9 + x];
    return c;
  }
};

TEST_F(TextDisplay, LineCharactersReachIntoTheNinthColumnOthersDoNot) {
  pc::TextScreen text;
  // The characters land in columns 0 to 4. 0xDF is the last code of the range that extends, 0xE0
  // the first one past it, and 0xB3 is a line character that lies below the range.
  for (int c : {0xC4, 0xDF, int{'H'}, 0xB3, 0xE0}) text.put(static_cast<std::uint8_t>(c));
  for (int col = 0; col < 5; ++col) {
    auto pixels = cell(text, 0, col, false);
    unsigned char ch = text.cell(0, col).character;
    for (int y = 0; y < 16; ++y) {
      bool extend = ch >= 0xC0 && ch <= 0xDF;
      int eighth = pixels[y][7];
      EXPECT_EQ(pixels[y][8], extend ? eighth : 0) << "char " << int{ch} << " line " << y;
      // The font's top bit is the leftmost pixel: x = 0 tests 0x80 and x = 7 tests 0x01. Comparing
      // with 0 finds the lit pixels because the background here is DAC index 0.
      for (int x = 0; x < 8; ++x) ASSERT_EQ(pixels[y][x] != 0, bool(pc::FONT_8X16[ch][y] & (0x80 >> x)));
    }
  }
}

// The expected values are DAC indices, not attribute nibbles: 0x1E has foreground 14, which
// becomes 62, on background 1. In 0x8F bit 7 means blinking and is no part of the background, so
// that is 0, under foreground 15, which becomes 63.
TEST_F(TextDisplay, ColoursGoThroughTheAttributePaletteAndBlinkWithBitSeven) {
  struct Case { std::uint8_t attribute; int fg, bg; bool shown_when_blinked_off; };
  const Case cases[] = {
      {0x07, 7, 0, true}, {0x1E, 62, 1, true}, {0x06, 20, 0, true}, {0x70, 0, 7, true}, {0x8F, 63, 0, false},
  };
  for (const Case& c : cases) {
    pc::TextScreen text;
    text.write_cell(3, 5, {0xDB, c.attribute});  // the full block: foreground all over
    text.write_cell(3, 6, {' ', c.attribute});
    std::vector<std::uint8_t> px(pc::TEXT_PIXEL_WIDTH * pc::TEXT_PIXEL_HEIGHT);
    pc::render_text(text, {false, true}, px.data());
    auto at = [&px](int col, int line) { return int{px[(3 * 16 + line) * pc::TEXT_PIXEL_WIDTH + col * 9 + 4]}; };
    EXPECT_EQ(at(5, 7), c.fg) << int{c.attribute};
    EXPECT_EQ(at(6, 7), c.bg) << int{c.attribute};
    // With the characters blinked off, the block in 0x8F must give way to its background, while
    // attributes without bit 7 look as before.
    pc::render_text(text, {false, false}, px.data());
    EXPECT_EQ(at(5, 7), c.shown_when_blinked_off ? c.fg : c.bg) << int{c.attribute};
  }
}

TEST_F(TextDisplay, CursorIsAnUnderlineOnLinesThirteenAndFourteenThatBlinks) {
  pc::TextScreen text;
  text.put('a');
  // The 'a' fills column 0 and moves the cursor on to column 1, an empty cell where lit pixels can
  // come from the cursor alone.
  auto on = cell(text, 0, 1, true), off = cell(text, 0, 1, false);
  for (int y = 0; y < 16; ++y) EXPECT_EQ(on[y][4], y == 13 || y == 14 ? 7 : 0) << y;
  EXPECT_EQ(off[13][4], 0);
  // The phase still says the cursor is on, so the shape by itself must hide it.
  text.set_cursor_shape(pc::CURSOR_HIDDEN);
  EXPECT_EQ(cell(text, 0, 1, true)[13][4], 0);
  text.set_cursor_shape(pc::CURSOR_SOLID);
  EXPECT_EQ(cell(text, 0, 1, true)[0][4], 7);
  EXPECT_TRUE(pc::blink_phase(0).cursor_on);
  EXPECT_FALSE(pc::blink_phase(pc::CURSOR_BLINK_REFRESHES).cursor_on);
}

// The full block makes pixel 0 a foreground pixel: DAC entry 7, whose 42 of 63 becomes 0xAA in
// eight bits.
TEST_F(TextDisplay, PaletteFadesShowOnTheTextScreen) {
  dos::printf("\xDB");
  std::vector<std::uint32_t> rgba(pc::TEXT_PIXEL_WIDTH * pc::TEXT_PIXEL_HEIGHT);
  shown_pixels(rgba.data(), pc::TEXT_PIXEL_WIDTH);
  EXPECT_EQ(rgba[0], 0xFFAAAAAAu);
  // Port 0x3C8 selects the entry, and the three writes to 0x3C9 are its red, green and blue. The
  // text itself is not touched.
  dos::outportb(0x3C8, 7);
  for (int i = 0; i < 3; ++i) dos::outportb(0x3C9, 0);
  shown_pixels(rgba.data(), pc::TEXT_PIXEL_WIDTH);
  EXPECT_EQ(rgba[0], 0xFF000000u);
}

TEST_F(TextDisplay, GenerationChangesWithThePictureAndTheBlink) {
  const pc::ShownScreen& screen = pc::shown_screen();
  std::uint64_t g = screen.generation();
  // Asking again with nothing changed must give the same number, or the checks for a difference
  // below would prove nothing.
  EXPECT_EQ(screen.generation(), g);
  dos::printf("x");
  EXPECT_NE(screen.generation(), g);
  g = screen.generation();
  dos::outportb(0x3C8, 3);
  for (int i = 0; i < 3; ++i) dos::outportb(0x3C9, 9);
  EXPECT_NE(screen.generation(), g) << "a colour changed";
  g = screen.generation();
  // The blink's length in milliseconds is rounded down by the integer division; the extra one
  // carries the clock past the change.
  dos::delay(1000 * pc::CURSOR_BLINK_REFRESHES / pc::TEXT_REFRESH_HZ + 1);
  EXPECT_NE(screen.generation(), g) << "the cursor blinked";
}

// The kept picture draws only cells that look different; after any mix of
// writes, cursor moves, shape changes and blinks it must equal a full render.
TEST_F(TextDisplay, KeptPictureMatchesAFullRenderAfterEveryKindOfChange) {
  pc::TextScreen text;
  pc::TextPicture kept;
  const auto size = static_cast<std::size_t>(pc::TEXT_PIXEL_WIDTH * pc::TEXT_PIXEL_HEIGHT);
  // The 0xEE filling is no picture, so a cell that the first update failed to draw would show up
  // as a difference.
  std::vector<std::uint8_t> picture(size, 0xEE), full(size);
  // The steps build on each other, on one screen and one kept picture, so their order matters. A
  // step with an empty change alters the blink phase alone.
  struct Step { const char* what; void (*change)(pc::TextScreen&); pc::BlinkPhase phase; };
  // clang-format off
  const Step steps[] = {
      {"first picture", [](pc::TextScreen& t) { t.put('A'); }, {true, true}},
      {"cursor blinks off", [](pc::TextScreen&) {}, {false, true}},
      {"typed, cursor on", [](pc::TextScreen& t) { t.put('b'); }, {true, true}},
      {"blinking cell written", [](pc::TextScreen& t) { t.write_cell(4, 70, {0xC4, 0x8E}); }, {true, true}},
      {"characters blink off", [](pc::TextScreen&) {}, {true, false}},
      {"cursor solid", [](pc::TextScreen& t) { t.set_cursor_shape(pc::CURSOR_SOLID); }, {true, false}},
      {"new line, colour changed", [](pc::TextScreen& t) { t.put('\n'); t.write_cell(0, 0, {'A', 0x1F}); }, {true, true}},
      {"scrolled", [](pc::TextScreen& t) { for (int i = 0; i < 30; ++i) t.put('\n'); }, {true, true}},
      {"cleared, cursor hidden", [](pc::TextScreen& t) { t.clear(); t.set_cursor_shape(pc::CURSOR_HIDDEN); }, {true, true}},
  };
  // clang-format on
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(text);
    // Needs the same buffer each time, since cells that look unchanged are left as the previous
    // update drew them.
    kept.update(text, step.phase, picture.data());
    pc::render_text(text, step.phase, full.data());
    // Compared as a bool, so a failure does not print the 288000 pixels; it ends the test, as
    // later steps start from this picture.
    ASSERT_TRUE(picture == full);
  }
}

}  // namespace
