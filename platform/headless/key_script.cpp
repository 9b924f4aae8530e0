/*
 * Turns a key script into a list of items in one pass from left to right and gives up at the first
 * mistake. The scan hands the text between two braces to parse_braced, which tries key names first
 * and then the words wait and snap. Characters outside braces are decoded from UTF-8 and become
 * CP437 key codes. Whoever gets nullopt from parse_key_script finds the reason in `error`.
 */
#include "headless/key_script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "cp437.h"
#include "printable_name.h"
#include "time_units.h"

namespace pc {
namespace {

// "250ms", "2s", "1.5s" -> nanoseconds.
std::optional<std::int64_t> parse_duration(std::string_view text) {
  // "1.5s" splits at 3 into 1.5 and "s"; a missing number or a sign gives 0, a missing unit npos.
  std::size_t unit = text.find_first_not_of("0123456789.");
  if (unit == 0 || unit == std::string_view::npos) return std::nullopt;
  std::string number(text.substr(0, unit));
  std::string_view suffix = text.substr(unit);
  if (number.front() == '.' || number.back() == '.' || number.find('.') != number.rfind('.')) return std::nullopt;
  double seconds = std::strtod(number.c_str(), nullptr);
  if (suffix == "ms")
    seconds /= 1000;
  else if (suffix != "s")
    return std::nullopt;
  // Tested before the rounding, so digits too many for a double, which strtod makes infinite,
  // never reach llround.
  if (!(seconds <= MAX_HEADLESS_WAIT_S)) return std::nullopt;
  return static_cast<std::int64_t>(std::llround(seconds * NS_PER_SECOND));
}

// With no slash allowed a name cannot lead into another folder, and the ban on a leading dot rules
// out "..".
bool good_snap_name(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
  return true;
}

std::optional<ScriptItem> parse_braced(std::string_view body, std::string& error) {
  std::string shown = host::printable_name(body);
  shown.insert(shown.begin(), '{');
  shown.push_back('}');
  if (auto key = named_key(body)) return ScriptItem{ScriptItem::TYPE_KEY, *key, 0, {}};
  std::size_t space = body.find(' ');
  std::string_view word = body.substr(0, space);
  std::string_view argument = space == std::string_view::npos ? std::string_view{} : body.substr(space + 1);
  if (word == "wait") {
    if (auto ns = parse_duration(argument)) return ScriptItem{ScriptItem::WAIT, {}, *ns, {}};
    error = "malformed item " + shown + ": write {wait 250ms} or {wait 2s}, at most " +
            std::to_string(MAX_HEADLESS_WAIT_S) + "s";
    return std::nullopt;
  }
  if (word == "snap") {
    if (good_snap_name(argument)) return ScriptItem{ScriptItem::SNAP, {}, 0, std::string(argument)};
    error = "malformed item " + shown + ": write {snap NAME}, NAME of letters, digits, '-', '_' and '.'";
    return std::nullopt;
  }
  error = "unknown item " + shown;
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<ScriptItem>> parse_key_script(std::string_view script, std::string& error) {
  std::vector<ScriptItem> items;
  auto type = [&items](std::uint8_t c) { items.push_back(ScriptItem{ScriptItem::TYPE_KEY, {c, 0}, 0, {}}); };
  std::size_t at = 0;
  while (at < script.size()) {
    // Doubled braces come before items: "{{Enter}" types a brace and five letters, then fails on
    // the lone brace at character 8.
    if (script.compare(at, 2, "{{") == 0 || script.compare(at, 2, "}}") == 0) {
      type(static_cast<std::uint8_t>(script[at]));
      at += 2;
    } else if (script[at] == '{') {
      std::size_t end = script.find('}', at);
      std::size_t next_open = script.find('{', at + 1);
      // "{wait {Enter}" has its next opening brace at 6, before the closing one at 12, so only
      // "{wait " is blamed.
      if (end == std::string_view::npos || next_open < end) {
        error = "unterminated item \"" + host::printable_name(script.substr(at, next_open - at)) + '"';
        return std::nullopt;
      }
      auto item = parse_braced(script.substr(at + 1, end - at - 1), error);
      if (!item) return std::nullopt;
      items.push_back(*item);
      at = end + 1;
    } else if (script[at] == '}') {
      error = "a lone \"}\" at character " + std::to_string(at + 1) + ": write }} for a brace";
      return std::nullopt;
    } else {
      std::size_t start = at;
      const auto u = host::next_utf8(script, at);
      const int code = u ? host::unicode_to_cp437(*u) : -1;
      // Refuses a NUL as well as -1; é passes as U+00E9 and types 0x82.
      if (code <= 0) {
        // A broken byte is shown escaped, never raw on the user's terminal.
        error = '"' + host::printable_name(script.substr(start, at - start)) +
                "\" is no key of the PC (not in code page 437)";
        return std::nullopt;
      }
      type(static_cast<std::uint8_t>(code));
    }
  }
  return items;
}

}  // namespace pc
