// The ball sprite, drawn as a picture: one character per palette entry. The
// light falls from the upper right: the red ramp darkens away from that
// patch, with a pale highlight above and right of the centre.
#include "sprite.h"

#include <cstddef>

namespace kuglario {

namespace {

struct LegendEntry {
  char symbol;
  unsigned char colour;  // entry of the graphics palette
};

// clang-format off
constexpr LegendEntry LEGEND[] = {
    {'.', 0},  // transparent
    // the red ramp, brightest to darkest
    {'A', 37}, {'B', 38}, {'C', 39}, {'D', 40}, {'E', 41}, {'F', 42},
    {'G', 43}, {'H', 44}, {'I', 45}, {'J', 46}, {'K', 47},
    // the highlight's light reds, lightest first
    {'1', 49}, {'2', 50}, {'3', 51}, {'4', 52}, {'5', 53},
    // mixed into the highlight: pink, brownish, mid red, dark red
    {'p', 12}, {'o', 205}, {'m', 232}, {'r', 4},
};

constexpr const char* BALL_PICTURE[BALL_HEIGHT] = {
    "..........DDDCCC............",
    "........EEDDCCCBBB..........",
    "......FEEDDCCCBBBBBB........",
    ".....GFEEDDCCBBBBBBBB.......",
    "....GFFEEDCCCBBBAAABBB......",
    "...HGFFEDDCCBBBBAAAABBB.....",
    "..IHGFFEEDCCBBBBAAAABBBB....",
    "..IHGFFEEDCCCBBmrAABBBBC....",
    ".JIHGGFEEDDCCm3123pBBBBCC...",
    ".JIHGGFEEDDCC52123orBBCCC...",
    "KJIHHGFEEEDDCm4234mBBCCCD...",
    "KKJIHGGFEEDDDCp4pmrCCCCDD...",
    "KKJIHHGFFEEDDDCrrCCCCCDDD...",
    "KKJIIHGGFEEEDDDDDCCDDDDDE...",
    "KKKJIHHGGFEEEEDDDDDDDDEEE...",
    ".KKJJIHHGGFFEEEEEEEEEEEEF...",
    ".KKKJIIHHGGFFEEEEEEEEEFFF...",
    "..KKKJIIHHGGGFFFFFFFFFFG....",
    "..KKKKJIIHHHGGGGFFFGGGGG....",
    "...KKKKJJIIHHHHGGGGGGHH.....",
    "....KKKKKJIIIIHHHHHHHH......",
    ".....KKKKKJJJIIIIIIII.......",
    "......KKKKKKKJJJJJJJ........",
    "........KKKKKKKKKK..........",
    "..........KKKKKK............",
};
// clang-format on

constexpr unsigned char Colour(char symbol) {
  for (const LegendEntry& e : LEGEND)
    if (e.symbol == symbol) return e.colour;
  throw "a symbol of the ball picture is missing from the legend";
}

constexpr std::size_t Length(const char* s) {
  std::size_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

constexpr std::array<unsigned char, BITMAP_BYTES> MakePlanarBitmap() {
  std::array<unsigned char, BITMAP_BYTES> bytes{};
  bytes[0] = BALL_GROUPS;
  bytes[1] = BALL_HEIGHT;
  for (int row = 0; row < BALL_HEIGHT; ++row) {
    if (Length(BALL_PICTURE[row]) != BALL_WIDTH) throw "a row of the ball picture is not 28 wide";
    for (int col = 0; col < BALL_WIDTH; ++col)
      bytes[planar::pixel_offset(BALL_GROUPS, BALL_HEIGHT, col, row)] = Colour(BALL_PICTURE[row][col]);
  }
  return bytes;
}

}  // namespace

constexpr std::array<unsigned char, BITMAP_BYTES> bitmap = MakePlanarBitmap();

}  // namespace kuglario
