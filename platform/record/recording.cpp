#include "record/recording.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "frame/shown_frame.h"
#include "record/gif_recorder.h"

namespace pc::record {
namespace {

constexpr int MAX_NUMBERED = 999;  // three digits in the name

struct Recording {
  std::unique_ptr<GifRecorder> recorder;
  ShownFrame frame;  // the last picture recorded; fresh for each recording
  std::string file;
};

// Never destroyed: the end-of-program handler still finishes it.
Recording& recording() {
  static Recording& r = *new Recording;
  return r;
}

}  // namespace

void start(const std::string& path) {
  std::string why;
  Recording& r = recording();
  r.recorder = GifRecorder::create(path, why);
  r.frame = ShownFrame{};
  r.file = r.recorder ? path : "";
  if (!r.recorder)
    std::fprintf(stderr, "%s: DOSVGA_RECORD=%s; not recording\n", program_invocation_short_name, why.c_str());
}

std::string start_numbered(const std::string& stem, std::string& why) {
  Recording& r = recording();
  for (int n = 1; n <= MAX_NUMBERED; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "%.50s-%03d.gif", stem.c_str(), n);
    r.recorder = GifRecorder::create(name, why, "wbx");
    if (!r.recorder && errno == EEXIST) continue;
    if (!r.recorder) return "";
    r.frame = ShownFrame{};
    r.file = name;
    return name;
  }
  why = "no free recording name";
  return "";
}

const std::string& file() { return recording().file; }

void refresh(const ShownScreen& screen, std::int64_t time_ns) {
  Recording& r = recording();
  if (r.recorder && r.frame.update(screen).any()) r.recorder->frame(r.frame, time_ns);
}

void finish(std::int64_t time_ns) {
  Recording& r = recording();
  if (!r.recorder) return;
  r.recorder->finish(time_ns);
  r.recorder.reset();
  r.file.clear();
}

}  // namespace pc::record
