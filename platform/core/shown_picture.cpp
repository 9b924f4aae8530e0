#include "core/shown_picture.h"

#include <algorithm>
#include <cstring>

#include "core/clock.h"
#include "core/crtc.h"
#include "core/dac.h"
#include "core/display_timing.h"
#include "core/modex_geometry.h"
#include "core/text_renderer.h"
#include "core/video_memory.h"

namespace pc {
namespace {

std::uint64_t picture_changes = 0, colour_changes = 0;

BlinkPhase phase_now() { return blink_phase(display_timing().refresh_at(now_ns())); }

// Each row is 80 bytes of every plane from the display start on; a row that
// does not meet the planes' end is read as four straight runs.
void render_graphics(std::uint8_t* __restrict out) {
  const VideoMemory& vram = video_memory();
  const std::uint8_t* __restrict plane0 = vram.plane(0);
  const std::uint8_t* __restrict plane1 = vram.plane(1);
  const std::uint8_t* __restrict plane2 = vram.plane(2);
  const std::uint8_t* __restrict plane3 = vram.plane(3);
  unsigned start = crtc().display_start;
  for (int y = 0; y < GRAPHICS_HEIGHT; ++y, out += GRAPHICS_WIDTH) {
    unsigned line = (start + static_cast<unsigned>(y) * MODEX_BYTES_PER_LINE) & PLANE_ADDRESS_MASK;
    if (line + MODEX_BYTES_PER_LINE <= PLANE_BYTES) {
      for (unsigned g = 0; g < MODEX_BYTES_PER_LINE; ++g) {
        out[4 * g] = plane0[line + g];
        out[4 * g + 1] = plane1[line + g];
        out[4 * g + 2] = plane2[line + g];
        out[4 * g + 3] = plane3[line + g];
      }
      continue;
    }
    for (unsigned g = 0; g < MODEX_BYTES_PER_LINE; ++g) {
      unsigned at = (line + g) & PLANE_ADDRESS_MASK;
      for (unsigned p = 0; p < PLANE_COUNT; ++p) out[4 * g + p] = vram.plane(p)[at];
    }
  }
}

}  // namespace

void picture_changed() { ++picture_changes; }
void colours_changed() { ++colour_changes; }

bool MachineScreen::text_mode() const { return crtc().mode == VideoMode::TEXT_80X25; }

namespace {

// The bytes a graphics picture is made of: the shown page's rows of every
// plane from the display start on, plane after plane.
constexpr std::size_t SHOWN_BYTES = PLANE_COUNT * MODEX_PAGE_BYTES;

// Calls `run(p, at, count, done)` for each straight run of plane p's shown
// bytes: `count` bytes from `at`, the first `done` of the plane's being before it.
template <typename Run>
void each_shown_run(Run run) {
  unsigned start = crtc().display_start & PLANE_ADDRESS_MASK;
  unsigned first = std::min(MODEX_PAGE_BYTES, PLANE_BYTES - start);
  for (unsigned p = 0; p < PLANE_COUNT; ++p) {
    run(p, start, first, 0u);
    if (first < MODEX_PAGE_BYTES) run(p, 0u, MODEX_PAGE_BYTES - first, first);
  }
}

}  // namespace

// Drawing calls picture_changed() whether or not a byte changed, and a
// program that draws each frame anew and flips shows the same picture from
// either page. So a change is taken as real only when the shown bytes differ
// from those of the last picture; comparing them costs less than making the
// picture, and an unchanged picture keeps its generation.
void MachineScreen::refresh() const {
  bool text = text_mode();
  if (!valid_ || text != picture_is_text_) {
    valid_ = true, picture_is_text_ = text, stale_ = true, ++version_;
    seen_changes_ = picture_changes;
    seen_phase_ = text ? phase_now() : BlinkPhase{};
    text_picture_.forget();
    if (!text) keep_shown_bytes();
    return;
  }
  if (text) {
    BlinkPhase phase = phase_now();
    if (picture_changes == seen_changes_ && phase.cursor_on == seen_phase_.cursor_on &&
        phase.characters_on == seen_phase_.characters_on)
      return;
    seen_changes_ = picture_changes, seen_phase_ = phase, stale_ = true, ++version_;
    return;
  }
  if (picture_changes == seen_changes_) return;
  seen_changes_ = picture_changes;
  // Compared a block at a time; from the first block that differs on, the
  // bytes are only copied, as the picture is made again anyway.
  constexpr unsigned BLOCK = 4096;
  const VideoMemory& vram = video_memory();
  bool differs = false;
  each_shown_run([&](unsigned p, unsigned at, unsigned count, unsigned done) {
    std::uint8_t* kept = shown_bytes_.data() + p * MODEX_PAGE_BYTES + done;
    const std::uint8_t* now = vram.plane(p) + at;
    for (unsigned i = 0; i < count; i += BLOCK) {
      unsigned n = std::min(BLOCK, count - i);
      if (differs || std::memcmp(kept + i, now + i, n) != 0) {
        std::memcpy(kept + i, now + i, count - i);
        differs = true;
        return;
      }
    }
  });
  if (differs) stale_ = true, ++version_;
}

void MachineScreen::keep_shown_bytes() const {
  shown_bytes_.resize(SHOWN_BYTES);
  const VideoMemory& vram = video_memory();
  each_shown_run([&](unsigned p, unsigned at, unsigned count, unsigned done) {
    std::memcpy(shown_bytes_.data() + p * MODEX_PAGE_BYTES + done, vram.plane(p) + at, count);
  });
}

// Both counts only grow, and every change moves one of them on: equal sums
// are equal pictures.
std::uint64_t MachineScreen::generation() const {
  refresh();
  return version_ + colour_changes;
}

const std::uint8_t* MachineScreen::indices() const {
  refresh();
  auto size = static_cast<std::size_t>(width() * height());
  if (stale_ || indices_.size() != size) {
    if (indices_.size() != size) text_picture_.forget();
    indices_.resize(size);
    if (picture_is_text_) text_picture_.update(text_screen(), seen_phase_, indices_.data());
    else render_graphics(indices_.data());
    stale_ = false;
  }
  return indices_.data();
}

const std::uint8_t* MachineScreen::dac() const { return pc::dac().registers(); }

const ShownScreen& shown_screen() {
  static const MachineScreen& screen = *new MachineScreen;  // never destroyed: the end-of-program handler still needs it
  return screen;
}

}  // namespace pc
