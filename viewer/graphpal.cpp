// The graphics palette as a table of blocks. Each block lists colour stops;
// the entries between two stops of a block step evenly from one to the
// other (rounded down). Only entry 0 and the ball's entries ever show on the
// screen; the rest complete a general-purpose palette.
#include "graphpal.h"

namespace kuglario {

namespace {

struct Stop {
  // The palette index, 0 to 255; the components are 6-bit, 0 to 63.
  int entry;
  unsigned char r, g, b;
};

// Blocks that give each of their 16 entries a stop fill the array; in shorter lists the remaining
// stops are zero.
constexpr int MAX_STOPS = 16;

struct Block {
  // A label for the reader; MakePalette does not read it.
  const char* content;
  int first, last;
  Stop stops[MAX_STOPS];  // ascending entries, the first at `first`, the last at `last`
};

// clang-format off
constexpr Block BLOCKS[] = {
    {"the 16 standard text colours", 0, 15,
     {{0, 0, 0, 0}, {1, 0, 0, 42}, {2, 0, 42, 0}, {3, 0, 42, 42},
      {4, 42, 0, 0}, {5, 42, 0, 42}, {6, 42, 21, 0}, {7, 42, 42, 42},
      {8, 21, 21, 21}, {9, 21, 21, 63}, {10, 21, 63, 21}, {11, 21, 63, 63},
      {12, 63, 21, 21}, {13, 63, 21, 63}, {14, 63, 63, 21}, {15, 63, 63, 63}}},
    {"grey ramp", 16, 31,
     {{16, 59, 59, 59}, {17, 55, 55, 55}, {18, 52, 52, 52}, {19, 48, 48, 48},
      {20, 45, 45, 45}, {21, 42, 42, 42}, {22, 38, 38, 38}, {23, 35, 35, 35},
      {24, 31, 31, 31}, {25, 28, 28, 28}, {26, 25, 25, 25}, {27, 21, 21, 21},
      {28, 18, 18, 18}, {29, 14, 14, 14}, {30, 11, 11, 11}, {31, 8, 8, 8}}},
    {"pure red ramp (the ball's body is 37-47)", 32, 47,
     {{32, 63, 0, 0}, {33, 59, 0, 0}, {34, 56, 0, 0}, {35, 53, 0, 0},
      {36, 50, 0, 0}, {37, 47, 0, 0}, {38, 44, 0, 0}, {39, 41, 0, 0},
      {40, 38, 0, 0}, {41, 34, 0, 0}, {42, 31, 0, 0}, {43, 28, 0, 0},
      {44, 25, 0, 0}, {45, 22, 0, 0}, {46, 19, 0, 0}, {47, 16, 0, 0}}},
    {"red tints (the ball's highlight is 49-53)", 48, 55,
     {{48, 63, 54, 54}, {49, 63, 46, 46}, {50, 63, 39, 39}, {51, 63, 31, 31},
      {52, 63, 23, 23}, {53, 63, 16, 16}, {54, 63, 8, 8}, {55, 63, 0, 0}}},
    // Hue families: a pale tint, the full hue, a dark shade.
    {"oranges", 56, 63, {{56, 63, 52, 40}, {59, 63, 32, 0}, {63, 20, 10, 0}}},
    {"yellows", 64, 79, {{64, 63, 63, 48}, {71, 63, 63, 0}, {79, 16, 16, 0}}},
    {"yellow-greens", 80, 87, {{80, 52, 63, 40}, {83, 32, 63, 0}, {87, 10, 20, 0}}},
    {"greens", 88, 111, {{88, 48, 63, 48}, {99, 0, 63, 0}, {111, 0, 14, 0}}},
    {"cyans", 112, 127, {{112, 48, 63, 63}, {119, 0, 63, 63}, {127, 0, 16, 16}}},
    {"sky blues", 128, 135, {{128, 44, 56, 63}, {131, 0, 32, 63}, {135, 0, 10, 20}}},
    {"blues", 136, 159, {{136, 48, 48, 63}, {147, 0, 0, 63}, {159, 0, 0, 14}}},
    {"violets", 160, 175, {{160, 56, 48, 63}, {167, 32, 0, 63}, {175, 8, 0, 16}}},
    {"magentas", 176, 191, {{176, 63, 48, 63}, {183, 63, 0, 63}, {191, 16, 0, 16}}},
    {"brown ramp", 192, 223, {{192, 63, 58, 55}, {205, 55, 34, 21}, {223, 10, 8, 3}}},
    {"black", 224, 231, {{224, 0, 0, 0}, {231, 0, 0, 0}}},
    {"circle of hues at reduced strength", 232, 254,
     {{232, 49, 10, 10}, {236, 49, 49, 10}, {240, 10, 49, 10}, {244, 10, 49, 49},
      {248, 11, 10, 49}, {251, 49, 10, 49}, {254, 49, 10, 10}}},
    {"white", 255, 255, {{255, 63, 63, 63}}},
};
// clang-format on

constexpr unsigned char Between(unsigned char from, unsigned char to, int step, int steps) {
  // Both ends are weighted and summed before the division, so a falling ramp needs no negative
  // numbers. In the oranges, green goes from 52 at entry 56 to 32 at entry 59: step 1 gives (52 *
  // 2 + 32 * 1) / 3 = 45, step 2 gives 116 / 3 = 38.
  return static_cast<unsigned char>((from * (steps - step) + to * step) / steps);
}

// Expands BLOCKS into red, green, blue triples while compiling. A throw reached in constant
// evaluation is a compile error, so a mistake in the table stops the build.
constexpr std::array<unsigned char, PALETTE_BYTES> MakePalette() {
  std::array<unsigned char, PALETTE_BYTES> p{};
  int next_entry = 0;
  for (const Block& block : BLOCKS) {
    // Blocks have to join without gap or overlap: after the oranges end at 63, next_entry is 64
    // and the yellows must start there.
    if (block.first != next_entry || block.stops[0].entry != block.first)
      throw "the palette blocks do not follow one another";
    int s = 0;
    while (block.stops[s].entry != block.last) {
      // Keeps stops[s + 1] inside the array. A shorter list that misses its last entry runs into a
      // zero stop instead, which the order check below rejects.
      if (s + 1 >= MAX_STOPS) throw "a block does not end at its last entry";
      const Stop& from = block.stops[s];
      const Stop& to = block.stops[s + 1];
      if (to.entry <= from.entry || to.entry > block.last) throw "a block's stops are out of order";
      const int steps = to.entry - from.entry;
      // Ends before `to`, which is written as the start of the next pair; neighbouring entries
      // give steps = 1 and copy `from` unchanged.
      for (int k = 0; k < steps; ++k) {
        unsigned char* rgb = &p[3 * (from.entry + k)];
        rgb[0] = Between(from.r, to.r, k, steps);
        rgb[1] = Between(from.g, to.g, k, steps);
        rgb[2] = Between(from.b, to.b, k, steps);
      }
      ++s;
    }
    // The last stop starts no pair, so it is written here. For a block of one entry, such as white
    // at 255, the loop above does not run and this is the only write.
    const Stop& end = block.stops[s];
    p[3 * end.entry] = end.r;
    p[3 * end.entry + 1] = end.g;
    p[3 * end.entry + 2] = end.b;
    next_entry = block.last + 1;
  }
  // Catches blocks missing at the end of the table, which the check between blocks cannot see.
  if (next_entry != PALETTE_ENTRIES) throw "the palette blocks do not cover 256 entries";
  return p;
}

}  // namespace

constexpr std::array<unsigned char, PALETTE_BYTES> palette = MakePalette();

}  // namespace kuglario
