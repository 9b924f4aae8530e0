// Snapshots read back with libpng: the graphics screen as a 320x240
// palettized PNG of colour indices with the DAC as palette; the text screen
// as a 720x400 PNG and its text.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/shown_picture.h"
#include "core/snapshot.h"
#include "dos.h"
#include "file_contents.h"
#include "modex.h"
#include "pc_test.h"
#include "png_image.h"
#include "screen.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

using test_support::PngImage;
using test_support::read_file;
using test_support::read_png;

class Snapshot : public PcTest {
 protected:
  void SetUp() override {
    pc::HeadlessOptions options = with_keys("{wait 10ms}{snap shot}");
    options.snapshot_dir = dir_.string();
    pc::reset_for_test(options);
  }
  // Not made beforehand: the machine makes the snapshots' directory itself.
  test_support::TempDir scratch_{"pc_snapshot"};
  fs::path dir_ = scratch_ / "shots";
};

TEST_F(Snapshot, GraphicsScreenIsItsColourIndicesWithTheDacAsPalette) {
  x_set_mode(1, 320);
  x_set_doublebuffer(240);
  x_put_pix(0, 0, HiddenPageOffs, 200);
  x_rect_fill(10, 20, 30, 40, HiddenPageOffs, 4);
  x_put_pix(319, 239, HiddenPageOffs, 255);
  unsigned char grey[3] = {21, 63, 1};
  x_put_pal_raw(grey, 1, 4);
  x_page_flip(0, 0);
  dos::delay(40);  // the script's snapshot is taken at a refresh meanwhile
  PngImage img = read_png((dir_ / "shot.png").string());
  ASSERT_TRUE(img.palettized);
  EXPECT_EQ(img.width, 320);
  EXPECT_EQ(img.height, 240);
  EXPECT_EQ(img.at(0, 0), 200);
  EXPECT_EQ(img.at(10, 20), 4);
  EXPECT_EQ(img.at(29, 39), 4);
  EXPECT_EQ(img.at(30, 39), 0);
  EXPECT_EQ(img.at(319, 239), 255);
  ASSERT_EQ(img.palette.size(), 256u);
  EXPECT_EQ(img.palette[4].red, 85);  // (21 * 255 + 31) / 63
  EXPECT_EQ(img.palette[4].green, 255);
  EXPECT_EQ(img.palette[4].blue, 4);
  EXPECT_EQ(img.palette[15].red, 255);
  EXPECT_EQ(img.palette[2].green, 170);
  EXPECT_FALSE(fs::exists(dir_ / "shot.txt"));
}

TEST_F(Snapshot, TextScreenIs720By400AndItsLinesInUtf8) {
  dos::printf("  first line   \n\xDA\xC4\xBF caf\x82\n");
  dos::delay(40);
  PngImage img = read_png((dir_ / "shot.png").string());
  ASSERT_TRUE(img.palettized);
  EXPECT_EQ(img.width, 720);
  EXPECT_EQ(img.height, 400);
  std::string expected = "  first line\n┌─┐ café\n";
  for (int row = 2; row < 25; ++row) expected += "\n";
  EXPECT_EQ(read_file(dir_ / "shot.txt"), expected);
  // Its pixels are the screen's DAC indices: grey text (7) on black (0).
  EXPECT_EQ(img.at(0, 0), 0);
  bool grey_seen = false;
  for (int y = 0; y < 16; ++y)
    for (int x = 18; x < 27; ++x) grey_seen |= img.at(x, y) == 7;  // the "f" of column 2
  EXPECT_TRUE(grey_seen);
}

TEST_F(Snapshot, HostPixelsGoThroughTheDac) {
  x_set_mode(1, 320);
  x_put_pix(1, 0, 0, 40);  // BIOS red 63, 0, 0
  std::vector<std::uint32_t> rgba(320 * 240);
  shown_pixels(rgba.data(), 320);
  EXPECT_EQ(rgba[0], 0xFF000000u);
  EXPECT_EQ(rgba[1], 0xFFFF0000u);
  dos::outportb(0x3C8, 40);
  for (unsigned char v : {0, 0, 63}) dos::outportb(0x3C9, v);
  shown_pixels(rgba.data(), 320);
  EXPECT_EQ(rgba[1], 0xFF0000FFu) << "a DAC change shows without touching memory";
  x_put_pix(2, 1, 0, 40);
  std::vector<std::uint32_t> wide(330 * 240, 7);
  shown_pixels(wide.data(), 330);
  EXPECT_EQ(wide[330 + 2], 0xFF0000FFu) << "rows start a pitch apart";
  EXPECT_EQ(wide[320], 7u) << "the pitch's slack is left alone";
}

TEST_F(Snapshot, HostPixelsAfterAFlipMatchEveryShownPixel) {
  // The pages differ in a few rows only, one of them in its very last pixel.
  x_set_mode(1, 320);
  x_set_doublebuffer(240);
  for (unsigned page : {0u, 19200u}) x_rect_fill(0, 0, 320, 240, page, 20);
  x_line(0, 7, 319, 7, 40, HiddenPageOffs);
  x_put_pix(319, 239, HiddenPageOffs, 41);
  x_put_pix(5, 100, VisiblePageOffs, 42);
  const std::uint8_t* dac = pc::dac_registers();
  auto through_dac = [&](std::uint8_t i) {
    return 0xFF000000u | std::uint32_t{pc::dac_to_8bit(dac[i * 3])} << 16 |
           std::uint32_t{pc::dac_to_8bit(dac[i * 3 + 1])} << 8 | pc::dac_to_8bit(dac[i * 3 + 2]);
  };
  std::vector<std::uint32_t> rgba(320 * 240);
  for (int flip = 0; flip < 3; ++flip) {
    shown_pixels(rgba.data(), 320);
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x)
        ASSERT_EQ(rgba[y * 320 + x], through_dac(pc::shown_pixel(x, y))) << flip << ": " << x << "," << y;
    x_page_flip(0, 0);
  }
}

}  // namespace
