// The PC keyboard, defined once: every key a host key can stand for, its
// scan code and the character code the BIOS gives with it. Key scripts,
// the window's key table, a browser's key table and the console all take
// their keys from here.
//
// Scan codes are those of scan code set 1, the PC/XT keyboard's, which the
// AT's controller translates every keyboard to and the BIOS keyboard
// service (INT 16h) hands over in AH. The character codes are those it
// hands over in AL: ASCII for Enter, Esc, Backspace and Tab, 0 for the
// cursor and function keys (getch then gives 0 and, next time, the scan
// code). The keypad's cursor keys (NumLock off) are the same keys as
// Home, Up, ...: the BIOS gives both the same codes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pc {

// A key as the BIOS stores it. `ascii` 0 means a key without a character:
// getch() then gives 0 and, at the next call, `scan`.
struct PcKey {
  std::uint8_t ascii;
  std::uint8_t scan;
};

enum class Key : std::uint8_t {
  // Keys with a name: they give their codes below, whatever the layout.
  ESC, BACKSPACE, TAB, ENTER,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  HOME, UP, PG_UP, LEFT, RIGHT, END, DOWN, PG_DN, INS, DEL,
  // Typing keys: their character comes from the host's keyboard layout,
  // only their scan code from here.
  DIGIT1, DIGIT2, DIGIT3, DIGIT4, DIGIT5, DIGIT6, DIGIT7, DIGIT8, DIGIT9, DIGIT0, MINUS, EQUALS,
  Q, W, E, R, T, Y, U, I, O, P, LEFT_BRACKET, RIGHT_BRACKET,
  A, S, D, F, G, H, J, K, L, SEMICOLON, APOSTROPHE, GRAVE,
  BACKSLASH, Z, X, C, V, B, N, M, COMMA, PERIOD, SLASH,
  SPACE, KEYPAD_MULTIPLY, KEYPAD_MINUS, KEYPAD5, KEYPAD_PLUS,
};

struct KeyFacts {
  Key key;
  std::string_view name;  // as written in key scripts, in braces; empty for a typing key
  std::uint8_t ascii;
  std::uint8_t scan;
};

