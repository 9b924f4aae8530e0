// The page's key events as the window gives the same keys: the code a
// program reads for each, or none where the key is the browser's.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "dom_keys.h"

namespace {

constexpr bool CTRL = true;

struct Case {
  std::string_view code, key;  // KeyboardEvent.code and .key
  bool ctrl, alt;
  std::optional<pc::PcKey> expected;
};

constexpr pc::PcKey key(int ascii, int scan) {
  return {static_cast<std::uint8_t>(ascii), static_cast<std::uint8_t>(scan)};
}

const Case CASES[] = {
    // Characters as the layout types them, with their key's scan code.
    {"KeyA", "a", false, false, key('a', 0x1E)},
    {"KeyA", "A", false, false, key('A', 0x1E)},
    {"KeyQ", "a", false, false, key('a', 0x10)},  // an AZERTY layout
    {"Space", " ", false, false, key(' ', 0x39)},
    {"Digit2", "\xC3\xA9", false, false, key(0x82, 0x03)},  // é, CP437 0x82
    {"Slash", "?", false, false, key('?', 0x35)},
    {"KeyE", "\xE2\x82\xAC", false, false, std::nullopt},  // € has no CP437 code
    // Keys with a name: their codes, whatever the layout.
    {"Enter", "Enter", false, false, key(13, 0x1C)},
    {"NumpadEnter", "Enter", false, false, key(13, 0x1C)},
    {"Escape", "Escape", false, false, key(27, 0x01)},
    {"Backspace", "Backspace", false, false, key(8, 0x0E)},
    {"Tab", "Tab", false, false, key(9, 0x0F)},
    {"ArrowDown", "ArrowDown", false, false, key(0, 0x50)},
    {"PageDown", "PageDown", false, false, key(0, 0x51)},
    {"Delete", "Delete", false, false, key(0, 0x53)},
    {"F5", "F5", false, false, key(0, 0x3F)},
    {"F10", "F10", false, false, key(0, 0x44)},
    // The keypad: its digit with NumLock on, the cursor key with it off.
    {"Numpad8", "8", false, false, key('8', 0x48)},
    {"Numpad8", "ArrowUp", false, false, key(0, 0x48)},
    {"NumpadDecimal", "Delete", false, false, key(0, 0x53)},
    {"NumpadAdd", "+", false, false, key('+', 0x4E)},
    // Ctrl+letter is 1-26 by the layout's letter.
    {"KeyC", "c", CTRL, false, key(3, 0x2E)},
    {"KeyQ", "A", CTRL, false, key(1, 0x10)},
    {"KeyZ", "z", CTRL, false, key(26, 0x2C)},
    // The browser's and the page's own: nothing for the program.
    {"Digit1", "1", CTRL, false, std::nullopt},
    {"KeyA", "a", false, true, std::nullopt},
    {"F11", "F11", false, false, std::nullopt},
    {"ShiftLeft", "Shift", false, false, std::nullopt},
    {"BracketLeft", "Dead", false, false, std::nullopt},
};

TEST(DomKeys, EachKeyGivesTheWindowsCodes) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.code << " / " << c.key << (c.ctrl ? " +Ctrl" : "") << (c.alt ? " +Alt" : ""));
    const std::optional<pc::PcKey> got = pc::web::dom_key(c.code, c.key, c.ctrl, c.alt);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->ascii, c.expected->ascii);
    EXPECT_EQ(got->scan, c.expected->scan);
  }
}

}  // namespace
