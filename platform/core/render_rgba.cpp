// The shown screen as RGBA through a look-up table built from the DAC.
#include <array>
#include <cstring>

#include "core/dac.h"
#include "screen.h"

namespace pc {
namespace {

// The indices and the output never overlap; saying so keeps the loop tight.
// Eight indices are read at once, and all eight colours are looked up before
// any is stored, so the loads overlap.
void convert(const std::uint8_t* __restrict index, std::uint32_t* __restrict out,
             const std::uint32_t* __restrict colour, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, index + i, sizeof eight);
    // Written out: as a loop the compiler turns it into slower vector code.
    const std::uint32_t c0 = colour[eight & 0xFF], c1 = colour[eight >> 8 & 0xFF], c2 = colour[eight >> 16 & 0xFF],
                        c3 = colour[eight >> 24 & 0xFF], c4 = colour[eight >> 32 & 0xFF], c5 = colour[eight >> 40 & 0xFF],
                        c6 = colour[eight >> 48 & 0xFF], c7 = colour[eight >> 56];
    out[i] = c0, out[i + 1] = c1, out[i + 2] = c2, out[i + 3] = c3;
    out[i + 4] = c4, out[i + 5] = c5, out[i + 6] = c6, out[i + 7] = c7;
  }
  for (; i < count; ++i) out[i] = colour[index[i]];
}

// dac_to_8bit for every 6-bit value.
constexpr std::array<std::uint8_t, DAC_VALUE_MASK + 1> DAC_TO_8BIT = [] {
  std::array<std::uint8_t, DAC_VALUE_MASK + 1> table{};
  for (unsigned v = 0; v <= DAC_VALUE_MASK; ++v) table[v] = dac_to_8bit(static_cast<std::uint8_t>(v));
  return table;
}();

using Lut = std::array<std::uint32_t, 256>;

Lut colours_of(const std::uint8_t* dac) {
  Lut colour;
  for (int i = 0; i < 256; ++i)
    colour[i] = 0xFF000000u | static_cast<std::uint32_t>(DAC_TO_8BIT[dac[i * 3] & DAC_VALUE_MASK]) << 16 |
                static_cast<std::uint32_t>(DAC_TO_8BIT[dac[i * 3 + 1] & DAC_VALUE_MASK]) << 8 |
                DAC_TO_8BIT[dac[i * 3 + 2] & DAC_VALUE_MASK];
  return colour;
}

}  // namespace

void render_rgba(const ShownScreen& screen, std::uint32_t* out, int pitch) {
  const Lut colour = colours_of(screen.dac());
  const std::uint8_t* index = screen.indices();
  const int w = screen.width(), h = screen.height();
  for (int y = 0; y < h; ++y, index += w, out += pitch) convert(index, out, colour.data(), w);
}

}  // namespace pc
