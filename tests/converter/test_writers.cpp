// The planar, linear and palette source text, to the byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "brentavo.h"
#include "planar_bitmap.h"
#include "support/pcx_fixture.h"
#include "support/source_text.h"
#include "support/writer_text.h"

namespace {

using fixture::Bytes;

// Two size bytes and four planes of 7 * 25 = 175 bytes: 2 + 4 * 175 = 702. The planes therefore
// start at 2, 177, 352 and 527.
static_assert(planar::bitmap_bytes(7, 25) == 702);
static_assert(planar::plane_offset(7, 25, 1) == 177 && planar::plane_offset(7, 25, 2) == 352 &&
              planar::plane_offset(7, 25, 3) == 527);

// The lines of `text` that hold `count` values and no comment.
int rows_of(const std::string& text, std::size_t count) {
  int rows = 0;
  std::size_t start = 0;
  // The second condition lets a last line without a line end be counted too. After that line,
  // start lies beyond the text and the loop stops.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos || start < text.size(); start = end + 1) {
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // values_of reads numbers only between braces, so the line is wrapped in a pair of its own.
    if (line.find("//") == std::string::npos && fixture::values_of("{" + line + "}").size() == count) ++rows;
  }
  return rows;
}

class Writers : public testing::Test {
 protected:
  Bytes image = Bytes(fixture::PIXELS, 0);
  Bytes palette = Bytes(768, 0);

  // Values go in from the left edge, and the rest of the row keeps what it had, zero at first.
  void set_row(int y, std::initializer_list<unsigned char> values) {
    std::copy(values.begin(), values.end(), image.begin() + y * fixture::WIDTH);
  }
  std::string text(char mode, int x0, int y0, int x1, int y1) {
    return fixture::writer_text(image.data(), palette.data(), mode, x0, y0, x1, y1);
  }
  // The bitmap part: everything before the palette.
  std::string bitmap(char mode, int x0, int y0, int x1, int y1) {
    const std::string all = text(mode, x0, y0, x1, y1);
    return all.substr(0, all.find("// This is palette data"));
  }
};

TEST_F(Writers, PlanarWorkedExample) {
  set_row(0, {1, 2, 3, 4});
  set_row(1, {5, 6, 7, 8});
  // Four pixels make one byte of width. Plane 0 takes the first pixel of each group of four, here
  // 1 and 5, plane 1 the second, and so on, with one line for each row of a plane.
  EXPECT_EQ(bitmap('X', 0, 0, 3, 1),
            "// This is a Mode-X Planar Bitmap\n"
            "char name_of_bitmap[] =\n{\n"
            "    1,  // width in bytes (4 pixel groups)\n"
            "    2,  // height in pixels\n\n"
            "  // plane 0\n    1,\n    5,\n"
            "  // plane 1\n    2,\n    6,\n"
            "  // plane 2\n    3,\n    7,\n"
            "  // plane 3\n    4,\n    8\n"
            "};\n\n\n");
}

TEST_F(Writers, LinearWorkedExample) {
  set_row(0, {1, 2, 3});
  set_row(1, {4, 5, 6});
  // The width is in pixels here and a tab precedes the comments. The last value has no comma.
  EXPECT_EQ(bitmap('L', 0, 0, 2, 1),
            "// This is a linear Mode 13h Bitmap\n"
            "char name_of_bitmap[] =\n{\n"
            "    3,\t// width in pixels\n"
            "    2,\t// height in pixels\n"
            "\n    1,  2,  3,"
            "\n    4,  5,  6"
            "\n};\n\n\n");
}

struct RectangleCase {
  const char* name;
  char mode;
  int x0, y0, x1, y1;
  const char* body;  // the text after the declaration's "{\n"
};

// The last value is the bottom right pixel, written without a comma. With a width of 6, planes 0
// and 1 hold two values although 6 / 4 gives 1, and the closing 6 is pixel (5, 0) once more.
// Swapped corners give a width of 0 - 3 + 1 = -2, which in planar mode becomes -2 / 4 = 0. No rows
// are written then, just the closing pixel (0, 0).
const RectangleCase RECTANGLES[] = {
    {"PlanarOneRow", 'X', 0, 0, 7, 0,
     "    2,  // width in bytes (4 pixel groups)\n    1,  // height in pixels\n\n"
     "  // plane 0\n    1,  5,\n  // plane 1\n    2,  6,\n  // plane 2\n    3,  7,\n"
     "  // plane 3\n    4,  8\n};\n\n\n"},
    {"PlanarFourWideOneRow", 'X', 0, 0, 3, 0,
     "    1,  // width in bytes (4 pixel groups)\n    1,  // height in pixels\n\n"
     "  // plane 0\n    1,\n  // plane 1\n    2,\n  // plane 2\n    3,\n  // plane 3\n    4\n};\n\n\n"},
    {"PlanarWidthNotAMultipleOfFour", 'X', 0, 0, 5, 0,
     "    1,  // width in bytes (4 pixel groups)\n    1,  // height in pixels\n\n"
     "  // plane 0\n    1,  5,\n  // plane 1\n    2,  6,\n  // plane 2\n    3,\n"
     "  // plane 3\n    4,  6\n};\n\n\n"},
    {"PlanarCornersSwapped", 'X', 3, 1, 0, 0,
     "    0,  // width in bytes (4 pixel groups)\n    0,  // height in pixels\n\n"
     "  // plane 0\n  // plane 1\n  // plane 2\n  // plane 3\n    1\n};\n\n\n"},
    {"LinearOneRowAndValueWidths", 'L', 8, 0, 10, 0,
     "    3,\t// width in pixels\n    1,\t// height in pixels\n\n  255,  7,  0\n};\n\n\n"},
    {"LinearCornersSwapped", 'L', 3, 1, 0, 0,
     "   -2,\t// width in pixels\n    0,\t// height in pixels\n\n    1\n};\n\n\n"},
};

