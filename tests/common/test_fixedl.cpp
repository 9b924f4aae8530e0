/*
 * Pins the exact raw results of fixed-point multiplication, division and the sine and cosine
 * tables, where 65536 stands for 1.0. Multiplication rounds down and wraps, while division rounds
 * towards zero and saturates, so the two need separate expectations. FixedDivFits is checked
 * beside FixedDiv because it tells a true quotient from a saturated one. The table test fills the
 * shared arrays before it reads them.
 */
#include <gtest/gtest.h>

#include <climits>

#include "fixedl.h"

namespace {

struct MulCase {
  Fixedpoint a, b, expected;
};

// For 256.0 * 256.0 the raw product is 2^48; dropping 16 fraction bits leaves 2^32, whose low 32
// bits are 0.
TEST(FixedMul, RoundsTowardsMinusInfinityAndWraps) {
  // clang-format off
  const MulCase cases[] = {
      {-1, 1, -1},                          // raw values: floor, not truncation
      {1, 1, 0},
      {3 * 65536, 32768, 98304},            // 3.0 * 0.5 = 1.5
      {-3 * 65536, 32768, -98304},          // -3.0 * 0.5 = -1.5
      {256 * 65536, 256 * 65536, 0},        // bits above 47 are lost
      {IntToFixed(100), IntToFixed(-4), IntToFixed(-400)},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(FixedMul(c.a, c.b), c.expected) << c.a << " * " << c.b;
}

TEST(FixedDiv, TruncatesTowardsZero) {
  EXPECT_EQ(FixedDiv(65536, 3 * 65536), 21845);
  // The exact quotient is -21845.33; rounding down, as FixedMul does, would give -21846.
  EXPECT_EQ(FixedDiv(-65536, 3 * 65536), -21845);
  EXPECT_EQ(FixedDiv(65536, -3 * 65536), -21845);
  EXPECT_EQ(FixedDiv(IntToFixed(100), IntToFixed(-1024)), -6400);
  EXPECT_TRUE(FixedDivFits(65536, 3 * 65536));
}

TEST(FixedDiv, UndefinedOperandsGiveSaturatedResultsAndAreReported) {
  struct Case {
    Fixedpoint a, b, expected;
  // clang-format off
  } cases[] = {
      {IntToFixed(5), 0, INT_MAX},
      {0, 0, INT_MAX},
      {IntToFixed(-5), 0, INT_MIN},
      {IntToFixed(30000), 1, INT_MAX},      // quotient far above the range
      {IntToFixed(-30000), 1, INT_MIN},
      {INT_MIN, -1, INT_MAX},               // the one signed-divide trap
      {INT_MIN, -65536, INT_MAX},           // -32768.0 / -1.0 = 32768.0, just outside
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_FALSE(FixedDivFits(c.a, c.b)) << c.a << " / " << c.b;
    // The dividend's sign picks the limit when the divisor is zero, and 0 / 0 counts as positive.
    EXPECT_EQ(FixedDiv(c.a, c.b), c.expected) << c.a << " / " << c.b;
  }
  EXPECT_TRUE(FixedDivFits(INT_MIN, 65536));  // -32768.0 / 1.0 is in range
  EXPECT_EQ(FixedDiv(INT_MIN, 65536), INT_MIN);
}

TEST(LookupTables, TellingEntries) {
  CreateLookupTables();
  struct Entry {
    int i;
    // One index step is half a degree: entry 60 is cos 30° = 0.8660, times 65536 = 56755.8, stored
    // as 56755.
    Fixedpoint cos, sin;
  // clang-format off
  } entries[] = {
      {0, 65536, 0},        {1, 65533, 571},      {2, 65526, 1143},     {60, 56755, 32767},
      {90, 46340, 46340},   {120, 32768, 56755},  {180, 0, 65535},      {270, -46340, 46340},
      {360, -65535, 0},     {450, -46340, -46340}, {540, 0, -65535},    {600, 32767, -56755},
      {719, 65533, -571},
  };
  // clang-format on
  for (const auto& e : entries) {
    EXPECT_EQ(cosine[e.i], e.cos) << "cosine[" << e.i << "]";
    EXPECT_EQ(sine[e.i], e.sin) << "sine[" << e.i << "]";
  }
  int full = 0;
  for (int i = 0; i < ANGLE_STEPS; ++i) {
    // Each comparison adds 0 or 1, so this counts entries of exactly 1.0 across both tables.
    full += (cosine[i] == 65536) + (sine[i] == 65536);
    EXPECT_GE(cosine[i], -65535);
    EXPECT_GE(sine[i], -65535);
  }
  EXPECT_EQ(full, 1);  // cosine[0] alone
}

}  // namespace
