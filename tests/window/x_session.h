// A private X server for the window tests: Xvfb on a display it picks
// itself, and the few things a test does to windows on it (find, look at,
// type into with xdotool, ask to close, watch for fullscreen requests).
#pragma once
#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace window_test {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

class XSession {
 public:
  XSession();  // starts Xvfb at 1280x1024; ok() tells whether it came up
  ~XSession();
  bool ok() const { return display_ != nullptr; }
  const std::string& name() const { return name_; }  // ":N"
  Display* display() const { return display_; }

  // The mapped top-level window titled `title`, waiting up to `seconds`; 0 if none.
  Window find_window(const std::string& title, double seconds);
  std::string title(Window window);
  // Size and position on the screen.
  bool geometry(Window window, int& x, int& y, int& w, int& h);
  // The colour of screen pixel (x, y), as a screenshot of the root shows it.
  Rgb screen_pixel(int x, int y);
  void focus(Window window);
  // Runs xdotool with `args` on this display; true when it succeeded.
  bool xdotool(const std::string& args);
  // The window manager's close request (WM_DELETE_WINDOW).
  void request_close(Window window);

  // Sees _NET_WM_STATE requests as a window manager would; next_state_request
  // then gives the next one for `window`: 1 add, 0 remove, -1 none in time.
  void watch_state_requests();
  int next_fullscreen_request(Window window, double seconds);

 private:
  pid_t server_ = -1;
  std::string name_;
  Display* display_ = nullptr;
};

// Starts `argv` with `env` added to the environment, in `dir`, standard
// output and error into those files (empty: inherited). Returns the child's pid.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& dir,
            const std::string& stdout_path = "", const std::string& stderr_path = "");
// The child's exit status, or -1 when it has not ended within `seconds`
// (it is then killed), -2 when it died from a signal.
int wait_exit(pid_t pid, double seconds);

}  // namespace window_test
