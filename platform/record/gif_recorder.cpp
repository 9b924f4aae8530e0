/*
 * Encodes the plan's frames with giflib into a stdio stream. frame() and finish() pass times and
 * pictures to plan_, which calls back write() for each frame that is due; the first one makes
 * write() put out the header before any pixels. The first failure sets failed_, after which no
 * more pictures are encoded, but finish() still closes the encoder and then the stream beneath it.
 */
#include "record/gif_recorder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "file_writer.h"
#include "screen.h"

namespace pc::record {

namespace {

// The caller frees the map, also after handing it to giflib, which makes its own copy.
ColorMapObject* make_color_map(const GifFramePlan::Palette& palette) {
  GifColorType colors[DAC_ENTRIES];
  for (int i = 0; i < DAC_ENTRIES; ++i) colors[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
  return GifMakeMapObject(DAC_ENTRIES, colors);
}

// giflib's output callback: returning fewer bytes than it asked for tells it that the write
// failed.
int write_to_stream(GifFileType* gif, const GifByteType* bytes, int count) {
  return static_cast<int>(
      std::fwrite(bytes, 1, static_cast<std::size_t>(count), static_cast<std::FILE*>(gif->UserData)));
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
    // No recorder owns the stream yet, so it is closed here; once constructed, the recorder closes
    // it.
    std::fclose(stream);
    error = path + ": cannot start the GIF (" + GifErrorString(code) + ")";
    return nullptr;
  }
  EGifSetGifVersion(file, true);  // 89a: delays and the loop
  return std::unique_ptr<GifRecorder>(new GifRecorder(file, stream, path));
}

GifRecorder::GifRecorder(GifFileType* file, std::FILE* stream, std::string path)
    : file_(file), stream_(stream), path_(std::move(path)) {}

// Covers a recorder dropped without finish(): the picture the plan still holds is not written.
// After finish() both pointers are null and nothing is left to do.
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
  if (!file_ || failed_ || !frame.valid()) return;
  if (!plan_.picture(frame, time_ns, *this)) fail();
}

bool GifRecorder::write_header(const GifFramePlan::Palette& palette) {
  ColorMapObject* map = make_color_map(palette);
  const bool ok = EGifPutScreenDesc(file_, RecordingCanvas::WIDTH, RecordingCanvas::HEIGHT, 8, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  // Loop for ever, as shared animations do.
  static const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  // Sub-block 1, then a 16-bit repeat count, low byte first, where 0 means without end.
  static const GifByteType loop[] = {1, 0, 0};
  return ok && EGifPutExtensionLeader(file_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(file_, sizeof netscape, netscape) == GIF_OK &&
         EGifPutExtensionBlock(file_, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(file_) == GIF_OK;
}

bool GifRecorder::write(const GifFramePlan::Frame& frame) {
  using Colours = GifFramePlan::Colours;
  // The screen descriptor holds the file's colour table, so it can only be written once the first
  // picture's palette is known.
  if (frame.colours == Colours::FIRST && !write_header(frame.palette)) return false;
  GraphicsControlBlock gcb{};
  // The pixels must stay on the canvas: outside its rectangle, a frame shows what earlier frames
  // drew.
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  gcb.DelayTime = frame.delay_cs;
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&gcb, extension);
  ColorMapObject* local = frame.colours == Colours::OWN ? make_color_map(frame.palette) : nullptr;
  // giflib keeps its own copy of the last frame's colour table and, given
  // none for this frame, forgets that copy without freeing it: free it here.
  if (!local && file_->Image.ColorMap) {
    GifFreeMapObject(file_->Image.ColorMap);
    file_->Image.ColorMap = nullptr;
  }
  // The control extension carries the delay for the image after it, so it goes first; a failing
  // call skips the rest.
  bool ok = EGifPutExtension(file_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK &&
            EGifPutImageDesc(file_, frame.x, frame.y, frame.width, frame.height, false, local) == GIF_OK;
  // giflib takes the line as writable, though it only reads it.
  for (int y = 0; ok && y < frame.height; ++y)
    ok = EGifPutLine(file_, const_cast<GifPixelType*>(frame.line(y)), frame.width) == GIF_OK;
  if (local) GifFreeMapObject(local);
  return ok;
}

void GifRecorder::finish(std::int64_t time_ns) {
  if (!file_) return;
  if (!failed_ && !plan_.finish(time_ns, *this)) fail();
  // Writes the GIF's trailer through the stream, so it has to come before fclose; it runs after a
  // failure too.
  const bool closed = EGifCloseFile(file_, nullptr) == GIF_OK;
  file_ = nullptr;
  // The file takes its name only when all of it is there.
  const bool stored = std::fclose(stream_) == 0;
  stream_ = nullptr;
  // Buffered bytes may fail to reach the file only at fclose, so its result counts as a write like
  // the others. A failure already reported is not reported again.
  if (!failed_ && (!closed || !stored)) fail();
}

}  // namespace pc::record
