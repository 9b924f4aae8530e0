// The Mode X kit's operations on the emulated VGA.
//
// Coordinates are the DOS kit's 16-bit ints: only their low 16 bits count,
// taken as signed. Page offsets are offsets into each 64 KiB plane. Pixel
// (x, y) of a page is byte page + y * 80 + x / 4 of plane x & 3, and that
// address wraps within the plane, as the card's 16 address lines do: a
// pixel off the page lands elsewhere in video memory, never outside it.
#include "modex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/clock.h"
#include "core/crtc.h"
#include "core/dac.h"
#include "core/default_palettes.h"
#include "core/display_timing.h"
#include "core/machine_core.h"
#include "core/modex_geometry.h"
#include "core/modex_state.h"
#include "core/shown_picture.h"
#include "core/text_screen.h"
#include "core/vga_fonts.h"
#include "core/video_memory.h"
#include "planar_bitmap.h"

unsigned HiddenPageOffs = 0;
unsigned VisiblePageOffs = 0;

namespace pc {
namespace {

constexpr int MODE_320X240 = 1;
constexpr int X_PRINTF_BUFFER = 100;  // the kit's format buffer, terminating zero included
constexpr int FONT_WIDTH = 8, FONT_HEIGHT = 8;
// Rows this far apart share their addresses: 4096 * 80 is 5 * 65536.
constexpr int ROWS_BEFORE_ADDRESSES_REPEAT = 4096;

bool double_buffered = false;

int dos_int(int v) { return static_cast<std::int16_t>(v); }

unsigned pixel_address(int x, int y, unsigned page) {
  return page + static_cast<unsigned>(y) * MODEX_BYTES_PER_LINE + static_cast<unsigned>(x >> 2);
}

void put_pixel(VideoMemory& vram, int x, int y, unsigned page, std::uint8_t color) {
  vram.write(static_cast<unsigned>(x) & 3, pixel_address(x, y, page), color);
}

// Rows y0..y1 (y0 <= y1) of column x: one plane, a line's width apart.
void vertical_run(VideoMemory& vram, int x, int y0, int y1, unsigned page, std::uint8_t color) {
  std::uint8_t* plane = vram.plane(static_cast<unsigned>(x) & 3);
  int rows = std::min(y1 - y0 + 1, ROWS_BEFORE_ADDRESSES_REPEAT);
  unsigned at = pixel_address(x, y0, page);
  for (int r = 0; r < rows; ++r, at += MODEX_BYTES_PER_LINE) plane[at & PLANE_ADDRESS_MASK] = color;
}

// Columns [x0, x1) of rows [y0, y1), x0 < x1 and y0 < y1, in 16-bit range:
// in each row, one run of bytes per plane, found once for all rows.
void fill(int x0, int y0, int x1, int y1, unsigned page, std::uint8_t color) {
  VideoMemory& vram = video_memory();
  y1 = std::min(y1, y0 + ROWS_BEFORE_ADDRESSES_REPEAT);
  int first[PLANE_COUNT];  // each plane's first column, or none if it is past x1
  unsigned count[PLANE_COUNT] = {};
  for (unsigned p = 0; p < PLANE_COUNT; ++p) {
    first[p] = x0 + ((static_cast<int>(p) - x0) & 3);
    if (first[p] < x1) count[p] = static_cast<unsigned>((x1 - 1 - first[p]) / 4 + 1);
  }
  for (unsigned p = 0; p < PLANE_COUNT; ++p)
    if (count[p] != 0)
      vram.fill_rows(p, pixel_address(first[p], y0, page), count[p], static_cast<unsigned>(y1 - y0),
                     MODEX_BYTES_PER_LINE, color);
  picture_changed();
}

// A glyph row's columns k and k + 4 (k = 0..3) fall into one plane, in
// neighbouring bytes: byte k of this table holds them as bits 0 and 1.
constexpr std::array<std::uint32_t, 256> COLUMN_PAIRS = [] {
  std::array<std::uint32_t, 256> pairs{};
  for (unsigned bits = 0; bits < 256; ++bits)
    for (unsigned k = 0; k < 4; ++k) pairs[bits] |= ((bits >> (7 - k) & 1) | (bits >> (3 - k) & 1) << 1) << (8 * k);
  return pairs;
}();
static_assert(std::endian::native == std::endian::little, "a mask's low byte is the lower address");
constexpr std::uint16_t PAIR_MASK[4] = {0x0000, 0x00FF, 0xFF00, 0xFFFF};  // the pair's bytes, low first

// The set pixels of an 8x8 glyph at (x, y), with (x, y) not yet taken to 16
// bits. Each glyph row is four masked two-byte writes, one per plane; a
// glyph whose columns wrap past 32767, or a pair at a plane's last byte,
// takes each pixel on its own as the plain definition does.
void draw_glyph(VideoMemory& vram, const std::uint8_t* glyph, int x, int y, unsigned page, std::uint8_t color) {
  int gx = dos_int(x);
  if (gx > INT16_MAX - (FONT_WIDTH - 1)) {
    for (int row = 0; row < FONT_HEIGHT; ++row)
      for (int col = 0; col < FONT_WIDTH; ++col)
        if (glyph[row] & (0x80 >> col)) put_pixel(vram, dos_int(gx + col), dos_int(y + row), page, color);
    return;
  }
  unsigned align = static_cast<unsigned>(gx) & 3;
  auto both = static_cast<std::uint16_t>(color * 0x0101u);
  for (int row = 0; row < FONT_HEIGHT; ++row) {
    std::uint32_t pairs = COLUMN_PAIRS[glyph[row]];
    if (pairs == 0) continue;
    unsigned line = pixel_address(gx, dos_int(y + row), page);
    for (unsigned p = 0; p < PLANE_COUNT; ++p) {
      unsigned k = (p - align) & 3;  // the glyph column that is the plane's first
      unsigned at = (line + ((align + k) >> 2)) & PLANE_ADDRESS_MASK;
      unsigned pair = pairs >> (8 * k) & 3;
      std::uint8_t* bytes = vram.plane(p);
      if (at == PLANE_ADDRESS_MASK) {  // the pair's second byte is the plane's first
        if (pair & 1) bytes[at] = color;
        if (pair & 2) bytes[0] = color;
        continue;
      }
      std::uint16_t mask = PAIR_MASK[pair], now;
      std::memcpy(&now, bytes + at, sizeof now);
      now = static_cast<std::uint16_t>((now & ~mask) | (both & mask));
      std::memcpy(bytes + at, &now, sizeof now);
    }
  }
}

// For each start column within a byte (x & 3) and glyph row: the row's
// two-byte masks of all four planes, plane p's in bits 16p to 16p + 15.
constexpr auto PLANE_PAIR_MASKS = [] {
  std::array<std::array<std::uint64_t, 256>, 4> masks{};
  for (unsigned align = 0; align < 4; ++align)
    for (unsigned bits = 0; bits < 256; ++bits)
      for (unsigned p = 0; p < PLANE_COUNT; ++p) {
        unsigned pair = COLUMN_PAIRS[bits] >> (8 * ((p - align) & 3)) & 3;
        masks[align][bits] |= std::uint64_t{PAIR_MASK[pair]} << (16 * p);
      }
  return masks;
}();
constexpr int GLYPHS_PER_WORD = 4;  // a glyph's two bytes of a plane, four to a 64-bit word

// Four glyphs' masks (glyph j's plane p in 16-bit lane p) as four planes'
// (plane p's glyph j in lane j): a 4x4 transpose of 16-bit lanes, done as
// an exchange of 16-bit lanes within pairs and then of 32-bit halves.
void to_plane_masks(const std::uint64_t (&glyph)[GLYPHS_PER_WORD], std::uint64_t (&plane)[PLANE_COUNT]) {
  constexpr std::uint64_t EVEN_LANES = 0x0000FFFF0000FFFFull, LOW_HALF = 0x00000000FFFFFFFFull;
  auto even = [](std::uint64_t a, std::uint64_t b) { return (a & EVEN_LANES) | (b & EVEN_LANES) << 16; };
  auto odd = [](std::uint64_t a, std::uint64_t b) { return (a >> 16 & EVEN_LANES) | (b & ~EVEN_LANES); };
  std::uint64_t even01 = even(glyph[0], glyph[1]),
                odd01 = odd(glyph[0], glyph[1]);  // planes 0, 2 / 1, 3 of glyphs 0, 1
  std::uint64_t even23 = even(glyph[2], glyph[3]), odd23 = odd(glyph[2], glyph[3]);
  plane[0] = (even01 & LOW_HALF) | even23 << 32;
  plane[1] = (odd01 & LOW_HALF) | odd23 << 32;
  plane[2] = even01 >> 32 | (even23 & ~LOW_HALF);
  plane[3] = odd01 >> 32 | (odd23 & ~LOW_HALF);
}

// The whole text at once where nothing wraps: in each glyph row, a plane
// holds two bytes of every glyph side by side, so four glyphs are one masked
// 64-bit write per plane. A text whose columns pass 32767, or a row whose
// words would meet a plane's end, is left to draw_glyph (false).
bool draw_text_rows(VideoMemory& vram, const char* text, int length, int x, int y, unsigned page, std::uint8_t color) {
  int gx = dos_int(x);
  if (length == 0 || gx > INT16_MAX - (FONT_WIDTH * length - 1)) return false;
  int words = (length + GLYPHS_PER_WORD - 1) / GLYPHS_PER_WORD;
  unsigned line[FONT_HEIGHT];
  for (int row = 0; row < FONT_HEIGHT; ++row) {
    line[row] = pixel_address(gx, dos_int(y + row), page) & PLANE_ADDRESS_MASK;
    // The second byte of a group is the furthest a plane's run starts; the last word may run past the text.
    if (line[row] + 1 + 8u * static_cast<unsigned>(words) > PLANE_BYTES) return false;
  }
  unsigned align = static_cast<unsigned>(gx) & 3;
  const std::array<std::uint64_t, 256>& masks_of = PLANE_PAIR_MASKS[align];
  std::uint8_t* run[PLANE_COUNT];  // where each plane's bytes of the text start, less the row's line
  for (unsigned p = 0; p < PLANE_COUNT; ++p) run[p] = vram.plane(p) + (p < align ? 1 : 0);
  std::uint64_t every = color * 0x0101010101010101ull;
  for (int row = 0; row < FONT_HEIGHT; ++row)
    for (int w = 0; w < words; ++w) {
      std::uint64_t glyph[GLYPHS_PER_WORD] = {};
      for (int j = 0; j < GLYPHS_PER_WORD; ++j) {
        int i = w * GLYPHS_PER_WORD + j;
        if (i < length) glyph[j] = masks_of[FONT_8X8[static_cast<std::uint8_t>(text[i])][row]];
      }
      if ((glyph[0] | glyph[1] | glyph[2] | glyph[3]) == 0) continue;
      std::uint64_t plane_masks[PLANE_COUNT];
      to_plane_masks(glyph, plane_masks);
      for (unsigned p = 0; p < PLANE_COUNT; ++p) {
        std::uint64_t mask = plane_masks[p];
        std::uint8_t* at = run[p] + line[row] + 8 * w;
        std::uint64_t now;
        std::memcpy(&now, at, sizeof now);
        now = (now & ~mask) | (every & mask);
        std::memcpy(at, &now, sizeof now);
      }
    }
  return true;
}

// Each byte of `source` that is not 0 over the byte of `target` beside it,
// a word at a time.
template <typename Word>
Word blended(const std::uint8_t* target, const std::uint8_t* source) {
  constexpr auto LOW7 = static_cast<Word>(0x7F7F7F7F7F7F7F7Full), HIGH = static_cast<Word>(0x8080808080808080ull);
  Word from, to;
  std::memcpy(&from, source, sizeof from);
  std::memcpy(&to, target, sizeof to);
  Word nonzero = (((from & LOW7) + LOW7) | from) & HIGH;  // each byte's top bit: it is not 0
  auto mask = static_cast<Word>((nonzero >> 7) * 0xFF);
  return static_cast<Word>((to & ~mask) | (from & mask));
}

template <typename Word>
void store(std::uint8_t* target, Word word) {
  std::memcpy(target, &word, sizeof word);
}

// A run of up to eight bytes is one word, its mask cut to the run, where
// eight bytes can be read on both sides: the bytes past the run are written
// back as they were. A longer run is words flush with its first and its last
// byte, overlapping where they meet, which lays the same bytes twice; the
// last word is read before any is written, so no read waits on a store it
// only partly overlaps.
inline __attribute__((always_inline)) void blend_run(std::uint8_t* target, const std::uint8_t* target_end,
                                                     const std::uint8_t* source, const std::uint8_t* source_end,
                                                     unsigned count) {
  if (count <= 8 && target + 8 <= target_end && source + 8 <= source_end) [[likely]] {
    auto word = blended<std::uint64_t>(target, source);
    if (count < 8) {
      std::uint64_t now, run = (std::uint64_t{1} << (8 * count)) - 1;
      std::memcpy(&now, target, sizeof now);
      word = (word & run) | (now & ~run);
    }
    store(target, word);
  } else if (count >= 8) {
    auto last = blended<std::uint64_t>(target + count - 8, source + count - 8);
    for (unsigned i = 0; i + 8 < count; i += 8) store(target + i, blended<std::uint64_t>(target + i, source + i));
    store(target + count - 8, last);
  } else if (count >= 4) {
    auto first = blended<std::uint32_t>(target, source);
    auto last = blended<std::uint32_t>(target + count - 4, source + count - 4);
    store(target, first);
    store(target + count - 4, last);
  } else {
    for (unsigned i = 0; i < count; ++i)
      if (source[i] != 0) target[i] = source[i];
  }
}

// `count` bytes into one plane from `offset` on, wrapping at the plane's end;
// the source is read no further than `source_end`.
void blend_into_plane(std::uint8_t* plane, unsigned offset, const std::uint8_t* source, const std::uint8_t* source_end,
                      unsigned count) {
  offset &= PLANE_ADDRESS_MASK;
  unsigned first = std::min(count, PLANE_BYTES - offset);
  blend_run(plane + offset, plane + PLANE_BYTES, source, source_end, first);
  if (count > first) blend_run(plane, plane + PLANE_BYTES, source + first, source_end, count - first);
}

// The common case of a bitmap on the page: `lines` runs of `count` <= 8
// bytes, a line apart in the plane and `pitch` apart in the source, with
// eight bytes readable at each. Each run is eight bytes side by side (a
// vector the compiler keeps in one register): the source's bytes past the
// run are cut to 0, and a 0 keeps the byte that is there.
void blend_column_of_words(std::uint8_t* target, const std::uint8_t* source, unsigned pitch, unsigned count,
                           unsigned lines) {
  using Eight = std::uint8_t __attribute__((vector_size(8)));
  const std::uint64_t run_bits = count == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * count)) - 1;
  Eight run;
  std::memcpy(&run, &run_bits, sizeof run);
  for (unsigned l = 0; l < lines; ++l, target += MODEX_BYTES_PER_LINE, source += pitch) {
    Eight from, to;
    std::memcpy(&from, source, sizeof from);
    std::memcpy(&to, target, sizeof to);
    from &= run;
    const Eight word = (to & (Eight)(from == 0)) | from;
    std::memcpy(target, &word, sizeof word);
  }
}

