// The emulated PC as a desktop program: the host's monotonic clock, the
// window as its monitor, SDL's keyboard as its keyboard, SDL audio as its
// speaker. Closing the window switches the machine off; while the program
// holds work that would be lost (dos::set_unsaved_work), the user is asked
// first, as the page asks before it is left.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "backend.h"
#include "frame/shown_frame.h"
#include "idle_wakes.h"
#include "input_wait.h"
#include "key_input.h"
#include "numbered_name.h"
#include "presenter.h"
#include "screenshot.h"
#include "speaker.h"
#include "time_units.h"

namespace pc {
namespace {

constexpr std::int64_t TITLE_NOTE_NS = 2 * NS_PER_SECOND;  // how long the title tells what a window key did
// The question a close asks while the program holds unsaved work.
constexpr const char* UNSAVED_QUESTION = "Changes you made may not be saved.";
constexpr const char* CLOSE_ANYWAY_NOTE = "not saved: close again to lose it";

// SDL's video, initialised by make_window_backend, ended with the backend.
struct VideoSubsystem {
  ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

class WindowBackend final : public Backend {
 public:
  explicit WindowBackend(const BackendOptions& options)
      : machine_(*options.machine),
        title_(options.title),
        presenter_(title_, options.scale),
        input_(presenter_.window()),
        keys_([this](PcKey key) {
          idle_.user_acted();
          return machine_.put_key(key);
        }) {
    SDL_StartTextInput();
  }
  ~WindowBackend() override { shut_down(); }

  const std::string& error() const { return presenter_.error(); }
  bool ok() const { return presenter_.window() != nullptr; }

  std::int64_t now_ns() override { return idle_.pc_time(host_ns()); }

  void wait_until(std::int64_t deadline_ns, bool wake_on_key) override {
    // A wait for a moment already past is a look at the input (kbhit);
    // otherwise the sleep itself tells whether input came.
    if (now_ns() >= deadline_ns && input_.input_ready()) pump_events();
    note_title_timeout();
    idle_.wait_until(deadline_ns, wake_on_key, *this);
  }

  // The host's side of the waits (IdleWakes). A sleep ends early for any
  // input, and for the end of the title's note.
  bool has_key() { return machine_.has_key(); }
  std::int64_t host_ns() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count();
  }
  void sleep(std::int64_t ns, bool /*wake_on_key*/) {
    if (title_note_until_ >= 0) ns = std::max<std::int64_t>(0, std::min(ns, title_note_until_ - host_ns()));
    const bool input = input_.sleep(ns, asked_server_);
    asked_server_ = false;
    if (input && input_.input_ready()) pump_events();
    note_title_timeout();
  }

  void refresh(const ShownScreen& screen) override {
    // Input is read in wait_until, which comes between any two refreshes.
    // A picture like the last one costs the display nothing; a new one is
    // sent and waited for by SDL, so it leaves nothing to flush.
    const FrameChange& change = frame_.update(screen);
    idle_.refreshed(change.any());
    presenter_.show(frame_, change);
  }

  void speaker(unsigned hz) override {
    idle_.speaker(hz);
    speaker_.tone(hz);
  }

  void program_exit(const ShownScreen& /*screen*/) override { shut_down(); }

  void unsaved_work(bool unsaved) override {
    unsaved_ = unsaved;
    close_asked_ = false;
  }

 private:
  void pump_events() {
    asked_server_ = true;  // handling events may ask the display for something
    SDL_Event event;
    SDL_PumpEvents();
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event);
  }

