// Small PCX files and pictures for the converter's tests and benchmarks.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace fixture {

using Bytes = std::vector<unsigned char>;

constexpr int WIDTH = 320;
constexpr int HEIGHT = 200;
constexpr int PIXELS = WIDTH * HEIGHT;

// The header of a 320x200 file with 256 colours in one 8-bit plane.
inline Bytes header() {
  Bytes h(128, 0);
  h[0] = 10;
  h[1] = 5;
  h[2] = 1;
  h[3] = 8;
  const auto put16 = [&](int at, int v) {
    h[at] = static_cast<unsigned char>(v & 0xFF);
    h[at + 1] = static_cast<unsigned char>(v >> 8);
  };
  put16(8, WIDTH - 1);
  put16(10, HEIGHT - 1);
  h[65] = 1;
  put16(66, WIDTH);
  put16(68, 1);
  return h;
}

// Run-length encoding as PCX encoders write it: row by row, runs of at most
// 63, and a single value from 0xC0 up as a run of one.
inline Bytes encode(const Bytes& pixels, int row_length = WIDTH) {
  Bytes out;
  for (std::size_t row = 0; row < pixels.size(); row += static_cast<std::size_t>(row_length)) {
    std::size_t x = row;
    const std::size_t end = row + static_cast<std::size_t>(row_length);
    while (x < end) {
      std::size_t n = 1;
      while (x + n < end && n < 63 && pixels[x + n] == pixels[x]) ++n;
      if (n > 1 || pixels[x] >= 0xC0) out.push_back(static_cast<unsigned char>(0xC0 | n));
      out.push_back(pixels[x]);
      x += n;
    }
  }
  return out;
}

// The palette block that ends a 256-colour file: the marker 12, then 768 bytes.
inline Bytes palette_block(const Bytes& rgb768) {
  Bytes out(1 + rgb768.size());
  out[0] = 12;
  std::copy(rgb768.begin(), rgb768.end(), out.begin() + 1);
  return out;
}

// A palette of 8-bit values whose top six bits are (i, 2i, 3i) mod 64.
inline Bytes test_palette() {
  Bytes p(768);
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c)
      p[static_cast<std::size_t>(3 * i + c)] = static_cast<unsigned char>(((i * (c + 1)) % 64) << 2);
  return p;
}

// A picture with long runs on the left half and busy detail (half of it
// values from 0xC0 up, which take two bytes each) on the right half.
inline Bytes test_picture() {
  Bytes img(PIXELS);
  std::uint32_t h = 12345;
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      h = h * 1103515245u + 12345u;
      img[static_cast<std::size_t>(y * WIDTH + x)] =
          x < WIDTH / 2 ? static_cast<unsigned char>((x / 24 + y / 16) * 19) : static_cast<unsigned char>(h >> 24);
    }
  return img;
}

// A photograph-like picture: smooth shades with a little noise, so that
// most runs are one to three pixels long, as in what image tools write for a
// photograph reduced to 256 colours with dithering.
inline Bytes dithered_picture() {
  Bytes img(PIXELS);
  std::uint32_t h = 777;
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      h = h * 1103515245u + 12345u;
      // Shade in 1/16 steps of a colour index: two slow waves and a ramp.
      const int a = (x * 3 + y * 2) % 640, b = (x + 400 - y * 3) % 400;
      const int wave_a = a < 320 ? a : 640 - a, wave_b = b < 200 ? b : 400 - b;
      const int shade = wave_a * 3 + wave_b * 5 + x * 2 + static_cast<int>((h >> 16) % 20);
      img[static_cast<std::size_t>(y * WIDTH + x)] = static_cast<unsigned char>(shade / 16 % 256);
    }
  return img;
}

inline Bytes pcx_file(const Bytes& pixels, const Bytes& rgb768) {
  Bytes f = header();
  const Bytes data = encode(pixels);
  f.insert(f.end(), data.begin(), data.end());
  const Bytes pal = palette_block(rgb768);
  f.insert(f.end(), pal.begin(), pal.end());
  return f;
}

}  // namespace fixture
