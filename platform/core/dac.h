// The VGA's colour look-up table (DAC): 256 entries of 6-bit red, green,
// blue, reached through its ports as on the card: an index register for
// reading (0x3C7) and one for writing (0x3C8), and the data port (0x3C9),
// where three accesses in a row are one entry's red, green and blue and the
// index then moves on to the next entry (255 wraps to 0).
#pragma once
#include <array>
#include <cstdint>

#include "screen.h"

namespace pc {

class Dac {
 public:
  const std::uint8_t* registers() const { return rgb_.data(); }
  // Load entries from `first` on (wrapping at 256) from 6-bit R, G, B triples.
  void load(const std::uint8_t* rgb, int count, int first);
  void clear() { rgb_.fill(0); }

  void set_read_index(std::uint8_t index);                   // out 0x3C7
  void set_write_index(std::uint8_t index);                  // out 0x3C8
  std::uint8_t read_data();                                  // in 0x3C9
  void write_data(std::uint8_t value);                       // out 0x3C9
  std::uint8_t state() const;                                // in 0x3C7: 3 after a read index, 0 after a write index
  std::uint8_t write_index() const { return write_index_; }  // in 0x3C8

 private:
  std::array<std::uint8_t, DAC_BYTES> rgb_{};
  std::uint8_t read_index_ = 0, write_index_ = 0;
  int read_component_ = 0, write_component_ = 0;
  std::uint8_t pending_[3] = {};  // a written entry takes effect with its blue
  bool reading_ = false;
};

Dac& dac();

}  // namespace pc
