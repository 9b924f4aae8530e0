// One editor frame with a full object: rotate, project, erase and draw the
// dots, redraw the frame and panel, flip. Goal: at most 25 us. Then the
// same with what the 960x720 window does to show it.
#include <benchmark/benchmark.h>

#include <cstring>

#include "commands.h"
#include "editor.h"
#include "fixedl.h"
#include "machine.h"
#include "modex.h"
#include "object.h"
#include "panel.h"
#include "support/window_refresh.h"

namespace {

using namespace talmorix;

void SetUpFullObject() {
  pc::reset_for_test();
  CreateLookupTables();
  std::memset(DotObject, 0, sizeof DotObject);
  EnterEditorGraphics();
  EraseAllDots();
  // 100 dots on a spiral through the editor's range.
  for (int i = 1; i < MAX_DOTS; ++i) {
    CreateNewDot();
    for (int step = 0; step < i % 40; ++step) (i % 2 ? MoveDotLeft : MoveDotRight)();
    for (int step = 0; step < i % 37; ++step) (i % 3 ? MoveDotUp : MoveDotDown)();
    for (int step = 0; step < i % 23; ++step) (i % 5 ? MoveDotToward : MoveDotAway)();
  }
  XRotation = YRotation = ZRotation = 1;
}

void BM_EditorFrame(benchmark::State& state) {
  SetUpFullObject();
  for (auto _ : state) DrawEditorFrame();
}
BENCHMARK(BM_EditorFrame);

// The frame shown in a window, rotating, or idle: the same picture drawn
// again each frame.
template <typename Window, bool ROTATING>
void BM_EditorFrameInWindow(benchmark::State& state) {
  SetUpFullObject();
  if (!ROTATING) XRotation = YRotation = ZRotation = 0;
  Window window;
  for (auto _ : state) {
    DrawEditorFrame();
    window.refresh();
  }
}
BENCHMARK_TEMPLATE(BM_EditorFrameInWindow, bench_support::GpuWindowRefresh, true);
BENCHMARK_TEMPLATE(BM_EditorFrameInWindow, bench_support::SurfaceWindowRefresh, true);
BENCHMARK_TEMPLATE(BM_EditorFrameInWindow, bench_support::GpuWindowRefresh, false);
BENCHMARK_TEMPLATE(BM_EditorFrameInWindow, bench_support::SurfaceWindowRefresh, false);

}  // namespace

BENCHMARK_MAIN();
