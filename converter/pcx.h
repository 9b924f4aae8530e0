// Module PCX: loads a 320x200 PCX picture of 256 colours in one 8-bit plane.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pcx_file_layout.h"

// The first 128 bytes of the file, as stored (16-bit values little-endian).
// The loader reads it but decodes by none of its fields: the picture's size
// and depth are assumed. The converter looks at the size, the bits and the
// planes to warn of (or refuse) another kind of picture (brentavo.cpp).
struct pcx_header {
  char manufacturer;
  char version;
  char encoding;
  char bits_per_pixel;
  std::int16_t xmin, ymin, xmax, ymax;
  std::int16_t hres, vres;
  char palette16[48];
  char reserved;
  char color_planes;
  std::int16_t bytes_per_line;
  std::int16_t palette_type;
  char filler[58];
};
static_assert(sizeof(pcx_header) == 128 && offsetof(pcx_header, palette16) == 16 &&
              offsetof(pcx_header, bytes_per_line) == 66 && offsetof(pcx_header, filler) == 70);

constexpr long IMAGE_SIZE = pcx_file::PIXELS;  // 320 x 200 colour indexes
constexpr int IMAGE_WIDTH = pcx_file::WIDTH;
constexpr int IMAGE_HEIGHT = pcx_file::HEIGHT;
constexpr int PALETTE_SIZE = pcx_file::PALETTE_BYTES;  // 256 colours of red, green, blue

// Run-length encoding (pcx_file_layout.h).
constexpr unsigned char RUN_FLAGS = pcx_file::RUN_FLAGS;
constexpr unsigned char RUN_LENGTH = pcx_file::RUN_LENGTH;

struct pcx_struct {
  pcx_header header;
  unsigned char* image;                 // IMAGE_SIZE bytes; pixel (x, y) at y * 320 + x
  unsigned char* cimage;                // unused
  unsigned char palette[PALETTE_SIZE];  // 0-63 each once loaded
  std::int16_t clength;                 // unused
};

class Pcx {
 public:
  // 0 on success (the opposite of load_image's answer); -1 when the file
  // cannot be opened, there is no memory for the image, or the pixel data
  // ends before the image is complete.
  int load(const char* filename, pcx_struct* pcx);
  // Decodes the pixel data from the current file position into a new image.
  // Nonzero on success, 0 on failure (the opposite of load's answer).
  int load_image(int pcxfile, pcx_struct* pcx);
  // The last 768 bytes of the file, reduced to the colour registers' 6 bits.
  void load_palette(int pcxfile, pcx_struct* pcx);

 private:
  int infile = -1;
};
