/*
 * Builds a complete PCX file in one growing buffer: a header filled in by offset, then the rows as
 * run-length codes, then a marker and the palette. Readers find the palette by counting back from
 * the end of the file, so nothing may be appended after it.
 */
#include "pcx_encoder.h"

namespace pcxshape {

namespace {

using namespace pcx_file;

// Low byte first: 319 is 0x13F and is stored as 3F 01.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, int value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8 & 0xFF);
}

}  // namespace

std::vector<std::uint8_t> PcxFileOf(const Reduced& picture) {
  std::vector<std::uint8_t> bytes(HEADER_BYTES);
  bytes[MANUFACTURER] = ZSOFT;
  bytes[VERSION] = VERSION_WITH_PALETTE;
  bytes[ENCODING] = RUN_LENGTH_ENCODED;
  bytes[BITS_PER_PIXEL] = 8;
  PutWord(bytes, XMIN, 0);
  PutWord(bytes, YMIN, 0);
  PutWord(bytes, XMAX, WIDTH - 1);
  PutWord(bytes, YMAX, HEIGHT - 1);
  // Dots per inch, which no reader here uses: the customary 72.
  constexpr int DOTS_PER_INCH = 72;
  PutWord(bytes, HRES, DOTS_PER_INCH);
  PutWord(bytes, VRES, DOTS_PER_INCH);
  bytes[COLOR_PLANES] = 1;
  PutWord(bytes, BYTES_PER_LINE, WIDTH);
  PutWord(bytes, PALETTE_TYPE, COLOUR_PALETTE);

  for (int y = 0; y < HEIGHT; ++y) {
    const std::uint8_t* row = &picture.indexes[static_cast<std::size_t>(y) * WIDTH];
    for (int x = 0; x < WIDTH;) {
      // A run stops at the row's end and at the largest count a run byte holds, so 100 equal
      // pixels become runs of 63 and 37.
      int run = 1;
      while (x + run < WIDTH && run < RUN_LENGTH && row[x + run] == row[x]) ++run;
      // A single pixel that looks like a run byte needs a run of its own.
      if (run > 1 || (row[x] & RUN_FLAGS) == RUN_FLAGS) bytes.push_back(static_cast<std::uint8_t>(RUN_FLAGS | run));
      bytes.push_back(row[x]);
      x += run;
    }
  }
  bytes.push_back(PALETTE_MARKER);
  for (const Rgb& c : picture.palette) bytes.insert(bytes.end(), c.begin(), c.end());
  return bytes;
}

}  // namespace pcxshape
