#include "screenshot.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

namespace pc::window {

namespace {

constexpr int MAX_NUMBER = 999;  // three digits in the name

}  // namespace

std::string free_numbered_name(const std::string& stem, std::initializer_list<const char*> extensions) {
  for (int n = 1; n <= MAX_NUMBER; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "%.50s-%03d", stem.c_str(), n);
    bool free = true;
    for (const char* extension : extensions) {
      struct stat st;
      if (lstat((std::string(name) + extension).c_str(), &st) == 0 || errno != ENOENT) free = false;
    }
    if (free) return name;
  }
  return "";
}

std::string save_screenshot(const ShownFrame& frame, const std::string& title, std::string& note,
                            bool (*save)(const std::string& dir, const std::string& name, const ShownFrame& frame)) {
  std::string stem;
  for (char c : title) stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string name = free_numbered_name(stem, {".png", ".txt"});
  if (name.empty()) {
    note = "no free screenshot name";
    return "";
  }
  if (!save(".", name, frame)) {
    note = "cannot write " + name + ".png";
    return "";
  }
  return name + ".png";
}

}  // namespace pc::window
