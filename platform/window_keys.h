// The keys that belong to the window (the page's monitor alike) and never
// reach the program, by the same usages as the PC's keys (pc_keys.h), and
// the help that names them. Desktops often take PrintScreen for their own
// screenshot tool; Ctrl+F5 does the same here, as PC emulators have it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "key_press.h"

namespace pc {

enum class WindowCommand : std::uint8_t { NONE, TOGGLE_FULLSCREEN, SCREENSHOT, TOGGLE_RECORDING };

enum class Held : std::uint8_t { NOTHING, CTRL, ALT };  // either of the two

struct WindowKey {
  std::uint8_t usage;
  Held held;
  std::string_view label;  // as the help writes the key
  WindowCommand command;
};

inline constexpr WindowKey WINDOW_KEYS[] = {
    {0x28, Held::ALT, "Alt+Enter", WindowCommand::TOGGLE_FULLSCREEN},
    {0x58, Held::ALT, "", WindowCommand::TOGGLE_FULLSCREEN},  // the keypad's Enter
    {0x46, Held::NOTHING, "PrintScreen", WindowCommand::SCREENSHOT},
    {0x3E, Held::CTRL, "Ctrl+F5", WindowCommand::SCREENSHOT},
    {0x3F, Held::CTRL, "Ctrl+F6", WindowCommand::TOGGLE_RECORDING},
};

struct WindowCommandFacts {
  WindowCommand command;
  std::string_view page_name;  // as the page's script knows it
  std::string_view help;       // what the help says it does
};

inline constexpr WindowCommandFacts WINDOW_COMMANDS[] = {
    {WindowCommand::TOGGLE_FULLSCREEN, "fullscreen", "fullscreen"},
    {WindowCommand::SCREENSHOT, "screenshot", "a screenshot"},
    {WindowCommand::TOGGLE_RECORDING, "record", "starts and stops a GIF recording"},
};

constexpr const WindowKey* window_key(int usage, Modifiers held) {
  for (const WindowKey& key : WINDOW_KEYS) {
    if (key.usage != usage) continue;
    if (key.held == Held::NOTHING || (key.held == Held::CTRL && held.ctrl) || (key.held == Held::ALT && held.alt))
      return &key;
  }
  return nullptr;
}

constexpr WindowCommand window_command(int usage, Modifiers held) {
  const WindowKey* key = window_key(usage, held);
  return key ? key->command : WindowCommand::NONE;
}

constexpr const WindowCommandFacts& command_facts(WindowCommand command) {
  for (const WindowCommandFacts& facts : WINDOW_COMMANDS)
    if (facts.command == command) return facts;
  return WINDOW_COMMANDS[0];
}

// "Alt+Enter fullscreen, PrintScreen or Ctrl+F5 a screenshot, ...", wrapped
// after `prefix` at 78 columns, ending in a full stop and a line break.
inline std::string window_keys_help(std::string_view prefix) {
  std::string words;
  for (const WindowCommandFacts& facts : WINDOW_COMMANDS) {
    std::string keys;
    for (const WindowKey& key : WINDOW_KEYS)
      if (key.command == facts.command && !key.label.empty())
        keys += (keys.empty() ? "" : " or ") + std::string(key.label);
    words += (words.empty() ? "" : ", ") + keys + " " + std::string(facts.help);
  }
  constexpr std::size_t COLUMNS = 78;
  std::string text(prefix), line;
  std::size_t column = text.size();
  for (std::size_t at = 0; at < words.size();) {
    std::size_t end = words.find(' ', at);
    if (end == std::string::npos) end = words.size();
    const std::string_view word = std::string_view(words).substr(at, end - at);
    if (column > 0 && column + 1 + word.size() > COLUMNS) {
      text += '\n';
      column = 0;
    } else if (column > 0) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
    at = end + 1;
  }
  return text + ".\n";
}

}  // namespace pc
