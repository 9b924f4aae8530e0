// A picture file's bytes as red, green, blue and alpha pixels: PNG, JPEG, GIF
// (its first frame) and BMP by stb_image, the same code in the page as here;
// WebP by libwebp where the build has it (the page's browser decodes WebP
// into PNG first, web/picture_import.js).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pcxshape {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, row by row from the top
  const char* format = "";         // "PNG", "JPEG", ...
};

// The most pixels a picture may have: decoded it takes 4 bytes a pixel, and
// the resized copy as much again in floats; 50 megapixels keep that within
// a browser's memory.
constexpr long MAX_PIXELS = 50L * 1000 * 1000;
// The longest side at most this many times the shorter: the resizer's work
// grows with the longer side times the screen's, so a picture of one column
// and millions of rows would take minutes; at 1000 the largest takes a second.
constexpr long MAX_ASPECT = 1000;

// False with the reason (a phrase without the file's name) when the bytes
// are no picture of these formats, are damaged or too large.
bool DecodePicture(const std::vector<std::uint8_t>& bytes, Picture& picture, std::string& reason);

}  // namespace pcxshape
