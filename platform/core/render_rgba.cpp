// The shown screen as RGBA through a look-up table built from the DAC.
#include <array>
#include <cstring>

#include "screen.h"

namespace pc {
namespace {

constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101ull;
using FourPixels = std::uint32_t __attribute__((vector_size(16)));

// The indices and the output never overlap; saying so keeps the loop tight.
// Eight indices are read at once; eight pixels of one colour, the common
// case of a background, take one look-up and two wide stores.
void convert(const std::uint8_t* __restrict index, std::uint32_t* __restrict out,
             const std::uint32_t* __restrict colour, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, index + i, sizeof eight);
    if (eight == (eight & 0xFF) * EVERY_BYTE) {
      std::uint32_t c = colour[eight & 0xFF];
      FourPixels four = {c, c, c, c};
      std::memcpy(out + i, &four, sizeof four);
      std::memcpy(out + i + 4, &four, sizeof four);
    } else {
      for (int k = 0; k < 8; ++k) out[i + k] = colour[eight >> (8 * k) & 0xFF];
    }
  }
  for (; i < count; ++i) out[i] = colour[index[i]];
}

}  // namespace

void render_rgba(const ShownScreen& screen, std::uint32_t* out, int pitch) {
  std::array<std::uint32_t, 256> colour;
  const std::uint8_t* dac = screen.dac();
  for (int i = 0; i < 256; ++i)
    colour[i] = 0xFF000000u | static_cast<std::uint32_t>(dac_to_8bit(dac[i * 3])) << 16 |
                static_cast<std::uint32_t>(dac_to_8bit(dac[i * 3 + 1])) << 8 | dac_to_8bit(dac[i * 3 + 2]);
  const std::uint8_t* index = screen.indices();
  int w = screen.width(), h = screen.height();
  if (pitch == w) {  // one run over the whole picture
    convert(index, out, colour.data(), w * h);
    return;
  }
  for (int y = 0; y < h; ++y, index += w, out += pitch) convert(index, out, colour.data(), w);
}

}  // namespace pc
