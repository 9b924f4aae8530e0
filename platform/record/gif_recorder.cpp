#include "record/gif_recorder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "file_writer.h"
#include "frame/changed_span.h"
#include "screen.h"
#include "time_units.h"

namespace pc::record {

namespace {

constexpr int CANVAS_WIDTH = RecordingCanvas::WIDTH, CANVAS_HEIGHT = RecordingCanvas::HEIGHT;
constexpr std::int64_t NS_PER_CENTISECOND = NS_PER_SECOND / 100;  // a GIF's delays count hundredths

std::int64_t centiseconds(std::int64_t ns) { return (ns + NS_PER_CENTISECOND / 2) / NS_PER_CENTISECOND; }

ColorMapObject* make_color_map(const std::array<std::uint8_t, DAC_BYTES>& palette) {
  GifColorType colors[DAC_ENTRIES];
  for (int i = 0; i < DAC_ENTRIES; ++i) colors[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
  return GifMakeMapObject(DAC_ENTRIES, colors);
}

int write_to_stream(GifFileType* gif, const GifByteType* bytes, int count) {
  return static_cast<int>(std::fwrite(bytes, 1, static_cast<std::size_t>(count), static_cast<std::FILE*>(gif->UserData)));
}

}  // namespace

std::unique_ptr<GifRecorder> GifRecorder::create(const std::string& path, std::string& error, const char* mode) {
  std::FILE* stream = host::fopen_write(path.c_str(), mode);
  if (!stream) {
    error = path + ": cannot create the file (" + std::strerror(errno) + ")";
    return nullptr;
  }
  int code = 0;
  GifFileType* file = EGifOpen(stream, write_to_stream, &code);
  if (!file) {
    std::fclose(stream);
    error = path + ": cannot start the GIF (" + GifErrorString(code) + ")";
    return nullptr;
  }
  EGifSetGifVersion(file, true);  // 89a: delays and the loop
  return std::unique_ptr<GifRecorder>(new GifRecorder(file, stream, path));
}

GifRecorder::GifRecorder(GifFileType* file, std::FILE* stream, std::string path)
    : file_(file),
      stream_(stream),
      path_(std::move(path)),
      written_(static_cast<std::size_t>(CANVAS_WIDTH) * CANVAS_HEIGHT) {}

GifRecorder::~GifRecorder() {
  if (file_) EGifCloseFile(file_, nullptr);
  if (stream_) std::fclose(stream_);
}

void GifRecorder::fail() {
  if (!failed_)
    std::fprintf(stderr, "%s: %s: the recording could not be written (%s); it stops here\n",
                 program_invocation_short_name, path_.c_str(), std::strerror(errno));
  failed_ = true;
}

void GifRecorder::frame(const ShownFrame& frame, std::int64_t time_ns) {
  if (!file_ || !frame.valid()) return;
  const std::int64_t now_cs = centiseconds(time_ns);
  if (has_pending_) {
    const std::int64_t delay = now_cs - pending_start_cs_;
    if (delay >= MIN_DELAY_CS) {
      write_pending(static_cast<int>(delay));
      pending_start_cs_ = now_cs;
    }
  } else {
    pending_start_cs_ = now_cs;
  }
  pending_.draw(frame);
  std::memcpy(pending_palette_.data(), frame.palette_bytes(), pending_palette_.size());
  has_pending_ = true;
}

bool GifRecorder::write_header(const Palette& palette) {
  global_palette_ = palette;
  ColorMapObject* map = make_color_map(palette);
  const bool ok = EGifPutScreenDesc(file_, CANVAS_WIDTH, CANVAS_HEIGHT, 8, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  // Loop for ever, as shared animations do.
  static const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType loop[] = {1, 0, 0};
  return ok && EGifPutExtensionLeader(file_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(file_, sizeof netscape, netscape) == GIF_OK &&
         EGifPutExtensionBlock(file_, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(file_) == GIF_OK;
}

void GifRecorder::write_pending(int delay_cs) {
  if (failed_) return;
  if (!has_written_ && !write_header(pending_palette_)) {
    fail();
    return;
  }
  // The rectangle that differs from the picture before; the whole canvas
  // when the colours changed, since a GIF frame cannot recolour the rest.
  int x0 = 0, y0 = 0, x1 = CANVAS_WIDTH, y1 = CANVAS_HEIGHT;
  if (has_written_ && pending_palette_ == written_palette_) {
    x0 = CANVAS_WIDTH, y0 = CANVAS_HEIGHT, x1 = 0, y1 = 0;
    for (int y = 0; y < CANVAS_HEIGHT; ++y) {
      int l, r;
      if (!changed_span(pending_.row(y), &written_[y * CANVAS_WIDTH], CANVAS_WIDTH, l, r)) continue;
      x0 = std::min(x0, l), x1 = std::max(x1, r), y0 = std::min(y0, y), y1 = y + 1;
    }
    if (x0 >= x1) x0 = 0, y0 = 0, x1 = 1, y1 = 1;  // the same picture again: one pixel carries the delay
  }

  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  gcb.DelayTime = std::min(delay_cs, 65535);
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&gcb, extension);
  ColorMapObject* local = pending_palette_ == global_palette_ ? nullptr : make_color_map(pending_palette_);
  // giflib keeps its own copy of the last frame's colour table and, given
  // none for this frame, forgets that copy without freeing it: free it here.
  if (!local && file_->Image.ColorMap) {
    GifFreeMapObject(file_->Image.ColorMap);
    file_->Image.ColorMap = nullptr;
  }
  bool ok = EGifPutExtension(file_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK &&
            EGifPutImageDesc(file_, x0, y0, x1 - x0, y1 - y0, false, local) == GIF_OK;
  // giflib takes the line as writable, though it only reads it.
  for (int y = y0; ok && y < y1; ++y)
    ok = EGifPutLine(file_, const_cast<GifPixelType*>(pending_.row(y) + x0), x1 - x0) == GIF_OK;
  if (local) GifFreeMapObject(local);
  if (!ok) {
    fail();
    return;
  }
  pending_.swap(written_);
  written_palette_ = pending_palette_;
  has_written_ = true;
  has_pending_ = false;
}

void GifRecorder::finish(std::int64_t time_ns) {
  if (!file_) return;
  if (has_pending_)
    write_pending(static_cast<int>(std::max<std::int64_t>(MIN_DELAY_CS, centiseconds(time_ns) - pending_start_cs_)));
  const bool closed = EGifCloseFile(file_, nullptr) == GIF_OK;
  file_ = nullptr;
  // The file takes its name only when all of it is there.
  const bool stored = std::fclose(stream_) == 0;
  stream_ = nullptr;
  if (!failed_ && (!closed || !stored)) fail();
}

}  // namespace pc::record
