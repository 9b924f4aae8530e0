// Writes sprite.pcx, the picture the sprite demo's bitmap is converted
// from: a 320x200 256-colour PCX whose top-left 32x24 holds a shaded ball
// on colour 0 (the converted bitmap's transparent colour), its palette a
// red-to-yellow ramp (1 to 31), two blues for the background (32, 33)
// and greys.
//   make_sprite_pcx FILE.pcx
#include <cmath>
#include <cstdio>
#include <vector>

#include "file_writer.h"

namespace {

constexpr int WIDTH = 320, HEIGHT = 200;
constexpr int BALL_WIDTH = 32, BALL_HEIGHT = 24, RADIUS = 11;
constexpr int BLUE = 32, LIGHT_BLUE = 33;

std::vector<unsigned char> picture() {
  std::vector<unsigned char> pixels(WIDTH * HEIGHT, 0);
  for (int y = 0; y < BALL_HEIGHT; ++y)
    for (int x = 0; x < BALL_WIDTH; ++x) {
      // Lit from the top left: brighter nearer (11, 8).
      const double inside = std::hypot(x - 15.5, y - 11.5), light = std::hypot(x - 11.0, y - 8.0);
      if (inside <= RADIUS) pixels[y * WIDTH + x] = static_cast<unsigned char>(1 + std::lround(30 - light * 1.3) % 31);
    }
  return pixels;
}

// Header, run-length rows (runs of at most 63; a value from 0xC0 up as a
// run of one), the marker 12 and the 768-byte palette.
std::vector<unsigned char> pcx_file(const std::vector<unsigned char>& pixels) {
  std::vector<unsigned char> out(128, 0);
  const auto put16 = [&](int at, int v) {
    out[at] = static_cast<unsigned char>(v & 0xFF);
    out[at + 1] = static_cast<unsigned char>(v >> 8);
  };
  out[0] = 10, out[1] = 5, out[2] = 1, out[3] = 8;
  put16(8, WIDTH - 1);
  put16(10, HEIGHT - 1);
  out[65] = 1;
  put16(66, WIDTH);
  put16(68, 1);
  for (int row = 0; row < HEIGHT; ++row) {
    const unsigned char* p = &pixels[row * WIDTH];
    for (int x = 0; x < WIDTH;) {
      int n = 1;
      while (x + n < WIDTH && n < 63 && p[x + n] == p[x]) ++n;
      if (n > 1 || p[x] >= 0xC0) out.push_back(static_cast<unsigned char>(0xC0 | n));
      out.push_back(p[x]);
      x += n;
    }
  }
  out.push_back(12);
  for (int i = 0; i < 256; ++i) {
    unsigned char rgb[3] = {static_cast<unsigned char>(i), static_cast<unsigned char>(i),
                            static_cast<unsigned char>(i)};
    if (i == 0) rgb[0] = rgb[1] = rgb[2] = 0;
    if (i > 0 && i < 32)
      rgb[0] = static_cast<unsigned char>(128 + i * 4), rgb[1] = static_cast<unsigned char>(i * 8), rgb[2] = 0;
    if (i == BLUE || i == LIGHT_BLUE) rgb[0] = rgb[1] = 0, rgb[2] = i == BLUE ? 96 : 160;
    out.insert(out.end(), rgb, rgb + 3);
  }
  return out;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: make_sprite_pcx FILE.pcx\n", stderr);
    return 2;
  }
  const std::vector<unsigned char> file = pcx_file(picture());
  if (!host::write_file(argv[1], file.data(), file.size())) {
    std::fprintf(stderr, "make_sprite_pcx: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
