#include "key_input.h"

#include <optional>
#include <string_view>

#include "cp437.h"

namespace pc::window {

namespace {

Modifiers held(Uint16 mod) {
  Modifiers m;
  m.shift = mod & KMOD_SHIFT;
  m.ctrl = mod & KMOD_CTRL;
  m.alt = mod & KMOD_ALT;
  m.meta = mod & KMOD_GUI;
  // AltGr is SDL's "mode" key; on macOS, Option gives the layout's characters.
#ifdef __APPLE__
  m.alt_graph = (mod & KMOD_MODE) || (mod & KMOD_ALT);
#else
  m.alt_graph = mod & KMOD_MODE;
#endif
  return m;
}

}  // namespace

WindowCommand KeyInput::key_down(const SDL_KeyboardEvent& event, bool types_text) {
  const int usage = event.keysym.scancode;  // SDL's scancodes are the USB usages
  const Modifiers mod = held(event.keysym.mod);
  // The window's own keys act once per press, however long they are held.
  if (const WindowCommand command = window_command(usage, mod); command != WindowCommand::NONE)
    return event.repeat ? WindowCommand::NONE : command;

  const KeyRow* row = key_by_usage(usage);
  if (types_text) {
    // The text event that follows says what the layout typed.
    text_key_ = row;
    text_held_ = mod;
    return WindowCommand::NONE;
  }
  text_key_ = nullptr;
  // No text: a key with a name, or a Ctrl chord, whose letter is SDL's keycode
  // (the letter the layout puts on the key).
  const SDL_Keycode letter = event.keysym.sym;
  const std::optional<char32_t> character =
      letter >= SDLK_a && letter <= SDLK_z ? std::optional<char32_t>(static_cast<char32_t>(letter)) : std::nullopt;
  if (const auto key = key_press(row, mod.ctrl ? character : std::nullopt, mod)) put_key_(*key);
  return WindowCommand::NONE;
}

void KeyInput::text(const SDL_TextInputEvent& event) {
  // Each character the PC's code page has is one key; broken UTF-8 is none.
  const std::string_view text(event.text);
  for (std::size_t at = 0; at < text.size();) {
    const auto u = host::next_utf8(text, at);
    if (!u) continue;
    if (const auto key = key_press(text_key_, *u, text_held_)) put_key_(*key);
  }
  text_key_ = nullptr;
  text_held_ = {};
}

}  // namespace pc::window
