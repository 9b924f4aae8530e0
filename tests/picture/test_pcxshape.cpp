// pcxshape as a user meets it: the real binary on pictures made here by
// ImageMagick, its PCX read back byte by byte and by the converter.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "file_contents.h"
#include "program_run.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;
constexpr int W = 320, H = 200;

struct Pcx {
  Bytes header, pixels;  // pixels: 64000 indexes
  std::array<std::array<int, 3>, 256> palette{};
};

// The file as a reader of 320x200 PCX files in 256 colours takes it; an
// assertion fails where the file is not one.
Pcx ReadPcx(const fs::path& path) {
  const Bytes b = test_support::read_bytes(path);
  Pcx p;
  EXPECT_GT(b.size(), 128u + 769u);
  if (b.size() < 128 + 769) return p;
  p.header.assign(b.begin(), b.begin() + 128);
  std::size_t at = 128;
  const std::size_t end = b.size() - 769;
  for (int y = 0; y < H; ++y) {
    int x = 0;
    while (x < W && at < end) {
      int count = 1;
      unsigned char v = b[at++];
      if ((v & 0xC0) == 0xC0) {
        count = v & 0x3F;
        v = b[at++];
      }
      EXPECT_LE(x + count, W) << "a run crosses the end of row " << y;
      for (int i = 0; i < count && x < W; ++i, ++x) p.pixels.push_back(v);
    }
  }
  EXPECT_EQ(at, end) << "the pixel data ends where the palette begins";
  EXPECT_EQ(p.pixels.size(), 64000u);
  EXPECT_EQ(b[end], 0x0C);
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) p.palette[i][c] = b[end + 1 + 3 * i + c];
  return p;
}

class Pcxshape : public testing::Test {
 public:
  test_support::TempDir dir{"pcxshape"};

