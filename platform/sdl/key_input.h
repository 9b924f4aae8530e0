// Host keyboard events as the PC's keys. Characters come from SDL's text
// input, so the user's keyboard layout holds; keys without a character go by
// physical key (SDL's scancode, a USB usage) through the PC's one key table.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "key_press.h"
#include "window_keys.h"

namespace pc::window {

using pc::WindowCommand;

class KeyInput {
 public:
  // Keys go to `put_key` (the keyboard buffer).
  explicit KeyInput(std::function<bool(PcKey)> put_key) : put_key_(std::move(put_key)) {}

  // A key went down (or repeats): puts the PC key it makes into the
  // keyboard buffer, or returns the window command it is. `types_text`:
  // a text event for this press is already queued.
  WindowCommand key_down(const SDL_KeyboardEvent& event, bool types_text);
  // Text typed: each character CP437 has goes into the buffer, as the key
  // pressed for it makes it with its modifiers.
  void text(const SDL_TextInputEvent& event);

 private:
  std::function<bool(PcKey)> put_key_;
  // The press behind the next text event (an input method's text has none).
  const KeyRow* text_key_ = nullptr;
  Modifiers text_held_{};
};

}  // namespace pc::window
