// One editor frame with a full object: rotate, project, erase and draw the
// dots, redraw the frame and panel, flip. Goal: at most 25 us.
#include <benchmark/benchmark.h>

#include <cstring>

#include "commands.h"
#include "editor.h"
#include "fixedl.h"
#include "machine.h"
#include "modex.h"
#include "object.h"
#include "panel.h"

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
  for (auto _ : state) {
    RotateObject();
    DrawObject();
    UpdateInfoPanel();
    x_page_flip(0, 0);
  }
}
BENCHMARK(BM_EditorFrame);

}  // namespace

BENCHMARK_MAIN();
