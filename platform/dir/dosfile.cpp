/*
 * Opens files under DOS names by turning CP437 into UTF-8, looking the name up case-blind, then
 * choosing by mode between the C library and the host's writer. shown_name converts the other way,
 * for display.
 */
#include "dosfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "case_blind_name.h"
#include "cp437.h"
#include "file_writer.h"

namespace dos {

std::FILE* fopen_host_name(const char* typed, const char* mode) {
  const std::string name = host::case_blind_name(typed);
  const char* filename = name.c_str();
  if (std::strchr(mode, 'r') == nullptr) return host::fopen_write(filename, mode, host::Durability::FLUSHED);
  std::FILE* file = std::fopen(filename, mode);
  struct stat st;
  // On POSIX hosts fopen can open a directory for reading, and only the reads would then fail.
  if (file != nullptr && ::fstat(fileno(file), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(file);
    // Set after fclose, which may change errno itself.
    errno = EISDIR;
    return nullptr;
  }
  return file;
}

std::FILE* fopen(const char* filename, const char* mode) { return fopen_host_name(host_name(filename).c_str(), mode); }

std::string host_name(const char* cp437) {
  std::string out;
  for (const char* p = cp437; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    // ASCII is the same on both sides, controls included.
    if (c < 0x80)
      out += static_cast<char>(c);
    else
      host::append_utf8(out, host::cp437_to_unicode(c));
  }
  return out;
}

std::string shown_name(const char* host) {
  const std::string_view s(host);
  std::string out;
  for (std::size_t at = 0; at < s.size();) {
    const std::optional<char32_t> u = host::next_utf8(s, at);
    const int c = u ? host::unicode_to_cp437(*u) : -1;
    // The -1 of a broken sequence is below 0x20, so this test catches it along with the control
    // characters.
    out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
  }
  return out;
}

}  // namespace dos
