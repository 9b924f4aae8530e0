// The shown screen as RGBA through a look-up table built from the DAC.
#include <array>

#include "screen.h"

namespace pc {
namespace {

// The indices and the output never overlap; saying so keeps the loop tight.
void convert_row(const std::uint8_t* __restrict index, std::uint32_t* __restrict out,
                 const std::uint32_t* __restrict colour, int width) {
  for (int x = 0; x < width; ++x) out[x] = colour[index[x]];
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
    convert_row(index, out, colour.data(), w * h);
    return;
  }
  for (int y = 0; y < h; ++y, index += w, out += pitch) convert_row(index, out, colour.data(), w);
}

}  // namespace pc
