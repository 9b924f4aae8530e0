// One frame of the viewer with 100 balls: UpdateBalls, the page flip, and the
// shown page turned into RGBA through the DAC, as a window would present it.
// The parts are measured on their own too, to tell where the time goes.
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

void BM_ViewerFrame100Balls(benchmark::State& state) {
  SetUpViewer();
  std::vector<std::uint32_t> rgba(pc::GRAPHICS_WIDTH * pc::GRAPHICS_HEIGHT);
  for (auto _ : state) {
    StepAngles();
    UpdateBalls();
    x_page_flip(0, 0);
    pc::render_rgba(pc::shown_screen(), rgba.data(), pc::GRAPHICS_WIDTH);
    benchmark::DoNotOptimize(rgba.data());
  }
  state.counters["balls"] = NumOfBalls;
}
BENCHMARK(BM_ViewerFrame100Balls)->Unit(benchmark::kMicrosecond);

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

// ... and the shown page into RGBA alone.
void BM_ShownPageToRgba(benchmark::State& state) {
  SetUpViewer();
  std::vector<std::uint32_t> rgba(pc::GRAPHICS_WIDTH * pc::GRAPHICS_HEIGHT);
  for (auto _ : state) {
    state.PauseTiming();
    StepAngles();  // a new picture each time, as in a frame: the balls turn
    UpdateBalls();
    x_page_flip(0, 0);
    state.ResumeTiming();
    pc::render_rgba(pc::shown_screen(), rgba.data(), pc::GRAPHICS_WIDTH);
    benchmark::DoNotOptimize(rgba.data());
  }
}
BENCHMARK(BM_ShownPageToRgba)->Unit(benchmark::kMicrosecond);

}  // namespace
