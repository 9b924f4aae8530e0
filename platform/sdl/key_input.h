// Host keyboard events as the PC's keys. Characters come from SDL's text
// input, so the user's keyboard layout holds; keys without a character come
// from one table by physical key (0, then the scan code).
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "pc_keys.h"

namespace pc::window {

// What a key press means for the window itself rather than for the program.
enum class WindowCommand { NONE, TOGGLE_FULLSCREEN, SCREENSHOT, TOGGLE_RECORDING };

class KeyInput {
 public:
  // Keys go to `put_key` (the keyboard buffer).
  explicit KeyInput(std::function<bool(PcKey)> put_key) : put_key_(std::move(put_key)) {}

  // A key went down (or repeats): puts the PC key it makes into the
  // keyboard buffer, or returns the window command it is. `types_text`:
  // a text event for this press is already queued.
  WindowCommand key_down(const SDL_KeyboardEvent& event, bool types_text);
  // Text typed: each character CP437 has goes into the buffer.
  void text(const SDL_TextInputEvent& event);

 private:
  std::function<bool(PcKey)> put_key_;
  std::uint8_t last_scan_ = 0;  // the physical key behind the next text event
};

}  // namespace pc::window
