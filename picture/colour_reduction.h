// The framed picture in at most N colours: its palette (Wu's boxes refined
// by k-means) and each pixel's index, nearest or dithered.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "framing.h"
#include "options.h"
#include "wu_boxes.h"

namespace pcxshape {

struct Reduced {
  std::array<Rgb, pcx_file::COLOURS> palette{};  // entries beyond `colours` black
  std::vector<std::uint8_t> indexes = std::vector<std::uint8_t>(pcx_file::PIXELS);
  int colours = 0;  // entries the picture has
};

// Index 0 is black when some pixel is not drawn (bars, transparency) or when
// `keep_black_0`; with `keep_black_0` no drawn pixel takes it.
Reduced ReduceColours(const Frame& frame, int colours, bool keep_black_0, Dither dither);

}  // namespace pcxshape
