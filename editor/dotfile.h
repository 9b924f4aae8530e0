// The editor's dot object files (their layout: common/dot_file_layout.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "dot_file_layout.h"
#include "editor.h"

namespace talmorix {

constexpr std::size_t DOT_FILE_MAX = dot_file::file_bytes(MAX_DOTS);

// The object in memory in file form; returns the number of bytes.
std::size_t EncodeDotObject(std::uint8_t (&bytes)[DOT_FILE_MAX]);
// The object in file form into `bytes` (room for `size`), for the host
// (dos::set_work_file): its length, 0 when it does not fit.
std::size_t EncodeWork(std::uint8_t* bytes, std::size_t size);

enum class SaveResult { Saved, CannotOpen, CannotWrite };
// Writes the object to `filename` (CP437, as typed). CannotOpen where the
// file may not be written; CannotWrite when the content did not all arrive,
// and an existing file then keeps its old content.
SaveResult WriteDotObjectFile(const char* filename);

// The object in memory is what a file holds (saved, loaded, or the start
// object, which loses nothing).
void KeepObject();
// The object differs from what was last kept: work that quitting would lose.
bool ObjectUnsaved();

enum class LoadResult { Loaded, CannotOpen, NotValid };
// Reads `filename` into the object; a count outside 1..100 or a file that
// ends early is refused and leaves the object as it was. What cannot be
// opened or read as a file (a directory, a read error) is CannotOpen.
LoadResult ReadDotObjectFile(const char* filename);

}  // namespace talmorix