// The plain definition, one pixel at a time: bitmap pixel (c, r) is pixel
// (x + c, y + r), both taken to 16 bits.
void draw_pbm_pixels(int x, int y, unsigned page, const unsigned char* bitmap) {
  VideoMemory& vram = video_memory();
  const int groups = planar::groups_of(bitmap), rows = planar::rows_of(bitmap);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < groups * planar::PLANES; ++c)
      if (const unsigned char pixel = bitmap[planar::pixel_offset(groups, rows, c, r)]; pixel != 0)
        put_pixel(vram, dos_int(x + c), dos_int(y + r), page, pixel);
}

// Bitmap plane p's columns are x + p, x + p + 4, ...: one plane of video
// memory, (x + p) & 3, and neighbouring bytes of it. So each bitmap row of a
// plane is one run, groups [g0, g1) of rows [r0, r1) the part drawn. Rows
// wrap at 16 bits one by one; columns that would wrap (past 32767) are left
// to the plain definition, as their bytes are not neighbours.
static_assert(planar::PLANES == PLANE_COUNT, "a bitmap plane is a plane of video memory");

void draw_pbm(int x, int y, unsigned page, const unsigned char* bitmap, bool clip) {
  const int groups = planar::groups_of(bitmap), rows = planar::rows_of(bitmap);
  if (groups == 0 || rows == 0) return;
  if (!clip && x + 3 + 4 * (groups - 1) > INT16_MAX) {
    draw_pbm_pixels(x, y, page, bitmap);
    picture_changed();
    return;
  }
  VideoMemory& vram = video_memory();
  int r0 = 0, r1 = rows;
  if (clip) r0 = std::max(0, -y), r1 = std::min(rows, GRAPHICS_HEIGHT - y);
  for (int p = 0; p < planar::PLANES; ++p) {
    int left = x + p;  // the plane's first column
    int g0 = 0, g1 = groups;
    if (clip) {
      g0 = left >= 0 ? 0 : (3 - left) / 4;                         // the first group at a column >= 0
      g1 = std::min(groups, (GRAPHICS_WIDTH - 1 - left) / 4 + 1);  // past the last at a column < 320
      if (left >= GRAPHICS_WIDTH) g1 = 0;
    }
    if (g0 >= g1) continue;
    std::uint8_t* plane = vram.plane(static_cast<unsigned>(left) & 3);
    const unsigned char* row = bitmap + planar::plane_offset(groups, rows, p);
    const unsigned char* end = bitmap + planar::bitmap_bytes(groups, rows);
    if (r0 >= r1) continue;
    auto count = static_cast<unsigned>(g1 - g0);
    auto pitch = static_cast<unsigned>(groups);
    const unsigned char* source = row + r0 * groups + g0;
    int r = r0;
    unsigned at = pixel_address(left + 4 * g0, y + r0, page) & PLANE_ADDRESS_MASK;
    auto lines = static_cast<unsigned>(r1 - r0);
    if (count <= 8 && y + r1 - 1 <= INT16_MAX && at + (lines - 1) * MODEX_BYTES_PER_LINE + 8 <= PLANE_BYTES &&
        source + 8 <= end) {
      // The bitmap's last rows may be too near its end for a word.
      unsigned words = std::min(lines, static_cast<unsigned>(end - source - 8) / pitch + 1);
      blend_column_of_words(plane + at, source, pitch, count, words);
      r += static_cast<int>(words), source += words * pitch;
    }
    for (; r < r1; ++r, source += groups)
      blend_into_plane(plane, pixel_address(left + 4 * g0, dos_int(y + r), page), source, end, count);
  }
  picture_changed();
}

}  // namespace

