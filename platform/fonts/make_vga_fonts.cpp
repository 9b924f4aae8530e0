// Build-time generator: turns the Debian console fonts (PSF1 or PSF2, gzip'd)
// into the emulated video BIOS's 8x8 and 8x16 character sets, one glyph per
// CP437 code, chosen through each font's Unicode table. A character the
// first font lacks is taken from the next font of the same size.
//
//   make_vga_fonts OUT.cpp FONT8.psf.gz [MORE8...] -- FONT16.psf.gz [MORE16...]
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cp437.h"
#include "file_writer.h"

namespace {

struct Font {
  unsigned height = 0;
  std::vector<std::vector<std::uint8_t>> glyphs;  // one row byte each (8 wide)
  std::map<char32_t, unsigned> glyph_of;          // Unicode -> glyph
};

bool read_gzip(const char* path, std::vector<std::uint8_t>& data) {
  gzFile f = gzopen(path, "rb");
  if (!f) return false;
  std::uint8_t buf[4096];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
  gzclose(f);
  return n == 0;
}

std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

bool parse_psf(const std::vector<std::uint8_t>& d, Font& font, std::string& error) {
  unsigned count, height, row_bytes = 1;
  std::size_t glyph_start, glyph_size;
  bool has_table, psf2 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {  // PSF1
    count = (d[2] & 0x01) ? 512 : 256;
    has_table = (d[2] & 0x02) != 0;
    height = d[3];
    glyph_start = 4;
    glyph_size = height;
  } else if (d.size() >= 32 && le32(d, 0) == 0x864AB572u) {  // PSF2
    psf2 = true;
    glyph_start = le32(d, 8);
    has_table = (le32(d, 12) & 1) != 0;
    count = le32(d, 16);
    glyph_size = le32(d, 20);
    height = le32(d, 24);
    row_bytes = (le32(d, 28) + 7) / 8;
  } else {
    error = "not a PSF font";
    return false;
  }
  if (row_bytes != 1 || glyph_size != height || glyph_start + count * glyph_size > d.size()) {
    error = "not an 8-pixel-wide font";
    return false;
  }
  if (!has_table) {
    error = "no Unicode table";
    return false;
  }
  font.height = height;
  for (unsigned g = 0; g < count; ++g)
    font.glyphs.emplace_back(d.begin() + glyph_start + g * glyph_size, d.begin() + glyph_start + (g + 1) * glyph_size);
  // The Unicode table: per glyph, its characters, then (PSF1) 0xFFFE-led
  // sequences, ended by 0xFFFF; PSF2 the same in UTF-8 with 0xFE and 0xFF.
  std::size_t at = glyph_start + count * glyph_size;
  for (unsigned g = 0; g < count && at < d.size(); ++g) {
    bool in_sequence = false;
    while (at < d.size()) {
      char32_t u;
      if (psf2) {
        if (d[at] == 0xFF) {
          ++at;
          break;
        }
        if (d[at] == 0xFE) {
          ++at;
          in_sequence = true;
          continue;
        }
        const auto decoded = host::next_utf8({reinterpret_cast<const char*>(d.data()), d.size()}, at);
        if (!decoded) continue;  // a broken entry names no character
        u = *decoded;
      } else {
        if (at + 1 >= d.size()) {
          at = d.size();
          break;
        }
        u = d[at] | d[at + 1] << 8;
        at += 2;
        if (u == 0xFFFF) break;
        if (u == 0xFFFE) {
          in_sequence = true;
          continue;
        }
      }
      if (!in_sequence) font.glyph_of.emplace(u, g);
    }
  }
  return true;
}

bool load(const char* path, unsigned want_height, Font& font) {
  std::vector<std::uint8_t> data;
  std::string error;
  if (!read_gzip(path, data))
    error = "cannot read it";
  else if (parse_psf(data, font, error) && font.height != want_height)
    error = "unexpected glyph height";
  if (!error.empty()) {
    std::fprintf(stderr, "make_vga_fonts: %s: %s\n", path, error.c_str());
    return false;
  }
  return true;
}

// Triangles that some fonts file under the neighbouring code point.
char32_t shape_alias(char32_t u) {
  switch (u) {
    case 0x25BA: return 0x25B6;  // black right-pointing pointer -> triangle
    case 0x25C4: return 0x25C0;  // black left-pointing pointer -> triangle
    default: return 0;
  }
}

// The glyph the fonts have for what CP437 code `c` shows; a blank when none.
std::vector<std::uint8_t> glyph_for(const std::vector<Font>& fonts, int c, std::vector<int>& missing) {
  char32_t u = host::cp437_to_unicode(static_cast<std::uint8_t>(c));
  for (char32_t want : {u, shape_alias(u)})
    for (const Font& font : fonts)
      if (auto it = font.glyph_of.find(want); want != 0 && it != font.glyph_of.end()) return font.glyphs[it->second];
  missing.push_back(c);
  return std::vector<std::uint8_t>(fonts.front().height, 0);
}

void write_table(std::FILE* out, const char* name, const std::vector<Font>& fonts) {
  std::vector<int> missing;
  std::fprintf(out, "const std::uint8_t %s[256][%u] = {\n", name, fonts.front().height);
  for (int c = 0; c < 256; ++c) {
    std::fprintf(out, "  {");
    for (std::uint8_t row : glyph_for(fonts, c, missing)) std::fprintf(out, "0x%02X,", row);
    std::fprintf(out, "},  // 0x%02X\n", c);
  }
  std::fprintf(out, "};\n\n");
  if (missing.empty()) return;
  std::fprintf(stderr, "make_vga_fonts: %s: no glyph in these fonts for", name);
  for (int c : missing) std::fprintf(stderr, " 0x%02X", c);
  std::fprintf(stderr, "; left blank\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Font> font8, font16;
  std::vector<Font>* fonts = &font8;
  std::string first8, first16;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--") {
      fonts = &font16;
      continue;
    }
    Font f;
    if (!load(argv[i], fonts == &font8 ? 8 : 16, f)) return 1;
    if (fonts->empty()) (fonts == &font8 ? first8 : first16) = argv[i];
    fonts->push_back(std::move(f));
  }
  if (argc < 5 || font8.empty() || font16.empty()) {
    std::fprintf(stderr, "usage: make_vga_fonts OUT.cpp FONT8.psf.gz [MORE8...] -- FONT16.psf.gz [MORE16...]\n");
    return 2;
  }
  // The one writer: an interrupted build leaves no half a table behind.
  std::FILE* out = host::fopen_write(argv[1], "wb");
  if (!out) {
    std::fprintf(stderr, "make_vga_fonts: cannot write %s\n", argv[1]);
    return 1;
  }
  std::fprintf(out, "// Generated at build time by make_vga_fonts from %s, %s and their fallbacks.\n", first8.c_str(),
               first16.c_str());
  std::fprintf(out, "#include \"core/vga_fonts.h\"\n\nnamespace pc {\n\n");
  write_table(out, "FONT_8X8", font8);
  write_table(out, "FONT_8X16", font16);
  std::fprintf(out, "}  // namespace pc\n");
  if (std::fclose(out) != 0) {
    std::fprintf(stderr, "make_vga_fonts: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
