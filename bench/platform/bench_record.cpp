// What a recording costs a refresh: the picture onto the recording's canvas
// and the plan's frame (the changed rectangle) for the encoder, one ball
// moved each time, the encoder itself left out. Both recorders, the window's
// and the page's, pay this.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "dos.h"
#include "frame/shown_frame.h"
#include "machine.h"
#include "modex.h"
#include "record/gif_frame_plan.h"
#include "screen.h"
#include "time_units.h"

namespace {

constexpr int BALL_W = 28, BALL_H = 25;  // the viewer's ball cell

struct NoEncoder final : pc::record::GifFramePlan::Writer {
  bool write(const pc::record::GifFramePlan::Frame& frame) override {
    benchmark::DoNotOptimize(frame.line(frame.height - 1));
    return true;
  }
};

void BM_RecordingPlanOneBallMoved(benchmark::State& state) {
  pc::reset_for_test();
  x_set_mode(1, 320);
  x_set_doublebuffer(240);
  for (unsigned page : {VisiblePageOffs, HiddenPageOffs}) {
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) x_put_pix(x, y, page, (x ^ y) & 0xFF);
    const int x = page == VisiblePageOffs ? 100 : 101;
    x_rect_fill(x, 100, x + BALL_W, 100 + BALL_H, page, 40);
  }
  pc::ShownFrame frame;
  pc::record::GifFramePlan plan;
  NoEncoder encoder;
  std::int64_t now = 0;
  for (auto _ : state) {
    x_page_flip(0, 0);
    frame.update(pc::shown_screen());
    now += pc::NS_PER_SECOND / 60;  // a refresh of the graphics mode
    plan.picture(frame, now, encoder);
  }
}
BENCHMARK(BM_RecordingPlanOneBallMoved)->Unit(benchmark::kMicrosecond);

}  // namespace
