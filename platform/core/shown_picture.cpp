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

std::uint64_t changes = 0;

BlinkPhase phase_now() { return blink_phase(display_timing().refresh_at(now_ns())); }

void render_graphics(std::uint8_t* out) {
  const VideoMemory& vram = video_memory();
  unsigned start = crtc().display_start;
  for (int y = 0; y < GRAPHICS_HEIGHT; ++y) {
    unsigned line = start + static_cast<unsigned>(y) * MODEX_BYTES_PER_LINE;
    for (int x = 0; x < GRAPHICS_WIDTH; x += 4) {
      unsigned at = (line + static_cast<unsigned>(x >> 2)) & PLANE_ADDRESS_MASK;
      for (unsigned p = 0; p < PLANE_COUNT; ++p) out[x + p] = vram.plane(p)[at];
    }
    out += GRAPHICS_WIDTH;
  }
}

}  // namespace

void picture_changed() { ++changes; }

bool MachineScreen::text_mode() const { return crtc().mode == VideoMode::Text80x25; }

std::uint64_t MachineScreen::generation() const {
  // The blink phases are part of the text picture.
  if (!text_mode()) return changes << 2;
  BlinkPhase phase = phase_now();
  return changes << 2 | (phase.cursor_on ? 1u : 0u) | (phase.characters_on ? 2u : 0u);
}

const std::uint8_t* MachineScreen::indices() const {
  std::uint64_t g = generation();
  if (g != indices_generation_ || indices_.size() != static_cast<std::size_t>(width() * height())) {
    indices_.resize(static_cast<std::size_t>(width() * height()));
    if (text_mode()) render_text(text_screen(), phase_now(), indices_.data());
    else render_graphics(indices_.data());
    indices_generation_ = g;
  }
  return indices_.data();
}

const std::uint8_t* MachineScreen::dac() const { return pc::dac().registers(); }

const ShownScreen& shown_screen() {
  static const MachineScreen& screen = *new MachineScreen;  // never destroyed: the end-of-program handler still needs it
  return screen;
}

}  // namespace pc
