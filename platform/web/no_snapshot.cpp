// The browser build has no libpng: the page's screenshot button makes the
// PNG from the canvas. A snapshot asked for through the settings says so.
#include <cstdio>

#include "core/snapshot.h"

namespace pc {

namespace {

bool refuse(const std::string& dir, const std::string& name) {
  std::fprintf(stderr, "%s: no snapshot %s/%s.png in the page: use its screenshot button\n",
               program_invocation_short_name, dir.c_str(), name.c_str());
  return false;
}

}  // namespace

bool save_snapshot(const std::string& dir, const std::string& name, const ShownFrame&, Existing) {
  return refuse(dir, name);
}
bool save_snapshot(const std::string& dir, const std::string& name, const ShownScreen&) { return refuse(dir, name); }

}  // namespace pc
