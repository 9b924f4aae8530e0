// The machine's lifecycle: power-on state, the lazy start with the backend
// DOSVGA_DISPLAY chooses, and the end of the program.
#include "machine.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "backend.h"
#include "core/backends.h"
#include "core/clock.h"
#include "core/console.h"
#include "core/crtc.h"
#include "core/dac.h"
#include "core/default_palettes.h"
#include "core/display_timing.h"
#include "core/keyboard_buffer.h"
#include "core/machine_core.h"
#include "core/modex_state.h"
#include "core/settings.h"
#include "core/shown_picture.h"
#include "core/snapshot.h"
#include "core/speaker.h"
#include "core/text_screen.h"
#include "core/video_memory.h"
#include "headless/headless_backend.h"
#include "keyboard.h"
#include "record/recording.h"

namespace pc {
namespace {

// What the backends may ask of the machine.
class Link final : public MachineLink {
 public:
  bool put_key(PcKey key) override { return keyboard_put(key); }
  bool has_key() override { return keyboard_has_key(); }
  bool save_snapshot(const std::string& dir, const std::string& name, const ShownScreen& screen) override {
    return pc::save_snapshot(dir, name, screen);
  }
  bool save_screenshot(const std::string& dir, const std::string& name, const ShownFrame& frame) override {
    return pc::save_snapshot(dir, name, frame, Existing::KEEP);
  }
  std::string recording_file() override { return record::file(); }
  std::string start_recording(const std::string& stem, std::string& why) override {
    return record::start_numbered(stem, why);
  }
  void finish_recording() override { record::finish(now_ns()); }
  std::string screen_text() override { return shown_screen().text_mode() ? text_screen().lines_utf8() : std::string(); }
  std::size_t work_file(std::uint8_t* bytes, std::size_t size) override { return pc::work_file(bytes, size); }
};

Link machine_link;
std::unique_ptr<Backend> the_backend;
bool is_started = false;
std::string exit_snapshot_dir;

std::string getenv_string(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

BackendOptions options_from_settings() {
  BackendOptions options;
  options.machine = &machine_link;
  options.title = program_invocation_short_name;
  for (char& c : options.title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  options.scale = settings().scale;
  options.headless.keys = settings().keys;
  options.headless.snapshot_dir = settings().snapshot_dir;
  options.headless.idle_limit_s = settings().idle_limit_s;
  return options;
}

std::string display_tried() {
  std::string wayland = getenv_string("WAYLAND_DISPLAY"), x11 = getenv_string("DISPLAY");
  if (!wayland.empty()) return "WAYLAND_DISPLAY=" + wayland + (x11.empty() ? "" : ", DISPLAY=" + x11);
  if (!x11.empty()) return "DISPLAY=" + x11;
  return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

std::unique_ptr<Backend> choose_backend() {
  const BackendOptions options = options_from_settings();
  std::string error;
  if (const std::string& display = settings().display; !display.empty()) {
    // settings() took only names of the table.
    const BackendChoice& asked = *backend_named(display);
    auto b = asked.make(options, error);
    if (!b)
      refuse_setup(asked.on_desktop ? "DOSVGA_DISPLAY=" + display + ", but it could not be opened (" + display_tried() +
                                          "): " + error
                                    : error);
    return b;
  }
  const BackendChoice* desktop = desktop_backend();
  if (desktop && (!getenv_string("DISPLAY").empty() || !getenv_string("WAYLAND_DISPLAY").empty()))
    if (auto b = desktop->make(options, error)) return b;
  // Headless without a key script would only wait for keys nobody types.
  if (!settings().keys_set)
    refuse_setup(
        "no window could be opened (" + display_tried() + (error.empty() ? "" : ": " + error) +
        ").\nSet DISPLAY or WAYLAND_DISPLAY to reach a desktop, or run headless with DOSVGA_DISPLAY=headless and "
        "the keys to type in DOSVGA_KEYS (see dosvga(7)).");
  auto b = make_headless_backend(options, error);
  if (!b) refuse_setup(error);
  return b;
}

// The end of the program, as DOS leaves it: the text screen stays in view,
// so its lines go to the terminal.
void at_program_exit() {
  if (!is_started || !the_backend) return;
  speaker_finish();
  // The picture the program leaves, held for the shortest delay, ends the recording.
  record::refresh(shown_screen(), now_ns());
  record::finish(now_ns());
  the_backend->program_exit(shown_screen());
  if (!exit_snapshot_dir.empty()) save_snapshot(exit_snapshot_dir, "exit", shown_screen());
  if (crtc().mode == VideoMode::TEXT_80X25) {
    int rows = text_screen().used_rows();
    for (int row = 0; row < rows; ++row) std::printf("%s\n", text_screen().row_utf8(row).c_str());
  }
  std::fflush(stdout);
}

}  // namespace

void power_on() {
  video_memory().clear();
  crtc() = Crtc{};
  dac() = Dac{};
  dac().load(text_mode_dac().data(), DAC_ENTRIES, 0);
  text_screen().clear();
  text_screen().set_cursor_shape(CURSOR_UNDERLINE);
  keyboard_clear();
  console_reset();
  speaker_reset();
  unsaved_work_reset();
  modex_reset();
  restart_refreshes(TEXT_REFRESH_HZ);
  note_platform_call();  // a first status read is never a repeat
  picture_changed();
}

void ensure_started() {
  if (is_started) return;
  settings();  // every setting checked before anything starts
  the_backend = choose_backend();
  is_started = true;
  exit_snapshot_dir = settings().snapshot_dir;
  // After the backend: a program refused its window leaves no file behind.
  if (!settings().record.empty()) record::start(settings().record);
  speaker_log_to(settings().speaker_log);
  // Video memory, the text screen and the keyboard are as at power-on; the
  // text DAC is loaded and the refreshes start now.
  dac().load(text_mode_dac().data(), DAC_ENTRIES, 0);
  restart_refreshes(TEXT_REFRESH_HZ);
  std::atexit(at_program_exit);
}

bool started() { return is_started; }

Backend& backend() {
  ensure_started();
  return *the_backend;
}

Backend* backend_if_started() { return the_backend.get(); }

void reset_for_test(const HeadlessOptions& headless) {
  BackendOptions options;
  options.machine = &machine_link;
  options.headless = headless;
  std::string error;
  auto b = make_headless_backend(options, error);
  if (!b) throw std::invalid_argument(error);
  the_backend = std::move(b);
  is_started = true;
  exit_snapshot_dir.clear();
  speaker_log_to("");
  power_on();
}

}  // namespace pc
