// A dot object turning: its dots read from a .dot file (the editor's and
// dotshape's: a 16-bit count, then x, y, z of each as 16-bit numbers, all
// little-endian), turned about Y and X with the shared fixed-point routines
// and drawn in perspective, a frame a page flip, until a key. Dots 1024 or
// more from the centre are left out, as the viewer refuses them: their
// turned sums would not fit the fixed point.
#include <dosvga/dos.h>
#include <dosvga/fixedl.h>
#include <dosvga/modex.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

struct Dot {
  Fixedpoint x, y, z;
};

int read_word(std::FILE* f) {
  const int low = std::fgetc(f), high = std::fgetc(f);
  if (low == EOF || high == EOF) return -1;
  return low | high << 8;
}

std::vector<Dot> load(const char* name) {
  std::vector<Dot> dots;
  std::FILE* f = std::fopen(name, "rb");
  if (!f) return dots;
  const int count = read_word(f);
  for (int i = 0; i < count && i < 100; ++i) {
    int c[3];
    bool fits = true;
    for (int& v : c) {
      const int word = read_word(f);
      if (word < 0) break;  // the file ends early: the dots so far
      v = static_cast<std::int16_t>(word);
      fits = fits && v > -1024 && v < 1024;
    }
    if (std::feof(f)) break;
    if (fits) dots.push_back({IntToFixed(c[0]), IntToFixed(c[1]), IntToFixed(c[2])});
  }
  std::fclose(f);
  return dots;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fputs("usage: turn FILE.dot\n", stderr);
    return 1;
  }
  const std::vector<Dot> dots = load(argv[1]);
  if (dots.empty()) {
    std::fprintf(stderr, "turn: %s holds no dots\n", argv[1]);
    return 1;
  }
  CreateLookupTables();
  x_set_mode(1, 320);
  x_set_doublebuffer(240);
  int angle = 0;
  while (!dos::kbhit()) {
    x_rect_fill(0, 0, 320, 240, HiddenPageOffs, 0);
    const Fixedpoint c = cosine[angle], s = sine[angle];
    for (const Dot& d : dots) {
      // About Y, then about X by the same angle.
      const Fixedpoint x = FixedMul(d.x, c) + FixedMul(d.z, s);
      const Fixedpoint z1 = FixedMul(d.z, c) - FixedMul(d.x, s);
      const Fixedpoint y = FixedMul(d.y, c) - FixedMul(z1, s);
      const Fixedpoint z = FixedMul(d.y, s) + FixedMul(z1, c);
      const Fixedpoint depth = z + IntToFixed(1024);
      if (depth <= FIXED_ONE || !FixedDivFits(x, depth) || !FixedDivFits(y, depth)) continue;
      const int sx = 160 + FixedToInt(FixedMul(FixedDiv(x, depth), IntToFixed(256)));
      const int sy = 120 - FixedToInt(FixedMul(FixedDiv(y, depth), IntToFixed(256)));
      if (sx >= 0 && sx < 320 && sy >= 0 && sy < 240) x_put_pix(sx, sy, HiddenPageOffs, z < 0 ? 15 : 7);
    }
    x_page_flip(0, 0);
    angle = (angle + 2) % ANGLE_STEPS;
  }
  dos::getch();
  x_text_mode();
  return 0;
}
