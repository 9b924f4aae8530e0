// The browser build's snapshot writer. There is no libpng there: the page
// (web/screenshot.js) makes the PNG from what the native writer takes, the
// frame's indices and its 256 colours in 8 bits, and keeps the text screen's
// lines beside it in text mode. It downloads them as NAME.png and NAME.txt;
// a folder has no place in a download.
#include <cstdint>
#include <string>

#include "core/snapshot.h"
#include "core/text_screen.h"
#include "frame/shown_frame.h"
#include "web/page_calls.h"

namespace pc {

bool save_snapshot(const std::string&, const std::string& name, const ShownFrame& frame, Existing) {
  if (!frame.valid()) return false;
  const std::string text = frame.text_mode() ? text_screen().lines_utf8() : std::string();
  return page_snapshot(name.c_str(), frame.indices(), frame.width(), frame.height(), frame.palette_bytes(), DAC_BYTES,
                       frame.text_mode() ? text.data() : nullptr, static_cast<int>(text.size())) != 0;
}

}  // namespace pc
