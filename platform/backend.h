// The one narrow seam between the emulated PC and the host: a backend gives
// the machine its clock, its input and its monitor. Chosen once at start
// (DOSVGA_DISPLAY): headless for tests and scripts, a window for people.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "pc_keys.h"

namespace pc {

class ShownFrame;
class ShownScreen;

class Backend {
 public:
  virtual ~Backend() = default;

  // The machine's clock in nanoseconds since it started: virtual when
  // headless (it moves only inside waits), the host's monotonic clock in a window.
  virtual std::int64_t now_ns() = 0;

  // Block until now_ns() >= deadline_ns, or, when wake_on_key, until a key
  // has been put into the keyboard buffer. Host input arriving meanwhile goes
  // into the buffer (keyboard.h). Never spins.
  virtual void wait_until(std::int64_t deadline_ns, bool wake_on_key) = 0;

  // The start of a vertical retrace: the monitor shows `screen` for the
  // coming refresh. Called once per emulated refresh while time passes.
  virtual void refresh(const ShownScreen& screen) = 0;

  // The PC speaker: a square wave of `hz`, or silence for 0.
  virtual void speaker(unsigned hz) = 0;

  // The program asks for a key (kbhit, or getch before it waits); a script
  // can tell the program is idle.
  virtual void key_wanted() {}

  // The program took a key out of the buffer (a script moves on).
  virtual void key_taken() {}

  // The program holds work that ending it now would lose, or no longer
  // does (dos::set_unsaved_work; told on a change only).
  virtual void unsaved_work(bool /*unsaved*/) {}

  // The program is ending with `status`; the screen is as it was left.
  virtual void program_exit(int /*status*/, const ShownScreen& /*screen*/) {}
};

// What a window is given: besides its look, the machine's keyboard buffer
// and snapshot writer, so that the window's library needs nothing of the
// machine's and the machine alone chooses its backend.
struct WindowOptions {
  std::string title;  // the program's name in capitals
  int scale;          // 0: the default
  bool (*put_key)(PcKey key);  // keyboard.h's keyboard_put
  bool (*has_key)();           // keyboard.h's keyboard_has_key
  // snapshot.h's save_snapshot, never replacing a file (for screenshots)
  bool (*save_snapshot)(const std::string& dir, const std::string& name, const ShownFrame& frame);
};

// Defined by the window backend's library, or by the stand-in that says no
// window can be had. Like every backend's factory: nullptr and the reason
// in `error` when there is none.
std::unique_ptr<Backend> make_window_backend(const WindowOptions& options, std::string& error);

}  // namespace pc
