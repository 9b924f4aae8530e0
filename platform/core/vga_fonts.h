// The video BIOS's character sets, one glyph per CP437 code, a byte per
// row with the leftmost pixel in bit 7. Generated at build time from the
// Debian VGA console fonts (platform/fonts/make_vga_fonts.cpp).
#pragma once
#include <cstdint>

namespace pc {

extern const std::uint8_t FONT_8X8[256][8];    // x_printf's font (x_text_init)
extern const std::uint8_t FONT_8X16[256][16];  // the 80x25 text mode's font

}  // namespace pc
