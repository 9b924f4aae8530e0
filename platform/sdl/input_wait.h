// Sleeping until host input comes, as cheaply as the display allows. On X11
// that is a poll on the X connection: a wait with nothing arriving costs one
// system call, and input is read only when there is some. Elsewhere SDL's
// own wait does it.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace pc::window {

class InputWait {
 public:
  explicit InputWait(SDL_Window* window);
  // Whether input may be waiting, found without blocking.
  bool input_ready();
  // Sleeps up to `timeout_ns` or until input may be waiting (then true).
  // `flush`: requests may wait in the display connection's buffer; they are
  // sent first. Flushing reads the connection too, so an idle window skips it.
  bool sleep(std::int64_t timeout_ns, bool flush);

 private:
  void* x11_display_ = nullptr;  // Display*, when the window is on X11
  int x11_fd_ = -1;
};

}  // namespace pc::window
