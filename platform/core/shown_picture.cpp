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

// A whole row of one plane, compared and copied in words the compiler lays
// out in full: a call of memcmp and memcpy for 80 bytes costs more than the
// work.
bool keep_row(std::uint8_t* __restrict kept, const std::uint8_t* __restrict now) {
  using Sixteen = std::uint64_t __attribute__((vector_size(16)));  // one register
  static_assert(MODEX_BYTES_PER_LINE % sizeof(Sixteen) == 0);
  Sixteen differ{};
  for (unsigned i = 0; i < MODEX_BYTES_PER_LINE; i += sizeof(Sixteen)) {
    Sixteen a, b;
    std::memcpy(&a, kept + i, sizeof a);
    std::memcpy(&b, now + i, sizeof b);
    differ |= a ^ b;
  }
  if ((differ[0] | differ[1]) == 0) return false;
  std::memcpy(kept, now, MODEX_BYTES_PER_LINE);
  return true;
}

// A run's `count` bytes, `done` bytes into the page: where they differ from
// those kept, they are kept anew and their rows marked with `version` (then
// true). Compared a few rows at a time, and a part that differs row by row,
// so each byte is compared about once however much changed.
bool keep_differences(std::uint8_t* kept, const std::uint8_t* now, unsigned count, unsigned done,
                      PendingRows& changed_rows, std::vector<std::uint64_t>& row_versions, std::uint64_t version) {
  constexpr unsigned PART = 8 * MODEX_BYTES_PER_LINE;
  if (std::memcmp(kept, now, count) == 0) return false;  // the common case: the same picture drawn again
  bool differs = false;
  for (unsigned part = 0; part < count; part += PART) {
    const unsigned part_end = std::min(count, part + PART);
    if (std::memcmp(kept + part, now + part, part_end - part) == 0) continue;
    for (unsigned from = part; from < part_end;) {
      // To the end of the row that `from` is in, or of the part.
      const unsigned row = (done + from) / MODEX_BYTES_PER_LINE;
      const unsigned to = std::min(part_end, (row + 1) * MODEX_BYTES_PER_LINE - done);
      const bool whole_row = to - from == MODEX_BYTES_PER_LINE;
      if (whole_row ? keep_row(kept + from, now + from) : std::memcmp(kept + from, now + from, to - from) != 0) {
        if (!whole_row) std::memcpy(kept + from, now + from, to - from);
        changed_rows.mark(static_cast<int>(row));
        row_versions[row] = version;
        differs = true;
      }
      from = to;
    }
  }
  return differs;
}

// Row y of the kept bytes as the pixels it shows: pixel x is plane x mod 4's
// byte x / 4.
void render_graphics_row(const std::uint8_t* __restrict kept, int y, std::uint8_t* __restrict out) {
  const std::uint8_t* __restrict plane0 = kept + static_cast<std::size_t>(y) * MODEX_BYTES_PER_LINE;
  const std::uint8_t* __restrict plane1 = plane0 + MODEX_PAGE_BYTES;
  const std::uint8_t* __restrict plane2 = plane1 + MODEX_PAGE_BYTES;
  const std::uint8_t* __restrict plane3 = plane2 + MODEX_PAGE_BYTES;
  for (unsigned g = 0; g < MODEX_BYTES_PER_LINE; ++g) {
    out[4 * g] = plane0[g];
    out[4 * g + 1] = plane1[g];
    out[4 * g + 2] = plane2[g];
    out[4 * g + 3] = plane3[g];
  }
}

}  // namespace

void picture_changed() { ++picture_changes; }
void colours_changed() { ++colour_changes; }

bool MachineScreen::text_mode() const { return crtc().mode == VideoMode::TEXT_80X25; }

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
  // Only the rows that differ are kept anew and, when asked for, made into
  // pixels again.
  const VideoMemory& vram = video_memory();
  bool differs = false;
  each_shown_run([&](unsigned p, unsigned at, unsigned count, unsigned done) {
    differs |= keep_differences(shown_bytes_.data() + p * MODEX_PAGE_BYTES + done, vram.plane(p) + at, count, done,
                                pending_rows_, row_versions_, version_ + 1);
  });
  if (differs) stale_ = true, ++version_;
}

void MachineScreen::keep_shown_bytes() const {
  shown_bytes_.resize(SHOWN_BYTES);
  pending_rows_.mark_all(GRAPHICS_HEIGHT);
  row_versions_.assign(GRAPHICS_HEIGHT, version_);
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

const std::uint64_t* MachineScreen::row_generations() const {
  return picture_is_text_ ? nullptr : row_versions_.data();
}

const std::uint8_t* MachineScreen::indices() const {
  refresh();
  auto size = static_cast<std::size_t>(width() * height());
  if (stale_ || indices_.size() != size) {
    if (indices_.size() != size) text_picture_.forget(), pending_rows_.mark_all(GRAPHICS_HEIGHT);
    indices_.resize(size);
    if (picture_is_text_) {
      text_picture_.update(text_screen(), seen_phase_, indices_.data());
    } else {
      pending_rows_.take([this](int y) {
        render_graphics_row(shown_bytes_.data(), y, indices_.data() + static_cast<std::size_t>(y) * GRAPHICS_WIDTH);
      });
    }
    stale_ = false;
  }
  return indices_.data();
}

const std::uint8_t* MachineScreen::dac() const { return pc::dac().registers(); }

const ShownScreen& shown_screen() {
  static const MachineScreen& screen =
      *new MachineScreen;  // never destroyed: the end-of-program handler still needs it
  return screen;
}

}  // namespace pc
