// What the window does once per refresh to show the machine's screen, with
// a GPU and in a 960x720 window surface (support/window_refresh.h). Goal: the cost grows with what
// changed; one moved ball costs at most a tenth of every row changed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "dos.h"
#include "machine.h"
#include "modex.h"
#include "screen.h"
#include "support/window_refresh.h"

namespace {

constexpr int BALL_W = 28, BALL_H = 25;  // the viewer's ball cell
using bench_support::GpuWindowRefresh;
using bench_support::SurfaceWindowRefresh;

// Every pixel a different colour from its neighbours: the hardest page.
void draw_a_busy_page(unsigned page, int shift) {
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) x_put_pix(x, y, page, ((x ^ y) + shift) & 0xFF);
}

void start_graphics() {
  pc::reset_for_test();
  x_set_mode(1, 320);
  x_set_doublebuffer(240);
}

// The picture unchanged since the last refresh (the idle editor): only the
// comparison is left.
template <typename Window>
void BM_WindowRefreshNothingChanged(benchmark::State& state) {
  start_graphics();
  draw_a_busy_page(VisiblePageOffs, 0);
  Window window;
  for (auto _ : state) {
    x_page_flip(0, 0);  // flipped to a page with the same picture
    x_page_flip(0, 0);
    window.refresh();
  }
}
BENCHMARK_TEMPLATE(BM_WindowRefreshNothingChanged, GpuWindowRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_WindowRefreshNothingChanged, SurfaceWindowRefresh)->Unit(benchmark::kMicrosecond);

// Two pages alike but for one ball's cell, a pixel apart, shown in turn.
template <typename Window>
void BM_WindowRefreshOneBallMoved(benchmark::State& state) {
  start_graphics();
  for (unsigned page : {VisiblePageOffs, HiddenPageOffs}) {
    draw_a_busy_page(page, 0);
    const int x = page == VisiblePageOffs ? 100 : 101;
    x_rect_fill(x, 100, x + BALL_W, 100 + BALL_H, page, 40);
  }
  Window window;
  for (auto _ : state) {
    x_page_flip(0, 0);
    window.refresh();
  }
}
BENCHMARK_TEMPLATE(BM_WindowRefreshOneBallMoved, GpuWindowRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_WindowRefreshOneBallMoved, SurfaceWindowRefresh)->Unit(benchmark::kMicrosecond);

// Two busy pages that differ in every pixel, shown in turn.
template <typename Window>
void BM_WindowRefreshEveryRowChanged(benchmark::State& state) {
  start_graphics();
  draw_a_busy_page(VisiblePageOffs, 0);
  draw_a_busy_page(HiddenPageOffs, 1);
  Window window;
  for (auto _ : state) {
    x_page_flip(0, 0);
    window.refresh();
  }
}
BENCHMARK_TEMPLATE(BM_WindowRefreshEveryRowChanged, GpuWindowRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_WindowRefreshEveryRowChanged, SurfaceWindowRefresh)->Unit(benchmark::kMicrosecond);

// The 720x400 text picture after one character changed.
template <typename Window>
void BM_WindowRefreshTextAfterOutput(benchmark::State& state) {
  pc::reset_for_test();
  for (int row = 0; row < 24; ++row)
    dos::printf("%s\n", "The quick brown fox jumps over the lazy dog \xDA\xC4\xBF 0123456789");
  Window window;
  int i = 0;
  for (auto _ : state) {
    dos::printf(i++ & 1 ? "x\b" : "y\b");
    window.refresh();
  }
}
BENCHMARK_TEMPLATE(BM_WindowRefreshTextAfterOutput, GpuWindowRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_WindowRefreshTextAfterOutput, SurfaceWindowRefresh)->Unit(benchmark::kMicrosecond);

// The yardstick: the plainest table loop over a 320x240 page, with nothing
// of the machine in it. This host's speed moves with its neighbours' load,
// so the figures above are best read against this one of the same run.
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
