// What the window does at each refresh to show the machine's screen, as
// window_backend.cpp and presenter.cpp run it, without SDL: the host-side
// frame takes the shown picture and finds the changed rows, and then
//  - with a GPU (a desktop): those rows are converted through the DAC's
//    colours into the 320x240 texture, which the GPU scales;
//  - without (Xvfb, a software rasterizer): the scaled canvas converts them
//    into the 960x720 window surface.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "frame/scaled_canvas.h"
#include "frame/shown_frame.h"
#include "screen.h"

namespace bench_support {

class GpuWindowRefresh {
 public:
  GpuWindowRefresh() : texture_(pc::TEXT_PIXEL_WIDTH * pc::TEXT_PIXEL_HEIGHT) { refresh(); }
  void refresh() {
    const pc::FrameChange& change = frame_.update(pc::shown_screen());
    if (change.any()) benchmark::DoNotOptimize(frame_.to_image(change, false, texture_.data(), frame_.width()));
  }

 private:
  pc::ShownFrame frame_;
  std::vector<std::uint32_t> texture_;
};

class SurfaceWindowRefresh {
 public:
  static constexpr int WIDTH = 960, HEIGHT = 720;

  SurfaceWindowRefresh() : pixels_(WIDTH * HEIGHT) { refresh(); }
  void refresh() {
    const pc::FrameChange& change = frame_.update(pc::shown_screen());
    if (change.any())
      benchmark::DoNotOptimize(canvas_.draw(frame_, change, false, pixels_.data(), WIDTH, WIDTH, HEIGHT));
  }

 private:
  pc::ShownFrame frame_;
  pc::ScaledCanvas canvas_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace bench_support
