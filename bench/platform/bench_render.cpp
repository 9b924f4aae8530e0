// Turning the shown screen into RGBA through the DAC, as a window backend
// does once per refresh. Goal: at most 40 us for a 320x240 page.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "dos.h"
#include "machine.h"
#include "modex.h"
#include "screen.h"

namespace {

// Every pixel a different colour from its neighbours: the hardest page.
void draw_a_busy_page() {
  x_set_mode(1, 320);
  x_set_doublebuffer(240);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) x_put_pix(x, y, HiddenPageOffs, (x ^ y) & 0xFF);
  x_page_flip(0, 0);
}

// What the programs show: a black page with a frame, a panel and dots or balls.
void draw_a_program_page() {
  x_set_mode(1, 320);
  x_set_doublebuffer(240);
  x_line(0, 0, 319, 0, 15, HiddenPageOffs);
  x_line(0, 239, 319, 239, 15, HiddenPageOffs);
  x_line(0, 0, 0, 239, 15, HiddenPageOffs);
  x_line(319, 0, 319, 239, 15, HiddenPageOffs);
  x_line(0, 34, 319, 34, 15, HiddenPageOffs);
  for (int row = 0; row < 4; ++row) x_printf(2, 2 + 8 * row, HiddenPageOffs, 15, "X=%3i  X=%1i     X=%4i  Current Dot=%3i", 0, 1, 2, 3);
  for (int i = 0; i < 100; ++i) x_rect_fill(20 + (i * 37) % 270, 40 + (i * 53) % 180, 45 + (i * 37) % 270, 65 + (i * 53) % 180, HiddenPageOffs, 37 + i % 11);
  x_page_flip(0, 0);
}

// The page unchanged since the last refresh: the LUT and the copy.
void BM_RenderRgbaGraphics(benchmark::State& state) {
  pc::reset_for_test();
  draw_a_busy_page();
  std::vector<std::uint32_t> out(320 * 240);
  for (auto _ : state) {
    pc::render_rgba(pc::shown_screen(), out.data(), 320);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RenderRgbaGraphics)->Unit(benchmark::kMicrosecond);

void BM_RenderRgbaProgramPage(benchmark::State& state) {
  pc::reset_for_test();
  draw_a_program_page();
  std::vector<std::uint32_t> out(320 * 240);
  for (auto _ : state) {
    pc::render_rgba(pc::shown_screen(), out.data(), 320);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RenderRgbaProgramPage)->Unit(benchmark::kMicrosecond);

// A pixel changed since the last refresh: the planes are read anew too.
void BM_RenderRgbaGraphicsAfterDrawing(benchmark::State& state) {
  pc::reset_for_test();
  draw_a_busy_page();
  std::vector<std::uint32_t> out(320 * 240);
  int i = 0;
  for (auto _ : state) {
    x_put_pix(i % 320, 100, VisiblePageOffs, i);
    ++i;
    pc::render_rgba(pc::shown_screen(), out.data(), 320);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RenderRgbaGraphicsAfterDrawing)->Unit(benchmark::kMicrosecond);

// Two busy pages that differ in every row, shown in turn: every row is
// converted anew.
void BM_RenderRgbaEveryRowChanged(benchmark::State& state) {
  pc::reset_for_test();
  draw_a_busy_page();
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) x_put_pix(x, y, HiddenPageOffs, (x + y) & 0xFF);
  std::vector<std::uint32_t> out(320 * 240);
  for (auto _ : state) {
    x_page_flip(0, 0);
    pc::render_rgba(pc::shown_screen(), out.data(), 320);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RenderRgbaEveryRowChanged)->Unit(benchmark::kMicrosecond);

// The 720x400 text picture after a change of the text.
void BM_RenderRgbaTextAfterOutput(benchmark::State& state) {
  pc::reset_for_test();
  for (int row = 0; row < 24; ++row) dos::printf("%s\n", "The quick brown fox jumps over the lazy dog \xDA\xC4\xBF 0123456789");
  std::vector<std::uint32_t> out(720 * 400);
  for (auto _ : state) {
    dos::printf("x\b");
    pc::render_rgba(pc::shown_screen(), out.data(), 720);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RenderRgbaTextAfterOutput)->Unit(benchmark::kMicrosecond);

// The yardstick: the plainest table loop over as many pixels, with nothing of
// the machine in it. This host's speed moves with its neighbours' load, so
// the page figures are best read against this one of the same run.
void BM_ReferenceTableLoop(benchmark::State& state) {
  std::vector<std::uint8_t> index(320 * 240);
  for (std::size_t i = 0; i < index.size(); ++i) index[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
  std::vector<std::uint32_t> colour(256, 0xFF102030u), out(index.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < index.size(); ++i) out[i] = colour[index[i]];
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReferenceTableLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
