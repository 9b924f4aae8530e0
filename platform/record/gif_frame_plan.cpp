/*
 * Turns timed pictures into GIF frames, holding each one back until its successor's time settles
 * its delay. picture() writes the held picture through write_pending() if it lasted long enough,
 * then draws the new one in its place; finish() writes the last. The picture and palette last
 * written are kept as the base for the next comparison and change only after a successful write.
 */
#include "record/gif_frame_plan.h"

#include <algorithm>
#include <cstring>

#include "frame/changed_span.h"
#include "time_units.h"

namespace pc::record {
namespace {

constexpr int CANVAS_WIDTH = RecordingCanvas::WIDTH, CANVAS_HEIGHT = RecordingCanvas::HEIGHT;
constexpr std::int64_t NS_PER_CENTISECOND = NS_PER_SECOND / 100;  // a GIF's delays count hundredths

// Rounds the absolute time, not each delay, so errors do not add up: 16.7, 33.3 and 50 ms become
// 2, 3 and 5.
std::int64_t centiseconds(std::int64_t ns) { return (ns + NS_PER_CENTISECOND / 2) / NS_PER_CENTISECOND; }

}  // namespace

GifFramePlan::GifFramePlan() : written_(static_cast<std::size_t>(CANVAS_WIDTH) * CANVAS_HEIGHT) {}

bool GifFramePlan::picture(const ShownFrame& frame, std::int64_t time_ns, Writer& writer) {
  const std::int64_t now_cs = centiseconds(time_ns);
  bool ok = true;
  if (has_pending_) {
    const std::int64_t delay = now_cs - pending_start_cs_;
    // Below the minimum the start stays, so the successor inherits it: with times 2, 3 and 5, the
    // picture from 3 replaces the one from 2 and gets delay 3.
    if (delay >= MIN_DELAY_CS) {
      ok = write_pending(static_cast<int>(std::min<std::int64_t>(delay, MAX_DELAY_CS)), writer);
      pending_start_cs_ = now_cs;
    }
  } else {
    pending_start_cs_ = now_cs;
  }
  pending_.draw(frame);
  std::memcpy(pending_palette_.data(), frame.palette_bytes(), pending_palette_.size());
  has_pending_ = true;
  return ok;
}

bool GifFramePlan::finish(std::int64_t time_ns, Writer& writer) {
  if (!has_pending_) return true;
  const std::int64_t delay =
      std::clamp<std::int64_t>(centiseconds(time_ns) - pending_start_cs_, MIN_DELAY_CS, MAX_DELAY_CS);
  return write_pending(static_cast<int>(delay), writer);
}

bool GifFramePlan::write_pending(int delay_cs, Writer& writer) {
  // The rectangle that differs from the picture before; the whole canvas
  // when the colours changed, since a GIF frame cannot recolour the rest.
  int x0 = 0, y0 = 0, x1 = CANVAS_WIDTH, y1 = CANVAS_HEIGHT;
  if (has_written_ && pending_palette_ == written_palette_) {
    // Starts inside out, so that no differing row leaves it empty. Right and bottom are exclusive:
    // spans 5 to 9 on row 10 and 3 to 7 on row 12 give 6 by 3 at 3, 10.
    x0 = CANVAS_WIDTH, y0 = CANVAS_HEIGHT, x1 = 0, y1 = 0;
    for (int y = 0; y < CANVAS_HEIGHT; ++y) {
      int l, r;
      if (!changed_span(pending_.row(y), &written_[static_cast<std::size_t>(y) * CANVAS_WIDTH], CANVAS_WIDTH, l, r))
        continue;
      x0 = std::min(x0, l), x1 = std::max(x1, r), y0 = std::min(y0, y), y1 = y + 1;
    }
    if (x0 >= x1) x0 = 0, y0 = 0, x1 = 1, y1 = 1;  // the same picture again: one pixel carries the delay
  }
  if (!has_written_) file_palette_ = pending_palette_;
  // Compared with the first frame's palette, not the last one's: palettes A, B, A give FIRST, OWN,
  // FILES.
  const Colours colours = !has_written_                       ? Colours::FIRST
                          : pending_palette_ == file_palette_ ? Colours::FILES
                                                              : Colours::OWN;
  if (!writer.write(Frame{x0, y0, x1 - x0, y1 - y0, delay_cs, colours, pending_palette_, pending_})) return false;
  // The frame refers to pending_, so the swap must wait until the writer is done.
  pending_.swap(written_);
  written_palette_ = pending_palette_;
  has_written_ = true;
  has_pending_ = false;
  return true;
}

}  // namespace pc::record
