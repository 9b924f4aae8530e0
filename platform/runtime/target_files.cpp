/*
 * Forwards each call straight to the host helper that does the work and keeps no state of its own.
 */
#include "target_files.h"

#include "file_writer.h"
#include "files.h"
#include "printable_name.h"

namespace dos {

std::FILE* fopen_target(const char* filename, const char* mode) { return host::fopen_write(filename, mode); }

bool same_file(const char* a, const char* b) { return host::same_file(a, b); }

std::string printable_name(const char* name) { return host::printable_name(name); }

}  // namespace dos
