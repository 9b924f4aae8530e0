#include "dot_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "dot_file_layout.h"
#include "options.h"

namespace dotshape {

namespace {

using dot_file::DOT_BYTES;
using dot_file::get_word;
using dot_file::WORD_BYTES;

void PutWord(std::vector<std::uint8_t>& bytes, std::int16_t value) {
  bytes.resize(bytes.size() + WORD_BYTES);
  dot_file::put_word(bytes.data() + bytes.size() - WORD_BYTES, value);
}

}  // namespace

std::vector<std::uint8_t> EncodeDotFile(const std::vector<Dot>& dots) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(dot_file::file_bytes(dots.size()));
  PutWord(bytes, static_cast<std::int16_t>(dots.size()));
  for (const Dot& d : dots) {
    PutWord(bytes, d.x);
    PutWord(bytes, d.y);
    PutWord(bytes, d.z);
  }
  return bytes;
}

bool DecodeDotFile(const std::vector<std::uint8_t>& bytes, std::vector<Dot>& dots, std::string& reason) {
  const int count = bytes.size() >= WORD_BYTES ? get_word(bytes.data()) : -1;
  if (count == 0) {
    reason = "the object has no dots";
    return false;
  }
  if (count < MIN_DOTS || count > MAX_DOTS || bytes.size() < dot_file::file_bytes(static_cast<std::size_t>(count))) {
    reason = "not a dot object file (a count of 1 to 100, then three words a dot)";
    return false;
  }
  dots.clear();
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* at = bytes.data() + WORD_BYTES + DOT_BYTES * static_cast<std::size_t>(i);
    dots.push_back({get_word(at), get_word(at + WORD_BYTES), get_word(at + 2 * WORD_BYTES)});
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
  std::vector<std::uint8_t> bytes(dot_file::file_bytes(MAX_DOTS));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) {
    reason = std::strerror(errno);
    return false;
  }
  return DecodeDotFile(bytes, dots, reason);
}

}  // namespace dotshape
