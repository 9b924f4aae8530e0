// PrintScreen: the picture on the monitor as a numbered PNG in the current
// directory, the same palettized image a headless snapshot gives.
#pragma once
#include <initializer_list>
#include <string>

#include "backend.h"
#include "frame/shown_frame.h"

namespace pc::window {

// The first "<stem>-NNN" (host/numbered_name.h) for which no
// "<stem>-NNN<extension>" exists, for each of `extensions`; "" when all are
// taken. Open the file with mode "wbx" (file_writer.h), so a file made
// meanwhile is kept.
std::string free_numbered_name(const std::string& stem, std::initializer_list<const char*> extensions);

// Saves `frame` (and its text, in text mode) as the first free
// "<title in lower case>-NNN.png" and returns that name; on failure returns
// "" and says why in `note`. The machine writes it, never over a file.
std::string save_screenshot(const ShownFrame& frame, const std::string& title, std::string& note, MachineLink& machine);

}  // namespace pc::window
