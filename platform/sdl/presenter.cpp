#include "presenter.h"

#include <cstring>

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

  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, GRAPHICS_WIDTH * scale,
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
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (shadow_) SDL_FreeSurface(shadow_);
  if (window_) SDL_DestroyWindow(window_);
}

bool Presenter::probe_renderer(bool surface_is_cheaper) {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_ && surface_is_cheaper && renderer_is_software(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  return renderer_ != nullptr;
}

void Presenter::set_title(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Presenter::toggle_fullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  invalidate();
}

void Presenter::build_lut(const ShownFrame& frame, const SDL_PixelFormat* format) {
  const std::uint8_t* dac = frame.dac();
  for (int i = 0; i < 256; ++i)
    lut_[i] = SDL_MapRGB(format, dac_to_8bit(dac[3 * i]), dac_to_8bit(dac[3 * i + 1]), dac_to_8bit(dac[3 * i + 2]));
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

  const bool full = redraw_all_ || change.everything || surface->w != area_w_ || surface->h != area_h_ ||
                    frame.width() != src_w_ || frame.height() != src_h_;
  SDL_Surface* target = surface;
  if (surface->format->BytesPerPixel != 4) {
    if (!shadow_ || shadow_->w != surface->w || shadow_->h != surface->h) {
      if (shadow_) SDL_FreeSurface(shadow_);
      shadow_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
      if (!shadow_) return;
    }
    target = shadow_;
  }
  if (full) {
    area_w_ = surface->w;
    area_h_ = surface->h;
    src_w_ = frame.width();
    src_h_ = frame.height();
    frame_ = fit_frame(area_w_, area_h_);
    map_.build(src_w_, src_h_, frame_.w, frame_.h);
    build_lut(frame, target->format);
  }

  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  auto* origin = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                  static_cast<std::ptrdiff_t>(frame_.y) * target->pitch) +
                 frame_.x;
  const std::ptrdiff_t pitch = target->pitch / 4;
  auto through_dac = [this](std::uint8_t index) { return lut_[index]; };

  SDL_Rect rects[64];
  int rect_count = 0;
  if (full) {
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    map_.render(frame, 0, frame_.w, 0, frame_.h, origin, pitch, through_dac);
  } else {
    for (const Band& band : change.bands) {
      int d0, d1, r0, r1;
      map_.dst_cols(band.x0, band.x1, d0, d1);
      map_.dst_rows(band.y0, band.y1, r0, r1);
      if (d0 >= d1 || r0 >= r1) continue;
      map_.render(frame, d0, d1, r0, r1, origin, pitch, through_dac);
      SDL_Rect rect{frame_.x + d0, frame_.y + r0, d1 - d0, r1 - r0};
      if (rect_count == 64) {  // more bands than rectangles: send one that covers them
        SDL_UnionRect(&rects[63], &rect, &rects[63]);
      } else {
        rects[rect_count++] = rect;
      }
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

  if (full) {
    if (target != surface) SDL_BlitSurface(target, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(window_);
  } else if (rect_count > 0) {
    if (target != surface)
      for (int i = 0; i < rect_count; ++i) SDL_BlitSurface(target, &rects[i], surface, &rects[i]);
    SDL_UpdateWindowSurfaceRects(window_, rects, rect_count);
  }
  redraw_all_ = false;
}

void Presenter::show_on_renderer(const ShownFrame& frame, const FrameChange& change) {
  if (!texture_ || texture_w_ != frame.width() || texture_h_ != frame.height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                 frame.height());
    if (!texture_) return;
    texture_w_ = frame.width();
    texture_h_ = frame.height();
  }
  if (change.any() || redraw_all_) {
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    build_lut(frame, format);
    SDL_FreeFormat(format);
    void* pixels;
    int pitch;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    const std::uint8_t* src = frame.indices();
    for (int y = 0; y < texture_h_; ++y) {
      auto* line = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
      for (int x = 0; x < texture_w_; ++x) line[x] = lut_[*src++];
    }
    SDL_UnlockTexture(texture_);
  }
  int w, h;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
  const FrameRect fit = fit_frame(w, h);
  const SDL_Rect dst{fit.x, fit.y, fit.w, fit.h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  redraw_all_ = false;
}

}  // namespace pc::window
