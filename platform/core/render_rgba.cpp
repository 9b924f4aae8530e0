// The shown screen as RGBA through a look-up table built from the DAC.
#include <array>

#include "screen.h"

namespace pc {

void render_rgba(const ShownScreen& screen, std::uint32_t* out, int pitch) {
  std::array<std::uint32_t, 256> colour;
  const std::uint8_t* dac = screen.dac();
  for (int i = 0; i < 256; ++i)
    colour[i] = 0xFF000000u | static_cast<std::uint32_t>(dac_to_8bit(dac[i * 3])) << 16 |
                static_cast<std::uint32_t>(dac_to_8bit(dac[i * 3 + 1])) << 8 | dac_to_8bit(dac[i * 3 + 2]);
  const std::uint8_t* index = screen.indices();
  int w = screen.width(), h = screen.height();
  for (int y = 0; y < h; ++y, index += w, out += pitch)
    for (int x = 0; x < w; ++x) out[x] = colour[index[x]];
}

}  // namespace pc
