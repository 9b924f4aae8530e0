// The page's key events as the window gives the same keys: the code a
// program reads for each, or none where the key is the browser's; and the
// key table's browser names against the USB usages they stand for.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "dom_keys.h"

namespace {

using pc::Modifiers;

constexpr Modifiers NONE{};
constexpr Modifiers SHIFT{.shift = true};
constexpr Modifiers CTRL{.ctrl = true};
constexpr Modifiers ALT{.alt = true};
constexpr Modifiers META{.meta = true};
constexpr Modifiers CTRL_ALT{.ctrl = true, .alt = true};          // AltGr on Windows
constexpr Modifiers CTRL_SHIFT{.shift = true, .ctrl = true};
constexpr Modifiers OPTION{.alt = true, .alt_graph = true};       // macOS's Option
constexpr Modifiers ALT_GRAPH{.alt_graph = true};                 // AltGr on Linux

struct Case {
  std::string_view code, key;  // KeyboardEvent.code and .key
  Modifiers held;
  std::optional<pc::PcKey> expected;
};

constexpr pc::PcKey key(int ascii, int scan) {
  return {static_cast<std::uint8_t>(ascii), static_cast<std::uint8_t>(scan)};
}

// clang-format off
const Case CASES[] = {
    // Characters as the layout types them, with their key's scan code.
    {"KeyA", "a", NONE, key('a', 0x1E)},
    {"KeyA", "A", SHIFT, key('A', 0x1E)},
    {"KeyQ", "a", NONE, key('a', 0x10)},  // an AZERTY layout
    {"Space", " ", NONE, key(' ', 0x39)},
    {"Digit2", "\xC3\xA9", NONE, key(0x82, 0x03)},  // é, CP437 0x82
    {"Slash", "?", SHIFT, key('?', 0x35)},
    {"IntlBackslash", "<", NONE, key('<', 0)},  // a key the PC lacks still types
    {"KeyE", "\xE2\x82\xAC", NONE, std::nullopt},  // € has no CP437 code
    // The layout's third level: AltGr (Ctrl+Alt on Windows), Option on macOS.
    {"KeyQ", "@", CTRL_ALT, key('@', 0x10)},  // a German layout
    {"Digit8", "[", CTRL_ALT, key('[', 0x09)},
    {"Minus", "\\", CTRL_ALT, key('\\', 0x0C)},
    {"KeyL", "@", OPTION, key('@', 0x26)},   // a German Mac
    {"Digit7", "|", OPTION, key('|', 0x08)},
    {"BracketRight", "~", ALT_GRAPH, key('~', 0x1B)},
    {"KeyC", "c", CTRL_ALT, std::nullopt},  // no character there: a chord
    {"Digit1", "1", CTRL_ALT, std::nullopt},
    // Keys with a name: their codes, whatever the layout.
    {"Enter", "Enter", NONE, key(13, 0x1C)},
    {"NumpadEnter", "Enter", NONE, key(13, 0x1C)},
    {"Escape", "Escape", NONE, key(27, 0x01)},
    {"Backspace", "Backspace", NONE, key(8, 0x0E)},
    {"Tab", "Tab", NONE, key(9, 0x0F)},
    {"ArrowDown", "ArrowDown", NONE, key(0, 0x50)},
    {"PageDown", "PageDown", NONE, key(0, 0x51)},
    {"Delete", "Delete", NONE, key(0, 0x53)},
    {"F5", "F5", NONE, key(0, 0x3F)},
    {"F10", "F10", NONE, key(0, 0x44)},
    // ... and with a modifier the BIOS's own code for it.
    {"PageDown", "PageDown", CTRL, key(0, 0x76)},
    {"PageUp", "PageUp", CTRL, key(0, 0x84)},
    {"Tab", "Tab", SHIFT, key(0, 0x0F)},
    {"F1", "F1", SHIFT, key(0, 0x54)},
    {"F10", "F10", CTRL, key(0, 0x67)},
    {"F2", "F2", ALT, key(0, 0x69)},
    {"Enter", "Enter", CTRL, key(10, 0x1C)},
    {"Backspace", "Backspace", CTRL, key(0x7F, 0x0E)},
    {"ArrowLeft", "ArrowLeft", CTRL, key(0, 0x73)},
    {"Home", "Home", CTRL_SHIFT, key(0, 0x77)},     // Ctrl before Shift
    {"End", "End", CTRL_ALT, key(0, 0x9F)},         // Alt before Ctrl
    {"ArrowUp", "ArrowUp", SHIFT, key(0, 0x48)},    // Shift leaves the grey keys be
    {"Numpad3", "PageDown", CTRL, key(0, 0x76)},
    {"Numpad8", "ArrowUp", ALT, std::nullopt},      // the BIOS has no code for it
    // The keypad: its digit with NumLock on, the cursor key with it off.
    {"Numpad8", "8", NONE, key('8', 0x48)},
    {"Numpad8", "ArrowUp", NONE, key(0, 0x48)},
    {"NumpadDecimal", "Delete", NONE, key(0, 0x53)},
    {"NumpadAdd", "+", NONE, key('+', 0x4E)},
    // Ctrl+letter is 1-26 by the layout's letter.
    {"KeyC", "c", CTRL, key(3, 0x2E)},
    {"KeyQ", "A", CTRL_SHIFT, key(1, 0x10)},
    {"KeyZ", "z", CTRL, key(26, 0x2C)},
    // The browser's, the system's and the page's own: nothing for the program.
    {"Digit1", "1", CTRL, std::nullopt},
    {"KeyA", "a", ALT, std::nullopt},
    {"KeyC", "c", META, std::nullopt},
    {"Enter", "Enter", META, std::nullopt},
    {"KeyQ", "@", Modifiers{.ctrl = true, .alt = true, .meta = true}, std::nullopt},
    {"F11", "F11", NONE, std::nullopt},
    {"PrintScreen", "PrintScreen", NONE, std::nullopt},
    {"ShiftLeft", "Shift", SHIFT, std::nullopt},
    {"BracketLeft", "Dead", NONE, std::nullopt},
};
// clang-format on

std::string shown(Modifiers m) {
  return std::string(m.shift ? "+Shift" : "") + (m.ctrl ? "+Ctrl" : "") + (m.alt ? "+Alt" : "") +
         (m.meta ? "+Meta" : "") + (m.alt_graph ? "+AltGraph" : "");
}

TEST(DomKeys, EachKeyGivesTheWindowsCodes) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.code << " / " << c.key << shown(c.held));
    const std::optional<pc::PcKey> got = pc::web::dom_key(c.code, c.key, c.held);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->ascii, c.expected->ascii);
    EXPECT_EQ(got->scan, c.expected->scan);
  }
}

