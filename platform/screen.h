// What the emulated monitor shows: the shown page in graphics mode, the text
// screen rendered in text mode, as DAC indices plus the DAC.
#pragma once
#include <cstdint>

namespace pc {

constexpr int GRAPHICS_WIDTH = 320, GRAPHICS_HEIGHT = 240;
// 80x25 cells of 9x16 pixels, the VGA text mode's picture.
constexpr int TEXT_PIXEL_WIDTH = 720, TEXT_PIXEL_HEIGHT = 400;

// The VGA's DAC: 256 entries of red, green and blue, 6 bits each.
constexpr int DAC_ENTRIES = 256;
constexpr int DAC_BYTES = 3 * DAC_ENTRIES;
constexpr std::uint8_t DAC_VALUE_MASK = 0x3F;

class ShownScreen {
 public:
  virtual ~ShownScreen() = default;
  virtual bool text_mode() const = 0;
  int width() const { return text_mode() ? TEXT_PIXEL_WIDTH : GRAPHICS_WIDTH; }
  int height() const { return text_mode() ? TEXT_PIXEL_HEIGHT : GRAPHICS_HEIGHT; }
  // Changes whenever what the monitor shows may have changed (memory, display
  // start, DAC, mode, text cells, cursor); equal values mean an equal picture.
  virtual std::uint64_t generation() const = 0;
  // As of the last generation(), one value a row that changes whenever the
  // row's indices may have changed, so a row whose value stays needs no
  // comparing; or nullptr (the default): every row moves with generation().
  virtual const std::uint64_t* row_generations() const { return nullptr; }
  // width() * height() DAC indices, row by row; computed when first asked for
  // after a change.
  virtual const std::uint8_t* indices() const = 0;
  // DAC_ENTRIES entries of 6-bit red, green, blue.
  virtual const std::uint8_t* dac() const = 0;
};

// A 6-bit DAC value as 8 bits, rounded: (v * 255 + 31) / 63.
constexpr std::uint8_t dac_to_8bit(std::uint8_t v) {
  return static_cast<std::uint8_t>((v * 255 + DAC_VALUE_MASK / 2) / DAC_VALUE_MASK);
}

// The machine's screen as the monitor shows it now.
const ShownScreen& shown_screen();

}  // namespace pc
