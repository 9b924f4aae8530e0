// The one narrow seam between the emulated PC and the host: a backend gives
// the machine its clock, its input and its monitor; the machine gives the
// backend what it may ask of it (MachineLink). Chosen once at start by
// DOSVGA_DISPLAY from the table in core/backends.cpp.
#pragma once
#include <cstdint>
#include <functional>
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
  // into the buffer (MachineLink::put_key). Never spins.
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

  // The program is ending; the screen is as it was left.
  virtual void program_exit(const ShownScreen& /*screen*/) {}
};

// All a backend may ask of the machine, handed to its factory, so that no
// backend's library refers to the machine's and the machine alone chooses
// its backend.
class MachineLink {
 public:
  // The keyboard buffer: false, and the key dropped, when 15 keys wait.
  virtual bool put_key(PcKey key) = 0;
  virtual bool has_key() = 0;
  // DIR/NAME.png (and NAME.txt in text mode): of the machine's screen,
  // replacing a file of that name (a script's {snap}); of a frame the backend
  // shows, never replacing one (screenshots). False when nothing was written.
  virtual bool save_snapshot(const std::string& dir, const std::string& name, const ShownScreen& screen) = 0;
  virtual bool save_screenshot(const std::string& dir, const std::string& name, const ShownFrame& frame) = 0;
  // The recording (record/recording.h): the file being recorded into, ""
  // when none; a new one into the first free "<stem>-NNN.gif" (its name, or
  // "" and the reason in `why`); its end, now.
  virtual std::string recording_file() = 0;
  virtual std::string start_recording(const std::string& stem, std::string& why) = 0;
  virtual void finish_recording() = 0;
  // The text screen's characters, a line per row in UTF-8 (each without its
  // trailing blanks); "" in the graphics mode.
  virtual std::string screen_text() = 0;
  // The program's work in its file's form into `bytes` (dos::set_work_file):
  // its length, 0 when it holds none or it does not fit (as a link with no
  // program behind it, a test's, always does).
  virtual std::size_t work_file(std::uint8_t* /*bytes*/, std::size_t /*size*/) { return 0; }

 protected:
  ~MachineLink() = default;
};

// A headless run: the keys it types, where its snapshots go, how long it
// waits for keys nobody types.
struct HeadlessOptions {
  std::string keys;          // a DOSVGA_KEYS script
  std::string snapshot_dir;  // DOSVGA_SNAPSHOT; empty: no snapshots
  double idle_limit_s = 30;  // DOSVGA_IDLE_LIMIT
  // Called instead of ending the process when the script is used up and the
  // program waits longer than the idle limit (tests may throw from it).
  std::function<void()> on_idle_limit;
};

// What every backend's factory is given.
struct BackendOptions {
  MachineLink* machine = nullptr;
  std::string title;  // the program's name in capitals
  int scale = 0;      // DOSVGA_SCALE; 0: the window's default
  HeadlessOptions headless;
};

// A backend's factory: nullptr and the reason in `error` when it cannot run.
using BackendFactory = std::unique_ptr<Backend> (*)(const BackendOptions& options, std::string& error);

// The window: SDL's on a desktop, the page in a browser, or the stand-in that
// says this build has none, whichever library the build links.
std::unique_ptr<Backend> make_window_backend(const BackendOptions& options, std::string& error);

}  // namespace pc
