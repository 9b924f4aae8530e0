// Files opened by name as a DOS program names them. The program's names are
// code page 437 (as typed on the PC); on the disk they are the host's UTF-8.
#pragma once
#include <cstdio>
#include <string>

namespace dos {

// Names are case-blind, as on DOS (host/case_blind_name.h): a file whose
// name differs only in case is opened, or replaced, under its own name.
// fopen(filename, "rb"): nullptr also for what cannot be read as a file (a
// directory). "wb" or "w": created or replaced through the host's one
// writer, on the disk before fclose returns (what a DOS program saves is its
// user's work); nullptr where fopen could not open the file for writing.
std::FILE* fopen(const char* filename, const char* mode);
// The same for a name that came from the host as it is, such as a
// command-line argument.
std::FILE* fopen_host_name(const char* filename, const char* mode);

// A CP437 name as the host names the file.
std::string host_name(const char* cp437);
// A host name as CP437 for the screen: a character CP437 lacks, a control
// character or a byte that is not UTF-8 shows as "?".
std::string shown_name(const char* host);

}  // namespace dos
