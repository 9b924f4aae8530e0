#include "dom_keys.h"

#include <cstdint>

#include "cp437.h"

namespace pc::web {
namespace {

struct DomKey {
  std::string_view code;  // KeyboardEvent.code: the physical key
  std::string_view pc;    // the PC key it is when it types no character (keyboard.h's names)
};

// Keys without a character. The keypad's keys type their digit when NumLock
// is on (KeyboardEvent.key is then the digit), so they only get here with it off.
constexpr DomKey DOM_KEYS[] = {
    {"Escape", "Esc"},      {"Backspace", "Backspace"}, {"Tab", "Tab"},         {"Enter", "Enter"},
    {"NumpadEnter", "Enter"}, {"F1", "F1"},             {"F2", "F2"},           {"F3", "F3"},
    {"F4", "F4"},           {"F5", "F5"},               {"F6", "F6"},           {"F7", "F7"},
    {"F8", "F8"},           {"F9", "F9"},               {"F10", "F10"},         {"Home", "Home"},
    {"End", "End"},         {"PageUp", "PgUp"},         {"PageDown", "PgDn"},   {"Insert", "Ins"},
    {"Delete", "Del"},      {"ArrowUp", "Up"},          {"ArrowDown", "Down"},  {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"}, {"Numpad7", "Home"},       {"Numpad8", "Up"},      {"Numpad9", "PgUp"},
    {"Numpad4", "Left"},    {"Numpad6", "Right"},       {"Numpad1", "End"},     {"Numpad2", "Down"},
    {"Numpad3", "PgDn"},    {"Numpad0", "Ins"},         {"NumpadDecimal", "Del"},
};

std::optional<PcKey> key_of_code(std::string_view code) {
  for (const DomKey& k : DOM_KEYS)
    if (k.code == code) return named_key(k.pc);
  return std::nullopt;
}

// The one character `key` holds, when it is a single one (not a key name).
std::optional<char32_t> single_character(std::string_view key) {
  std::size_t at = 0;
  const std::optional<char32_t> c = host::next_utf8(key, at);
  if (!c || at != key.size()) return std::nullopt;
  return c;
}

}  // namespace

std::optional<PcKey> dom_key(std::string_view code, std::string_view key, bool ctrl, bool alt) {
  const std::optional<char32_t> c = single_character(key);
  // Ctrl+letter is the control character 1-26; the letter follows the layout.
  if (ctrl && !alt && c) {
    const char32_t lower = *c | 0x20;
    if (lower >= U'a' && lower <= U'z') return PcKey{static_cast<std::uint8_t>(lower - U'a' + 1), 0};
    return std::nullopt;
  }
  // A named key (Enter, Tab, Backspace, Esc) keeps its character code.
  if (!c) return key_of_code(code);
  const int cp437 = host::unicode_to_cp437(*c);
  if (cp437 <= 0) return std::nullopt;
  return PcKey{static_cast<std::uint8_t>(cp437), 0};
}

}  // namespace pc::web
