/*
 * Waits for window input by polling the X11 connection when the constructor found one, and through
 * SDL otherwise. On X11, both the check and the sleep look at the SDL and libX11 queues before
 * they poll the descriptor.
 */
#include "input_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <ctime>

#include "time_units.h"

namespace pc::window {

InputWait::InputWait(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads this version first and fails if it is not filled in.
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    x11_display_ = info.info.x11.display;
    x11_fd_ = ConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
}

bool InputWait::input_ready() {
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (x11_fd_ >= 0) {
    auto* display = static_cast<Display*>(x11_display_);
    // Events libX11 already read (during a sync, say) never wake a poll.
    if (XEventsQueued(display, QueuedAlready) > 0) return true;
    pollfd pfd{x11_fd_, POLLIN, 0};
    return poll(&pfd, 1, 0) > 0;
  }
#endif
  // With no descriptor to poll, the answer is yes, so the caller looks for itself.
  return true;
}

bool InputWait::sleep(std::int64_t timeout_ns, bool flush) {
  timeout_ns = std::max<std::int64_t>(0, timeout_ns);
#if defined(SDL_VIDEO_DRIVER_X11)
  if (x11_fd_ >= 0) {
    auto* display = static_cast<Display*>(x11_display_);
    if (flush) XFlush(display);  // what the window asked for reaches the server before we sleep
    if (XEventsQueued(display, QueuedAlready) > 0 || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    pollfd pfd{x11_fd_, POLLIN, 0};
    const timespec timeout{static_cast<time_t>(timeout_ns / NS_PER_SECOND),
                           static_cast<long>(timeout_ns % NS_PER_SECOND)};
    return ppoll(&pfd, 1, &timeout, nullptr) > 0;
  }
#endif
  // SDL waits in whole milliseconds: 400'000 ns would become 0 and not sleep at all.
  if (timeout_ns < NS_PER_MS) {
    const timespec pause{0, static_cast<long>(timeout_ns)};
    nanosleep(&pause, nullptr);
    return true;
  }
  // The cap of 1'000'000 ms keeps the count within an int; the null event leaves what arrived in
  // the queue.
  return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::int64_t>(timeout_ns / NS_PER_MS, 1'000'000))) !=
         0;
}

}  // namespace pc::window
