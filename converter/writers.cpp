#include <array>

#include "brentavo.h"
#include "planar_bitmap.h"

namespace {

// "%3i," of every colour index, formatted once: a pixel row is most of the
// text, and a lookup is far cheaper than fprintf per value.
struct PixelTexts {
  std::array<std::array<char, 4>, 256> text{};
  constexpr PixelTexts() {
    for (int v = 0; v < 256; ++v) {
      text[v] = {' ', ' ', ' ', ','};
      int n = v, col = 2;
      do {
        text[v][col--] = static_cast<char>('0' + n % 10);
        n /= 10;
      } while (n != 0);
    }
  }
};
constexpr PixelTexts pixel_texts;

unsigned char Pixel(int x, int y) { return pcxbuf.image[y * IMAGE_WIDTH + x]; }

char* PutText(char* out, const char* text) {
  while (*text) *out++ = *text++;
  return out;
}

// `value` as "%<width>i" writes it.
char* PutNumber(char* out, unsigned value, int width) {
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int pad = width - count; pad > 0; --pad) *out++ = ' ';
  while (count > 0) *out++ = digits[--count];
  return out;
}

// "%3i," for the pixels (x, y) with x = first_x, first_x + step, ... below
// end_x, then `after` (the line's end), in one write.
void WritePixelRow(int y, int first_x, int end_x, int step, const char* after) {
  char row[IMAGE_WIDTH * 4 + sizeof "\n  "];
  char* out = row;
  for (int x = first_x; x < end_x; x += step) {
    const auto& t = pixel_texts.text[Pixel(x, y)];
    out[0] = t[0];
    out[1] = t[1];
    out[2] = t[2];
    out[3] = t[3];
    out += 4;
  }
  out = PutText(out, after);
  std::fwrite(row, 1, static_cast<std::size_t>(out - row), fp);
}

}  // namespace

void WriteBitmapXData() {
  // Sizes of its own: the globals are the linear writer's.
  const std::int16_t bitmap_width = static_cast<std::int16_t>(bottom_right_x - top_left_x + 1);
  const std::int16_t bitmap_height = static_cast<std::int16_t>(bottom_right_y - top_left_y + 1);
  constexpr int PLANE_COUNT = planar::PLANES;  // written plane by plane, in the bitmap's order
  constexpr int LAST_PLANE = PLANE_COUNT - 1;
  std::fprintf(fp, "// This is a Mode-X Planar Bitmap\n");
  std::fprintf(fp, "char %s[] =\n{\n", bitmap_array_name);
  std::fprintf(fp, "  %3i,  // width in bytes (4 pixel groups)\n", bitmap_width / PLANE_COUNT);
  std::fprintf(fp, "  %3i,  // height in pixels\n\n  ", bitmap_height);
  for (int p = 0; p < LAST_PLANE; ++p) {
    std::fprintf(fp, "// plane %d\n  ", p);
    for (int y = top_left_y; y <= bottom_right_y; ++y) {
      WritePixelRow(y, top_left_x + p, bottom_right_x + 1, PLANE_COUNT, "\n  ");
    }
  }
  // Plane 3 ends with the bottom-right pixel, the one value without a comma.
  std::fprintf(fp, "// plane %d\n  ", LAST_PLANE);
  for (int y = top_left_y; y < bottom_right_y; ++y) {
    WritePixelRow(y, top_left_x + LAST_PLANE, bottom_right_x + 1, PLANE_COUNT, "\n  ");
  }
  WritePixelRow(bottom_right_y, top_left_x + LAST_PLANE, bottom_right_x, PLANE_COUNT, "");
  std::fprintf(fp, "%3i", Pixel(bottom_right_x, bottom_right_y));
  std::fprintf(fp, "\n};\n\n\n");
}

void WriteBitmapLData() {
  width = static_cast<std::int16_t>(bottom_right_x - top_left_x + 1);
  height = static_cast<std::int16_t>(bottom_right_y - top_left_y + 1);
  std::fprintf(fp, "// This is a linear Mode 13h Bitmap\n");
  std::fprintf(fp, "char %s[] =\n{\n", bitmap_array_name);
  std::fprintf(fp, "  %3i,\t// width in pixels\n", width);
  std::fprintf(fp, "  %3i,\t// height in pixels\n", height);
  std::fputs("\n  ", fp);
  for (int y = top_left_y; y < bottom_right_y; ++y) WritePixelRow(y, top_left_x, bottom_right_x + 1, 1, "\n  ");
  WritePixelRow(bottom_right_y, top_left_x, bottom_right_x, 1, "");
  std::fprintf(fp, "%3i", Pixel(bottom_right_x, bottom_right_y));
  std::fprintf(fp, "\n};\n\n\n");
}

void WritePaletteData() {
  const unsigned char* palette = pcxbuf.palette;
  std::fprintf(fp, "// This is palette data\n");
  std::fprintf(fp, "char %s[3*256]=\n{", palette_array_name);
  // "\n  %2i,%2i,%2i, // color # %i" for each colour, the last without its
  // comma, formatted here and written at once: an fprintf per line took
  // longer than all the pixels.
  char text[256 * 32];
  char* out = text;
  for (int i = 0; i < 256; ++i) {
    out = PutText(out, "\n  ");
    for (int c = 0; c < 3; ++c) {
      out = PutNumber(out, palette[3 * i + c], 2);
      if (c < 2 || i < 255) *out++ = ',';
    }
    out = PutText(out, i < 255 ? " // color # " : "  // color # ");
    out = PutNumber(out, i, 1);
  }
  std::fwrite(text, 1, static_cast<std::size_t>(out - text), fp);
  std::fprintf(fp, "\n};");
}
