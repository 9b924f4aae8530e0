/*
 * Keeps the colour table behind the ports, with separate indexes and component counters for
 * reading and writing. Bulk loads and completed port writes both report the change through
 * colours_changed.
 */
#include "core/dac.h"

#include "core/shown_picture.h"

namespace pc {

void Dac::load(const std::uint8_t* rgb, int count, int first) {
  for (int i = 0; i < count; ++i) {
    // With first = 250, the triple at i = 10 lands in entry 260 & 255 = 4.
    int entry = (first + i) & (DAC_ENTRIES - 1);
    for (int c = 0; c < 3; ++c) rgb_[entry * 3 + c] = rgb[i * 3 + c] & DAC_VALUE_MASK;
  }
  colours_changed();
}

void Dac::set_read_index(std::uint8_t index) {
  read_index_ = index;
  read_component_ = 0;
  reading_ = true;
}

void Dac::set_write_index(std::uint8_t index) {
  write_index_ = index;
  // Drops a half-written entry: its pending components are overwritten before they can reach rgb_.
  write_component_ = 0;
  reading_ = false;
}

std::uint8_t Dac::read_data() {
  std::uint8_t value = rgb_[read_index_ * 3 + read_component_];
  if (++read_component_ == 3) {
    read_component_ = 0;
    ++read_index_;  // wraps at 256 by its type
  }
  return value;
}

void Dac::write_data(std::uint8_t value) {
  pending_[write_component_] = value & DAC_VALUE_MASK;
  if (++write_component_ == 3) {
    write_component_ = 0;
    for (int c = 0; c < 3; ++c) rgb_[write_index_ * 3 + c] = pending_[c];
    ++write_index_;
    colours_changed();
  }
}

std::uint8_t Dac::state() const { return reading_ ? 3 : 0; }

Dac& dac() {
  static Dac& d = *new Dac;  // never destroyed: the end-of-program handler still needs it
  return d;
}

}  // namespace pc