// In the order of `Key`: key, script name, character code, scan code.
inline constexpr KeyFacts PC_KEYS[] = {
    {Key::ESC,            "Esc",       27, 0x01},
    {Key::BACKSPACE,      "Backspace", 8,  0x0E},
    {Key::TAB,            "Tab",       9,  0x0F},
    {Key::ENTER,          "Enter",     13, 0x1C},
    {Key::F1,             "F1",        0,  0x3B},
    {Key::F2,             "F2",        0,  0x3C},
    {Key::F3,             "F3",        0,  0x3D},
    {Key::F4,             "F4",        0,  0x3E},
    {Key::F5,             "F5",        0,  0x3F},
    {Key::F6,             "F6",        0,  0x40},
    {Key::F7,             "F7",        0,  0x41},
    {Key::F8,             "F8",        0,  0x42},
    {Key::F9,             "F9",        0,  0x43},
    {Key::F10,            "F10",       0,  0x44},
    {Key::HOME,           "Home",      0,  0x47},
    {Key::UP,             "Up",        0,  0x48},
    {Key::PG_UP,          "PgUp",      0,  0x49},
    {Key::LEFT,           "Left",      0,  0x4B},
    {Key::RIGHT,          "Right",     0,  0x4D},
    {Key::END,            "End",       0,  0x4F},
    {Key::DOWN,           "Down",      0,  0x50},
    {Key::PG_DN,          "PgDn",      0,  0x51},
    {Key::INS,            "Ins",       0,  0x52},
    {Key::DEL,            "Del",       0,  0x53},

    {Key::DIGIT1,         "",          0,  0x02},
    {Key::DIGIT2,         "",          0,  0x03},
    {Key::DIGIT3,         "",          0,  0x04},
    {Key::DIGIT4,         "",          0,  0x05},
    {Key::DIGIT5,         "",          0,  0x06},
    {Key::DIGIT6,         "",          0,  0x07},
    {Key::DIGIT7,         "",          0,  0x08},
    {Key::DIGIT8,         "",          0,  0x09},
    {Key::DIGIT9,         "",          0,  0x0A},
    {Key::DIGIT0,         "",          0,  0x0B},
    {Key::MINUS,          "",          0,  0x0C},
    {Key::EQUALS,         "",          0,  0x0D},
    {Key::Q,              "",          0,  0x10},
    {Key::W,              "",          0,  0x11},
    {Key::E,              "",          0,  0x12},
    {Key::R,              "",          0,  0x13},
    {Key::T,              "",          0,  0x14},
    {Key::Y,              "",          0,  0x15},
    {Key::U,              "",          0,  0x16},
    {Key::I,              "",          0,  0x17},
    {Key::O,              "",          0,  0x18},
    {Key::P,              "",          0,  0x19},
    {Key::LEFT_BRACKET,   "",          0,  0x1A},
    {Key::RIGHT_BRACKET,  "",          0,  0x1B},
    {Key::A,              "",          0,  0x1E},
    {Key::S,              "",          0,  0x1F},
    {Key::D,              "",          0,  0x20},
    {Key::F,              "",          0,  0x21},
    {Key::G,              "",          0,  0x22},
    {Key::H,              "",          0,  0x23},
    {Key::J,              "",          0,  0x24},
    {Key::K,              "",          0,  0x25},
    {Key::L,              "",          0,  0x26},
    {Key::SEMICOLON,      "",          0,  0x27},
    {Key::APOSTROPHE,     "",          0,  0x28},
    {Key::GRAVE,          "",          0,  0x29},
    {Key::BACKSLASH,      "",          0,  0x2B},
    {Key::Z,              "",          0,  0x2C},
    {Key::X,              "",          0,  0x2D},
    {Key::C,              "",          0,  0x2E},
    {Key::V,              "",          0,  0x2F},
    {Key::B,              "",          0,  0x30},
    {Key::N,              "",          0,  0x31},
    {Key::M,              "",          0,  0x32},
    {Key::COMMA,          "",          0,  0x33},
    {Key::PERIOD,         "",          0,  0x34},
    {Key::SLASH,          "",          0,  0x35},
    {Key::SPACE,          "",          0,  0x39},
    {Key::KEYPAD_MULTIPLY,"",          0,  0x37},
    {Key::KEYPAD_MINUS,   "",          0,  0x4A},
    {Key::KEYPAD5,        "",          0,  0x4C},
    {Key::KEYPAD_PLUS,    "",          0,  0x4E},
};

static_assert([] {
  for (std::size_t i = 0; i < std::size(PC_KEYS); ++i)
    if (static_cast<std::size_t>(PC_KEYS[i].key) != i) return false;
  return true;
}(), "PC_KEYS is in the order of Key");

constexpr const KeyFacts& key_facts(Key key) { return PC_KEYS[static_cast<std::size_t>(key)]; }
constexpr PcKey pc_key(Key key) { return {key_facts(key).ascii, key_facts(key).scan}; }
constexpr bool has_name(Key key) { return !key_facts(key).name.empty(); }

// The key a script names: Enter, Esc, Backspace, Tab, Up, Down, Left,
// Right, Home, End, PgUp, PgDn, Ins, Del, F1..F10 (case as written).
constexpr std::optional<PcKey> named_key(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (const KeyFacts& facts : PC_KEYS)
    if (facts.name == name) return PcKey{facts.ascii, facts.scan};
  return std::nullopt;
}

// Ctrl and a letter key: the control character 1-26, whichever letter the
// host's layout puts on the key (a-z or A-Z), with the key's scan code.
constexpr std::optional<PcKey> ctrl_letter(char32_t letter, std::uint8_t scan) {
  const char32_t lower = letter | 0x20;
  if (lower < U'a' || lower > U'z') return std::nullopt;
  return PcKey{static_cast<std::uint8_t>(lower - U'a' + 1), scan};
}

}  // namespace pc
