// The emulated PC in a web page: the page's clock, the canvas as its
// monitor, the page's keyboard events as its keyboard, Web Audio as its
// speaker. The program's waits block in its own code (Asyncify): the page
// sleeps on a timer or until a key comes, and nothing runs in between.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend.h"
#include "dom_keys.h"
#include "frame/fit_frame.h"
#include "frame/shown_frame.h"
#include "headless/key_script.h"
#include "idle_wakes.h"
#include "numbered_name.h"
#include "page_calls.h"
#include "record/gif_frame_plan.h"
#include "screen.h"
#include "time_units.h"

namespace pc {
namespace {

class WebBackend;
WebBackend* the_page_pc = nullptr;  // the one PC this page runs
std::string program_stem;           // the program's name, for the page's numbered downloads

// The page's GIF encoder as the recording plan's writer: each frame's
// rectangle, row after row, handed over.
class PageGifWriter final : public record::GifFramePlan::Writer {
 public:
  bool write(const record::GifFramePlan::Frame& frame) override {
    pixels_.resize(static_cast<std::size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y)
      std::copy_n(frame.line(y), frame.width, pixels_.begin() + static_cast<std::ptrdiff_t>(y) * frame.width);
    using Colours = record::GifFramePlan::Colours;
    page_gif_frame(pixels_.data(), frame.x, frame.y, frame.width, frame.height, frame.delay_cs,
                   frame.colours == Colours::FILES ? nullptr : frame.palette.data(), DAC_BYTES,
                   frame.colours == Colours::FIRST ? 1 : 0);
    return true;
  }

 private:
  std::vector<std::uint8_t> pixels_;
};

class WebBackend final : public Backend {
 public:
  explicit WebBackend(const BackendOptions& options) : machine_(*options.machine), start_ms_(page_now_ms()) {
    the_page_pc = this;
    program_stem = host::name_stem(options.title);
  }
  ~WebBackend() override { the_page_pc = nullptr; }

  std::int64_t now_ns() override { return idle_.pc_time(host_ns()); }

  // A wait for a moment already past is a look at the input (kbhit): keys
  // come in as the page's events, which reach the buffer whenever the
  // program sleeps.
  void wait_until(std::int64_t deadline_ns, bool wake_on_key) override {
    idle_.wait_until(deadline_ns, wake_on_key, *this);
  }

  // The host's side of the waits (IdleWakes).
  bool has_key() const { return machine_.has_key(); }
  std::int64_t host_ns() const { return static_cast<std::int64_t>((page_now_ms() - start_ms_) * NS_PER_MS); }
  void sleep(std::int64_t ns, bool wake_on_key) { page_sleep(static_cast<double>(ns) / NS_PER_MS, wake_on_key); }

  void refresh(const ShownScreen& screen) override {
    const FrameChange& change = frame_.update(screen);
    idle_.refreshed(change.any());
    if (change.any()) {
      show(change);
      tell_text();
    }
    record(change.any());
  }

  void speaker(unsigned hz) override {
    idle_.speaker(hz);
    page_speaker(hz);
  }

  void unsaved_work(bool unsaved) override { page_unsaved(unsaved ? 1 : 0); }

  void program_exit(const ShownScreen&) override {
    page_speaker(0);
    // The page's recording keeps what was shown up to here; the program
    // shows nothing more.
    end_recording();
    exited_ = true;
  }

  // False when the buffer is full and the key was dropped, as the BIOS drops it.
  bool key(PcKey key) {
    if (!machine_.put_key(key)) return false;
    idle_.user_acted();
    page_wake();
    return true;
  }

  // The page's screenshot: the picture on the canvas through the snapshot
  // writer, as the window's PrintScreen; the page numbers its downloads.
  bool screenshot(int number) {
    return machine_.save_screenshot(".", host::numbered_name(program_stem, number), frame_);
  }

  std::size_t work_file(std::uint8_t* bytes, std::size_t size) { return machine_.work_file(bytes, size); }

  // The page's record button stopped: the picture shown last goes out with
  // its time so far.
  void end_recording() {
    idle_.user_acted();  // the recording ends at the page's moment, not an idle PC's
    if (plan_) plan_->finish(now_ns(), gif_);
    plan_.reset();
  }

