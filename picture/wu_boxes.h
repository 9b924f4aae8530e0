// Xiaolin Wu's colour quantiser (Graphics Gems II, 1991): the colour cube,
// at 5 bits a channel, cut again and again where the cut lowers the squared
// error most, into at most `count` boxes; their mean colours are the first
// palette, which k_means.h then refines on the exact colours.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace pcxshape {

using Rgb = std::array<std::uint8_t, 3>;

// A colour and how many pixels have it.
struct ColourCount {
  Rgb colour;
  std::int64_t count;
};

// The mean colours of up to `count` boxes (fewer when the colours are fewer).
std::vector<Rgb> WuPalette(const std::vector<ColourCount>& colours, int count);

}  // namespace pcxshape