void modex_reset() {
  double_buffered = false;
  HiddenPageOffs = VisiblePageOffs = 0;
}

}  // namespace pc

using namespace pc;

int x_set_mode(int mode, int logical_screen_width) {
  ensure_started();
  note_platform_call();
  if (mode != MODE_320X240 || logical_screen_width != GRAPHICS_WIDTH) return -1;
  video_memory().clear();  // the text screen lives there too
  text_screen().clear();
  crtc() = Crtc{VideoMode::MODEX_320X240, 0};
  modex_reset();
  const Palette& bios = bios_256_colour_palette();
  dac().load(bios.data(), DAC_ENTRIES, 0);
  restart_refreshes(GRAPHICS_REFRESH_HZ);
  picture_changed();
  return GRAPHICS_WIDTH;
}

int x_set_doublebuffer(int page_height) {
  note_platform_call();
  constexpr int MAX_PAGE_HEIGHT = static_cast<int>(PLANE_BYTES / 2 / MODEX_BYTES_PER_LINE);  // two pages in a plane
  if (double_buffered || page_height <= 0 || page_height > MAX_PAGE_HEIGHT) return 0;
  double_buffered = true;
  VisiblePageOffs = 0;
  HiddenPageOffs = static_cast<unsigned>(page_height) * MODEX_BYTES_PER_LINE;
  crtc().display_start = VisiblePageOffs;
  picture_changed();
  return 1;
}

