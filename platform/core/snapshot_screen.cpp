// The machine's screen as it is now, through the one snapshot writer of the
// build (libpng natively, the page in the browser).
#include "core/snapshot.h"
#include "frame/shown_frame.h"

namespace pc {

bool save_snapshot(const std::string& dir, const std::string& name, const ShownScreen& screen) {
  ShownFrame frame;
  frame.update(screen);
  return save_snapshot(dir, name, frame);
}

}  // namespace pc
