#include "presenter.h"

#include <cstring>
#include <vector>

#include "screen.h"

namespace pc::window {

namespace {

constexpr int DEFAULT_SCALE = 3;
constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER, from the OpenGL headers

// An "accelerated" OpenGL that is really a CPU rasterizer: drawing through it
// costs more than writing the window surface ourselves.
bool renderer_is_software(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = get_string ? reinterpret_cast<const char*>(get_string(GL_RENDERER_NAME)) : nullptr;
  if (!name) return true;
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (std::strstr(name, soft)) return true;
  return false;
}

}  // namespace

Presenter::Presenter(const std::string& title, int scale) {
  if (scale <= 0) scale = DEFAULT_SCALE;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    while (scale > 1 && (GRAPHICS_WIDTH * scale > usable.w || GRAPHICS_HEIGHT * scale > usable.h)) --scale;

  // On X11 the window surface is shared memory the server reads directly;
  // without this hint SDL would put it through an OpenGL texture, which on a
  // software rasterizer is the dearest path of all. Other drivers have no
  // surface of their own and keep SDL's renderer, whatever it runs on.
  const bool x11 = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
  if (x11) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A window among others: the desktop's compositor stays on.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");

  window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, GRAPHICS_WIDTH * scale,
                       GRAPHICS_HEIGHT * scale, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = SDL_GetError();
    return;
  }
  SDL_SetWindowMinimumSize(window_, GRAPHICS_WIDTH / 2, GRAPHICS_HEIGHT / 2);
  probe_renderer(x11);
  SDL_ShowWindow(window_);
}

Presenter::~Presenter() {
  if (big_) SDL_DestroyTexture(big_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (shadow_) SDL_FreeSurface(shadow_);
  if (window_) SDL_DestroyWindow(window_);
}

void Presenter::probe_renderer(bool surface_is_cheaper) {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_ && surface_is_cheaper && renderer_is_software(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
}

void Presenter::set_title(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Presenter::toggle_fullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  invalidate();
}

void Presenter::show(const ShownFrame& frame, const FrameChange& change) {
  if (!window_ || !frame.valid()) return;
  if (!change.any() && !redraw_all_) return;
  if (renderer_)
    show_on_renderer(frame, change);
  else
    show_on_surface(frame, change);
}

void Presenter::show_on_surface(const ShownFrame& frame, const FrameChange& change) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  // The frame's pixels are 0xAARRGGBB; a window of another layout gets
  // them through a stand-in that SDL converts from.
  SDL_Surface* target = surface;
  const Uint32 format = surface->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) {
    if (!shadow_ || shadow_->w != surface->w || shadow_->h != surface->h) {
      if (shadow_) SDL_FreeSurface(shadow_);
      shadow_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!shadow_) return;
    }
    target = shadow_;
  }

  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  const ScaledCanvas::Drawn& drawn = canvas_.draw(
      frame, change, redraw_all_, static_cast<std::uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  redraw_all_ = false;

  if (drawn.whole) {
    if (target != surface) SDL_BlitSurface(target, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(window_);
    return;
  }
  if (drawn.rects.empty()) return;
  SDL_Rect rects[ScaledCanvas::MAX_RECTS];
  int count = 0;
  for (const FrameRect& r : drawn.rects) {
    rects[count] = {r.x, r.y, r.w, r.h};
    if (target != surface) SDL_BlitSurface(target, &rects[count], surface, &rects[count]);
    ++count;
  }
  SDL_UpdateWindowSurfaceRects(window_, rects, count);
}

void Presenter::show_on_renderer(const ShownFrame& frame, const FrameChange& change) {
  const bool new_texture = !texture_ || texture_w_ != frame.width() || texture_h_ != frame.height();
  if (new_texture) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                 frame.height());
    if (!texture_) return;
    texture_w_ = frame.width();
    texture_h_ = frame.height();
  }
  // The texture holds the frame at its own size; only changed rows are
  // converted, and only they go to the GPU, which scales.
  texture_pixels_.resize(static_cast<std::size_t>(texture_w_) * texture_h_);
  for (const Band& band : frame.to_image(change, new_texture, texture_pixels_.data(), texture_w_)) {
    const SDL_Rect rect{band.x0, band.y0, band.x1 - band.x0, band.y1 - band.y0};
    SDL_UpdateTexture(texture_, &rect, texture_pixels_.data() + band.y0 * texture_w_ + band.x0, texture_w_ * 4);
  }
  int w, h;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
  const FrameRect fit = fit_frame(w, h, texture_w_, texture_h_);
  const SDL_Rect dst{fit.x, fit.y, fit.w, fit.h};
  SDL_Texture* source = sharpened(fit.w, fit.h);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, source, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  redraw_all_ = false;
}

SDL_Texture* Presenter::sharpened(int dst_w, int dst_h) {
  if (dst_w % texture_w_ == 0 && dst_h % texture_h_ == 0) return texture_;  // whole blocks: nearest is exact
  // Sharp, as frame/sharp_scale.h does it on the CPU: the picture at the
  // smallest whole multiple that covers the box (nearest), then smoothly to it.
  const int big_w = texture_w_ * ((dst_w + texture_w_ - 1) / texture_w_);
  const int big_h = texture_h_ * ((dst_h + texture_h_ - 1) / texture_h_);
  if (!SDL_RenderTargetSupported(renderer_)) return texture_;
  if (!big_ || big_w_ != big_w || big_h_ != big_h) {
    if (big_) SDL_DestroyTexture(big_);
    big_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, big_w, big_h);
    if (!big_) return texture_;
    SDL_SetTextureScaleMode(big_, SDL_ScaleModeLinear);
    big_w_ = big_w;
    big_h_ = big_h;
  }
  if (SDL_SetRenderTarget(renderer_, big_) != 0) return texture_;
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  return big_;
}

}  // namespace pc::window
