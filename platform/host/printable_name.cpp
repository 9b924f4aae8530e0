#include "printable_name.h"

#include "cp437.h"

namespace host {

std::string printable_name(std::string_view name) {
  std::string out;
  for (std::size_t at = 0; at < name.size();) {
    const std::optional<char32_t> u = next_utf8(name, at);
    // C0, DEL and C1 controls all act on a terminal.
    if (!u || *u < 0x20 || (*u >= 0x7F && *u < 0xA0))
      out += '?';
    else
      append_utf8(out, *u);
  }
  return out;
}

}  // namespace host
