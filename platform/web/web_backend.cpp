// The emulated PC in a web page: the page's clock, the canvas as its
// monitor, the page's keyboard events as its keyboard, Web Audio as its
// speaker. The program's waits block in its own code (Asyncify): the page
// sleeps on a timer or until a key comes, and nothing runs in between.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend.h"
#include "dom_keys.h"
#include "frame/recording_canvas.h"
#include "frame/shown_frame.h"
#include "headless/key_script.h"
#include "numbered_name.h"
#include "screen.h"
#include "time_units.h"

// The page's side (web/pc.js gives Module.page).
EM_JS(double, page_now_ms, (), { return Module.page.now(); });
EM_ASYNC_JS(void, page_sleep, (double ms, int wake_on_key), { await Module.page.sleep(ms, wake_on_key !== 0); });
EM_JS(void, page_started, (double at_ms), { Module.page.started(at_ms); });
EM_JS(void, page_wake, (), { Module.page.wake(); });
// Rows y0..y1-1 of the picture at `rgba` changed.
EM_JS(void, page_show, (const std::uint32_t* rgba, int width, int height, int y0, int y1),
      { Module.page.show(HEAPU8.buffer, rgba, width, height, y0, y1); });
EM_JS(int, page_recording, (), { return Module.page.recording() ? 1 : 0; });
// A picture to record: its indices and its palette, red, green, blue a colour.
EM_JS(void, page_frame,
      (const std::uint8_t* indices, const std::uint8_t* palette, int palette_bytes, int width, int height), {
  Module.page.frame(HEAPU8.subarray(indices, indices + width * height), HEAPU8.subarray(palette, palette + palette_bytes),
                    width, height);
});
EM_JS(void, page_speaker, (unsigned hz), { Module.page.speaker(hz); });
EM_JS(void, page_unsaved, (int unsaved), { Module.page.unsaved(unsaved !== 0); });

namespace pc {
namespace {

class WebBackend;
WebBackend* the_page_pc = nullptr;  // the one PC this page runs

class WebBackend final : public Backend {
 public:
  explicit WebBackend(const BackendOptions& options)
      : machine_(*options.machine),
        screenshot_stem_(host::name_stem(options.title)),
        start_ms_(page_now_ms()) {
    the_page_pc = this;
    page_started(start_ms_);
  }
  ~WebBackend() override { the_page_pc = nullptr; }

  std::int64_t now_ns() override { return static_cast<std::int64_t>((page_now_ms() - start_ms_) * NS_PER_MS); }

  void wait_until(std::int64_t deadline_ns, bool wake_on_key) override {
    // A wait for a moment already past is a look at the input (kbhit):
    // keys come in as the page's events, which reach the buffer whenever the
    // program sleeps.
    for (;;) {
      if (wake_on_key && machine_.has_key()) return;
      const std::int64_t now = now_ns();
      if (now >= deadline_ns) return;
      page_sleep(static_cast<double>(deadline_ns - now) / NS_PER_MS, wake_on_key);
    }
  }

  void refresh(const ShownScreen& screen) override {
    const FrameChange& change = frame_.update(screen);
    if (!change.any()) return;
    const int w = frame_.width(), h = frame_.height();
    if (rgba_.size() != static_cast<std::size_t>(w) * h) rgba_.assign(static_cast<std::size_t>(w) * h, 0);
    int y0 = h, y1 = 0;
    for (const Band& band : frame_.to_image(change, false, rgba_.data(), w))
      y0 = std::min(y0, band.y0), y1 = std::max(y1, band.y1);
    page_show(rgba_.data(), w, h, y0, y1);
    if (page_recording()) record();
  }

  void speaker(unsigned hz) override { page_speaker(hz); }

  void unsaved_work(bool unsaved) override { page_unsaved(unsaved ? 1 : 0); }

  void program_exit(const ShownScreen&) override { page_speaker(0); }

  // The picture for the page's recording, laid out as DOSVGA_RECORD lays it out.
  void record() {
    recorded_.draw(frame_);
    page_frame(recorded_.pixels(), frame_.palette_bytes(), DAC_BYTES,
               RecordingCanvas::WIDTH, RecordingCanvas::HEIGHT);
  }

  void key(PcKey key) {
    if (machine_.put_key(key)) page_wake();
  }

  // The page's screenshot: the picture on the canvas through the snapshot
  // writer, as the window's PrintScreen; the page numbers its downloads.
  bool screenshot(int number) {
    return machine_.save_screenshot(".", host::numbered_name(screenshot_stem_, number), frame_);
  }

 private:
  MachineLink& machine_;
  std::string screenshot_stem_;  // the program's name
  const double start_ms_;
  ShownFrame frame_{PixelOrder::RGBA_BYTES};
  std::vector<std::uint32_t> rgba_;
  RecordingCanvas recorded_;
};

}  // namespace

std::unique_ptr<Backend> make_window_backend(const BackendOptions& options, std::string&) {
  return std::make_unique<WebBackend>(options);
}

}  // namespace pc

// Where the page writes a key event's code and key (UTF-8, zero-terminated).
extern "C" EMSCRIPTEN_KEEPALIVE char* web_key_text() {
  static char text[128];
  return text;
}

// A key went down on the page: 1 when it is one of the PC's keys (the page
// keeps it from the browser), 0 otherwise.
extern "C" EMSCRIPTEN_KEEPALIVE int web_key_down(const char* code, const char* key, int ctrl, int alt) {
  const std::optional<pc::PcKey> pc_key = pc::web::dom_key(code, key, ctrl != 0, alt != 0);
  if (!pc_key) return 0;
  if (pc::the_page_pc) pc::the_page_pc->key(*pc_key);
  return 1;
}

// Keys the page types for the user (its on-screen keys, its text field),
// written as a key script's keys, so that each is what a key script types:
// 1 when all were keys and went to the keyboard, 0 (and none typed) otherwise.
extern "C" EMSCRIPTEN_KEEPALIVE int web_type_keys(const char* script) {
  std::string error;
  const auto items = pc::parse_key_script(script, error);
  if (!items || !pc::the_page_pc) return 0;
  for (const pc::ScriptItem& item : *items)
    if (item.kind != pc::ScriptItem::TYPE_KEY) return 0;
  for (const pc::ScriptItem& item : *items) pc::the_page_pc->key(item.key);
  return 1;
}

// The page's screenshot button or keys, its `number`th: 1 when the picture went to the page.
extern "C" EMSCRIPTEN_KEEPALIVE int web_screenshot(int number) {
  return pc::the_page_pc && pc::the_page_pc->screenshot(number) ? 1 : 0;
}
