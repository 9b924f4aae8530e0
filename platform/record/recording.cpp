#include "record/recording.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "frame/shown_frame.h"
#include "record/gif_recorder.h"

namespace pc::record {
namespace {

struct Recording {
  std::unique_ptr<GifRecorder> recorder;
  ShownFrame frame;
};

// Never destroyed: the end-of-program handler still finishes it.
Recording& recording() {
  static Recording& r = *new Recording;
  return r;
}

}  // namespace

void start(const std::string& path) {
  std::string why;
  recording().recorder = GifRecorder::create(path, why);
  if (!recording().recorder)
    std::fprintf(stderr, "%s: %s; not recording\n", program_invocation_short_name, why.c_str());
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