void x_page_flip(int x, int y) {
  note_platform_call();
  if (double_buffered) std::swap(HiddenPageOffs, VisiblePageOffs);
  // The display start moves in whole bytes; the pixel panning within one is not emulated.
  crtc().display_start = pixel_address(dos_int(x), dos_int(y), VisiblePageOffs) & PLANE_ADDRESS_MASK;
  picture_changed();
  wait_for_next_retrace();
}

void x_text_mode() {
  ensure_started();
  note_platform_call();
  video_memory().clear();
  crtc() = Crtc{VideoMode::TEXT_80X25, 0};
  // The BIOS's mode set: the text DAC, the blank screen, the normal cursor.
  dac().clear();
  dac().load(text_mode_dac().data(), DAC_ENTRIES, 0);
  text_screen().clear();
  text_screen().set_cursor_shape(CURSOR_UNDERLINE);
  restart_refreshes(TEXT_REFRESH_HZ);
  picture_changed();
}

// The 8x8 font is the only one the kit knows here, so it is always selected.
void x_text_init() { note_platform_call(); }

void x_put_pix(int x, int y, unsigned page_offset, int color) {
  note_platform_call();
  put_pixel(video_memory(), dos_int(x), dos_int(y), page_offset, static_cast<std::uint8_t>(color));
  picture_changed();
}