  void note_title_timeout() {
    if (title_note_until_ >= 0 && host_ns() >= title_note_until_) {
      presenter_.set_title(title_);
      asked_server_ = true;
      title_note_until_ = -1;
    }
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: close_requested(); break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE: close_requested(); break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
            presenter_.invalidate();
            presenter_.show(frame_, {});
            break;
        }
        break;
      case SDL_KEYDOWN:
        switch (keys_.key_down(event.key, text_queued())) {
          case window::WindowCommand::TOGGLE_FULLSCREEN: presenter_.toggle_fullscreen(); break;
          case window::WindowCommand::SCREENSHOT: take_screenshot(); break;
          case window::WindowCommand::TOGGLE_RECORDING: toggle_recording(); break;
          case window::WindowCommand::NONE: break;
        }
        break;
      case SDL_TEXTINPUT: keys_.text(event.text); break;
    }
  }

  // The window manager's close (the title bar's button, Alt+F4) or the
  // session's end.
  void close_requested() {
    if (!unsaved_ || may_lose_work()) switch_off();
  }

  // Asked in a box of the desktop's, over the window: Close or Cancel
  // (Return and Escape). Where no box can be shown, the title says so and a
  // second close closes.
  bool may_lose_work() {
    static constexpr int CANCEL = 0, CLOSE = 1;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, CANCEL, "Cancel"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, CLOSE, "Close"},
    };
    const std::string question = "Close " + title_ + "?";
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING,
                                 presenter_.window(),
                                 question.c_str(),
                                 UNSAVED_QUESTION,
                                 static_cast<int>(std::size(buttons)),
                                 buttons,
                                 nullptr};
    int chosen = CANCEL;
    const bool asked = SDL_ShowMessageBox(&box, &chosen) == 0;
    // The PC stood still while the box was up; it goes on from the answer.
    idle_.user_acted();
    presenter_.invalidate();
    presenter_.show(frame_, {});
    if (asked) return chosen == CLOSE;
    if (close_asked_) return true;
    close_asked_ = true;
    announce(CLOSE_ANYWAY_NOTE);
    return false;
  }

  // SDL queues a press's text right behind its key event.
  static bool text_queued() {
    SDL_Event next;
    return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 && next.type == SDL_TEXTINPUT;
  }

  void take_screenshot() {
    if (!frame_.valid()) return;
    std::string note;
    const std::string name = window::save_screenshot(frame_, title_, note, machine_);
    announce(name.empty() ? note : "saved " + name);
  }

  // Ends the recording there is (the window's or DOSVGA_RECORD's), or starts
  // one into a new numbered file beside the screenshots.
  void toggle_recording() {
    idle_.user_acted();  // the recording ends at the host's moment, not an idle PC's
    if (const std::string file = machine_.recording_file(); !file.empty()) {
      machine_.finish_recording();
      announce("saved " + file);
      return;
    }
    std::string why;
    const std::string name = machine_.start_recording(host::name_stem(title_), why);
    announce(name.empty() ? why : "recording " + name);
  }

  // What a window key did, in the title for a moment.
  void announce(const std::string& note) {
    presenter_.set_title(title_ + " - " + note);
    title_note_until_ = host_ns() + TITLE_NOTE_NS;
  }

  // The power switch: nothing more is written, the program does not go on.
  // The recording is the recorder's file, not the program's: it is made whole.
  // SDL is not shut down first: closing its audio device waits for the sound
  // to drain and its threads to stop, and its video waits on the display and
  // the session bus, all while the closed window stays on the screen. The
  // process's end closes the display connection (the window goes at once)
  // and the sound server's.
  [[noreturn]] void switch_off() {
    idle_.user_acted();  // the recording ends at the host's moment, not an idle PC's
    machine_.finish_recording();
    shut_down();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
  }

  void shut_down() {
    if (down_) return;
    down_ = true;
    speaker_.tone(0);
  }

  VideoSubsystem video_;  // first, so it ends last
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  MachineLink& machine_;
  const std::string title_;
  window::Presenter presenter_;
  window::InputWait input_;
  window::KeyInput keys_;
  window::Speaker speaker_;
  ShownFrame frame_;
  IdleWakes idle_;
  std::int64_t title_note_until_ = -1;  // on the host's clock
  bool asked_server_ = true;            // requests to the display since the last sleep
  bool down_ = false;
  bool unsaved_ = false;      // as the program last said
  bool close_asked_ = false;  // a close was refused for want of a box; the next one closes
};

// The SDL video drivers for the desktop displays this process can reach.
// SDL's own fallbacks (offscreen, KMS/DRM) are no window for a person, so
// they are never tried unless SDL_VIDEODRIVER asks for them.
std::string desktop_drivers() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string drivers = x11 && *x11 ? "x11" : "";
  if (wayland && *wayland) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

}  // namespace

std::unique_ptr<Backend> make_window_backend(const BackendOptions& options, std::string& error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Backend> {
    error = why;
    return nullptr;
  };
  // Ctrl+C in the terminal stays the terminal's; only the window's close
  // request switches the machine off.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's close event alone asks the question: SDL would follow it
  // with a quit event that asked it again.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The core's message names the display; this says what SDL made of it.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const std::string sdl = asked && *asked ? std::string("SDL (SDL_VIDEODRIVER=") + asked + "): " : "SDL: ";
  if (!(asked && *asked)) {
    const std::string drivers = desktop_drivers();
    if (drivers.empty()) return fail("there is no display to open a window on");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(sdl + SDL_GetError());

  auto backend = std::make_unique<WindowBackend>(options);
  if (!backend->ok()) return fail(sdl + backend->error());
  return backend;
}

}  // namespace pc
