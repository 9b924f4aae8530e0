// Stand-in for the emulated PC until it is merged: pages as flat arrays, the
// speaker as a record, no keyboard. Only what the unit tests touch.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "dos.h"
#include "machine.h"
#include "modex.h"

// Records what is drawn and heard so that tests can read it back. Pixels written by the drawing
// calls go through x_put_pix, and page_pixel finds them with the same address sum. Tones are
// stamped from a clock that moves only on page flips and delays. x_set_mode has to come before
// x_set_doublebuffer, because it puts both page offsets at 0.
unsigned HiddenPageOffs, VisiblePageOffs;
namespace {
std::uint8_t plane[4][65536];
std::vector<pc::Tone> tones;
std::int64_t now;
}  // namespace
int x_set_mode(int, int) { std::memset(plane, 0, sizeof plane); HiddenPageOffs = VisiblePageOffs = 0; return 320; }
int x_set_doublebuffer(int) { HiddenPageOffs = 19200; return 1; }
void x_page_flip(int, int) { std::swap(HiddenPageOffs, VisiblePageOffs); now += 16'666'667; }
void x_text_mode() { std::memset(plane, 0, sizeof plane); }
void x_text_init() {}
// The low two bits of x choose the plane, so four neighbours share one address: x 5, y 2 on page
// 19200 is plane 1 at 19200 + 160 + 1 = 19361.
void x_put_pix(int x, int y, unsigned page, int color) { plane[x & 3][(page + y * 80 + x / 4) & 0xFFFF] = static_cast<std::uint8_t>(color); }
void x_line(int x0, int y0, int x1, int y1, int color, unsigned page) {
  for (int y = y0; y <= y1; ++y) for (int x = x0; x <= x1; ++x) x_put_pix(x, y, page, color);
}
void x_rect_fill(int x0, int y0, int x1, int y1, unsigned page, int color) {
  for (int y = y0; y < y1; ++y) for (int x = x0; x < x1; ++x) x_put_pix(x, y, page, color);
}
void x_printf(int, int, unsigned, int, const char*, ...) {}
namespace dos {
int printf(const char*, ...) { return 0; }
int kbhit() { return 0; }
int getch() { return 13; }
char* gets(char* b, int) { b[0] = 0; return b; }
void delay(unsigned ms) { now += std::int64_t{ms} * 1'000'000; }
// A length of -1 marks a tone still sounding; nosound replaces it with the time elapsed since the
// start.
void sound(unsigned hz) { tones.push_back({hz, now, -1}); }
void nosound() { if (!tones.empty() && tones.back().length_ns < 0) tones.back().length_ns = now - tones.back().start_ns; }
}  // namespace dos
namespace pc {
void reset_for_test(const HeadlessOptions&) { tones.clear(); now = 0; std::memset(plane, 0, sizeof plane); }
const std::vector<Tone>& speaker_log() { return tones; }
std::uint8_t page_pixel(unsigned page, int x, int y) { return plane[x & 3][(page + y * 80 + x / 4) & 0xFFFF]; }
}  // namespace pc
