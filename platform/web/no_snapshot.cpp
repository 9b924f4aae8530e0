// The browser build has no libpng: the page's screenshot button makes the
// PNG from the canvas. A snapshot asked for through the settings says so.
#include <cstdio>

#include "core/snapshot.h"
#include "frame/shown_frame.h"

namespace pc {

bool save_snapshot(const std::string& dir, const std::string& name, const ShownFrame&) {
  std::fprintf(stderr, "%s: no snapshot %s/%s.png in the page: use its screenshot button\n",
               program_invocation_short_name, dir.c_str(), name.c_str());
  return false;
}

bool save_snapshot(const std::string& dir, const std::string& name, const ShownScreen&) {
  return save_snapshot(dir, name, ShownFrame{});
}

}  // namespace pc
