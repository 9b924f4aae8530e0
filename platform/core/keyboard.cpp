#include <deque>

#include "core/keyboard_buffer.h"

namespace pc {
namespace {

std::deque<PcKey> waiting;

struct NamedKey {
  std::string_view name;
  PcKey key;
};
// The one table of the PC keyboard's named keys: character code (0 for
// none) and the key's scan code.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", {13, 0x1C}}, {"Esc", {27, 0x01}},  {"Backspace", {8, 0x0E}}, {"Tab", {9, 0x0F}},
    {"Up", {0, 72}},       {"Down", {0, 80}},    {"Left", {0, 75}},        {"Right", {0, 77}},
    {"Home", {0, 71}},     {"End", {0, 79}},     {"PgUp", {0, 73}},        {"PgDn", {0, 81}},
    {"Ins", {0, 82}},      {"Del", {0, 83}},     {"F1", {0, 59}},          {"F2", {0, 60}},
    {"F3", {0, 61}},       {"F4", {0, 62}},      {"F5", {0, 63}},          {"F6", {0, 64}},
    {"F7", {0, 65}},       {"F8", {0, 66}},      {"F9", {0, 67}},          {"F10", {0, 68}},
};

}  // namespace

bool keyboard_put(PcKey key) {
  if (static_cast<int>(waiting.size()) >= KEYBOARD_BUFFER_KEYS) return false;
  waiting.push_back(key);
  return true;
}

bool keyboard_has_key() { return !waiting.empty(); }
int keyboard_waiting() { return static_cast<int>(waiting.size()); }

std::optional<PcKey> keyboard_take() {
  if (waiting.empty()) return std::nullopt;
  PcKey key = waiting.front();
  waiting.pop_front();
  return key;
}

void keyboard_clear() { waiting.clear(); }

std::optional<PcKey> named_key(std::string_view name) {
  for (const NamedKey& k : kNamedKeys)
    if (k.name == name) return k.key;
  return std::nullopt;
}

}  // namespace pc
