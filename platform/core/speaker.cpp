/*
 * Turns the program's sound and silence calls into a list of timed tones and tells the backend of
 * them. Only the last tone in the list can be open, marked by the length -1. Starting another
 * tone, silence or the program's end closes it, and closing is what appends its line to the log
 * file, if a path is set.
 */
#include "core/speaker.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "backend.h"
#include "core/clock.h"
#include "core/display_timing.h"
#include "core/machine_core.h"
#include "dos.h"
#include "file_writer.h"
#include "machine.h"

namespace pc {
namespace {

std::vector<Tone> tones;
std::string log_path;
bool log_failed = false;

void end_tone() {
  if (tones.empty() || tones.back().length_ns >= 0) return;
  Tone& t = tones.back();
  t.length_ns = now_ns() - t.start_ns;
  if (log_path.empty()) return;
  std::FILE* f = host::fopen_write(log_path.c_str(), "ab");
  bool written = f != nullptr;
  if (f) {
    written = std::fprintf(f, "%u %lld %lld\n", t.hz, static_cast<long long>(t.start_ns / NS_PER_MS),
                           static_cast<long long>(t.length_ns / NS_PER_MS)) > 0;
    // fclose stands first so that the file is closed even after a failed fprintf; its result also
    // catches buffered text that could not be written.
    written = std::fclose(f) == 0 && written;
  }
  if (!written && !log_failed) {
    // Once: the program plays on without its log.
    std::fprintf(stderr, "%s: DOSVGA_SPEAKER_LOG=%s: cannot write the tone log (%s)\n", program_invocation_short_name,
                 log_path.c_str(), std::strerror(errno));
    log_failed = true;
  }
}

void set_tone(unsigned hz) {
  // Asking again for the pitch already sounding continues that tone instead of splitting it in
  // two.
  if (!tones.empty() && tones.back().length_ns < 0 && tones.back().hz == hz) return;
  end_tone();
  if (hz != 0) tones.push_back(Tone{hz, now_ns(), -1});
  backend().speaker(hz);
}

}  // namespace

void speaker_reset() { tones.clear(); }
void speaker_log_to(std::string path) {
  log_path = std::move(path);
  log_failed = false;
}
void speaker_finish() { end_tone(); }

const std::vector<Tone>& speaker_log() { return tones; }

}  // namespace pc

void dos::sound(unsigned frequency) {
  pc::ensure_started();
  pc::note_platform_call();
  pc::set_tone(frequency);  // 0 Hz is silence
}

void dos::nosound() {
  pc::ensure_started();
  pc::note_platform_call();
  pc::set_tone(0);
}