void x_line(int x0, int y0, int x1, int y1, int color, unsigned page_offset) {
  note_platform_call();
  x0 = dos_int(x0), y0 = dos_int(y0), x1 = dos_int(x1), y1 = dos_int(y1);
  auto c = static_cast<std::uint8_t>(color);
  VideoMemory& vram = video_memory();
  // The straight lines, both ends included, as the stepping below draws them.
  if (y0 == y1) {
    fill(std::min(x0, x1), y0, std::max(x0, x1) + 1, y0 + 1, page_offset, c);
    return;
  }
  if (x0 == x1) {
    vertical_run(vram, x0, std::min(y0, y1), std::max(y0, y1), page_offset, c);
    picture_changed();
    return;
  }
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int step_x = x0 < x1 ? 1 : -1, step_y = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    put_pixel(vram, x0, y0, page_offset, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * error;
    if (e2 >= dy) error += dy, x0 += step_x;
    if (e2 <= dx) error += dx, y0 += step_y;
  }
  picture_changed();
}

void x_rect_fill(int start_x, int start_y, int end_x, int end_y, unsigned page_offset, int color) {
  note_platform_call();
  start_x = dos_int(start_x), start_y = dos_int(start_y), end_x = dos_int(end_x), end_y = dos_int(end_y);
  if (end_x <= start_x || end_y <= start_y) return;
  fill(start_x, start_y, end_x, end_y, page_offset, static_cast<std::uint8_t>(color));
}

