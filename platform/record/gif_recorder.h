// DOSVGA_RECORD=FILE.gif: every picture the monitor shows, as an animated
// GIF that plays at the speed it was shown. Frames are the DAC indices with
// the DAC as their colour table, on the recording's canvas
// (frame/recording_canvas.h); which frames, with which rectangles, delays and
// colour tables, is the plan's (gif_frame_plan.h), giflib writes them.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "frame/shown_frame.h"
#include "record/gif_frame_plan.h"

struct GifFileType;

namespace pc::record {

class GifRecorder final : GifFramePlan::Writer {
 public:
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
  GifRecorder(GifFileType* file, std::FILE* stream, std::string path);
  // A write failed: said once, naming the file; nothing more is written.
  void fail();
  bool write(const GifFramePlan::Frame& frame) override;
  bool write_header(const GifFramePlan::Palette& palette);

  GifFileType* file_;
  std::FILE* stream_;
  std::string path_;
  GifFramePlan plan_;
  bool failed_ = false;
};

}  // namespace pc::record
