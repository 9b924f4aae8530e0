// The one writer for every file the programs create or replace.
//
// Callers see C's fopen/fwrite/fclose: fopen_write gives a stream or
// nullptr, fclose says whether the whole content arrived. What happens on
// the disk is decided here only:
// - a file this user may not open for writing (its mode, its owner, a
//   read-only file system, a directory in its place, another user's file in
//   a sticky folder under fs.protected_regular, a chain of more than 40
//   symbolic links) is refused at once, exactly where fopen(name, "w")
//   would refuse it;
// - a new file, or a regular file with one link, is written to a temporary
//   file beside it (with the old one's mode, set-id and sticky bits, owner
//   and group) that takes the name at fclose, so a failed write leaves the
//   old file as it was; a symbolic link is followed, and the file it leads
//   to is replaced in its own directory. Where the file system allows it
//   (O_TMPFILE) the temporary file has no name until then: a new file is
//   linked under its name at once, an old one is linked under a free name
//   beside it and renamed over it, so that only a kill between those two
//   calls can leave a temporary file behind;
// - where no such temporary file can be made but the file itself can be
//   written (further hard links, a directory the user may not write to, a
//   sticky directory, an owner the user cannot give a new file), the content
//   is held until fclose and then written over the old bytes, once the space
//   for all of it is reserved and the file-size limit allows it; when that
//   cannot be assured, the old file stays byte for byte and fclose fails;
//   a signal that would end the program meanwhile waits until the new
//   length is set, so the file is the old one or the whole new one;
// - a device or a pipe is written in place as the bytes come.
// No named temporary file outlives the program: it is removed on every
// failure, at exit and on every signal whose default action ends the
// program (which then ends it as it would have; see pending_files.h), and
// there is no limit to how many are written at once. SIGXFSZ is ignored,
// so the file-size limit is a write error.
#pragma once
#include <cstddef>
#include <cstdio>

namespace host {

enum class Durability {
  ORDINARY,  // the system writes the data back when it will
  FLUSHED,   // the user's work: on the disk before it takes the name
};

// `mode` as fopen takes it: "w" (text: every "\n" written becomes CR LF, as
// DOS's text streams have it) or "wb", each optionally with "x" (the name
// must not exist yet, and the file appears whole at fclose only if nothing
// has taken the name meanwhile: nothing is ever overwritten), or "a"/"ab"
// (appended to).
// nullptr, with errno set, when the file cannot be opened so. fclose(stream)
// returns 0 only when every byte is written and the file is in place, EOF
// otherwise (errno set).
std::FILE* fopen_write(const char* filename, const char* mode, Durability durability = Durability::ORDINARY);

// The whole file at once through fopen_write: true when all `size` bytes are
// in place, false (errno set) otherwise.
bool write_file(const char* filename, const void* data, std::size_t size, const char* mode = "wb");

}  // namespace host
