// make_icons DIR: the desktop icons, drawn from the viewer's ball sprite and
// palette, as DIR/NxN/apps/kuglario.png (one ball) and talmorix.png (an
// object of three balls) at the sizes icon themes ask for; the web page
// takes the viewer's at every size (its tab's icon and its manifest's). A
// build tool, run once per build.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "graphpal.h"
#include "png_file.h"
#include "screen.h"
#include "sprite.h"

namespace {

// 192 and 512: the sizes browsers ask of an installable page's manifest
// (and launchers of the larger icons of a theme).
constexpr int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};
constexpr int SUBSAMPLES = 8;  // per output pixel and axis, to shrink smoothly

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;  // a premultiplies r, g, b
};

// A square picture in source pixels, drawn with the sprite.
struct Canvas {
  int size;
  std::vector<Rgba> pixels;
  explicit Canvas(int s) : size(s), pixels(static_cast<std::size_t>(s) * s) {}

  // The ball with its centre at (cx, cy); colour 0 is transparent, as for the viewer.
  void draw_ball(int cx, int cy) {
    for (int y = 0; y < kuglario::BALL_HEIGHT; ++y)
      for (int x = 0; x < kuglario::BALL_WIDTH; ++x) {
        const int index = kuglario::bitmap[planar::pixel_offset(kuglario::BALL_GROUPS, kuglario::BALL_HEIGHT, x, y)];
        const int px = cx - kuglario::BALL_CENTRE + x, py = cy - kuglario::BALL_CENTRE + y;
        if (index == 0 || px < 0 || py < 0 || px >= size || py >= size) continue;
        const auto dac = [&](int c) { return pc::dac_to_8bit(kuglario::palette[3 * index + c]) / 255.0; };
        pixels[static_cast<std::size_t>(py) * size + px] = {dac(0), dac(1), dac(2), 1.0};
      }
  }
};

// `canvas` scaled to n x n as 8-bit RGBA, each pixel the mean of its samples.
std::vector<std::uint8_t> scaled(const Canvas& canvas, int n) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      Rgba sum;
      for (int sy = 0; sy < SUBSAMPLES; ++sy)
        for (int sx = 0; sx < SUBSAMPLES; ++sx) {
          const int cx = (x * SUBSAMPLES + sx) * canvas.size / (n * SUBSAMPLES);
          const int cy = (y * SUBSAMPLES + sy) * canvas.size / (n * SUBSAMPLES);
          const Rgba& p = canvas.pixels[static_cast<std::size_t>(cy) * canvas.size + cx];
          sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
        }
      std::uint8_t* o = &out[(static_cast<std::size_t>(y) * n + x) * 4];
      const auto byte = [](double v) { return static_cast<std::uint8_t>(v * 255 + 0.5); };
      o[3] = byte(sum.a / (SUBSAMPLES * SUBSAMPLES));
      if (sum.a > 0) o[0] = byte(sum.r / sum.a), o[1] = byte(sum.g / sum.a), o[2] = byte(sum.b / sum.a);
    }
  return out;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons DIRECTORY\n");
    return 2;
  }
  // The viewer: one ball, its 25-pixel disc filling the square.
  Canvas viewer(25);
  viewer.draw_ball(kuglario::BALL_CENTRE, kuglario::BALL_CENTRE);
  // The editor: an object of three balls, the far ones drawn first.
  Canvas editor(48);
  editor.draw_ball(24, 12);
  editor.draw_ball(12, 34);
  editor.draw_ball(35, 35);

  for (const int n : ICON_SIZES) {
    const std::filesystem::path dir =
        std::filesystem::path(argv[1]) / (std::to_string(n) + "x" + std::to_string(n)) / "apps";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    for (const auto& [name, canvas] : {std::pair{"kuglario.png", &viewer}, std::pair{"talmorix.png", &editor}}) {
      // Through the tool chain's one writer, so a failed build leaves no half icon.
      const std::vector<std::uint8_t> rgba = scaled(*canvas, n);
      if (error || !host::write_png_file((dir / name).c_str(), "wb", n, n, host::PngPixels::RGBA, rgba.data())) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", (dir / name).c_str());
        return 1;
      }
    }
  }
  return 0;
}
