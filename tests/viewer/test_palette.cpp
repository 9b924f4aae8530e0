// The graphics palette: the entries the screen shows, exactly, and the block
// layout of the rest.
#include <gtest/gtest.h>

#include <algorithm>

#include "graphpal.h"

namespace {

using kuglario::palette;

// Components are held as int so that they print as numbers; the comparison and the stream operator
// let a failed EXPECT_EQ show both colours.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
// Entries are stored as consecutive red, green and blue bytes, so entry 37 starts at byte 111.
Rgb Entry(int i) { return {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]}; }
int Max(Rgb c) { return std::max({c.r, c.g, c.b}); }
int Min(Rgb c) { return std::min({c.r, c.g, c.b}); }
std::ostream& operator<<(std::ostream& os, Rgb c) { return os << c.r << "," << c.g << "," << c.b; }

// Entry 0 and the twenty entries the ball sprite uses: its body ramp 37 to 47, and the highlight's
// 49 to 53, 4, 12, 205 and 232.
TEST(GraphicsPalette, EntriesOnTheScreen) {
  const struct {
    int entry;
    Rgb rgb;
  } cases[] = {{0, {0, 0, 0}},     {4, {42, 0, 0}},    {12, {63, 21, 21}}, {37, {47, 0, 0}},   {38, {44, 0, 0}},
               {39, {41, 0, 0}},   {40, {38, 0, 0}},   {41, {34, 0, 0}},   {42, {31, 0, 0}},   {43, {28, 0, 0}},
               {44, {25, 0, 0}},   {45, {22, 0, 0}},   {46, {19, 0, 0}},   {47, {16, 0, 0}},   {49, {63, 46, 46}},
               {50, {63, 39, 39}}, {51, {63, 31, 31}}, {52, {63, 23, 23}}, {53, {63, 16, 16}}, {205, {55, 34, 21}},
               {232, {49, 10, 10}}};
  for (const auto& c : cases) EXPECT_EQ(Entry(c.entry), c.rgb) << "entry " << c.entry;
}

TEST(GraphicsPalette, EverythingIsSixBit) {
  // The VGA DAC takes six bits for each component, so 63 is full brightness.
  for (unsigned char v : palette) ASSERT_LE(v, 63);
}

TEST(GraphicsPalette, FixedBlocks) {
  // 0-15: the text colours use 0, 21, 42 and 63 only; 6 is the brown.
  for (int i = 0; i < 16; ++i)
    for (int v : {Entry(i).r, Entry(i).g, Entry(i).b}) EXPECT_TRUE(v % 21 == 0) << "entry " << i;
  // Halving the green of dark yellow (42, 42, 0) gives the usual brown of the text colours.
  EXPECT_EQ(Entry(6), (Rgb{42, 21, 0}));
  // Each array lists one block in entry order. Grey and red fill 16 entries each, from 16 and from
  // 32; tint holds the shared green and blue of 48 to 55, where red stays at 63. Entry 37 is
  // therefore red[5], 47.
  const int grey[] = {59, 55, 52, 48, 45, 42, 38, 35, 31, 28, 25, 21, 18, 14, 11, 8};
  const int red[] = {63, 59, 56, 53, 50, 47, 44, 41, 38, 34, 31, 28, 25, 22, 19, 16};
  const int tint[] = {54, 46, 39, 31, 23, 16, 8, 0};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Entry(16 + i), (Rgb{grey[i], grey[i], grey[i]}));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Entry(32 + i), (Rgb{red[i], 0, 0}));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Entry(48 + i), (Rgb{63, tint[i], tint[i]}));
  EXPECT_EQ(Entry(192), (Rgb{63, 58, 55}));
  EXPECT_EQ(Entry(223), (Rgb{10, 8, 3}));
  for (int i = 224; i <= 231; ++i) EXPECT_EQ(Entry(i), (Rgb{0, 0, 0}));
  EXPECT_EQ(Entry(236), (Rgb{49, 49, 10}));
  EXPECT_EQ(Entry(248), (Rgb{11, 10, 49}));
  EXPECT_EQ(Entry(254), (Rgb{49, 10, 10}));
  EXPECT_EQ(Entry(255), (Rgb{63, 63, 63}));
}

// Each hue family runs from a pale tint through a full hue (one component 63,
// one 0) to a dark shade; the brown ramp only darkens; the hue circle stays
// between 10 and 49.
TEST(GraphicsPalette, GradedBlocks) {
  // Both ends are inclusive, and the ranges follow one another without a gap from 56 to 191.
  const struct {
    const char* name;
    int first, last;
  } families[] = {{"oranges", 56, 63}, {"yellows", 64, 79},   {"yellow-greens", 80, 87},
                  {"greens", 88, 111}, {"cyans", 112, 127},   {"sky blues", 128, 135},
                  {"blues", 136, 159}, {"violets", 160, 175}, {"magentas", 176, 191}};
  for (const auto& f : families) {
    SCOPED_TRACE(f.name);
    EXPECT_GE(Min(Entry(f.first)), 32) << "pale start";
    EXPECT_LE(Max(Entry(f.last)), 20) << "dark end";
    bool full = false;
    // One entry must have both a 63 and a 0 component; the two found in different entries do not
    // make a full hue.
    for (int i = f.first; i <= f.last; ++i) full |= Max(Entry(i)) == 63 && Min(Entry(i)) == 0;
    EXPECT_TRUE(full);
  }
  // Starts at 193 because each entry is compared with the one before it, and 192 is the top of the
  // ramp. Equal neighbours pass, so a component may stay level but not rise.
  for (int i = 193; i <= 223; ++i) {
    EXPECT_LE(Entry(i).r, Entry(i - 1).r);
    EXPECT_LE(Entry(i).g, Entry(i - 1).g);
    EXPECT_LE(Entry(i).b, Entry(i - 1).b);
  }
  // Bounding the smallest and largest component bounds all three. Entry 255 is left out, as it is
  // full white at 63.
  for (int i = 232; i <= 254; ++i) {
    EXPECT_GE(Min(Entry(i)), 10) << i;
    EXPECT_LE(Max(Entry(i)), 49) << i;
  }
}

}  // namespace
