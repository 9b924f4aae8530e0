#include "core/default_palettes.h"

namespace pc {
namespace {

void set(Palette& p, int entry, int r, int g, int b) {
  p[entry * 3] = static_cast<std::uint8_t>(r);
  p[entry * 3 + 1] = static_cast<std::uint8_t>(g);
  p[entry * 3 + 2] = static_cast<std::uint8_t>(b);
}

// The EGA-compatible colour of a 6-bit rgbRGB entry number.
void set_ega(Palette& p, int entry, int ega) {
  auto level = [ega](int high_bit, int low_bit) { return 42 * (ega >> high_bit & 1) + 21 * (ega >> low_bit & 1); };
  set(p, entry, level(2, 5), level(1, 4), level(0, 3));
}

// One circle of 24 hues between component values `low` and `high`, from blue
// through magenta, red, yellow, green and cyan back to blue, four steps
// between neighbours. The steps round halves down, as the BIOS table has them.
void set_hue_circle(Palette& p, int first, int low, int high) {
  auto ramp = [low, high](int step) { return low + ((high - low) * step + 1) / 4; };
  for (int k = 0; k < 24; ++k) {
    int s = k % 4, r, g, b;
    switch (k / 4) {
      case 0: r = ramp(s), g = low, b = high; break;       // blue -> magenta
      case 1: r = high, g = low, b = ramp(4 - s); break;   // magenta -> red
      case 2: r = high, g = ramp(s), b = low; break;       // red -> yellow
      case 3: r = ramp(4 - s), g = high, b = low; break;   // yellow -> green
      case 4: r = low, g = high, b = ramp(s); break;       // green -> cyan
      default: r = low, g = ramp(4 - s), b = high; break;  // cyan -> blue
    }
    set(p, first + k, r, g, b);
  }
}

Palette make_bios_256() {
  Palette p{};
  // The 16 standard colours: the EGA entries the text mode's attribute palette picks.
  for (int i = 0; i < 16; ++i) set_ega(p, i, text_mode_attribute_palette()[i]);
  static constexpr int GREYS[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) set(p, 16 + i, GREYS[i], GREYS[i], GREYS[i]);
  // Intensity (the strongest component) times saturation (the weakest).
  struct Circle {
    int low, high;
  };
  static constexpr Circle CIRCLES[9] = {{0, 63},  {31, 63}, {45, 63}, {0, 28}, {14, 28},
                                        {20, 28}, {0, 16},  {8, 16},  {11, 16}};
  for (int c = 0; c < 9; ++c) set_hue_circle(p, 32 + 24 * c, CIRCLES[c].low, CIRCLES[c].high);
  return p;  // 248-255 stay black
}

Palette make_text_dac() {
  Palette p{};
  for (int i = 0; i < 64; ++i) set_ega(p, i, i);
  return p;
}

}  // namespace

const std::array<std::uint8_t, 16>& text_mode_attribute_palette() {
  static constexpr std::array<std::uint8_t, 16> PALETTE = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  return PALETTE;
}

const Palette& bios_256_colour_palette() {
  static const Palette p = make_bios_256();
  return p;
}

const Palette& text_mode_dac() {
  static const Palette p = make_text_dac();
  return p;
}

}  // namespace pc