void x_rect_fill_clipped(int start_x, int start_y, int end_x, int end_y, unsigned page_offset, int color) {
  note_platform_call();
  start_x = std::max(dos_int(start_x), 0), start_y = std::max(dos_int(start_y), 0);
  end_x = std::min(dos_int(end_x), GRAPHICS_WIDTH), end_y = std::min(dos_int(end_y), GRAPHICS_HEIGHT);
  if (end_x <= start_x || end_y <= start_y) return;
  fill(start_x, start_y, end_x, end_y, page_offset, static_cast<std::uint8_t>(color));
}

void x_printf(int x, int y, unsigned page_offset, int color, const char* format, ...) {
  note_platform_call();
  char text[X_PRINTF_BUFFER];
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);  // a longer text is cut short
  va_end(args);
  auto c = static_cast<std::uint8_t>(color);
  VideoMemory& vram = video_memory();
  int length = static_cast<int>(std::strlen(text));
  if (!draw_text_rows(vram, text, length, x, y, page_offset, c))
    for (int i = 0; i < length; ++i)
      draw_glyph(vram, FONT_8X8[static_cast<std::uint8_t>(text[i])], x + i * FONT_WIDTH, y, page_offset, c);
  picture_changed();
}

void x_put_pal_raw(const void* palette, int num_colors, int start_index) {
  ensure_started();
  note_platform_call();
  wait_for_retrace();
  if (num_colors > 0) dac().load(static_cast<const unsigned char*>(palette), num_colors, start_index);
}

void x_put_masked_pbm(int x, int y, unsigned page_offset, const void* bitmap) {
  note_platform_call();
  draw_pbm(dos_int(x), dos_int(y), page_offset, static_cast<const unsigned char*>(bitmap), false);
}

void x_put_masked_pbm_clipped(int x, int y, unsigned page_offset, const void* bitmap) {
  note_platform_call();
  draw_pbm(dos_int(x), dos_int(y), page_offset, static_cast<const unsigned char*>(bitmap), true);
}
