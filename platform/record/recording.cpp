#include "record/recording.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "frame/shown_frame.h"
#include "numbered_name.h"
#include "record/gif_recorder.h"

namespace pc::record {
namespace {

struct Recording {
  std::unique_ptr<GifRecorder> recorder;
  ShownFrame frame;  // the last picture recorded; fresh for each recording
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
  if (!r.recorder)
    std::fprintf(stderr, "%s: DOSVGA_RECORD=%s; not recording\n", program_invocation_short_name, why.c_str());
}

std::string start_numbered(const std::string& stem, std::string& why) {
  Recording& r = recording();
  // The exclusive open is what keeps an existing file: a name taken is
  // EEXIST, and the next is tried.
  const std::string name = host::first_numbered_name(stem, [&](const std::string& candidate) {
    r.recorder = GifRecorder::create(candidate + ".gif", why, "wbx");
    return r.recorder || errno != EEXIST;
  });
  if (name.empty()) why = "no free recording name";
  if (!r.recorder) return "";
  r.frame = ShownFrame{};
  return r.recorder->path();
}

const std::string& file() {
  static const std::string none;
  const Recording& r = recording();
  return r.recorder ? r.recorder->path() : none;
}

void refresh(const ShownScreen& screen, std::int64_t time_ns) {
  Recording& r = recording();
  if (r.recorder && r.frame.update(screen).any()) r.recorder->frame(r.frame, time_ns);
}

void finish(std::int64_t time_ns) {
  Recording& r = recording();
  if (!r.recorder) return;
  r.recorder->finish(time_ns);
  r.recorder.reset();
}

}  // namespace pc::record
