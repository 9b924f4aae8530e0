// DOSVGA_RECORD=FILE.gif: every picture the monitor shows, as an animated
// GIF that plays at the speed it was shown. Frames are the DAC indices with
// the DAC as their colour table, on the recording's canvas
// (frame/recording_canvas.h), and only the rectangle that changed is stored.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "frame/recording_canvas.h"
#include "frame/shown_frame.h"
#include "screen.h"

struct GifFileType;

namespace pc::record {

class GifRecorder {
 public:
  // Browsers play a delay under 2/100 s as 1/10 s, so no frame is shorter:
  // a picture replaced sooner gives way to its successor.
  static constexpr int MIN_DELAY_CS = 2;

  // Null and `error` set (errno too) when the file cannot be created.
  // `mode` "wb" replaces a file of that name, "wbx" never does (file_writer.h).
  static std::unique_ptr<GifRecorder> create(const std::string& path, std::string& error, const char* mode = "wb");
  ~GifRecorder();
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;

  // The file recorded into.
  const std::string& path() const { return path_; }
  // The monitor shows `frame` from `time_ns` on (a new picture).
  void frame(const ShownFrame& frame, std::int64_t time_ns);
  // The recording ends at `time_ns`: the last picture is written, the file
  // closed. A recording that could not be written is said so on stderr.
  void finish(std::int64_t time_ns);

 private:
  using Palette = std::array<std::uint8_t, DAC_BYTES>;
  GifRecorder(GifFileType* file, std::FILE* stream, std::string path);
  // A write failed: said once, naming the file; nothing more is written.
  void fail();
  void write_pending(int delay_cs);
  bool write_header(const Palette& palette);

  GifFileType* file_;
  std::FILE* stream_;
  std::string path_;
  RecordingCanvas pending_;
  RecordingCanvas::Pixels written_;
  Palette pending_palette_{}, written_palette_{}, global_palette_{};
  bool has_pending_ = false, has_written_ = false, failed_ = false;
  std::int64_t pending_start_cs_ = 0;
};

}  // namespace pc::record
