#include "key_input.h"

#include <string_view>

#include "cp437.h"

namespace pc::window {

namespace {

// How a physical key reaches the program when it types no text.
enum class Role : std::uint8_t {
  scan_only,  // gives nothing of its own; its scan code goes with the text or Ctrl code
  fixed,      // always its `ascii` and `scan` (Enter, Esc, cursor keys, F-keys)
  keypad,     // with NumLock on it types its digit (text); off, it is the cursor key.
              // The host decides by typing or not, so its NumLock state holds.
};

struct KeyEntry {
  SDL_Scancode scancode;
  Role role;
  std::uint8_t ascii;
  std::uint8_t scan;  // the PC/XT keyboard's scan code set 1
};

// The PC keyboard's scan codes (set 1, as the BIOS reports them).
constexpr KeyEntry KEY_TABLE[] = {
    {SDL_SCANCODE_ESCAPE, Role::fixed, 27, 0x01},
    {SDL_SCANCODE_BACKSPACE, Role::fixed, 8, 0x0E},
    {SDL_SCANCODE_TAB, Role::fixed, 9, 0x0F},
    {SDL_SCANCODE_RETURN, Role::fixed, 13, 0x1C},
    {SDL_SCANCODE_KP_ENTER, Role::fixed, 13, 0x1C},
    {SDL_SCANCODE_F1, Role::fixed, 0, 59},
    {SDL_SCANCODE_F2, Role::fixed, 0, 60},
    {SDL_SCANCODE_F3, Role::fixed, 0, 61},
    {SDL_SCANCODE_F4, Role::fixed, 0, 62},
    {SDL_SCANCODE_F5, Role::fixed, 0, 63},
    {SDL_SCANCODE_F6, Role::fixed, 0, 64},
    {SDL_SCANCODE_F7, Role::fixed, 0, 65},
    {SDL_SCANCODE_F8, Role::fixed, 0, 66},
    {SDL_SCANCODE_F9, Role::fixed, 0, 67},
    {SDL_SCANCODE_F10, Role::fixed, 0, 68},
    {SDL_SCANCODE_HOME, Role::fixed, 0, 71},
    {SDL_SCANCODE_UP, Role::fixed, 0, 72},
    {SDL_SCANCODE_PAGEUP, Role::fixed, 0, 73},
    {SDL_SCANCODE_LEFT, Role::fixed, 0, 75},
    {SDL_SCANCODE_RIGHT, Role::fixed, 0, 77},
    {SDL_SCANCODE_END, Role::fixed, 0, 79},
    {SDL_SCANCODE_DOWN, Role::fixed, 0, 80},
    {SDL_SCANCODE_PAGEDOWN, Role::fixed, 0, 81},
    {SDL_SCANCODE_INSERT, Role::fixed, 0, 82},
    {SDL_SCANCODE_DELETE, Role::fixed, 0, 83},
    {SDL_SCANCODE_KP_7, Role::keypad, 0, 71},
    {SDL_SCANCODE_KP_8, Role::keypad, 0, 72},
    {SDL_SCANCODE_KP_9, Role::keypad, 0, 73},
    {SDL_SCANCODE_KP_4, Role::keypad, 0, 75},
    {SDL_SCANCODE_KP_6, Role::keypad, 0, 77},
    {SDL_SCANCODE_KP_1, Role::keypad, 0, 79},
    {SDL_SCANCODE_KP_2, Role::keypad, 0, 80},
    {SDL_SCANCODE_KP_3, Role::keypad, 0, 81},
    {SDL_SCANCODE_KP_0, Role::keypad, 0, 82},
    {SDL_SCANCODE_KP_PERIOD, Role::keypad, 0, 83},
    {SDL_SCANCODE_1, Role::scan_only, 0, 0x02},
    {SDL_SCANCODE_2, Role::scan_only, 0, 0x03},
    {SDL_SCANCODE_3, Role::scan_only, 0, 0x04},
    {SDL_SCANCODE_4, Role::scan_only, 0, 0x05},
    {SDL_SCANCODE_5, Role::scan_only, 0, 0x06},
    {SDL_SCANCODE_6, Role::scan_only, 0, 0x07},
    {SDL_SCANCODE_7, Role::scan_only, 0, 0x08},
    {SDL_SCANCODE_8, Role::scan_only, 0, 0x09},
    {SDL_SCANCODE_9, Role::scan_only, 0, 0x0A},
    {SDL_SCANCODE_0, Role::scan_only, 0, 0x0B},
    {SDL_SCANCODE_MINUS, Role::scan_only, 0, 0x0C},
    {SDL_SCANCODE_EQUALS, Role::scan_only, 0, 0x0D},
    {SDL_SCANCODE_Q, Role::scan_only, 0, 0x10},
    {SDL_SCANCODE_W, Role::scan_only, 0, 0x11},
    {SDL_SCANCODE_E, Role::scan_only, 0, 0x12},
    {SDL_SCANCODE_R, Role::scan_only, 0, 0x13},
    {SDL_SCANCODE_T, Role::scan_only, 0, 0x14},
    {SDL_SCANCODE_Y, Role::scan_only, 0, 0x15},
    {SDL_SCANCODE_U, Role::scan_only, 0, 0x16},
    {SDL_SCANCODE_I, Role::scan_only, 0, 0x17},
    {SDL_SCANCODE_O, Role::scan_only, 0, 0x18},
    {SDL_SCANCODE_P, Role::scan_only, 0, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, Role::scan_only, 0, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, Role::scan_only, 0, 0x1B},
    {SDL_SCANCODE_A, Role::scan_only, 0, 0x1E},
    {SDL_SCANCODE_S, Role::scan_only, 0, 0x1F},
    {SDL_SCANCODE_D, Role::scan_only, 0, 0x20},
    {SDL_SCANCODE_F, Role::scan_only, 0, 0x21},
    {SDL_SCANCODE_G, Role::scan_only, 0, 0x22},
    {SDL_SCANCODE_H, Role::scan_only, 0, 0x23},
    {SDL_SCANCODE_J, Role::scan_only, 0, 0x24},
    {SDL_SCANCODE_K, Role::scan_only, 0, 0x25},
    {SDL_SCANCODE_L, Role::scan_only, 0, 0x26},
    {SDL_SCANCODE_SEMICOLON, Role::scan_only, 0, 0x27},
    {SDL_SCANCODE_APOSTROPHE, Role::scan_only, 0, 0x28},
    {SDL_SCANCODE_GRAVE, Role::scan_only, 0, 0x29},
    {SDL_SCANCODE_BACKSLASH, Role::scan_only, 0, 0x2B},
    {SDL_SCANCODE_Z, Role::scan_only, 0, 0x2C},
    {SDL_SCANCODE_X, Role::scan_only, 0, 0x2D},
    {SDL_SCANCODE_C, Role::scan_only, 0, 0x2E},
    {SDL_SCANCODE_V, Role::scan_only, 0, 0x2F},
    {SDL_SCANCODE_B, Role::scan_only, 0, 0x30},
    {SDL_SCANCODE_N, Role::scan_only, 0, 0x31},
    {SDL_SCANCODE_M, Role::scan_only, 0, 0x32},
    {SDL_SCANCODE_COMMA, Role::scan_only, 0, 0x33},
    {SDL_SCANCODE_PERIOD, Role::scan_only, 0, 0x34},
    {SDL_SCANCODE_SLASH, Role::scan_only, 0, 0x35},
    {SDL_SCANCODE_KP_MULTIPLY, Role::scan_only, 0, 0x37},
    {SDL_SCANCODE_SPACE, Role::scan_only, 0, 0x39},
    {SDL_SCANCODE_KP_MINUS, Role::scan_only, 0, 0x4A},
    {SDL_SCANCODE_KP_5, Role::scan_only, 0, 0x4C},
    {SDL_SCANCODE_KP_PLUS, Role::scan_only, 0, 0x4E},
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
    {SDL_SCANCODE_PRINTSCREEN, 0, WindowCommand::screenshot},
    {SDL_SCANCODE_F5, KMOD_CTRL, WindowCommand::screenshot},
    {SDL_SCANCODE_F6, KMOD_CTRL, WindowCommand::toggle_recording},
    {SDL_SCANCODE_RETURN, KMOD_ALT, WindowCommand::toggle_fullscreen},
    {SDL_SCANCODE_KP_ENTER, KMOD_ALT, WindowCommand::toggle_fullscreen},
};

const KeyEntry* find_key(SDL_Scancode scancode) {
  for (const KeyEntry& entry : KEY_TABLE)
    if (entry.scancode == scancode) return &entry;
  return nullptr;
}

}  // namespace

std::optional<PcKey> key_without_text(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod, bool types_text) {
  const KeyEntry* entry = find_key(scancode);
  const std::uint8_t scan = entry ? entry->scan : 0;
  // Ctrl+letter is the control character 1-26; the letter follows the layout.
  if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && keycode >= SDLK_a && keycode <= SDLK_z)
    return PcKey{static_cast<std::uint8_t>(keycode - SDLK_a + 1), scan};
  if (!entry) return std::nullopt;
  switch (entry->role) {
    case Role::fixed:
      return PcKey{entry->ascii, entry->scan};
    case Role::keypad:
      if (types_text) return std::nullopt;
      return PcKey{0, entry->scan};
    case Role::scan_only:
      break;
  }
  return std::nullopt;
}

WindowCommand KeyInput::key_down(const SDL_KeyboardEvent& event, bool types_text) {
  const SDL_Scancode scancode = event.keysym.scancode;
  const Uint16 mod = event.keysym.mod;
  // The window's own keys act once per press, however long they are held.
  for (const WindowKey& key : WINDOW_KEYS)
    if (scancode == key.scancode && (key.modifier == 0 || (mod & key.modifier)))
      return event.repeat ? WindowCommand::none : key.command;

  const KeyEntry* entry = find_key(scancode);
  last_scan_ = entry ? entry->scan : 0;
  if (auto key = key_without_text(scancode, event.keysym.sym, mod, types_text)) keyboard_put(*key);
  return WindowCommand::none;
}

void KeyInput::text(const SDL_TextInputEvent& event) {
  // Each character the PC's code page has is one key; broken UTF-8 is none.
  const std::string_view text(event.text);
  for (std::size_t at = 0; at < text.size();) {
    const auto u = host::next_utf8(text, at);
    const int c = u ? host::unicode_to_cp437(*u) : -1;
    if (c > 0) keyboard_put(PcKey{static_cast<std::uint8_t>(c), last_scan_});
  }
  last_scan_ = 0;
}

}  // namespace pc::window
