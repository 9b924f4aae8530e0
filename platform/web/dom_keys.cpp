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
    {"Escape", Key::ESC},          {"Backspace", Key::BACKSPACE},   {"Tab", Key::TAB},
    {"Enter", Key::ENTER},         {"NumpadEnter", Key::ENTER},     {"F1", Key::F1},
    {"F2", Key::F2},               {"F3", Key::F3},                 {"F4", Key::F4},
    {"F5", Key::F5},               {"F6", Key::F6},                 {"F7", Key::F7},
    {"F8", Key::F8},               {"F9", Key::F9},                 {"F10", Key::F10},
    {"Home", Key::HOME},           {"ArrowUp", Key::UP},            {"PageUp", Key::PG_UP},
    {"ArrowLeft", Key::LEFT},      {"ArrowRight", Key::RIGHT},      {"End", Key::END},
    {"ArrowDown", Key::DOWN},      {"PageDown", Key::PG_DN},         {"Insert", Key::INS},
    {"Delete", Key::DEL},          {"Numpad7", Key::HOME, KEYPAD},  {"Numpad8", Key::UP, KEYPAD},
    {"Numpad9", Key::PG_UP, KEYPAD}, {"Numpad4", Key::LEFT, KEYPAD}, {"Numpad6", Key::RIGHT, KEYPAD},
    {"Numpad1", Key::END, KEYPAD}, {"Numpad2", Key::DOWN, KEYPAD},  {"Numpad3", Key::PG_DN, KEYPAD},
    {"Numpad0", Key::INS, KEYPAD}, {"NumpadDecimal", Key::DEL, KEYPAD},
    {"Digit1", Key::DIGIT1},       {"Digit2", Key::DIGIT2},         {"Digit3", Key::DIGIT3},
    {"Digit4", Key::DIGIT4},       {"Digit5", Key::DIGIT5},         {"Digit6", Key::DIGIT6},
    {"Digit7", Key::DIGIT7},       {"Digit8", Key::DIGIT8},         {"Digit9", Key::DIGIT9},
    {"Digit0", Key::DIGIT0},       {"Minus", Key::MINUS},           {"Equal", Key::EQUALS},
    {"KeyQ", Key::Q},              {"KeyW", Key::W},                {"KeyE", Key::E},
    {"KeyR", Key::R},              {"KeyT", Key::T},                {"KeyY", Key::Y},
    {"KeyU", Key::U},              {"KeyI", Key::I},                {"KeyO", Key::O},
    {"KeyP", Key::P},              {"BracketLeft", Key::LEFT_BRACKET}, {"BracketRight", Key::RIGHT_BRACKET},
    {"KeyA", Key::A},              {"KeyS", Key::S},                {"KeyD", Key::D},
    {"KeyF", Key::F},              {"KeyG", Key::G},                {"KeyH", Key::H},
    {"KeyJ", Key::J},              {"KeyK", Key::K},                {"KeyL", Key::L},
    {"Semicolon", Key::SEMICOLON}, {"Quote", Key::APOSTROPHE},      {"Backquote", Key::GRAVE},
    {"Backslash", Key::BACKSLASH}, {"KeyZ", Key::Z},                {"KeyX", Key::X},
    {"KeyC", Key::C},              {"KeyV", Key::V},                {"KeyB", Key::B},
    {"KeyN", Key::N},              {"KeyM", Key::M},                {"Comma", Key::COMMA},
    {"Period", Key::PERIOD},       {"Slash", Key::SLASH},           {"NumpadMultiply", Key::KEYPAD_MULTIPLY},
    {"Space", Key::SPACE},         {"NumpadSubtract", Key::KEYPAD_MINUS}, {"Numpad5", Key::KEYPAD5},
    {"NumpadAdd", Key::KEYPAD_PLUS},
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
  if (ctrl && !alt && c)
    if (const auto control = ctrl_letter(*c, scan)) return control;
  // A key with a name (the keypad's only with NumLock off, when it types nothing).
  if (entry && has_name(entry->key) && !(entry->keypad && c)) return pc_key(entry->key);
  if (!c || ctrl || alt) return std::nullopt;
  const int cp437 = host::unicode_to_cp437(*c);
  if (cp437 <= 0) return std::nullopt;
  return PcKey{static_cast<std::uint8_t>(cp437), scan};
}

}  // namespace pc::web
