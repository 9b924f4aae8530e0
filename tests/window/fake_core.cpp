// TEMPORARY stand-in for the emulated PC core until it lands on main.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>
#include <string>
#include <optional>

#include "backend.h"
#include "dos.h"
#include "keyboard.h"
#include "modex.h"
#include "screen.h"

// Draws a made-up PC screen through a real window backend and feeds it keys. Drawing calls write
// one byte per pixel into vram or switch mode, and raise gen to mark the picture as changed. Calls
// that block go through wait, which hands the screen to the backend at the refresh rate. The page
// offsets choose which part of vram is shown.
unsigned HiddenPageOffs = 0, VisiblePageOffs = 0;
namespace pc {
namespace {
std::deque<PcKey> keys;
std::vector<std::uint8_t> vram(65536 * 4);
bool text = true;
bool dbl = false;
std::uint64_t gen = 1;
std::uint8_t dacv[768];
struct Screen : ShownScreen {
  mutable std::vector<std::uint8_t> buf;
  bool text_mode() const override { return text; }
  std::uint64_t generation() const override { return gen; }
  const std::uint8_t* indices() const override {
    // Resized on each call because the two modes differ in size; the returned pointer holds only
    // until the next call.
    buf.assign(width() * height(), 0);
    if (text) { for (int y = 0; y < 400; ++y) for (int x = 0; x < 720; ++x) buf[y*720+x] = ((x/9 + y/16) % 3 == 0) ? 7 : 0; }
    else for (int i = 0; i < 320*240; ++i) buf[i] = vram[VisiblePageOffs + i];
    return buf.data();
  }
  const std::uint8_t* dac() const override { return dacv; }
} screen;
std::unique_ptr<Backend> be;
std::int64_t next_refresh = 0;
Backend& B() {
  if (!be) {
    // Components stay within 0 to 63: entry 12 gives 42+21, 21, 21, and entry 40 gives 40, 56, 23.
    for (int i = 0; i < 256; ++i) { dacv[3*i] = (i & 4) ? 42 : 0; dacv[3*i+1] = (i & 2) ? 42 : 0; dacv[3*i+2] = (i & 1) ? 42 : 0; if (i & 8) for (int k=0;k<3;++k) dacv[3*i+k] += 21; if (i>=32) { dacv[3*i]=i%64; dacv[3*i+1]=(i*3)%64; dacv[3*i+2]=63-i%64;} }
    const char* err = nullptr;
    const char* sc = getenv("DOSVGA_SCALE");
    be = make_window_backend({"WINDOW_PROBE", sc ? atoi(sc) : 0}, &err);
    if (!be) { fprintf(stderr, "%s\n", err); exit(2); }
    next_refresh = be->now_ns();
  }
  return *be;
}
void wait(std::int64_t deadline, bool key) {
  Backend& b = B();
  for (;;) {
    std::int64_t now = b.now_ns();
    // After falling more than a period behind, the schedule restarts from now instead of drawing
    // the missed refreshes in a burst.
    if (now >= next_refresh) { b.refresh(screen); std::int64_t p = text ? 1000000000LL/70 : 1000000000LL/60; next_refresh += p; if (next_refresh < now) next_refresh = now + p; }
    if (key && !keys.empty()) return;
    if (now >= deadline) return;
    b.wait_until(std::min(deadline, next_refresh), key);
  }
}
}  // namespace
bool keyboard_put(PcKey k) { if (keys.size() >= 15) return false; keys.push_back(k); return true; }
bool keyboard_has_key() { return !keys.empty(); }
int keyboard_waiting() { return keys.size(); }
std::optional<PcKey> named_key(std::string_view) { return std::nullopt; }
}  // namespace pc
using namespace pc;
int x_set_mode(int, int) { B(); text = false; std::fill(vram.begin(), vram.end(), 0); VisiblePageOffs = 0; HiddenPageOffs = 0; dbl = false; ++gen; return 320; }
// 76800 is 320*240, so the second page starts right after the first.
int x_set_doublebuffer(int) { dbl = true; HiddenPageOffs = 76800; return 1; }
// The deadline is the coming refresh, and wait draws before testing it, so the new page has been
// handed over on return.
void x_page_flip(int, int) { std::swap(HiddenPageOffs, VisiblePageOffs); ++gen; wait(next_refresh, false); }
void x_text_mode() { text = true; ++gen; }
void x_rect_fill(int x0, int y0, int x1, int y1, unsigned page, int c) { for (int y = std::max(0,y0); y < std::min(240,y1); ++y) for (int x = std::max(0,x0); x < std::min(320,x1); ++x) vram[page + y*320+x] = c; ++gen; }
namespace dos {
static int pending = -1;
// A key without ASCII takes two calls: Up gives 0, then its scan code 72 from pending.
int getch() { if (pending >= 0) { int p = pending; pending = -1; return p; } wait(INT64_MAX, true); PcKey k = keys.front(); keys.pop_front(); if (k.ascii == 0) pending = k.scan; return k.ascii; }
// The deadline has already passed, so this draws a due refresh but never sleeps.
int kbhit() { if (pending >= 0) return 1; wait(B().now_ns(), true); return !keys.empty(); }
void delay(unsigned ms) { wait(B().now_ns() + ms * 1000000LL, false); }
void clrscr() { B(); text = true; ++gen; }
int printf(const char*, ...) { ++gen; return 0; }
}  // namespace dos
int main_probe(int, char**);
