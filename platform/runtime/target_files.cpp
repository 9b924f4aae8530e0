/*
 * Passes the run-time's calls for written files to the host's helpers.
 */
#include "target_files.h"

#include "case_blind_name.h"
#include "file_writer.h"
#include "files.h"
#include "printable_name.h"

namespace dos {

std::FILE* fopen_target(const char* filename, const char* mode) {
  return host::fopen_write(host::case_blind_name(filename).c_str(), mode);
}

bool same_file(const char* a, const char* b) {
  // Both names are resolved as fopen_target resolves its own, so "OUT.TXT" is compared as the file
  // it would replace.
  return host::same_file(host::case_blind_name(a).c_str(), host::case_blind_name(b).c_str());
}

std::string printable_name(const char* name) { return host::printable_name(name); }

}  // namespace dos
