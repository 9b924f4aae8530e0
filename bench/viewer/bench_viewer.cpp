// One frame of the viewer with 100 balls: UpdateBalls, the page flip, and
// what the window then does to show it (support/window_refresh.h), with a
// GPU and in a 960x720 window surface. Goal: at most 50 us, or 1.5x the
// yardstick table loop of the same run (bench_platform). The parts are
// measured on their own too, to tell where the time goes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ballframe.h"
#include "balls.h"
#include "fixedl.h"
#include "graphpal.h"
#include "machine.h"
#include "modex.h"
#include "screen.h"
#include "shapes.h"
#include "support/window_refresh.h"

namespace {

using namespace kuglario;

// The sphere example (100 dots) in graphics mode with the viewer's palette.
void SetUpViewer() {
  pc::reset_for_test();
  InitSinCosTables();
  InitSortList();
  const auto dots = examples::Sphere();
  NumOfBalls = static_cast<std::int16_t>(dots.size());
  for (int i = 0; i < NumOfBalls; ++i)
    Ball[i] = {IntToFixed(dots[i].x), IntToFixed(dots[i].y), IntToFixed(dots[i].z), 0, 0, 0, 0, 0, 0};
  x_set_mode(1, 320);
  x_set_doublebuffer(240);
  x_put_pal_raw(palette.data(), PALETTE_ENTRIES, 0);
}

using bench_support::GpuWindowRefresh;
using bench_support::SurfaceWindowRefresh;

template <typename Window>
void BM_ViewerFrame100Balls(benchmark::State& state) {
  SetUpViewer();
  Window window;
  for (auto _ : state) {
    StepAngles();
    UpdateBalls();
    x_page_flip(0, 0);
    window.refresh();
  }
  state.counters["balls"] = NumOfBalls;
}
BENCHMARK_TEMPLATE(BM_ViewerFrame100Balls, GpuWindowRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ViewerFrame100Balls, SurfaceWindowRefresh)->Unit(benchmark::kMicrosecond);

// The parts: the viewer's arithmetic alone (rotation, projection, sort) ...
void BM_ProjectAndSort100Balls(benchmark::State& state) {
  SetUpViewer();
  for (auto _ : state) {
    StepAngles();
    ProjectBalls();
    SortBalls();
    AgeEraseBoxes();
    benchmark::DoNotOptimize(SBall);
  }
}
BENCHMARK(BM_ProjectAndSort100Balls)->Unit(benchmark::kMicrosecond);

// ... with the erase and the 100 sprites on the page, and the flip ...
void BM_UpdateBallsAndFlip100Balls(benchmark::State& state) {
  SetUpViewer();
  for (auto _ : state) {
    StepAngles();
    UpdateBalls();
    x_page_flip(0, 0);
  }
}
BENCHMARK(BM_UpdateBallsAndFlip100Balls)->Unit(benchmark::kMicrosecond);

// ... and the window's side alone.
template <typename Window>
void BM_WindowRefreshViewerFrame(benchmark::State& state) {
  SetUpViewer();
  Window window;
  for (auto _ : state) {
    state.PauseTiming();
    StepAngles();  // a new picture each time, as in a frame: the balls turn
    UpdateBalls();
    x_page_flip(0, 0);
    state.ResumeTiming();
    window.refresh();
  }
}
BENCHMARK_TEMPLATE(BM_WindowRefreshViewerFrame, GpuWindowRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_WindowRefreshViewerFrame, SurfaceWindowRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
