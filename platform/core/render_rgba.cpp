// The shown screen as RGBA through a look-up table built from the DAC.
#include <array>
#include <cstring>
#include <vector>

#include "core/dac.h"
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

// The last picture converted and the indices and colours it came from. A
// refresh usually shows what the one before showed, or changes a few rows
// of it: only rows whose indices differ are converted again, and the rest
// is a copy. The cache is checked against the content itself, so nothing
// about how a screen counts its changes is relied on.
struct Converted {
  int width = 0, height = 0;
  Lut colour{};
  std::vector<std::uint8_t> indices;
  std::vector<std::uint32_t> rgba;
};

Converted& converted() {
  static Converted& last = *new Converted;  // never destroyed: the end-of-program handler may still render
  return last;
}

}  // namespace

void render_rgba(const ShownScreen& screen, std::uint32_t* out, int pitch) {
  Converted& last = converted();
  Lut colour = colours_of(screen.dac());
  const std::uint8_t* index = screen.indices();
  int w = screen.width(), h = screen.height();
  auto size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  bool all = w != last.width || h != last.height || colour != last.colour;
  if (all) {
    last.width = w, last.height = h, last.colour = colour;
    last.indices.resize(size);
    last.rgba.resize(size);
  }
  auto row_pixels = static_cast<std::size_t>(w);
  for (int y = 0; y < h; ++y) {
    std::size_t at = static_cast<std::size_t>(y) * row_pixels;
    if (!all && std::memcmp(last.indices.data() + at, index + at, row_pixels) == 0) continue;
    std::memcpy(last.indices.data() + at, index + at, row_pixels);
    convert(index + at, last.rgba.data() + at, colour.data(), w);
  }
  // One copy of the whole picture is measurably faster than one a row.
  if (pitch == w) {
    std::memcpy(out, last.rgba.data(), size * sizeof *out);
    return;
  }
  for (int y = 0; y < h; ++y, out += pitch)
    std::memcpy(out, last.rgba.data() + static_cast<std::size_t>(y) * row_pixels, row_pixels * sizeof *out);
}

}  // namespace pc
