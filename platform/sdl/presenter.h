// The window on the desktop and how the emulated monitor's picture gets into
// it: whole-number nearest-neighbour scaling, black borders, text mode at
// 4:3 drawn sharp (frame/sharp_scale.h), desktop fullscreen. With a GPU it draws through SDL's accelerated
// renderer (sized in drawable pixels, so HiDPI screens get their full
// resolution); with only a software rasterizer on X11 (Xvfb, llvmpipe) it
// converts and scales straight into the window's surface, changed rows only.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/scaled_canvas.h"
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
  void probe_renderer(bool surface_is_cheaper);
  void show_on_surface(const ShownFrame& frame, const FrameChange& change);
  void show_on_renderer(const ShownFrame& frame, const FrameChange& change);
  // The texture to scale into a box of dst_w x dst_h: the frame's own, or
  // for a size that is no whole multiple of it, the frame at the whole
  // multiple above, which the renderer then scales smoothly.
  SDL_Texture* sharpened(int dst_w, int dst_h);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_w_ = 0, texture_h_ = 0;
  SDL_Texture* big_ = nullptr;  // the frame at a whole multiple, for sharp scaling
  int big_w_ = 0, big_h_ = 0;
  std::vector<std::uint32_t> texture_pixels_;  // the texture's pixels as last converted
  SDL_Surface* shadow_ = nullptr;              // 32-bit stand-in when the window surface is not
  std::string error_;
  bool redraw_all_ = true;
  ScaledCanvas canvas_;
};

}  // namespace pc::window
