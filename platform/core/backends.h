// The backends a program can run on, by the names DOSVGA_DISPLAY takes.
#pragma once
#include <string>
#include <string_view>

#include "backend.h"

namespace pc {

struct BackendChoice {
  const char* name;  // DOSVGA_DISPLAY=name
  BackendFactory make;
  // Shows on a desktop: with DOSVGA_DISPLAY unset it is tried first where
  // DISPLAY or WAYLAND_DISPLAY names one, and its failures name them.
  bool on_desktop;
};

// The choice of that name; nullptr when there is none.
const BackendChoice* backend_named(std::string_view name);
// The first choice that shows on a desktop; nullptr when there is none.
const BackendChoice* desktop_backend();
// The names, for a message: "headless and window".
std::string backend_names();

}  // namespace pc
