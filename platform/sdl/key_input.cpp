#include "key_input.h"

#include <optional>
#include <string_view>

#include "cp437.h"

namespace pc::window {

namespace {

struct HostKey {
  SDL_Scancode scancode;
  Key key;
  // A keypad key: with NumLock on it types its digit (text); off, it is
  // the cursor key. The host decides by typing or not, so its NumLock holds.
  bool keypad = false;
};
constexpr bool KEYPAD = true;

// The physical keys of the host that stand for a key of the PC. A key with
// a name gives its codes; a typing key lends its scan code to its text or
// its Ctrl code.
constexpr HostKey KEY_TABLE[] = {
    {SDL_SCANCODE_ESCAPE, Key::ESC},
    {SDL_SCANCODE_BACKSPACE, Key::BACKSPACE},
    {SDL_SCANCODE_TAB, Key::TAB},
    {SDL_SCANCODE_RETURN, Key::ENTER},
    {SDL_SCANCODE_KP_ENTER, Key::ENTER},
    {SDL_SCANCODE_F1, Key::F1},
    {SDL_SCANCODE_F2, Key::F2},
    {SDL_SCANCODE_F3, Key::F3},
    {SDL_SCANCODE_F4, Key::F4},
    {SDL_SCANCODE_F5, Key::F5},
    {SDL_SCANCODE_F6, Key::F6},
    {SDL_SCANCODE_F7, Key::F7},
    {SDL_SCANCODE_F8, Key::F8},
    {SDL_SCANCODE_F9, Key::F9},
    {SDL_SCANCODE_F10, Key::F10},
    {SDL_SCANCODE_HOME, Key::HOME},
    {SDL_SCANCODE_UP, Key::UP},
    {SDL_SCANCODE_PAGEUP, Key::PG_UP},
    {SDL_SCANCODE_LEFT, Key::LEFT},
    {SDL_SCANCODE_RIGHT, Key::RIGHT},
    {SDL_SCANCODE_END, Key::END},
    {SDL_SCANCODE_DOWN, Key::DOWN},
    {SDL_SCANCODE_PAGEDOWN, Key::PG_DN},
    {SDL_SCANCODE_INSERT, Key::INS},
    {SDL_SCANCODE_DELETE, Key::DEL},
    {SDL_SCANCODE_KP_7, Key::HOME, KEYPAD},
    {SDL_SCANCODE_KP_8, Key::UP, KEYPAD},
    {SDL_SCANCODE_KP_9, Key::PG_UP, KEYPAD},
    {SDL_SCANCODE_KP_4, Key::LEFT, KEYPAD},
    {SDL_SCANCODE_KP_6, Key::RIGHT, KEYPAD},
    {SDL_SCANCODE_KP_1, Key::END, KEYPAD},
    {SDL_SCANCODE_KP_2, Key::DOWN, KEYPAD},
    {SDL_SCANCODE_KP_3, Key::PG_DN, KEYPAD},
    {SDL_SCANCODE_KP_0, Key::INS, KEYPAD},
    {SDL_SCANCODE_KP_PERIOD, Key::DEL, KEYPAD},
    {SDL_SCANCODE_1, Key::DIGIT1},
    {SDL_SCANCODE_2, Key::DIGIT2},
    {SDL_SCANCODE_3, Key::DIGIT3},
    {SDL_SCANCODE_4, Key::DIGIT4},
    {SDL_SCANCODE_5, Key::DIGIT5},
    {SDL_SCANCODE_6, Key::DIGIT6},
    {SDL_SCANCODE_7, Key::DIGIT7},
    {SDL_SCANCODE_8, Key::DIGIT8},
    {SDL_SCANCODE_9, Key::DIGIT9},
    {SDL_SCANCODE_0, Key::DIGIT0},
    {SDL_SCANCODE_MINUS, Key::MINUS},
    {SDL_SCANCODE_EQUALS, Key::EQUALS},
    {SDL_SCANCODE_Q, Key::Q},
    {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_E, Key::E},
    {SDL_SCANCODE_R, Key::R},
    {SDL_SCANCODE_T, Key::T},
    {SDL_SCANCODE_Y, Key::Y},
    {SDL_SCANCODE_U, Key::U},
    {SDL_SCANCODE_I, Key::I},
    {SDL_SCANCODE_O, Key::O},
    {SDL_SCANCODE_P, Key::P},
    {SDL_SCANCODE_LEFTBRACKET, Key::LEFT_BRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RIGHT_BRACKET},
    {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_F, Key::F},
    {SDL_SCANCODE_G, Key::G},
    {SDL_SCANCODE_H, Key::H},
    {SDL_SCANCODE_J, Key::J},
    {SDL_SCANCODE_K, Key::K},
    {SDL_SCANCODE_L, Key::L},
    {SDL_SCANCODE_SEMICOLON, Key::SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, Key::APOSTROPHE},
    {SDL_SCANCODE_GRAVE, Key::GRAVE},
    {SDL_SCANCODE_BACKSLASH, Key::BACKSLASH},
    {SDL_SCANCODE_Z, Key::Z},
    {SDL_SCANCODE_X, Key::X},
    {SDL_SCANCODE_C, Key::C},
    {SDL_SCANCODE_V, Key::V},
    {SDL_SCANCODE_B, Key::B},
    {SDL_SCANCODE_N, Key::N},
    {SDL_SCANCODE_M, Key::M},
    {SDL_SCANCODE_COMMA, Key::COMMA},
    {SDL_SCANCODE_PERIOD, Key::PERIOD},
    {SDL_SCANCODE_SLASH, Key::SLASH},
    {SDL_SCANCODE_KP_MULTIPLY, Key::KEYPAD_MULTIPLY},
    {SDL_SCANCODE_SPACE, Key::SPACE},
    {SDL_SCANCODE_KP_MINUS, Key::KEYPAD_MINUS},
    {SDL_SCANCODE_KP_5, Key::KEYPAD5},
    {SDL_SCANCODE_KP_PLUS, Key::KEYPAD_PLUS},
};

// The keys that belong to the window and never reach the program. Desktops
// often take PrintScreen for their own screenshot tool; Ctrl+F5 does the
// same here, as PC emulators have it, and Ctrl+F6 starts and stops a GIF.
struct WindowKey {
  SDL_Scancode scancode;
  Uint16 modifier;  // one of these held (KMOD_ALT: either Alt), 0 for none needed
  WindowCommand command;
};

constexpr WindowKey WINDOW_KEYS[] = {
    {SDL_SCANCODE_PRINTSCREEN, 0, WindowCommand::SCREENSHOT},
    {SDL_SCANCODE_F5, KMOD_CTRL, WindowCommand::SCREENSHOT},
    {SDL_SCANCODE_F6, KMOD_CTRL, WindowCommand::TOGGLE_RECORDING},
    {SDL_SCANCODE_RETURN, KMOD_ALT, WindowCommand::TOGGLE_FULLSCREEN},
    {SDL_SCANCODE_KP_ENTER, KMOD_ALT, WindowCommand::TOGGLE_FULLSCREEN},
};

const HostKey* find_key(SDL_Scancode scancode) {
  for (const HostKey& entry : KEY_TABLE)
    if (entry.scancode == scancode) return &entry;
  return nullptr;
}

// The key a press makes besides its text: a table entry, Ctrl+letter, or
// nothing. A keypad key that types its digit (the host's NumLock is on)
// makes nothing more; one that types nothing is the cursor key.
std::optional<PcKey> key_without_text(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod, bool types_text) {
  const HostKey* entry = find_key(scancode);
  const std::uint8_t scan = entry ? key_facts(entry->key).scan : 0;
  // SDL's keycode of a letter key is the letter the layout gives it.
  if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && keycode >= SDLK_a && keycode <= SDLK_z)
    return ctrl_letter(static_cast<char32_t>(keycode), scan);
  if (!entry || !has_name(entry->key) || (entry->keypad && types_text)) return std::nullopt;
  return pc_key(entry->key);
}

}  // namespace


WindowCommand KeyInput::key_down(const SDL_KeyboardEvent& event, bool types_text) {
  const SDL_Scancode scancode = event.keysym.scancode;
  const Uint16 mod = event.keysym.mod;
  // The window's own keys act once per press, however long they are held.
  for (const WindowKey& key : WINDOW_KEYS)
    if (scancode == key.scancode && (key.modifier == 0 || (mod & key.modifier)))
      return event.repeat ? WindowCommand::NONE : key.command;

  const HostKey* entry = find_key(scancode);
  last_scan_ = entry ? key_facts(entry->key).scan : 0;
  if (auto key = key_without_text(scancode, event.keysym.sym, mod, types_text)) put_key_(*key);
  return WindowCommand::NONE;
}

void KeyInput::text(const SDL_TextInputEvent& event) {
  // Each character the PC's code page has is one key; broken UTF-8 is none.
  const std::string_view text(event.text);
  for (std::size_t at = 0; at < text.size();) {
    const auto u = host::next_utf8(text, at);
    const int c = u ? host::unicode_to_cp437(*u) : -1;
    if (c > 0) put_key_(PcKey{static_cast<std::uint8_t>(c), last_scan_});
  }
  last_scan_ = 0;
}

}  // namespace pc::window
