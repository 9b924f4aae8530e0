// A small DOS program for the window tests and the CPU benchmark: it runs on
// the emulated PC like the real programs and does one simple thing each.
//   window_probe keys FILE    graphics test picture; each getch code as a line of FILE
//   window_probe idle         text screen, waits in getch (any key ends it)
//   window_probe unsaved      text screen, says it holds unsaved work; s saves it, q ends
//   window_probe animate      double-buffered moving bars with x_page_flip until a key
//   window_probe beep         graphics, a 440 Hz tone for 0.5 s, then ends
//   window_probe frames       quadrants 0.5 s, all red 0.25 s, a text screen 0.3 s, then ends
#include <cstdio>
#include <cstring>

#include "dos.h"
#include "modex.h"

using dos::delay;
using dos::getch;
using dos::kbhit;

namespace {

// Four quadrants in the BIOS palette's colours: blue, green, red, yellow.
constexpr int QUADRANT_COLORS[4] = {1, 2, 4, 14};

void DrawQuadrants(unsigned page) {
  for (int q = 0; q < 4; ++q) {
    const int x = (q % 2) * 160, y = (q / 2) * 120;
    x_rect_fill(x, y, x + 160, y + 120, page, QUADRANT_COLORS[q]);
  }
}

int RecordKeys(const char* path) {
  std::FILE* out = std::fopen(path, "w");
  if (!out) return 1;
  x_set_mode(1, 320);
  DrawQuadrants(VisiblePageOffs);
  for (;;) {
    std::fprintf(out, "%d\n", getch());
    std::fflush(out);
  }
}

int Idle() {
  dos::clrscr();
  dos::printf("Waiting for a key.\n");
  getch();
  return 0;
}

int Unsaved() {
  dos::clrscr();
  dos::printf("Holding unsaved work.\n");
  dos::set_unsaved_work(true);
  for (;;) {
    const int c = getch();
    if (c == 's') dos::set_unsaved_work(false);
    if (c == 'q') return 0;
  }
}

int Animate() {
  x_set_mode(1, 320);
  x_set_doublebuffer(240);
  for (int frame = 0; !kbhit(); ++frame) {
    x_rect_fill(0, 0, 320, 240, HiddenPageOffs, 0);
    for (int bar = 0; bar < 8; ++bar) {
      const int x = (frame * (bar + 1) + bar * 40) % 320;
      x_rect_fill(x, bar * 30, x + 24, bar * 30 + 20, HiddenPageOffs, 32 + bar * 8);
    }
    x_page_flip(0, 0);
  }
  getch();
  x_text_mode();
  return 0;
}

int Frames() {
  x_set_mode(1, 320);
  DrawQuadrants(VisiblePageOffs);
  delay(500);
  x_rect_fill(0, 0, 320, 240, VisiblePageOffs, 4);
  delay(250);
  x_text_mode();
  dos::_setcursortype(dos::_NOCURSOR);  // a blinking cursor would add pictures
  dos::printf("Text screen.\n");
  delay(300);
  return 0;
}

int Beep() {
  x_set_mode(1, 320);
  dos::sound(440);
  delay(500);
  dos::nosound();
  delay(100);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* what = argc > 1 ? argv[1] : "";
  if (!std::strcmp(what, "keys") && argc > 2) return RecordKeys(argv[2]);
  if (!std::strcmp(what, "idle")) return Idle();
  if (!std::strcmp(what, "unsaved")) return Unsaved();
  if (!std::strcmp(what, "animate")) return Animate();
  if (!std::strcmp(what, "frames")) return Frames();
  if (!std::strcmp(what, "beep")) return Beep();
  std::fprintf(stderr, "usage: window_probe keys FILE | idle | unsaved | animate | frames | beep\n");
  return 2;
}
