#include "screenshot.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

#include "core/snapshot.h"
#include "screen.h"

namespace pc::window {

namespace {

constexpr int MAX_NUMBER = 999;  // three digits in the name

// The window's copy of the picture, seen as the machine's screen, so that
// the headless snapshot writer saves it.
class FrameScreen final : public ShownScreen {
 public:
  explicit FrameScreen(const ShownFrame& frame) : frame_(frame) {}
  bool text_mode() const override { return frame_.text_mode(); }
  std::uint64_t generation() const override { return 0; }
  const std::uint8_t* indices() const override { return frame_.indices(); }
  const std::uint8_t* dac() const override { return frame_.dac(); }

 private:
  const ShownFrame& frame_;
};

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

std::string save_screenshot(const ShownFrame& frame, const std::string& title, std::string& note) {
  std::string stem;
  for (char c : title) stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string name = free_numbered_name(stem, {".png", ".txt"});
  if (name.empty()) {
    note = "no free screenshot name";
    return "";
  }
  // Kept even if it appeared meanwhile: a screenshot never overwrites a file.
  if (!save_snapshot(".", name, FrameScreen(frame), Existing::Keep)) {
    note = "cannot write " + name + ".png";
    return "";
  }
  return name + ".png";
}

}  // namespace pc::window