 private:
  void show(const FrameChange& change) {
    const int w = frame_.width(), h = frame_.height();
    if (rgba_.size() != static_cast<std::size_t>(w) * h) rgba_.assign(static_cast<std::size_t>(w) * h, 0);
    int y0 = h, y1 = 0;
    for (const Band& band : frame_.to_image(change, false, rgba_.data(), w))
      y0 = std::min(y0, band.y0), y1 = std::max(y1, band.y1);
    page_show(rgba_.data(), w, h, y0, y1, static_cast<double>(now_ns()) / NS_PER_MS);
  }

  // The page holds the text screen's characters as text (for screen
  // readers, the browser's find and tests), told only when they change.
  void tell_text() {
    std::string text = machine_.screen_text();
    if (text == text_) return;
    text_ = std::move(text);
    page_text(text_.data(), static_cast<int>(text_.size()));
  }

  // While the page records: a recording begins with the picture shown, and
  // takes every picture that differs from the one before.
  void record(bool changed) {
    if (exited_ || !frame_.valid()) return;
    if (!page_recording()) {
      plan_.reset();
      return;
    }
    if (!plan_) {
      plan_.emplace();
      changed = true;
    }
    if (changed) plan_->picture(frame_, now_ns(), gif_);
  }

  MachineLink& machine_;
  const double start_ms_;
  IdleWakes idle_;
  ShownFrame frame_{PixelOrder::RGBA_BYTES};
  std::vector<std::uint32_t> rgba_;
  std::optional<record::GifFramePlan> plan_;  // while the page records
  PageGifWriter gif_;
  bool exited_ = false;
  std::string text_;  // what the page was last told of the text screen
};

Modifiers held(int shift, int ctrl, int alt, int meta, int alt_graph = 0) {
  Modifiers m;
  m.shift = shift != 0, m.ctrl = ctrl != 0, m.alt = alt != 0, m.meta = meta != 0, m.alt_graph = alt_graph != 0;
  return m;
}

}  // namespace

std::unique_ptr<Backend> make_window_backend(const BackendOptions& options, std::string&) {
  return std::make_unique<WebBackend>(options);
}

}  // namespace pc

char* web_key_text() {
  static char text[128];
  return text;
}

int web_key_down(const char* code, const char* key, int shift, int ctrl, int alt, int meta, int alt_graph) {
  const std::optional<pc::PcKey> pc_key = pc::web::dom_key(code, key, pc::held(shift, ctrl, alt, meta, alt_graph));
  if (!pc_key) return 0;
  if (pc::the_page_pc) pc::the_page_pc->key(*pc_key);
  return 1;
}

int web_type_keys(const char* script) {
  std::string error;
  const auto items = pc::parse_key_script(script, error);
  if (!items || !pc::the_page_pc) return 0;
  for (const pc::ScriptItem& item : *items)
    if (item.kind != pc::ScriptItem::TYPE_KEY) return 0;
  for (const pc::ScriptItem& item : *items)
    if (!pc::the_page_pc->key(item.key)) return -1;
  return 1;
}

const char* web_window_command(const char* code, int shift, int ctrl, int alt, int meta) {
  const pc::WindowCommand command = pc::web::dom_window_command(code, pc::held(shift, ctrl, alt, meta));
  return command == pc::WindowCommand::NONE ? "" : pc::command_facts(command).page_name.data();
}

int web_screenshot(int number) { return pc::the_page_pc && pc::the_page_pc->screenshot(number) ? 1 : 0; }

void web_recording_end() {
  if (pc::the_page_pc) pc::the_page_pc->end_recording();
}

const char* web_recording_name(int number) {
  static std::string name;
  name = host::numbered_name(pc::program_stem, number) + ".gif";
  return name.c_str();
}

int web_work_file(std::uint8_t* bytes, int size) {
  if (!pc::the_page_pc || size <= 0) return 0;
  return static_cast<int>(pc::the_page_pc->work_file(bytes, static_cast<std::size_t>(size)));
}

const int* web_fit_frame(int area_w, int area_h, int src_w, int src_h, int whole_only) {
  static int rect[4];
  const pc::FrameRect r = pc::fit_frame(area_w, area_h, src_w, src_h, whole_only != 0);
  rect[0] = r.x;
  rect[1] = r.y;
  rect[2] = r.w;
  rect[3] = r.h;
  return rect;
}
