// The text screens that save the object to, and load it from, a dot file.
#pragma once

namespace talmorix {

// The .dot files of the current directory, several names a line, a pause
// after each full screen; nothing at all when there are none.
void ListDotFiles();
void SaveObject();
void LoadObject();

}  // namespace talmorix
