// A PNG file through libpng and the one file writer (file_writer.h): the
// snapshots' indexed pictures and the desktop icons. The picture is encoded
// whole in memory first, so a failed encoding leaves the folder as it was.
#pragma once
#include <cstdint>

namespace host {

enum class PngPixels {
  INDEXED,  // a byte a pixel, an index into the palette
  RGBA,     // four bytes a pixel: red, green, blue, alpha
};

// `width` x `height` pixels from `pixels`, row after row, as the file
// `path` opened with `mode` ("wb" replaces a file, "wbx" never does). An
// INDEXED picture takes `palette`: `palette_entries` colours of three bytes,
// red, green, blue. False (errno set) when it could not be written.
bool write_png_file(const char* path, const char* mode, int width, int height, PngPixels kind,
                    const std::uint8_t* pixels, const std::uint8_t* palette = nullptr, int palette_entries = 0);

}  // namespace host
