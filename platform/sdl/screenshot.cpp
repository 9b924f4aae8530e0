#include "screenshot.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>

namespace pc::window {

namespace {
constexpr int MAX_SCREENSHOTS = 999;  // three digits in the name
}

std::string save_screenshot(const ShownFrame& frame, const std::string& title, std::string& note) {
  std::string stem;
  for (char c : title) stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int n = 1; n <= MAX_SCREENSHOTS; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "%.50s-%03d.png", stem.c_str(), n);
    struct stat st;
    if (stat(name, &st) == 0) continue;
    (void)frame;
    note = "screenshot not written";
    return "";
  }
  note = "no free screenshot name";
  return "";
}

}  // namespace pc::window
