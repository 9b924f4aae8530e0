// The dot object file: what the editor writes and reads, the viewer reads
// and dotshape writes and reads.
//   bytes 0-1   the number of dots N, a little-endian signed 16-bit word
//   then        x, y, z of each dot, three such words (whole numbers)
// 2 + 6N bytes, nothing else.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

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

// What the editor's object holds at the most, and so what a file may count.
constexpr int MAX_DOTS = 100;

// What a file's first `size` bytes hold. A dot object counts 1 to MAX_DOTS
// dots and has at least that many after the count; what follows is never read.
enum class Contents { DOTS, NO_DOTS, NOT_A_DOT_OBJECT };
struct Header {
  Contents contents;
  int count;  // the word the file starts with, when it has one
};

constexpr Header read_header(const std::uint8_t* bytes, std::size_t size) {
  if (size < WORD_BYTES) return {Contents::NOT_A_DOT_OBJECT, 0};
  const int count = get_word(bytes);
  if (count == 0) return {Contents::NO_DOTS, 0};
  if (count < 1 || count > MAX_DOTS || size < file_bytes(static_cast<std::size_t>(count)))
    return {Contents::NOT_A_DOT_OBJECT, count};
  return {Contents::DOTS, count};
}

// One dot as the file stores it.
struct Dot {
  std::int16_t x, y, z;
  bool operator==(const Dot&) const = default;
};

constexpr Dot get_dot(const std::uint8_t* at) {
  return {get_word(at), get_word(at + WORD_BYTES), get_word(at + 2 * WORD_BYTES)};
}
constexpr void put_dot(std::uint8_t* at, const Dot& dot) {
  put_word(at, dot.x);
  put_word(at + WORD_BYTES, dot.y);
  put_word(at + 2 * WORD_BYTES, dot.z);
}

// The whole file of `dots`.
inline std::vector<std::uint8_t> file_of(const std::vector<Dot>& dots) {
  std::vector<std::uint8_t> bytes(file_bytes(dots.size()));
  put_word(bytes.data(), static_cast<std::int16_t>(dots.size()));
  for (std::size_t i = 0; i < dots.size(); ++i) put_dot(bytes.data() + WORD_BYTES + i * DOT_BYTES, dots[i]);
  return bytes;
}

}  // namespace dot_file
