// The writers' text for a rectangle, made in-process, as a reference.
#pragma once
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "brentavo.h"

namespace fixture {

// Runs the writers on the given image (320x200) and palette into memory.
inline std::string writer_text(unsigned char* image, const unsigned char* palette, char mode, int x0, int y0, int x1,
                               int y1) {
  pcxbuf.image = image;
  for (int i = 0; i < 768; ++i) pcxbuf.palette[i] = palette[i];
  top_left_x = static_cast<std::int16_t>(x0);
  top_left_y = static_cast<std::int16_t>(y0);
  bottom_right_x = static_cast<std::int16_t>(x1);
  bottom_right_y = static_cast<std::int16_t>(y1);
  char* buf = nullptr;
  size_t size = 0;
  fp = ::open_memstream(&buf, &size);
  if (mode == 'X')
    WriteBitmapXData();
  else
    WriteBitmapLData();
  WritePaletteData();
  std::fclose(fp);
  fp = nullptr;
  std::string text(buf, size);
  std::free(buf);
  return text;
}

}  // namespace fixture
