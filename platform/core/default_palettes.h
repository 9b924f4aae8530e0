// The colours the video BIOS loads at a mode set.
#pragma once
#include <array>
#include <cstdint>

#include "screen.h"

namespace pc {

using Palette = std::array<std::uint8_t, DAC_BYTES>;  // 6-bit R, G, B per entry

// The standard 256-colour table of a VGA BIOS mode set: 0-15 the 16
// standard colours, 16-31 a grey ramp, 32-247 nine circles of 24 hues
// (three intensities times three saturations), 248-255 black.
const Palette& bios_256_colour_palette();

// The text mode's DAC: the 64 colours of the EGA (entry bits 0-2 add 2/3
// of blue, green, red, bits 3-5 one third), the rest black.
const Palette& text_mode_dac();

// The attribute controller's palette in the text mode: which DAC entry
// each of the 16 text colours shows.
const std::array<std::uint8_t, 16>& text_mode_attribute_palette();

}  // namespace pc
