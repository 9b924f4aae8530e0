// The PCX picture the converter reads and pcxshape writes: 320x200 colour
// indexes, 8 bits in 1 plane, run-length encoded, its 256-colour palette at
// the end.
//   bytes 0-127   the header (fields below; 16-bit values little-endian)
//   then          the pixel data: a byte with both top bits set is a run
//                 byte, its low six bits the copies of the byte after it;
//                 any other byte is one pixel
//   last 769      PALETTE_MARKER, then red, green, blue of each colour, 0-255
#pragma once
#include <cstddef>

namespace pcx_file {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 200;
constexpr long PIXELS = static_cast<long>(WIDTH) * HEIGHT;
constexpr int COLOURS = 256;
constexpr int PALETTE_BYTES = 3 * COLOURS;
constexpr std::size_t HEADER_BYTES = 128;

constexpr unsigned char RUN_FLAGS = 0xC0;
constexpr unsigned char RUN_LENGTH = 0x3F;  // the most copies one run byte gives
constexpr unsigned char PALETTE_MARKER = 0x0C;

// Where the header's fields lie, and what a 256-colour picture holds there.
constexpr std::size_t MANUFACTURER = 0, VERSION = 1, ENCODING = 2, BITS_PER_PIXEL = 3;
constexpr std::size_t XMIN = 4, YMIN = 6, XMAX = 8, YMAX = 10, HRES = 12, VRES = 14;
constexpr std::size_t COLOR_PLANES = 65, BYTES_PER_LINE = 66, PALETTE_TYPE = 68;
constexpr unsigned char ZSOFT = 10;                // the maker's tag every reader expects
constexpr unsigned char VERSION_WITH_PALETTE = 5;  // the version that has the palette at the end
constexpr unsigned char RUN_LENGTH_ENCODED = 1;
constexpr unsigned char COLOUR_PALETTE = 1;

}  // namespace pcx_file
