#include "screenshot.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>

#include "core/snapshot.h"
#include "screen.h"

namespace pc::window {

namespace {

constexpr int MAX_SCREENSHOTS = 999;  // three digits in the name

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

std::string save_screenshot(const ShownFrame& frame, const std::string& title, std::string& note) {
  std::string stem;
  for (char c : title) stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int n = 1; n <= MAX_SCREENSHOTS; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "%.50s-%03d", stem.c_str(), n);
    struct stat st;
    if (stat((std::string(name) + ".png").c_str(), &st) == 0) continue;
    if (!save_snapshot(".", name, FrameScreen(frame))) {
      note = "cannot write " + std::string(name) + ".png";
      return "";
    }
    return std::string(name) + ".png";
  }
  note = "no free screenshot name";
  return "";
}

}  // namespace pc::window
