#include "dom_keys.h"

#include <cstdint>

#include "cp437.h"

namespace pc::web {
namespace {

struct DomKey {
  std::string_view code;  // KeyboardEvent.code: the physical key
  Key key;
  // A keypad key: with NumLock on it types its digit (KeyboardEvent.key is
  // then the digit); off, it is the cursor key.
  bool keypad = false;
};
constexpr bool KEYPAD = true;

// The physical keys of the page's keyboard that stand for a key of the PC.
// A key with a name gives its codes; a typing key lends its scan code to its
// character or its Ctrl code.
constexpr DomKey DOM_KEYS[] = {
    {"Escape", Key::Esc},          {"Backspace", Key::Backspace},   {"Tab", Key::Tab},
    {"Enter", Key::Enter},         {"NumpadEnter", Key::Enter},     {"F1", Key::F1},
    {"F2", Key::F2},               {"F3", Key::F3},                 {"F4", Key::F4},
    {"F5", Key::F5},               {"F6", Key::F6},                 {"F7", Key::F7},
    {"F8", Key::F8},               {"F9", Key::F9},                 {"F10", Key::F10},
    {"Home", Key::Home},           {"ArrowUp", Key::Up},            {"PageUp", Key::PgUp},
    {"ArrowLeft", Key::Left},      {"ArrowRight", Key::Right},      {"End", Key::End},
    {"ArrowDown", Key::Down},      {"PageDown", Key::PgDn},         {"Insert", Key::Ins},
    {"Delete", Key::Del},          {"Numpad7", Key::Home, KEYPAD},  {"Numpad8", Key::Up, KEYPAD},
    {"Numpad9", Key::PgUp, KEYPAD}, {"Numpad4", Key::Left, KEYPAD}, {"Numpad6", Key::Right, KEYPAD},
    {"Numpad1", Key::End, KEYPAD}, {"Numpad2", Key::Down, KEYPAD},  {"Numpad3", Key::PgDn, KEYPAD},
    {"Numpad0", Key::Ins, KEYPAD}, {"NumpadDecimal", Key::Del, KEYPAD},
    {"Digit1", Key::Digit1},       {"Digit2", Key::Digit2},         {"Digit3", Key::Digit3},
    {"Digit4", Key::Digit4},       {"Digit5", Key::Digit5},         {"Digit6", Key::Digit6},
    {"Digit7", Key::Digit7},       {"Digit8", Key::Digit8},         {"Digit9", Key::Digit9},
    {"Digit0", Key::Digit0},       {"Minus", Key::Minus},           {"Equal", Key::Equals},
    {"KeyQ", Key::Q},              {"KeyW", Key::W},                {"KeyE", Key::E},
    {"KeyR", Key::R},              {"KeyT", Key::T},                {"KeyY", Key::Y},
    {"KeyU", Key::U},              {"KeyI", Key::I},                {"KeyO", Key::O},
    {"KeyP", Key::P},              {"BracketLeft", Key::LeftBracket}, {"BracketRight", Key::RightBracket},
    {"KeyA", Key::A},              {"KeyS", Key::S},                {"KeyD", Key::D},
    {"KeyF", Key::F},              {"KeyG", Key::G},                {"KeyH", Key::H},
    {"KeyJ", Key::J},              {"KeyK", Key::K},                {"KeyL", Key::L},
    {"Semicolon", Key::Semicolon}, {"Quote", Key::Apostrophe},      {"Backquote", Key::Grave},
    {"Backslash", Key::Backslash}, {"KeyZ", Key::Z},                {"KeyX", Key::X},
    {"KeyC", Key::C},              {"KeyV", Key::V},                {"KeyB", Key::B},
    {"KeyN", Key::N},              {"KeyM", Key::M},                {"Comma", Key::Comma},
    {"Period", Key::Period},       {"Slash", Key::Slash},           {"NumpadMultiply", Key::KeypadMultiply},
    {"Space", Key::Space},         {"NumpadSubtract", Key::KeypadMinus}, {"Numpad5", Key::Keypad5},
    {"NumpadAdd", Key::KeypadPlus},
};

const DomKey* find_key(std::string_view code) {
  for (const DomKey& entry : DOM_KEYS)
    if (entry.code == code) return &entry;
  return nullptr;
}

// The one character `key` holds, when it is a single one (not a key name
// such as "Enter" or "ArrowUp").
std::optional<char32_t> single_character(std::string_view key) {
  std::size_t at = 0;
  const std::optional<char32_t> c = host::next_utf8(key, at);
  if (!c || at != key.size()) return std::nullopt;
  return c;
}

}  // namespace

std::optional<PcKey> dom_key(std::string_view code, std::string_view key, bool ctrl, bool alt) {
  const DomKey* entry = find_key(code);
  const std::uint8_t scan = entry ? key_facts(entry->key).scan : 0;
  const std::optional<char32_t> c = single_character(key);
  // Ctrl+letter is the control character 1-26; the letter follows the layout.
  if (ctrl && !alt && c && (*c | 0x20) >= U'a' && (*c | 0x20) <= U'z')
    return PcKey{static_cast<std::uint8_t>((*c | 0x20) - U'a' + 1), scan};
  // A key with a name (the keypad's only with NumLock off, when it types nothing).
  if (entry && has_name(entry->key) && !(entry->keypad && c)) return pc_key(entry->key);
  if (!c || ctrl || alt) return std::nullopt;
  const int cp437 = host::unicode_to_cp437(*c);
  if (cp437 <= 0) return std::nullopt;
  return PcKey{static_cast<std::uint8_t>(cp437), scan};
}

}  // namespace pc::web
