/*
 * Turns environment variables into one checked Settings value. A table pairs each variable's name
 * with a parser and the wording of its error; read_settings walks it in order and stops at the
 * first value a parser refuses. settings() does this on its first call, after warning about
 * unknown names, and hands out the same object from then on. The name list and the unknown-name
 * check walk the same table, so a new row reaches them too.
 */
#include "core/settings.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/backends.h"
#include "printable_name.h"

namespace pc {
namespace {

bool parse_display(const std::string& v, Settings& s) {
  if (!backend_named(v)) return false;
  s.display = v;
  return true;
}

bool parse_scale(const std::string& v, Settings& s) {
  // Digits only: no sign, no blanks, no fraction; the range before any int.
  if (v.empty() || v.size() > 3 || v.find_first_not_of("0123456789") != std::string::npos) return false;
  // At most three digits get here, so atoi cannot overflow: "007" gives 7, and "0" is left to the
  // range check.
  const int n = std::atoi(v.c_str());
  if (n < 1 || n > MAX_SCALE) return false;
  s.scale = n;
  return true;
}

bool parse_idle_limit(const std::string& v, Settings& s) {
  char* end = nullptr;
  errno = 0;
  const double seconds = std::strtod(v.c_str(), &end);
  // Trailing text is refused because `end` stops at it, as at the s of "30s". The range is a
  // negated test so that NaN, which fails both comparisons, is refused too.
  if (errno != 0 || *end != '\0' || !(seconds >= 0 && seconds <= MAX_IDLE_LIMIT_S)) return false;
  s.idle_limit_s = seconds;
  return true;
}

bool take_text(std::string Settings::*field, const std::string& v, Settings& s) {
  s.*field = v;
  return true;
}

struct Setting {
  const char* name;
  const char* takes;  // what the message asks for (%d: `most`, %s: the backends)
  bool (*parse)(const std::string& value, Settings& s);
  // Only fills in %d in the message; the parsers compare with the constants themselves, so row and
  // parser must name the same limit.
  int most = 0;  // the largest value a number may have
};

// clang-format off
const Setting SETTINGS[] = {
    {"DOSVGA_DISPLAY", "the choices are %s", parse_display},
    {"DOSVGA_SCALE", "give the window's size as a whole number from 1 to %d", parse_scale, MAX_SCALE},
    {"DOSVGA_KEYS", "", [](const std::string& v, Settings& s) { return take_text(&Settings::keys, v, s); }},
    {"DOSVGA_SNAPSHOT", "", [](const std::string& v, Settings& s) { return take_text(&Settings::snapshot_dir, v, s); }},
    {"DOSVGA_IDLE_LIMIT", "give the seconds as a number from 0 to %d, e.g. 30", parse_idle_limit, MAX_IDLE_LIMIT_S},
    {"DOSVGA_RECORD", "", [](const std::string& v, Settings& s) { return take_text(&Settings::record, v, s); }},
    {"DOSVGA_SPEAKER_LOG", "", [](const std::string& v, Settings& s) { return take_text(&Settings::speaker_log, v, s); }},
};
// clang-format on

const char* from_environment(const char* name) { return std::getenv(name); }

}  // namespace

// `out` is assigned only once every value has passed; on failure it keeps its old contents and
// `error` is set.
bool read_settings(const char* (*lookup)(const char* name), Settings& out, std::string& error) {
  Settings s;
  // A key script that is set but empty still means: no keys to wait for.
  s.keys_set = lookup("DOSVGA_KEYS") != nullptr;
  for (const Setting& setting : SETTINGS) {
    const char* value = lookup(setting.name);
    // Skipping an empty value keeps the default. Passed on, "" would make parse_idle_limit store
    // 0, since strtod converts nothing and leaves `end` at the terminator.
    if (!value || *value == '\0') continue;
    if (!setting.parse(value, s)) {
      std::string takes = setting.takes;
      if (const auto at = takes.find("%d"); at != std::string::npos) takes.replace(at, 2, std::to_string(setting.most));
      if (const auto at = takes.find("%s"); at != std::string::npos) takes.replace(at, 2, backend_names());
      error = std::string(setting.name) + "=" + host::printable_name(value) + ": " + takes;
      return false;
    }
  }
  out = s;
  return true;
}

std::vector<std::string> setting_names() {
  std::vector<std::string> names;
  for (const Setting& setting : SETTINGS) names.push_back(setting.name);
  return names;
}

std::vector<std::string> unknown_settings(const char* const* environment) {
  static constexpr char PREFIX[] = "DOSVGA_";
  std::vector<std::string> unknown;
  for (const char* const* entry = environment; entry && *entry; ++entry) {
    // sizeof counts the terminating zero, so 7 characters are compared.
    if (std::strncmp(*entry, PREFIX, sizeof PREFIX - 1) != 0) continue;
    // "DOSVGA_SCAEL=2" gives "DOSVGA_SCAEL"; an entry without "=" is taken whole.
    const std::string name(*entry, std::strcspn(*entry, "="));
    bool known = false;
    for (const Setting& setting : SETTINGS) known = known || name == setting.name;
    if (!known) unknown.push_back(host::printable_name(name));
  }
  return unknown;
}

void refuse_setup(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
  std::exit(2);
}

const Settings& settings() {
  // A bad value exits inside this initializer, so no caller receives settings that failed the
  // check.
  static const Settings checked = [] {
    // A misspelt name would otherwise be silently without effect.
    for (const std::string& name : unknown_settings(environ)) {
      std::string known;
      for (const Setting& setting : SETTINGS) known += std::string(known.empty() ? "" : ", ") + setting.name;
      std::fprintf(stderr, "%s: %s is not a setting of the emulated PC, which takes %s (dosvga(7)).\n",
                   program_invocation_short_name, name.c_str(), known.c_str());
    }
    Settings s;
    std::string error;
    if (!read_settings(from_environment, s, error)) { refuse_setup(error); }
    return s;
  }();
  return checked;
}

}  // namespace pc
