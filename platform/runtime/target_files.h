// What the DOS run-time gives a console program for the file it writes:
// fopen for writing, by the host's one file writer (an existing file is
// replaced only once the new one is whole), and the checks around it.
#pragma once
#include <cstdio>
#include <string>

namespace dos {

// fopen(filename, "w") or "wb": a stream, or nullptr with errno set; its
// fclose returns 0 only once every byte is in the file. A file whose name
// differs only in case is the one replaced (host/case_blind_name.h).
std::FILE* fopen_target(const char* filename, const char* mode);

// Whether the two names lead to one and the same existing file (links,
// other spellings of the path, case): a target that is the source would destroy it.
bool same_file(const char* a, const char* b);

// A file name as the host's terminal may show it: control characters and
// broken UTF-8 as "\xNN" escapes.
std::string printable_name(const char* name);

}  // namespace dos
