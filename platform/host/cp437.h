// Code page 437, the PC's character set, and the host's UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// The Unicode character that CP437 byte `c` shows (glibc's IBM437 table;
// the control range 0x01-0x1F maps to the PC's glyphs, 0 to a space).
char32_t cp437_to_unicode(std::uint8_t c);
// The CP437 byte for a Unicode character, or -1 when CP437 has none.
int unicode_to_cp437(char32_t u);

std::string cp437_to_utf8(std::string_view cp437);
void append_utf8(std::string& out, char32_t u);

}  // namespace host
