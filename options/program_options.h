// --help and --version, the two options every program of the tool chain
// takes as its first argument. Any other argument is the program's own
// business, exactly as it was.
#pragma once
#include <cstdio>
#include <cstring>

#include "program_version.h"

namespace program_options {

// When argv[1] is --help or --version: prints `help`, or the name and the
// version, on standard output and returns true (the program ends with 0).
inline bool answered(int argc, char* argv[], const char* name, const char* help) {
  if (argc < 2) return false;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fputs(help, stdout);
    return true;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s %s\n", name, PROGRAM_VERSION);
    return true;
  }
  return false;
}

}  // namespace program_options
