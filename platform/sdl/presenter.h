// The window on the desktop and how the emulated monitor's picture gets into
// it: whole-number nearest-neighbour scaling, black borders, text mode at
// 4:3, desktop fullscreen. With a GPU it draws through SDL's accelerated
// renderer (sized in drawable pixels, so HiDPI screens get their full
// resolution); with only a software rasterizer on X11 (Xvfb, llvmpipe) it
// converts and scales straight into the window's surface, changed rows only.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "frame/scale_map.h"
#include "frame/shown_frame.h"

namespace pc::window {

class Presenter {
 public:
  // Opens the window at `scale` times 320x240 (smaller if the desktop is).
  // On failure window() is null and error() says why.
  Presenter(const std::string& title, int scale);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  SDL_Window* window() const { return window_; }
  const std::string& error() const { return error_; }
  bool accelerated() const { return renderer_ != nullptr; }

  // Shows `frame`; `change` says what differs from what the window shows.
  void show(const ShownFrame& frame, const FrameChange& change);
  // The window was exposed, resized or changed its fullscreen state: the
  // next show() redraws everything.
  void invalidate() { redraw_all_ = true; }
  void toggle_fullscreen();
  void set_title(const std::string& title);

 private:
  // Keeps SDL's accelerated renderer unless it runs on the CPU and the
  // window surface is the cheaper way.
  bool probe_renderer(bool surface_is_cheaper);
  void show_on_surface(const ShownFrame& frame, const FrameChange& change);
  void show_on_renderer(const ShownFrame& frame, const FrameChange& change);
  void build_lut(const ShownFrame& frame, const SDL_PixelFormat* format);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_w_ = 0, texture_h_ = 0;
  SDL_Surface* shadow_ = nullptr;  // 32-bit stand-in when the window surface is not
  std::string error_;
  bool redraw_all_ = true;
  // The layout the window shows now: drawable size, frame, source shape.
  int area_w_ = 0, area_h_ = 0, src_w_ = 0, src_h_ = 0;
  FrameRect frame_{};
  ScaleMap map_;
  std::array<std::uint32_t, 256> lut_{};
};

}  // namespace pc::window
