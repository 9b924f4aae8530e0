// One frame of the viewer with 100 balls: UpdateBalls, the page flip, and
// what the 960x720 window then does to show it (the host-side frame finds
// the changed rows, the canvas converts them through the DAC). Goal: at
// most 50 us, or 1.5x the yardstick table loop of the same run. The parts
// are measured on their own too, to tell where the time goes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ballframe.h"
#include "balls.h"
#include "fixedl.h"
#include "frame/scaled_canvas.h"
#include "frame/shown_frame.h"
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

constexpr int WINDOW_W = 960, WINDOW_H = 720;

// The window's side of a refresh, as window_backend.cpp and presenter.cpp run it.
class Window {
 public:
  Window() : pixels_(WINDOW_W * WINDOW_H) {}
  void refresh() {
    const pc::FrameChange change = frame_.update(pc::shown_screen());
    if (change.any()) benchmark::DoNotOptimize(canvas_.draw(frame_, change, false, pixels_.data(), WINDOW_W, WINDOW_W, WINDOW_H));
  }

 private:
  pc::ShownFrame frame_;
  pc::ScaledCanvas canvas_;
  std::vector<std::uint32_t> pixels_;
};

void BM_ViewerFrame100Balls(benchmark::State& state) {
  SetUpViewer();
  Window window;
  window.refresh();
  for (auto _ : state) {
    StepAngles();
    UpdateBalls();
    x_page_flip(0, 0);
    window.refresh();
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

// ... and the window's side alone.
void BM_WindowRefreshViewerFrame(benchmark::State& state) {
  SetUpViewer();
  Window window;
  window.refresh();
  for (auto _ : state) {
    state.PauseTiming();
    StepAngles();  // a new picture each time, as in a frame: the balls turn
    UpdateBalls();
    x_page_flip(0, 0);
    state.ResumeTiming();
    window.refresh();
  }
}
BENCHMARK(BM_WindowRefreshViewerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
