// The end of --help for the programs that run on the emulated PC: the
// window's own keys, as their table has them, and the pages to read.
#pragma once
#include <string>

namespace program_options {

// `program_help` followed by that end, for `program`.
std::string emulated_pc_help(const char* program_help, const char* program);

}  // namespace program_options
