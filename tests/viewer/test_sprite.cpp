// The ball sprite, read back through the planar layout: its shape, its
// shading and its colour counts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "sprite.h"

namespace {

using kuglario::bitmap;

// Planes start at bytes 2, 177, 352 and 527; each holds every fourth column.
int Pixel(int row, int col) {
  constexpr int PLANE_START[4] = {2, 177, 352, 527};
  return bitmap[PLANE_START[col % 4] + row * 7 + col / 4];
}

bool IsRamp(int c) { return c >= 37 && c <= 47; }
bool InHighlightBox(int row, int col) { return row >= 7 && row <= 12 && col >= 12 && col <= 19; }

TEST(BallSprite, HeaderAndSize) {
  EXPECT_EQ(bitmap.size(), 702u);
  EXPECT_EQ(bitmap[0], 7);
  EXPECT_EQ(bitmap[1], 25);
}

TEST(BallSprite, OpaqueSpansFormTheDisc) {
  const struct {
    int first, last;
  } spans[25] = {{10, 15}, {8, 17}, {6, 19}, {5, 20}, {4, 21}, {3, 22}, {2, 23}, {2, 23}, {1, 24},
                 {1, 24},  {0, 24}, {0, 24}, {0, 24}, {0, 24}, {0, 24}, {1, 24}, {1, 24}, {2, 23},
                 {2, 23},  {3, 22}, {4, 21}, {5, 20}, {6, 19}, {8, 17}, {10, 15}};
  int opaque = 0;
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 28; ++col) {
      const bool inside = col >= spans[row].first && col <= spans[row].last;
      EXPECT_EQ(Pixel(row, col) != 0, inside) << "row " << row << " col " << col;
      opaque += Pixel(row, col) != 0;
    }
  EXPECT_EQ(opaque, 477);
}

TEST(BallSprite, PixelCountsPerEntry) {
  const std::map<int, int> expected = {{37, 13}, {38, 52}, {39, 48}, {40, 50}, {41, 56}, {42, 39}, {43, 40},
                                       {44, 36}, {45, 31}, {46, 25}, {47, 59}, {49, 2},  {50, 4},  {51, 4},
                                       {52, 3},  {53, 1},  {4, 5},   {12, 3},  {205, 1}, {232, 5}};
  std::map<int, int> counts;
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 28; ++col)
      if (Pixel(row, col) != 0) ++counts[Pixel(row, col)];
  EXPECT_EQ(counts, expected);
}

// The body darkens with the distance from the lit patch (rows 4-7, columns
// 16-19): a nearer ramp pixel is never darker than a farther one.
TEST(BallSprite, RampRisesAwayFromTheUpperRightPatch) {
  struct P {
    double distance;
    int colour;
  };
  std::vector<P> ramp;
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 28; ++col) {
      const int c = Pixel(row, col);
      if (!IsRamp(c)) continue;
      if (c == 37) { EXPECT_TRUE(row >= 4 && row <= 7 && col >= 16 && col <= 19) << row << "," << col; }
      ramp.push_back({std::hypot(row - 5.5, col - 17.5), c});
    }
  for (const P& a : ramp)
    for (const P& b : ramp)
      if (a.distance < b.distance) { ASSERT_LE(a.colour, b.colour) << a.distance << " vs " << b.distance; }
  // The darkest entry lies along the lower-left edge.
  EXPECT_EQ(Pixel(14, 0), 47);
  EXPECT_EQ(Pixel(24, 10), 47);
}

TEST(BallSprite, HighlightLiesAboveRightOfTheCentre) {
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 28; ++col) {
      const int c = Pixel(row, col);
      if (c != 0 && !IsRamp(c)) { EXPECT_TRUE(InHighlightBox(row, col)) << row << "," << col << ": " << c; }
    }
  EXPECT_EQ(Pixel(8, 15), 49);
  EXPECT_EQ(Pixel(9, 15), 49);
}

}  // namespace
