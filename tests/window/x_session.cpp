/*
 * Starts an X server as a child process, connects to it as an ordinary client and runs the
 * programs under test beside it. Windows are looked up by polling their titles, and the other
 * calls take the window id this yields. One connection is shared by the lookups, pixel reads and
 * event watching, while xdotool reaches the same server through its display name. Programs are
 * started and reaped by two free functions that need no session. Waits poll every 20 ms against a
 * steady-clock deadline, so changes to the system time don't disturb them.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace window_test {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point after(double seconds) {
  return Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
}

void pause_briefly() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// A window may vanish while a test looks at it (SDL recreates its window
// once while setting up); libX11's default would end the test process.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

// A child of the test ends with it, however the test ends.
void die_with_parent() { prctl(PR_SET_PDEATHSIG, SIGKILL); }

}  // namespace

// Every early return leaves display_ null, which is how ok() reports failure.
XSession::XSession() {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return;
  server_ = fork();
  if (server_ == 0) {
    die_with_parent();
    close(pipe_fds[0]);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    const std::string fd = std::to_string(pipe_fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    // _exit skips the exit handlers and buffered output copied from the test process.
    _exit(127);
  }
  // With the parent's write end closed, a server that dies early gives end of file at once instead
  // of a 30-second timeout.
  close(pipe_fds[1]);
  // Xvfb writes its display number when it is ready for clients.
  std::string number;
  pollfd pfd{pipe_fds[0], POLLIN, 0};
  char c;
  while (poll(&pfd, 1, 30000) > 0 && read(pipe_fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipe_fds[0]);
  if (number.empty()) return;
  name_ = ":" + number;
  display_ = XOpenDisplay(name_.c_str());
  XSetErrorHandler(ignore_x_error);
}

XSession::~XSession() {
  // The connection goes first, because Xlib ends the process when it finds its server gone.
  if (display_) XCloseDisplay(display_);
  // The test also keeps -1 away from kill, where it would mean every process the user may signal.
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
}

std::string XSession::title(Window window) {
  // Its bytes, whichever encoding the window set it in (SDL's message box:
  // UTF-8, which Xlib converts only in a UTF-8 locale); the tests' titles are ASCII.
  XTextProperty property{};
  std::string result;
  if (!XGetWMName(display_, window, &property)) return result;
  // nitems is the byte count at format 8, so no terminator is relied on.
  if (property.format == 8 && property.value) result.assign(reinterpret_cast<char*>(property.value), property.nitems);
  if (property.value) XFree(property.value);
  return result;
}

Window XSession::find_window(const std::string& title_wanted, double seconds) {
  const auto deadline = after(seconds);
  // The body runs before the deadline is checked, so even 0 seconds gives one look.
  do {
    Window root_return, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root_return, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable &&
            title(children[i]) == title_wanted)
          found = children[i];
      }
      if (children) XFree(children);
    }
    if (found) return found;
    pause_briefly();
  } while (Clock::now() < deadline);
  return 0;
}

bool XSession::geometry(Window window, int& x, int& y, int& w, int& h) {
  XWindowAttributes attributes{};
  Window child;
  if (!XGetWindowAttributes(display_, window, &attributes)) return false;
  // The attributes give a position relative to the parent; translating the window's own (0, 0)
  // gives it relative to the root.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  w = attributes.width;
  h = attributes.height;
  return true;
}

Rgb XSession::screen_pixel(int x, int y) {
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
  // No real colour has negative parts, so a failed read never equals an expected one.
  if (!image) return {-1, -1, -1};
  const unsigned long p = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  // At depth 24 a pixel is 0xRRGGBB: 0xFF8000 gives 255, 128, 0.
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

void XSession::focus(Window window) {
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  // Waits until the server has handled the change, so keys sent next over xdotool's own connection
  // find the new focus.
  XSync(display_, False);
}

bool XSession::xdotool(const std::string& args) {
  // The line goes through the shell, so args must carry its own quoting.
  const std::string command = "DISPLAY=" + name_ + " xdotool " + args;
  return std::system(command.c_str()) == 0;
}

void XSession::request_close(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

void XSession::watch_state_requests() {
  // Clients send state requests to the root window, so they arrive here only after this selection;
  // call it before the request is expected.
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  XSync(display_, False);
}

int XSession::next_fullscreen_request(Window window, double seconds) {
  const Atom state = XInternAtom(display_, "_NET_WM_STATE", False);
  const Atom fullscreen = XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False);
  const auto deadline = after(seconds);
  while (Clock::now() < deadline) {
    // Events that don't match are dropped, including requests for other windows.
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      // One message can change two properties, in l[1] and l[2]; l[0] holds the action.
      if (event.type == ClientMessage && event.xclient.window == window && event.xclient.message_type == state &&
          (static_cast<Atom>(event.xclient.data.l[1]) == fullscreen ||
           static_cast<Atom>(event.xclient.data.l[2]) == fullscreen))
        return static_cast<int>(event.xclient.data.l[0]);
    }
    pause_briefly();
  }
  return -1;
}

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& dir,
            const std::string& stdout_path, const std::string& stderr_path) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  die_with_parent();
  // Changing directory first makes relative output paths, and a relative program path, start from
  // dir.
  if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
  for (auto [path, fd] : {std::pair{&stdout_path, 1}, std::pair{&stderr_path, 2}})
    if (!path->empty()) dup2(open(path->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), fd);
  // The run depends on the test's settings alone, not on the caller's.
  for (const char* inherited : {"DOSVGA_SCALE", "DOSVGA_RECORD", "DOSVGA_KEYS", "DOSVGA_SNAPSHOT", "WAYLAND_DISPLAY",
                                "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"})
    unsetenv(inherited);
  // Set after the removals, so a test can supply one of those variables itself. putenv keeps the
  // pointer, and env lives until execv replaces the process.
  for (const std::string& setting : env) putenv(const_cast<char*>(setting.c_str()));
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // No PATH search takes place: argv[0] must be the program's path.
  execv(args[0], args.data());
  _exit(127);
}

int wait_exit(pid_t pid, double seconds) {
  const auto deadline = after(seconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() >= deadline) {
      kill(pid, SIGKILL);
      // This wait collects the killed child, so no zombie stays behind.
      waitpid(pid, &status, 0);
      return -1;
    }
    pause_briefly();
  }
  // Exit statuses are 0 to 255, so the negative results can't be mistaken for one.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

}  // namespace window_test
