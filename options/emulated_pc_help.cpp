/*
 * Puts the window's key list between a program's own help and the pointers to its manual pages.
 */
#include "emulated_pc_help.h"

#include "window_keys.h"

namespace program_options {

std::string emulated_pc_help(const char* program_help, const char* program) {
  return program_help + pc::window_keys_help("In the window:") + "\n" + "Manual: man " + program +
         "; the emulated PC and its settings: man 7 dosvga\n";
}

}  // namespace program_options
