// The browser build has no giflib: the page's record button makes the GIF
// from the pictures shown. A recording asked for through DOSVGA_RECORD says so.
#include <cstdio>

#include "record/recording.h"

namespace pc::record {

void start(const std::string& path) {
  std::fprintf(stderr, "%s: %s: in the page, recordings are made with its record button; not recording\n",
               program_invocation_short_name, path.c_str());
}

std::string start_numbered(const std::string&, std::string& why) {
  why = "in the page, recordings are made with its record button";
  return "";
}

const std::string& file() {
  static const std::string none;
  return none;
}

void refresh(const ShownScreen&, std::int64_t) {}
void finish(std::int64_t) {}

}  // namespace pc::record
