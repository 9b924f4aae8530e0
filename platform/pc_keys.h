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
  Esc, Backspace, Tab, Enter,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del,
  // Typing keys: their character comes from the host's keyboard layout,
  // only their scan code from here.
  Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0, Minus, Equals,
  Q, W, E, R, T, Y, U, I, O, P, LeftBracket, RightBracket,
  A, S, D, F, G, H, J, K, L, Semicolon, Apostrophe, Grave,
  Backslash, Z, X, C, V, B, N, M, Comma, Period, Slash,
  Space, KeypadMultiply, KeypadMinus, Keypad5, KeypadPlus,
};

struct KeyFacts {
  Key key;
  std::string_view name;  // as written in key scripts, in braces; empty for a typing key
  std::uint8_t ascii;
  std::uint8_t scan;
};

// In the order of `Key`.
inline constexpr KeyFacts PC_KEYS[] = {
    {Key::Esc, "Esc", 27, 0x01},       {Key::Backspace, "Backspace", 8, 0x0E},
    {Key::Tab, "Tab", 9, 0x0F},        {Key::Enter, "Enter", 13, 0x1C},
    {Key::F1, "F1", 0, 0x3B},          {Key::F2, "F2", 0, 0x3C},
    {Key::F3, "F3", 0, 0x3D},          {Key::F4, "F4", 0, 0x3E},
    {Key::F5, "F5", 0, 0x3F},          {Key::F6, "F6", 0, 0x40},
    {Key::F7, "F7", 0, 0x41},          {Key::F8, "F8", 0, 0x42},
    {Key::F9, "F9", 0, 0x43},          {Key::F10, "F10", 0, 0x44},
    {Key::Home, "Home", 0, 0x47},      {Key::Up, "Up", 0, 0x48},
    {Key::PgUp, "PgUp", 0, 0x49},      {Key::Left, "Left", 0, 0x4B},
    {Key::Right, "Right", 0, 0x4D},    {Key::End, "End", 0, 0x4F},
    {Key::Down, "Down", 0, 0x50},      {Key::PgDn, "PgDn", 0, 0x51},
    {Key::Ins, "Ins", 0, 0x52},        {Key::Del, "Del", 0, 0x53},

    {Key::Digit1, "", 0, 0x02},        {Key::Digit2, "", 0, 0x03},
    {Key::Digit3, "", 0, 0x04},        {Key::Digit4, "", 0, 0x05},
    {Key::Digit5, "", 0, 0x06},        {Key::Digit6, "", 0, 0x07},
    {Key::Digit7, "", 0, 0x08},        {Key::Digit8, "", 0, 0x09},
    {Key::Digit9, "", 0, 0x0A},        {Key::Digit0, "", 0, 0x0B},
    {Key::Minus, "", 0, 0x0C},         {Key::Equals, "", 0, 0x0D},
    {Key::Q, "", 0, 0x10},             {Key::W, "", 0, 0x11},
    {Key::E, "", 0, 0x12},             {Key::R, "", 0, 0x13},
    {Key::T, "", 0, 0x14},             {Key::Y, "", 0, 0x15},
    {Key::U, "", 0, 0x16},             {Key::I, "", 0, 0x17},
    {Key::O, "", 0, 0x18},             {Key::P, "", 0, 0x19},
    {Key::LeftBracket, "", 0, 0x1A},   {Key::RightBracket, "", 0, 0x1B},
    {Key::A, "", 0, 0x1E},             {Key::S, "", 0, 0x1F},
    {Key::D, "", 0, 0x20},             {Key::F, "", 0, 0x21},
    {Key::G, "", 0, 0x22},             {Key::H, "", 0, 0x23},
    {Key::J, "", 0, 0x24},             {Key::K, "", 0, 0x25},
    {Key::L, "", 0, 0x26},             {Key::Semicolon, "", 0, 0x27},
    {Key::Apostrophe, "", 0, 0x28},    {Key::Grave, "", 0, 0x29},
    {Key::Backslash, "", 0, 0x2B},     {Key::Z, "", 0, 0x2C},
    {Key::X, "", 0, 0x2D},             {Key::C, "", 0, 0x2E},
    {Key::V, "", 0, 0x2F},             {Key::B, "", 0, 0x30},
    {Key::N, "", 0, 0x31},             {Key::M, "", 0, 0x32},
    {Key::Comma, "", 0, 0x33},         {Key::Period, "", 0, 0x34},
    {Key::Slash, "", 0, 0x35},         {Key::Space, "", 0, 0x39},
    {Key::KeypadMultiply, "", 0, 0x37}, {Key::KeypadMinus, "", 0, 0x4A},
    {Key::Keypad5, "", 0, 0x4C},       {Key::KeypadPlus, "", 0, 0x4E},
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

}  // namespace pc
