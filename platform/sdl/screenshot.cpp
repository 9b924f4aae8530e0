/*
 * Finds a number free for the picture and its text alike, then has the machine write under that
 * name, passed without extension.
 */
#include "screenshot.h"

#include <sys/stat.h>

#include <cerrno>

#include "numbered_name.h"

namespace pc::window {

std::string free_numbered_name(const std::string& stem, std::initializer_list<const char*> extensions) {
  return host::first_numbered_name(stem, [&](const std::string& name) {
    for (const char* extension : extensions) {
      struct stat st;
      // lstat counts even a dangling link as taken; an error other than ENOENT also rejects the
      // name, as its absence is unproven.
      if (lstat((name + extension).c_str(), &st) == 0 || errno != ENOENT) return false;
    }
    return true;
  });
}

std::string save_screenshot(const ShownFrame& frame, const std::string& title, std::string& note,
                            MachineLink& machine) {
  // A leftover "-004.txt" alone rules out 004, so a new picture never pairs with old text.
  const std::string name = free_numbered_name(host::name_stem(title), {".png", ".txt"});
  if (name.empty()) {
    note = "no free screenshot name";
    return "";
  }
  if (!machine.save_screenshot(".", name, frame)) {
    note = "cannot write " + name + ".png";
    return "";
  }
  return name + ".png";
}

}  // namespace pc::window
