#include "printable_name.h"

#include <cstdio>

#include "cp437.h"

namespace host {

std::string printable_name(std::string_view name) {
  std::string out;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t start = at;
    const std::optional<char32_t> u = next_utf8(name, at);
    // C0, DEL and C1 controls all act on a terminal; their bytes, and those
    // of a broken sequence, are shown as C escapes so the name can still be
    // told apart from others.
    if (!u || *u < 0x20 || (*u >= 0x7F && *u < 0xA0)) {
      for (std::size_t b = start; b < at; ++b) {
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(name[b]));
        out += escape;
      }
    } else if (*u == '\\') {
      // A backslash of the name doubled, so an escape is never ambiguous.
      out += "\\\\";
    } else {
      append_utf8(out, *u);
    }
  }
  return out;
}

}  // namespace host
