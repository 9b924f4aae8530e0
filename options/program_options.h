// --help and --version, the two options every program of the tool chain
// takes as its first argument. Any other argument is the program's own
// business, exactly as it was.
#pragma once
#include <cstdio>
#include <cstring>

#include "program_version.h"

// The end of --help for the programs that run on the emulated PC: the
// window's own keys (platform/sdl/key_input.cpp's WINDOW_KEYS) and the pages
// to read. A literal, so that it joins the program's own text.
#define EMULATED_PC_HELP(program)                                               \
  "In the window: Alt+Enter fullscreen, PrintScreen or Ctrl+F5 a screenshot,\n" \
  "Ctrl+F6 starts and stops a GIF recording.\n"                                 \
  "\n"                                                                          \
  "Manual: man " program "; the emulated PC and its settings: man 7 dosvga\n"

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
