#include "core/shown_picture.h"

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

bool MachineScreen::text_mode() const { return crtc().mode == VideoMode::Text80x25; }

namespace {

// The indices' own version: their changes and, in text mode, the blink.
std::uint64_t indices_version(bool text_mode) {
  if (!text_mode) return picture_changes << 2;
  BlinkPhase phase = phase_now();
  return picture_changes << 2 | (phase.cursor_on ? 1u : 0u) | (phase.characters_on ? 2u : 0u);
}

}  // namespace

std::uint64_t MachineScreen::generation() const {
  return indices_version(text_mode()) + (colour_changes << 2);
}

const std::uint8_t* MachineScreen::indices() const {
  std::uint64_t g = indices_version(text_mode());
  if (g != indices_version_ || indices_.size() != static_cast<std::size_t>(width() * height())) {
    indices_.resize(static_cast<std::size_t>(width() * height()));
    if (text_mode()) render_text(text_screen(), phase_now(), indices_.data());
    else render_graphics(indices_.data());
    indices_version_ = g;
  }
  return indices_.data();
}

const std::uint8_t* MachineScreen::dac() const { return pc::dac().registers(); }

const ShownScreen& shown_screen() {
  static const MachineScreen& screen = *new MachineScreen;  // never destroyed: the end-of-program handler still needs it
  return screen;
}

}  // namespace pc
