// The dot object file: a little-endian signed 16-bit count N, then x, y, z
// (16-bit whole numbers) for each dot; 2 + 6N bytes, nothing else.
#pragma once
#include <cstddef>
#include <cstdint>

#include "editor.h"

namespace talmorix {

constexpr std::size_t DOT_FILE_WORD = 2;
constexpr std::size_t DOT_FILE_DOT = 3 * DOT_FILE_WORD;
constexpr std::size_t DOT_FILE_MAX = DOT_FILE_WORD + MAX_DOTS * DOT_FILE_DOT;

// The object in memory in file form; returns the number of bytes.
std::size_t EncodeDotObject(std::uint8_t (&bytes)[DOT_FILE_MAX]);

enum class SaveResult { Saved, CannotOpen, CannotWrite };
// Writes the object to `filename` (CP437, as typed). CannotOpen where the
// file may not be written; CannotWrite when the content did not all arrive,
// and an existing file then keeps its old content.
SaveResult WriteDotObjectFile(const char* filename);

enum class LoadResult { Loaded, CannotOpen, NotValid };
// Reads `filename` into the object; a count outside 1..100 or a file that
// ends early is refused and leaves the object as it was. What cannot be
// opened or read as a file (a directory, a read error) is CannotOpen.
LoadResult ReadDotObjectFile(const char* filename);

}  // namespace talmorix
