// The converter and a PCX picture it was not made for, written by netpbm
// and ImageMagick: one warning line first, then the same conversion as for
// any other file; a picture in red, green and blue planes is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "file_contents.h"
#include "program_run.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_bytes;
using test_support::read_file;
using test_support::write_bytes;

// A PPM of `width` x `height` in 128 colours (8 bits fit), through ppmtopcx `how`.
void WritePcx(const fs::path& pcx, int width, int height, const char* how) {
  std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c : {x / 40 % 8 * 32, y / 40 % 8 * 32, (x / 8 + y / 8) % 2 * 200}) ppm += static_cast<char>(c);
  const fs::path ppm_path = pcx.string() + ".ppm";
  test_support::write_bytes(ppm_path, std::vector<unsigned char>(ppm.begin(), ppm.end()));
  const std::string command =
      std::string("ppmtopcx ") + how + " '" + ppm_path.string() + "' > '" + pcx.string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The same file with a header that says 320x200, 8 bits in one plane.
void WriteAs320x200(const fs::path& from, const fs::path& to) {
  std::vector<unsigned char> bytes = read_bytes(from);
  ASSERT_GE(bytes.size(), 128u);
  bytes[3] = 8;                                   // bits per pixel
  bytes[4] = bytes[5] = bytes[6] = bytes[7] = 0;  // xmin, ymin
  bytes[8] = 319 & 0xFF, bytes[9] = 319 >> 8;     // xmax
  bytes[10] = 199, bytes[11] = 0;                 // ymax
  bytes[65] = 1;                                  // planes
  write_bytes(to, bytes);
}

test_support::ProgramRun Convert(const fs::path& dir, const std::string& source, const std::string& target) {
  test_support::RunOptions options;
  options.cwd = dir.string();
  options.input = source + "\n" + target + "\nX\n0\n0\n319\n199\n";
  return test_support::run_program(BRENTAVO, options);
}

TEST(HeaderWarning, AnotherSizeOrDepthIsNamedAndConvertedAsAlways) {
  struct Case {
    const char* picture;
    int width, height;
    const char* ppmtopcx;
    const char* warning;
  };
  const Case cases[] = {
      {"big.pcx", 640, 480, "-8bit",
       "Warning: big.pcx is 640x480 with 8 bits in 1 plane; it is read as 320x200 in 256 colours.\n"},
      {"wide.pcx", 480, 200, "-8bit",
       "Warning: wide.pcx is 480x200 with 8 bits in 1 plane; it is read as 320x200 in 256 colours.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    const test_support::TempDir dir("header_warning");
    WritePcx(dir / c.picture, c.width, c.height, c.ppmtopcx);
    WriteAs320x200(dir / c.picture, dir / "plain.pcx");

    const auto warned = Convert(dir.path(), c.picture, "warned.c");
    const auto plain = Convert(dir.path(), "plain.pcx", "plain.c");
    EXPECT_EQ(warned.err, c.warning);
    EXPECT_EQ(plain.err, "") << "a 320x200 header in 256 colours is not warned of";
    // Apart from the line, nothing differs: the dialogue, the status, the text.
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.status, plain.status);
    EXPECT_EQ(warned.out, plain.out);
    EXPECT_GT(read_file(dir / "plain.c").size(), 64000u);
    EXPECT_EQ(read_file(dir / "warned.c"), read_file(dir / "plain.c"));
  }
}

// The usual way to make a PCX with ImageMagick writes 24 bits in 3 planes,
// whose bytes as colour indexes would be noise.
TEST(HeaderWarning, ThreePlanesAreRefusedWithTheWayToOneItReads) {
  struct Case {
    const char* picture;
    const char* command;  // makes the picture in the test's folder; nullptr: netpbm's 24 bits
    int bits;             // written over the header's bits per pixel; 0 leaves them
    const char* kind;
  };
  const Case cases[] = {
      {"gradient.pcx", "convert -size 320x200 gradient: -colors 256 gradient.pcx", 0,
       "a 24-bit PCX picture (8 bits in 3 planes)"},
      {"netpbm.pcx", nullptr, 0, "a 24-bit PCX picture (8 bits in 3 planes)"},
      {"four.pcx", nullptr, 4, "a PCX picture of 4 bits in 3 planes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    const test_support::TempDir dir("header_refusal");
    if (c.command) {
      const std::string command = "cd '" + dir.path().string() + "' && " + c.command;
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
    } else {
      WritePcx(dir / c.picture, 320, 200, "-24bit");
    }
    if (c.bits != 0) {
      std::vector<unsigned char> bytes = read_bytes(dir / c.picture);
      bytes[3] = static_cast<unsigned char>(c.bits);
      write_bytes(dir / c.picture, bytes);
    }
    const auto r = Convert(dir.path(), c.picture, "out.c");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string("Sorry but ") + c.picture + " is " + c.kind +
                         ", not 256 colours in one plane; make one with: pcxshape " + c.picture + " PICTURE.pcx\n");
    EXPECT_FALSE(fs::exists(dir / "out.c"));
  }
}

TEST(HeaderWarning, FieldsTheLoaderDoesNotUseStaySilent) {
  const test_support::TempDir dir("header_warning");
  WritePcx(dir / "ok.pcx", 320, 200, "-8bit");
  std::vector<unsigned char> bytes = read_bytes(dir / "ok.pcx");
  bytes[0] = 0x42, bytes[1] = 9, bytes[12] = 0x7F, bytes[66] = 1,
  bytes[68] = 7;  // maker, version, dpi, bytes per line, palette type
  write_bytes(dir / "odd.pcx", bytes);
  const auto r = Convert(dir.path(), "odd.pcx", "odd.c");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

}  // namespace
