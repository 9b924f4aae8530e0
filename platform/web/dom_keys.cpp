#include "dom_keys.h"

#include "cp437.h"

namespace pc::web {
namespace {

// The one character `key` holds, when it is a single one (not a key name
// such as "Enter" or "ArrowUp").
std::optional<char32_t> single_character(std::string_view key) {
  std::size_t at = 0;
  const std::optional<char32_t> c = host::next_utf8(key, at);
  if (!c || at != key.size()) return std::nullopt;
  return c;
}

}  // namespace

std::optional<PcKey> dom_key(std::string_view code, std::string_view key, Modifiers held) {
  return key_press(key_by_code(code), single_character(key), held);
}

WindowCommand dom_window_command(std::string_view code, Modifiers held) {
  const KeyRow* row = key_by_code(code);
  return row ? window_command(row->usage, held) : WindowCommand::NONE;
}

}  // namespace pc::web
