// The dot object file: what the editor writes and reads, the viewer reads
// and dotshape writes and reads.
//   bytes 0-1   the number of dots N, a little-endian signed 16-bit word
//   then        x, y, z of each dot, three such words (whole numbers)
// 2 + 6N bytes, nothing else.
#pragma once
#include <cstddef>
#include <cstdint>

namespace dot_file {

constexpr std::size_t WORD_BYTES = 2;
constexpr std::size_t DOT_BYTES = 3 * WORD_BYTES;

constexpr std::size_t file_bytes(std::size_t dots) { return WORD_BYTES + dots * DOT_BYTES; }

constexpr std::int16_t get_word(const std::uint8_t* at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | at[1] << 8));
}
constexpr void put_word(std::uint8_t* at, std::int16_t value) {
  const auto v = static_cast<std::uint16_t>(value);
  at[0] = static_cast<std::uint8_t>(v & 0xFF);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace dot_file
