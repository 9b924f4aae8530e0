// Which GIF frames a recording of the monitor is made of, whichever encoder
// writes them: giflib for DOSVGA_RECORD and the window's key, the page's
// encoder for its record button. Each picture is written once the next one
// comes (a GIF frame's delay precedes its pixels), only the rectangle that
// changed, so memory holds two pictures and the file so far.
#pragma once
#include <array>
#include <cstdint>

#include "frame/recording_canvas.h"
#include "frame/shown_frame.h"
#include "screen.h"

namespace pc::record {

class GifFramePlan {
 public:
  // Browsers play a delay under 2/100 s as 1/10 s, so no frame is shorter:
  // a picture replaced sooner gives way to its successor.
  static constexpr int MIN_DELAY_CS = 2;
  // A GIF's delay is 16 bits; a picture shown longer says so in full.
  static constexpr int MAX_DELAY_CS = 0xFFFF;
  using Palette = std::array<std::uint8_t, DAC_BYTES>;

  enum class Colours : std::uint8_t {
    FIRST,  // the first frame: its colours are the file's own table, written with the header
    FILES,  // the file's table: the frame has none of its own
    OWN,    // a table of the frame's own
  };

  // A frame to write: the rectangle of the recording's canvas at x, y.
  struct Frame {
    int x, y, width, height;
    int delay_cs;
    Colours colours;
    const Palette& palette;  // the picture's colours, red, green, blue each
    const RecordingCanvas& picture;
    // Row `row` of the rectangle, `width` indices.
    const std::uint8_t* line(int row) const { return picture.row(y + row) + x; }
  };

  // The encoder's side. A failed write ends the recording's writes.
  class Writer {
   public:
    virtual bool write(const Frame& frame) = 0;

   protected:
    ~Writer() = default;
  };

  GifFramePlan();

  // The monitor shows `frame` (a valid one) from `time_ns` on: the picture
  // before is written if it was shown long enough, else it gives way.
  // False when a write failed.
  bool picture(const ShownFrame& frame, std::int64_t time_ns, Writer& writer);
  // The recording ends at `time_ns`: the last picture is written, shown at
  // least the shortest delay. False when a write failed.
  bool finish(std::int64_t time_ns, Writer& writer);

 private:
  bool write_pending(int delay_cs, Writer& writer);

  RecordingCanvas pending_;
  RecordingCanvas::Pixels written_;
  Palette pending_palette_{}, written_palette_{}, file_palette_{};
  bool has_pending_ = false, has_written_ = false;
  std::int64_t pending_start_cs_ = 0;
};

}  // namespace pc::record
