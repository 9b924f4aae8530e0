#include "dot_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "options.h"

namespace dotshape {

namespace {

constexpr std::size_t WORD = 2, DOT = 3 * WORD;

void PutWord(std::vector<std::uint8_t>& bytes, std::int16_t value) {
  const auto v = static_cast<std::uint16_t>(value);
  bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::int16_t GetWord(const std::uint8_t* at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

}  // namespace

std::vector<std::uint8_t> EncodeDotFile(const std::vector<Dot>& dots) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(WORD + DOT * dots.size());
  PutWord(bytes, static_cast<std::int16_t>(dots.size()));
  for (const Dot& d : dots) {
    PutWord(bytes, d.x);
    PutWord(bytes, d.y);
    PutWord(bytes, d.z);
  }
  return bytes;
}

bool DecodeDotFile(const std::vector<std::uint8_t>& bytes, std::vector<Dot>& dots, std::string& reason) {
  const int count = bytes.size() >= WORD ? GetWord(bytes.data()) : -1;
  if (count == 0) {
    reason = "the object has no dots";
    return false;
  }
  if (count < MIN_DOTS || count > MAX_DOTS || bytes.size() < WORD + DOT * static_cast<std::size_t>(count)) {
    reason = "not a dot object file (a count of 1 to 100, then three words a dot)";
    return false;
  }
  dots.clear();
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* at = bytes.data() + WORD + DOT * static_cast<std::size_t>(i);
    dots.push_back({GetWord(at), GetWord(at + 2), GetWord(at + 4)});
  }
  return true;
}

bool ReadDotFile(const std::string& path, std::vector<Dot>& dots, std::string& reason) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = std::strerror(errno);
    return false;
  }
  // A dot object is at most 602 bytes; what follows is never read.
  std::vector<std::uint8_t> bytes(WORD + DOT * MAX_DOTS);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) {
    reason = std::strerror(errno);
    return false;
  }
  return DecodeDotFile(bytes, dots, reason);
}

}  // namespace dotshape
