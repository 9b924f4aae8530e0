// The PC keyboard, defined once: every host key that stands for a key of the
// PC, by the USB HID usage that both hosts name it by (SDL's scancodes are
// the usages; a browser's KeyboardEvent.code names them), with its scan code
// and the codes the BIOS gives for it alone and with Shift, Ctrl or Alt.
// Key scripts, the window, the page and the console all take their keys from
// here; key_press.h turns a host's key press into the PC's key.
//
// Scan codes are those of scan code set 1, the PC/XT keyboard's, which the
// AT's controller translates every keyboard to and the BIOS keyboard
// service (INT 16h) hands over in AH. The character codes are those it
// hands over in AL: ASCII for Enter, Esc, Backspace and Tab, 0 for the
// cursor and function keys (getch then gives 0 and, next time, the scan
// code). The codes with Shift, Ctrl and Alt are those of the BIOS of the
// 101-key keyboard, written as it hands them over in AX (scan code high,
// character low): Ctrl+PgDn is 0x7600. The grey cursor keys give the
// keypad's codes, as the BIOS's older service gives them.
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

enum class KeyKind : std::uint8_t {
  // Its character comes from the host's keyboard layout, only its scan code
  // from here (and Ctrl+letter: key_press.h).
  TYPING,
  // Gives its codes below, whatever the layout.
  NAMED,
  // The keypad's digits and point: the digit as the layout types it with
  // NumLock on, its codes below (a cursor key's) when it types nothing.
  KEYPAD,
  // A key of the host only (the window's PrintScreen): none of the PC's.
  HOST,
};

// A BIOS code as AX holds it, scan code high and character low; 0 where the
// BIOS gives none.
using BiosCode = std::uint16_t;
constexpr PcKey from_bios(BiosCode code) {
  return {static_cast<std::uint8_t>(code & 0xFF), static_cast<std::uint8_t>(code >> 8)};
}

struct KeyRow {
  std::uint8_t usage;     // USB HID usage, keyboard page
  std::string_view code;  // KeyboardEvent.code of the same key
  KeyKind kind;
  std::string_view name;  // in key scripts, in braces; empty for none
  std::uint8_t scan;
  std::uint8_t ascii = 0;  // NAMED and KEYPAD: the character code alone
  BiosCode shift = 0, ctrl = 0, alt = 0;
};

constexpr KeyKind TYPING = KeyKind::TYPING, NAMED = KeyKind::NAMED, KEYPAD = KeyKind::KEYPAD, HOST = KeyKind::HOST;

