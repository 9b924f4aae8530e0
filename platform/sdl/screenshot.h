// PrintScreen: the picture on the monitor as a numbered PNG in the current
// directory, the same palettized image a headless snapshot gives.
#pragma once
#include <string>

#include "frame/shown_frame.h"

namespace pc::window {

// Saves `frame` as the first free "<title in lower case>-NNN.png" and
// returns that name; on failure returns "" and says why in `note`.
// `save` writes the snapshot (backend.h's WindowOptions).
std::string save_screenshot(const ShownFrame& frame, const std::string& title, std::string& note,
                            bool (*save)(const std::string& dir, const std::string& name, const ShownFrame& frame));

}  // namespace pc::window
