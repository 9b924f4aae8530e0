// DOSVGA_RECORD=FILE.gif: the recording of everything the monitor shows, on
// the machine's own clock, so a headless run (virtual time) and a window run
// (real time) record alike. The core starts it with the machine, hands it
// each refresh's picture and finishes it when the program ends; the window
// finishes it too when it is closed, since that ends the process at once.
#pragma once
#include <cstdint>
#include <string>

namespace pc {
class ShownScreen;
}

namespace pc::record {

// Records into `path`. A file that cannot be created is a warning on
// standard error and no recording: the program runs as it would without.
void start(const std::string& path);
// Records into the first free "<stem>-NNN.gif" of the current directory,
// never over an existing file (the window's recording key). Returns that
// name, or "" with the reason in `why`.
std::string start_numbered(const std::string& stem, std::string& why);
// The file being recorded into; "" when there is no recording.
const std::string& file();
// The monitor shows `screen` from `time_ns` on (a refresh); a picture equal
// to the last one only lengthens that one.
void refresh(const ShownScreen& screen, std::int64_t time_ns);
// The recording ends at `time_ns`: the last picture is written with its
// delay and the file is made whole. Nothing happens when not recording.
void finish(std::int64_t time_ns);

}  // namespace pc::record