void PrintTo(const RectangleCase& c, std::ostream* os) { *os << c.name; }

class Rectangles : public Writers, public testing::WithParamInterface<RectangleCase> {};

TEST_P(Rectangles, Text) {
  const RectangleCase& c = GetParam();
  // Row 0 also holds 255, 7 and 0 at columns 8 to 10, which the linear case cuts out to show how
  // one- and three-digit values line up.
  set_row(0, {1, 2, 3, 4, 5, 6, 7, 8, 255, 7, 0});
  set_row(1, {5, 6, 7, 8});
  const std::string head =
      c.mode == 'X' ? "// This is a Mode-X Planar Bitmap\n" : "// This is a linear Mode 13h Bitmap\n";
  EXPECT_EQ(bitmap(c.mode, c.x0, c.y0, c.x1, c.y1), head + "char name_of_bitmap[] =\n{\n" + c.body);
}

INSTANTIATE_TEST_SUITE_P(Writers, Rectangles, testing::ValuesIn(RECTANGLES),
                         [](const testing::TestParamInfo<RectangleCase>& i) { return std::string(i.param.name); });

TEST_F(Writers, PaletteText) {
  // The values stay below 64, as the loader's do. Colour 254 starts at byte 762, and 762 % 64 =
  // 58.
  for (int i = 0; i < 768; ++i) palette[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i % 64);
  palette[0] = 63, palette[1] = 5, palette[2] = 0;
  palette[765] = 1, palette[766] = 2, palette[767] = 3;
  const std::string all = text('L', 0, 0, 0, 0);
  const std::string pal = all.substr(all.find("// This is palette data"));
  EXPECT_TRUE(
      pal.starts_with("// This is palette data\n"
                      "char name_of_palette[3*256]=\n{\n"
                      "  63, 5, 0, // color # 0\n"
                      "   3, 4, 5, // color # 1\n"));
  EXPECT_NE(pal.find("\n  58,59,60, // color # 254\n   1, 2, 3  // color # 255\n};"), std::string::npos);
  EXPECT_TRUE(pal.ends_with("// color # 255\n};"));
  // Three line ends up to the opening brace and one for each of the 256 colours; the closing line
  // has none.
  EXPECT_EQ(std::count(pal.begin(), pal.end(), '\n'), 2 + 256 + 1);
  std::vector<int> want(palette.begin(), palette.end());
  // The colour numbers stand in comments and the 3*256 before the brace, so values_of finds just
  // the 768 palette bytes.
  EXPECT_EQ(fixture::values_of(pal), want);
}

TEST_F(Writers, WholeImagePlanarFollowsTheLayout) {
  image = fixture::test_picture();
  const std::string all = bitmap('X', 0, 0, 319, 199);
  const std::vector<int> v = fixture::values_of(all);
  ASSERT_EQ(v.size(), planar::bitmap_bytes(80, 200));
  EXPECT_EQ(v[0], 80);
  EXPECT_EQ(v[1], 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      ASSERT_EQ(v[planar::pixel_offset(80, 200, x, y)], image[static_cast<std::size_t>(y * 320 + x)]) << x << "," << y;
  // Each of the four planes has 200 rows, and each row is a line of 80 values.
  EXPECT_EQ(rows_of(all, 80), 4 * 200);
}

TEST_F(Writers, WholeImageLinear) {
  image = fixture::test_picture();
  // Cleared first, so that the checks at the end show the linear writer setting these globals
  // itself.
  width = height = 0;
  const std::string all = bitmap('L', 0, 0, 319, 199);
  const std::vector<int> v = fixture::values_of(all);
  ASSERT_EQ(v.size(), 2u + 64000u);
  EXPECT_EQ(v[0], 320);  // written in full, though it fits no byte
  EXPECT_EQ(v[1], 200);
  EXPECT_TRUE(std::equal(v.begin() + 2, v.end(), image.begin()));
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 200);
  EXPECT_EQ(rows_of(all, 320), 200);
}

// The ball sprite's size, cut from inside the picture: 702 values, each
// plane where the layout puts it. The planar writer keeps the globals.
TEST_F(Writers, SpriteSizedPlanarCut) {
  image = fixture::test_picture();
  // Values that match no size in this test, so a change by the planar writer would be seen.
  width = 11, height = 12;
  // Both corners belong to the rectangle: 28 pixels by 25 rows, which is 28 / 4 = 7 bytes of
  // width.
  const std::vector<int> v = fixture::values_of(bitmap('X', 101, 37, 101 + 27, 37 + 24));
  ASSERT_EQ(v.size(), 702u);
  EXPECT_EQ(v[0], 7);
  EXPECT_EQ(v[1], 25);
  // Planes count from the rectangle's left edge and not from the picture's: column 101 goes to
  // plane 0, though 101 % 4 is 1.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(v[planar::plane_offset(7, 25, p)], image[37 * 320 + 101 + p]) << "plane " << p;
  // Index 701 is the last value, the bottom right pixel at (128, 61).
  EXPECT_EQ(v[701], image[(37 + 24) * 320 + 101 + 27]);
  EXPECT_EQ(width, 11);
  EXPECT_EQ(height, 12);
}

}  // namespace
