#include "core/snapshot.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/text_screen.h"
#include "file_writer.h"
#include "frame/shown_frame.h"

namespace pc {
namespace {

// "wb" replaces a file, "wbx" never does. The writer's temporary file and
// rename mean whoever watches the folder (a test, a script) never reads half
// a file.
bool write_png(const std::string& path, const char* mode, const ShownFrame& screen) {
  std::FILE* f = host::fopen_write(path.c_str(), mode);
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    int w = screen.width(), h = screen.height();
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[DAC_ENTRIES];
    for (int i = 0; i < DAC_ENTRIES; ++i) palette[i] = {screen.palette()[i].r, screen.palette()[i].g, screen.palette()[i].b};
    png_set_PLTE(png, info, palette, DAC_ENTRIES);
    png_write_info(png, info);
    const std::uint8_t* row = screen.indices();
    for (int y = 0; y < h; ++y, row += w) png_write_row(png, row);
    png_write_end(png, info);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0 && ok;
}

}  // namespace

bool save_snapshot(const std::string& dir, const std::string& name, const ShownFrame& screen, Existing existing) {
  const char* mode = existing == Existing::REPLACE ? "wb" : "wbx";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string base = (std::filesystem::path(dir) / name).string();
  // The text first: once the picture is there, the whole snapshot is.
  const std::string text = screen.text_mode() ? text_screen().lines_utf8() : std::string();
  bool ok = !screen.text_mode() || host::write_file((base + ".txt").c_str(), text.data(), text.size(), mode);
  ok = ok && write_png(base + ".png", mode, screen);
  if (!ok) std::fprintf(stderr, "DOSVGA_SNAPSHOT: cannot write the snapshot %s.png\n", base.c_str());
  return ok;
}

}  // namespace pc
