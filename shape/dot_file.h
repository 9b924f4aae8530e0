// The dot object file: a little-endian signed 16-bit count N, then x, y, z
// (16-bit whole numbers) for each dot; 2 + 6N bytes, nothing else.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dot_file_layout.h"

namespace dotshape {

using Dot = dot_file::Dot;

// The dots of a file's bytes: a count of 1 to 100 and all its dots (bytes
// after the last dot are not read). False with `reason` otherwise.
bool DecodeDotFile(const std::vector<std::uint8_t>& bytes, std::vector<Dot>& dots, std::string& reason);

// Reads and decodes the file at `path`.
bool ReadDotFile(const std::string& path, std::vector<Dot>& dots, std::string& reason);

}  // namespace dotshape
