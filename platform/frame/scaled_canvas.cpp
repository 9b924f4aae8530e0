#include "frame/scaled_canvas.h"

#include <algorithm>

namespace pc {

namespace {

FrameRect covering(const FrameRect& a, const FrameRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// The black around the picture, where the area is not a multiple of it;
// the picture itself is written over whole.
void ScaledCanvas::fill_borders(std::uint32_t* pixels, std::ptrdiff_t pitch) const {
  constexpr std::uint32_t BLACK = 0xFF000000u;
  for (int y = 0; y < area_h_; ++y) {
    std::uint32_t* row = pixels + y * pitch;
    if (y < frame_.y || y >= frame_.y + frame_.h) {
      std::fill_n(row, area_w_, BLACK);
      continue;
    }
    std::fill_n(row, frame_.x, BLACK);
    std::fill(row + frame_.x + frame_.w, row + area_w_, BLACK);
  }
}

const ScaledCanvas::Drawn& ScaledCanvas::draw(const ShownFrame& frame, const FrameChange& change, bool redraw_all,
                                              std::uint32_t* pixels, std::ptrdiff_t pitch, int area_w, int area_h) {
  drawn_.whole = redraw_all || change.everything || area_w != area_w_ || area_h != area_h_ || frame.width() != src_w_ ||
                 frame.height() != src_h_;
  drawn_.rects.clear();
  if (drawn_.whole) {
    area_w_ = area_w;
    area_h_ = area_h;
    src_w_ = frame.width();
    src_h_ = frame.height();
    frame_ = fit_frame(area_w_, area_h_, src_w_, src_h_);
    map_.build(src_w_, src_h_, frame_.w, frame_.h);
    if (!map_.whole_blocks()) sharp_.build(src_w_, src_h_, frame_.w, frame_.h);
  }
  const std::uint32_t* colours = frame.colours();
  std::uint32_t* origin = pixels + frame_.y * pitch + frame_.x;

  if (drawn_.whole) {
    fill_borders(pixels, pitch);
    if (map_.whole_blocks()) {
      // A fade redraws everything every frame: the same block writer as a change.
      for (int y = 0; y < src_h_; ++y) map_.render_blocks(frame, RowSpan{y, 0, src_w_}, colours, origin, pitch);
    } else {
      sharp_.render(frame, 0, frame_.w, 0, frame_.h, origin, pitch);
    }
    return drawn_;
  }
  if (map_.whole_blocks()) {
    // Each row's span is written whole: comparing inside it again, to
    // write only the groups that differ, costs more than it saves.
    for (const RowSpan& span : change.spans) map_.render_blocks(frame, span, colours, origin, pitch);
  }
  for (const Band& band : change.bands) {
    int d0, d1, r0, r1;
    if (map_.whole_blocks()) {
      map_.dst_cols(band.x0, band.x1, d0, d1);
      map_.dst_rows(band.y0, band.y1, r0, r1);
    } else {
      sharp_.dst_cols(band.x0, band.x1, d0, d1);
      sharp_.dst_rows(band.y0, band.y1, r0, r1);
    }
    if (d0 >= d1 || r0 >= r1) continue;
    if (!map_.whole_blocks()) sharp_.render(frame, d0, d1, r0, r1, origin, pitch);
    const FrameRect rect{frame_.x + d0, frame_.y + r0, d1 - d0, r1 - r0};
    if (drawn_.rects.size() == MAX_RECTS)
      drawn_.rects.back() = covering(drawn_.rects.back(), rect);
    else
      drawn_.rects.push_back(rect);
  }
  return drawn_;
}

}  // namespace pc
