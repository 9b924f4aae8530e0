#include "headless/headless_backend.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "headless/key_script.h"
#include "time_units.h"

namespace pc {
namespace {

constexpr int IDLE_EXIT_STATUS = 124;  // as timeout(1) ends a command
// Key requests further apart than this are not one stretch of waiting for
// a key: a program that polls the keyboard polls it every frame.
constexpr std::int64_t IDLE_REQUEST_GAP_NS = NS_PER_SECOND;

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend(MachineLink& machine, HeadlessOptions options, std::vector<ScriptItem> script)
      : machine_(machine), options_(std::move(options)), script_(std::move(script)) {
    double limit = options_.idle_limit_s * NS_PER_SECOND;
    idle_limit_ns_ = limit > 1e18 ? static_cast<std::int64_t>(1e18) : static_cast<std::int64_t>(std::max(limit, 0.0));
  }

  std::int64_t now_ns() override { return now_; }

  void wait_until(std::int64_t deadline_ns, bool wake_on_key) override {
    for (;;) {
      advance_script();
      if (wake_on_key) note_key_request();
      if (wake_on_key && machine_.has_key()) return;
      if (now_ >= deadline_ns) return;
      std::int64_t until = deadline_ns;
      if (current(ScriptItem::WAIT)) until = std::min(until, wait_end_);
      if (wake_on_key && script_done()) until = std::min(until, std::max(idle_since_ + idle_limit_ns_, now_ + 1));
      now_ = std::max(now_, until);
      if (wake_on_key) last_request_ = now_;  // one unbroken wait
    }
  }

  void refresh(const ShownScreen& screen) override {
    if (!current(ScriptItem::SNAP)) return;
    snap(screen);
    advance_script();
  }

  void speaker(unsigned) override {}

  void key_wanted() override {
    advance_script();
    note_key_request();
  }

  void key_taken() override {
    idle_since_ = -1;
    if (current(ScriptItem::TYPE_KEY) && key_typed_) {
      key_typed_ = false;
      ++next_;
      advance_script();
    }
  }

  void program_exit(const ShownScreen& screen) override {
    if (current(ScriptItem::SNAP)) snap(screen);  // the program ended before the next refresh
  }

 private:
  bool script_done() const { return next_ >= script_.size(); }
  bool current(ScriptItem::Kind kind) const { return !script_done() && script_[next_].kind == kind; }

  // Start and finish items as far as the present moment allows.
  void advance_script() {
    while (!script_done()) {
      const ScriptItem& item = script_[next_];
      if (item.kind == ScriptItem::TYPE_KEY) {
        if (!key_typed_) key_typed_ = machine_.put_key(item.key);  // a full buffer: type it later
        return;
      }
      if (item.kind == ScriptItem::SNAP) return;
      if (wait_end_ < 0) wait_end_ = now_ + item.wait_ns;
      if (now_ < wait_end_) return;
      wait_end_ = -1;
      ++next_;
    }
  }

  void snap(const ShownScreen& screen) {
    if (!options_.snapshot_dir.empty()) machine_.save_snapshot(options_.snapshot_dir, script_[next_].snap_name, screen);
    ++next_;
  }

  void note_key_request() {
    if (!script_done()) {
      idle_since_ = -1;
      return;
    }
    if (idle_since_ < 0 || now_ - last_request_ > IDLE_REQUEST_GAP_NS) idle_since_ = now_;
    last_request_ = now_;
    if (now_ - idle_since_ < idle_limit_ns_) return;
    idle_since_ = now_;  // should the handler return, the next stretch starts now
    if (options_.on_idle_limit) {
      options_.on_idle_limit();
      return;
    }
    // The wait is the PC's virtual time, which may have passed in an instant.
    if (script_.empty())
      std::fprintf(stderr,
                   "%s: no keys to type (DOSVGA_KEYS gives none), and the program waited %g s of the PC's time "
                   "for a key\n",
                   program_invocation_short_name, options_.idle_limit_s);
    else
      std::fprintf(stderr,
                   "%s: no more scripted keys (DOSVGA_KEYS is used up, and the program waited %g s of the PC's "
                   "time for a key)\n",
                   program_invocation_short_name, options_.idle_limit_s);
    std::exit(IDLE_EXIT_STATUS);
  }

  MachineLink& machine_;
  HeadlessOptions options_;
  std::vector<ScriptItem> script_;
  std::size_t next_ = 0;        // the item under way
  bool key_typed_ = false;      // its key is in the buffer
  std::int64_t wait_end_ = -1;  // its wait ends then
  std::int64_t now_ = 0;
  std::int64_t idle_limit_ns_;
  std::int64_t idle_since_ = -1;
  std::int64_t last_request_ = 0;
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend(const BackendOptions& options, std::string& error) {
  auto script = parse_key_script(options.headless.keys, error);
  if (!script) {
    error = "DOSVGA_KEYS: " + error;
    return nullptr;
  }
  if (options.headless.snapshot_dir.empty())
    for (const ScriptItem& item : *script)
      if (item.kind == ScriptItem::SNAP) {
        std::fprintf(stderr, "%s: DOSVGA_KEYS asks for {snap %s}, but DOSVGA_SNAPSHOT names no folder: no snapshots\n",
                     program_invocation_short_name, item.snap_name.c_str());
        break;
      }
  return std::make_unique<HeadlessBackend>(*options.machine, options.headless, std::move(*script));
}

}  // namespace pc
