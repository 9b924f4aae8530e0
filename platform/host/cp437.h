// Code page 437, the PC's character set, and the host's UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The Unicode character that CP437 byte `c` shows (the code page's table;
// the control range 0x01-0x1F maps to the PC's glyphs, 0 to a space).
char32_t cp437_to_unicode(std::uint8_t c);
// The CP437 byte for a Unicode character, or -1 when CP437 has none.
int unicode_to_cp437(char32_t u);

std::string cp437_to_utf8(std::string_view cp437);
void append_utf8(std::string& out, char32_t u);

// The bytes of the UTF-8 sequence that `lead` starts (1 to 4), or 0 for a
// byte no sequence starts (a continuation byte, 0xC0, 0xC1, 0xF5-0xFF).
int utf8_length(unsigned char lead);
// The character at `at`, moving `at` past it. Strict, as RFC 3629 asks:
// an overlong form, a surrogate, a value above U+10FFFF, a stray
// continuation byte or a cut-off sequence gives nullopt, and `at` moves past
// the broken sequence's bytes (at least one), so decoding can go on.
std::optional<char32_t> next_utf8(std::string_view s, std::size_t& at);

}  // namespace host
