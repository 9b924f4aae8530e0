/*
 * Loads at most the largest dot object's bytes from a file, then checks their header before
 * unpacking the dots; either step can fail, returning false with the cause in `reason`.
 */
#include "dot_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "dot_file_layout.h"
#include "options.h"

namespace dotshape {

using dot_file::DOT_BYTES;
using dot_file::WORD_BYTES;

bool DecodeDotFile(const std::vector<std::uint8_t>& bytes, std::vector<Dot>& dots, std::string& reason) {
  const dot_file::Header header = dot_file::read_header(bytes.data(), bytes.size());
  if (header.contents == dot_file::Contents::NO_DOTS) {
    reason = "the object has no dots";
    return false;
  }
  if (header.contents != dot_file::Contents::DOTS) {
    reason = "not a dot object file (a count of 1 to 100, then three words a dot)";
    return false;
  }
  const int count = header.count;
  // Emptied only once the header has passed, so a refused file leaves the caller's earlier dots
  // untouched.
  dots.clear();
  for (int i = 0; i < count; ++i) {
    // Dot i starts at byte 2 + 6i: the third (i = 2) at 14.
    dots.push_back(dot_file::get_dot(bytes.data() + WORD_BYTES + DOT_BYTES * static_cast<std::size_t>(i)));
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
  // A shorter file ends the read early, which sets eof and fail but not bad; cutting to the count
  // read keeps the buffer's zero padding from passing as dots.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) {
    reason = std::strerror(errno);
    return false;
  }
  return DecodeDotFile(bytes, dots, reason);
}

}  // namespace dotshape