// In the order of the usages: usage, code, kind, script name, scan code,
// character, and the BIOS's codes with Shift, Ctrl and Alt.
inline constexpr KeyRow PC_KEYS[] = {
    {0x04, "KeyA", TYPING, "", 0x1E},
    {0x05, "KeyB", TYPING, "", 0x30},
    {0x06, "KeyC", TYPING, "", 0x2E},
    {0x07, "KeyD", TYPING, "", 0x20},
    {0x08, "KeyE", TYPING, "", 0x12},
    {0x09, "KeyF", TYPING, "", 0x21},
    {0x0A, "KeyG", TYPING, "", 0x22},
    {0x0B, "KeyH", TYPING, "", 0x23},
    {0x0C, "KeyI", TYPING, "", 0x17},
    {0x0D, "KeyJ", TYPING, "", 0x24},
    {0x0E, "KeyK", TYPING, "", 0x25},
    {0x0F, "KeyL", TYPING, "", 0x26},
    {0x10, "KeyM", TYPING, "", 0x32},
    {0x11, "KeyN", TYPING, "", 0x31},
    {0x12, "KeyO", TYPING, "", 0x18},
    {0x13, "KeyP", TYPING, "", 0x19},
    {0x14, "KeyQ", TYPING, "", 0x10},
    {0x15, "KeyR", TYPING, "", 0x13},
    {0x16, "KeyS", TYPING, "", 0x1F},
    {0x17, "KeyT", TYPING, "", 0x14},
    {0x18, "KeyU", TYPING, "", 0x16},
    {0x19, "KeyV", TYPING, "", 0x2F},
    {0x1A, "KeyW", TYPING, "", 0x11},
    {0x1B, "KeyX", TYPING, "", 0x2D},
    {0x1C, "KeyY", TYPING, "", 0x15},
    {0x1D, "KeyZ", TYPING, "", 0x2C},
    {0x1E, "Digit1", TYPING, "", 0x02},
    {0x1F, "Digit2", TYPING, "", 0x03},
    {0x20, "Digit3", TYPING, "", 0x04},
    {0x21, "Digit4", TYPING, "", 0x05},
    {0x22, "Digit5", TYPING, "", 0x06},
    {0x23, "Digit6", TYPING, "", 0x07},
    {0x24, "Digit7", TYPING, "", 0x08},
    {0x25, "Digit8", TYPING, "", 0x09},
    {0x26, "Digit9", TYPING, "", 0x0A},
    {0x27, "Digit0", TYPING, "", 0x0B},
    {0x28, "Enter", NAMED, "Enter", 0x1C, 13, 0x1C0D, 0x1C0A, 0x1C00},
    {0x29, "Escape", NAMED, "Esc", 0x01, 27, 0x011B, 0x011B, 0x0100},
    {0x2A, "Backspace", NAMED, "Backspace", 0x0E, 8, 0x0E08, 0x0E7F, 0x0E00},
    {0x2B, "Tab", NAMED, "Tab", 0x0F, 9, 0x0F00, 0x9400, 0xA500},
    {0x2C, "Space", TYPING, "", 0x39},
    {0x2D, "Minus", TYPING, "", 0x0C},
    {0x2E, "Equal", TYPING, "", 0x0D},
    {0x2F, "BracketLeft", TYPING, "", 0x1A},
    {0x30, "BracketRight", TYPING, "", 0x1B},
    {0x31, "Backslash", TYPING, "", 0x2B},
    {0x33, "Semicolon", TYPING, "", 0x27},
    {0x34, "Quote", TYPING, "", 0x28},
    {0x35, "Backquote", TYPING, "", 0x29},
    {0x36, "Comma", TYPING, "", 0x33},
    {0x37, "Period", TYPING, "", 0x34},
    {0x38, "Slash", TYPING, "", 0x35},
    {0x3A, "F1", NAMED, "F1", 0x3B, 0, 0x5400, 0x5E00, 0x6800},
    {0x3B, "F2", NAMED, "F2", 0x3C, 0, 0x5500, 0x5F00, 0x6900},
    {0x3C, "F3", NAMED, "F3", 0x3D, 0, 0x5600, 0x6000, 0x6A00},
    {0x3D, "F4", NAMED, "F4", 0x3E, 0, 0x5700, 0x6100, 0x6B00},
    {0x3E, "F5", NAMED, "F5", 0x3F, 0, 0x5800, 0x6200, 0x6C00},
    {0x3F, "F6", NAMED, "F6", 0x40, 0, 0x5900, 0x6300, 0x6D00},
    {0x40, "F7", NAMED, "F7", 0x41, 0, 0x5A00, 0x6400, 0x6E00},
    {0x41, "F8", NAMED, "F8", 0x42, 0, 0x5B00, 0x6500, 0x6F00},
    {0x42, "F9", NAMED, "F9", 0x43, 0, 0x5C00, 0x6600, 0x7000},
    {0x43, "F10", NAMED, "F10", 0x44, 0, 0x5D00, 0x6700, 0x7100},
    {0x46, "PrintScreen", HOST, "", 0},
    {0x49, "Insert", NAMED, "Ins", 0x52, 0, 0x5200, 0x9200, 0xA200},
    {0x4A, "Home", NAMED, "Home", 0x47, 0, 0x4700, 0x7700, 0x9700},
    {0x4B, "PageUp", NAMED, "PgUp", 0x49, 0, 0x4900, 0x8400, 0x9900},
    {0x4C, "Delete", NAMED, "Del", 0x53, 0, 0x5300, 0x9300, 0xA300},
    {0x4D, "End", NAMED, "End", 0x4F, 0, 0x4F00, 0x7500, 0x9F00},
    {0x4E, "PageDown", NAMED, "PgDn", 0x51, 0, 0x5100, 0x7600, 0xA100},
    {0x4F, "ArrowRight", NAMED, "Right", 0x4D, 0, 0x4D00, 0x7400, 0x9D00},
    {0x50, "ArrowLeft", NAMED, "Left", 0x4B, 0, 0x4B00, 0x7300, 0x9B00},
    {0x51, "ArrowDown", NAMED, "Down", 0x50, 0, 0x5000, 0x9100, 0xA000},
    {0x52, "ArrowUp", NAMED, "Up", 0x48, 0, 0x4800, 0x8D00, 0x9800},
    {0x55, "NumpadMultiply", TYPING, "", 0x37},
    {0x56, "NumpadSubtract", TYPING, "", 0x4A},
    {0x57, "NumpadAdd", TYPING, "", 0x4E},
    // The keypad's Enter is Enter; Alt with it has a code of its own.
    {0x58, "NumpadEnter", NAMED, "", 0x1C, 13, 0x1C0D, 0x1C0A, 0xA600},
    // Without NumLock the keypad's digits are cursor keys. Shift with them
    // is the host's NumLock turned round: it types the digit, or not.
    {0x59, "Numpad1", KEYPAD, "", 0x4F, 0, 0x4F00, 0x7500},
    {0x5A, "Numpad2", KEYPAD, "", 0x50, 0, 0x5000, 0x9100},
    {0x5B, "Numpad3", KEYPAD, "", 0x51, 0, 0x5100, 0x7600},
    {0x5C, "Numpad4", KEYPAD, "", 0x4B, 0, 0x4B00, 0x7300},
    {0x5D, "Numpad5", TYPING, "", 0x4C},
    {0x5E, "Numpad6", KEYPAD, "", 0x4D, 0, 0x4D00, 0x7400},
    {0x5F, "Numpad7", KEYPAD, "", 0x47, 0, 0x4700, 0x7700},
    {0x60, "Numpad8", KEYPAD, "", 0x48, 0, 0x4800, 0x8D00},
    {0x61, "Numpad9", KEYPAD, "", 0x49, 0, 0x4900, 0x8400},
    {0x62, "Numpad0", KEYPAD, "", 0x52, 0, 0x5200, 0x9200},
    {0x63, "NumpadDecimal", KEYPAD, "", 0x53, 0, 0x5300, 0x9300},
};

static_assert(
    [] {
      for (std::size_t i = 1; i < std::size(PC_KEYS); ++i)
        if (PC_KEYS[i - 1].usage >= PC_KEYS[i].usage) return false;
      return true;
    }(),
    "PC_KEYS is in the order of the usages, each once");

// The row of a usage (an SDL scancode), or nullptr.
constexpr const KeyRow* key_by_usage(int usage) {
  for (const KeyRow& row : PC_KEYS)
    if (row.usage == usage) return &row;
  return nullptr;
}

// The row of a KeyboardEvent.code, or nullptr.
constexpr const KeyRow* key_by_code(std::string_view code) {
  for (const KeyRow& row : PC_KEYS)
    if (row.code == code) return &row;
  return nullptr;
}

// The key alone.
constexpr PcKey plain_key(const KeyRow& row) { return {row.ascii, row.scan}; }

// The key a script names: Enter, Esc, Backspace, Tab, Up, Down, Left,
// Right, Home, End, PgUp, PgDn, Ins, Del, F1..F10 (case as written).
constexpr std::optional<PcKey> named_key(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (const KeyRow& row : PC_KEYS)
    if (row.name == name) return plain_key(row);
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
