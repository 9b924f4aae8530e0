// One frame of the viewer with 100 balls: UpdateBalls, the page flip, and the
// shown page turned into RGBA through the DAC, as a window would present it.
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
// The machine's own view of its monitor, as the backends get it.
#include "core/shown_picture.h"
#include "shapes.h"

namespace {

void BM_ViewerFrame100Balls(benchmark::State& state) {
  using namespace kuglario;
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

}  // namespace
