// The target of DOS's fopen(name, "w"): a text stream in which every "\n"
// written becomes the line end CR LF.
//
// A regular file, or a name that does not exist yet, is written to a
// temporary file beside it, which fclose renames over the name once the
// whole text is out; so an existing file stays intact when writing fails.
// Anything else (a device, a pipe) is written in place, as is a file with
// further hard links, which must all see the new text.
#pragma once
#include <cstdio>

namespace host {

// The stream, or nullptr when the target cannot be opened. fclose(stream)
// returns 0 only when every byte was written and the file is in place;
// otherwise EOF, and a temporary file is removed again.
std::FILE* fopen_text_write(const char* filename);

}  // namespace host