TEST(DomKeys, WindowKeysAreCommandsAndNeverThePcs) {
  using pc::WindowCommand;
  const struct {
    std::string_view code;
    Modifiers held;
    WindowCommand command;
  } cases[] = {
      {"PrintScreen", NONE, WindowCommand::SCREENSHOT},
      {"F5", CTRL, WindowCommand::SCREENSHOT},
      {"F6", CTRL, WindowCommand::TOGGLE_RECORDING},
      {"Enter", ALT, WindowCommand::TOGGLE_FULLSCREEN},
      {"NumpadEnter", ALT, WindowCommand::TOGGLE_FULLSCREEN},
      {"F5", NONE, WindowCommand::NONE},
      {"F6", ALT, WindowCommand::NONE},
      {"Enter", NONE, WindowCommand::NONE},
      {"Unidentified", ALT, WindowCommand::NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << shown(c.held));
    EXPECT_EQ(pc::web::dom_window_command(c.code, c.held), c.command);
  }
  EXPECT_EQ(pc::window_keys_help("In the window:"),
            "In the window: Alt+Enter fullscreen, PrintScreen or Ctrl+F5 a screenshot,\n"
            "Ctrl+F6 starts and stops a GIF recording.\n");
}

// The manual pages are written by hand: each names every window key there is.
TEST(DomKeys, TheManualPagesNameEveryWindowKey) {
  for (const char* page : {"dosvga.7", "talmorix.1", "kuglario.1"}) {
    std::ifstream in(std::string(MAN_DIR) + "/" + page);
    ASSERT_TRUE(in) << page;
    std::stringstream text;
    text << in.rdbuf();
    for (const pc::WindowKey& key : pc::WINDOW_KEYS) {
      if (key.label.empty()) continue;
      EXPECT_NE(text.str().find(key.label), std::string::npos) << page << ": " << key.label;
    }
  }
}

// The browser's name of a key is the USB usage's, as the UI Events code
// values define them: letters, digits, function keys and the keypad's
// digits in runs, the rest one by one. A row whose name and usage do not
// belong together (two rows' names swapped) fails here.
std::optional<int> usage_of(std::string_view code) {
  auto run = [&](std::string_view prefix, char first, char last, int first_usage) -> std::optional<int> {
    if (code.size() != prefix.size() + 1 || code.substr(0, prefix.size()) != prefix) return std::nullopt;
    const char c = code.back();
    if (c < first || c > last) return std::nullopt;
    return first_usage + (c - first);
  };
  if (auto u = run("Key", 'A', 'Z', 0x04)) return u;
  if (code == "Digit0") return 0x27;
  if (auto u = run("Digit", '1', '9', 0x1E)) return u;
  if (auto u = run("F", '1', '9', 0x3A)) return u;
  if (code == "Numpad0") return 0x62;
  if (auto u = run("Numpad", '1', '9', 0x59)) return u;
  const struct {
    std::string_view code;
    int usage;
  // clang-format off
  } others[] = {
      {"Enter", 0x28}, {"Escape", 0x29}, {"Backspace", 0x2A}, {"Tab", 0x2B}, {"Space", 0x2C},
      {"Minus", 0x2D}, {"Equal", 0x2E}, {"BracketLeft", 0x2F}, {"BracketRight", 0x30},
      {"Backslash", 0x31}, {"Semicolon", 0x33}, {"Quote", 0x34}, {"Backquote", 0x35},
      {"Comma", 0x36}, {"Period", 0x37}, {"Slash", 0x38}, {"F10", 0x43}, {"PrintScreen", 0x46},
      {"Insert", 0x49}, {"Home", 0x4A}, {"PageUp", 0x4B}, {"Delete", 0x4C}, {"End", 0x4D},
      {"PageDown", 0x4E}, {"ArrowRight", 0x4F}, {"ArrowLeft", 0x50}, {"ArrowDown", 0x51},
      {"ArrowUp", 0x52}, {"NumpadMultiply", 0x55}, {"NumpadSubtract", 0x56}, {"NumpadAdd", 0x57},
      {"NumpadEnter", 0x58}, {"NumpadDecimal", 0x63},
  };
  // clang-format on
  for (const auto& o : others)
    if (o.code == code) return o.usage;
  return std::nullopt;
}

TEST(DomKeys, EveryRowsBrowserNameIsItsUsages) {
  for (const pc::KeyRow& row : pc::PC_KEYS) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(usage_of(row.code), std::optional<int>(row.usage));
    EXPECT_EQ(pc::key_by_code(row.code), &row);
  }
}

}  // namespace
