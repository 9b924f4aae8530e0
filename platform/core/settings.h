// The DOSVGA_ settings, all read and checked in one place when the machine
// starts: a value that cannot be used ends the program with status 2 and a
// message naming the setting and what it takes. An empty value is unset.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "screen.h"
#include "time_units.h"

namespace pc {

struct Settings {
  std::string display;       // DOSVGA_DISPLAY: "" or a name of core/backends.h's table
  int scale = 0;             // DOSVGA_SCALE: 0 for the window's default
  bool keys_set = false;     // DOSVGA_KEYS given (even empty)
  std::string keys;          // DOSVGA_KEYS
  std::string snapshot_dir;  // DOSVGA_SNAPSHOT
  double idle_limit_s = 30;  // DOSVGA_IDLE_LIMIT
  std::string record;        // DOSVGA_RECORD
  std::string speaker_log;   // DOSVGA_SPEAKER_LOG
};

// The largest window scale: the PC's picture times this stays within the
// largest window a display server gives (X11 counts in 16 bits).
constexpr int MAX_SCALE = INT16_MAX / TEXT_PIXEL_WIDTH;

// The longest a headless run may wait for a key once its script is used up.
constexpr int MAX_IDLE_LIMIT_S = MAX_HEADLESS_WAIT_S;

// Ends the program as a setting that cannot be used does: the message,
// after the program's name, and status 2.
[[noreturn]] void refuse_setup(const std::string& message);

// The settings of this run, checked on the first call; a bad one refuses.
const Settings& settings();

// The same check of a given environment lookup, for tests: false and
// `error` (the message) for the first bad value.
bool read_settings(const char* (*lookup)(const char* name), Settings& out, std::string& error);

// The names of the settings, in the order they are checked (man/dosvga.7
// lists them).
std::vector<std::string> setting_names();

// The names in `environment` (NAME=value entries, as environ) that begin
// with DOSVGA_ but name no setting: each is one warning at the start.
std::vector<std::string> unknown_settings(const char* const* environment);

}  // namespace pc
