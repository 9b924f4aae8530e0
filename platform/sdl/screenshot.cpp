#include "screenshot.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>

namespace pc::window {

namespace {

constexpr int MAX_SCREENSHOTS = 999;  // three digits in the name

}  // namespace

std::string save_screenshot(const ShownFrame& frame, const std::string& title, std::string& note,
                            bool (*save)(const std::string& dir, const std::string& name, const ShownFrame& frame)) {
  std::string stem;
  for (char c : title) stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int n = 1; n <= MAX_SCREENSHOTS; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "%.50s-%03d", stem.c_str(), n);
    struct stat st;
    if (stat((std::string(name) + ".png").c_str(), &st) == 0) continue;
    if (!save(".", name, frame)) {
      note = "cannot write " + std::string(name) + ".png";
      return "";
    }
    return std::string(name) + ".png";
  }
  note = "no free screenshot name";
  return "";
}

}  // namespace pc::window
