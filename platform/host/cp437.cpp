#include "cp437.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <unordered_map>

namespace host {
namespace {

struct Tables {
  std::array<char32_t, 256> to_unicode{};
  std::unordered_map<char32_t, std::uint8_t> from_unicode;

  Tables() {
    // glibc's IBM437 maps 0x00-0x7F to ASCII controls; the PC shows glyphs
    // there, which iconv has no name for. Those 32 come from the glyph table
    // of the PC's character generator.
    static constexpr char32_t LOW_GLYPHS[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                                0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                                0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                                0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
    // glibc names the code page IBM437; musl (the browser build's C library) CP437.
    iconv_t cd = iconv_open("UTF-32LE", "IBM437");
    if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open("UTF-32LE", "CP437");
    for (int c = 0; c < 256; ++c) {
      char in = static_cast<char>(c);
      unsigned char out[4] = {};
      char* inp = &in;
      char* outp = reinterpret_cast<char*>(out);
      size_t inleft = 1, outleft = 4;
      char32_t u = U'?';
      if (cd != reinterpret_cast<iconv_t>(-1) && iconv(cd, &inp, &inleft, &outp, &outleft) != static_cast<size_t>(-1))
        u = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
      if (c < 32) u = LOW_GLYPHS[c];
      if (c == 0x7F) u = 0x2302;  // the house glyph
      to_unicode[c] = u;
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    for (int c = 255; c >= 0; --c) from_unicode[to_unicode[c]] = static_cast<std::uint8_t>(c);
    // Text typed on the host arrives as ASCII controls and plain characters.
    for (int c = 0; c < 0x80; ++c) from_unicode[static_cast<char32_t>(c)] = static_cast<std::uint8_t>(c);
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

}  // namespace

char32_t cp437_to_unicode(std::uint8_t c) { return tables().to_unicode[c]; }

int unicode_to_cp437(char32_t u) {
  const auto& m = tables().from_unicode;
  auto it = m.find(u);
  return it == m.end() ? -1 : it->second;
}

void append_utf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

int utf8_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF5) return 4;
  return 0;
}

std::optional<char32_t> next_utf8(std::string_view s, std::size_t& at) {
  // The smallest value each length may carry; below it the form is overlong.
  static constexpr char32_t SMALLEST[5] = {0, 0, 0x80, 0x800, 0x10000};
  const auto lead = static_cast<unsigned char>(s[at++]);
  const int length = utf8_length(lead);
  if (length == 0) return std::nullopt;
  if (length == 1) return lead;
  char32_t u = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) return std::nullopt;
    u = u << 6 | (static_cast<unsigned char>(s[at++]) & 0x3F);
  }
  if (u < SMALLEST[length] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
  return u;
}

std::string cp437_to_utf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (unsigned char c : cp437) {
    // Line structure stays as it is; only characters are translated.
    if (c == '\n' || c == '\r' || c == '\t' || c == '\b' || c == 0x07)
      out += static_cast<char>(c);
    else
      append_utf8(out, cp437_to_unicode(c));
  }
  return out;
}

}  // namespace host
