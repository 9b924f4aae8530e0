// The text screens that save the object to, and load it from, a dot file.
#pragma once

namespace talmorix {

// The .dot files of the current directory, several names a line, a pause
// after each full screen; nothing at all when there are none.
void ListDotFiles();
void SaveObject();
void LoadObject();
// The object the editor starts with: taken silently when it loads, else the
// load screen as if `filename` had been typed there, with its message.
void LoadStartingObject(const char* filename);

}  // namespace talmorix
