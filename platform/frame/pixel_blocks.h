// Source pixels as blocks of host pixels: what a window surface that is a
// whole multiple of the frame gets for each pixel that changed.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc {

// `count` indices from `index`, each as a block `width` pixels wide and
// `height` rows high of its colour through `colour`, side by side from `out`
// on (`pitch` pixels a row).
void write_blocks(const std::uint8_t* index, int count, const std::uint32_t* colour, int width, int height,
                  std::uint32_t* out, std::ptrdiff_t pitch);

}  // namespace pc
