// Saving the screen as shown: a palettized PNG of the monitor's picture
// (320x240 in the graphics mode, 720x400 in text mode) whose palette is the
// DAC, and in text mode also the text, a line per row in UTF-8.
#pragma once
#include <string>

namespace pc {

class ShownFrame;
class ShownScreen;

// What becomes of a file of the same name: replaced, or kept (and the
// snapshot fails).
enum class Existing { REPLACE, KEEP };

// Writes DIR/NAME.png (and DIR/NAME.txt in text mode), creating DIR if
// needed. On failure, a message on stderr and false.
bool save_snapshot(const std::string& dir, const std::string& name, const ShownFrame& frame,
                   Existing existing = Existing::REPLACE);
// The same of the machine's screen as it is now.
bool save_snapshot(const std::string& dir, const std::string& name, const ShownScreen& screen);

}  // namespace pc