  void Make(const std::string& convert_arguments) {
    const std::string command = "cd '" + dir.path().string() + "' && convert " + convert_arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  test_support::ProgramRun Run(const std::vector<std::string>& args) {
    test_support::RunOptions options;
    options.cwd = dir.path();
    options.args = args;
    return test_support::run_program(PCXSHAPE, options);
  }
  // The converter's run on the whole picture: its warnings and status.
  test_support::ProgramRun Convert(const std::string& pcx) {
    test_support::RunOptions options;
    options.cwd = dir.path();
    options.input = pcx + "\nout.c\nL\n0\n0\n319\n199\n";
    return test_support::run_program(BRENTAVO, options);
  }
};

// The rectangle of pixels that are not index 0, as left, top, columns, rows.
std::array<int, 4> DrawnRectangle(const Pcx& p) {
  int left = W, top = H, right = -1, bottom = -1;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (p.pixels[static_cast<std::size_t>(y * W + x)] != 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  return {left, top, right - left + 1, bottom - top + 1};
}

TEST_F(Pcxshape, ShapeAsA43MonitorShowsIt) {
  struct Case {
    const char* size;
    const char* fit;
    std::array<int, 4> drawn;  // where the picture lies: left, top, columns, rows
  } cases[] = {
      {"640x480", "keep", {0, 0, 320, 200}},     // 4:3 fills the screen
      {"1920x1080", "keep", {0, 25, 320, 150}},  // 16:9 between bars above and below
      {"500x500", "keep", {40, 0, 240, 200}},    // 1:1 between bars left and right
      {"1920x1080", "cover", {0, 0, 320, 200}}, {"500x500", "cover", {0, 0, 320, 200}},
      {"500x500", "stretch", {0, 0, 320, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.size) + " " + c.fit);
    // Light throughout, so that index 0 (black) is only where the bars are.
    Make(std::string("-size ") + c.size + " plasma:white-yellow -seed 4 in.png");
    const auto r = Run({"--fit", c.fit, "in.png", "out.pcx"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Pcx p = ReadPcx(dir / "out.pcx");
    EXPECT_EQ(DrawnRectangle(p), c.drawn);
    if (c.drawn[2] < W || c.drawn[3] < H) {
      EXPECT_EQ(p.palette[0], (std::array<int, 3>{0, 0, 0})) << "the bars are black";
    }
    const auto b = Convert("out.pcx");
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(b.err, "") << "the converter takes it without a warning";
  }
}

TEST_F(Pcxshape, HeaderIs320x200In256ColoursInOnePlane) {
  Make("-size 300x200 gradient:blue-orange in.png");
  ASSERT_EQ(Run({"in.png", "out.pcx"}).status, 0);
  const Pcx p = ReadPcx(dir / "out.pcx");
  ASSERT_EQ(p.header.size(), 128u);
  const auto word = [&](int at) { return p.header[at] | p.header[at + 1] << 8; };
  EXPECT_EQ(p.header[0], 10);  // maker
  EXPECT_EQ(p.header[1], 5);   // version with the palette at the end
  EXPECT_EQ(p.header[2], 1);   // run-length encoded
  EXPECT_EQ(p.header[3], 8);   // bits per pixel
  EXPECT_EQ(word(4), 0);
  EXPECT_EQ(word(6), 0);
  EXPECT_EQ(word(8), 319);
  EXPECT_EQ(word(10), 199);
  EXPECT_EQ(p.header[65], 1);  // planes
  EXPECT_EQ(word(66), 320);    // bytes a line
}

// Every format people have, the same picture: each gives the same PCX size
// and the converter's view of it.
TEST_F(Pcxshape, ReadsPngJpegGifBmpAndWebp) {
  Make("-size 400x300 plasma:red-blue -seed 2 in.png");
  for (const char* format : {"png", "jpg", "gif", "bmp", "webp"}) {
    SCOPED_TRACE(format);
    const std::string name = std::string("picture.") + format;
    Make("in.png " + name);
    const auto r = Run({name, "out.pcx"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind(name + ": 400x300 ", 0), 0u) << r.out;
    const Pcx p = ReadPcx(dir / "out.pcx");
    EXPECT_EQ(DrawnRectangle(p), (std::array<int, 4>{0, 0, 320, 200}));
  }
}

TEST_F(Pcxshape, SameInputSameBytes) {
  Make("-size 640x480 plasma:fractal -seed 9 in.png");
  for (const char* dither : {"none", "fs"}) {
    ASSERT_EQ(Run({"--dither", dither, "in.png", "a.pcx"}).status, 0);
    ASSERT_EQ(Run({"--dither", dither, "in.png", "b.pcx"}).status, 0);
    EXPECT_EQ(test_support::read_bytes(dir / "a.pcx"), test_support::read_bytes(dir / "b.pcx")) << dither;
  }
}

// The colours asked for, at most; with --keep 0 index 0 is black and only
// where the picture is transparent, never where it is drawn, even black.
TEST_F(Pcxshape, ColoursAndIndexZeroKept) {
  Make("-size 640x480 plasma:fractal -seed 5 in.png");
  ASSERT_EQ(Run({"--colors", "16", "in.png", "out.pcx"}).status, 0);
  const Pcx few = ReadPcx(dir / "out.pcx");
  EXPECT_LE(std::set<unsigned char>(few.pixels.begin(), few.pixels.end()).size(), 16u);

  // Black and a colour left of the middle, transparent right of it.
  Make(
      "-size 640x480 xc:none -fill black -draw 'rectangle 0,0 159,479' -fill '#40a0e0' "
      "-draw 'rectangle 160,0 319,479' holes.png");
  ASSERT_EQ(Run({"--keep", "0", "holes.png", "out.pcx"}).status, 0);
  const Pcx kept = ReadPcx(dir / "out.pcx");
  EXPECT_EQ(kept.palette[0], (std::array<int, 3>{0, 0, 0}));
  for (int x : {0, 79, 80, 159}) {
    SCOPED_TRACE(x);
    EXPECT_NE(kept.pixels[static_cast<std::size_t>(100 * W + x)], 0) << "drawn, even black";
  }
  for (int x : {161, 200, 319}) EXPECT_EQ(kept.pixels[static_cast<std::size_t>(100 * W + x)], 0) << x;
  const std::array<int, 3> black_drawn = kept.palette[kept.pixels[100 * W + 10]];
  EXPECT_EQ(black_drawn, (std::array<int, 3>{0, 0, 0})) << "the drawn black has an entry of its own";
}

// A damaged or missing picture: one line, status 1, and no output (an
// existing one stays as it was).
TEST_F(Pcxshape, DamagedInputsEndInOneLineAndNoOutput) {
  Make("-size 200x100 plasma: -seed 1 good.png");
  Make("good.png good.jpg");
  const Bytes png = test_support::read_bytes(dir / "good.png"), jpg = test_support::read_bytes(dir / "good.jpg");
  const struct {
    const char* name;
    Bytes bytes;  // written as the input; none for "missing" and "folder"
  } cases[] = {
      {"cut.png", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
      {"cut.jpg", Bytes(jpg.begin(), jpg.begin() + 200)},
      {"empty.png", {}},
      {"text.png", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}},
      {"header.gif", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0}},
      {"huge.bmp",
       [] {
         Bytes b(54, 0);  // a header that says 60000 x 60000
         b[0] = 'B', b[1] = 'M', b[14] = 40, b[18] = 0x60, b[19] = 0xEA, b[22] = 0x60, b[23] = 0xEA, b[26] = 1,
         b[28] = 24;
         return b;
       }()},
      {"thin.bmp",
       [] {
         Bytes b(54, 0);  // 1 x 2000: a side 2000 times the other
         b[0] = 'B', b[1] = 'M', b[14] = 40, b[18] = 1, b[22] = 0xD0, b[23] = 0x07, b[26] = 1, b[28] = 24;
         b.resize(54 + 4 * 2000, 0x80);
         return b;
       }()},
      {"missing.png", {}},
      {"folder.png", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    if (name == "folder.png")
      fs::create_directory(dir / name);
    else if (name != "missing.png")
      test_support::write_bytes(dir / name, c.bytes);
    test_support::write_bytes(dir / "old.pcx", Bytes{'o', 'l', 'd'});
    const auto r = Run({name, "new.pcx"});
    const auto over = Run({name, "old.pcx"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("pcxshape: cannot read " + name + ": ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(dir / "new.pcx"));
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(test_support::read_bytes(dir / "old.pcx"), (Bytes{'o', 'l', 'd'}));
  }
}

TEST_F(Pcxshape, CommandLineMistakesShowTheUsage) {
  Make("-size 20x20 xc:red in.png");
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"in.png"},
                                             {"in.png", "out.png"},
                                             {"--fit", "fill", "in.png", "out.pcx"},
                                             {"--colors", "1", "in.png", "out.pcx"},
                                             {"--colors", "257", "in.png", "out.pcx"},
                                             {"--keep", "1", "in.png", "out.pcx"},
                                             {"--dither", "ordered", "in.png", "out.pcx"}}) {
    const auto r = Run(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_NE(r.err.find("Usage: pcxshape"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(dir / "out.pcx"));
}

}  // namespace
