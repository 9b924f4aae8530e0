// Module BRENTAVO: the converter's state and its source text writers.
#pragma once
#include <cstdint>
#include <cstdio>

#include "pcx.h"

constexpr int FILENAME_SIZE = 80;

extern char source_filename[FILENAME_SIZE];
extern char target_filename[FILENAME_SIZE];
extern char which_mode;  // 'X' for a planar bitmap, anything else linear
// The rectangle, both corners inclusive, in image pixels.
extern std::int16_t top_left_x, top_left_y, bottom_right_x, bottom_right_y;
extern std::int16_t width, height;  // set by WriteBitmapLData
extern Pcx pcxloader;
extern pcx_struct pcxbuf;
extern std::FILE* fp;
// The arrays' names in the text: name_of_bitmap and name_of_palette unless
// the command line's --name gives NAME and NAME_palette.
constexpr int ARRAY_NAME_SIZE = 72;
extern char bitmap_array_name[ARRAY_NAME_SIZE];
extern char palette_array_name[ARRAY_NAME_SIZE];

// The whole dialogue and conversion; the exit status (a refusal ends the
// process there and then).
int Brentavo();

// The rectangle of pcxbuf's image as C source into fp; the rectangle lies
// inside the image.
void WriteBitmapXData();
void WriteBitmapLData();
void WritePaletteData();
