// The editor's whole run: the banner, the editor until q, the closing line.
#pragma once

namespace talmorix {

// With a `filename`, the editor starts with the object in that file (or,
// when it cannot be loaded, says so as the load screen does).
int Talmorix(const char* filename);

}  // namespace talmorix
