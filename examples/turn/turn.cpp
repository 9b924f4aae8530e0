// A dot object turning: its dots read from a .dot file (the editor's and
// dotshape's: a 16-bit count, then x, y, z of each as 16-bit numbers, all
// little-endian), turned about X and Y and drawn in perspective with the
// routines the editor and the viewer share (<dosvga/rotation.h> over the
// fixed point), a frame a page flip, until a key.
#include <dosvga/dos.h>
#include <dosvga/fixedl.h>
#include <dosvga/modex.h>
#include <dosvga/rotation.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int CENTRE_X = 160, CENTRE_Y = 120;
constexpr int MOST_DOTS = 100;  // what a .dot file may count

struct Dot {
  Fixedpoint x, y, z;
};

int read_word(std::FILE* f) {
  const int low = std::fgetc(f), high = std::fgetc(f);
  if (low == EOF || high == EOF) return -1;
  return low | high << 8;
}

// The dots of a whole file; those after an early end are missing.
std::vector<Dot> load(std::FILE* f) {
  std::vector<Dot> dots;
  const int count = read_word(f);
  for (int i = 0; i < count && i < MOST_DOTS; ++i) {
    int c[3];
    for (int& v : c) {
      const int word = read_word(f);
      if (word < 0) return dots;
      v = static_cast<std::int16_t>(word);
    }
    dots.push_back({IntToFixed(c[0]), IntToFixed(c[1]), IntToFixed(c[2])});
  }
  return dots;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fputs("usage: turn FILE.dot\n", stderr);
    return 1;
  }
  std::FILE* file = std::fopen(argv[1], "rb");
  if (!file) {
    std::perror(argv[1]);
    return 1;
  }
  const std::vector<Dot> dots = load(file);
  std::fclose(file);
  if (dots.empty()) {
    std::fprintf(stderr, "turn: %s holds no dots\n", argv[1]);
    return 1;
  }
  CreateLookupTables();
  x_set_mode(1, 320);
  x_set_doublebuffer(240);
  std::int16_t x_angle = 0, y_angle = 0;
  while (!dos::kbhit()) {
    x_rect_fill(0, 0, 320, 240, HiddenPageOffs, 0);
    const RotationAngles angles = LookUpAngles(x_angle, y_angle, 0);
    for (const Dot& dot : dots) {
      Fixedpoint wx, wy, wz;
      RotatePoint(dot.x, dot.y, dot.z, angles, wx, wy, wz);
      // In front of the eye only, and where the projection has an answer.
      const Fixedpoint d = EyeDistance(wz);
      if (FixedToInt(d) > -1 || !FixedDivFits(wx, d) || !FixedDivFits(wy, d)) continue;
      const int sx = Project(wx, d, CENTRE_X), sy = Project(wy, d, CENTRE_Y);
      // Nearer dots brighter: white in front of the centre, dark grey behind it.
      if (sx >= 0 && sx < 320 && sy >= 0 && sy < 240) x_put_pix(sx, sy, HiddenPageOffs, wz > 0 ? 15 : 8);
    }
    x_page_flip(0, 0);
    StepAngle(x_angle, 1);
    StepAngle(y_angle, 2);
  }
  dos::getch();
  x_text_mode();
  return 0;
}
