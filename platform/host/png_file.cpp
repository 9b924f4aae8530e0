/*
 * Encodes a picture into a byte vector with libpng, then passes that vector to write_file. libpng
 * hands over its output piece by piece through `append`, which finds the vector by the pointer
 * registered in `encode`. Once encoding succeeds, the result and errno are write_file's own.
 */
#include "png_file.h"

#include <png.h>

#include <cerrno>
#include <cstddef>
#include <vector>

#include "file_writer.h"

namespace host {
namespace {

void append(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

// A null flush function would select libpng's default, which takes the io pointer for a FILE*.
void nothing_to_flush(png_structp) {}

bool encode(std::vector<std::uint8_t>& bytes, int width, int height, PngPixels kind, const std::uint8_t* pixels,
            const std::uint8_t* palette, int palette_entries) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  // An error in a libpng call below jumps back here with a non-zero value, so the block is skipped
  // and `ok` stays false; `png` and `info`, set before setjmp, are still valid for the cleanup.
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &bytes, append, nothing_to_flush);
    const bool indexed = kind == PngPixels::INDEXED;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    if (indexed) {
      for (int i = 0; i < palette_entries; ++i)
        colours.push_back({palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]});
      png_set_PLTE(png, info, colours.data(), palette_entries);
    }
    png_write_info(png, info);
    // Rows are packed without padding: 320 pixels take 320 bytes indexed, 1280 as RGBA.
    const std::size_t row_bytes = static_cast<std::size_t>(width) * (indexed ? 1 : 4);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + y * row_bytes);
    png_write_end(png, info);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  return ok;
}

}  // namespace

bool write_png_file(const char* path, const char* mode, int width, int height, PngPixels kind,
                    const std::uint8_t* pixels, const std::uint8_t* palette, int palette_entries) {
  std::vector<std::uint8_t> bytes;
  if (!encode(bytes, width, height, kind, pixels, palette, palette_entries)) {
    errno = ENOMEM;  // libpng fails only when it cannot allocate, or on input it was not given here
    return false;
  }
  return write_file(path, bytes.data(), bytes.size(), mode);
}

}  // namespace host
